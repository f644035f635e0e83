/*
 * Checks through the facade how pipe materials, colour scales and the calibration blocks behave.
 * It covers roughness conversion into the user's unit, the material table, adding scales, the
 * default state of the fuzzy calibration and leak search blocks, and how a facade built on its own
 * controllers is kept apart from the process singleton. Tests on the singleton either restore what
 * they change (the roughness unit) or measure against its current count (the scales).
 */
#include "Aplicacion/TControladora.h"
#include "CalibracionDifusa/TAG_Fugas.h"
#include "CalibracionDifusa/TControlCalibraLD.h"
#include "CalibracionDifusa/TControl_AG_Fugas.h"
#include "Comun/Excepciones.h"
#include "Logica/TEscala.h"
#include "Persistencia/TRAMMMatrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
// Deja la unidad de la rugosidad de los tubos como estaba.
class TUnidadRugosidadGuardada
{
public:
    // Saves the pipe roughness unit on construction and puts it back in the destructor, so unit
    // changes made here do not carry over to other tests on the same singleton.
    explicit TUnidadRugosidadGuardada(TControladora& c_)
        : c(c_)
        , anterior(c_.GetUnidad("TUBO", "RUGOSIDAD"))
    {
    }

    ~TUnidadRugosidadGuardada() { c.SetUnidad("TUBO", "RUGOSIDAD", anterior); }

private:
    TControladora& c;
    std::string anterior;
};
} // namespace

TEST(FachadaColoresTest, RugosidadDeMaterialEnLaUnidadDelUsuario)
{
    auto& c = TControladora::GetInstance();
    const TUnidadRugosidadGuardada guarda(c);

    struct Caso
    {
        const char* unidad;
        double pvc;
    };

    // The same PVC roughness in three units: 0.0015 mm equals 1.5e-6 m and 0.00015 cm. The
    // tolerance is relative, 1e-12 of the expected value.
    for (const Caso& caso :
         {Caso{"Milimetros", 0.0015}, Caso{"Metros", 1.5e-6}, Caso{"Centimetros", 0.00015}})
    {
        SCOPED_TRACE(caso.unidad);
        c.SetUnidad("TUBO", "RUGOSIDAD", caso.unidad);
        EXPECT_NEAR(c.GetRugosidad("PVC"), caso.pvc, caso.pvc * 1e-12);
    }
    // An undefined material throws with the exact controller label and message.
    EXPECT_THAT([&] { c.GetRugosidad("Cobre"); },
                ThrowsMessage<TExcepcion>(
                    "[TControlMaterial.GetRugosidad]:\nEl material Cobre No está definido"));

    // The material table has 20 rows. Columns 1 and 2 of the first row hold a name and its
    // roughness as text.
    TRAMMMatrix m;
    c.GetMatrizMateriales(m);
    ASSERT_EQ(m.RowCount(), 20);
    m.First();
    EXPECT_EQ(m.GetValue(1), "Acero");
    EXPECT_EQ(m.GetValue(2), "0.046");
}

TEST(FachadaColoresTest, EscalasPorLaFachada)
{
    auto& c = TControladora::GetInstance();
    // The count is read from the singleton rather than fixed, because an earlier test may have
    // added scales to it.
    const int antes = c.GetNumEscalas();
    ASSERT_GE(antes, 12);
    c.GetEscala(7);
    EXPECT_EQ(c.GetColor(0.5), 8323199);

    TRAMMMatrix escalas;
    c.GetMatrizEscalas(escalas);
    // There is one row per scale, each with 11 columns.
    EXPECT_EQ(escalas.RowCount(), antes);
    EXPECT_EQ(escalas.ColCount(), 11);

    // A single tramo: per the checks at 0.0 and 1.0, column 1 is the colour at the low end and
    // column 2 the colour at the high end.
    TRAMMMatrix tramos;
    tramos.SetColCount(2);
    tramos.SetRowCount(1);
    tramos.SetValue(1, 1, "255");
    tramos.SetValue(2, 1, "16711680");
    // The new ID is "Gama_" followed by the previous count, so 12 scales give Gama_12.
    const TEscala& nueva = c.AddEscala(tramos);
    EXPECT_EQ(nueva.GetID(), "Gama_" + std::to_string(antes));
    EXPECT_EQ(c.GetColor(0.0), 255); // la nueva es la actual
    EXPECT_EQ(c.GetColor(1.0), 16711680);
    EXPECT_EQ(c.GetColores()->Count(), 9);
    EXPECT_EQ(c.GetNombresColores()->Count(), 9);
}

