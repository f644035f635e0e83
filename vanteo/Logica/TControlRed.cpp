/*
 * Sits between the user interface and the network model. Values come in display units and are
 * converted to SI through the variable registry before being written to the current network; reads
 * go the other way. The controller keeps the scenario list, in which network "0" is the base and
 * the others are clones of it, plus the patterns, the curves, the optional groups and a list of
 * listeners. Every network is hooked by Escuchar to one shared forwarder, which passes removals
 * and replacements on to whichever listeners are registered at that moment. Most editing methods
 * convert and check every input before writing anything, and relabel any exception with the method
 * name.
 */
#include "Logica/TControlRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCalculadorCostoRed.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TGruposRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TMapaRed.h"
#include "Logica/TNodo.h"
#include "Logica/TOyenteRed.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace
{
// Unit name passed to every Asegurar call in this file.
const char* const kUnidad = "Logica/TControlRed";

const TGenericListFactory& Fabrica()
{
    // Scenario lists and new networks get their lists from this factory. The curve list uses the
    // append factory instead.
    return TListaOrdenadaFactory::GetInstance();
}

// "ABIERTO" -> true, "CERRADO" -> false; otro texto se rechaza.
bool LeerEstado(const std::string& texto)
{
    // Only the trimmed text is compared, exactly and case-sensitively, so "abierto" is rejected;
    // the error message quotes the untrimmed input.
    const std::string_view estado = Recortar(texto);
    if (estado == "ABIERTO")
    {
        return true;
    }
    if (estado == "CERRADO")
    {
        return false;
    }
    throw TExcepcion("El estado del tubo debe ser ABIERTO o CERRADO, no \"" + texto + "\"");
}

// Lo que se escribe de un tramo (tubo o válvula), en metros: las mismas reglas
// que pide el cálculo, antes de cambiar nada.
void ComprobarTramo(const char* clase,
                    const std::string& id,
                    double diametro,
                    double longitud,
                    double rugosidad,
                    double coefMenores)
{
    const std::string de = std::string(clase) + " " + id;
    // The negated comparison also rejects NaN, because any comparison with NaN is false, and
    // isfinite rejects infinity. For example, a diameter of 0 for tube P1 gives "El diámetro del
    // tubo P1 debe ser mayor que Cero".
    if (!(diametro > 0.0) || !std::isfinite(diametro))
    {
        throw TExcepcion("El diámetro " + de + " debe ser mayor que Cero");
    }
    if (!(longitud > 0.0) || !std::isfinite(longitud))
    {
        throw TExcepcion("La longitud " + de + " debe ser mayor que Cero");
    }
    if (!(rugosidad > 0.0) || !std::isfinite(rugosidad))
    {
        throw TExcepcion("La rugosidad " + de + " debe ser mayor que Cero");
    }
    // Unlike the three dimensions above, zero is allowed here.
    if (!(coefMenores >= 0.0) || !std::isfinite(coefMenores))
    {
        throw TExcepcion("El coeficiente de pérdidas menores " + de + " no puede ser negativo");
    }
}

// Los niveles de un tanque, en este orden de comprobación.
void ComprobarNivelesTanque(double nMax, double nMin, double nDes)
{
    // Only the first failing rule is reported. Max 5, min 6, overflow 4 trips the first check, not
    // the third. Equal values pass all three, and max 3, min 1, overflow 4 passes.
    if (nMax > nDes)
    {
        throw TExcepcion("El Nivel máximo debe ser inferior al nivel de desbordamiento");
    }
    if (nDes < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel de desbordamiento");
    }
    if (nMax < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel máximo");
    }
}

// La variable visible de (tipo, variable), o nula si el tipo o la variable no
// existen o no se pueden mostrar ahora.
const TVariable*
VariableMostrable(const TControlVariable& v, const std::string& tipo, const std::string& variable)
{
    // The registry throws for a type it does not know, and that case is turned into a null result
    // here.
    try
    {
        // A variable that exists but is not displayable also gives null, and callers then use
        // their value unconverted.
        if (v.ExisteVariable(tipo, variable) && v.GetVariablesMostrables(tipo).Contains(variable))
        {
            return &v.GetVariableMostrable(tipo, variable);
        }
    }
    catch (const TExcepcion&)
    {
        // Tipo que el registro no conoce.
    }
    return nullptr;
}
} // namespace

// Reparte los avisos de una red a los oyentes del control (que pueden cambiar
// después de creada la red).
class TReenvioOyentes : public TOyenteRed
{
public:
    // Holds a reference to the controller's listener vector, not a copy. Listeners added or
    // removed later are therefore seen by every network already hooked to this forwarder.
    explicit TReenvioOyentes(const std::vector<TOyenteRed*>& oyentes_)
        : oyentes(oyentes_)
    {
    }

    void ElementoQuitado(const THidraObjeto& e) override
    {
        // Listeners are called in the order they were registered.
        for (TOyenteRed* o : oyentes)
        {
            o->ElementoQuitado(e);
        }
    }

    void ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) override
    {
        for (TOyenteRed* o : oyentes)
        {
            o->ElementoReemplazado(viejo, nuevo);
        }
    }

private:
    const std::vector<TOyenteRed*>& oyentes;
};

TControlRed& TControlRed::GetInstance()
{
    // The four collaborators are singletons of their own; the controller only stores pointers to
    // them and does not own them.
    static TControlRed instancia(TControlVariable::GetInstance(), TControlTime::Instance(),
                                 TSimulacion::GetInstance(), THidraulica::Instance());
    return instancia;
}

TControlRed::TControlRed(TControlVariable& variables_,
                         TControlTime& reloj_,
                         TSimulacion& simulacion_,
                         THidraulica& hidraulica_)
    : variables(&variables_)
    , reloj(&reloj_)
    , simulacion(&simulacion_)
    , hidraulica(&hidraulica_)
    , escenarios(Fabrica().NewList())
    , patrones(std::make_unique<TPatrones>())
    , curvas(TAppendListFactory::GetInstance().NewList())
{
    // The forwarder must exist before the first Escuchar call below, which hands its raw pointer
    // to the network.
    reenvio = std::make_unique<TReenvioOyentes>(oyentes);
    // Every fresh curve list starts with the shared constant curve; Preparar and NuevaRed repeat
    // this step.
    curvas->Add(&TCurva::Constante());
    auto red = std::make_unique<TRed>("0", Fabrica());
    Escuchar(*red);
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    redActual = red.get();
    escenarios->Add(std::move(red));
}

TControlRed::~TControlRed() = default;

// Resets the display decimals to 3, and resets the patterns, curves and simulation. It leaves the
// scenarios, groups, variable registry and clock untouched, which NuevaRed does reset.
void TControlRed::Preparar()
{
    decimales = 3;
    patrones = std::make_unique<TPatrones>();
    curvas = TAppendListFactory::GetInstance().NewList();
    curvas->Add(&TCurva::Constante());
    simulacion->Reiniciar();
}

void TControlRed::NuevaRed()
{
    // Primero lo que apunta a los elementos (grupos), luego las redes.
    if (grupos != nullptr)
    {
        grupos->Reset();
    }
    // Cleared before the old scenario list is destroyed on the next line, so the pointer never
    // refers to a deleted network.
    redActual = nullptr;
    escenarios = Fabrica().NewList();
    auto red = std::make_unique<TRed>("0", Fabrica());
    Escuchar(*red);
    redActual = red.get();
    escenarios->Add(std::move(red));
    patrones = std::make_unique<TPatrones>();
    curvas = TAppendListFactory::GetInstance().NewList();
    curvas->Add(&TCurva::Constante());
    // The registry is reset before the default selections below, because SeleccionarVariable
    // checks that each variable exists in it.
    variables->Reset();
    // Sin esto, una red cargada tras ver el paso k heredaría el reloj y los
    // ajustes de simulación de la anterior.
    reloj->Reiniciar();
    simulacion->Reiniciar();
    // Default selected variable for each element type; the reservoir call also records its choice
    // in variableEmbalses.
    SetNodoProp("DEMANDA_BASE");
    SetTuboProp("DIAMETRO");
    SetValvulaProp("POS_VALVULA");
    SetBombaProp("DIAMETRO");
    SetTanqueProp("LGH");
    SetVariableEmbalses("LGH");
}

