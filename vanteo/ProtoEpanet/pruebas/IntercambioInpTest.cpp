/*
 * Imports every .inp network in the public networks folder through a fresh TIntercambioInp,
 * exports it to one temporary file, imports that file again and expects the same count of each
 * element kind. The element counts are read from the current network held by the TControlRed
 * singleton after each import. The import time of each network is printed to stderr.
 */
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace
{
struct Entorno
{
    Entorno() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }
};

// A namespace-scope object, so its constructor sets the variable during static initialisation,
// before any test runs; the third argument 1 overwrites an existing value.
const Entorno entorno;

TIntercambioInp Intercambio()
{
    // Each call builds a new exchanger over the three singletons, so the imported network survives
    // between calls in TControlRed.
    return TIntercambioInp(TControlRed::GetInstance(), TControlVariable::GetInstance(),
                           TSimulacion::GetInstance());
}

struct Cuenta
{
    int nodos, fuentes, tubos, valvulas, bombas, vertices;
    // The defaulted comparison checks all six counts, which lets EXPECT_EQ compare two whole
    // tallies at once.
    bool operator==(const Cuenta&) const = default;
};

Cuenta Contar(const TRed& r)
{
    return {r.GetCountNodos(),    r.GetCountFuentes(), r.GetCountTubos(),
            r.GetCountValvulas(), r.GetCountBombas(),  r.GetCountVertices()};
}
} // namespace

TEST(IntercambioInp, TodasLasRedesSeImportanYVuelvenIgualesTrasExportar)
{
    SALTAR_SIN_REDES_PUBLICAS();
    TNotificadorRegistro registro;
    InstalarNotificador(&registro);
    const auto tmp = std::filesystem::temp_directory_path()
                     / ("vanteo_inp_prueba_" + std::to_string(::getpid()) + ".inp");
    for (const auto& e : std::filesystem::directory_iterator(CarpetaRedesPublicas()))
    {
        if (e.path().extension() != ".inp")
        {
            continue;
        }
        SCOPED_TRACE(e.path().filename().string());
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_NO_THROW(Intercambio().ImportarINP(e.path().string()));
        const Cuenta antes = Contar(TControlRed::GetInstance().GetRedActual());
        // The measured time spans only the first import and the count, not the export or the
        // reimport.
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cerr << e.path().filename().string() << " " << s << " s\n";
        Intercambio().ExportarINP(tmp.string());
        ASSERT_NO_THROW(Intercambio().ImportarINP(tmp.string()));
        EXPECT_EQ(antes, Contar(TControlRed::GetInstance().GetRedActual()));
    }
    // Removes the notifier before the local registro goes out of scope.
    InstalarNotificador(nullptr);
    std::filesystem::remove(tmp);
}
