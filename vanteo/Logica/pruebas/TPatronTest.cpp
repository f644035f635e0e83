/*
 * GoogleTest cases for multiplier patterns, their collection, pattern files, the simulation clock
 * and the per-step multipliers of TControlDinamico. TSimulacion and TControlDinamico are
 * process-wide singletons, so tests that touch them call Reiniciar before use and reset them
 * afterwards. This keeps later tests independent of run order. Expected values are worked by hand
 * from linear interpolation on a cyclic day.
 */
#include "Comun/Excepciones.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TManageTime.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// 06:00 -> 1.5 y 18:00 -> 0.5: promedio diario 1.
TPatron PatronDiaNoche()
{
    TPatron p("P", "dia y noche");
    p.AgregarMultiplicador("", 0.5, 1080);
    p.AgregarMultiplicador("", 1.5, 360); // fuera de orden: se coloca en su hora
    return p;
}
} // namespace

TEST(TPatronTest, InterpolacionCiclica)
{
    const TPatron p = PatronDiaNoche();

    struct Caso
    {
        const char* hora;
        double valor;
    };

    // Worked example: 03:00 lies on the night segment from 18:00 of the day before (−360) to 06:00
    // (360). It is 540 of that segment's 720 minutes in, giving 0.5 + 0.75 × 1.0 = 1.25. By the
    // same rule, 21:00 gives 0.5 + 180/720 = 0.75.
    const Caso casos[] = {
        {"12:00", 1.0}, {"00:00", 1.0}, {"03:00", 1.25}, {"06:00", 1.5},
        {"18:00", 0.5}, {"24:00", 1.0}, {"21:00", 0.75},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.hora);
        EXPECT_NEAR(p.ValorEnHora(c.hora), c.valor, 1e-12);
    }
    // Pasada la medianoche se lee módulo 1440; los minutos fraccionarios eligen bien el tramo.
    EXPECT_NEAR(p.ValorEn(1440 + 720), 1.0, 1e-12);
    // Half a minute past 06:00 the value falls by 1.0 over 720 minutes, so it has dropped by
    // 0.5/720.
    EXPECT_NEAR(p.ValorEn(360.5), 1.5 - 0.5 / 720, 1e-12);
    EXPECT_EQ(p.TextoHora(3), "30:00"); // el primer punto del día siguiente
}

TEST(TPatronTest, AreaNormalizarYCasosLimite)
{
    TPatron p = PatronDiaNoche();
    // An area of 1440 means a mean of 1 over the day, so Normalizar leaves the values unchanged.
    EXPECT_NEAR(p.Area(), 1440.0, 1e-9);
    p.Normalizar();
    EXPECT_NEAR(p.ValorEnHora("06:00"), 1.5, 1e-12);

    // 00:00 y 24:00 juntos: tramo nulo sin división por cero.
    TPatron q("Q");
    q.AgregarMultiplicador("", 2.0, 0);
    q.AgregarMultiplicador("", 2.0, 1440);
    EXPECT_DOUBLE_EQ(q.ValorEn(1440), 2.0);
    EXPECT_NEAR(q.Area(), 2880.0, 1e-9);

    // Horas pasadas las 24:00 (las admite un archivo de patrón): el valor
    // queda entre los multiplicadores, sin extrapolar (6.29 antes en 00:00),
    // y multiplicadores enormes de signo contrario no desbordan.
    TPatron tarde("T");
    tarde.AgregarMultiplicador("", 2.0, 1800);
    tarde.AgregarMultiplicador("", 4.0, 2400);
    for (const double minuto : {0.0, 360.0, 1439.0})
    {
        EXPECT_GE(tarde.ValorEn(minuto), 2.0) << minuto;
        EXPECT_LE(tarde.ValorEn(minuto), 4.0) << minuto;
    }
    TPatron enorme("E");
    enorme.AgregarMultiplicador("", -1.5e308, 0);
    enorme.AgregarMultiplicador("", 1.5e308, 720);
    EXPECT_NEAR(enorme.ValorEn(360), 0.0, 1e295);

    TPatron cero("Z");
    cero.AgregarMultiplicador("", 0.0, 0);
    EXPECT_THAT([&] { cero.Normalizar(); },
                ThrowsMessage<TExcepcion>(HasSubstr("su área es nula")));
    TPatron vacio("V");
    EXPECT_THAT([&] { vacio.ValorEn(10); },
                ThrowsMessage<TExcepcion>("El patrón V no tiene multiplicadores"));
}

