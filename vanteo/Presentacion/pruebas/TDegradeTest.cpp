// Página "Degradé" sin ventanas: cortes de los tramos, escalas predefinidas y
// escalas nuevas.
#include "Presentacion/TDegrade.h"

#include "Logica/TEscala.h"
#include "Presentacion/pruebas/EntornoGUI.h"

namespace
{
// Four junctions with elevations 0, 10, 15 and 30 give the Z variable a range of 0 to 30, which
// every expected cut below depends on.
class TDegradeTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        const double z[] = {0, 10, 15, 30};
        for (int i = 0; i < 4; ++i)
        {
            fachada.AddNodo("N" + std::to_string(i), 0, 0, z[i], 0);
        }
        degrade.Mostrar();
        degrade.SetVariable("Z");
    }

    // Fila de la rejilla de escalas de la escala con ese nombre.
    int FilaDe(const std::string& nombre)
    {
        // The facade numbers scales from 1 but grid rows start at 0, hence i - 1; -1 means no
        // scale has that ID.
        for (int i = 1; i <= fachada.GetNumEscalas(); ++i)
        {
            if (fachada.GetEscala(i).GetID() == nombre)
            {
                return i - 1;
            }
        }
        return -1;
    }

    // As a member built from the shared gui, the page exists before SetUp shows it and binds it to
    // Z.
    TDegrade degrade{gui};
};
} // namespace

TEST_F(TDegradeTest, CortesDeLosTramos)
{
    EXPECT_EQ(degrade.GetMin(), "0");
    EXPECT_TRUE(degrade.GetCortes().empty());
    for (int i = 0; i < 3; ++i)
    {
        // Three equal segments split 0..30 into widths of 10, giving limits 10, 20 and 30; index 3
        // is past the last segment and yields an empty string.
        degrade.Concatenar({255, 65535, "Rojo", "Amarillo"});
    }
    EXPECT_EQ(degrade.GetMin(), "0");
    EXPECT_EQ(degrade.GetLimite(0), "10");
    EXPECT_EQ(degrade.GetLimite(1), "20");
    EXPECT_EQ(degrade.GetLimite(2), "30");
    EXPECT_EQ(degrade.GetLimite(3), "");
    // Cantidades iguales: los cortes caen en valores de los nudos.
    degrade.SetCantidadesIguales(true);
    EXPECT_EQ(degrade.GetCortes().size(), 4u);
    EXPECT_EQ(degrade.GetLimite(2), "30");
    // Seven is past the three segments, so nothing is removed; removing 0 then leaves two segments
    // and three cuts.
    degrade.Borrar(7); // fuera de rango: nada
    degrade.Borrar(0);
    EXPECT_EQ(degrade.GetSegmentos().size(), 2u);
    EXPECT_EQ(degrade.GetCortes().size(), 3u);
    degrade.SetColor(1, 1, 8323199, "Violeta");
    EXPECT_EQ(degrade.GetSegmentos()[1].fin, 8323199);
    EXPECT_EQ(degrade.GetSegmentos()[1].nombreFin, "Violeta");
    degrade.Iniciar();
    EXPECT_TRUE(degrade.GetSegmentos().empty());
    EXPECT_EQ(degrade.GetMin(), "0");
}

TEST_F(TDegradeTest, PredefinidoYDefinir)
{
    const int filas = static_cast<int>(degrade.GetEscalas().size());
    ASSERT_EQ(filas, fachada.GetNumEscalas());
    const int azulRojo = FilaDe("Azul-Rojo");
    ASSERT_GE(azulRojo, 0);
    // Colours are stored in the rows as decimal strings; an empty third column marks a one-segment
    // scale.
    EXPECT_EQ(degrade.GetEscalas()[std::size_t(azulRojo)][0], "16711680");
    EXPECT_EQ(degrade.GetEscalas()[std::size_t(azulRojo)][1], "255");
    EXPECT_EQ(degrade.GetEscalas()[std::size_t(azulRojo)][2], ""); // sin segundo tramo
    fachada.GetEscala(1);
    degrade.Predefinido(azulRojo);
    ASSERT_EQ(degrade.GetSegmentos().size(), 1u);
    EXPECT_EQ(degrade.GetSegmentos()[0].inicio, 16711680);
    EXPECT_EQ(degrade.GetSegmentos()[0].fin, 255);
    EXPECT_TRUE(degrade.GetSegmentos()[0].nombreInicio.empty());
    // Applying a predefined scale also writes its start and end colours into facade colour slots 0
    // and 1.
    EXPECT_EQ(fachada.GetColor(0), 16711680);
    EXPECT_EQ(fachada.GetColor(1), 255);

    // Una escala nueva es la actual aunque la actual no fuera la última.
    degrade.Iniciar();
    // With no segments, Definir adds no row.
    degrade.Definir();
    EXPECT_EQ(int(degrade.GetEscalas().size()), filas);
    degrade.Concatenar({65280, 0, "Verde", "Negro"});
    degrade.Concatenar({0, 16776960, "Negro", "Cyan"});
    degrade.Definir();
    ASSERT_EQ(int(degrade.GetEscalas().size()), filas + 1);
    // The new row's column 3 holds the second segment's end colour.
    EXPECT_EQ(degrade.GetEscalas().back()[3], "16776960");
    EXPECT_EQ(fachada.GetColor(0), 65280);
    EXPECT_EQ(fachada.GetColor(1), 16776960);
}
