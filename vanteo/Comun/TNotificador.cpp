/*
 * Keeps the process-wide notifier as a pointer in a function-local static, starting at a console
 * notifier that lives as long as the process. Installing a notifier swaps the pointer and returns
 * the old one so callers can restore it.
 */
#include "Comun/TNotificador.h"

#include <iostream>

namespace
{
TNotificadorConsola& Consola()
{
    static TNotificadorConsola consola;
    return consola;
}

TNotificador*& Actual()
{
    static TNotificador* actual = &Consola();
    return actual;
}
} // namespace

TNotificador& Notificador()
{
    return *Actual();
}

TNotificador* InstalarNotificador(TNotificador* nuevo)
{
    TNotificador* anterior = Actual();
    // Null restores the console notifier, so Notificador() never dereferences null.
    Actual() = nuevo != nullptr ? nuevo : &Consola();
    return anterior;
}

void TNotificadorConsola::Notificar(TTipoMensaje tipo, const std::string& texto)
{
    // Information messages get no prefix; std::endl flushes each line.
    const char* prefijo = tipo == TTipoMensaje::Error   ? "Error: "
                          : tipo == TTipoMensaje::Aviso ? "Aviso: "
                                                        : "";
    std::cerr << prefijo << texto << std::endl;
}

void TNotificadorRegistro::Notificar(TTipoMensaje tipo, const std::string& texto)
{
    mensajes.push_back({tipo, texto});
}
