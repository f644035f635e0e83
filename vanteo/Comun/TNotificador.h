#pragma once

#include <string>
#include <vector>

// Mensajes que las operaciones muestran al usuario (avisos tras un cálculo,
// fallos de carga). Las ventanas los muestran en un diálogo; la ejecución de
// guiones los escribe en el registro y en la salida de errores, sin bloquear.
enum class TTipoMensaje
{
    Informacion,
    Aviso,
    Error
};

class TNotificador
{
public:
    virtual ~TNotificador() = default;
    virtual void Notificar(TTipoMensaje tipo, const std::string& texto) = 0;
};

// Notificador en uso por el proceso (por omisión, la salida de errores).
TNotificador& Notificador();
// Instala otro notificador (no pasa a ser propiedad) y devuelve el anterior;
// nulo vuelve al de la salida de errores.
TNotificador* InstalarNotificador(TNotificador* nuevo);

// Escribe cada mensaje en la salida de errores.
class TNotificadorConsola : public TNotificador
{
public:
    void Notificar(TTipoMensaje tipo, const std::string& texto) override;
};

// Guarda los mensajes (pruebas y registro de guiones).
class TNotificadorRegistro : public TNotificador
{
public:
    struct Mensaje
    {
        TTipoMensaje tipo;
        std::string texto;
    };

    // Fuera de línea: GCC 12 en -O3 adivina este destino en cada llamada a
    // Notificador() que ve la clase y avisa en falso (-Warray-bounds) al copiar
    // el texto en línea.
    void Notificar(TTipoMensaje tipo, const std::string& texto) override;

    const std::vector<Mensaje>& Mensajes() const { return mensajes; }

    void Limpiar() { mensajes.clear(); }

private:
    std::vector<Mensaje> mensajes;
};

// Instala un notificador mientras vive y restaura el anterior al destruirse.
class TNotificadorTemporal
{
public:
    explicit TNotificadorTemporal(TNotificador& n)
        : anterior(InstalarNotificador(&n))
    {
    }

    ~TNotificadorTemporal() { InstalarNotificador(anterior); }

    TNotificadorTemporal(const TNotificadorTemporal&) = delete;
    TNotificadorTemporal& operator=(const TNotificadorTemporal&) = delete;

private:
    TNotificador* anterior;
};
