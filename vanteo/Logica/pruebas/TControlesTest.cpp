/*
 * Tests that turn text in the CONTROLS and RULES formats into a TControlesRed through
 * TLectorControles. They check simple controls, rule premises and actions, error messages, unit
 * scaling and write-then-read round trips. TCatalogoPrueba decides which node, link and curve ids
 * exist and of what kind, so any lookup of an unknown id fails. TEstadoPrueba plays the hydraulic
 * state, returning map entries each test sets and constants for the rest. Text is parsed through
 * Leer, which builds a new catalogue and reader per call; the resulting rules and time controls
 * are then queried with hand-set state.
 */
#include "Comun/Excepciones.h"
#include "Logica/TControlesRed.h"
#include "Logica/TEstadoControles.h"
#include "Logica/TLectorControles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using ::testing::HasSubstr;

namespace
{
// Red pequeña: uniones J1, J2, embalse R1, tanque T1; tubo P1, bomba B1,
// reductora V1, válvula de caudal F1, de estrangulación G1, de propósito
// general GP1; curvas de pérdidas C7 y 8.
class TCatalogoPrueba : public TCatalogoControles
{
public:
    // Curves live in a function-local static map, so the returned pointer stays valid after the
    // call. An unknown id yields nullptr, which is what makes "C9" and "0.5" fail as curves of
    // GP1.
    const TPuntosCurva* Curva(const std::string& id) const override
    {
        static const std::map<std::string, TPuntosCurva> c{
            {"C7", {{0.0, 1.0}, {0.05, 3.0}, {0.1, 9.0}}}, {"8", {{0.0, 0.5}, {0.1, 2.0}}}};
        const auto it = c.find(id);
        return it == c.end() ? nullptr : &it->second;
    }

    // Only the four ids in the map exist; std::nullopt for any other id produces the "no existe"
    // errors. The kind stored here is what "no es TANK" and NudoEsTanque are checked against.
    std::optional<TNudo> Nudo(const std::string& id) const override
    {
        static const std::map<std::string, TNudo> n{{"J1", TNudo::Union},
                                                    {"J2", TNudo::Union},
                                                    {"R1", TNudo::Embalse},
                                                    {"T1", TNudo::Tanque}};
        const auto it = n.find(id);
        return it == n.end() ? std::nullopt : std::optional(it->second);
    }

    // Each link id maps to one kind, and the kind decides which actions are accepted: the pipe P1
    // rejects a numeric setting and is "not PUMP" in a rule.
    std::optional<TEnlace> Enlace(const std::string& id) const override
    {
        static const std::map<std::string, TEnlace> e{
            {"P1", TEnlace::Tubo},           {"B1", TEnlace::Bomba},
            {"V1", TEnlace::ValvulaPresion}, {"F1", TEnlace::ValvulaCaudal},
            {"G1", TEnlace::Valvula},        {"GP1", TEnlace::ValvulaCurva}};
        const auto it = e.find(id);
        return it == e.end() ? std::nullopt : std::optional(it->second);
    }
};

// Values the tests vary live in public maps read with at(), so evaluating a rule that reads an id
// the test never set throws std::out_of_range instead of returning zero. The other queries return
// constants.
class TEstadoPrueba : public TEstadoControles
{
public:
    std::map<std::string, double> nivel, presion, caudal;
    std::map<std::string, bool> abierto;
    double t = 0.0, hora = 0.0;

    // Head is pressure plus a fixed 10, so head and pressure on the same node always differ by
    // exactly 10.
    double CargaNodo(const std::string& id) const override { return presion.at(id) + 10.0; }

    double PresionNodo(const std::string& id) const override { return presion.at(id); }

    double NivelTanque(const std::string& id) const override { return nivel.at(id); }

    double DemandaNodo(const std::string&) const override { return 0.0; }

    double TiempoLlenado(const std::string&) const override { return -1.0; }

    // Fixed drain time of 7200 s. In ReglasEnOrdenYPrioridades, R3's "DRAINTIME < 3" holds with
    // it, as the expected opening of P1 shows.
    double TiempoVaciado(const std::string&) const override { return 7200.0; }

    double CaudalEnlace(const std::string& id) const override { return caudal.at(id); }

    bool EnlaceAbierto(const std::string& id) const override { return abierto.at(id); }

    bool EnlaceActivo(const std::string&) const override { return false; }

    double AjusteEnlace(const std::string&) const override { return 1.0; }

    double Tiempo() const override { return t; }

    double HoraDelDia() const override { return hora; }