void TControlRed::AdoptarRed(std::unique_ptr<TRed> red,
                             std::unique_ptr<TPatrones> patrones_,
                             std::unique_ptr<TGenericLista> curvas_)
{
    // All three parts are checked before any state changes, so incomplete input leaves the current
    // network in place. Unlike NuevaRed, this does not reset the registry, clock, simulation or
    // selected variables.
    Asegurar(red != nullptr && patrones_ != nullptr && curvas_ != nullptr, "Red leída incompleta",
             kUnidad);
    if (grupos != nullptr)
    {
        grupos->Reset();
    }
    redActual = nullptr;
    escenarios = Fabrica().NewList();
    // The adopted network becomes the only scenario and the current one, under whatever id it
    // already carries.
    Escuchar(*red);
    redActual = red.get();
    escenarios->Add(std::move(red));
    patrones = std::move(patrones_);
    curvas = std::move(curvas_);
}

// ---- Redes y escenarios ----

TRed& TControlRed::AddEscenario(const std::string& id)
{
    // La red "0" existe desde que existe el control: el escenario base se liga a ella.
    if (id == "0" && escenarios->Contains(id))
    {
        // Asking for "0" when it already exists just selects it again instead of throwing.
        SetRedActual(id);
        return GetRed(id);
    }
    // Any other repeated id throws before anything is created.
    Asegurar(!escenarios->Contains(id), "El Escenario " + id + " ya existe", kUnidad);
    std::unique_ptr<TRed> red;
    if (id == "0")
    {
        // A blank base network is built only when the list has no "0".
        red = std::make_unique<TRed>(id, Fabrica());
    }
    else
    {
        // Any other scenario starts as a full clone of the base under the new id; GetRed throws if
        // there is no "0".
        red = GetRed("0").Clonar(id);
    }
    TRed& nueva = *red;
    Escuchar(nueva);
    escenarios->Add(std::move(red));
    // A newly created scenario always becomes the current network.
    redActual = &nueva;
    return nueva;
}

void TControlRed::Escuchar(TRed& red)
{
    // All networks share the same forwarder. It is owned by the controller, so it lives as long as
    // the controller does.
    red.AddOyente(reenvio.get());
}

void TControlRed::SetGrupos(TGruposRed* grupos_)
{
    // The previous group object stops receiving notices before the new one is registered. Passing
    // nullptr just removes the groups.
    QuitarOyente(grupos);
    grupos = grupos_;
    AddOyente(grupos);
}

void TControlRed::AddOyente(TOyenteRed* oyente)
{
    // Null and already-registered listeners are ignored, so each listener gets each notice once.
    if (oyente != nullptr && std::find(oyentes.begin(), oyentes.end(), oyente) == oyentes.end())
    {
        oyentes.push_back(oyente);
    }
}

void TControlRed::QuitarOyente(TOyenteRed* oyente)
{
    // std::erase removes every matching entry; a pointer that is not present is a no-op.
    std::erase(oyentes, oyente);
}

TRed& TControlRed::GetRed(const std::string& id) const
{
    if (!escenarios->Contains(id))
    {
        throw TExcepcion("[TControlRed.GetRed]: El Ecenario " + id + " No esta definido");
    }
    return *Como<TRed>(escenarios->Find(id));
}

void TControlRed::SetRedActual(const std::string& id)
{
    // An unknown id throws from GetRed, and the current network stays as it was.
    redActual = &GetRed(id);
}

TRed& TControlRed::GetRedActual() const
{
    // Unlike RedActual, this looks the network up again by id, so it throws if the current network
    // is no longer in the scenario list.
    return GetRed(RedActual().GetID());
}

TRed& TControlRed::RedActual() const
{
    // Throws while there is no current network, for example during the short window inside
    // NuevaRed or AdoptarRed.
    Asegurar(redActual != nullptr, "No hay red actual", kUnidad);
    return *redActual;
}

int TControlRed::CountRedes() const
{
    return escenarios->Count();
}

namespace
{
// Mismos nudos, tubos y fuentes en las mismas posiciones: ResetTo copia por posición.
bool MismaForma(const TRed& a, const TRed& b)
{
    // Compares ids position by position from 1. Nodes [N1, N2] against [N1, N3] fail, and so do
    // lists of different lengths.
    const auto mismas = [](const TGenericLista& x, const TGenericLista& y)
    {
        if (x.Count() != y.Count())
        {
            return false;
        }
        for (int i = 1; i <= x.Count(); ++i)
        {
            if (x.En(i)->GetID() != y.En(i)->GetID())
            {
                return false;
            }
        }
        return true;
    };
    return mismas(a.GetListaNodos(), b.GetListaNodos())
           && mismas(a.GetListaTubos(), b.GetListaTubos())
           && mismas(a.GetListaFuentes(), b.GetListaFuentes());
}
} // namespace

void TControlRed::ResetEscenarios()
{
    TRed& base = GetRed("0");
    // Una red de escenario que ya no se corresponde con la "0" (se editó la base)
    // se vuelve a copiar entera.
    std::vector<std::string> distintas;
    // The ids are gathered first and replaced in a second loop, because deleting and adding while
    // walking the scenario list would shift its positions.
    for (int i = 1; i <= escenarios->Count(); ++i)
    {
        auto* red = Como<TRed>(escenarios->En(i));
        if (red != &base && !MismaForma(base, *red))
        {
            distintas.push_back(red->GetID());
        }
    }
    for (const std::string& id : distintas)
    {
        // Recorded before the deletion, since the old network is destroyed and redActual would
        // otherwise point to it.
        const bool eraActual = redActual == &GetRed(id);
        // The clone gets the forwarder before it replaces the old network, so it reports to
        // listeners like every other scenario.
        auto copia = base.Clonar(id);
        Escuchar(*copia);
        // Find moves the list cursor to this id, and Delete then removes the entry under the
        // cursor; the two calls must stay in this order.
        escenarios->Find(id);
        escenarios->Delete();
        TRed& nueva = *copia;
        escenarios->Add(std::move(copia));
        if (eraActual)
        {
            redActual = &nueva;
        }
    }
    // After the step above, every scenario has the same shape as the base. ResetTo can therefore
    // copy the base's editable values of each type by position.
    for (const char* tipo : {"NODO", "TUBO", "EMBALSE"})
    {
        // The editable variable ids are read once per type and shared by every scenario.
        std::vector<std::string> editables;
        const TGenericLista& lista = variables->GetVariablesEditables(tipo);
        for (int i = 1; i <= lista.Count(); ++i)
        {
            editables.push_back(lista.En(i)->GetID());
        }
        for (int i = 1; i <= escenarios->Count(); ++i)
        {
            auto* red = Como<TRed>(escenarios->En(i));
            if (red != &base)
            {
                red->ResetTo(base, tipo, editables);
            }
        }
    }
}

// ---- Altas y actualizaciones con conversión ----

void TControlRed::AddNodo(const std::string& id, double x, double y, double z, double demandaBase)
{
    // Every coordinate goes through the "UNION" variables, the same keys used for reservoirs and
    // tanks. All conversions happen before the network is touched.
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double D = variables->ConvertirASI("NODO", "DEMANDA_BASE", demandaBase);
    RedActual().AddNodo(id, X, Y, Z, D);
}

void TControlRed::AddEmbalse(const std::string& id, double x, double y, double z, double lgh)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("EMBALSE", "LGH", lgh);
    RedActual().AddEmbalse(id, X, Y, Z, H);
}

void TControlRed::AddTubo(const std::string& id,
                          const std::string& nodo1,
                          const std::string& nodo2,
                          double diametro,
                          double longitud,
                          double rugosidad,
                          double coefMenores)
{
    try
    {
        // The minor-loss coefficient is passed on without conversion, while the three dimensions
        // are converted to SI.
        const double D = variables->ConvertirASI("TUBO", "DIAMETRO", diametro);
        const double L = variables->ConvertirASI("TUBO", "LONGITUD", longitud);
        const double R = variables->ConvertirASI("TUBO", "RUGOSIDAD", rugosidad);
        RedActual().AddTubo(id, nodo1, nodo2, D, L, R, coefMenores);
    }
    catch (...)
    {
        // The caught exception is thrown again, prefixed with this method's label.
        RelanzarConEtiqueta("[TControlRed.AddTubo]");
    }
}

