/*
 * Runs an extended-period hydraulic simulation by events. Between two report instants it cuts the
 * interval at the next pattern step, hydraulic step, timed control, tank limit or control level,
 * or rule that would change a link, and solves the network again at that point. Correr drives the
 * loop: SiguienteEvento picks each cut, AplicarControles and Aplicar change links, and Calcular
 * solves and repeats while RevisarTanques or ControlesDeUniones close or reopen links. Each
 * changed link is saved once in guardados, and reservoir heads are saved in the constructor, so
 * Restaurar can put the network back after a run, on an exception or at destruction. vistaSucia
 * marks that the set of conducting links changed and the calculation view must be rebuilt.
 */
#include "CalculoHidraulico/TCorridaEventos.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Comun/TProgreso.h"
#include "Logica/TBomba.h"
#include "Logica/TControlesRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TEstadoControles.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Seconds in a day, used by HoraDelDia to wrap the clock.
constexpr double kDia = 86400.0;
// What SiguientePatron returns when there are no step patterns, so it never wins a std::min.
constexpr double kInfinito = std::numeric_limits<double>::infinity();
// Caudal por debajo del cual un enlace no llena ni vacía un tanque, m³/s.
constexpr double kHolguraCaudal = 1e-6;
// Diferencia de carga con que un enlace cerrado por un tanque se reabre, m.
constexpr double kHolguraCarga = 1e-4;
// Veces que se repite un cálculo tras cerrar o reabrir enlaces de tanques.
constexpr int kMaxRevisionesTanques = 6;

// Una válvula que regula en el paso dado: abierta, con un ajuste que manda en
// ella (una de regulación o de propósito general siempre; una reductora,
// sostenedora, rompedora o de control de caudal si su pérdida propia no es
// nula ni infinita, es decir, ni abierta del todo ni cerrada).
bool Regula(const TTubo& t, int paso)
{
    const TValvula* v = t.ComoValvula();
    // A closed link or a check valve never regulates, whatever its type or loss.
    if (v == nullptr || !TCalculoRed::Conduce(t)
        || dynamic_cast<const TValvulaCheque*>(v) != nullptr)
    {
        return false;
    }
    if (dynamic_cast<const TValvulaRegulacion*>(v) != nullptr
        || dynamic_cast<const TValvulaPropositoGeneral*>(v) != nullptr)
    {
        return true;
    }
    const double perdida = v->GetPerdidasEn(paso);
    // An infinite loss means closed. A loss at or below kHolguraCarga (1e-4 m) counts as fully
    // open, so both return false.
    return std::isfinite(perdida) && perdida > kHolguraCarga;
}

// Pérdida h = αQ² + βQ + γ de una curva de pérdidas: la parábola de mínimos
// cuadrados (como la de la curva de una válvula importada); con dos puntos, la
// recta que los une, y con uno, una pérdida constante.
std::array<double, 3> CoeficientesDeCurva(const std::vector<double>& q,
                                          const std::vector<double>& h)
{
    if (q.size() >= 3)
    {
        const TParabolaRegresion p = RegresionCuadratica(q, h);
        return {p.alfa, p.beta, p.gamma};
    }
    // Two points with the same flow would divide by zero, so they fall through to the constant
    // loss of the first point.
    if (q.size() == 2 && q[1] != q[0])
    {
        // Example: points (0, 2) and (1, 5) give slope 3 and intercept 2 − 3·0 = 2, so {0, 3, 2}.
        const double pendiente = (h[1] - h[0]) / (q[1] - q[0]);
        return {0.0, pendiente, h[0] - pendiente * q[0]};
    }
    // Checked after the other cases. One point, or two with equal flows, reach the constant return
    // below, and only an empty curve throws.
    if (q.empty())
    {
        throw TExcepcion("[TCorridaEventos] Una curva de pérdidas de los controles no tiene "
                         "puntos");
    }
    return {0.0, 0.0, h[0]};
}
} // namespace

// Lo que los controles y las reglas leen de la corrida en un instante: cargas
// y caudales del último cálculo, nivel de los tanques en ese instante.
class TCorridaEventos::TEstado final : public TEstadoControles
{
public:
    // Holds references to the run and to cargas, so every instance is a local that lives no longer
    // than the vector passed in.
    TEstado(const TCorridaEventos& c_,
            int ultimo_,
            const std::vector<double>& cargas_,
            double tiempo_)
        : c(c_)
        , ultimo(ultimo_)
        , cargas(cargas_)
        , tiempo(tiempo_)
    {
    }

    // A tank's head comes from cargas, the level projected to this instant, not from the stored
    // result. Nodes and other sources read their result at index ultimo.
    double CargaNodo(const std::string& id) const override
    {
        const TUnion* u = Union(id);
        if (const auto it = c.indiceTanque.find(u); it != c.indiceTanque.end())
        {
            return cargas[it->second];
        }
        if (const auto* n = dynamic_cast<const TNodo*>(u))
        {
            return n->GetLGHEn(ultimo);
        }
        // A union that is neither a tank nor a node is taken as a TFuente. The reference
        // dynamic_cast throws std::bad_cast if it is not one.
        return dynamic_cast<const TFuente&>(*u).GetLGHEn(ultimo);
    }

    double PresionNodo(const std::string& id) const override
    {
        // Pressure in metres of water, as head minus elevation.
        return CargaNodo(id) - Union(id)->GetZ();
    }