    double DemandaSistema() const override { return 0.05; }
};

// Each call builds its own catalogue and reader with units u. With default units, pressures and
// levels stay as written, while the flow-control setting 20 becomes 0.02.
TControlesRed Leer(const std::string& texto, TUnidadesControles u = {})
{
    const TCatalogoPrueba catalogo;
    return TLectorControles(catalogo, u).Leer(texto);
}
} // namespace

// Each line must yield exactly one control whose condition, instant or threshold, and action
// match. Numbers after AT TIME are hours: 6 → 21600 s, 6:30 → 23400 s, 1:00:30 → 3630 s and 36.5 →
// 131400 s.
TEST(TControlesTest, FormasDeLosControlesSimples)
{
    using C = TControlSimple::TCondicion;

    struct TCaso
    {
        const char* linea;
        C condicion;
        double tiempoOValor;
        TAccionEnlace accion;
    };

    // Clock times become seconds since midnight: 7:30 AM → 27000, 12 AM → 0, 12 PM → 43200, and
    // both 10:15 PM and 22:15 → 80100. Lowercase keywords are accepted, and text after ';' is
    // ignored.
    const TCaso casos[] = {
        {"LINK P1 CLOSED AT TIME 6", C::Tiempo, 21600, TAccionEnlace::Estado("P1", false)},
        {"link P1 open at time 6:30", C::Tiempo, 23400, TAccionEnlace::Estado("P1", true)},
        {"LINK B1 1.2 AT TIME 1:00:30", C::Tiempo, 3630, TAccionEnlace::Ajuste("B1", 1.2)},
        {"LINK B1 OPEN AT TIME 36.5", C::Tiempo, 131400, TAccionEnlace::Estado("B1", true)},
        {"LINK P1 CLOSED AT CLOCKTIME 7:30 AM", C::HoraDelDia, 27000,
         TAccionEnlace::Estado("P1", false)},
        {"LINK P1 CLOSED AT CLOCKTIME 12 AM", C::HoraDelDia, 0, TAccionEnlace::Estado("P1", false)},
        {"LINK P1 CLOSED AT CLOCKTIME 12 PM", C::HoraDelDia, 43200,
         TAccionEnlace::Estado("P1", false)},
        {"LINK P1 CLOSED AT CLOCKTIME 10:15 PM", C::HoraDelDia, 80100,
         TAccionEnlace::Estado("P1", false)},
        {"LINK P1 CLOSED AT CLOCKTIME 22:15", C::HoraDelDia, 80100,
         TAccionEnlace::Estado("P1", false)},
        // Presión de la reductora en m y caudal de la de control en L/s.
        {"LINK V1 35 IF NODE T1 BELOW 2.5", C::NudoBajo, 2.5, TAccionEnlace::Ajuste("V1", 35)},
        {"LINK F1 20 IF NODE J1 ABOVE 30 ; comentario", C::NudoSobre, 30,
         TAccionEnlace::Ajuste("F1", 0.02)},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.linea);
        const TControlesRed r = Leer(c.linea);
        ASSERT_EQ(r.Controles().size(), 1u);
        const TControlSimple& ctl = r.Controles()[0];
        EXPECT_EQ(ctl.GetCondicion(), c.condicion);
        // Time conditions keep their instant in GetTiempo and node conditions their threshold in
        // GetValor, so one column of the table covers both.
        EXPECT_DOUBLE_EQ(ctl.EsDeTiempo() ? ctl.GetTiempo() : ctl.GetValor(), c.tiempoOValor);
        EXPECT_EQ(ctl.GetAccion().enlace, c.accion.enlace);
        EXPECT_EQ(ctl.GetAccion().tipo, c.accion.tipo);
        EXPECT_EQ(ctl.GetAccion().abierto, c.accion.abierto);
        EXPECT_DOUBLE_EQ(ctl.GetAccion().ajuste, c.accion.ajuste);
    }
    // Nivel de un tanque (en pies en un archivo de unidades inglesas) y presión
    // de una unión (en psi).
    const TControlesRed r =
        Leer("LINK P1 OPEN IF NODE T1 BELOW 10\nLINK P1 CLOSED IF NODE J1 ABOVE 10",
             {0.3048, 0.70307, 6.30902e-5});
    // With units {0.3048, 0.70307, ...}, the tank level 10 becomes 10 × 0.3048 = 3.048, while the
    // junction pressure 10 becomes 10 × 0.70307 = 7.0307. Which factor applies depends on whether
    // the node is a tank.
    EXPECT_TRUE(r.Controles()[0].NudoEsTanque());
    EXPECT_DOUBLE_EQ(r.Controles()[0].GetValor(), 3.048);
    EXPECT_FALSE(r.Controles()[1].NudoEsTanque());
    EXPECT_DOUBLE_EQ(r.Controles()[1].GetValor(), 7.0307);
}

