/*
 * Converts between a 64-bit integer code and one diameter index per pipe. The code's base-k
 * digits, least significant first, are the indices for pipes 0..n-1. The constructor refuses any
 * n, k whose space k^n does not fit in a signed 64-bit integer and then computes that space.
 * Decodificar fills the digit vector from a code, and Codificar rebuilds a code from a digit
 * vector.
 */
#include "Diseno/TCodificador.h"

#include "Comun/Excepciones.h"

#include <limits>
#include <string>

namespace
{
const char* const kUnidad = "Diseno/Codificador";
}

bool TCodificador::Cabe(int n, int k)
{
    // k = 1 or n = 0 gives a space of 1, which always fits. k < 1 or n < 0 gives false.
    if (k <= 1 || n <= 0)
    {
        return k >= 1 && n >= 0;
    }
    std::int64_t e = 1;
    for (int i = 0; i < n; ++i)
    {
        // The bound is checked before multiplying, so the product never overflows. For k = 2, 2^62
        // fits, but at n = 63 the loop sees e = 2^62 > (2^63 - 1) / 2 and returns false.
        if (e > std::numeric_limits<std::int64_t>::max() / k)
        {
            return false;
        }
        e *= k;
    }
    return true;
}

TCodificador::TCodificador(int n_, int k_)
    : n(n_)
    , k(k_)
{
    Asegurar(n >= 0 && k >= 1,
             "[TCodificador]\nn = " + std::to_string(n) + ", k = " + std::to_string(k), kUnidad);
    if (!Cabe(n, k))
    {
        throw TExcepcion("[TCodificador]:\nLos códigos de " + std::to_string(k) + " diámetros en "
                         + std::to_string(n) + " tubos (" + std::to_string(k) + "^"
                         + std::to_string(n)
                         + ") no caben en un entero de 64 bits: el diseño por código admite "
                           "redes más pequeñas o menos diámetros");
    }
    // Safe to multiply here because Cabe already bounded every partial product.
    for (int i = 0; i < n; ++i)
    {
        espacio *= k;
    }
    digitos.assign(static_cast<std::size_t>(n), 0);
}

void TCodificador::Decodificar(std::int64_t codigo)
{
    // Digit i is codigo mod k, after dividing out the lower digits. With k = 3, n = 2, code 5
    // gives digits {2, 1}.
    Asegurar(codigo >= 0 && codigo < espacio, "Code = " + std::to_string(codigo), kUnidad);
    for (int i = 0; i < n; ++i)
    {
        digitos[static_cast<std::size_t>(i)] = static_cast<int>(codigo % k);
        codigo /= k;
    }
}

int TCodificador::GetDigito(int i) const
{
    Asegurar(i >= 0 && i < n, "Index = " + std::to_string(i), kUnidad);
    return digitos[static_cast<std::size_t>(i)];
}

std::int64_t TCodificador::Codificar(const std::vector<int>& d) const
{
    Asegurar(static_cast<int>(d.size()) == n, "Digitos = " + std::to_string(d.size()), kUnidad);
    std::int64_t codigo = 0;
    // Horner's rule from the most significant digit down: {2, 1} with k = 3 gives 1 * 3 + 2 = 5.
    // Each digit must lie in [0, k).
    for (int i = n - 1; i >= 0; --i)
    {
        const int di = d[static_cast<std::size_t>(i)];
        Asegurar(di >= 0 && di < k, "Digito = " + std::to_string(di), kUnidad);
        codigo = codigo * k + di;
    }
    return codigo;
}
