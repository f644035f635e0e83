/*
 * Holds one script command's name, its expected argument count and its arguments. Arguments are
 * read by 1-based position as text, as a real number or as an int.
 */
#include "Comandos/TComando.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"

#include <limits>

TComando::TComando(std::string nombre_, int esperados_)
    : nombre(std::move(nombre_))
    , esperados(esperados_)
{
}

void TComando::SetArgumentos(std::vector<std::string> lista)
{
    // The count must match exactly, so an omitted optional argument has to arrive as the blank
    // placeholder.
    if (static_cast<int>(lista.size()) != esperados)
    {
        throw TExcepcion("[TComando.SetArgumentos] El comando " + nombre + " espera "
                         + std::to_string(esperados) + " argumentos y recibió "
                         + std::to_string(lista.size()));
    }
    argumentos = std::move(lista);
}

const std::string& TComando::Arg(int i) const
{
    Asegurar(i >= 1 && i <= static_cast<int>(argumentos.size()), "Argumento fuera de rango",
             "Comandos/Comando");
    return argumentos[static_cast<std::size_t>(i - 1)];
}

double TComando::ArgNumero(int i) const
{
    return LeerNumero(Arg(i));
}

int TComando::ArgEntero(int i) const
{
    const long long v = LeerEntero(Arg(i));
    // LeerEntero reads into a long long. A value such as 3000000000, above 2147483647 for a 32-bit
    // int, is rejected here instead of being narrowed.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    {
        throw TExcepcion("'" + Arg(i) + "' no es un valor entero válido");
    }
    return static_cast<int>(v);
}
