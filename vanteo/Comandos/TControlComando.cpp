/*
 * Keeps the script orders as a singleton registry from name to factory. Each run of a line creates
 * a fresh command object. Commands reach the facade through Fachada(), which can be redirected.
 */
#include "Comandos/TControlComando.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"

TControlComando& TControlComando::GetInstance()
{
    static TControlComando instancia;
    return instancia;
}

void TControlComando::Registrar(const std::string& nombre, Fabrica fabrica)
{
    // The name is recorded only the first time, so re-registering swaps the factory but keeps the
    // name's original position in Nombres().
    if (!EsComando(nombre))
    {
        nombres.push_back(nombre);
    }
    fabricas[nombre] = std::move(fabrica);
}

std::unique_ptr<TComando> TControlComando::CrearComando(const std::string& nombre) const
{
    const auto it = fabricas.find(nombre);
    if (it == fabricas.end())
    {
        throw TExcepcion(nombre + " NO ES COMANDO VALIDO");
    }
    return it->second();
}

TControladora& TControlComando::Fachada() const
{
    // With no facade set, or after SetFachada(nullptr), this falls back to the process-wide
    // controller on every call.
    return fachada != nullptr ? *fachada : TControladora::GetInstance();
}
