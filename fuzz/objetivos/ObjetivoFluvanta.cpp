// Objetivo de libFuzzer para el archivo de diámetros de Fluvanta.
#include "EntradasFluvanta.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    const auto r = entradas_fluvanta::ArchivoDiametros({reinterpret_cast<const char*>(datos), n});
    if (!r.defecto.empty())
    {
        std::fprintf(stderr, "Defecto: %s\n", r.defecto.c_str());
        std::abort();
    }
    return 0;
}
