// El diseño de diámetros por la fachada: la red de Hanói con los seis
// diámetros de su enunciado clásico y su función de costo.
#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Comun/pruebas/RedesPublicas.h"
#include "Diseno/TControlDiseno.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using ::testing::HasSubstr;

namespace
{
const std::vector<double> kDiametrosHanoi = {0.3048, 0.4064, 0.508, 0.6096, 0.762, 1.016};

// Hanói con los nudos a cota 0 (el archivo guarda la carga mínima de 30 m como
// cota), Hazen–Williams y el costo 1.1·D[pulg]^1.5 por metro.
void PrepararHanoi(TControladora& f)
{
    f.ImportarINP(CarpetaRedesPublicas() + "/Hanoi.inp");
    TRed& red = f.GetControlRed().GetRedActual();
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        red.GetNodo(i)->SetZ(0.0);
    }
    f.SetEcuacionFriccion("HAZEN-WILLIAMS");
    f.GetControlDiseno().SetDiametrosComerciales(kDiametrosHanoi);
    f.SetCoeficientesCosto(0.0085929465, 1.5);
    f.SetPresionMinimaDiseno(30.0);
}

double PresionMinima(const TRed& red)
{
    int posicion = 0;
    return red.GetPresionMinimaEn(0, posicion);
}
} // namespace

TEST(DisenoFachadaTest, DisenoRapidoDeHanoiCumpleConLosSeisDiametros)
{
    SALTAR_SIN_REDES_PUBLICAS();
    TNotificadorRegistro avisos;
    const TNotificadorTemporal instalado(avisos);
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    PrepararHanoi(f);
    TRed& red = f.GetControlRed().GetRedActual();

    // El diseño del archivo: su costo y su presión mínima con este Hazen–Williams.
    const double costoArchivo = f.CostoRed();
    EXPECT_NEAR(costoArchivo, 6265400.0, 1000.0);
    f.CalcularEstatico();
    EXPECT_NEAR(PresionMinima(red), 30.55, 0.05);
    std::printf("Hanói, diseño del archivo: costo %.0f, presión mínima %.3f m\n", costoArchivo,
                PresionMinima(red));

    const int n = f.DisenoRapido();
    double costo = f.CostoRed();
    f.CalcularEstatico();
    const double pmin = PresionMinima(red);
    std::printf("Hanói, DISENO_RAPIDO: %d cálculos, costo %.0f, presión mínima %.3f m\n", n, costo,
                pmin);
    EXPECT_GE(pmin, 30.0);
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        const double d = red.GetTubo(i)->GetDiametro();
        EXPECT_TRUE(std::find(kDiametrosHanoi.begin(), kDiametrosHanoi.end(), d)
                    != kDiametrosHanoi.end())
            << red.GetTubo(i)->GetID() << " " << d;
    }

    // El número de cálculos es la suma de las tres etapas, que hechas una a
    // una dan los mismos diámetros.
    TControladoresPropios otros;
    TControladora g(otros.Referencias());
    PrepararHanoi(g);
    TRed& otra = g.GetControlRed().GetRedActual();
    TControlDiseno& d = g.GetControlDiseno();
    const int a = d.DisenoSOP(otra);
    d.GetAproximer().SiguienteComercial();
    const int b = d.DisenoPresionAumentar(otra);
    const int c = d.DisenoPresionDisminuir(otra);
    EXPECT_EQ(a + b + c, n);
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        EXPECT_EQ(otra.GetTubo(i)->GetDiametro(), red.GetTubo(i)->GetDiametro()) << i;
    }
    costo = g.CostoRed();
    EXPECT_DOUBLE_EQ(costo, f.CostoRed());
}

TEST(DisenoFachadaTest, ComprobacionesPreviasYConjuntosDeDiametrosConLaRed)
{
    TNotificadorRegistro avisos;
    const TNotificadorTemporal instalado(avisos);
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    f.AddEmbalse("E", 0, 0, 0, 80);
    f.AddNodo("N1", 0, 0, 10, 10);
    f.AddNodo("N2", 0, 0, 10, 10);
    f.AddTubo("T1", "E", "N1", 300, 500, 0.1, 0);
    // N2 sin tubos: la comprobación de la red detiene el diseño.
    for (int tipo : {1, 2})
    {
        try
        {
            f.DisenoPresion(tipo);
            FAIL() << "debía fallar";
        }
        catch (const TExcepcion& e)
        {
            EXPECT_THAT(e.what(), HasSubstr("[TControladora.DisenoPresion]"));
            EXPECT_THAT(e.what(), HasSubstr("Hay Uniones Desconectadas"));
        }
    }
    EXPECT_THROW(f.DisenoPresion(6), AssertionException);

    // Los conjuntos de diámetros viajan con el archivo de red.
    f.GetControlDiseno().AddConjunto("PVC", "Tubería de PVC", {0.16, 0.11});
    const std::string archivo = ::testing::TempDir() + "diseno_conjuntos.vnt";
    f.SaveToTextFile(archivo);
    TControladoresPropios otros;
    TControladora g(otros.Referencias());
    g.LoadFromTextFile(archivo);
    ASSERT_EQ(g.GetControlDiseno().GetConjuntos().size(), 1u);
    EXPECT_EQ(g.GetControlDiseno().GetConjuntos()[0].GetDescripcion(), "Tubería de PVC");
    EXPECT_EQ(g.GetControlDiseno().GetConjuntos()[0].GetDiametros(),
              (std::vector<double>{0.16, 0.11}));
    EXPECT_EQ(g.GetControlRed().GetCalculadorCosto(), &g.GetControlDiseno().GetCalculadorCosto());
    g.NuevaRed();
    EXPECT_TRUE(g.GetControlDiseno().GetConjuntos().empty());
    std::remove(archivo.c_str());
}
