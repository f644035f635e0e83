/*
 * Checks the material catalogue of TControlMaterial. The grid it fills has twenty rows, with the
 * name in column 1 and the roughness as text in column 2. Rows are sorted by byte order, and a
 * repeated name is kept as its own row. GetRugosidad returns stored values and throws a TExcepcion
 * naming any unknown material. AddMaterial adds to the catalogue and rejects NaN, negative or
 * infinite roughness without adding a row.
 */
#include "Logica/TControlMaterial.h"

#include "Comun/Excepciones.h"
#include "Logica/pruebas/TMatrizPrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using ::testing::ThrowsMessage;

TEST(TControlMaterialTest, MatrizDeLosVeinteEnOrdenOrdinal)
{
    const TControlMaterial materiales;
    TMatrizPrueba m;
    // GetMatrizMateriales works on a const controller, so filling the grid does not change the
    // catalogue. TMatrizPrueba cells are addressed as (column, row), starting at 1.
    materiales.GetMatrizMateriales(m);
    ASSERT_EQ(m.RowCount(), 20);
    ASSERT_EQ(m.ColCount(), 2);
    std::vector<std::string> nombres;
    for (int f = 1; f <= m.RowCount(); ++f)
    {
        nombres.push_back(m.Celda(1, f));
    }
    EXPECT_EQ(m.Celda(1, 1), "Acero");
    EXPECT_EQ(m.Celda(2, 1), "0.046");
    EXPECT_EQ(m.Celda(1, 2), "Acero_Blindado_Max");
    EXPECT_EQ(m.Celda(2, 2), "9");
    EXPECT_EQ(m.Celda(1, 20), "Vidrio");
    EXPECT_EQ(m.Celda(2, 20), "0.0003");
    // Orden de bytes: mayúsculas antes que minúsculas.
    const auto pos = [&](const std::string& n)
    {
        return std::find(nombres.begin(), nombres.end(), n) - nombres.begin();
    };
    EXPECT_LT(pos("CCP"), pos("CPVC"));
    EXPECT_LT(pos("CPVC"), pos("Concreto_Max"));
    // The duplicate name stays as two rows, so the 20 rows are not 20 distinct names;
    // std::is_sorted accepts equal neighbours.
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Madera_Cepillada_Max"), 2);
    EXPECT_TRUE(std::is_sorted(nombres.begin(), nombres.end()));
}

TEST(TControlMaterialTest, RugosidadYMaterialAusente)
{
    TControlMaterial materiales;
    EXPECT_DOUBLE_EQ(materiales.GetRugosidad("PVC"), 0.0015);
    EXPECT_DOUBLE_EQ(materiales.GetRugosidad("Concreto_Max"), 3.0);
    EXPECT_THAT([&] { materiales.GetRugosidad("Cobre"); },
                ThrowsMessage<TExcepcion>(
                    "[TControlMaterial.GetRugosidad]:\nEl material Cobre No está definido"));

    materiales.AddMaterial("Cobre", 0.0015);
    EXPECT_DOUBLE_EQ(materiales.GetRugosidad("Cobre"), 0.0015);
    // 21 is the 20 built-in materials plus Cobre.
    EXPECT_EQ(materiales.GetMateriales().Count(), 21);

    // Each bad value must throw the same message. The count staying at 21 afterwards shows that a
    // rejected add leaves no partial entry.
    for (double malo :
         {std::numeric_limits<double>::quiet_NaN(), -0.1, std::numeric_limits<double>::infinity()})
    {
        EXPECT_THAT([&] { materiales.AddMaterial("Laton", malo); },
                    ThrowsMessage<TExcepcion>("[TControlMaterial.AddMaterial]:\nLa rugosidad del "
                                              "material Laton debe ser un número finito mayor o "
                                              "igual a cero"));
    }
    EXPECT_EQ(materiales.GetMateriales().Count(), 21);
}
