// Proyecto de riego: emisores, laterales, submódulos y su cálculo. Los valores
// de referencia salen de calculos_referencia.py (junto a este archivo).
#include "Modelo/Riego.h"

#include "Modelo/TErrorRiego.h"
#include "Modelo/pruebas/ProyectoTresSubmodulos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using ::testing::HasSubstr;

namespace
{
// Packs the project's current emitter constants, in the order K, exponent, emitters per plant and
// viscosity, so a standalone Lateral is computed with the same emitter law a Riego would use.
TEmisores EmisoresPorOmision(const Riego& r)
{
    return TEmisores{r.K(), r.Exponente(), r.Ne(), r.Viscosidad()};
}

// Progreso que anota y pide detener tras n avisos.
class TProgresoPrueba : public TProgresoRiego
{
public:
    // A value of zero or less never asks to stop. A positive n makes Detener answer true once n
    // notices have arrived: with 1, the first Avance already stops the calculation.
    explicit TProgresoPrueba(int detenerTras)
        : detenerTras_(detenerTras)
    {
    }

    // Counting every notice lets a test tell how many iterations the outer head search ran. A
    // single notice means only iteration 0 happened.
    void Avance(int submodulo, int iteracion) override
    {
        ++avisos;
        ultimoSubmodulo = submodulo;
        ultimaIteracion = iteracion;
    }

    bool Detener() override { return detenerTras_ > 0 && avisos >= detenerTras_; }

    int avisos = 0;
    int ultimoSubmodulo = 0;
    // Starts at -1 so a test can tell that no notice was received at all.
    int ultimaIteracion = -1;

private:
    int detenerTras_;
};
} // namespace

TEST(RiegoTest, DatosPorOmisionYEmisor)
{
    const Riego r;
    EXPECT_EQ(r.Temperatura(), 15.0);
    EXPECT_EQ(r.Hm(), 15.0);
    EXPECT_EQ(r.Exponente(), 0.5);
    EXPECT_EQ(r.Ne(), 2);
    EXPECT_EQ(r.CU(), 0.9);
    EXPECT_EQ(r.CV(), 0.05);
    EXPECT_EQ(r.Qm(), 10.0);
    // K is Qm / Hm^x: 10 / sqrt(15) ≈ 2.582 with the default exponent 0.5.
    EXPECT_DOUBLE_EQ(r.K(), 10.0 / std::sqrt(15.0));
    // calculos_referencia.py: qmin = 9.423110 L/h, hmin = 13.319249 m.
    EXPECT_NEAR(r.Qmin(), 9.423110, 1e-6);
    // Consistent with Qmin = K·Hmin^x: 2.582 · sqrt(13.319249) ≈ 2.582 · 3.6496 ≈ 9.4231.
    EXPECT_NEAR(r.Hmin(), 13.319249, 1e-6);
    EXPECT_DOUBLE_EQ(r.Viscosidad(), 1.141e-6);
    // A fresh project has no current submodule. The same -1 comes back after the last submodule is
    // deleted.
    EXPECT_EQ(r.IndiceActual(), -1);
    EXPECT_FALSE(r.Calculado());
}