    // For a tank this is the water depth above its bottom GetZ, the same quantity the tank's level
    // limits use.
    double NivelTanque(const std::string& id) const override { return PresionNodo(id); }

    double DemandaNodo(const std::string& id) const override
    {
        const TUnion* u = Union(id);
        if (const auto* n = dynamic_cast<const TNodo*>(u))
        {
            return n->GetDemandaEn(ultimo);
        }
        if (const auto it = c.indiceTanque.find(u); it != c.indiceTanque.end())
        {
            // A tank's demand is minus its net inflow, so a filling tank reports a negative
            // demand. Reservoirs report 0.
            return -c.CaudalNetoTanque(it->second, ultimo);
        }
        return 0.0;
    }

    double TiempoLlenado(const std::string& id) const override { return Tiempo(id, true); }

    double TiempoVaciado(const std::string& id) const override { return Tiempo(id, false); }

    double CaudalEnlace(const std::string& id) const override
    {
        // Flows always come from the last calculated index, even when the head is projected to a
        // later instant.
        return c.Enlace(id).GetCaudalEn(ultimo);
    }

    bool EnlaceAbierto(const std::string& id) const override
    {
        return TCalculoRed::Conduce(c.Enlace(id));
    }

    bool EnlaceActivo(const std::string& id) const override { return Regula(c.Enlace(id), ultimo); }

    double AjusteEnlace(const std::string& id) const override { return c.Ajuste(c.Enlace(id)); }

    double Tiempo() const override { return tiempo; }

    double HoraDelDia() const override { return c.HoraDelDia(tiempo); }

    // Sums only junction nodes. Tanks and reservoirs are not part of the system demand.
    double DemandaSistema() const override
    {
        double suma = 0.0;
        for (int i = 1; i <= c.red.GetCountNodos(); ++i)
        {
            suma += c.red.GetNodo(i)->GetDemandaEn(ultimo);
        }
        return suma;
    }

private:
    const TUnion* Union(const std::string& id) const
    {
        const auto it = c.uniones.find(id);
        if (it == c.uniones.end())
        {
            throw TExcepcion("[TCorridaEventos] El nudo " + id + " no está en la red");
        }
        return it->second;
    }

    // Returns seconds: volume still missing over net flow. Example: top head 105 m, head now 100
    // m, area 50 m², inflow 0.01 m³/s gives 5·50/0.01 = 25000 s. It returns −1 for a non-tank or
    // when the tank is not moving in the asked direction.
    double Tiempo(const std::string& id, bool llenar) const
    {
        const auto it = c.indiceTanque.find(Union(id));
        if (it == c.indiceTanque.end())
        {
            return -1.0;
        }
        const TTanque& t = *c.tanques[it->second];
        const double q = c.CaudalNetoTanque(it->second, ultimo);
        const double area = t.GetGeometria().GetArea();
        const double carga = cargas[it->second];
        if (llenar && q > kHolguraCaudal)
        {
            return (t.GetZ() + t.GetNivelMax() - carga) * area / q;
        }
        if (!llenar && q < -kHolguraCaudal)
        {
            return (carga - t.GetZ() - t.GetNivelMin()) * area / -q;
        }
        return -1.0;
    }

    const TCorridaEventos& c;
    int ultimo;
    const std::vector<double>& cargas;
    double tiempo;
};