void TControlRed::UpDateNodo(const std::string& id,
                             const std::string& patron,
                             double x,
                             double y,
                             double z,
                             double demandaBase)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double D = variables->ConvertirASI("NODO", "DEMANDA_BASE", demandaBase);
    patrones->GetPatron(patron); // un patrón que no existe se rechaza antes de cambiar nada
    TRed& red = RedActual();
    // The node values are written first and the pattern second; the pattern's existence was
    // already confirmed above.
    red.UpDateNodo(id, X, Y, Z, D);
    red.GetNodo(id)->SetPatron(patron);
}

void TControlRed::UpdateEmbalse(
    const std::string& id, double x, double y, double z, double lgh, double concentracion)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("EMBALSE", "LGH", lgh);
    // Concentration is converted with its own reservoir key, like the head.
    const double C = variables->ConvertirASI("EMBALSE", "CONCENTRACION", concentracion);
    RedActual().UpDateEmbalse(id, X, Y, Z, H, C);
}

void TControlRed::UpDateTubo(const std::string& id,
                             bool soloUniones,
                             const std::string& nodo1,
                             const std::string& nodo2,
                             double diametro,
                             double longitud,
                             double rugosidad,
                             double coefMenores,
                             const std::string& estado)
{
    try
    {
        if (soloUniones)
        {
            // With soloUniones set, only the end unions change; the state text and dimensions are
            // ignored and never validated.
            SetUnionesTubo(id, nodo1, nodo2);
            return;
        }
        // The state text is parsed first, so a bad value fails before any conversion.
        const bool abierto = LeerEstado(estado);
        const double D = variables->ConvertirASI("TUBO", "DIAMETRO", diametro);
        const double L = variables->ConvertirASI("TUBO", "LONGITUD", longitud);
        const double R = variables->ConvertirASI("TUBO", "RUGOSIDAD", rugosidad);
        // The checks run on the converted SI values; the coefficient has no unit and is checked as
        // given.
        ComprobarTramo("del tubo", id, D, L, R, coefMenores);
        TRed& red = RedActual();
        red.UpDateTubo(id, nodo1, nodo2, D, L, R, coefMenores);
        // The state is written after the dimensions. A failure in UpDateTubo therefore leaves the
        // old open or closed state.
        red.GetTubo(id)->SetEstado(abierto);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.UpDateTubo]", " ");
    }
}

void TControlRed::SetUnionesTubo(const std::string& id,
                                 const std::string& nodo1,
                                 const std::string& nodo2)
{
    try
    {
        TRed& red = RedActual();
        // Both end unions are looked up before the tube is touched, so an unknown id throws with
        // the tube unchanged.
        TUnion* ini = red.GetUnion(nodo1);
        TUnion* fin = red.GetUnion(nodo2);
        // El arco valida los dos extremos antes de soltar los anteriores.
        red.GetTubo(id)->SetUniones(*ini, *fin);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.SetUnionesTubo]");
    }
}

void TControlRed::SetEstadoTubo(const std::string& id, const std::string& estado)
{
    // Bad state text throws before the tube is looked up.
    const bool abierto = LeerEstado(estado);
    RedActual().GetTubo(id)->SetEstado(abierto);
}

// ---- Curvas ----

void TControlRed::AddCurva(const std::string& id)
{
    if (curvas->Contains(id))
    {
        throw TExcepcion("[TControlRed.AddCurva] La curva con ID " + id + " ya existe");
    }
    // The new curve starts with no points and is appended to the curve list.
    curvas->Add(std::make_unique<TCurva>(id));
}

TCurva& TControlRed::GetCurva(const std::string& id) const
{
    if (!curvas->Contains(id))
    {
        throw TExcepcion("[TControlRed.GetCurva]: La curva con ID " + id + " NO existe");
    }
    return *Como<TCurva>(curvas->Find(id));
}

void TControlRed::AddPuntoCurva(const std::string& curvaID, double x, double y)
{
    // NaN and infinity are rejected before the curve is looked up.
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        throw TExcepcion("[TControlRed.AddPuntoCurva]: Los valores del punto deben ser números");
    }
    TCurva& curva = GetCurva(curvaID);
    // The point id is the new count, padded with zeros to three digits: the seventh point becomes
    // "007", while the thousandth becomes "1000" with no padding.
    const int numero = curva.NumeroPuntos() + 1;
    std::string id = std::to_string(numero);
    if (id.size() < 3)
    {
        id.insert(0, 3 - id.size(), '0');
    }
    // La curva guarda los puntos en orden de alta: "1000" va tras "999" aunque su
    // clave ordene antes.
    curva.AgregarPunto(id, x, y);
}

// ---- Patrones ----

void TControlRed::SetPatronDesdeTabla(const std::string& patronID,
                                      const std::vector<std::pair<std::string, std::string>>& filas)
{
    // An unknown pattern throws here, before any row is read.
    TPatron& patron = patrones->GetPatron(patronID);

    struct TFila
    {
        double minutos;
        double valor;
    };

    std::vector<TFila> leidas;
    leidas.reserve(filas.size());
    // Se validan todas las filas antes de tocar el patrón.
    for (std::size_t i = 0; i < filas.size(); ++i)
    {
        // Row numbers in the messages start at 1.
        const std::string n = std::to_string(i + 1);
        const auto& [hora, multiplicador] = filas[i];
        if (Recortar(hora).empty())
        {
            throw TExcepcion("Debe escribir una hora en la fila " + n);
        }
        if (Recortar(multiplicador).empty())
        {
            throw TExcepcion("Debe escribir un multiplicador en la fila " + n);
        }
        try
        {
            // The hour text becomes an integer count of minutes, the unit GetSerieTiempo divides
            // by 60, and the multiplier is parsed by LeerNumero.
            leidas.push_back({static_cast<double>(GetTimeStringAsInteger(Recortar(hora))),
                              LeerNumero(multiplicador)});
        }
        catch (...)
        {
            // A parse failure is relabeled with its row, for example "Fila 3:".
            RelanzarConEtiqueta("Fila " + n + ":", " ");
        }
    }
    // The old multipliers are dropped only after every row has been read. An empty table leaves
    // the pattern with no multipliers.
    patron.Limpiar();
    for (std::size_t i = 0; i < leidas.size(); ++i)
    {
        // Multiplier ids follow the row order from 1; row 2 of pattern P1 becomes "PAT_P1_MULT_2".
        patron.AgregarMultiplicador("PAT_" + patronID + "_MULT_" + std::to_string(i + 1),
                                    leidas[i].valor, leidas[i].minutos);
    }
}

// ---- Variables con nombre ----

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       const std::string& id) const
{
    // The value is read in SI from the current network and converted to the display unit of that
    // variable.
    return variables->ConvertirDeSI(tipo, variable,
                                    RedActual().GetValorFromObjeto(tipo, variable, id));
}

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       int posicion) const
{
    return variables->ConvertirDeSI(tipo, variable,
                                    RedActual().GetValorFromObjeto(tipo, variable, posicion));
}

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       int posicion,
                                       int indiceTiempo) const
{
    // Reads the value at time step indiceTiempo of the element at a list position, as used by
    // GetSerieTiempo.
    return variables->ConvertirDeSI(
        tipo, variable, RedActual().GetValorFromObjeto(tipo, variable, posicion, indiceTiempo));
}

void TControlRed::SetValorConvertido(const std::string& tipo,
                                     const std::string& variable,
                                     double valor,
                                     const std::string& id)
{
    // Converted to SI before the write, so a failed conversion leaves the element unchanged.
    const double si = variables->ConvertirASI(tipo, variable, valor);
    RedActual().SetValorFromObjeto(tipo, variable, si, id);
}

int TControlRed::GetObjectIndex(const std::string& tipo, const std::string& id) const
{
    TRed& red = RedActual();
    // Nodes are found by moving the node list's cursor and reading its position. Sources and tubes
    // use the network's own position lookups.
    if (tipo == "NODO")
    {
        TGenericLista& nodos = red.GetListaNodos();
        nodos.Find(id);
        return nodos.GetPosition();
    }
    if (tipo == "EMBALSE" || tipo == "TANQUE")
    {
        return red.GetPosicionFuente(id);
    }
    if (tipo == "TUBO")
    {
        return red.GetPosicionTubo(id);
    }
    // Only NODO, EMBALSE, TANQUE and TUBO have positions here.
    throw TExcepcion("[TControlRed.GetObjectIndex]: El tipo " + tipo + "No esta definido");
}

