/*
 * Builds the lines of an EPANET input file from a view of the network: nodes, sources, arcs, and
 * optionally the red, which supplies controls, vertices and labels. Escribir emits the sections in
 * a fixed order. As it writes, it numbers toolkit nodes and links in the order the file declares
 * them, and returns both maps with the lines. Static mode describes one steady state: tanks become
 * reservoirs at their head, demands are those of the step, and no patterns are written. Dynamic
 * mode adds tanks, patterns, duration, and energy and reaction defaults. Optional pump segments
 * insert a junction and a pipe before each pump, which shifts later indices. Quantities go from SI
 * to the file's units (mm, L/s, kW, m of water).
 */
#include "ProtoEpanet/TEscritorInp.h"

#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Logica/TBomba.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Every number goes through FormatearNumero, so the whole file shares one numeric text format.
std::string N(double v)
{
    return FormatearNumero(v);
}

// Une los campos con tabuladores.
std::string Fila(std::initializer_list<std::string> campos)
{
    std::string r;
    bool primero = true;
    for (const std::string& c : campos)
    {
        if (!primero)
        {
            r += '\t';
        }
        r += c;
        primero = false;
    }
    return r;
}

// Copies a 1-based list into a vector in the same order, casting each entry with dynamic_cast.
template <class T> std::vector<T*> DeLista(const TGenericLista& lista)
{
    std::vector<T*> r;
    r.reserve(static_cast<std::size_t>(lista.Count()));
    for (int i = 1; i <= lista.Count(); ++i)
    {
        r.push_back(dynamic_cast<T*>(lista.En(i)));
    }
    return r;
}

// Diámetro del cilindro de igual área que la base del tanque.
double DiametroEquivalente(const TTanque& t)
{
    const auto& g = t.GetGeometria();
    if (const auto* c = dynamic_cast<const TGeometriaCilindro*>(&g))
    {
        return c->GetDiametro();
    }
    // Solves area = π d² / 4 for d. For example, an area of π m² gives a diameter of 2 m.
    return std::sqrt(4.0 * g.GetArea() / std::numbers::pi);
}

struct TCurvaEscrita
{
    int numero;
    std::vector<std::pair<double, double>> puntos;
};

// Paso de patrón del archivo, minutos enteros: el máximo común divisor de las
// horas y los periodos de los patrones escalonados, de modo que cada uno se
// escribe exacto, y del intervalo de la simulación si hay patrones
// interpolados que no son constantes (se muestrean a ese paso). Una hora que
// no es de minutos enteros se redondea.
long PasoPatrones(const TPatrones& patrones, double intervalo)
{
    // Worked example: stepped patterns with a period of 1440 and hours 0, 360 and 1080 give gcd
    // 1440, then 360. A non-constant interpolated pattern with an interval of 60 then reduces this
    // to gcd(360, 60) = 60.
    long paso = 0;
    bool interpolados = false;
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        const TPatron& p = patrones.GetPatronEn(i);
        if (!p.EsEscalonado())
        {
            // Uno constante (el "0" del programa) vale lo mismo a cualquier paso.
            bool constante = true;
            for (int k = 2; k <= p.NumeroMultiplicadores() && constante; ++k)
            {
                constante = p.ValorDe(k) == p.ValorDe(1);
            }
            interpolados = interpolados || !constante;
            continue;
        }
        // gcd with 0 returns the other value, so the first period seeds the running divisor.
        paso = std::gcd(paso, std::lround(p.GetPeriodo()));
        for (int k = 1; k <= p.NumeroMultiplicadores(); ++k)
        {
            paso = std::gcd(paso, std::lround(p.Multiplicador(k).hora));
        }
    }
    // The simulation interval is floored to whole minutes, with a minimum of 1. For example, 0.5
    // becomes 1.
    const long delta = std::max(1L, static_cast<long>(std::floor(intervalo)));
    if (paso <= 0)
    {
        // Without stepped patterns, the pattern step is the simulation interval itself.
        return delta;
    }
    return interpolados ? std::gcd(paso, delta) : paso;
}
} // namespace