TEST(TControlesTest, UnTextoConErroresNoSeAplicaYCadaErrorNombraSuLinea)
{
    struct TCaso
    {
        const char* texto;
        const char* mensaje;
    };

    // Cases cover unknown ids, malformed times, hours and numbers, settings on links that take
    // none, negative settings, leftover words, THEN or ELSE out of place, attributes that do not
    // fit the object, kind mismatches, and settings naming unknown curves.
    const TCaso casos[] = {
        {"LINK X9 CLOSED AT TIME 6", "Línea 1: el enlace \"X9\" no existe"},
        {"LINK P1 CLOSED IF NODE N7 ABOVE 3", "Línea 1: el nudo \"N7\" no existe"},
        {"LINK P1 CLOSED AT TIME seis", "Línea 1: \"seis\" no es un tiempo"},
        {"LINK P1 CLOSED AT TIME 6:75", "Línea 1: \"6:75\" no es un tiempo"},
        {"LINK P1 CLOSED AT CLOCKTIME 13 PM", "Línea 1: \"13 PM\" no es una hora"},
        {"LINK P1 0.5 AT TIME 6", "Línea 1: el tubo \"P1\" no tiene ajuste"},
        {"LINK B1 -1 AT TIME 6", "Línea 1: el ajuste no puede ser negativo"},
        {"LINK P1 CLOSED AT TIME 6 PM", "Línea 1: sobra \"PM\""},
        {"LINK P1 CLOSED WHEN 6", "Línea 1: se esperaba AT o IF"},
        {"\nRULE R1\nIF TANK T1 LEVEL > 5\n", "Línea 2: la regla \"R1\" no tiene THEN"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nTHEN PUMP B1 STATUS = OPEN\nPRIORITY alta",
         "Línea 4: la prioridad \"alta\" no es un número"},
        {"RULE R1\nIF JUNCTION J1 LEVEL > 5\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: el atributo LEVEL no se aplica a JUNCTION \"J1\""},
        {"RULE R1\nIF LINK B1 PRESSURE > 5\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: el atributo PRESSURE no se aplica a LINK \"B1\""},
        {"RULE R1\nIF TANK J1 LEVEL > 5\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: el nudo \"J1\" no es TANK"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nTHEN PUMP P1 STATUS = OPEN",
         "Línea 3: el enlace \"P1\" no es PUMP"},
        {"RULE R1\nIF SYSTEM TIME = 25:99\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: \"25:99\" no es un tiempo"},
        {"THEN PUMP B1 STATUS = OPEN", "Línea 1: THEN fuera de una regla"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nELSE PUMP B1 STATUS = OPEN", "Línea 3: ELSE sin THEN"},
        // Elementos desconocidos, valores y horas que no lo son dentro de una regla.
        {"RULE R1\nIF NODE N7 PRESSURE > 5\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: el nudo \"N7\" no existe"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nTHEN PUMP B1 STATUS = OPEN\nELSE LINK X9 STATUS = OPEN",
         "Línea 4: el enlace \"X9\" no existe"},
        {"RULE R1\nIF TANK T1 LEVEL > cinco\nTHEN PUMP B1 STATUS = OPEN",
         "\"cinco\" no es un número"},
        {"RULE R1\nIF SYSTEM CLOCKTIME >= 25 AM\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: \"25 AM\" no es una hora"},
        {"RULE R1\nIF LINK V1 STATUS = REGULA\nTHEN PUMP B1 STATUS = OPEN",
         "Línea 2: \"REGULA\" no es un estado"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nTHEN PUMP B1 STATUS = OPEN\nPRIORITY",
         "Línea 4: falta la prioridad"},
        // El ajuste de una válvula de propósito general es una curva que existe.
        {"LINK GP1 C9 AT TIME 6", "Línea 1: la curva \"C9\" de la válvula \"GP1\" no existe"},
        {"RULE R1\nIF TANK T1 LEVEL > 5\nTHEN VALVE GP1 SETTING = 0.5",
         "Línea 3: la curva \"0.5\" de la válvula \"GP1\" no existe"},
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(c.texto);
        // The lambda discards the result, so only the message of the thrown exception is checked.
        EXPECT_THAT([&] { Leer(c.texto); },
                    ::testing::ThrowsMessage<TExcepcion>(HasSubstr(c.mensaje)));
    }
    // Todos los errores a la vez, cada uno con su línea.
    EXPECT_THAT([]
                { Leer("LINK P1 CLOSED AT TIME 6\nLINK X CLOSED AT TIME 6\nLINK B1 X AT TIME 1"); },
                ::testing::ThrowsMessage<TExcepcion>(
                    ::testing::AllOf(HasSubstr("Línea 2: el enlace \"X\" no existe"),
                                     HasSubstr("Línea 3: el ajuste \"X\" no es un número"))));
}

// Text is read, written back with Escribir and read again, and the two results must compare equal
// under both default and scaled units. The scaling applied on reading therefore has to be reversed
// on writing for the values to match.
TEST(TControlesTest, EscribirYLeerDevuelveLoMismo)
{
    const std::string texto = "[CONTROLS]\n"
                              "LINK P1 CLOSED AT TIME 6:30\n"
                              "LINK B1 0.85 AT TIME 30.25\n"
                              "LINK P1 OPEN AT CLOCKTIME 8:15 PM\n"
                              "LINK V1 40 IF NODE T1 ABOVE 4.5\n"
                              "LINK F1 12.5 IF NODE J2 BELOW 15\n"
                              "LINK GP1 C7 AT TIME 2\n"
                              "[RULES]\n"
                              "RULE R1\n"
                              "IF TANK T1 LEVEL >= 4\n"
                              "OR SYSTEM CLOCKTIME >= 10 PM\n"
                              "AND LINK B1 STATUS IS OPEN\n"
                              "THEN PUMP B1 STATUS = CLOSED\n"
                              "AND VALVE F1 SETTING = 7\n"
                              "AND VALVE GP1 SETTING = 8\n"
                              "ELSE PUMP B1 SETTING IS 1.1\n"
                              "PRIORITY 3\n"
                              "RULE R2\n"
                              "IF SYSTEM TIME > 12\n"
                              "AND NODE J1 PRESSURE < 20\n"
                              "AND TANK T1 DRAINTIME < 2.5\n"
                              "AND PIPE P1 FLOW >= 3\n"
                              "THEN LINK P1 STATUS = OPEN\n";
    const TCatalogoPrueba catalogo;
    for (const TUnidadesControles u :
         {TUnidadesControles{}, TUnidadesControles{0.3048, 0.70307, 6.30902e-5}})
    {
        const TLectorControles lector(catalogo, u);
        const TControlesRed leido = lector.Leer(texto);
        // Six CONTROLS lines and two rules. R1's IF, OR and AND lines give three premises, and its
        // ELSE gives one action.
        ASSERT_EQ(leido.Controles().size(), 6u);
        ASSERT_EQ(leido.Reglas().size(), 2u);
        // El ajuste de la válvula de propósito general es su curva, que va con
        // lo leído (con sus puntos, en las unidades del modelo).
        EXPECT_EQ(leido.Controles()[5].GetAccion(), TAccionEnlace::Curva("GP1", "C7"));
        // Curves named by settings, C7 from a control and 8 from a rule, are copied from the
        // catalogue into the result. That way the written text and its reread carry the same
        // points.
        ASSERT_EQ(leido.Curvas().size(), 2u);
        EXPECT_EQ(leido.Curvas().at("C7"), *catalogo.Curva("C7"));
        EXPECT_EQ(leido.Curvas().at("8"), *catalogo.Curva("8"));
        EXPECT_EQ(leido.Reglas()[0].GetPremisas().size(), 3u);
        EXPECT_EQ(leido.Reglas()[0].GetAccionesSiNo().size(), 1u);
        // R2 has no PRIORITY line, so TienePrioridad is false.
        EXPECT_FALSE(leido.Reglas()[1].TienePrioridad());
        const TControlesRed releido = lector.Leer(lector.Escribir(leido));
        EXPECT_EQ(releido, leido) << lector.Escribir(leido);
    }
}

TEST(TControlesTest, ReglasEnOrdenYPrioridades)
{
    // "A OR B AND C" se lee "(A OR B) AND C".
    const TControlesRed r = Leer("RULE R1\n"
                                 "IF TANK T1 LEVEL > 5\n"         // A
                                 "OR JUNCTION J1 PRESSURE < 10\n" // B
                                 "AND LINK P1 STATUS = OPEN\n"    // C
                                 "THEN PUMP B1 STATUS = CLOSED\n"
                                 "ELSE PUMP B1 STATUS = OPEN\n"
                                 "PRIORITY 1\n"
                                 "RULE R2\n"
                                 "IF SYSTEM CLOCKTIME = 6 AM\n"
                                 "THEN PUMP B1 SETTING = 0.9\n"
                                 "AND LINK P1 STATUS = CLOSED\n"
                                 "PRIORITY 5\n"
                                 "RULE R3\n"
                                 "IF TANK T1 DRAINTIME < 3\n"
                                 "THEN LINK P1 STATUS = OPEN\n"
                                 "PRIORITY 5\n");
    // Only T1's level, J1's pressure and P1's status are set, the values these rules read.
    // DRAINTIME comes from the fixed TiempoVaciado.
    TEstadoPrueba e;
    e.nivel["T1"] = 6.0;
    e.presion["J1"] = 20.0;
    e.abierto["P1"] = false;
    e.hora = 5 * 3600.0;
    // A cierto y C falso: no se cumple R1, manda su ELSE; R2 no; R3 sí.
    auto acciones = r.AccionesDeReglas(e, 360.0);
    ASSERT_EQ(acciones.size(), 2u);
    EXPECT_EQ(acciones[0], TAccionEnlace::Estado("B1", true));
    EXPECT_EQ(acciones[1], TAccionEnlace::Estado("P1", true));

    e.abierto["P1"] = true;
    e.nivel["T1"] = 1.0;         // A falso, B falso: (A o B) y C es falso
    e.presion["J1"] = 5.0;       // B cierto: se cumple
    e.hora = 6 * 3600.0 + 100.0; // 06:00 cayó en la última ventana de 360 s
    acciones = r.AccionesDeReglas(e, 360.0);
    // R2 (prioridad 5) gana a R1 (1) sobre B1; sobre P1, R2 y R3 empatan y
    // queda la anterior.
    ASSERT_EQ(acciones.size(), 2u);
    // B1 gets R2's setting 0.9 rather than R1's CLOSED. P1 gets R2's CLOSED over R3's OPEN, since
    // on equal priority the earlier rule keeps the link.
    EXPECT_EQ(acciones[0], TAccionEnlace::Ajuste("B1", 0.9));
    EXPECT_EQ(acciones[1], TAccionEnlace::Estado("P1", false));
    // Fuera de la ventana la hora ya no se cumple.
    acciones = r.AccionesDeReglas(e, 60.0);
    // With a 60 s window, the 100 s past 06:00 is missed, R2 drops out, and R1's THEN closes B1.
    EXPECT_EQ(acciones[0], TAccionEnlace::Estado("B1", false));
    // T1 appears in R1 and R3; J2 appears in no line of the text.
    EXPECT_TRUE(r.Nombra("T1"));
    EXPECT_FALSE(r.Nombra("J2"));
}

TEST(TControlesTest, InstantesDeLosControlesDeTiempo)
{
    const TControlesRed r = Leer("LINK P1 CLOSED AT TIME 30\nLINK P1 OPEN AT CLOCKTIME 11:30 PM\n"
                                 "LINK P1 OPEN IF NODE T1 ABOVE 3");
    const TControlSimple& alTiempo = r.Controles()[0];
    const TControlSimple& aLaHora = r.Controles()[1];
    const TControlSimple& porNivel = r.Controles()[2];
    // Corrida que empieza a las 22:00: a las 10 000 s de corrida son las 00:46:40.
    EXPECT_DOUBLE_EQ(alTiempo.ProximoInstante(0.0, 79200.0), 108000.0);
    EXPECT_TRUE(std::isinf(alTiempo.ProximoInstante(108000.0, 0.0)));
    // 11:30 PM is 84600 s of day, 5400 s after the 22:00 start. At that instant, the next firing
    // is one day later: 5400 + 86400.
    EXPECT_DOUBLE_EQ(aLaHora.ProximoInstante(0.0, 79200.0), 5400.0);
    EXPECT_DOUBLE_EQ(aLaHora.ProximoInstante(5400.0, 84600.0), 5400.0 + 86400.0);
    // ActuaEn tolerates a small offset: 0.2 s past the instant still acts, 10 s past does not.
    EXPECT_TRUE(aLaHora.ActuaEn(5400.2, 84600.2));
    EXPECT_FALSE(aLaHora.ActuaEn(5410.0, 84610.0));
    // A level control has no scheduled instant; it is checked with Cumple instead, and ABOVE 3
    // holds at exactly 3.0 but not at 2.9.
    EXPECT_TRUE(std::isinf(porNivel.ProximoInstante(0.0, 0.0)));
    TEstadoPrueba e;
    e.nivel["T1"] = 3.0; // el nivel alcanzado ya cumple
    EXPECT_TRUE(porNivel.Cumple(e));
    e.nivel["T1"] = 2.9;
    EXPECT_FALSE(porNivel.Cumple(e));
}