std::vector<TPuntoSerie> TControlRed::GetSerieTiempo(const std::string& tipo,
                                                     const std::string& variable,
                                                     const std::string& id) const
{
    // The position is resolved once and reused for every time step.
    const int posicion = GetObjectIndex(tipo, id);
    const std::vector<std::string> horas = simulacion->ListaHoras();
    // The series has as many points as the smaller of the listed hours and the clock's step count;
    // 25 listed hours and 10 steps give 10 points.
    const int pasos = std::min(static_cast<int>(horas.size()), reloj->GetNumeroPasos());
    std::vector<TPuntoSerie> serie;
    serie.reserve(static_cast<std::size_t>(pasos));
    for (int i = 0; i < pasos; ++i)
    {
        // Minutes become hours: 90 minutes gives 1.5.
        const double h = GetTimeStringAsInteger(horas[static_cast<std::size_t>(i)]) / 60.0;
        // Each value is rounded to the controller's decimals setting, which defaults to 3.
        serie.push_back(
            {h, RedondearDecimales(decimales, GetValorConvertido(tipo, variable, posicion, i))});
    }
    return serie;
}

const TGenericLista& TControlRed::GetVariablesEditables(const std::string& tipo) const
{
    try
    {
        return variables->GetVariablesEditables(tipo);
    }
    catch (...)
    {
        // The registry's exception is thrown again with this method's label in front.
        RelanzarConEtiqueta("[TControlRed.GetVariablesEditables]: ", "");
    }
}

const TGenericLista& TControlRed::GetVariables(const std::string& tipo) const
{
    return variables->GetVariables(tipo);
}

const std::string& TControlRed::GetObjetoCurrentUnidad(const std::string& tipo) const
{
    try
    {
        // Any failure is replaced by one message that blames the type.
        return variables->GetVariableActual(tipo);
    }
    catch (...)
    {
        throw TExcepcion("[ TControlRed.GetObjetoCurrentUnidad]: El Tipo " + tipo
                         + " NO es válido");
    }
}

void TControlRed::SetObjetoCurrentUnidad(const std::string& tipo, const std::string& variable)
{
    // The type is validated by asking for its current variable. The variable itself is left for
    // SetVariableActual to check.
    bool tipoValido = true;
    try
    {
        variables->GetVariableActual(tipo);
    }
    catch (...)
    {
        tipoValido = false;
    }
    if (!tipoValido)
    {
        throw TExcepcion("[ TControlRed.SetObjetoCurrentUnidad]: El Tipo " + tipo
                         + " NO es válido");
    }
    variables->SetVariableActual(tipo, variable);
}

namespace
{
void SeleccionarVariable(TControlVariable& variables,
                         const std::string& tipo,
                         const std::string& variable,
                         const char* etiqueta,
                         const char* clase)
{
    // Selects the variable only if the registry knows it for the type; otherwise it throws with
    // the caller's label and class name.
    Asegurar(variables.ExisteVariable(tipo, variable),
             std::string(etiqueta) + variable + " No es una variable valida para " + clase,
             kUnidad);
    variables.SetVariableActual(tipo, variable);
}
} // namespace

void TControlRed::SetNodoProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "NODO", variable, "[TControlRed.SetNodoProp]: ", "TNodo");
}

void TControlRed::SetTuboProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "TUBO", variable, "[TControlRed.SetTuboProp]: ", "TTubo");
}

void TControlRed::SetValvulaProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "VALVULA", variable,
                        "[TControlRed.SetValvulaProp]: ", "TValvula");
}

void TControlRed::SetBombaProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "BOMBA", variable, "[TControlRed.SetBombaProp]: ", "TBomba");
}

void TControlRed::SetTanqueProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "TANQUE", variable, "[TControlRed.SetTanqueProp]: ", "TTanque");
}

void TControlRed::SetVariableEmbalses(const std::string& variable)
{
    SeleccionarVariable(*variables, "EMBALSE", variable,
                        "[TControlRed.SetVariableEmbalses]: ", "TEmbalse");
    // Recorded only after the selection succeeds.
    variableEmbalses = variable;
}

// ---- Grupos ----

void TControlRed::AplicarOperacionSobreGrupo(const std::string& grupoID,
                                             const std::string& variable,
                                             double valor,
                                             const std::string& operacion)
{
    const std::string etiqueta = "[TControlRed.AplicarOperacionSobreGrupo]\n";
    TOperacionGrupo op{};
    bool convertir = true;
    // Sums, differences and replacements are in the variable's display unit and are converted to
    // SI. Multiplication and division factors have no unit and stay as given, so a factor of 2
    // stays 2.
    if (operacion == "SUMA")
    {
        op = TOperacionGrupo::Suma;
    }
    else if (operacion == "RESTA")
    {
        op = TOperacionGrupo::Resta;
    }
    else if (operacion == "SUSTITUCION")
    {
        op = TOperacionGrupo::Sustitucion;
    }
    else if (operacion == "MULTIPLICACION")
    {
        op = TOperacionGrupo::Multiplicacion;
        convertir = false;
    }
    else if (operacion == "DIVISION")
    {
        op = TOperacionGrupo::Division;
        convertir = false;
    }
    else
    {
        throw TExcepcion(etiqueta + "La operacion " + operacion + " NO está definida.");
    }
    // Checked after the operation name, so an unknown operation is reported first.
    if (!std::isfinite(valor))
    {
        throw TExcepcion(etiqueta + "El valor de la operacion debe ser un número finito");
    }
    if (grupos == nullptr)
    {
        throw TExcepcion(etiqueta + "No hay grupos definidos");
    }
    // The conversion uses the element type of the group, not a type passed in by the caller.
    const std::string tipo = grupos->GetTipoGrupo(grupoID);
    const double v = convertir ? variables->ConvertirASI(tipo, variable, valor) : valor;
    grupos->AplicarOperacion(grupoID, variable, v, op);
}

// ---- Geometría y caminos ----

double TControlRed::GetLongitudTubo(int posicion) const
{
    TRed& red = RedActual();
    TTubo* tubo = red.GetTubo(posicion);
    // A tube with vertices is measured along its polyline, and one without vertices by the
    // straight distance between its ends; both are in meters before the conversion.
    const double metros =
        tubo->TieneVertices() ? red.GetLongitudPoligonal(
            tubo->GetID(), tubo->GetUnionIni()->GetID(), tubo->GetUnionFin()->GetID())
                              : tubo->GetDistanciaExtremos();
    return variables->ConvertirDeSI("TUBO", "LONGITUD", metros);
}

TExtension TControlRed::GetExtension() const
{
    // Los extremos de las uniones en un recorrido, en O(n); las coordenadas no
    // finitas no se pueden colocar en el mapa y no cuentan.
    const auto& uniones = RedActual().GetGrafo().Uniones();
    TExtension e = TExtension::Vacia();
    for (const TUnion* u : uniones)
    {
        e.Incluir(u->GetX(), u->GetY());
    }
    // Fewer than two unions, or no finite coordinates at all, give a default-constructed
    // extension.
    if (uniones.size() < 2 || e.EsVacia())
    {
        return {};
    }
    const TVariable& vx = variables->GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables->GetVariableMostrable("UNION", "Y");
    // The bounds are found in SI and converted with the displayable X and Y variables.
    return {vx.ConvertirDeSI(e.xMin), vx.ConvertirDeSI(e.xMax), vy.ConvertirDeSI(e.yMin),
            vy.ConvertirDeSI(e.yMax)};
}

namespace
{
// Procedencia del agua de destino desde un embalse de aguas arriba: la pasada de
// trazador desde el embalse, como la hace el informe de procedencia, que sólo
// guarda el resultado en los nudos. Los trazadores quedan como estaban.
double ProcedenciaDesdeEmbalse(TRed& red, TEmbalse& embalse, const TUnion& destino)
{
    // Saves the tracer value of every node and source, so they can be put back after this
    // temporary run.
    std::vector<std::pair<TUnion*, double>> trazadores;
    for (TUnion* u : red.GetGrafo().Uniones())
    {
        if (auto* n = dynamic_cast<TNodo*>(u))
        {
            trazadores.emplace_back(u, n->GetTrazador());
        }
        else if (auto* f = dynamic_cast<TFuente*>(u))
        {
            trazadores.emplace_back(u, f->GetTrazador());
        }
    }
    // Called on both the normal and the exception path, so the network's tracers end up as they
    // were before the call.
    const auto restaurar = [&]
    {
        for (const auto& [u, t] : trazadores)
        {
            if (auto* n = dynamic_cast<TNodo*>(u))
            {
                n->SetTrazador(t);
            }
            else
            {
                static_cast<TFuente*>(u)->SetTrazador(t);
            }
        }
    };
    double llegada = 0.0;
    try
    {
        // Only this reservoir is seeded with 100 before the tracer run from its id.
        embalse.SetTrazador(100.0);
        TCalidadRed(red, THidraulica::Instance()).CalcularTrazadorDesde(embalse.GetID());
        // The destination's value after the run is the figure compared against the nodes'
        // procedencia in the caller.
        llegada = destino.GetValor();
    }
    catch (...)
    {
        restaurar();
        throw;
    }
    restaurar();
    return llegada;
}
} // namespace

