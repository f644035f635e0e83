#include "Comun/OrdenID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Ordenados(std::vector<std::string> ids)
{
    OrdenarPorID(ids, [](const std::string& s) -> const std::string& { return s; });
    return ids;
}
} // namespace

TEST(OrdenID, EnterosYTextos)
{
    struct TCaso
    {
        std::vector<std::string> entrada;
        std::vector<std::string> esperado;
    };

    const std::vector<TCaso> casos = {
        {{"2", "10", "1"}, {"1", "2", "10"}},
        {{"A2", "A10"}, {"A10", "A2"}},
        // Signos y ceros a la izquierda: por valor, a igual valor por el texto.
        {{"5", "-3", "+4", "007", "7", "-0", "0"}, {"-3", "-0", "0", "+4", "5", "007", "7"}},
        // Fuera de 32 bits deja de ser entero y se compara como texto.
        {{"3000000000", "2147483647", "-2147483648", "2147483648"},
         {"-2147483648", "2147483647", "2147483648", "3000000000"}},
        // Mezcla: los enteros primero; "1A" no es entero y va con los textos.
        {{"9", "1A", "10", "B", "+", "-", ""}, {"9", "10", "", "+", "-", "1A", "B"}},
    };
    for (const TCaso& c : casos)
    {
        EXPECT_EQ(Ordenados(c.entrada), c.esperado);
    }
}

TEST(OrdenID, EsUnOrdenTotalEstricto)
{
    // La regla "números si ambos lo son, texto si no" no es transitiva
    // ("9" < "10" < "1A" < "9"); ésta sí lo es sobre todo trío.
    const std::vector<std::string> ids = {"9", "10", "1A", "-1",       "01",
                                          "1", "A",  "a",  "\xC3\xB1", "Z9"};
    for (const auto& a : ids)
    {
        EXPECT_FALSE(MenorID(a, a));
        for (const auto& b : ids)
        {
            EXPECT_FALSE(MenorID(a, b) && MenorID(b, a)) << a << " " << b;
            for (const auto& c : ids)
            {
                if (MenorID(a, b) && MenorID(b, c))
                {
                    EXPECT_TRUE(MenorID(a, c)) << a << " " << b << " " << c;
                }
            }
        }
    }
}

TEST(OrdenID, EsEstable)
{
    std::vector<std::pair<std::string, int>> v = {{"2", 1}, {"1", 2}, {"2", 3}, {"1", 4}};
    OrdenarPorID(v, [](const auto& p) -> const std::string& { return p.first; });
    const std::vector<std::pair<std::string, int>> esperado = {
        {"1", 2}, {"1", 4}, {"2", 1}, {"2", 3}};
    EXPECT_EQ(v, esperado);
}
