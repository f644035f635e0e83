// Cerrar o sustituir una red devuelve lo que ella ocupaba: ni las tablas del
// archivo leído o guardado ni lo que el calculador guardó de ella quedan vivos.
#include "Aplicacion/TControladora.h"
#include "Logica/TRed.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// De la interfaz pública del asignador de ASan (sanitizer/allocator_interface.h,
// que no siempre se instala con el compilador).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace
{
// Bytes pedidos al montón y aún no devueltos (el asignador de ASan lleva su
// propia cuenta).
long long Asignados()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return -1;
#endif
}

// Rejilla de lado × lado nudos con un embalse en una esquina.
void GuardarRejilla(int lado, const std::string& archivo)
{
    TDocumentoRed d;
    TRed& r = *d.red;
    auto id = [](int f, int c)
    {
        return "N" + std::to_string(f) + "_" + std::to_string(c);
    };
    r.AddEmbalse("E", -10.0, -10.0, 0.0, 60.0);
    int tubos = 0;
    for (int f = 0; f < lado; ++f)
    {
        for (int c = 0; c < lado; ++c)
        {
            r.AddNodo(id(f, c), 10.0 * c, 10.0 * f, 0.0, 1e-4);
            if (c > 0)
            {
                r.AddTubo("T" + std::to_string(++tubos), id(f, c - 1), id(f, c), 0.15, 100.0, 1e-4,
                          0.0);
            }
            if (f > 0)
            {
                r.AddTubo("T" + std::to_string(++tubos), id(f - 1, c), id(f, c), 0.15, 100.0, 1e-4,
                          0.0);
            }
        }
    }
    r.AddTubo("TE", "E", id(0, 0), 0.5, 10.0, 1e-4, 0.0);
    TDao().SaveToTextFile(archivo, d.Contenido());
}

class MemoriaRed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Importar un .inp lee sus patrones con la biblioteca de cálculo propia.
        setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1);
        dir = fs::temp_directory_path()
              / ("vanteo_memoria_"
                 + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        GuardarRejilla(40, Ruta("grande.vnt"));
        GuardarRejilla(2, Ruta("pequena.vnt"));
    }

    void TearDown() override { fs::remove_all(dir); }

    std::string Ruta(const char* nombre) const { return (dir / nombre).string(); }

    fs::path dir;
};

TEST_F(MemoriaRed, SustituirLaRedDevuelveLoQueOcupaba)
{
    if (Asignados() < 0)
    {
        GTEST_SKIP() << "sin cuenta de lo asignado en esta plataforma";
    }

    struct Caso
    {
        const char* nombre;
        std::function<void(TControladora&)> sustituir;
    };

    const Caso casos[] = {
        {"Nuevo",
         [](TControladora& f)
         {
             f.NuevaRed();
         }},
        {"abrir otra red",
         [this](TControladora& f)
         {
             f.LoadFromTextFile(Ruta("pequena.vnt"));
         }},
        {"importar un .inp",
         [this](TControladora& f)
         {
             f.ImportarINP(Ruta("pequena.inp"));
         }},
    };
    {
        TControladoresPropios propios;
        TControladora fachada(propios.Referencias());
        fachada.LoadFromTextFile(Ruta("pequena.vnt"));
        fachada.ExportarINP(Ruta("pequena.inp"));
    }
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        TControladoresPropios propios;
        TControladora fachada(propios.Referencias());
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        fachada.SetEcuacionFriccion("DARCY-WEISSBACH");
        // Una vez antes, para que lo que la sustitución deja de suyo ya esté.
        c.sustituir(fachada);
        const long long antes = Asignados();

        fachada.LoadFromTextFile(Ruta("grande.vnt"));
        ASSERT_GT(fachada.CalcularEstatico(nullptr), 0);
        fachada.SaveToTextFile(Ruta("copia.vnt"));
        const long long conRed = Asignados();
        c.sustituir(fachada);
        const long long despues = Asignados();

        // Lo que queda de más es poco comparado con lo que la red ocupaba.
        EXPECT_LT(despues - antes, (conRed - antes) / 20)
            << "antes " << antes << ", con la red " << conRed << ", después " << despues;
    }
}
} // namespace