TCorridaEventos::TCorridaEventos(TRed& red_,
                                 const TPatrones& patrones_,
                                 TControlCalculoHidraulico& control_,
                                 TAjustesCorrida ajustes_)
    : red(red_)
    , patrones(patrones_)
    , control(control_)
    , ajustes(ajustes_)
{
    // The hydraulic step never exceeds the report interval delta. A non-positive value also falls
    // back to delta.
    if (ajustes.pasoHidraulico <= 0.0 || ajustes.pasoHidraulico > ajustes.delta)
    {
        ajustes.pasoHidraulico = ajustes.delta;
    }
    if (ajustes.pasoReglas <= 0.0)
    {
        // The default rule step is a tenth of the hydraulic step, converted to seconds. Example: a
        // 60-minute step gives 360 s.
        ajustes.pasoReglas = ajustes.pasoHidraulico * 60.0 / 10.0;
    }
    uniones.reserve(static_cast<std::size_t>(red.GetCountNodos() + red.GetCountFuentes()));
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* n = red.GetNodo(i);
        // emplace keeps the first union on a duplicate ID.
        uniones.emplace(n->GetID(), n);
        if (!n->GetPatron().empty())
        {
            // Null placeholder, resolved once every pattern name has been collected.
            patronesUsados.emplace(n->GetPatron(), nullptr);
        }
    }
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        TFuente* f = red.GetFuente(i);
        uniones.emplace(f->GetID(), f);
        if (auto* t = dynamic_cast<TTanque*>(f))
        {
            // A tank's index is its position in tanques. cargas vectors and nivelesControl use the
            // same order.
            indiceTanque.emplace(t, tanques.size());
            tanques.push_back(t);
        }
        else if (auto* e = dynamic_cast<TEmbalse*>(f); e != nullptr && !e->GetPatronCarga().empty())
        {
            patronesUsados.emplace(e->GetPatronCarga(), nullptr);
            embalsesConPatron.emplace_back(e, nullptr);
            // The reservoir's head before the run, which PatronesFuentes overwrites and Restaurar
            // puts back.
            cargasGuardadas.emplace_back(e, e->GetLGH());
        }
    }
    enlaces.reserve(static_cast<std::size_t>(red.GetCountTubos()));
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        enlaces.emplace(t->GetID(), t);
        if (TBomba* b = t->ComoBomba(); b != nullptr && !b->GetPatronVelocidad().empty())
        {
            patronesUsados.emplace(b->GetPatronVelocidad(), nullptr);
            bombasConPatron.emplace_back(b, nullptr);
        }
    }
    // Niveles de los controles de cada tanque, para cortar el paso al llegar a ellos.
    nivelesControl.resize(tanques.size());
    for (const TControlSimple& c : red.GetControles().Controles())
    {
        const auto u = uniones.find(c.GetNudo());
        // Level or pressure controls on a node that is not a tank run after each calculation, in
        // ControlesDeUniones.
        if (!c.EsDeTiempo() && !c.NudoEsTanque())
        {
            controlesUniones.push_back(&c);
        }
        if (!c.EsDeTiempo() && c.NudoEsTanque() && u != uniones.end())
        {
            // A tank control whose node ID is not in the network is silently left out of
            // nivelesControl.
            if (const auto k = indiceTanque.find(u->second); k != indiceTanque.end())
            {
                nivelesControl[k->second].push_back(c.GetValor());
            }
        }
    }
    for (const auto& [idCurva, puntosCurva] : red.GetControles().Curvas())
    {
        std::vector<double> caudales;
        std::vector<double> perdidas;
        for (const auto& [caudal, perdida] : puntosCurva)
        {
            caudales.push_back(caudal);
            perdidas.push_back(perdida);
        }
        // A duplicate curve ID keeps its first coefficients.
        coeficientesCurva.emplace(idCurva, CoeficientesDeCurva(caudales, perdidas));
    }
    for (auto& [id, patron] : patronesUsados)
    {
        // Stores a pointer into patrones, which must outlive this object.
        patron = &patrones.GetPatron(id);
        if (patron->EsEscalonado())
        {
            escalonados.push_back(patron);
        }
    }
    for (auto& [b, patron] : bombasConPatron)
    {
        // at cannot fail: every pump or reservoir pattern name was inserted into patronesUsados
        // above.
        patron = patronesUsados.at(b->GetPatronVelocidad());
    }
    for (auto& [e, patron] : embalsesConPatron)
    {
        patron = patronesUsados.at(e->GetPatronCarga());
    }
}

TCorridaEventos::~TCorridaEventos()
{
    // Restaurar clears guardados, so after a finished run this only sets the reservoir heads
    // again.
    Restaurar();
}

// True when the run needs events: any control, any step pattern or, if patronesDeFuentes, any pump
// speed pattern or reservoir head pattern. Otherwise false.
bool TCorridaEventos::Necesaria(const TRed& red, const TPatrones& patrones, bool patronesDeFuentes)
{
    if (!red.GetControles().Vacio())
    {
        return true;
    }
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        if (patrones.GetPatronEn(i).EsEscalonado())
        {
            return true;
        }
    }
    if (!patronesDeFuentes)
    {
        return false;
    }
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        if (const TBomba* b = red.GetTubo(i)->ComoBomba();
            b != nullptr && !b->GetPatronVelocidad().empty())
        {
            return true;
        }
    }
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (const auto* e = dynamic_cast<const TEmbalse*>(red.GetFuente(i));
            e != nullptr && !e->GetPatronCarga().empty())
        {
            return true;
        }
    }
    return false;
}

void TCorridaEventos::Restaurar() noexcept
{
    // The type checks go in the same order as Ajuste, so each link restores the same setting that
    // was read when it was saved.
    for (auto& [tubo, g] : guardados)
    {
        tubo->SetEstado(g.abierto);
        if (auto* v = dynamic_cast<TValvulaPresionObjetivo*>(tubo))
        {
            // The setting was saved in metres of water and goes back in pascals.
            v->SetPresionObjetivo(g.ajuste * kPascalesPorMetroAgua);
        }
        else if (auto* f = dynamic_cast<TValvulaControlCaudal*>(tubo))
        {
            f->SetCaudalObjetivo(g.ajuste);
        }
        else if (auto* r = dynamic_cast<TValvulaRegulacion*>(tubo))
        {
            r->SetCoefMenores(g.ajuste);
        }
        else if (auto* vpg = dynamic_cast<TValvulaPropositoGeneral*>(tubo))
        {
            // curva is filled by Guardar only for general purpose valves.
            vpg->SetCoeficientes(g.curva[0], g.curva[1], g.curva[2]);
        }
        else if (TBomba* b = tubo->ComoBomba())
        {
            b->SetVelocidad(g.velocidad);
        }
    }
    // Cleared so that a second call does not reapply stale values.
    guardados.clear();
    for (const auto& [e, carga] : cargasGuardadas)
    {
        // Reservoir heads are restored on every call, even if no link changed.
        e->SetLGH(carga);
    }
}

void TCorridaEventos::Guardar(TTubo& t)
{
    const TBomba* b = t.ComoBomba();
    // Non-pumps store speed 1.0, which Restaurar never reads for them.
    TGuardado g{t.GetEstado(), Ajuste(t), b != nullptr ? b->GetVelocidad() : 1.0};
    if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(&t))
    {
        g.curva = {vpg->GetAlpha(), vpg->GetBeta(), vpg->GetGamma()};
    }
    // try_emplace keeps the first saved values, so Restaurar returns each link to its state before
    // the run's first change.
    guardados.try_emplace(&t, g);
}