TEST(TPatronesTest, ConstanteYNuevosIDsLibres)
{
    TPatrones patrones;
    ASSERT_EQ(patrones.Count(), 1);
    EXPECT_EQ(patrones.GetPatron("0").GetDescripcion(), "CONSTANTE");
    EXPECT_DOUBLE_EQ(patrones.GetPatron("0").ValorEn(777), 1.0);
    patrones.AgregarPatron("2", "dos");
    patrones.AgregarPatron("3", "tres");
    patrones.BorrarEn(2);
    EXPECT_EQ(patrones.NuevoPatron("nuevo"), "4"); // "3" está ocupado
    EXPECT_EQ(patrones.IDPorDescripcion("nuevo"), "4");
    EXPECT_EQ(patrones.IDPorDescripcion("ninguno"), "");
    EXPECT_EQ(patrones.MinimoMultiplicadores(), 0);
    EXPECT_THAT([&] { patrones.GetPatron("9"); },
                ThrowsMessage<TExcepcion>("El patrón 9 NO existe"));
    // The copy is deep: its patterns live at different addresses from those of the source.
    const TPatrones copia(patrones);
    EXPECT_NE(&copia.GetPatron("0"), &patrones.GetPatron("0"));
    EXPECT_EQ(copia.Count(), 3);
}

