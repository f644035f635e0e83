// Objetivo de libFuzzer para un lector de Sarvel; ENTRADA_FUZZ dice cuál.
#include "EntradasSarvel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    static const entradas_sarvel::TEntrada entrada = entradas_sarvel::BuscarEntrada(ENTRADA_FUZZ);
    const auto r = entrada({reinterpret_cast<const char*>(datos), n});
    if (!r.defecto.empty())
    {
        std::fprintf(stderr, "Defecto: %s\n", r.defecto.c_str());
        std::abort();
    }
    return 0;
}
