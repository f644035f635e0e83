#pragma once

#include "CalculoHidraulico/TPasoCalculo.h"
#include "Comun/TItem.h"

#include <memory>
#include <string>

class TGenericEcuacionFriccion;
class TProgreso;
struct TRedCalculo;

// Calculador hidráulico: su clave es el identificador con que se registra
// ("GAUSS", "SPARSE_SOLVER", "CALCULO_DISPERSO", "EPANET").
class TGenericCalculoHidraulico : public TItem
{
public:
    explicit TGenericCalculoHidraulico(std::string id_)
        : TItem(std::move(id_))
    {
    }

    TGenericCalculoHidraulico(const TGenericCalculoHidraulico&) = delete;
    TGenericCalculoHidraulico& operator=(const TGenericCalculoHidraulico&) = delete;

    // Los calculadores no se copian (uno por identificador).
    std::unique_ptr<TItem> Copia() const override;

    // Resuelve la red en el paso dado (por omisión el 0 de un régimen
    // permanente) con la ecuación dada y devuelve las iteraciones hechas (1
    // para un calculador externo).
    int Calcular(int tipo_,
                 const TRedCalculo& red,
                 const TGenericEcuacionFriccion& ecuacion,
                 const TPasoCalculo& paso = TPasoCalculo{})
    {
        return CalcularEnPaso(tipo_, red, ecuacion, paso);
    }

    // Si el último cálculo cumplió su prueba de convergencia.
    virtual bool GetConvergio() const { return true; }

    // Si el último cálculo debe avisar de que no convergió (por omisión, cuando
    // no cumplió la prueba).
    virtual bool DebeAvisarNoConvergencia() const { return !GetConvergio(); }

    int GetTipo() const { return tipo; }

    // Cierra la serie de cálculos de tipos 2 a 4 que quedó abierta (una corrida
    // de diseño que falla o se cancela entre el 2 y el 4). No falla.
    virtual void CerrarSerie() noexcept {}

    int GetContador() const { return contador; }

    void ResetContador() { contador = 0; }

    // Cancelación pedida desde otro hilo (la ventana): los calculadores
    // iterativos la atienden en cada pasada con ECancelado, y el de gradiente
    // informa su avance pasada a pasada. Nulo: sin ella.
    void SetProgreso(TProgreso* p) { progreso = p; }

protected:
    virtual int CalcularEnPaso(int tipo,
                               const TRedCalculo& red,
                               const TGenericEcuacionFriccion& ecuacion,
                               const TPasoCalculo& paso) = 0;

    int tipo = 0;     // tipo del último cálculo
    int contador = 0; // cálculos desde la última puesta a cero
    TProgreso* progreso = nullptr;
};