TUnion* TControlRed::GetUnionPadreMaximoCaudal(const std::string& id)
{
    TRed& red = RedActual();
    // Fills the procedencia of the nodes for this destination, which the loop below reads from
    // node parents.
    TCalidadRed(red, THidraulica::Instance()).ReporteProcedencia(id);
    const TUnion& destino = *red.GetUnion(id);
    TUnion* mejor = nullptr;
    // Starting at 0 means a parent with zero or negative procedencia is never chosen, and ties
    // keep the earlier parent. Parents at 40 and 60 give the one at 60.
    double maximo = 0.0;
    for (TUnion* padre : destino.GetUnionesPadre())
    {
        double procedencia = 0.0;
        if (const auto* nodo = dynamic_cast<const TNodo*>(padre))
        {
            procedencia = nodo->GetProcedencia();
        }
        else if (auto* embalse = dynamic_cast<TEmbalse*>(padre))
        {
            // El informe no guarda la procedencia de un embalse: sin esto el
            // camino nunca llegaría a uno.
            procedencia = ProcedenciaDesdeEmbalse(red, *embalse, destino);
        }
        else
        {
            // Only nodes and reservoirs can be parents here; any other union type throws.
            throw TExcepcion(
                "[TControlRed.GetUnionPadreMaximoCaudal]\nAuxUnion No tiene un tipo válido.");
        }
        if (procedencia > maximo)
        {
            maximo = procedencia;
            mejor = padre;
        }
    }
    // Null when no parent has a procedencia above 0.
    return mejor;
}

std::vector<std::string> TControlRed::GetCaminoMaximoCaudal(const std::string& id)
{
    // Los informes de procedencia de cada paso no se muestran.
    TNotificadorRegistro silencio;
    // For the life of this scope, notices go to the silent register and are not shown.
    const TNotificadorTemporal temporal(silencio);
    TRed& red = RedActual();
    std::vector<std::string> camino{id};
    std::unordered_set<std::string> visitadas{id};
    TUnion* actual = red.GetUnion(id);
    // The walk takes at most one step per union in the network.
    const int maximo = red.GetCountUniones();
    // Termina en un embalse, en una unión sin padre con caudal, o al repetir una unión.
    for (int paso = 0; paso < maximo && dynamic_cast<TEmbalse*>(actual) == nullptr; ++paso)
    {
        TUnion* padre = GetUnionPadreMaximoCaudal(actual->GetID());
        // insert reports false for an id already seen, so a cycle ends the walk instead of
        // looping.
        if (padre == nullptr || !visitadas.insert(padre->GetID()).second)
        {
            break;
        }
        camino.push_back(padre->GetID());
        actual = padre;
    }
    // The path starts at the requested id and goes upstream, for example [N5, N3, E1].
    return camino;
}

// ---- Otros ----

void TControlRed::SetDecimales(int d)
{
    // Only 0 to 15 decimals are accepted.
    Asegurar(d >= 0 && d <= 15, "Número de decimales fuera de rango", kUnidad);
    decimales = d;
}

int TControlRed::GetPasoActual() const
{
    return reloj->GetPasoActual();
}

void TControlRed::SetPasoActual(int paso)
{
    reloj->SetPasoActual(paso);
}

void TControlRed::SetPasosMostrados(int n)
{
    // Changing the number of shown steps always returns the clock to step 0.
    reloj->SetNumeroPasos(n);
    reloj->SetPasoActual(0);
}

int TControlRed::GetPasosMostrados() const
{
    return reloj->GetNumeroPasos();
}

// ---- Válvulas y bombas ----

void TControlRed::ActualizarValvula(const char* etiqueta,
                                    const char* tipoEsperado,
                                    const char* mensajeTipo,
                                    const std::string& id,
                                    const TDatosTubo* tubo,
                                    double posicion,
                                    double cota,
                                    const std::vector<TAjuste>& ajustes,
                                    const std::string* curvaID)
{
    try
    {
        // Shared by every valve update. A null tubo leaves the dimensions, ends and state alone. A
        // null tipoEsperado accepts any valve type, and a null curveID leaves the curve alone.
        TRed& red = RedActual();
        TValvula* valvula = red.GetTubo(id)->ComoValvula();
        if (valvula == nullptr)
        {
            throw TExcepcion("El Arco NO es una válvula");
        }
        // Every conversion below uses the valve's own type as the registry key.
        const std::string tipo = valvula->GetTipo();
        if (tipoEsperado != nullptr && tipo != tipoEsperado)
        {
            throw TExcepcion(mensajeTipo);
        }
        // Todo se convierte y se comprueba antes de escribir.
        double d = 0.0;
        // Without new tube data, the current length is used for the position check.
        double l = valvula->GetLongitud();
        double r = 0.0;
        bool abierto = valvula->GetEstado();
        if (tubo != nullptr)
        {
            d = variables->ConvertirASI(tipo, "DIAMETRO", tubo->diametro);
            l = variables->ConvertirASI(tipo, "LONGITUD", tubo->longitud);
            r = variables->ConvertirASI(tipo, "RUGOSIDAD", tubo->rugosidad);
            abierto = LeerEstado(tubo->estado);
            ComprobarTramo("de la válvula", id, d, l, r, tubo->coefMenores);
        }
        const double p = variables->ConvertirASI(tipo, "POS_VALVULA", posicion);
        const double z = variables->ConvertirASI(tipo, "Z_VALVULA", cota);
        // The negated form also rejects NaN. With a 100 m tube, a position of 120 throws.
        if (!(p >= 0.0 && p <= l))
        {
            throw TExcepcion("La posición de la válvula debe estar entre 0 y la longitud del tubo");
        }
        std::vector<TAjuste> si;
        for (const TAjuste& a : ajustes)
        {
            // Each setting is converted with its own variable key for this valve type.
            si.push_back({a.variable, variables->ConvertirASI(tipo, a.variable, a.valor)});
        }
        for (const TAjuste& a : si)
        {
            if (tipo == "VSP" && !std::isfinite(a.valor))
            {
                throw TExcepcion("La presión objetivo de la válvula sostenedora debe ser un "
                                 "número finito");
            }
            // La apertura se comprueba aquí: fuera de rango no debe quedar la
            // válvula a medio cambiar.
            if (std::string_view(a.variable) == "% APERTURA"
                && !(a.valor >= 0.0 && a.valor <= 100.0))
            {
                throw TExcepcion("El porcentaje de apertura debe estar entre 0 y 100");
            }
        }
        // The curve is looked up before any write, so an unknown curve throws with the valve
        // unchanged.
        TCurva* curva = curvaID != nullptr ? &GetCurva(*curvaID) : nullptr;

        // From here on, every value has been converted and checked.
        if (tubo != nullptr)
        {
            red.UpDateTubo(id, tubo->nodo1, tubo->nodo2, d, l, r, tubo->coefMenores);
            valvula->SetEstado(abierto);
        }
        valvula->SetPosicion(p);
        valvula->SetCota(z);
        // Only regulating valves take a curve; for other valve types the curve is ignored.
        if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(valvula); vrc != nullptr && curva)
        {
            vrc->SetCurva(*curva);
        }
        for (const TAjuste& a : si)
        {
            // Settings are written in the order given, after the position and height.
            valvula->SetValorVariable(a.variable, a.valor);
        }
    }
    catch (...)
    {
        // Rethrown under the caller's label, with a space before the message.
        RelanzarConEtiqueta(etiqueta, " ");
    }
}

void TControlRed::UpDateValvula(const std::string& id,
                                const TDatosTubo& tubo,
                                double posicion,
                                double cota)
{
    // Without type checks or settings: only the tube data, position and height change.
    ActualizarValvula("[TControlRed.UpDateTubo]", nullptr, nullptr, id, &tubo, posicion, cota, {},
                      nullptr);
}

