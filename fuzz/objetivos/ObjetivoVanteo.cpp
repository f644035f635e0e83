// Objetivo de libFuzzer para un lector de Vanteo; ENTRADA_FUZZ dice cuál.
#include "EntradasVanteo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    static const entradas::TEntrada entrada = entradas::BuscarEntrada(ENTRADA_FUZZ);
    const auto r = entrada({reinterpret_cast<const char*>(datos), n});
    if (!r.defecto.empty())
    {
        std::fprintf(stderr, "Defecto: %s\n", r.defecto.c_str());
        std::abort();
    }
    return 0;
}
