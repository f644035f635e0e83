/*
 * Tests the fuzzy set families: membership values at the corners of each trapezoid piece, the
 * order and corner numbers of each family's sets, and the naming, activation and copying of output
 * sets. Sets are looked up through each control, either by 1-based position or by name.
 */
#include "CalibracionDifusa/TControlConjuntos.h"
#include "Comun/Excepciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Collects the set keys by 1-based position, so the vector follows the family's table order.
std::vector<std::string> Nombres(const TGenericControlConj& control)
{
    std::vector<std::string> v;
    for (int i = 1; i <= control.GetNumConjuntos(); ++i)
    {
        v.push_back(control.GetConjuntos().En(i)->GetID());
    }
    return v;
}

// Evaluating every set also stores each degree, since Pertenencia keeps it.
template <class TControl> std::vector<double> Grados(TControl& control, double x)
{
    std::vector<double> v;
    for (int i = 1; i <= control.GetNumConjuntos(); ++i)
    {
        v.push_back(control.GetConjunto(i).Pertenencia(x));
    }
    return v;
}
} // namespace

TEST(ConjuntosDifusosTest, TablaDePertenencia)
{
    TControlVelocidad velocidad;
    TControlDeltaQ deltaQ;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Caso
    {
        bool esVelocidad;
        double x;
        const char* conjunto;
        double grado;
    };

    // Each case names a set, a value and the expected degree. At 2.25 the falling side of VELBAJAP
    // and the rising side of VELMEDIAP each give 0.5.
    const Caso casos[] = {
        {true, 0.0, "VELBAJAN", 1.0}, // C = D = 0: 1 en C
        {true, 0.0, "VELBAJAP", 0.0}, // A = B = 0: 0 en A
        {true, 2.25, "VELBAJAP", 0.5},
        {true, 2.25, "VELMEDIAP", 0.5},
        {true, 10.0, "VELALTAP", 1.0}, // B < 10 <= C
        // Los cinco tramos en sus fronteras (VELMEDIAP: 2, 2.5, 5, 7.5).
        {true, 2.0, "VELMEDIAP", 0.0},
        {true, 2.5, "VELMEDIAP", 1.0},
        {true, 5.0, "VELMEDIAP", 1.0},
        {true, 6.25, "VELMEDIAP", 0.5},
        {true, 7.5, "VELMEDIAP", 0.0},
        {true, 8.0, "VELMEDIAP", 0.0},
        {false, 0.2, "DQ_REGULARP", 0.5},
        {false, 0.2, "DQ_IMPORTANTEP", 0.5},
        {false, 0.3, "DQ_IMPORTANTEP", 1.0},
        {false, 0.3, "DQ_REGULARP", 0.0},
        {false, 0.0, "DQ_BAJA", 1.0},
    };
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(std::string(c.conjunto) + " x = " + std::to_string(c.x));
        // The cast gives both branches of the conditional one reference type, so velocity and ΔQ
        // sets share the same loop.
        TGenericConjEnt& conjunto =
            c.esVelocidad ? static_cast<TGenericConjEnt&>(velocidad.GetConjunto(c.conjunto))
                          : deltaQ.GetConjunto(c.conjunto);
        EXPECT_NEAR(conjunto.Pertenencia(c.x), c.grado, 1e-12);
        EXPECT_NEAR(conjunto.GetGrado(), c.grado, 1e-12); // queda guardado
    }
    // Fuera de [−10, 10], en −10 mismo (lado vertical) y con NaN: 0 en todos.
    for (double x : {-10.0, -10.0001, 10.0001, 1e300, nan})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(Grados(velocidad, x), std::vector<double>(6, 0.0));
    }
    EXPECT_EQ(Grados(deltaQ, nan), std::vector<double>(7, 0.0));
}