void TControlRed::UpDateValvula(const std::string& id, double posicion, double cota)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", nullptr, nullptr, id, nullptr, posicion, cota, {},
                      nullptr);
}

namespace
{
const char* const kNoVRP = "La válvula no es una reductora de presión";
const char* const kNoVBP = "La válvula no es una reguladora de presión";
const char* const kNoVSP = "La válvula no es una sostenedora de presión";
const char* const kNoVCC = "La válvula no es de control de caudal";
const char* const kNoVPG = "La válvula no es de propósito general";
const char* const kNoVRC = "La válvula no es de regulación de cierre";
} // namespace

void TControlRed::UpdateValvulaVRP(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double presion)
{
    // The VRP wrappers differ only in whether they pass tube data.
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRP", kNoVRP, id, &tubo, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVRP(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double presion)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRP", kNoVRP, id, nullptr, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVBP(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double caida)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VBP", kNoVBP, id, &tubo, posicion, cota,
                      {{"CAIDA_PRESION", caida}}, nullptr);
}

void TControlRed::UpdateValvulaVBP(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double caida)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VBP", kNoVBP, id, nullptr, posicion, cota,
                      {{"CAIDA_PRESION", caida}}, nullptr);
}

void TControlRed::UpdateValvulaVSP(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double presion)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VSP", kNoVSP, id, &tubo, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVSP(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double presion)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VSP", kNoVSP, id, nullptr, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVCC(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double caudal)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VCC", kNoVCC, id, &tubo, posicion, cota,
                      {{"Q_OBJETIVO", caudal}}, nullptr);
}

void TControlRed::UpdateValvulaVCC(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double caudal)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VCC", kNoVCC, id, nullptr, posicion, cota,
                      {{"Q_OBJETIVO", caudal}}, nullptr);
}

void TControlRed::UpdateValvulaVPG(const std::string& id,
                                   const TDatosTubo& tubo,
                                   double posicion,
                                   double cota,
                                   double alpha,
                                   double beta,
                                   double gamma)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VPG", kNoVPG, id, &tubo, posicion, cota,
                      {{"ALPHA", alpha}, {"BETA", beta}, {"GAMMA", gamma}}, nullptr);
}

void TControlRed::UpdateValvulaVPG(
    const std::string& id, double posicion, double cota, double alpha, double beta, double gamma)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VPG", kNoVPG, id, nullptr, posicion, cota,
                      {{"ALPHA", alpha}, {"BETA", beta}, {"GAMMA", gamma}}, nullptr);
}

void TControlRed::UpdateValvulaVRC(const std::string& id,
                                   const TDatosTubo& tubo,
                                   double posicion,
                                   double cota,
                                   const std::string& curvaID,
                                   double apertura)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VRC", kNoVRC, id, &tubo, posicion, cota,
                      {{"% APERTURA", apertura}}, &curvaID);
}

void TControlRed::UpdateValvulaVRC(const std::string& id,
                                   double posicion,
                                   double cota,
                                   const std::string& curvaID,
                                   double apertura)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRC", kNoVRC, id, nullptr, posicion, cota,
                      {{"% APERTURA", apertura}}, &curvaID);
}

namespace
{
// Potencia de la bomba en W, comprobada antes de cambiar nada (sin potencia,
// ninguna). Un valor no finito o negativo lanza el mensaje de TBomba.SetPotencia.
std::optional<double>
PotenciaSI(const TControlVariable& v, const std::string& id, const TPuntosBomba& p)
{
    if (!p.potencia)
    {
        // With no power given, the result is empty: updates keep the current power and new pumps
        // get 0.
        return std::nullopt;
    }
    // A non-finite value is not converted, so the pump's own check sees it unchanged and throws
    // its message.
    const double w =
        std::isfinite(*p.potencia) ? v.ConvertirASI("BOMBA", "POTENCIA", *p.potencia) : *p.potencia;
    TBomba::ComprobarPotencia(id, w);
    return w;
}
} // namespace

void TControlRed::ActualizarBomba(const char* etiqueta,
                                  const std::string& id,
                                  const TDatosTubo* tubo,
                                  const TPuntosBomba& p)
{
    try
    {
        TRed& red = RedActual();
        TBomba* bomba = red.GetTubo(id)->ComoBomba();
        if (bomba == nullptr)
        {
            throw TExcepcion("El Arco NO es una bomba");
        }
        const auto si = [&](const char* variable, double v)
        {
            return variables->ConvertirASI("BOMBA", variable, v);
        };
        // All six points and the power are converted and checked before anything is written.
        const double h1 = si("H1", p.h1), h2 = si("H2", p.h2), h3 = si("H3", p.h3);
        const double q1 = si("Q1", p.q1), q2 = si("Q2", p.q2), q3 = si("Q3", p.q3);
        const std::optional<double> potencia = PotenciaSI(*variables, id, p);
        if (tubo != nullptr)
        {
            // The tube part is written before the curve points, so a failure there leaves the
            // points unchanged.
            const bool abierto = LeerEstado(tubo->estado);
            const double d = variables->ConvertirASI("BOMBA", "DIAMETRO", tubo->diametro);
            const double l = variables->ConvertirASI("BOMBA", "LONGITUD", tubo->longitud);
            const double r = variables->ConvertirASI("BOMBA", "RUGOSIDAD", tubo->rugosidad);
            red.UpDateTubo(id, tubo->nodo1, tubo->nodo2, d, l, r, tubo->coefMenores);
            bomba->SetEstado(abierto);
        }
        // Una curva del archivo (potencial o poligonal) muestra tres de sus
        // puntos: si llegan otros, la bomba pasa a la parábola por ellos.
        if (bomba->GetForma() != TBomba::TFormaCurva::Parabola
            && !bomba->MismosPuntos(h1, q1, h2, q2, h3, q3))
        {
            // Switches to a parabolic curve with no extra data before the three new points are
            // set.
            bomba->SetCurva(TBomba::TFormaCurva::Parabola, {});
        }
        bomba->SetPuntos(h1, q1, h2, q2, h3, q3);
        if (potencia)
        {
            // The power is written only when one was given.
            bomba->SetPotencia(*potencia);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta(etiqueta, " ");
    }
}

void TControlRed::UpDateBomba(const std::string& id,
                              const TDatosTubo& tubo,
                              const TPuntosBomba& puntos)
{
    ActualizarBomba("[TControlRed.UpDateBomba]", id, &tubo, puntos);
}

void TControlRed::UpDateBomba(const std::string& id, const TPuntosBomba& puntos)
{
    ActualizarBomba("[TControlRed.UpDateTubo]", id, nullptr, puntos);
}

// ---- Tanques ----

const std::vector<std::string>& TControlRed::GetTiposTanque()
{
    // The only tank types that UpdateTanque and CargarTanque accept.
    static const std::vector<std::string> tipos{"ENTRADA", "SALIDA"};
    return tipos;
}

void TControlRed::AddTanque(
    const std::string& id, const std::string& tipo, double x, double y, double z)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    // The two "0" arguments are passed as in CargarTanque.
    RedActual().AddTanque(id, tipo, "0", "0", X, Y, Z);
}

void TControlRed::UpdateTanque(const std::string& id,
                               const std::string& tipo,
                               const std::string& patronID,
                               double x,
                               double y,
                               double z,
                               double lgh,
                               double concentracion,
                               double nivelMax,
                               double nivelMin,
                               double nivelDesbordamiento,
                               double caudalBase)
{
    // Cada columna con la misma clave que la tabla de tanques, en los dos sentidos.
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("TANQUE", "LGH", lgh);
    const double C = variables->ConvertirASI("TANQUE", "CONCENTRACION", concentracion);
    const double nMax = variables->ConvertirASI("TANQUE", "NIVEL_MAX", nivelMax);
    const double nMin = variables->ConvertirASI("TANQUE", "NIVEL_MIN", nivelMin);
    const double nDes =
        variables->ConvertirASI("TANQUE", "NIVEL_DESBORDAMIENTO", nivelDesbordamiento);
    // The levels are checked in SI after conversion, before the type and pattern.
    ComprobarNivelesTanque(nMax, nMin, nDes);
    double q = 0.0;
    // The base flow key depends on the tank type; any other type throws after the levels pass.
    if (tipo == "ENTRADA")
    {
        q = variables->ConvertirASI("TANQUE", "CAUDAL_BASE_ENTRADA", caudalBase);
    }
    else if (tipo == "SALIDA")
    {
        q = variables->ConvertirASI("TANQUE", "CAUDAL_BASE_SALIDA", caudalBase);
    }
    else
    {
        throw TExcepcion("El tipo de tanque " + tipo + " no es válido");
    }
    // An unknown pattern throws before the tank is touched.
    patrones->GetPatron(patronID);
    RedActual().UpdateTanque(id, tipo, patronID, X, Y, Z, H, C, nMax, nMin, nDes, q);
}