const std::array<double, 3>& TCorridaEventos::CoeficientesCurva(const TAccionEnlace& a) const
{
    const auto it = coeficientesCurva.find(a.curva);
    if (it == coeficientesCurva.end())
    {
        // The curve named by an action must be one of the control curves, or this throws.
        throw TExcepcion("[TCorridaEventos] La curva " + a.curva + " de la válvula " + a.enlace
                         + " no está entre las de los controles");
    }
    return it->second;
}

double TCorridaEventos::HoraDelDia(double tiempo) const
{
    // inicio is in minutes and tiempo in seconds. Example: inicio 1380 (23:00) and tiempo 7200
    // give 90000 mod 86400 = 3600, which is 01:00.
    return std::fmod(ajustes.inicio * 60.0 + tiempo, kDia);
}

TTubo& TCorridaEventos::Enlace(const std::string& id) const
{
    const auto it = enlaces.find(id);
    if (it == enlaces.end())
    {
        // Any control or rule naming an unknown link stops the run through this exception.
        throw TExcepcion("[TCorridaEventos] El enlace " + id + " no está en la red");
    }
    return *it->second;
}

// The setting in the units controls use: pressure target in metres, flow target, minor-loss
// coefficient, or pump speed (0 when stopped). Other links give 0.
double TCorridaEventos::Ajuste(const TTubo& t) const
{
    if (const auto* v = dynamic_cast<const TValvulaPresionObjetivo*>(&t))
    {
        return v->GetPresionObjetivo() / kPascalesPorMetroAgua;
    }
    if (const auto* f = dynamic_cast<const TValvulaControlCaudal*>(&t))
    {
        return f->GetCaudalObjetivo();
    }
    if (const auto* r = dynamic_cast<const TValvulaRegulacion*>(&t))
    {
        return r->GetCoefMenores();
    }
    if (const TBomba* b = t.ComoBomba())
    {
        return t.GetEstado() ? b->GetVelocidad() : 0.0;
    }
    return 0.0;
}

// Whether applying the action would change the link. Aplicar uses it to skip no-ops, and
// SiguienteEvento uses it to detect a rule event.
bool TCorridaEventos::Cambiaria(const TAccionEnlace& a) const
{
    const TTubo& t = Enlace(a.enlace);
    const TBomba* b = t.ComoBomba();
    if (a.tipo == TAccionEnlace::TTipo::Estado)
    {
        // Abrir una bomba la pone a la velocidad nominal.
        return t.GetEstado() != a.abierto
               || (b != nullptr && a.abierto && b->GetVelocidad() != 1.0);
    }
    if (b != nullptr)
    {
        // ajuste > 0 means run. Example: 0.8 on an open pump at 1.0 is a change. 0 on a closed
        // pump is not.
        return t.GetEstado() != (a.ajuste > 0.0)
               || (a.ajuste > 0.0 && b->GetVelocidad() != a.ajuste);
    }
    if (dynamic_cast<const TValvulaPresionObjetivo*>(&t) != nullptr
        || dynamic_cast<const TValvulaControlCaudal*>(&t) != nullptr
        || dynamic_cast<const TValvulaRegulacion*>(&t) != nullptr)
    {
        // Una consigna pone en servicio la válvula cerrada.
        return Ajuste(t) != a.ajuste || !t.GetEstado();
    }
    if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(&t);
        vpg != nullptr && !a.curva.empty())
    {
        const std::array<double, 3> actual{vpg->GetAlpha(), vpg->GetBeta(), vpg->GetGamma()};
        // The coefficients are compared exactly with ==.
        return actual != CoeficientesCurva(a) || !t.GetEstado();
    }
    // Any other setting action, including one for a general purpose valve with no curve, changes
    // nothing and is ignored by Aplicar.
    return false;
}

bool TCorridaEventos::Aplicar(const TAccionEnlace& a, TCausaEstado causa, double tiempo)
{
    if (!Cambiaria(a))
    {
        return false;
    }
    TTubo& t = Enlace(a.enlace);
    // Saved before any change, so the first state seen is the one Restaurar keeps.
    Guardar(t);
    // A control's action takes the link away from tank handling, so ReabrirTanques and
    // RevisarTanques no longer reopen it.
    cerradosPorTanque.erase(&t);
    // Compared after the change, so the view is rebuilt only when conduction itself flips, not for
    // a new setting.
    const bool conducia = TCalculoRed::Conduce(t);
    if (TBomba* b = t.ComoBomba())
    {
        // El ajuste de una bomba es su velocidad: 0 la para, otra la pone en
        // marcha a esa velocidad; abrirla la pone a la nominal.
        const bool abierto = a.tipo == TAccionEnlace::TTipo::Estado ? a.abierto : a.ajuste > 0.0;
        if (abierto)
        {
            b->SetVelocidad(a.tipo == TAccionEnlace::TTipo::Estado ? 1.0 : a.ajuste);
        }
        t.SetEstado(abierto);
    }
    else if (a.tipo == TAccionEnlace::TTipo::Estado)
    {
        t.SetEstado(a.abierto);
    }
    else
    {
        if (auto* v = dynamic_cast<TValvulaPresionObjetivo*>(&t))
        {
            v->SetPresionObjetivo(a.ajuste * kPascalesPorMetroAgua);
        }
        else if (auto* f = dynamic_cast<TValvulaControlCaudal*>(&t))
        {
            f->SetCaudalObjetivo(a.ajuste);
        }
        else if (auto* r = dynamic_cast<TValvulaRegulacion*>(&t))
        {
            r->SetCoefMenores(a.ajuste);
        }
        else if (auto* vpg = dynamic_cast<TValvulaPropositoGeneral*>(&t))
        {
            const std::array<double, 3>& c = CoeficientesCurva(a);
            vpg->SetCoeficientes(c[0], c[1], c[2]);
        }
        // A setting action always opens the link, matching the !GetEstado() case in Cambiaria.
        t.SetEstado(true);
    }
    vistaSucia = vistaSucia || conducia != TCalculoRed::Conduce(t);
    // Every applied change is logged with its instant and cause.
    cambios.push_back({tiempo, a, causa});
    return true;
}

