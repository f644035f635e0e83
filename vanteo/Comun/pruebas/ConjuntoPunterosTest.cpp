#include "Comun/TConjuntoPunteros.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// Direcciones seguidas de un arreglo (como los objetos de una lista, que la
// mezcla de la dirección reparte) más allá de la capacidad inicial: cada una
// entra una vez, las repetidas no, y las ajenas no figuran.
TEST(TConjuntoPunterosTest, CreceSinPerderNiRepetir)
{
    std::vector<double> objetos(50000);
    std::vector<double> ajenos(1000);
    TConjuntoPunteros conjunto(10);
    for (std::size_t i = 0; i < objetos.size(); i += 2)
    {
        EXPECT_TRUE(conjunto.Insertar(&objetos[i]));
    }
    for (std::size_t i = 0; i < objetos.size(); ++i)
    {
        EXPECT_EQ(conjunto.Insertar(&objetos[i]), i % 2 == 1) << i;
    }
    EXPECT_EQ(conjunto.Tamano(), objetos.size());
    for (const double& o : objetos)
    {
        ASSERT_TRUE(conjunto.Contiene(&o));
    }
    for (const double& a : ajenos)
    {
        ASSERT_FALSE(conjunto.Contiene(&a));
    }
    EXPECT_FALSE(conjunto.Insertar(nullptr));
    EXPECT_FALSE(conjunto.Contiene(nullptr));
    EXPECT_EQ(conjunto.Tamano(), objetos.size());
}