void TControlRed::SetCilindro(const std::string& id, double diametro, double altura)
{
    // Tank geometry uses its own variable types, CILINDRO and PRISMA_PLANO, for conversion.
    const double d = variables->ConvertirASI("CILINDRO", "DIAMETRO", diametro);
    const double h = variables->ConvertirASI("CILINDRO", "ALTURA", altura);
    RedActual().SetCilindro(id, d, h);
}

void TControlRed::SetPrisma(const std::string& id, double largo, double ancho, double altura)
{
    const double l = variables->ConvertirASI("PRISMA_PLANO", "LARGO", largo);
    const double a = variables->ConvertirASI("PRISMA_PLANO", "ANCHO", ancho);
    const double h = variables->ConvertirASI("PRISMA_PLANO", "ALTURA", altura);
    RedActual().SetPrisma(id, l, a, h);
}

namespace
{
template <class G> const G& GeometriaDe(const TTanque& t, const char* clase)
{
    // A tank whose geometry is of the other kind throws, for example "El tanque T1 no es un
    // cilindro".
    const auto* g = dynamic_cast<const G*>(&t.GetGeometria());
    if (g == nullptr)
    {
        throw TExcepcion("El tanque " + t.GetID() + " no es un " + clase);
    }
    return *g;
}
} // namespace

TTanque& TControlRed::AddTanque(const std::string& id,
                                const std::string& tipo,
                                std::unique_ptr<TGenericGeometriaTanque> geometria,
                                double lgh,
                                double nivelDesbordamiento,
                                double nivelMax,
                                double nivelMin,
                                double caudalBase)
{
    // The values reach the tank as given, with no unit conversion.
    return CargarTanque(RedActual(), id, tipo, std::move(geometria), lgh, nivelDesbordamiento,
                        nivelMax, nivelMin, caudalBase);
}

TTanque& TControlRed::CargarTanque(TRed& red,
                                   const std::string& id,
                                   const std::string& tipo,
                                   std::unique_ptr<TGenericGeometriaTanque> geometria,
                                   double lgh,
                                   double nivelDesbordamiento,
                                   double nivelMax,
                                   double nivelMin,
                                   double caudalBase)
{
    // Todo se comprueba antes de crear el tanque: un fallo no deja un tanque a medias.
    for (const double v : {lgh, nivelDesbordamiento, nivelMax, nivelMin, caudalBase})
    {
        // All five values must be finite before anything else is checked.
        if (!std::isfinite(v))
        {
            throw TExcepcion("Los valores del tanque " + id + " deben ser números");
        }
    }
    ComprobarNivelesTanque(nivelMax, nivelMin, nivelDesbordamiento);
    const char* caudal = nullptr;
    if (tipo == "ENTRADA")
    {
        caudal = "CAUDAL_BASE_ENTRADA";
    }
    else if (tipo == "SALIDA")
    {
        caudal = "CAUDAL_BASE_SALIDA";
    }
    else
    {
        throw TExcepcion("El tipo de tanque " + tipo + " no existe");
    }
    if (geometria == nullptr)
    {
        throw TExcepcion("El tanque " + id + " no tiene geometría");
    }
    // The tank is created at coordinates 0, 0, 0; the levels and geometry follow.
    TTanque& t = *red.AddTanque(id, tipo, "0", "0", 0.0, 0.0, 0.0);
    // La carga leída es la inicial (paso 0), sea cual sea el paso del reloj.
    t.SetLGHEn(0, lgh);
    // The remaining values go through the same named-variable path the tables use.
    red.SetValorFromObjeto("TANQUE", "NIVEL_DESBORDAMIENTO", nivelDesbordamiento, id);
    red.SetValorFromObjeto("TANQUE", "NIVEL_MAX", nivelMax, id);
    red.SetValorFromObjeto("TANQUE", "NIVEL_MIN", nivelMin, id);
    red.SetValorFromObjeto("TANQUE", caudal, caudalBase, id);
    // The geometry is set last, and ownership moves to the tank.
    t.SetGeometria(std::move(geometria));
    return t;
}

double TControlRed::GetDiametroCilindro(const std::string& id) const
{
    const auto& g = GeometriaDe<TGeometriaCilindro>(*RedActual().GetTanque(id), "cilindro");
    // Read in SI from the geometry and converted to the display unit.
    return variables->ConvertirDeSI("CILINDRO", "DIAMETRO", g.GetDiametro());
}

double TControlRed::GetAlturaCilindro(const std::string& id) const
{
    const auto& g = GeometriaDe<TGeometriaCilindro>(*RedActual().GetTanque(id), "cilindro");
    return variables->ConvertirDeSI("CILINDRO", "ALTURA", g.GetAltura());
}

double TControlRed::GetLargoPrisma(const std::string& id) const
{
    const auto& g = GeometriaDe<TGeometriaPrisma>(*RedActual().GetTanque(id), "prisma");
    return variables->ConvertirDeSI("PRISMA_PLANO", "LARGO", g.GetLargo());
}

double TControlRed::GetAnchoPrisma(const std::string& id) const
{
    const auto& g = GeometriaDe<TGeometriaPrisma>(*RedActual().GetTanque(id), "prisma");
    return variables->ConvertirDeSI("PRISMA_PLANO", "ANCHO", g.GetAncho());
}

double TControlRed::GetAlturaPrisma(const std::string& id) const
{
    const auto& g = GeometriaDe<TGeometriaPrisma>(*RedActual().GetTanque(id), "prisma");
    return variables->ConvertirDeSI("PRISMA_PLANO", "ALTURA", g.GetAltura());
}

void TControlRed::SetPatronEntradaTanque(const std::string& id, const std::string& patronID)
{
    // An unknown pattern throws before the tank is looked up.
    patrones->GetPatron(patronID);
    RedActual().GetTanque(id)->SetPatronEntrada(patronID);
}

void TControlRed::SetPatronSalidaTanque(const std::string& id, const std::string& patronID)
{
    patrones->GetPatron(patronID);
    RedActual().GetTanque(id)->SetPatronSalida(patronID);
}

// ---- Altas de válvulas y bombas ----

void TControlRed::AddValvula(const std::string& tipo,
                             const std::string& tuboID,
                             double posicion,
                             double cota,
                             TPiezaRed* sustituido)
{
    try
    {
        TRed& red = RedActual();
        const TTubo* tubo = red.GetTubo(tuboID);
        // A tube that is already a valve or a pump cannot take a valve.
        if (tubo->ComoValvula() != nullptr)
        {
            throw TExcepcion("El tubo ya es una válvula");
        }
        if (tubo->ComoBomba() != nullptr)
        {
            throw TExcepcion("El tubo ya es una bomba");
        }
        const double p = variables->ConvertirASI(tipo, "POS_VALVULA", posicion);
        const double z = variables->ConvertirASI(tipo, "Z_VALVULA", cota);
        // The position is checked against the tube's current length in SI.
        if (!(p >= 0.0 && p <= tubo->GetLongitud()))
        {
            throw TExcepcion("La posición de la válvula debe estar entre 0 y la longitud del tubo");
        }
        // The piece given as sustituido is passed through to the network unchanged.
        TValvula* v = red.AddValvula(tipo, tuboID, sustituido);
        v->SetPosicion(p);
        v->SetCota(z);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.AddValvula]", " ");
    }
}

