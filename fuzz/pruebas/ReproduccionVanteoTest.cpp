// Las entradas que alguna vez hicieron fallar a un lector (caída, bucle sin fin,
// memoria, resultado no finito) se guardan junto a las pruebas de su capa, en
// pruebas/datos/entradas/<lector>/, cada una con su archivo ".esperado": el
// mensaje (o un trozo) con que el lector la rechaza, o "ACEPTADA".
#include "EntradasVanteo.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

std::string Leer(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::string SinFinDeLinea(std::string texto)
{
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r'))
    {
        texto.pop_back();
    }
    return texto;
}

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
};

TEST(ReproduccionEntradas, CadaEntradaGuardadaDaSuRespuesta)
{
    int casos = 0;
    for (const auto& [lector, carpeta] : kCarpetas)
    {
        const auto entrada = entradas::BuscarEntrada(lector);
        ASSERT_NE(entrada, nullptr) << lector;
        const fs::path dir = fs::path(RAIZ_REPOSITORIO) / carpeta;
        if (!fs::exists(dir))
        {
            continue;
        }
        std::vector<fs::path> archivos;
        for (const auto& e : fs::directory_iterator(dir))
        {
            if (e.path().extension() != ".esperado")
            {
                archivos.push_back(e.path());
            }
        }
        std::sort(archivos.begin(), archivos.end());
        for (const auto& archivo : archivos)
        {
            SCOPED_TRACE(archivo.string());
            const fs::path esperado = fs::path(archivo.string() + ".esperado");
            ASSERT_TRUE(fs::exists(esperado)) << "falta " << esperado;
            const std::string respuesta = SinFinDeLinea(Leer(esperado));
            const auto r = entrada(Leer(archivo));
            EXPECT_EQ(r.defecto, "");
            if (respuesta == "ACEPTADA")
            {
                EXPECT_TRUE(r.aceptada) << r.mensaje;
            }
            else
            {
                EXPECT_FALSE(r.aceptada);
                EXPECT_NE(r.mensaje.find(respuesta), std::string::npos) << r.mensaje;
            }
            ++casos;
        }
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
}
} // namespace
