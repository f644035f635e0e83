// El diseño genético por la fachada: presión mínima de diseño, calculador de
// la corrida y el de antes de vuelta, arcos cerrados fuera del diseño.
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::HasSubstr;

namespace
{
// Embalse a 60 m, tres nudos en malla y un tubo cerrado que la cruza.
void Red(TRed& red)
{
    red.AddEmbalse("E", 0, 0, 0, 60);
    red.AddNodo("N1", 500, 0, 10, 0.02);
    red.AddNodo("N2", 1000, 0, 12, 0.015);
    red.AddNodo("N3", 1000, 500, 8, 0.02);
    red.AddTubo("T1", "E", "N1", 0.3048, 500, 1e-4, 0);
    red.AddTubo("T2", "N1", "N2", 0.2032, 500, 1e-4, 0);
    red.AddTubo("T3", "N2", "N3", 0.1524, 500, 1e-4, 0);
    red.AddTubo("T4", "N3", "N1", 0.1524, 500, 1e-4, 0);
    red.AddTubo("TC", "E", "N3", 0.0508, 1200, 1e-4, 0)->SetEstado(false);
}
} // namespace

TEST(DisenoGeneticoFachadaTest, CorreConSuCalculadorYDevuelveElDeAntes)
{
    TNotificadorRegistro avisos;
    const TNotificadorTemporal instalado(avisos);
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    const TControlCalculoHidraulico& calculo = propios.Referencias().calculador;
    TRed& red = f.GetControlRed().GetRedActual();
    Red(red);
    EXPECT_EQ(f.GetCalculadorDisenoGenetico(), "EPANET");
    f.SetCalculadorHidraulico("GAUSS");
    f.SetPresionMinimaDiseno(45.0);
    f.SetOpcionesDisenoGenetico("SPARSE_SOLVER", 3);
    EXPECT_THROW(f.SetOpcionesDisenoGenetico("OTRO", 3), TExcepcion);
    EXPECT_EQ(f.GetCalculadorDisenoGenetico(), "SPARSE_SOLVER");

    TVO_ParamDisenoGenetico p;
    p.tamanoPoblacion = 10;
    p.numeroGeneraciones = 1;
    EXPECT_EQ(f.DisenoGenetico(p), 176);
    EXPECT_EQ(calculo.GetCalculadoraActual(), "GAUSS");
    // El déficit de cada diseño se mide contra la presión mínima de diseño.
    const TControlDisenoGenetico& ag = f.GetControlDisenoGenetico();
    for (int r = 1; r <= ag.NumeroMejores(); ++r)
    {
        const TIndividuo& ind = ag.GetMejores()->GetIndividuoRankeado(r);
        double deficit = 0.0;
        for (double pr : ind.GetFenotipo())
        {
            deficit += std::max(0.0, 45.0 - pr);
        }
        EXPECT_NEAR(ind.GetDeficit(), deficit, 1e-9);
        EXPECT_EQ(ind.NumeroGenes(), 4); // el tubo cerrado no es un gen
    }
    const int r = f.AplicarMejorDisenoGenetico();
    EXPECT_GE(r, 1);
    EXPECT_EQ(red.GetTubo("TC")->GetDiametro(), 0.0508);
    EXPECT_FALSE(red.GetTubo("TC")->GetEstado());

    // Parámetros que no valen y una red que no pasa la comprobación: el
    // calculador de antes sigue en uso.
    p.tamanoPoblacion = 9;
    try
    {
        f.DisenoGenetico(p);
        FAIL() << "debía fallar";
    }
    catch (const TExcepcion& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("[TControladora.DisenoGenetico]"));
        EXPECT_THAT(e.what(), HasSubstr("La población debe ser mayor o igual a 10"));
    }
    EXPECT_EQ(calculo.GetCalculadoraActual(), "GAUSS");
    red.AddNodo("N9", 0, 900, 0, 0.01);
    p.tamanoPoblacion = 10;
    EXPECT_THROW(f.DisenoGenetico(p), TExcepcion);
    EXPECT_EQ(calculo.GetCalculadoraActual(), "GAUSS");
}