// The singleton facade shares the process calibration singleton, which is tied to its own network
// controller and starts with preset set counts, inactive output sets, an empty rule base and
// default leak search parameters.
TEST(FachadaCalibracionTest, BloquesCreadosAlArrancar)
{
    auto& c = TControladora::GetInstance();
    TControlCalibraLD& ld = c.GetControlCalibraLD();
    EXPECT_EQ(&ld, &TControlCalibraLD::GetInstance());
    EXPECT_EQ(ld.GetControlVelocidad().GetNumConjuntos(), 6);
    EXPECT_EQ(ld.GetControlPresion().GetNumConjuntos(), 3);
    EXPECT_EQ(ld.GetControlDeltaQ().GetNumConjuntos(), 7);
    EXPECT_EQ(ld.GetControlDeltaP().GetNumConjuntos(), 7);
    const std::array<const TGenericControlConj*, 4> salidas{
        &ld.GetControlDKs(), &ld.GetControlDKm(), &ld.GetControlDCFugas(), &ld.GetControlDDiam()};
    for (const auto* s : salidas)
    {
        ASSERT_EQ(s->GetNumConjuntos(), 8);
        for (int i = 1; i <= 8; ++i)
        {
            EXPECT_FALSE(static_cast<const TGenericConjSal*>(s->GetConjuntos().En(i))->IsActivo());
        }
    }
    EXPECT_EQ(&ld.GetControlRed(), &c.GetControlRed());

    // Base de reglas de 882 filas vacías.
    EXPECT_EQ(ld.GetNumReglas(), 882);
    // GetMatriz returns const, but First and Next move the matrix cursor, hence the const_cast.
    // All four columns of every row must be empty.
    auto& reglas = const_cast<TGenericMatrix&>(ld.GetReglas().GetMatriz());
    ASSERT_EQ(reglas.RowCount(), 882);
    int llenas = 0;
    for (reglas.First(); !reglas.Eof(); reglas.Next())
    {
        for (int col = 1; col <= 4; ++col)
        {
            llenas += reglas.GetValue(col).empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(llenas, 0);
    for (int i = 1; i <= 5; ++i)
    {
        EXPECT_EQ(ld.GetLista(i).Count(), 0);
    }

    // Registros de la búsqueda de fugas con sus valores por omisión.
    const TParamCalibracionGenetica& p = c.GetAGFugas().GetParametros();
    EXPECT_EQ(p.tamanoPoblacion, 10);
    EXPECT_EQ(p.numeroGeneraciones, 15);
    EXPECT_DOUBLE_EQ(p.probabilidadMutacion, 0.08);
    EXPECT_EQ(p.opciones, (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_DOUBLE_EQ(p.coeficienteReproduccion, 6.0);
    EXPECT_EQ(p.numeroMejores, 5);
    const TCoeficienteAproximer& a = c.GetControlAGFugas().GetAproximer();
    EXPECT_EQ(a.numero, 2);
    EXPECT_EQ(a.coeficientes, (std::vector<double>{0.0, 1.0}));
}

// A facade on TControladoresPropios has its own 12 predefined scales, calibration block and leak
// search. Adding a scale there leaves the process count unchanged.
TEST(FachadaColoresTest, FachadaPropiaConSusEscalasYBloques)
{
    auto& delProceso = TControladora::GetInstance();
    const int escalasDelProceso = delProceso.GetNumEscalas();
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    // Nace con las doce predefinidas y la 12 actual, sin tocar las del proceso.
    ASSERT_EQ(fachada.GetNumEscalas(), 12);
    EXPECT_EQ(fachada.GetColor(0.3), 16776960);
    TRAMMMatrix tramos;
    tramos.SetColCount(2);
    tramos.SetRowCount(1);
    tramos.SetValue(1, 1, "0");
    tramos.SetValue(2, 1, "0");
    EXPECT_EQ(fachada.AddEscala(tramos).GetID(), "Gama_12");
    EXPECT_EQ(delProceso.GetNumEscalas(), escalasDelProceso);
    EXPECT_NE(&fachada.GetControlCalibraLD(), &delProceso.GetControlCalibraLD());
    EXPECT_EQ(&fachada.GetControlCalibraLD().GetControlRed(), &fachada.GetControlRed());
    EXPECT_NE(&fachada.GetAGFugas(), &delProceso.GetAGFugas());

    // La rugosidad se convierte con las unidades propias de esa fachada.
    fachada.SetUnidad("TUBO", "RUGOSIDAD", "Milimetros");
    // Roughness is converted with this facade's own unit setting, independent of the singleton's.
    EXPECT_NEAR(fachada.GetRugosidad("Acero"), 0.046, 1e-15);
}
