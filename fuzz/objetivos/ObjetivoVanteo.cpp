// Objetivo de libFuzzer para un lector de Vanteo; ENTRADA_FUZZ dice cuál.
#include "EntradasVanteo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// Cada importación carga y descarga la biblioteca de cálculo propia; sus
// contadores de cobertura no pueden desaparecer con ella mientras el fuzzer los
// lee. Se carga una vez aquí y no se descarga: las cargas siguientes sólo suben
// su cuenta de referencias.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (::dlopen(TBibliotecaEpanet::RutaPorOmision().c_str(), RTLD_NOW) == nullptr)
    {
        std::fprintf(stderr, "No se pudo cargar %s\n", TBibliotecaEpanet::RutaPorOmision().c_str());
    }
    return 0;
}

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
