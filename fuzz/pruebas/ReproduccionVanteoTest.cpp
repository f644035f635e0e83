// Entradas que alguna vez hicieron fallar a un lector de Vanteo (caída, bucle
// sin fin, memoria, resultado no finito), guardadas junto a las pruebas de su
// capa en pruebas/datos/entradas/<lector>/.
#include "EntradasGuardadas.h"
#include "EntradasVanteo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Todas las pruebas de este ejecutable importan con la biblioteca de cálculo
// compilada junto a ellas.
struct TEntorno
{
    TEntorno() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }
};

const TEntorno entorno;

struct TCarpetaEntradas
{
    const char* lector;
    const char* carpeta; // relativa a la raíz del repositorio
};

constexpr TCarpetaEntradas kCarpetas[] = {
    {"inp", "vanteo/ProtoEpanet/pruebas/datos/entradas/inp"},
    {"vnt", "vanteo/Persistencia/pruebas/datos/entradas/vnt"},
    {"tablas", "vanteo/Persistencia/pruebas/datos/entradas/tablas"},
    {"linea_guion", "vanteo/Comandos/pruebas/datos/entradas/linea_guion"},
    {"guion", "vanteo/Comandos/pruebas/datos/entradas/guion"},
    {"patron", "vanteo/Logica/pruebas/datos/entradas/patron"},
    {"series", "vanteo/Logica/pruebas/datos/entradas/series"},
    {"access", "vanteo/Persistencia/pruebas/datos/entradas/access"},
    {"interbase", "vanteo/Persistencia/pruebas/datos/entradas/interbase"},
};

TEST(ReproduccionEntradas, CadaEntradaGuardadaDaSuRespuesta)
{
    int casos = 0;
    for (const auto& [lector, carpeta] : kCarpetas)
    {
        const auto entrada = entradas::BuscarEntrada(lector);
        ASSERT_NE(entrada, nullptr) << lector;
        casos += ReproducirEntradasGuardadas(fs::path(RAIZ_REPOSITORIO) / carpeta, entrada);
    }
    RecordProperty("casos", casos);
}

// Entradas de muestra de cada lector: aceptadas, sin defectos.
TEST(ReproduccionEntradas, EntradasBuenasPasanPorTodoElCamino)
{
    const std::string inp =
        "[JUNCTIONS]\n J1 0 10\n[RESERVOIRS]\n R1 50\n[PIPES]\n T1 R1 J1 100 200 "
        "130\n[COORDINATES]\n J1 10 0\n R1 0 0\n[END]\n";
    const auto r = entradas::ArchivoINP(inp);
    EXPECT_TRUE(r.aceptada) << r.mensaje;
    EXPECT_EQ(r.defecto, "");

    const auto g = entradas::Guion("ADD_EMBALSE\t0\t0\t50\nADD_NODO\t100\t0\t0\nHIDRA_EST\n");
    EXPECT_EQ(g.defecto, "");
    const auto l = entradas::LineaGuion("NO_EXISTE\t1");
    EXPECT_FALSE(l.aceptada);
    EXPECT_EQ(l.mensaje, "NO_EXISTE NO ES COMANDO VALIDO");
    EXPECT_EQ(entradas::LineaGuion("OPEN\t/etc/passwd").mensaje, "Entrada descartada");

    const auto p = entradas::ArchivoPatron("00:00\t1\r\n06:00\t1,5\r\n18:00\t0.5\r\n");
    EXPECT_TRUE(p.aceptada) << p.mensaje;
    EXPECT_EQ(p.defecto, "");
    const auto s = entradas::ArchivoSeries("1\t0:00\t31.5\n\t0:15\t31.2\n2\t0:00\t30\n");
    EXPECT_TRUE(s.aceptada) << s.mensaje;
    EXPECT_EQ(s.defecto, "");
}

// Las tablas de una red de muestra pasan a una base Firebird, que se abre,
// calcula, guarda en otra base y vuelve a abrir sin defectos.
TEST(ReproduccionEntradas, BaseInterBaseDeUnaRedDeMuestra)
{
    const auto r = entradas::BaseInterBase(
        LeerBytes(fs::path(RAIZ_REPOSITORIO) / "muestras" / "red-muestra.vnt"));
    EXPECT_TRUE(r.aceptada) << r.mensaje;
    EXPECT_EQ(r.defecto, "");
}

// Una red guardada por el programa en una base SQLite vuelve a abrirse por la
// entrada de bases dañadas; la misma base cortada por la mitad se rechaza.
TEST(ReproduccionEntradas, BaseAccessEnteraYCortada)
{
    const std::string inp =
        "[JUNCTIONS]\n J1 0 10\n[RESERVOIRS]\n R1 50\n[PIPES]\n T1 R1 J1 100 200 "
        "130\n[COORDINATES]\n J1 10 0\n R1 0 0\n[END]\n";
    ASSERT_TRUE(entradas::ArchivoINP(inp).aceptada);
    const std::string base = entradas::BaseAccessDeMuestra(inp);
    ASSERT_GT(base.size(), 1024U);
    const auto entera = entradas::BaseAccess(base);
    EXPECT_TRUE(entera.aceptada) << entera.mensaje;
    EXPECT_EQ(entera.defecto, "");
    const auto cortada = entradas::BaseAccess(base.substr(0, base.size() / 2));
    EXPECT_FALSE(cortada.aceptada);
    EXPECT_EQ(cortada.defecto, "");
    EXPECT_NE(cortada.mensaje.find("[TControladora.AbrirAccess]"), std::string::npos)
        << cortada.mensaje;
}
} // namespace