void TControlRed::AddValvula(const std::string& tipo,
                             const std::string& id,
                             const TDatosTubo& tubo,
                             double posicion,
                             double cota)
{
    try
    {
        // Parsed and converted first; the new valve is added only after all values pass.
        const bool abierto = LeerEstado(tubo.estado);
        const double d = variables->ConvertirASI(tipo, "DIAMETRO", tubo.diametro);
        const double l = variables->ConvertirASI(tipo, "LONGITUD", tubo.longitud);
        const double r = variables->ConvertirASI(tipo, "RUGOSIDAD", tubo.rugosidad);
        const double p = variables->ConvertirASI(tipo, "POS_VALVULA", posicion);
        const double z = variables->ConvertirASI(tipo, "Z_VALVULA", cota);
        // NaN fails this test as well. The position must lie within the new length l.
        if (!(p >= 0.0 && p <= l))
        {
            throw TExcepcion("La posición de la válvula debe estar entre 0 y la longitud del tubo");
        }
        TValvula* v = RedActual().AddValvula(tipo, {.id = id,
                                                    .nodoInicial = tubo.nodo1,
                                                    .nodoFinal = tubo.nodo2,
                                                    .diametro = d,
                                                    .longitud = l,
                                                    .rugosidad = r,
                                                    .coefMenores = tubo.coefMenores,
                                                    .cota = z,
                                                    .posicion = p});
        v->SetEstado(abierto);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.AddValvula]", " ");
    }
}

namespace
{
// Los puntos de la bomba en el orden del contenedor (h1, q1, h2, q2, h3, q3), en SI.
std::vector<double> PuntosSI(const TControlVariable& v, const TPuntosBomba& p)
{
    // Converted in the order h1, q1, h2, q2, h3, q3.
    const auto si = [&](const char* variable, double x)
    {
        return v.ConvertirASI("BOMBA", variable, x);
    };
    return {si("H1", p.h1), si("Q1", p.q1), si("H2", p.h2),
            si("Q2", p.q2), si("H3", p.h3), si("Q3", p.q3)};
}
} // namespace

void TControlRed::AddBomba(const std::string& tuboID,
                           const TPuntosBomba& puntos,
                           TPiezaRed* sustituido)
{
    try
    {
        // The power is checked before the pump exists, so a bad value adds nothing.
        const std::optional<double> potencia = PotenciaSI(*variables, tuboID, puntos);
        TBomba* b = RedActual().AddBomba(tuboID, PuntosSI(*variables, puntos), sustituido);
        // A missing power is stored as 0.
        b->SetPotencia(potencia.value_or(0.0));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.AddBomba]", " ");
    }
}

void TControlRed::AddBomba(const std::string& id,
                           const TDatosTubo& tubo,
                           const TPuntosBomba& puntos)
{
    try
    {
        // Every value is parsed or converted before the pump is added.
        const bool abierto = LeerEstado(tubo.estado);
        const double d = variables->ConvertirASI("BOMBA", "DIAMETRO", tubo.diametro);
        const double l = variables->ConvertirASI("BOMBA", "LONGITUD", tubo.longitud);
        const double r = variables->ConvertirASI("BOMBA", "RUGOSIDAD", tubo.rugosidad);
        const std::vector<double> p = PuntosSI(*variables, puntos);
        const std::optional<double> potencia = PotenciaSI(*variables, id, puntos);
        TBomba* b = RedActual().AddBomba(id, tubo.nodo1, tubo.nodo2, d, l, r, tubo.coefMenores, p);
        b->SetEstado(abierto);
        b->SetPotencia(potencia.value_or(0.0));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.AddBomba]", " ");
    }
}

// ---- Grupos por rango y escalas ----

void TControlRed::NewGrupo(const std::string& id,
                           const std::string& descripcion,
                           double valor1,
                           double valor2,
                           const std::string& variable,
                           const std::string& tipo,
                           const std::string& operador)
{
    const std::string etiqueta = "[TControlRed.NewGrupo]\n";
    if (!std::isfinite(valor1) || !std::isfinite(valor2))
    {
        throw TExcepcion(etiqueta + "Los valores del grupo deben ser números finitos");
    }
    if (grupos == nullptr)
    {
        throw TExcepcion(etiqueta + "No hay grupos definidos");
    }
    // Without a displayable variable, both bounds are used as given.
    const TVariable* v = VariableMostrable(*variables, tipo, variable);
    const double a = v != nullptr ? v->ConvertirASI(valor1) : valor1;
    const double b = v != nullptr ? v->ConvertirASI(valor2) : valor2;
    grupos->NewGrupo(id, descripcion, a, b, variable, tipo, operador);
}

std::vector<double> TControlRed::GetIntervalos(const std::string& tipo,
                                               const std::string& variable,
                                               int n,
                                               bool porPosicion)
{
    if (grupos == nullptr)
    {
        throw TExcepcion("[TControlRed.GetIntervalos]\nNo hay grupos definidos");
    }
    // The groups return the cut values in SI. Finite cuts are converted to display units, and
    // non-finite cuts are kept as they are.
    std::vector<double> cortes = grupos->GetIntervalos(tipo, variable, n, porPosicion);
    if (const TVariable* v = VariableMostrable(*variables, tipo, variable))
    {
        for (double& c : cortes)
        {
            c = std::isfinite(c) ? v->ConvertirDeSI(c) : c;
        }
    }
    return cortes;
}

std::vector<int> TControlRed::GetClasesColor(const std::string& tipo,
                                             const std::string& variable,
                                             int n,
                                             bool porPosicion)
{
    if (grupos == nullptr)
    {
        throw TExcepcion("[TControlRed.GetClasesColor]\nNo hay grupos definidos");
    }
    // The colour classes are computed against the SI cuts, so no conversion is needed here.
    return RedActual().GetMapa().GetClasesColor(
        tipo, variable, grupos->GetIntervalos(tipo, variable, n, porPosicion));
}

// ---- Tablas y matrices ----

TTablasRed TControlRed::Tablas() const
{
    // A new table helper is built on each call over the current network, the registry, the
    // patterns and the curves.
    return TTablasRed(RedActual(), *variables, *patrones, *curvas);
}

const std::vector<TColumnaTabla>& TControlRed::GetColumnasTabla(const std::string& tipo)
{
    return TTablasRed::Columnas(tipo);
}

void TControlRed::GetTabla(const std::string& tipo, TGenericMatrix& matriz) const
{
    try
    {
        Tablas().Llenar(tipo, matriz);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.GetTabla]", " ");
    }
}

void TControlRed::UpdateDesdeTabla(const std::string& tipo, TGenericMatrix& matriz)
{
    try
    {
        // Table reading and writing failures are rethrown under this method's label.
        Tablas().Leer(tipo, matriz);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.UpdateDesdeTabla]", " ");
    }
}

TRangoMatriz TControlRed::GetMatriz(const std::string& tipo,
                                    const std::string& variable,
                                    TGenericMatrix& matriz) const
{
    // Map values are rounded to the controller's decimals setting.
    return Tablas().LlenarMapa(tipo, variable, decimales, matriz);
}

TRangoMatriz TControlRed::GetMatrizNodos(const std::string& variable, TGenericMatrix& m) const
{
    return GetMatriz("NODO", variable, m);
}

TRangoMatriz TControlRed::GetMatrizEmbalses(const std::string& variable, TGenericMatrix& m) const
{
    return GetMatriz("EMBALSE", variable, m);
}

TRangoMatriz TControlRed::GetMatrizTanques(const std::string& variable, TGenericMatrix& m) const
{
    return GetMatriz("TANQUE", variable, m);
}

TRangoMatriz TControlRed::GetMatrizTubos(const std::string& variable, TGenericMatrix& m) const
{
    return GetMatriz("TUBO", variable, m);
}

TRangoMatriz TControlRed::GetMatrizValvulas(const std::string& tipo,
                                            const std::string& variable,
                                            TGenericMatrix& m) const
{
    // The valve type is passed straight through as the element type.
    return GetMatriz(tipo, variable, m);
}

void TControlRed::GetTablaEmisores(TGenericMatrix& matriz) const
{
    Tablas().LlenarEmisores(matriz);
}

// ---- Costo y propiedades del agua ----

double TControlRed::GetCostoRed() const
{
    if (costo == nullptr)
    {
        // Throws while no cost calculator has been set.
        throw TExcepcion("[TControlRed.GetCostoRed] No hay calculador de costos");
    }
    return costo->CostoRed(RedActual());
}

double TControlRed::GetGravedad() const
{
    // Gravity and temperature belong to the shared hydraulics object, not to any one network.
    return hidraulica->GetGravedad();
}

void TControlRed::SetGravedad(double g)
{
    hidraulica->SetGravedad(g);
}

double TControlRed::GetTemperatura() const
{
    return hidraulica->GetTemperatura();
}

void TControlRed::SetTemperatura(double t)
{
    hidraulica->SetTemperatura(t);
}
