// Entradas guardadas de los lectores de Sarvel (cada archivo con su
// ".esperado") y el proyecto de muestra por todo el camino.
#include "EntradasGuardadas.h"
#include "EntradasSarvel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
TEST(ReproduccionEntradasSarvel, CadaEntradaGuardadaDaSuRespuesta)
{
    int casos = 0;
    // Each reader's saved inputs live in a folder named after it. A name BuscarEntrada does not
    // know fails the test and prints that name.
    for (const char* lector : {"svl", "sv2", "sarvel1", "red_sarvel"})
    {
        const auto entrada = entradas_sarvel::BuscarEntrada(lector);
        ASSERT_NE(entrada, nullptr) << lector;
        casos += ReproducirEntradasGuardadas(
            fs::path(RAIZ_REPOSITORIO) / "sarvel/Archivos/pruebas/datos/entradas" / lector,
            entrada);
    }
    RecordProperty("casos", casos);
}

TEST(ReproduccionEntradasSarvel, ProyectoDeMuestraPasaPorTodoElCamino)
{
    const std::string muestra =
        LeerBytes(fs::path(RAIZ_REPOSITORIO) / "muestras" / "riego-muestra.svl");
    ASSERT_FALSE(muestra.empty());
    const auto r = entradas_sarvel::ProyectoSvl(muestra);
    EXPECT_TRUE(r.aceptada) << r.mensaje;
    EXPECT_EQ(r.defecto, "");
    // An empty sv2 input must be rejected, and text that is not a network must give exactly the
    // "Error: Archivo Invalido." message.
    EXPECT_FALSE(entradas_sarvel::ProyectoSv2("").aceptada);
    EXPECT_EQ(entradas_sarvel::RedPrincipal("NO ES UNA RED\n").mensaje, "Error: Archivo Invalido.");
}
} // namespace