TEST(ConjuntosDifusosTest, FamiliasEnElOrdenDeSusTablas)
{
    TControlVelocidad velocidad;
    TControlPresion presion;
    TControlDeltaQ deltaQ;
    TControlDeltaP deltaP;
    EXPECT_EQ(Nombres(velocidad), (std::vector<std::string>{"VELALTAN", "VELMEDIAN", "VELBAJAN",
                                                            "VELBAJAP", "VELMEDIAP", "VELALTAP"}));
    EXPECT_EQ(Nombres(presion), (std::vector<std::string>{"PRECONSIDERABLEN", "PREPOCOIMPORTANTE",
                                                          "PRECONSIDERABLEP"}));
    EXPECT_EQ(Nombres(deltaP),
              (std::vector<std::string>{"DP_GRANN", "DP_IMPORTANTEN", "DP_REGULARN", "DP_BAJA",
                                        "DP_REGULARP", "DP_IMPORTANTEP", "DP_GRANP"}));
    ASSERT_EQ(deltaQ.GetNumConjuntos(), 7);
    // ΔP reuses the ΔQ corners position by position, so all four numbers of every one of the seven
    // sets must match.
    for (int i = 1; i <= 7; ++i)
    {
        // ΔP con los números de ΔQ del mismo rango.
        const auto& q = deltaQ.GetConjunto(i);
        const auto& p = deltaP.GetConjunto(i);
        EXPECT_EQ((std::vector<double>{p.GetA(), p.GetB(), p.GetC(), p.GetD()}),
                  (std::vector<double>{q.GetA(), q.GetB(), q.GetC(), q.GetD()}));
    }
    // Pendientes: 0 en los lados verticales.
    const auto& altaN = velocidad.GetConjunto("VELALTAN");
    EXPECT_EQ(altaN.GetPendienteSubida(), 0.0);
    // A slope of −0.4 means D − C = 2.5 for VELALTAN. Its rising side is vertical, so that slope
    // is stored as 0.
    EXPECT_DOUBLE_EQ(altaN.GetPendienteBajada(), -0.4);
    // A rising slope of 2 means B − A = 0.5 for VELMEDIAP (from 2 to 2.5).
    EXPECT_DOUBLE_EQ(velocidad.GetConjunto("VELMEDIAP").GetPendienteSubida(), 2.0);
    EXPECT_EQ(altaN.GetEtiqueta(), "VELALTAN");
    EXPECT_THAT([&] { velocidad.GetConjunto("DQ_BAJA"); },
                ThrowsMessage<TExcepcion>(HasSubstr("DQ_BAJA NO está en la Lista")));
}

TEST(ConjuntosDifusosTest, SalidasConPrefijoYActivacion)
{
    TControlDKs dKs;
    TControlDKm dKm;
    TControlDCFugas dC;
    TControlDDiam dDiam;
    const std::vector<std::string> palabras{"FUERTEN", "MODERADAN", "BAJAN",   "NULA",
                                            "BAJAP",   "MODERADAP", "FUERTEP", "MUYFUERTEP"};

    struct Familia
    {
        const TGenericControlConj* control;
        std::string prefijo;
    };

    // Every output family has the same eight words after its own prefix, in the same order.
    for (const Familia& f : {Familia{&dKs, "DKS"}, Familia{&dKm, "DKM"}, Familia{&dC, "DC_"},
                             Familia{&dDiam, "DDIAM_"}})
    {
        SCOPED_TRACE(f.prefijo);
        std::vector<std::string> esperados;
        for (const auto& p : palabras)
        {
            esperados.push_back(f.prefijo + p);
        }
        EXPECT_EQ(Nombres(*f.control), esperados);
    }
    const auto& nula = dDiam.GetConjunto("DDIAM_NULA");
    // Both slopes being 0 means A = B and C = D, so DDIAM_NULA has two vertical sides.
    EXPECT_EQ(nula.GetPendienteSubida(), 0.0);
    EXPECT_EQ(nula.GetPendienteBajada(), 0.0);

    // Inactiva al crearse: su grado se lee 0 hasta activarla.
    auto& fuerte = dKs.GetConjunto(7);
    EXPECT_EQ(fuerte.GetID(), "DKSFUERTEP");
    EXPECT_FALSE(fuerte.IsActivo());
    // The degree is stored even while the set is inactive; only GetGrado hides it.
    fuerte.SetGrado(0.7);
    EXPECT_EQ(fuerte.GetGrado(), 0.0);
    fuerte.SetActivo(true);
    EXPECT_EQ(fuerte.GetGrado(), 0.7);
    fuerte.SetActivo(false);
    EXPECT_EQ(fuerte.GetGrado(), 0.0);
    for (double malo : {std::numeric_limits<double>::quiet_NaN(), 1.5, -0.1})
    {
        // NaN fails the range check just as 1.5 and −0.1 do.
        EXPECT_THROW(fuerte.SetGrado(malo), AssertionException);
    }
    // La copia conserva la clase, la activación y el grado.
    fuerte.SetActivo(true);
    // Copia returns a smart pointer. The dynamic_cast checks that the copy is still a
    // TGenericConjDeltaKs.
    const auto copia = fuerte.Copia();
    auto* sal = dynamic_cast<TGenericConjDeltaKs*>(copia.get());
    ASSERT_NE(sal, nullptr);
    EXPECT_EQ(sal->GetGrado(), 0.7);
}
