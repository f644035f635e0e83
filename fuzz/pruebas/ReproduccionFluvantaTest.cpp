// Entradas guardadas del archivo de diámetros (como en Vanteo: cada archivo con
// su ".esperado") y el guardado que falla a medias.
#include "EntradasFluvanta.h"
#include "EntradasGuardadas.h"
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
TEST(ReproduccionEntradasFluvanta, CadaEntradaGuardadaDaSuRespuesta)
{
    // Every saved input must still give the answer in its ".esperado" file. The count is recorded
    // as a test property.
    const int casos = ReproducirEntradasGuardadas(
        fs::path(RAIZ_REPOSITORIO) / "fluvanta/CODIGO/Nucleo/pruebas/datos/entradas/diametros",
        entradas_fluvanta::ArchivoDiametros);
    RecordProperty("casos", casos);
}

TEST(GuardadoSeguroFluvanta, DiscoLlenoDejaElArchivoDeDiametros)
{
    const fs::path dir =
        fs::temp_directory_path() / ("entradas_diametros_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    TArchivoDiametros archivo(dir / "Diametros.txt");
    archivo.Crear();
    // The file gets one PVC group before the limit applies, and its bytes are captured.
    archivo.GuardarGrupo({50.0, 75.0, 100.0}, "Milímetros", "PVC");
    const std::string antes = LeerBytes(dir / "Diametros.txt");
    {
        // Under a 16-byte cap, both saving a group and deleting one must throw. Afterwards the
        // file matches its earlier bytes, and the folder holds only that file, so no temporary
        // remains.
        TLimiteArchivo limite(16);
        EXPECT_ANY_THROW(archivo.GuardarGrupo({150.0, 200.0}, "Milímetros", "Hierro"));
        EXPECT_ANY_THROW(archivo.EliminarGrupos({"PVC"}));
    }
    EXPECT_EQ(LeerBytes(dir / "Diametros.txt"), antes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    fs::remove_all(dir);
}
} // namespace