TVistaInp TVistaInp::DeRed(const TRed& red)
{
    TVistaInp v;
    v.nodos = DeLista<TNodo>(red.GetListaNodos());
    v.fuentes = DeLista<TFuente>(red.GetListaFuentes());
    v.arcos = DeLista<TTubo>(red.GetListaTubos());
    v.red = &red;
    return v;
}

TEscritorInp::TEscritorInp(const TPatrones& patrones_,
                           const TSimulacion& simulacion_,
                           std::string codigoEcuacion_,
                           TFluidoInp fluido_)
    : patrones(&patrones_)
    , simulacion(&simulacion_)
    , codigoEcuacion(std::move(codigoEcuacion_))
    , fluido(fluido_)
{
}

TArchivoEscrito TEscritorInp::Escribir(const TVistaInp& vista, bool estatico) const
{
    TArchivoEscrito r;
    auto& L = r.lineas;
    // The headloss code decides whether pipes carry a Hazen-Williams coefficient or a roughness in
    // mm.
    const bool hw = codigoEcuacion == "H-W";

    L.push_back("[TITLE]");
    L.push_back("");

    // Tramos de bomba aparte (SetTramosDeBombas): ID del nudo y del tubo nuevos
    // de cada bomba, distinto de todos los de la vista.
    std::unordered_map<const TTubo*, std::string> tramos;
    if (tramosDeBombas)
    {
        std::unordered_set<std::string> usados;
        for (const TNodo* n : vista.nodos)
        {
            usados.insert(n->GetID());
        }
        for (const TFuente* f : vista.fuentes)
        {
            usados.insert(f->GetID());
        }
        for (const TTubo* t : vista.arcos)
        {
            usados.insert(t->GetID());
        }
        for (const TTubo* t : vista.arcos)
        {
            // Only pumps with positive length and diameter get a segment. Its ID takes one more
            // '~' until it is unused: "B1" becomes "B1~", or "B1~~" if "B1~" is already taken.
            if (t->ComoBomba() != nullptr && t->GetLongitud() > 0.0 && t->GetDiametro() > 0.0)
            {
                std::string id = t->GetID() + "~";
                while (usados.contains(id))
                {
                    id += "~";
                }
                usados.insert(id);
                tramos.emplace(t, id);
            }
        }
    }

    L.push_back("[JUNCTIONS]");
    L.push_back(";ID\tElev\tDemand\tPattern");
    for (const TNodo* n : vista.nodos)
    {
        // Demands go out in L/s. A static file with a step index uses that step's demand and
        // leaves the pattern column blank, so no pattern scales it.
        const double demanda = estatico && paso >= 0 ? n->GetDemandaEn(paso) : n->GetDemandaBase();
        L.push_back(Fila({n->GetID(), N(n->GetZ()), N(demanda * 1000.0),
                          estatico ? std::string(" ") : n->GetPatron(), ";"}));
    }
    for (const TTubo* t : vista.arcos)
    {
        if (const auto it = tramos.find(t); it != tramos.end())
        {
            // Each segment junction sits at the elevation of the pump's inlet union and has zero
            // demand.
            L.push_back(Fila({it->second, N(t->GetUnionIni()->GetZ()), "0", " ", ";"}));
        }
    }
    L.push_back("");

    // Nudos del toolkit: uniones primero, luego embalses y tanques por sección.
    int siguienteNudo = static_cast<int>(vista.nodos.size() + tramos.size()) + 1;
    r.nudoDeFuente.assign(vista.fuentes.size(), 0);
    L.push_back("[RESERVOIRS]");
    L.push_back(";ID\tHead\tPattern");
    for (std::size_t i = 0; i < vista.fuentes.size(); ++i)
    {
        const TFuente* f = vista.fuentes[i];
        const bool esTanque = dynamic_cast<const TTanque*>(f) != nullptr;
        // In dynamic mode, tanks are skipped here and written in TANKS, where they keep their
        // storage.
        if (esTanque && !estatico)
        {
            continue;
        }
        const auto* e = dynamic_cast<const TEmbalse*>(f);
        if (e != nullptr && !estatico && !e->GetPatronCarga().empty())
        {
            // Carga base y patrón: la carga de cada instante es su producto.
            L.push_back(Fila({f->GetID(), N(e->GetCargaBase()), e->GetPatronCarga(), ";"}));
        }
        else
        {
            // In static mode a tank becomes a reservoir at its head for the step, or at its
            // current head when no step is given.
            const double carga = esTanque && paso >= 0 ? f->GetLGHEn(paso) : f->GetLGH();
            L.push_back(Fila({f->GetID(), N(carga), " ", ";"}));
        }
        r.nudoDeFuente[i] = siguienteNudo++;
    }
    L.push_back("");

    L.push_back("[TANKS]");
    L.push_back(estatico
                    ? ";ID\tElevation\tInitLevel\tMinLevel\tMaxLevel\tDiametro\tMinVol\tVolCurve"
                    : ";ID\tElevation\tInitLevel\tMinLevel\tMaxLevel\tDiameter\tMinVol\tVolCurve");
    // The condition on estatico leaves this section empty in static mode, because tanks were
    // already written as reservoirs.
    for (std::size_t i = 0; i < vista.fuentes.size() && !estatico; ++i)
    {
        const auto* t = dynamic_cast<const TTanque*>(vista.fuentes[i]);
        if (t == nullptr)
        {
            continue;
        }
        // The initial level is the head at step 0 minus the elevation. The diameter is that of the
        // equivalent cylinder, and the minimum volume is 0.
        L.push_back(
            Fila({t->GetID(), N(t->GetZ()), N(t->GetLGHEn(0) - t->GetZ()), N(t->GetNivelMin()),
                  N(t->GetNivelMax()), N(DiametroEquivalente(*t)), "0", ";"}));
        r.nudoDeFuente[i] = siguienteNudo++;
    }
    L.push_back("");

    // Enlaces: tubos (y válvulas de retención), luego bombas, luego válvulas.
    r.enlaceDeArco.assign(vista.arcos.size(), 0);
    // Link numbering follows write order: plain pipes and check valves, then segment pipes, then
    // pumps, then valves. For example, 3 pipes and one pump with a segment give pipes 1 to 3, the
    // segment pipe 4 and the pump 5.
    int siguienteEnlace = 1;
    std::vector<std::size_t> bombas;
    std::vector<std::size_t> valvulas;
    L.push_back("[PIPES]");
    L.push_back(estatico ? ";ID\tNode1\tNode2\tLenght\tDiameter\tRoughness\tMinorLoss\tStatus"
                         : ";ID\tNode1\tNode2\tLength\tDiameter\tRoughness\tMinorLoss\tStatus");
    for (std::size_t i = 0; i < vista.arcos.size(); ++i)
    {
        const TTubo* t = vista.arcos[i];
        const TValvula* v = t->ComoValvula();
        if (t->ComoBomba() != nullptr)
        {
            bombas.push_back(i);
            continue;
        }
        // Check valves stay in PIPES with status CV. Other valves wait for the VALVES section.
        if (v != nullptr && v->GetTipo() != "CHEQUE")
        {
            valvulas.push_back(i);
            continue;
        }
        const std::string estado = v != nullptr ? "CV" : (t->GetEstado() ? "Open" : "Closed");
        L.push_back(Fila({t->GetID(), t->GetUnionIni()->GetID(), t->GetUnionFin()->GetID(),
                          N(t->GetLongitud()), N(t->GetDiametro() * 1000.0),
                          hw ? N(t->GetCoeficienteHW()) : N(t->GetRugosidad() * 1000.0),
                          N(t->GetCoefMenores()), estado, ";"}));
        r.enlaceDeArco[i] = siguienteEnlace++;
    }
    for (const std::size_t i : bombas)
    {
        const TTubo* t = vista.arcos[i];
        if (const auto it = tramos.find(t); it != tramos.end())
        {
            // The segment pipe runs from the pump's inlet union to the new junction, carrying the
            // pump's own length, diameter and roughness, and is always open. It uses up a link
            // number that no arc maps to.
            L.push_back(Fila({it->second, t->GetUnionIni()->GetID(), it->second,
                              N(t->GetLongitud()), N(t->GetDiametro() * 1000.0),
                              hw ? N(t->GetCoeficienteHW()) : N(t->GetRugosidad() * 1000.0),
                              N(t->GetCoefMenores()), "Open", ";"}));
            ++siguienteEnlace;
        }
    }
    L.push_back("");

    // Entrada de una bomba: su nudo, o el del final de su tramo aparte.
    auto entrada = [&tramos](const TTubo* t)
    {
        const auto it = tramos.find(t);
        return it != tramos.end() ? it->second : t->GetUnionIni()->GetID();
    };

    std::vector<TCurvaEscrita> curvas;
    // Curvas de las válvulas de propósito general que nombran los controles:
    // van con su ID, y las del archivo se numeran sin repetirlo.
    const bool conControles =
        vista.red != nullptr && !estatico && !tramosDeBombas && !vista.red->GetControles().Vacio();
    const std::map<std::string, TPuntosCurva> sinCurvas;
    const auto& curvasControles = conControles ? vista.red->GetControles().Curvas() : sinCurvas;
    auto siguienteCurva = [&curvas, &curvasControles]
    {
        // Curve numbers grow from the last one written and skip any number a control curve uses as
        // its ID. For example, with control curves "1" and "2", the first pump curve is 3.
        int numero = curvas.empty() ? 1 : curvas.back().numero + 1;
        while (curvasControles.contains(std::to_string(numero)))
        {
            ++numero;
        }
        return numero;
    };
    L.push_back("[PUMPS]");
    L.push_back(";ID\tNode1\tNode2\tParameters");
    for (const std::size_t i : bombas)
    {
        const TBomba* b = vista.arcos[i]->ComoBomba();
        // Velocidad relativa (si no es la nominal) y patrón de velocidad.
        std::string extra;
        // A relative speed of exactly 1 writes no SPEED keyword. Speed patterns are written only
        // in dynamic files.
        if (b->GetVelocidad() != 1.0)
        {
            extra += " SPEED " + N(b->GetVelocidad());
        }
        if (!estatico && !b->GetPatronVelocidad().empty())
        {
            extra += " PATTERN " + b->GetPatronVelocidad();
        }
        if (b->EsDePotencia())
        {
            // Potencia constante, en kW (el archivo es métrico).
            L.push_back(Fila({b->GetID(), entrada(b), b->GetUnionFin()->GetID(),
                              "POWER " + N(b->GetPotencia() / 1000.0) + extra, ";"}));
            r.enlaceDeArco[i] = siguienteEnlace++;
            continue;
        }
        const int numero = siguienteCurva();
        if (b->GetForma() == TBomba::TFormaCurva::Parabola)
        {
            // Los tres puntos de la parábola. Tres puntos desde caudal 0 se
            // leen como la curva potencial: el primero va a 1e-6 m³/s como
            // mínimo, y vuelve como esta parábola.
            curvas.push_back({numero,
                              {{std::max(b->GetQ1(), 1e-6) * 1000.0, b->GetH1()},
                               {b->GetQ2() * 1000.0, b->GetH2()},
                               {b->GetQ3() * 1000.0, b->GetH3()}}});
        }
        else
        {
            // Los puntos con que se dio la curva potencial o la poligonal.
            TCurvaEscrita c{numero, {}};
            for (const auto& [q, h] : b->GetPuntosCurva())
            {
                c.puntos.emplace_back(q * 1000.0, h);
            }
            curvas.push_back(std::move(c));
        }
        L.push_back(Fila({b->GetID(), entrada(b), b->GetUnionFin()->GetID(),
                          "HEAD " + std::to_string(numero) + extra, ";"}));
        r.enlaceDeArco[i] = siguienteEnlace++;
    }
    L.push_back("");

    L.push_back("[VALVES]");
    L.push_back(";ID\tNode1\tNode2\tDiameter\tType\tSetting\tMinorLoss");
    for (const std::size_t i : valvulas)
    {
        TValvula* v = vista.arcos[i]->ComoValvula();
        const std::string tipo = v->GetTipo();
        std::string codigo = "PRV";
        double ajuste = 0.0;
        // Pressure settings are stored in Pa and divided by kPascalesPorMetroAgua to give m of
        // water. PRV is the code unless a later branch changes it.
        if (const auto* vrp = dynamic_cast<const TValvulaReductoraPresion*>(v))
        {
            ajuste = vrp->GetPresionObjetivo() / kPascalesPorMetroAgua;
        }
        else if (const auto* vsp = dynamic_cast<const TValvulaSostenedoraPresion*>(v))
        {
            codigo = "PSV";
            ajuste = vsp->GetPresionObjetivo() / kPascalesPorMetroAgua;
        }
        else if (const auto* vbp = dynamic_cast<const TValvulaReguladoraPresion*>(v))
        {
            codigo = "PBV";
            ajuste = vbp->GetCaidaPresion() / kPascalesPorMetroAgua;
        }
        else if (const auto* vcc = dynamic_cast<const TValvulaControlCaudal*>(v))
        {
            codigo = "FCV";
            // The flow setting is converted from m³/s to L/s.
            ajuste = vcc->GetCaudalObjetivo() * 1000.0;
        }
        else if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(v))
        {
            codigo = "TCV";
            // The valve's Km is recomputed before its effective value is read as the TCV setting,
            // which is why this pointer is not const.
            vrc->RecalcularKm();
            ajuste = vrc->GetKmEfectivo();
        }
        else if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(v))
        {
            codigo = "GPV";
            TCurvaEscrita c{siguienteCurva(), {}};
            // The loss curve α q² + β q + γ is sampled at six flows from 0 to 0.12 m³/s. The GPV
            // setting is the number of the curve written for it.
            for (const double q : {0.0, 0.01, 0.04, 0.08, 0.10, 0.12})
            {
                c.puntos.emplace_back(q * 1000.0, vpg->GetAlpha() * q * q + vpg->GetBeta() * q
                                                      + vpg->GetGamma());
            }
            ajuste = c.numero;
            curvas.push_back(std::move(c));
        }
        // El ajuste de una TCV ya es su coeficiente completo (pérdidas menores
        // incluidas): repetirlas como pérdida menor las contaría dos veces al leer.
        const double menores = codigo == "TCV" ? 0.0 : v->GetCoefMenores();
        L.push_back(Fila({v->GetID(), v->GetUnionIni()->GetID(), v->GetUnionFin()->GetID(),
                          N(v->GetDiametro() * 1000.0), codigo, N(ajuste), N(menores), ";"}));
        r.enlaceDeArco[i] = siguienteEnlace++;
    }
    L.push_back("");

    for (const char* s : {"[TAGS]"})
    {
        L.push_back(s);
        L.push_back("");
    }
    L.push_back("[DEMANDS]");
    L.push_back(";Junction\tDemand\tPattern\tCategory");
    L.push_back("");
    // Bombas y válvulas cerradas (los tubos lo llevan en su fila).
    L.push_back("[STATUS]");
    L.push_back(";ID\tStatus/Setting");
    // Only closed pumps and valves are listed, because pipe rows already carry their status.
    for (const std::size_t i : bombas)
    {
        if (!vista.arcos[i]->GetEstado())
        {
            L.push_back(Fila({vista.arcos[i]->GetID(), "Closed"}));
        }
    }
    for (const std::size_t i : valvulas)
    {
        if (!vista.arcos[i]->GetEstado())
        {
            L.push_back(Fila({vista.arcos[i]->GetID(), "Closed"}));
        }
    }
    L.push_back("");

    // Patrones desde las 00:00 al paso de patrón (minutos enteros): los
    // interpolados a lo largo de un día, los escalonados a lo largo de su
    // periodo. El archivo empieza sus patrones a la hora del reloj del
    // comienzo ("Pattern Start" y "Start ClockTime" son la misma), que es la
    // hora a la que el modelo los lee.
    const double pasoPatron = static_cast<double>(PasoPatrones(*patrones, simulacion->GetDelta()));
    // Stepped patterns cover their own period and interpolated ones a full 1440-minute day, one
    // row per pattern step. For example, a 1440-minute period at a step of 60 gives 24 rows. A
    // pattern with no multipliers writes 1 in each row.
    L.push_back("[PATTERNS]");
    L.push_back(";ID\tM1\tM2\tM3\tM4\tM5\tM6");
    for (int i = 1; i <= patrones->Count() && !estatico; ++i)
    {
        const TPatron& p = patrones->GetPatronEn(i);
        const bool vacio = p.NumeroMultiplicadores() == 0;
        const double periodo = p.EsEscalonado() ? p.GetPeriodo() : 1440.0;
        for (double t = 0.0; t < periodo; t += pasoPatron)
        {
            L.push_back(Fila({p.GetID(), N(vacio ? 1.0 : p.ValorEn(t))}));
        }
    }
    L.push_back("");

    L.push_back("[CURVES]");
    L.push_back(";ID\tX-Value\tY-Value");
    for (const TCurvaEscrita& c : curvas)
    {
        for (const auto& [x, y] : c.puntos)
        {
            // Pump and valve curves are written under their numbers, then control curves under
            // their own IDs. Flows in both are converted to L/s.
            L.push_back(Fila({std::to_string(c.numero), N(x), N(y), ";"}));
        }
    }
    for (const auto& [idCurva, puntosCurva] : curvasControles)
    {
        for (const auto& [caudal, perdida] : puntosCurva)
        {
            L.push_back(Fila({idCurva, N(caudal * 1000.0), N(perdida), ";"}));
        }
    }
    L.push_back("");

    // Controles y reglas de la red (no los del cálculo: ésos los aplica la
    // corrida), en las unidades del archivo: m, m de columna de agua, L/s.
    L.push_back("[CONTROLS]");
    std::string reglas;
    if (conControles)
    {
        const TCatalogoRed catalogo(*vista.red);
        const TLectorControles lector(catalogo, TUnidadesControles{1.0, 1.0, 0.001});
        std::istringstream controles(lector.EscribirControles(vista.red->GetControles()));
        for (std::string linea; std::getline(controles, linea);)
        {
            L.push_back(linea);
        }
        // The rules text is kept so that it can be written after CONTROLS, in the RULES section.
        reglas = lector.EscribirReglas(vista.red->GetControles());
    }
    L.push_back("");
    L.push_back("[RULES]");
    {
        std::istringstream texto(reglas);
        for (std::string linea; std::getline(texto, linea);)
        {
            L.push_back(linea);
        }
    }
    L.push_back("");

    L.push_back("[ENERGY]");
    if (estatico)
    {
        L.push_back(";Var\tValue");
    }
    else
    {
        // Dynamic files carry fixed energy defaults: 75 % efficiency, zero price and zero demand
        // charge.
        L.insert(L.end(), {"Global Efficiency\t75", "Global Price\t0", "Demand Charge\t0"});
    }
    L.push_back("");

    L.push_back("[EMITTERS]");
    L.push_back(estatico ? ";ID\tCoefficient" : ";Junction\tCoefficient");
    for (const TNodo* n : vista.nodos)
    {
        // Every junction gets an emitter row, with its coefficient scaled by 1000 to match flows
        // in L/s.
        L.push_back(Fila({n->GetID(), N(n->GetCoeficienteEmisor() * 1000.0), ";"}));
    }
    L.push_back("");

    L.push_back("[QUALITY]");
    L.push_back(";Node\tInitQual");
    L.push_back("");
    L.push_back("[SOURCES]");
    L.push_back(";Node\tType\tQuality\tPattern");
    L.push_back("");

    L.push_back("[REACTIONS]");
    if (estatico)
    {
        L.push_back(";Type\tPipe/Tank\tCoefficient");
    }
    else
    {
        L.insert(L.end(), {"Order Bulk\t1", "Order Tank\t1", "Order Wall\t1", "Global Bulk\t0",
                           "Global Wall\t0", "Limiting Potential\t0"});
    }
    L.push_back("");
    L.push_back("[REACTIONS]");
    L.push_back(";Var\tValue");
    L.push_back("");
    L.push_back("[MIXING]");
    L.push_back(";Tank\tModel");
    L.push_back("");

    const std::string inicio = MinutosATexto(simulacion->GetInicio());
    const std::string delta = MinutosATexto(simulacion->GetDelta());
    L.push_back("[TIMES]");
    L.push_back(";Var\tValue");
    // A static file has zero duration, so solving it runs a single steady state.
    L.push_back("Duration\t"
                + (estatico ? std::string("0:00") : MinutosATexto(simulacion->GetDuracion())));
    if (!estatico)
    {
        // The pattern timestep equals the spacing of the pattern rows written above, so each row
        // lines up with one period.
        L.push_back("Pattern Timestep\t" + MinutosATexto(pasoPatron));
    }
    L.insert(L.end(), {"Hydraulic Timestep\t" + delta, "Quality Timestep\t0:05",
                       "Pattern Start\t" + inicio, "Report Timestep\t" + delta,
                       "Report Start\t" + inicio, "Start ClockTime\t" + inicio, "Statistic\tNone"});
    L.push_back("");

    L.push_back("[REPORT]");
    L.push_back(";Var\tValue");
    L.insert(L.end(), {"Status\tNo", "Summary\tNo", "Page\t0"});
    L.push_back("");

    L.push_back("[OPTIONS]");
    // LPS makes the toolkit read every flow as L/s, which matches the ×1000 conversions used
    // throughout. The headloss formula is the equation's own code.
    L.insert(L.end(),
             {"Units\tLPS", "HeadLoss\t" + codigoEcuacion,
              "Specific Gravity\t" + N(fluido.densidadRelativa),
              "Viscosity\t" + N(fluido.viscosidad), "Trials\t1000", "Accuracy\t0.001",
              "Unbalanced\tContinue 10", "Pattern\t1", "Demand Multiplier\t1",
              "Emitter Exponent\t0.5", "Quality\tNone mg/L", "Diffusivity\t1", "Tolerance\t0.01"});
    L.push_back("");

    L.push_back("[COORDINATES]");
    L.push_back(";Node\tX-Coord\tY-Coord");
    for (const TNodo* n : vista.nodos)
    {
        L.push_back(Fila({n->GetID(), N(n->GetX()), N(n->GetY())}));
    }
    for (const TFuente* f : vista.fuentes)
    {
        // Sources get coordinates too, since they are nodes of the file.
        L.push_back(Fila({f->GetID(), N(f->GetX()), N(f->GetY())}));
    }
    L.push_back("");

    L.push_back("[VERTICES]");
    L.push_back(";Link\tX-Coord\tY-Coord");
    // Vertices and labels are written only for a dynamic file built from a red.
    if (vista.red != nullptr && !estatico)
    {
        const TGenericLista& vs = vista.red->GetListaVertices();
        for (int i = 1; i <= vs.Count(); ++i)
        {
            const auto* v = static_cast<const TVertice*>(vs.En(i));
            L.push_back(Fila({v->GetTuboID(), N(v->GetX()), N(v->GetY())}));
        }
    }
    L.push_back("");

    L.push_back("[LABELS]");
    L.push_back(";X-Coord\tY-Coord\tLabel & Anchor Nodo");
    if (vista.red != nullptr && !estatico)
    {
        const TGenericLista& ms = vista.red->GetListaMarcas();
        for (int i = 1; i <= ms.Count(); ++i)
        {
            const auto* m = static_cast<const TMarca*>(ms.En(i));
            // Label text is written between double quotes.
            L.push_back(Fila({N(m->GetX()), N(m->GetY()), "\"" + m->GetTexto() + "\""}));
        }
    }
    L.push_back("");

    L.push_back("[BACKDROP]");
    L.push_back(";Var\tVal1\tVal2\tVal3\tVal4");
    L.push_back("");
    L.push_back("[END]");
    // The lines come back together with the node and link index maps built while writing.
    return r;
}