TEST(TPatronesTest, ArchivoDePatron)
{
    const auto dir = std::filesystem::temp_directory_path()
                     / ("vanteo_patron_prueba_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ruta = (dir / "p.txt").string();
    PatronDiaNoche().Exportar(ruta);
    TPatron leido("L");
    leido.Importar(ruta);
    // Points come back sorted by time, so index 1 is 06:00 and index 2 holds 0.5.
    ASSERT_EQ(leido.NumeroMultiplicadores(), 2);
    EXPECT_EQ(leido.TextoHora(1), "06:00");
    EXPECT_DOUBLE_EQ(leido.ValorDe(2), 0.5);

    std::ofstream(ruta, std::ios::binary) << "01:00\t1,25\r\n02:xx\t1\r\n";
    TPatron malo("M");
    EXPECT_THAT([&] { malo.Importar(ruta); }, ThrowsMessage<TExcepcion>(HasSubstr("línea 2")));
    EXPECT_EQ(malo.NumeroMultiplicadores(), 0); // nada a medias
    std::filesystem::remove_all(dir);
}

TEST(TSimulacionTest, PasosEIntervaloNulo)
{
    TSimulacion& s = TSimulacion::GetInstance();
    s.Reiniciar();
    EXPECT_EQ(s.NumeroPasos(), 1);
    s.SetDuracion("12:00");
    s.SetDelta("00:30");
    // 12 hours at 30-minute steps make 24 intervals, plus the starting point: 25 steps.
    EXPECT_EQ(s.NumeroPasos(), 25);
    EXPECT_THAT([&] { s.SetDelta("00:00"); },
                ThrowsMessage<TExcepcion>(HasSubstr("mayor que 00:00")));
    EXPECT_DOUBLE_EQ(s.GetDelta(), 30.0);
    s.SetInicio("22:00");
    s.SetDuracion("03:00");
    s.SetDelta("01:00");
    // Times past midnight keep counting as 24:00 and 25:00 instead of wrapping to 00:00.
    EXPECT_EQ(s.ListaHoras(), (std::vector<std::string>{"22:00", "23:00", "24:00", "25:00"}));
    EXPECT_THROW(s.SetInicio("7:60"), TimeStringException);
    // The singleton is reset so that later tests start from the defaults.
    s.Reiniciar();

    const TManageTime reloj(TManageTime::Horas);
    // 0.5 becomes 12 in hour units, while 9 is not a known unit and throws.
    EXPECT_DOUBLE_EQ(reloj.Convertir(0.5), 12.0);
    EXPECT_THROW(TManageTime(9).Convertir(1), TExcepcion);
    EXPECT_GE(reloj.Transcurrido(), 0.0);
}

TEST(TControlDinamicoTest, MultiplicadoresPorPaso)
{
    TPatrones patrones;
    patrones.AgregarPatron("P", "dia y noche");
    patrones.AgregarMultiplicador("P", "", 1.5, "06:00");
    patrones.AgregarMultiplicador("P", "", 0.5, "18:00");
    TSimulacion& s = TSimulacion::GetInstance();
    s.Reiniciar();
    s.SetInicio("22:00");
    s.SetDuracion("06:00");
    s.SetDelta("03:00");
    TControlDinamico& d = TControlDinamico::Instance();
    d.SetPatrones(&patrones);
    // 22:00, 01:00 (1500 min, leído a 60) y 04:00 del día siguiente.
    const auto m = d.Multiplicadores("P");
    ASSERT_EQ(m.size(), 3u);
    // Every step falls on the segment from 18:00 (1080, 0.5) to 06:00 of the next day (1800, 1.5).
    // The steps sit 240, 420 and 600 of its 720 minutes in, giving 4/12, 7/12 and 10/12.
    EXPECT_NEAR(m[0], 0.5 + 4.0 / 12.0, 1e-12);
    EXPECT_NEAR(m[1], 0.5 + 7.0 / 12.0, 1e-12);
    EXPECT_NEAR(m[2], 0.5 + 10.0 / 12.0, 1e-12);
    // Steps count from 0, so step 2 is 22:00 plus 6 hours.
    EXPECT_EQ(d.HoraDePaso(2), "28:00");
    EXPECT_EQ(d.MultiplicadoresCache("0"), (std::vector<double>{1, 1, 1}));
    EXPECT_THAT(
        [&] { d.Multiplicadores("X"); },
        ThrowsMessage<TExcepcion>("[TControlDinamico.Multiplicadores]\nEl patrón X NO existe"));
    // Detaches the local collection before it goes out of scope, so the singleton keeps no pointer
    // to it, and resets the clock for later tests.
    d.SetPatrones(nullptr);
    s.Reiniciar();
    TControlDinamico::Instance();
}

TEST(TPatronTest, FormaEscalonadaDeVariosDias)
{
    // Tres escalones de 12 h: un periodo de 36 h que no se pliega a un día.
    TPatron p("E");
    p.AgregarMultiplicador("", 1.0, 0);
    p.AgregarMultiplicador("", 2.0, 720);
    p.AgregarMultiplicador("", 0.5, 1440);
    p.SetEscalonado(2160);
    const TPatron copia(p);

    struct TCaso
    {
        double minutos, valor;
    };

    // Each step holds its value until the next one. Times beyond 2160 are reduced modulo the
    // period, so 2960 is read at 800 and 23100 at 1500.
    for (const TCaso c : {TCaso{0, 1.0},
                          {719.9, 1.0},
                          {720, 2.0},
                          {1439, 2.0},
                          {1440, 0.5},
                          {2159, 0.5},
                          {2160, 1.0},
                          {2160 + 800, 2.0},
                          {10 * 2160 + 1500, 0.5}})
    {
        EXPECT_DOUBLE_EQ(copia.ValorEn(c.minutos), c.valor) << c.minutos;
    }
    EXPECT_DOUBLE_EQ(copia.GetPeriodo(), 2160);
    EXPECT_DOUBLE_EQ(copia.Area(), 720 * (1.0 + 2.0 + 0.5));
    TPatron normalizado(copia);
    normalizado.Normalizar();
    // Normalizar divides by the mean over the 2160-minute period, 2520/2160 = 3.5/3, not by a
    // daily mean.
    EXPECT_DOUBLE_EQ(normalizado.ValorEn(800), 2.0 / (3.5 / 3));

    // Un primer escalón después del comienzo: antes de él vale el último.
    TPatron q("Q");
    q.AgregarMultiplicador("", 3.0, 60);
    q.AgregarMultiplicador("", 4.0, 120);
    q.SetEscalonado(180);
    // Before the first step at 60 the shape wraps round, so minute 30 takes the last step's 4.0.
    EXPECT_DOUBLE_EQ(q.ValorEn(30), 4.0);
    EXPECT_DOUBLE_EQ(q.ValorEn(90), 3.0);
    // El periodo debe pasar del último multiplicador; la forma no cambia si no.
    EXPECT_THROW(q.SetEscalonado(120), TExcepcion);
    EXPECT_DOUBLE_EQ(q.GetPeriodo(), 180);
    // A point at 200 lies beyond the 180-minute period and is rejected.
    EXPECT_THROW(q.AgregarMultiplicador("", 1.0, 200), TExcepcion);
    q.SetInterpolado();
    EXPECT_DOUBLE_EQ(q.GetPeriodo(), 1440);
}