TEST(RiegoTest, DatosGeneralesFueraDeRangoSeRechazan)
{
    struct Caso
    {
        double T, Hm, x;
        int ne;
        double CU, CV, Qm;
        const char* texto;
    };

    // Each row breaks one rule and gives a word the error text must contain. Rows are one-based on
    // the defaults, except the CV row, which also sets emitters per plant to 1.
    const Caso casos[] = {
        {-1, 15, 0.5, 2, 0.9, 0.05, 10, "temperatura"},
        {101, 15, 0.5, 2, 0.9, 0.05, 10, "temperatura"},
        {15, 0, 0.5, 2, 0.9, 0.05, 10, "cabeza media"},
        {15, 15, 0, 2, 0.9, 0.05, 10, "exponente"},
        {15, 15, 0.5, 0, 0.9, 0.05, 10, "emisores por árbol"},
        {15, 15, 0.5, 2, 0, 0.05, 10, "CU"},
        {15, 15, 0.5, 1, 0.9, 0.8, 10, "CV"},
        {15, 15, 0.5, 2, 0.9, 0.05, 0, "caudal promedio"},
        {15, NAN, 0.5, 2, 0.9, 0.05, 10, "finitos"},
    };
    // A new Riego for every case, so the checks on Hm and K show that a rejected SetDatosGenerales
    // leaves every field untouched, including the derived K.
    for (const auto& c : casos)
    {
        Riego r;
        EXPECT_THAT([&] { r.SetDatosGenerales(c.T, c.Hm, c.x, c.ne, c.CU, c.CV, c.Qm); },
                    ::testing::ThrowsMessage<TErrorRiego>(HasSubstr(c.texto)))
            << c.texto;
        EXPECT_EQ(r.Hm(), 15.0); // nada cambió
        EXPECT_DOUBLE_EQ(r.K(), 10.0 / std::sqrt(15.0));
    }
    Riego r;
    // A valid call recomputes K from the new Qm and Hm (4 / sqrt(10) ≈ 1.265). It also takes the
    // viscosity from the new temperature: 20 °C gives 1.007e-6.
    r.SetDatosGenerales(20.0, 10.0, 0.5, 4, 0.9, 0.05, 4.0);
    EXPECT_DOUBLE_EQ(r.K(), 4.0 / std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(r.Viscosidad(), 1.007e-6);
}

TEST(RiegoTest, GeneracionDe16LateralesY400Plantas)
{
    Riego r;
    const int i = r.GenerarSubmodulo(TGeneracion{}, false);
    const SubModulo& s = r.GetSubModulo(i);
    ASSERT_EQ(s.NumLaterales(), 16);
    for (const auto& l : s.Laterales())
    {
        // 400 plants over 16 laterals is 25 per lateral, plus the origin node.
        EXPECT_EQ(l.NumNodos(), 26); // origen y 25 plantas
    }
    // Laterales 1 y 2 en la primera estación (5 m), a lados opuestos; el 3 a 15 m.
    const auto& l1 = s.GetLateral(0).Nodos();
    const auto& l2 = s.GetLateral(1).Nodos();
    EXPECT_DOUBLE_EQ(l1[0].x, 5.0);
    EXPECT_DOUBLE_EQ(l2[0].x, 5.0);
    EXPECT_DOUBLE_EQ(s.GetLateral(2).Origen().x, 15.0);
    // Laterals go in pairs at 5, 15, …, 75 m. 16 laterals make 8 stations 10 m apart.
    EXPECT_DOUBLE_EQ(s.GetLateral(15).Origen().x, 75.0);
    EXPECT_NEAR(l1[1].y, -5.0, 1e-12);
    EXPECT_NEAR(l2[1].y, 5.0, 1e-12);
    // The 25th plant sits at 125 m, so the default plant spacing is 5 m.
    EXPECT_NEAR(l2[25].y, 125.0, 1e-12);

    // A 90° el múltiple sigue el eje Y y las plantas el X.
    TGeneracion g;
    g.laterales = 2;
    g.plantas = 5; // 2.5 plantas por lateral: el empate va al par, 2
    g.angulo = 90.0;
    // The true flag replaces the existing submodules instead of appending. The count stays 1, and
    // index 0 is now the new two-lateral submodule.
    r.GenerarSubmodulo(g, true);
    EXPECT_EQ(r.NumSubmodulos(), 1);
    const SubModulo& s2 = r.GetSubModulo(0);
    ASSERT_EQ(s2.NumLaterales(), 2);
    EXPECT_EQ(s2.GetLateral(0).NumNodos(), 3);
    // At 90° the first station moves to y = 5, and the paired laterals grow towards +x and −x.
    EXPECT_NEAR(s2.GetLateral(0).Origen().y, 5.0, 1e-12);
    EXPECT_NEAR(s2.GetLateral(0).Nodos()[1].x, 5.0, 1e-12);
    EXPECT_NEAR(s2.GetLateral(1).Nodos()[1].x, -5.0, 1e-12);

    // Zero laterals or zero plants must both be rejected.
    for (const auto& [laterales, plantas] : {std::pair{0, 400}, std::pair{16, 0}})
    {
        TGeneracion malo;
        malo.laterales = laterales;
        malo.plantas = plantas;
        EXPECT_THROW(r.GenerarSubmodulo(malo, false), TErrorRiego);
    }
    // The failed generations added nothing.
    EXPECT_EQ(r.NumSubmodulos(), 1);
}

TEST(RiegoTest, LateralSoloOrigenYLateralPlano)
{
    const Riego r;
    const TEmisores e = EmisoresPorOmision(r);
    // A lateral with only its origin has no plants. Its inlet head equals the end head passed in,
    // and its flow is zero.
    Lateral origen(0.0015, 16.0, 0, 0, 0);
    origen.Calcular(12.5, e);
    EXPECT_EQ(origen.CaudalEntrada(), 0.0);
    EXPECT_EQ(origen.CabezaEntrada(), 12.5);
    // Ajustar searches for the end head that gives the requested inlet head, stopping within about
    // 0.01 m.
    ASSERT_TRUE(origen.Ajustar(20.0, e));
    EXPECT_NEAR(origen.CabezaEntrada(), 20.0, 0.01);

    // calculos_referencia.py: 5 plantas cada 2 m, 16 mm, 10 m al final:
    // Q = 81.660370 L/h, h0 = 10.009840862 m.
    Lateral plano(0.0015, 16.0, 0, 0, 0);
    // Five plants 2 m apart make five 2 m pipes.
    for (int i = 1; i <= 5; ++i)
    {
        plano.AddNodo(0, 0, 2.0 * i);
    }
    plano.Calcular(10.0, e);
    // CaudalEntrada is in m³/s, and ×3.6e6 turns it into L/h. 81.66 L/h over 10 emitters is about
    // 8.17 L/h each, close to K·sqrt(10) ≈ 8.165 at the 10 m end head.
    EXPECT_NEAR(plano.CaudalEntrada() * 3.6e6, 81.660370, 1e-6);
    EXPECT_NEAR(plano.CabezaEntrada(), 10.009840862, 1e-9);
    const Tubo& primero = plano.Tubos().front();
    // Mean velocity is flow over the area of the 16 mm bore.
    EXPECT_NEAR(primero.velocidad, plano.CaudalEntrada() / (M_PI * 0.016 * 0.016 / 4), 1e-12);
    EXPECT_NEAR(primero.reynolds, primero.velocidad * 0.016 / 1.141e-6, 1e-6);
    EXPECT_LT(primero.reynolds, 2000.0);
    // Below Re 2000 the friction factor is the laminar 64/Re, matching factorDeFriccion.
    EXPECT_DOUBLE_EQ(primero.factor, 64.0 / primero.reynolds);
    EXPECT_DOUBLE_EQ(primero.longitud, 2.0);
    const auto& nodos = plano.Nodos();
    for (std::size_t i = 1; i < nodos.size(); ++i)
    {
        // With the ground flat and the flow running towards the end, head must fall strictly from
        // plant to plant.
        EXPECT_GT(nodos[i - 1].h, nodos[i].h);
    }

    // Una cabeza final no positiva no da caudal: pérdida nula, nada de NaN.
    plano.Calcular(-3.0, e);
    // Zero flow even though the inlet head is negative.
    EXPECT_EQ(plano.CaudalEntrada(), 0.0);
    EXPECT_EQ(plano.CabezaEntrada(), -3.0);
}

TEST(RiegoTest, SubmoduloPlanoPorOmisionSinBusquedaExterior)
{
    Riego r;
    r.GenerarSubmodulo(TGeneracion{}, false);
    TProgresoPrueba progreso(0);
    // Progress is optional. Passing an object makes the calculation report each iteration of the
    // end-head search.
    r.CalcularSubmodulos(&progreso);
    EXPECT_TRUE(r.Calculado());
    // Un solo aviso (iteración 0): no hubo búsqueda de la cabeza final.
    EXPECT_EQ(progreso.avisos, 1);
    const SubModulo& s = r.GetSubModulo(0);
    // The default submodule is flat, so the last plant is critical and keeps exactly Hmin without
    // any search.
    EXPECT_DOUBLE_EQ(s.CabezaFinal(), r.Hmin());
    // calculos_referencia.py: Q = 2.442015 L/s, H = 34.970229 m (laterales
    // ajustados exactamente; el programa se detiene a 0.01 m).
    EXPECT_NEAR(s.Caudal() * 1000.0, 2.442015, 5e-4);
    // The tolerance covers the 0.01 m stopping criterion of the lateral adjustment.
    EXPECT_NEAR(s.Cabeza(), 34.970229, 0.02);
    EXPECT_NEAR(s.NodoCritico().cabeza, r.Hmin(), 0.02);
}

TEST(RiegoTest, SubmoduloConNodoCriticoAguasArriba)
{
    // Un lateral que sube 3 m a mitad de camino y baja al final: su punto alto
    // es el nodo crítico y la búsqueda sube la cabeza final hasta que llegue a hmin.
    Riego r;
    // A manifold at the origin, and one lateral at x = 5 whose plants are added next with Z, Y, X
    // arguments.
    r.AddSubModulo(0.0015, 25.4, 0, 0, 0);
    r.AddLateral(0, 0.0015, 16.0, 0, 0, 5);
    r.AddNodo(0, 0, 3.0, 0, 10);
    r.AddNodo(0, 0, 0.0, 0, 15);
    TProgresoPrueba progreso(0);
    r.CalcularSubmodulos(&progreso);
    EXPECT_TRUE(r.Calculado());
    EXPECT_GT(progreso.avisos, 1);
    const auto critico = r.GetSubModulo(0).NodoCritico();
    // Node 1 is the raised plant, since node 0 is the lateral's origin.
    EXPECT_EQ(critico.nodo, 1);
    EXPECT_NEAR(critico.cabeza, r.Hmin(), 0.02);
    // The high point must receive Hmin. The end plant, 3 m lower, gets roughly 3 m more, minus the
    // friction between them.
    EXPECT_GT(r.GetSubModulo(0).CabezaFinal(), r.Hmin() + 2.9);
}

TEST(RiegoTest, BusquedasQueNoConvergenDanErrorSinMarcarCalculado)
{
    // Submódulo 2 tras uno generado: laterales dados por (Z del punto medio,
    // Z del final) de cada uno.
    struct Caso
    {
        const char* nombre;
        std::vector<std::pair<double, double>> laterales;
        const char* texto;
    };

    const Caso casos[] = {
        // El lateral 1 sube 50 m: ninguna cabeza final da la del múltiple.
        {"lateral que sube 50 m", {{25.0, 50.0}, {0.0, 0.0}}, "Submódulo 2, lateral 1: ninguna"},
        // Un lateral que pasa por una cima de 120 m: ni con 100 m al final.
        {"cima de 120 m", {{120.0, 0.0}}, "Submódulo 2, lateral 1: con una cabeza al final"},
    };
    // A default submodule is generated first, so the faulty one is numbered 2 in the messages.
    for (const auto& c : casos)
    {
        Riego r;
        r.GenerarSubmodulo(TGeneracion{}, false);
        r.AddSubModulo(0.0015, 25.4, 0, 0, 0);
        for (std::size_t j = 0; j < c.laterales.size(); ++j)
        {
            // Lateral j starts at x = 5(j+1). Its two plants are at y = 5 and y = 10, with the
            // given elevations.
            const double x = 5.0 * static_cast<double>(j + 1);
            r.AddLateral(1, 0.0015, 16.0, 0, 0, x);
            r.AddNodo(1, static_cast<int>(j), c.laterales[j].first, 5, x);
            r.AddNodo(1, static_cast<int>(j), c.laterales[j].second, 10, x);
        }
        EXPECT_THAT([&] { r.CalcularSubmodulos(); },
                    ::testing::ThrowsMessage<TErrorRiego>(HasSubstr(c.texto)))
            << c.nombre;
        // A failed search must not leave the project marked as computed.
        EXPECT_FALSE(r.Calculado()) << c.nombre;
        // Nor leave a NaN head behind.
        EXPECT_TRUE(std::isfinite(r.GetSubModulo(1).Cabeza())) << c.nombre;
    }
}

TEST(RiegoTest, SubmoduloSinLateralesYDetencion)
{
    Riego r;
    EXPECT_THAT([&] { r.CalcularSubmodulos(); }, ::testing::ThrowsMessage<TErrorRiego>(
                                                     HasSubstr("No hay submódulos disponibles! ")));
    r.GenerarSubmodulo(TGeneracion{}, false);
    // An empty submodule is reported by its one-based number.
    r.AddSubModulo(0.0015, 25.4, 0, 0, 100);
    EXPECT_THAT([&] { r.CalcularSubmodulos(); }, ::testing::ThrowsMessage<TErrorRiego>(HasSubstr(
                                                     "El submódulo 2 no tiene laterales")));
    EXPECT_FALSE(r.Calculado());

    // Removing the empty submodule lets the calculation finish.
    r.DelSubModulo(1);
    r.CalcularSubmodulos();
    ASSERT_TRUE(r.Calculado());
    // Stopping after the first notice throws TCalculoDetenido. It also clears the computed flag
    // set by the previous successful run.
    TProgresoPrueba detener(1);
    EXPECT_THROW(r.CalcularSubmodulos(&detener), TCalculoDetenido);
    EXPECT_FALSE(r.Calculado());
}

TEST(RiegoTest, EdicionDeSubmodulosLateralesYNodos)
{
    Riego r;
    EXPECT_EQ(r.AddSubModulo(0.0015, 25.4, 1, 2, 3), 0);
    EXPECT_EQ(r.AddLateral(0, 0.002, 16, 1, 2, 4), 0);
    // Node indices start at 1 because node 0 is the lateral's origin.
    EXPECT_EQ(r.AddNodo(0, 0, 1, 3, 4), 1);
    EXPECT_EQ(r.AddNodo(0, 0, 1, 4, 4), 2);
    // SetNodo takes the submodule, lateral, node, then Z, Y, X; node 2 gets x = 9.
    r.SetNodo(0, 0, 2, 9, 9, 9);
    EXPECT_EQ(r.GetSubModulo(0).GetLateral(0).Nodos()[2].x, 9.0);
    r.DelUltimoNodo(0, 0);
    r.DelUltimoNodo(0, 0);
    r.DelUltimoNodo(0, 0); // el origen se queda
    EXPECT_EQ(r.GetSubModulo(0).GetLateral(0).NumNodos(), 1);
    // SetLateral takes the diameter before the roughness, the opposite order of AddLateral.
    r.SetLateral(0, 0, 20.0, 0.003, 7, 8, 9);
    EXPECT_EQ(r.GetSubModulo(0).GetLateral(0).Diametro(), 20.0);
    EXPECT_EQ(r.GetSubModulo(0).GetLateral(0).Origen().z, 9.0);
    // Editing a submodule's data keeps its laterals.
    r.SetSubModulo(0, 0.25, 50.0, 4, 5, 6);
    EXPECT_EQ(r.GetSubModulo(0).X(), 6.0);
    EXPECT_EQ(r.GetSubModulo(0).NumLaterales(), 1);
    r.SetResultadoSubmodulo(0, 0.002, 30.0);
    EXPECT_EQ(r.GetSubModulo(0).Caudal(), 0.002);
    r.DelLateral(0, 0);
    EXPECT_EQ(r.GetSubModulo(0).NumLaterales(), 0);
    // Deleting from a submodule with no laterals throws.
    EXPECT_THROW(r.DelLateral(0, 0), TErrorRiego);
    // Out-of-range submodule indices throw instead of returning anything.
    EXPECT_THROW(r.GetSubModulo(3), TErrorRiego);
    r.DelSubModulo(0);
    EXPECT_EQ(r.IndiceActual(), -1);
}

TEST(RiegoTest, MensajesDeErrorSinClasesNiEtiquetas)
{
    const TErrorConversion numero("'x' no es un número real válido");
    EXPECT_EQ(MensajeError("Error:\n", numero), "Error:\n'x' no es un número real válido");
    // MensajeError drops the bracketed origin tag line before prefixing the text.
    EXPECT_EQ(MensajeError("Error:\n", TErrorAritmetico("[Tred.Perdidas]:\nTubo 2:\nDivisión")),
              "Error:\nTubo 2:\nDivisión");
    // Every "[…]:" tag line is removed, at any depth, while the lines between them stay.
    EXPECT_EQ(SinEtiquetas("[LeerProyecto]:\nLínea 3:\n[Riego.SetDatosGenerales]:\nLa cabeza"),
              "Línea 3:\nLa cabeza");
    // Arithmetic errors map to "EInvalidOp" and other errors to the generic "Exception".
    EXPECT_EQ(NombreClaseError(TErrorAritmetico("a")), "EInvalidOp");
    EXPECT_EQ(NombreClaseError(TErrorRiego("b")), "Exception");
    // A comma is accepted as the decimal separator, and surrounding spaces are ignored.
    EXPECT_EQ(LeerReal("1,5"), 1.5);
    EXPECT_EQ(LeerReal(" 2.25 "), 2.25);
    // Trailing characters, nan, inf, empty text and hexadecimal notation are all rejected.
    for (const char* malo : {"1,5x", "nan", "inf", "", "0x10"})
    {
        EXPECT_THROW(LeerReal(malo), TErrorConversion) << malo;
    }
    EXPECT_EQ(LeerEntero("-7"), -7);
    // A value past 2147483647 is rejected, and so is a decimal point.
    EXPECT_THROW(LeerEntero("3000000000"), TErrorConversion);
    EXPECT_THROW(LeerEntero("2.0"), TErrorConversion);
}

TEST(RiegoTest, DatosImposiblesSeRechazanNombrandoElCampo)
{
    // Cada dato fuera de rango se rechaza al entrar con el submódulo, lateral o
    // tubo y el campo; el proyecto queda como estaba.
    Riego r;
    // A valid baseline: one submodule with one lateral and one network node. Every rejected case
    // below must leave it as it is.
    r.AddSubModulo(0.0015, 25.4, 0, 0, 0);
    r.AddLateral(0, 0.0015, 16, 0, 0, 5);
    r.AddNodoRed(1, 0, 0, 0, 0);
    TGeneracion g;
    g.laterales = 2;
    g.plantas = 4;

    struct TCaso
    {
        const char* nombre;
        std::function<void()> accion;
        const char* mensaje;
    };

    // Each action breaks one field. The message names the one-based submodule, lateral, plant or
    // pipe and quotes the bad value.
    const TCaso casos[] = {
        {"diámetro negativo del múltiple", [&] { r.AddSubModulo(0.0015, -25.4, 0, 0, 0); },
         "Submódulo 2: el diámetro del múltiple debe ser mayor que cero (es -25.4 mm)"},
        {"rugosidad negativa del múltiple", [&] { r.SetSubModulo(0, -1, 25.4, 0, 0, 0); },
         "Submódulo 1: la rugosidad del múltiple debe ser mayor o igual a cero"},
        {"diámetro negativo del lateral", [&] { r.AddLateral(0, 0.0015, -16, 0, 0, 0); },
         "Submódulo 1, lateral 2: el diámetro del lateral debe ser mayor que cero (es -16 mm)"},
        {"diámetro nulo del lateral", [&] { r.SetLateral(0, 0, 0, 0.0015, 0, 0, 0); },
         "Submódulo 1, lateral 1: el diámetro del lateral debe ser mayor que cero (es 0 mm)"},
        {"coordenada no finita", [&] { r.AddNodo(0, 0, NAN, 0, 0); },
         "Submódulo 1, lateral 1: planta 1: las coordenadas X, Y y Z deben ser números finitos"},
        {"separación negativa de laterales",
         [&]
         {
             // Copies the valid generation data so that only one field is wrong.
             TGeneracion d = g;
             d.separacionLaterales = -5;
             r.GenerarSubmodulo(d, false);
         },
         "Submódulo 2: la separación entre laterales debe ser mayor que cero (es -5 m)"},
        {"separación nula de plantas",
         [&]
         {
             TGeneracion d = g;
             d.separacionPlantas = 0;
             r.GenerarSubmodulo(d, false);
         },
         "Submódulo 2: la separación entre plantas debe ser mayor que cero (es 0 m)"},
        {"diámetro de los laterales generados",
         [&]
         {
             TGeneracion d = g;
             d.diametroLateral = -1;
             r.GenerarSubmodulo(d, false);
         },
         "el diámetro de los laterales debe ser mayor que cero"},
        {"tubo de red con diámetro negativo", [&] { r.AddTuboRed(1, 2, 0, 0.0015, -2); },
         "Tubo 1 de la red: el diámetro debe estar entre 0 y 100 pulgadas (es -2)"},
        {"tubo de red con km negativo", [&] { r.AddTuboRed(1, 2, -1, 0.0015, 2); },
         "Tubo 1 de la red: el coeficiente de pérdidas menores debe ser mayor o igual a cero"},
        {"exponente del emisor mayor que 1",
         [&] { r.SetDatosGenerales(15, 15, 1.5, 2, 0.9, 0.05, 10); },
         "El exponente del emisor debe estar entre 0 y 1"},
        {"cabeza media absurda", [&] { r.SetDatosGenerales(15, 5000, 0.5, 2, 0.9, 0.05, 10); },
         "La cabeza media de operación debe ser menor de 1000 m"},
    };
    for (const auto& c : casos)
    {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.nombre);
        EXPECT_THAT(c.accion, ::testing::ThrowsMessage<TErrorRiego>(HasSubstr(c.mensaje)));
    }
    // After every rejection the project still has its single submodule, lateral, original
    // diameter, no network pipes and the default exponent.
    EXPECT_EQ(r.NumSubmodulos(), 1);
    EXPECT_EQ(r.GetSubModulo(0).NumLaterales(), 1);
    EXPECT_EQ(r.GetSubModulo(0).Diametro(), 25.4);
    EXPECT_EQ(r.Red().NumTubos(), 0);
    EXPECT_EQ(r.Exponente(), 0.5);
}