double TCorridaEventos::CaudalNetoTanque(std::size_t k, int base) const
{
    const TTanque& t = *tanques[k];
    // Positive when the tank fills: inflow minus outflow minus the tank's own demand, all at index
    // base.
    return t.GetCaudalEntradaEn(base) - t.GetCaudalSalidaEn(base) - t.GetDemandaEn(base);
}

std::vector<double> TCorridaEventos::CargasTanques(int base, double dt) const
{
    std::vector<double> cargas(tanques.size());
    for (std::size_t k = 0; k < tanques.size(); ++k)
    {
        const TTanque& t = *tanques[k];
        // dt is in seconds, so the volume passed is m³. Example: a net 0.02 m³/s over 600 s adds
        // 12 m³, turned into a head by the geometry.
        cargas[k] = t.GetGeometria().NuevoNivel(CaudalNetoTanque(k, base) * dt, t.GetLGHEn(base));
    }
    return cargas;
}

void TCorridaEventos::Demandas(int indice, double tiempo)
{
    // Minutes since the start of the pattern clock, the unit ValorEn takes.
    const double minutos = ajustes.inicio + tiempo / 60.0;
    std::unordered_map<const TPatron*, double> valores;
    valores.reserve(patronesUsados.size());
    for (const auto& [id, patron] : patronesUsados)
    {
        // Each used pattern is evaluated once and shared by all nodes that use it.
        valores.emplace(patron, patron->ValorEn(minutos));
    }
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* n = red.GetNodo(i);
        const auto it = patronesUsados.find(n->GetPatron());
        // patronesUsados never holds an empty name, so nodes without a pattern get the factor 1.0.
        n->SetDemandaEn(indice, it == patronesUsados.end() ? 1.0 : valores.at(it->second));
    }
}

double TCorridaEventos::SiguientePatron(double tiempo) const
{
    double siguiente = kInfinito;
    const double minutos = ajustes.inicio + tiempo / 60.0;
    for (const TPatron* p : escalonados)
    {
        const double periodo = p->GetPeriodo();
        const double fase = std::fmod(minutos, periodo);
        // Default when no step remains in this period: wait to the period's end plus the first
        // step's hour in the next one.
        double espera = periodo - fase + p->Multiplicador(1).hora;
        for (int i = 1; i <= p->NumeroMultiplicadores(); ++i)
        {
            const double hora = p->Multiplicador(i).hora;
            // The 1e-9 margin keeps a step falling exactly now from being picked again. Example:
            // period 1440, hours 0, 360, 720, phase 400 give a wait of 320 min. Phase 800 gives
            // 1440 − 800 + 0 = 640 min.
            if (hora > fase + 1e-9)
            {
                espera = hora - fase;
                break;
            }
        }
        // The wait is in minutes and the result in seconds.
        siguiente = std::min(siguiente, tiempo + espera * 60.0);
    }
    return siguiente;
}

double TCorridaEventos::SiguienteEvento(double tiempo, double fin, int base, int ultimo) const
{
    const TControlesRed& controles = red.GetControles();
    const double paso = ajustes.pasoHidraulico * 60.0;
    double siguiente =
        std::min({fin, SiguientePatron(tiempo), (std::floor(tiempo / paso + 1e-9) + 1.0) * paso});
    for (const TControlSimple& c : controles.Controles())
    {
        if (c.EsDeTiempo())
        {
            siguiente = std::min(siguiente, c.ProximoInstante(tiempo, HoraDelDia(tiempo)));
        }
    }
    // Tanques: lleno, vacío o en el nivel de un control, al caudal de ahora.
    for (std::size_t k = 0; k < tanques.size(); ++k)
    {
        const TTanque& t = *tanques[k];
        const double q = CaudalNetoTanque(k, base);
        const double area = t.GetGeometria().GetArea();
        // A tank with no net flow or no positive area never reaches a level, so it sets no event.
        if (std::fabs(q) <= kHolguraCaudal || !(area > 0.0))
        {
            continue;
        }
        const double carga = t.GetLGHEn(base);
        auto hasta = [&](double objetivo)
        {
            const double falta = objetivo - carga;
            // Only levels ahead in the flow's direction and further than kHolguraNivel count.
            // falta·area/q is the time in seconds to get there.
            if ((q > 0.0 && falta > kHolguraNivel) || (q < 0.0 && falta < -kHolguraNivel))
            {
                siguiente = std::min(siguiente, tiempo + falta * area / q);
            }
        };
        hasta(t.GetZ() + t.GetNivelMax());
        hasta(t.GetZ() + t.GetNivelMin());
        for (const double nivel : nivelesControl[k])
        {
            hasta(t.GetZ() + nivel);
        }
    }
    // Keeps every sub-step at least kPasoMinimo long, but never past fin, so a level reached
    // almost at once cannot stall the run.
    siguiente = std::max(siguiente, std::min(fin, tiempo + kPasoMinimo));
    // Reglas: en cada revisión antes del siguiente evento, con los tanques
    // llevados a ese instante; la primera que cambia algo corta el paso.
    if (!controles.Reglas().empty())
    {
        const double pasoReglas = ajustes.pasoReglas;
        // Checks run at the multiples of pasoReglas strictly before siguiente. Tanks are projected
        // to each one, while flows stay those of ultimo.
        for (double r = (std::floor(tiempo / pasoReglas + 1e-9) + 1.0) * pasoReglas;
             r < siguiente - 1e-6; r += pasoReglas)
        {
            const std::vector<double> cargas = CargasTanques(base, r - tiempo);
            const TEstado estado(*this, ultimo, cargas, r);
            for (const TAccionEnlace& a : controles.AccionesDeReglas(estado, pasoReglas))
            {
                if (Cambiaria(a))
                {
                    return r;
                }
            }
        }
    }
    return siguiente;
}

