// Entradas guardadas del archivo de diámetros (como en Vanteo: cada archivo con
// su ".esperado") y el guardado que falla a medias.
#include "EntradasFluvanta.h"
#include "LimiteArchivo.h"
#include "Nucleo/TArchivoDiametros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string Leer(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(ReproduccionEntradasFluvanta, CadaEntradaGuardadaDaSuRespuesta)
{
    const fs::path dir =
        fs::path(RAIZ_REPOSITORIO) / "fluvanta/CODIGO/Nucleo/pruebas/datos/entradas/diametros";
    if (!fs::exists(dir))
    {
        GTEST_SKIP() << "sin entradas guardadas";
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
        std::string respuesta = Leer(archivo.string() + ".esperado");
        while (!respuesta.empty() && (respuesta.back() == '\n' || respuesta.back() == '\r'))
        {
            respuesta.pop_back();
        }
        const auto r = entradas_fluvanta::ArchivoDiametros(Leer(archivo));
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
    }
}

TEST(GuardadoSeguroFluvanta, DiscoLlenoDejaElArchivoDeDiametros)
{
    const fs::path dir =
        fs::temp_directory_path() / ("entradas_diametros_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    TArchivoDiametros archivo(dir / "Diametros.txt");
    archivo.Crear();
    archivo.GuardarGrupo({50.0, 75.0, 100.0}, "Milímetros", "PVC");
    const std::string antes = Leer(dir / "Diametros.txt");
    {
        TLimiteArchivo limite(16);
        EXPECT_ANY_THROW(archivo.GuardarGrupo({150.0, 200.0}, "Milímetros", "Hierro"));
        EXPECT_ANY_THROW(archivo.EliminarGrupos({"PVC"}));
    }
    EXPECT_EQ(Leer(dir / "Diametros.txt"), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    fs::remove_all(dir);
}
} // namespace
