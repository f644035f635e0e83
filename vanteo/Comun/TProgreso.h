#pragma once

#include "Comun/Excepciones.h"

#include <atomic>
#include <mutex>
#include <string>

// Corrida cancelada por el usuario: se propaga con su clase para que quien la
// lanzó deshaga lo hecho; su texto es "Cálculo cancelado por el usuario".
VANTEO_EXCEPCION_PROPAGABLE(ECancelado);

// Avance y cancelación de una corrida larga (período extendido, diseño,
// escenarios, guardados en bases de datos). La corrida informa la fracción
// hecha y un texto corto; otro hilo (la ventana) los lee y puede pedir la
// cancelación, que la corrida atiende en su próximo punto de comprobación.
// Sin Qt: la ventana lo consulta con su propio temporizador.
class TProgreso
{
public:
    static constexpr const char* kMensajeCancelado = "Cálculo cancelado por el usuario";

    // fraccion en [0, 1]; fuera de ese intervalo (o no finita) es un contrato roto.
    void Informar(double fraccion, const std::string& texto = {});

    double GetFraccion() const { return fraccion.load(std::memory_order_relaxed); }

    std::string GetTexto() const;

    // Etapa de una corrida hecha de varias partes ("Corriendo Escenario: 2"):
    // queda a la vista mientras cada parte informa sus pasos con su texto.
    void InformarEtapa(const std::string& etapa);
    std::string GetEtapa() const;

    // Desde cualquier hilo.
    void Cancelar() { cancelado.store(true, std::memory_order_relaxed); }

    bool Cancelado() const { return cancelado.load(std::memory_order_relaxed); }

    // Lanza ECancelado si se pidió la cancelación.
    void ComprobarCancelado() const;

private:
    std::atomic<double> fraccion{0.0};
    std::atomic<bool> cancelado{false};
    mutable std::mutex mutex;
    std::string texto;
    std::string etapa;
};

// Puntos de comprobación con un progreso opcional (los guiones no pasan ninguno).
inline void ComprobarCancelado(const TProgreso* progreso)
{
    if (progreso != nullptr)
    {
        progreso->ComprobarCancelado();
    }
}

inline void InformarProgreso(TProgreso* progreso, double fraccion, const std::string& texto = {})
{
    if (progreso != nullptr)
    {
        progreso->Informar(fraccion, texto);
    }
}