void TCorridaEventos::AplicarControles(double tiempo,
                                       int ultimo,
                                       const std::vector<double>& cargas,
                                       bool inicial)
{
    const TControlesRed& controles = red.GetControles();
    const TEstado estado(*this, ultimo, cargas, tiempo);
    // The initial instant runs no rules, only source patterns and simple controls.
    if (!inicial)
    {
        for (const TAccionEnlace& a : controles.AccionesDeReglas(estado, ajustes.pasoReglas))
        {
            Aplicar(a, TCausaEstado::Regla, tiempo);
        }
    }
    // Order within an instant: rules, then source patterns, then simple controls. A later step can
    // overwrite what an earlier one set on the same link.
    PatronesFuentes(tiempo);
    // Los controles por la presión de una unión, tras el cálculo (ControlesDeUniones).
    // En el instante 0 ningún paso acaba en el nivel de un control: el nivel
    // inicial cuenta tal cual (salvo el redondeo de las unidades), sin la
    // holgura del redondeo de los pasos.
    const double holgura = inicial ? 1e-9 : kHolguraNivel;
    for (const TControlSimple& c : controles.Controles())
    {
        // Node controls that are not on tanks are not checked here, only after a calculation.
        const bool actua = c.EsDeTiempo() ? c.ActuaEn(tiempo, HoraDelDia(tiempo))
                                          : c.NudoEsTanque() && c.Cumple(estado, holgura);
        if (actua)
        {
            Aplicar(c.GetAccion(), TCausaEstado::Control, tiempo);
        }
    }
}

bool TCorridaEventos::ControlesDeUniones(int indice, double tiempo)
{
    if (controlesUniones.empty())
    {
        return false;
    }
    // Tank heads come from the calculated results at indice, not from a projection.
    std::vector<double> cargas(tanques.size());
    for (std::size_t k = 0; k < tanques.size(); ++k)
    {
        cargas[k] = tanques[k]->GetLGHEn(indice);
    }
    const TEstado estado(*this, indice, cargas, tiempo);
    bool cambio = false;
    for (const TControlSimple* c : controlesUniones)
    {
        if (c->Cumple(estado, kHolguraNivel)
            && Aplicar(c->GetAccion(), TCausaEstado::Control, tiempo))
        {
            cambio = true;
        }
    }
    // True only if some action actually changed a link, which makes Calcular solve again.
    return cambio;
}

void TCorridaEventos::PatronesFuentes(double tiempo)
{
    const double minutos = ajustes.inicio + tiempo / 60.0;
    for (const auto& [e, patron] : embalsesConPatron)
    {
        // A reservoir's head is its base head times the pattern factor at this instant.
        e->SetLGH(e->GetCargaBase() * patron->ValorEn(minutos));
    }
    for (const auto& [b, patron] : bombasConPatron)
    {
        const double s = patron->ValorEn(minutos);
        // A factor above zero runs the pump at that speed. Zero or less stops it.
        const bool abierta = s > 0.0;
        const auto cerrada = cerradosPorTanque.find(b);
        // Left alone: a pump a tank closed while the pattern says run, since the tank decides when
        // it reopens, or one already in the pattern's state and speed.
        if ((abierta && cerrada != cerradosPorTanque.end())
            || (b->GetEstado() == abierta && (!abierta || b->GetVelocidad() == s)))
        {
            // Sigue como está; la que cerró un tanque toma la velocidad y la
            // reabre el tanque.
            if (abierta && b->GetVelocidad() != s)
            {
                Guardar(*b);
                b->SetVelocidad(s);
            }
            continue;
        }
        Guardar(*b);
        // The pattern takes the pump back from tank handling.
        cerradosPorTanque.erase(b);
        if (abierta)
        {
            b->SetVelocidad(s);
        }
        if (b->GetEstado() != abierta)
        {
            b->SetEstado(abierta);
            // Only a change of state affects which links conduct. A new speed alone leaves the
            // view valid.
            vistaSucia = true;
        }
    }
}

void TCorridaEventos::AnularFuera(int indice)
{
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        if (!TCalculoRed::Conduce(*t))
        {
            // Closed links report zero flow at this index, whatever the solver left there.
            t->SetCaudalEn(indice, 0.0);
        }
    }
    for (TNodo* n : vista.aislados)
    {
        // Nodes cut off from any source get head equal to elevation, zero pressure, and all their
        // links zero flow.
        n->SetLGHEn(indice, n->GetZ());
        for (const TArco* a : n->GetListaArcos())
        {
            if (const auto it = enlaces.find(a->GetID()); it != enlaces.end())
            {
                it->second->SetCaudalEn(indice, 0.0);
            }
        }
    }
    // Keeps the largest isolated set seen in the run, with the ID of its first node.
    if (vista.aislados.size() > aisladosMax)
    {
        aisladosMax = vista.aislados.size();
        primerAislado = vista.aislados.front()->GetID();
    }
}

