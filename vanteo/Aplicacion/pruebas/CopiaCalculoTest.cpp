// La copia de una red para los cálculos repartidos: se lee del archivo de red
// en memoria, calcula lo mismo que la red de la que salió, devuelve sus series
// exactas y deja como estaban las propiedades del agua y el reloj del proceso.
#include "Aplicacion/TControladora.h"
#include "Aplicacion/TCopiaCalculo.h"
#include "Comun/Excepciones.h"
#include "Logica/ICalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/THidraulica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using ::testing::HasSubstr;

namespace
{
// La red de bombeo de las muestras: embalse, bomba, tanque y un patrón.
const std::string kRedBombeo = std::string(DATOS_PRUEBA) + "/../../../../muestras/red-bombeo.vnt";
} // namespace

TEST(CopiaCalculoTest, SeriesIgualesALasDeLaRedYProcesoIntacto)
{
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
    c.LoadFromTextFile(kRedBombeo);

    TEncargoRed encargo;
    encargo.documento = TCopiaCalculo::Documento(c);
    encargo.calculador = "SPARSE_SOLVER";
    encargo.ecuacion = c.GetEcuacionFriccion();
    ASSERT_THAT(encargo.documento, HasSubstr("[TANQUE]"));

    // Lo que la copia no debe dejar cambiado en el proceso.
    THidraulica& agua = THidraulica::Instance();
    const THidraulica aguaAntes = agua;
    agua.SetViscosidad(1.234e-6);
    TControlTime& reloj = TControlTime::Instance();
    reloj.SetNumeroPasos(7);
    reloj.SetPasoActual(5);

    TResultadoEscenario r;
    {
        TCopiaCalculo copia(encargo);
        copia.PrepararEscenarios("00:00", "12:00", "01:00");
        r = copia.CorrerEscenario("0");
    }
    EXPECT_EQ(agua.GetViscosidad(), 1.234e-6);
    EXPECT_EQ(reloj.GetNumeroPasos(), 7);
    EXPECT_EQ(reloj.GetPasoActual(), 5);
    agua = aguaAntes;
    reloj.Reiniciar();

    EXPECT_EQ(r.escenario, "0");
    EXPECT_EQ(r.error, "");
    c.SetInicio("00:00");
    c.SetDuracion("12:00");
    c.SetDelta("01:00");
    c.CalcularDinamico();
    TRed& red = c.GetControlRed().GetRed("0");
    const std::vector<double> propias = TCopiaCalculo::AplanarSeries(red);
    EXPECT_EQ(r.series, propias);

    // De vuelta a una red con los mismos elementos, y nada más que eso.
    TCopiaCalculo::RestaurarSeries(red, r.series);
    EXPECT_EQ(TCopiaCalculo::AplanarSeries(red), propias);
    std::vector<double> corta(r.series.begin(), r.series.end() - 1);
    EXPECT_THAT([&] { TCopiaCalculo::RestaurarSeries(red, corta); },
                ::testing::ThrowsMessage<std::exception>(
                    HasSubstr("Las series recibidas no corresponden a los elementos de la red")));
    std::vector<double> larga = r.series;
    larga.push_back(0.0);
    EXPECT_THROW(TCopiaCalculo::RestaurarSeries(red, larga), std::exception);
}

// Un documento que no es una red: la copia falla con su etiqueta y el proceso
// queda como estaba.
TEST(CopiaCalculoTest, DocumentoInvalido)
{
    const double viscosidad = THidraulica::Instance().GetViscosidad();
    TEncargoRed encargo;
    encargo.documento = "esto no es un archivo de red\r\n";
    encargo.calculador = "SPARSE_SOLVER";
    encargo.ecuacion = "DARCY-WEISSBACH";
    EXPECT_THAT([&] { TCopiaCalculo copia(encargo); },
                ::testing::ThrowsMessage<std::exception>(HasSubstr("[TCopiaCalculo]")));
    EXPECT_EQ(THidraulica::Instance().GetViscosidad(), viscosidad);
}
