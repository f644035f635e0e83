// Entradas desmesuradas: cada una termina con un mensaje claro o con un
// resultado, nunca con una caída, un bucle sin fin o la memoria agotada.
#include "EntradasVanteo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// J1 is used by the pipe but not declared here; each case declares it in the oversized part placed
// before this text.
const std::string kRedMinima = "[RESERVOIRS]\n R1 50\n[PIPES]\n T1 R1 J1 100 200 130\n";

// A rejection counts as a valid answer only with a non-empty message. A defect is never
// acceptable.
void SinDefecto(const entradas::TResultado& r)
{
    EXPECT_EQ(r.defecto, "");
    if (!r.aceptada)
    {
        EXPECT_FALSE(r.mensaje.empty());
    }
}

TEST(LimitesEntrada, ArchivosINPDesmesurados)
{
    struct TCaso
    {
        const char* que;
        std::string texto;
    };

    // 100000 copies of the junction header with no rows, followed by one junction row.
    std::string repetida;
    for (int i = 0; i < 100000; ++i)
    {
        repetida += "[JUNCTIONS]\n";
    }
    std::string patron = "[PATTERNS]\n P1";
    for (int i = 0; i < 1000000; ++i)
    {
        patron += " 1.5";
    }
    const TCaso casos[] = {
        {"línea de 10 MB",
         "[JUNCTIONS]\n J1 0 " + std::string(10'000'000, '7') + "\n" + kRedMinima},
        {"número de 5000 cifras",
         "[JUNCTIONS]\n J1 0 " + std::string(5000, '9') + "\n" + kRedMinima},
        {"sección repetida 100000 veces", repetida + " J1 0 10\n" + kRedMinima},
        {"patrón de un millón de factores",
         "[JUNCTIONS]\n J1 0 10 P1\n" + kRedMinima + patron + "\n"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.que);
        SinDefecto(entradas::ArchivoINP(c.texto));
    }
}

// 5000 nines exceed the range of a double. The reader must reject the value instead of accepting
// it as infinity.
TEST(LimitesEntrada, NumeroDe5000CifrasNoLlegaComoInfinito)
{
    const auto r =
        entradas::ArchivoINP("[JUNCTIONS]\n J1 0 " + std::string(5000, '9') + "\n" + kRedMinima);
    EXPECT_FALSE(r.aceptada);
    EXPECT_EQ(r.defecto, "");
}

TEST(LimitesEntrada, ArchivoVNTYTablasDesmesurados)
{
    SinDefecto(entradas::ArchivoVNT(std::string(10'000'000, 'x')));
    SinDefecto(entradas::TablasTexto("[T]\nA\tB\n" + std::string(10'000'000, '1') + "\t2\n"));
    std::string tablas;
    for (int i = 0; i < 100000; ++i)
    {
        // i % 7 gives only seven distinct table names, each repeated about 14286 times.
        tablas += "[T" + std::to_string(i % 7) + "]\nA\n1\n";
    }
    SinDefecto(entradas::TablasTexto(tablas));
}

TEST(LimitesEntrada, GuionDeUnMillonDeLineas)
{
    std::string guion;
    // One million 8-byte lines make 8,000,000 bytes, within the reserved 12 million.
    guion.reserve(12'000'000);
    for (int i = 0; i < 1000000; ++i)
    {
        guion += "DIBUJAR\n";
    }
    const auto r = entradas::Guion(guion);
    EXPECT_TRUE(r.aceptada) << r.mensaje;
    EXPECT_EQ(r.defecto, "");
    // A single command line whose second field has 5000 digits.
    SinDefecto(entradas::LineaGuion("ADD_NODO\t" + std::string(5000, '9') + "\t0\t0"));
}
} // namespace