bool TCorridaEventos::RevisarTanques(int indice, double tiempo)
{
    bool cambio = false;
    for (std::size_t k = 0; k < tanques.size(); ++k)
    {
        TTanque& t = *tanques[k];
        const double carga = t.GetLGHEn(indice);
        // A tank within kHolguraNivel of a limit counts as full or empty.
        const bool lleno = carga >= t.GetZ() + t.GetNivelMax() - kHolguraNivel;
        const bool vacio = carga <= t.GetZ() + t.GetNivelMin() + kHolguraNivel;
        if (!lleno && !vacio)
        {
            continue;
        }
        for (const TArco* a : t.GetListaArcos())
        {
            const auto it = enlaces.find(a->GetID());
            if (it == enlaces.end())
            {
                continue;
            }
            TTubo& e = *it->second;
            const bool desdeTanque = e.GetUnionIni() == &t;
            const TBomba* bomba = e.ComoBomba();
            const auto cerrado = cerradosPorTanque.find(&e);
            if (cerrado != cerradosPorTanque.end())
            {
                // A link closed by another tank is not this tank's to reopen. A closed pump
                // reopens only in ReabrirTanques, once the level leaves the limit.
                if (cerrado->second != k || bomba != nullptr)
                {
                    continue;
                }
                // Se reabre si el agua correría en el otro sentido.
                const TUnion* otro = desdeTanque ? e.GetUnionFin() : e.GetUnionIni();
                const auto* nodo = dynamic_cast<const TNodo*>(otro);
                const double cargaOtro = nodo != nullptr
                                             ? nodo->GetLGHEn(indice)
                                             : dynamic_cast<const TFuente&>(*otro).GetLGHEn(indice);
                // A full tank reopens the link if the other end is lower by more than
                // kHolguraCarga, so water would leave. An empty tank reopens it if the other end
                // is higher, so water would enter.
                if ((lleno && cargaOtro < carga - kHolguraCarga)
                    || (vacio && cargaOtro > carga + kHolguraCarga))
                {
                    e.SetEstado(true);
                    cerradosPorTanque.erase(cerrado);
                    cambios.push_back(
                        {tiempo, TAccionEnlace::Estado(e.GetID(), true), TCausaEstado::Tanque});
                    vistaSucia = cambio = true;
                }
                continue;
            }
            // A link closed by a control or its own state is never touched here.
            if (!TCalculoRed::Conduce(e))
            {
                continue;
            }
            // Positive when water enters the tank: a link starting at the tank carries positive
            // flow away from it.
            const double entra = desdeTanque ? -e.GetCaudalEn(indice) : e.GetCaudalEn(indice);
            // A pump is closed by direction alone: one ending at a full tank, or starting at an
            // empty one. Pipes and valves are closed only by a flow beyond kHolguraCaudal into a
            // full tank or out of an empty one.
            const bool cerrar = bomba != nullptr ? (lleno && !desdeTanque) || (vacio && desdeTanque)
                                                 : (lleno && entra > kHolguraCaudal)
                                                       || (vacio && entra < -kHolguraCaudal);
            if (cerrar)
            {
                // Saved only if this link has no saved state yet, like Guardar.
                guardados.try_emplace(&e, TGuardado{e.GetEstado(), Ajuste(e)});
                e.SetEstado(false);
                // Remembers which tank closed the link, so only that tank reopens it.
                cerradosPorTanque.emplace(&e, k);
                cambios.push_back(
                    {tiempo, TAccionEnlace::Estado(e.GetID(), false), TCausaEstado::Tanque});
                vistaSucia = cambio = true;
            }
        }
    }
    return cambio;
}