TEST(RiegoTest, PlantasEnElMismoPuntoYFallosAritmeticosNombranElLateral)
{
    Riego r;
    r.AddSubModulo(0.0015, 25.4, 0, 0, 0);
    r.AddLateral(0, 0.0015, 16, 0, 0, 5);
    r.AddNodo(0, 0, 0, 0, 10);
    // Two plants at the same point would make a zero-length pipe. The calculation reports this,
    // naming both plants, before any hydraulics.
    r.AddNodo(0, 0, 0, 0, 10); // la misma planta otra vez
    EXPECT_THAT([&] { r.CalcularSubmodulos(); },
                ::testing::ThrowsMessage<TErrorRiego>(
                    HasSubstr("Submódulo 1, lateral 1: la planta 2 está en el mismo punto que la "
                              "planta 1 (separación nula)")));
    EXPECT_FALSE(r.Calculado());
    // Replacing the duplicate with a plant at 15 m makes the lateral valid again.
    r.DelUltimoNodo(0, 0);
    r.AddNodo(0, 0, 0, 0, 15);
    EXPECT_NO_THROW(r.CalcularSubmodulos());
    EXPECT_TRUE(r.Calculado());
}

TEST(RiegoTest, CifrasDeDisenoDeCadaSubmodulo)
{
    // Three generated submodules of 16 laterals and 400 plants.
    Riego r = ProyectoTresSubmodulos();
    r.CalcularSubmodulos();
    for (int i = 0; i < r.NumSubmodulos(); ++i)
    {
        SCOPED_TRACE(i);
        const TFigurasSubmodulo f = r.FigurasSubmodulo(i);
        EXPECT_EQ(f.plantas, 16 * 25);
        EXPECT_EQ(f.k, r.K());
        EXPECT_EQ(f.x, r.Exponente());
        // El cálculo lleva la planta crítica a la cabeza mínima del emisor.
        EXPECT_NEAR(f.hmin, r.Hmin(), 0.02);
        EXPECT_GT(f.hmax, f.hmin);
        // qmin is the emitter law applied at the critical head: K·hmin^x.
        EXPECT_NEAR(f.qmin, r.K() * std::pow(f.hmin, r.Exponente()), 1e-12);
        EXPECT_GT(f.qmedio, f.qmin);
        EXPECT_LT(f.qmedio, f.qmax);
        // Variation is relative to the largest emitter flow: (qmax − qmin) / qmax.
        EXPECT_NEAR(f.variacion, (f.qmax - f.qmin) / f.qmax, 1e-15);
        EXPECT_GT(f.variacion, 0.0);
        EXPECT_LT(f.variacion, 0.2);
        // La uniformidad con qmin en la cabeza mínima ronda el CU pedido.
        EXPECT_GT(f.uniformidad, 0.85);
        // Uniformity is a fraction, so it can never pass 1.
        EXPECT_LE(f.uniformidad, 1.0);
        // El caudal del submódulo es la suma de sus emisores.
        EXPECT_NEAR(f.qmedio * f.plantas * r.Ne() / 3.6e6, r.GetSubModulo(i).Caudal(),
                    1e-9 + 1e-6 * r.GetSubModulo(i).Caudal());
    }
}