void TCorridaEventos::ReabrirTanques(const std::vector<double>& cargas, double tiempo)
{
    // Runs at the start of each sub-step with the heads projected to its instant. Every
    // tank-closed link, pumps included, reopens once its tank lies strictly inside both limits by
    // more than kHolguraNivel.
    for (auto it = cerradosPorTanque.begin(); it != cerradosPorTanque.end();)
    {
        const TTanque& t = *tanques[it->second];
        const double carga = cargas[it->second];
        if (carga < t.GetZ() + t.GetNivelMax() - kHolguraNivel
            && carga > t.GetZ() + t.GetNivelMin() + kHolguraNivel)
        {
            it->first->SetEstado(true);
            cambios.push_back(
                {tiempo, TAccionEnlace::Estado(it->first->GetID(), true), TCausaEstado::Tanque});
            vistaSucia = true;
            // erase returns the next iterator, so removing entries while looping is valid.
            it = cerradosPorTanque.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void TCorridaEventos::Calcular(int indice, double deltaMinutos, double tiempo)
{
    for (int revision = 0;; ++revision)
    {
        if (vistaSucia)
        {
            // The view is rebuilt only after a change in which links conduct.
            vista = TCalculoRed::Vista(red);
            ++vistas;
            vistaSucia = false;
        }
        if (vista.nodos.empty())
        {
            // Nada que calcular (todo cerrado): los tanques siguen con lo que
            // entra y sale de fuera de la red.
            AnularFuera(indice);
            for (TTanque* t : tanques)
            {
                // With no nodes to solve, each tank's level moves by deltaMinutes on its own.
                t->ActualizarNivel(deltaMinutos, indice);
            }
        }
        else
        {
            // Cada cálculo parte de los caudales y estados con que acabó el anterior.
            TPasoCalculo paso{indice, ajustes.pasos, deltaMinutos};
            // The first calculation of the run starts a series. Every later one continues from the
            // previous flows and states.
            paso.serie = enSerie ? TSerieCalculo::Sigue : TSerieCalculo::Empieza;
            paso.porEventos = true;
            // Iterations add up over all calculations. Correr returns the total.
            iteraciones += control.Calcular(1, vista, paso);
            enSerie = true;
            AnularFuera(indice);
        }
        ++calculos;
        // At most kMaxRevisionesTanques + 1 = 7 solves per sub-step. After the last one no
        // revision runs, and that result stands.
        if (revision >= kMaxRevisionesTanques)
        {
            break;
        }
        const bool tanque = RevisarTanques(indice, tiempo);
        // ControlesDeUniones is the first operand, so it always runs even when RevisarTanques
        // already changed something.
        if (!ControlesDeUniones(indice, tiempo) && !tanque)
        {
            break;
        }
    }
    for (TTanque* t : tanques)
    {
        t->CalcularDemanda(indice);
        // El paso que acaba en un límite lo alcanza salvo por el redondeo.
        const double carga = t->GetLGHEn(indice);
        const double maximo = t->GetZ() + t->GetNivelMax();
        const double minimo = t->GetZ() + t->GetNivelMin();
        // A level past a limit by less than kHolguraNivel is snapped back onto it.
        if (carga > maximo && carga < maximo + kHolguraNivel)
        {
            t->SetLGHEn(indice, maximo);
        }
        else if (carga < minimo && carga > minimo - kHolguraNivel)
        {
            t->SetLGHEn(indice, minimo);
        }
    }
}

int TCorridaEventos::Correr(const TComprobar& comprobar, TProgreso* progreso)
{
    try
    {
        // The report interval in seconds. Report instant i is at i·intervalo.
        const double intervalo = ajustes.delta * 60.0;
        const int n = ajustes.pasos;
        // Instante 0: controles con los niveles iniciales, y el primer cálculo.
        {
            std::vector<double> cargas(tanques.size());
            for (std::size_t k = 0; k < tanques.size(); ++k)
            {
                cargas[k] = tanques[k]->GetLGHEn(0);
            }
            AplicarControles(0.0, 0, cargas, true);
        }
        // comprobar is called before every calculation.
        comprobar();
        Calcular(0, ajustes.delta, 0.0);
        for (int i = 0; i + 1 < n; ++i)
        {
            ComprobarCancelado(progreso);
            InformarProgreso(progreso, static_cast<double>(i + 1) / n,
                             "Hora " + MinutosATexto(ajustes.inicio + ajustes.delta * (i + 1)));
            const double fin = intervalo * (i + 1);
            double tiempo = intervalo * i;
            // Index whose results describe the current state: i before the first sub-step, i + 1
            // after it.
            int ultimo = i;
            // Nivel y caudal neto de los tanques en el paso i antes de los pasos
            // intermedios, que los van dejando ahí.
            std::vector<std::pair<double, double>> guardadoTanques;
            for (;;)
            {
                double siguiente = SiguienteEvento(tiempo, fin, i, ultimo);
                // An event within half kPasoMinimo of fin is moved onto fin, so no very short
                // sub-step is left at the end.
                if (siguiente > fin - kPasoMinimo / 2)
                {
                    siguiente = fin;
                }
                // Tanks projected from index i over the sub-step. After the copy below, i holds
                // the last intermediate instant.
                const std::vector<double> cargas = CargasTanques(i, siguiente - tiempo);
                ReabrirTanques(cargas, siguiente);
                AplicarControles(siguiente, ultimo, cargas, false);
                Demandas(i + 1, siguiente);
                comprobar();
                // Each sub-step writes its result at index i + 1, and its length goes in as
                // minutes.
                Calcular(i + 1, (siguiente - tiempo) / 60.0, siguiente);
                ultimo = i + 1;
                if (siguiente >= fin)
                {
                    break;
                }
                // Index i is saved only once, before the first intermediate copy overwrites it.
                if (guardadoTanques.empty())
                {
                    for (const TTanque* t : tanques)
                    {
                        guardadoTanques.emplace_back(t->GetLGHEn(i), t->GetDemandaEn(i));
                    }
                }
                for (TTanque* t : tanques)
                {
                    // Tank head and demand of the intermediate instant move into index i, so the
                    // next sub-step starts from there.
                    t->SetLGHEn(i, t->GetLGHEn(i + 1));
                    t->SetDemandaEn(i, t->GetDemandaEn(i + 1));
                }
                tiempo = siguiente;
            }
            // Index i gets back its values at the report instant.
            for (std::size_t k = 0; k < guardadoTanques.size(); ++k)
            {
                tanques[k]->SetLGHEn(i, guardadoTanques[k].first);
                tanques[k]->SetDemandaEn(i, guardadoTanques[k].second);
            }
        }
        InformarProgreso(progreso, 1.0);
        // Links and reservoirs go back to their state before the run, whether it ends normally or
        // by an exception.
        Restaurar();
        return iteraciones;
    }
    catch (...)
    {
        Restaurar();
        throw;
    }
}
