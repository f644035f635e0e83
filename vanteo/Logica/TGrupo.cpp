/*
 * Keeps the member list of a named group of network elements, and supplies the per-class sort
 * keys, the type checks and the group factory. Members are pointers the group does not own, held
 * in a vector. Add inserts in ID order, while SortBy reorders by ID, by Consecutivo or by a key
 * that a subclass adds through ClavesOrden. Each such key maps a member to a double, and NaN means
 * the member has no value for it. A named operation is matched to a TOperacionGrupo and applied to
 * each member through its own Aplicar* override, so a group nested in another group passes it
 * down.
 */
#include "Logica/TGrupo.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/OrdenID.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGruposElementos.h"
#include "Logica/TNodo.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Valor de una variable con nombre del miembro; NaN si no la tiene.
double ValorVariable(const TAgrupableItem& item, const std::string& variable)
{
    // A member not derived from THidraObjeto has no named variables, so it yields NaN and SortBy
    // puts it last.
    const auto* h = dynamic_cast<const THidraObjeto*>(&item);
    if (h == nullptr)
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // A std::exception thrown while reading the variable becomes NaN, so one member without the
    // variable does not stop the whole sort; exceptions of other types still propagate.
    try
    {
        return h->GetValorVariable(variable);
    }
    catch (const std::exception&)
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The variable name is moved into the lambda, so the key keeps its own copy after the caller's
// string is gone.
TClaveOrden PorVariable(std::string clave, std::string variable)
{
    return {std::move(clave), [variable = std::move(variable)](const TAgrupableItem& i)
            {
                return ValorVariable(i, variable);
            }};
}

// Members of a class other than T give NaN. The getter's result is cast to double, so bool getters
// sort false (0) before true (1).
template <class T, class F> TClaveOrden PorFuncion(std::string clave, F f)
{
    return {std::move(clave), [f](const TAgrupableItem& i)
            {
                const auto* e = dynamic_cast<const T*>(&i);
                return e != nullptr ? static_cast<double>(f(*e))
                                    : std::numeric_limits<double>::quiet_NaN();
            }};
}

// Diferencia de carga entre los extremos de un arco.
double Hdif(const TTubo& t)
{
    // Both ends are dereferenced, so they must be set. Example: LGH 52.0 at the start and 48.5 at
    // the end gives 3.5; if either end lacks LGH, the result is NaN.
    return ValorVariable(*t.GetUnionIni(), "LGH") - ValorVariable(*t.GetUnionFin(), "LGH");
}

// Shared by the source and tank groups. The display name differs from the variable name except for
// X, Y, Z and LGH.
void AgregarClavesFuente(std::vector<TClaveOrden>& c)
{
    c.push_back(PorVariable("X", "X"));
    c.push_back(PorVariable("Y", "Y"));
    c.push_back(PorVariable("Z", "Z"));
    c.push_back(PorVariable("Demanda", "DEMANDA"));
    c.push_back(PorVariable("Presion", "PRESION"));
    c.push_back(PorVariable("LGH", "LGH"));
    c.push_back(PorVariable("Concentracion", "CONCENTRACION"));
    c.push_back(PorVariable("Edad", "EDAD"));
}

// Gives the texts that the string overload of AplicarOperacion accepts; Sustitucion, and any value
// outside the listed cases, yields "SUSTITUCION".
std::string TextoOperacion(TOperacionGrupo op)
{
    switch (op)
    {
        case TOperacionGrupo::Suma:
            return "SUMA";
        case TOperacionGrupo::Resta:
            return "RESTA";
        case TOperacionGrupo::Multiplicacion:
            return "MULTIPLICACION";
        case TOperacionGrupo::Division:
            return "DIVISION";
        case TOperacionGrupo::Sustitucion:
            break;
    }
    return "SUSTITUCION";
}
} // namespace

// The base is initialized before the members, so it receives id_ before the move into nombre
// empties it; nombre starts as the ID but SetNombre can change it later.
TGrupo::TGrupo(std::string id_, std::string descripcion_, std::string tipo_)
    : TAgrupableItem(id_)
    , nombre(std::move(id_))
    , descripcion(std::move(descripcion_))
    , tipo(std::move(tipo_))
{
}

// upper_bound finds the first member whose ID sorts after the new one, so equal IDs go behind the
// existing ones. This keeps the list ordered only if it was already in ID order; after AddAlFinal,
// call OrdenarPorID first. Inserting at index 2 returns 3.
int TGrupo::Add(TAgrupableItem* item)
{
    const TClaveID clave(item->GetID());
    const auto pos = std::upper_bound(miembros.begin(), miembros.end(), clave,
                                      [](const TClaveID& c, const TAgrupableItem* m)
                                      { return MenorClaveID(c, TClaveID(m->GetID())); });
    const auto i = miembros.insert(pos, item);
    return static_cast<int>(i - miembros.begin()) + 1;
}

bool TGrupo::Contains(const TAgrupableItem* item) const
{
    // Compares pointers, not IDs, with a linear scan.
    return std::find(miembros.begin(), miembros.end(), item) != miembros.end();
}

TAgrupableItem* TGrupo::Get(int i) const
{
    // Valid range is 1..Count(); on an empty group every index throws.
    if (i < 1)
    {
        throw TExcepcion("Index debe ser mayor o igual a 1");
    }
    if (i > Count())
    {
        throw TExcepcion("Index debe ser menor que " + std::to_string(Count()));
    }
    return miembros[static_cast<std::size_t>(i - 1)];
}

void TGrupo::Clear()
{
    miembros.clear();
    // Back to the before-first state, so Current returns null until First is called.
    cursor = -1;
}

TAgrupableItem* TGrupo::Current() const
{
    // Null whenever the cursor is outside 0..Count()-1, and always on an empty group.
    return Eof() || Bof() ? nullptr : miembros[static_cast<std::size_t>(cursor)];
}

void TGrupo::OrdenarPorID()
{
    ::OrdenarPorID(miembros,
                   [](const TAgrupableItem* m) -> const std::string& { return m->GetID(); });
}

void TGrupo::SortBy(const std::string& clave)
{
    // "ID" and "Consecutivo" are tested before the class keys, so a subclass key with either name
    // is never reached.
    if (clave == "ID")
    {
        OrdenarPorID();
        return;
    }
    if (clave == "Consecutivo")
    {
        // Stable, so members with equal Consecutivo keep their relative order.
        std::stable_sort(miembros.begin(), miembros.end(),
                         [](const TAgrupableItem* a, const TAgrupableItem* b)
                         { return a->GetConsecutivo() < b->GetConsecutivo(); });
        return;
    }
    std::vector<TClaveOrden> claves;
    ClavesOrden(claves);
    const auto c = std::find_if(claves.begin(), claves.end(),
                                [&](const TClaveOrden& k) { return k.clave == clave; });
    // An unknown key leaves the order unchanged and raises no error.
    if (c == claves.end())
    {
        return;
    }

    // Un valor por miembro, calculado una vez; los que no lo tienen (NaN) al final.
    struct TPar
    {
        double valor;
        TAgrupableItem* miembro;
    };

    // Each value is computed once per member; otherwise the comparator would call the
    // std::function, and its dynamic_cast, on every comparison.
    std::vector<TPar> pares;
    pares.reserve(miembros.size());
    for (TAgrupableItem* m : miembros)
    {
        pares.push_back({c->valor(*m), m});
    }
    std::stable_sort(pares.begin(), pares.end(),
                     [](const TPar& a, const TPar& b)
                     {
                         // Comparing with < alone would not be a strict weak ordering when NaN is
                         // present. Here NaN ranks above every number and equal to another NaN:
                         // values 3, NaN, 1 sort to 1, 3, NaN, and NaN members keep their relative
                         // order.
                         if (std::isnan(a.valor) || std::isnan(b.valor))
                         {
                             return !std::isnan(a.valor) && std::isnan(b.valor);
                         }
                         return a.valor < b.valor;
                     });
    // pares has one entry per member, so the sorted pointers are written back by index.
    for (std::size_t i = 0; i < pares.size(); ++i)
    {
        miembros[i] = pares[i].miembro;
    }
}

std::vector<std::string> TGrupo::GetClavesOrden() const
{
    // Builds the full key list only to collect the names, in the order the class adds them.
    std::vector<TClaveOrden> claves;
    ClavesOrden(claves);
    std::vector<std::string> r;
    for (const auto& c : claves)
    {
        r.push_back(c.clave);
    }
    return r;
}

// The base group adds no keys, so a plain TGrupo sorts only by "ID" or "Consecutivo".
void TGrupo::ClavesOrden(std::vector<TClaveOrden>&) const {}

void TGrupo::AplicarOperacion(const std::string& operacion,
                              const std::string& variable,
                              double valor)
{
    // The match is exact and case-sensitive against the five texts.
    for (TOperacionGrupo op :
         {TOperacionGrupo::Suma, TOperacionGrupo::Resta, TOperacionGrupo::Multiplicacion,
          TOperacionGrupo::Division, TOperacionGrupo::Sustitucion})
    {
        if (operacion == TextoOperacion(op))
        {
            AplicarOperacion(op, variable, valor);
            return;
        }
    }
    // An unknown text throws before any member is touched.
    throw TExcepcion("[ TGrupo.AplicarOperacion]:\nLa Operacion = " + operacion
                     + " No esta definida");
}

void TGrupo::AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor)
{
    const std::string etiqueta = std::string("[TGrupo.") + NombreOperacion(op) + "]";
    // Both checks come before the loop, so a non-finite value or a zero divisor leaves every
    // member unchanged.
    if (!std::isfinite(valor))
    {
        throw TExcepcion(etiqueta + "\nEl valor de la operacion debe ser un número finito");
    }
    if (op == TOperacionGrupo::Division && valor == 0.0)
    {
        throw TExcepcion(etiqueta + "\nNo se puede dividir entre cero");
    }
    // If member k fails, the members before it stay changed; an exception of any type is passed to
    // RelanzarConEtiqueta with the operation label.
    try
    {
        for (TAgrupableItem* m : miembros)
        {
            // Calls the member's virtual override; for a nested TGrupo this re-enters
            // AplicarOperacion, which repeats the checks.
            switch (op)
            {
                case TOperacionGrupo::Suma:
                    m->AplicarSuma(variable, valor);
                    break;
                case TOperacionGrupo::Resta:
                    m->AplicarResta(variable, valor);
                    break;
                case TOperacionGrupo::Multiplicacion:
                    m->AplicarMultiplicacion(variable, valor);
                    break;
                case TOperacionGrupo::Division:
                    m->AplicarDivision(variable, valor);
                    break;
                case TOperacionGrupo::Sustitucion:
                    m->AplicarSustitucion(variable, valor);
                    break;
            }
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta(etiqueta);
    }
}

void TGrupo::AplicarSuma(const std::string& variable, double valor)
{
    // These overrides let a group be a member of another group; each one forwards to the enum
    // form.
    AplicarOperacion(TOperacionGrupo::Suma, variable, valor);
}

void TGrupo::AplicarResta(const std::string& variable, double valor)
{
    AplicarOperacion(TOperacionGrupo::Resta, variable, valor);
}

void TGrupo::AplicarMultiplicacion(const std::string& variable, double valor)
{
    AplicarOperacion(TOperacionGrupo::Multiplicacion, variable, valor);
}

void TGrupo::AplicarDivision(const std::string& variable, double valor)
{
    AplicarOperacion(TOperacionGrupo::Division, variable, valor);
}

void TGrupo::AplicarSustitucion(const std::string& variable, double valor)
{
    AplicarOperacion(TOperacionGrupo::Sustitucion, variable, valor);
}

bool TGrupo::Admite(const TAgrupableItem& item) const
{
    // With the default tipo "ITEM", every element is admitted.
    return AdmiteTipo(tipo, item);
}

void TGrupo::SaveToFile(const std::string& archivo) const
{
    std::vector<std::string> lineas;
    lineas.reserve(miembros.size());
    for (const TAgrupableItem* m : miembros)
    {
        // Only IDs are written, one per member, in the current order.
        lineas.push_back("ID = " + m->GetID());
    }
    EscribirLineasTexto(archivo, lineas);
}

bool TGrupo::Quitar(const TAgrupableItem* item)
{
    // Removes every copy of the pointer; duplicates are possible because Add does not check for
    // them.
    const auto n = std::erase(miembros, item);
    // Keeps the cursor on a valid index after the list shrinks: with Count 5 and cursor 4,
    // removing one gives cursor 3. An emptied group gets -1.
    if (cursor >= Count())
    {
        cursor = Count() - 1;
    }
    return n > 0;
}

bool TGrupo::Reemplazar(const TAgrupableItem* viejo, TAgrupableItem* nuevo)
{
    bool habia = false;
    // Replaces every occurrence. The order is not re-sorted, so nuevo may sit out of ID order, and
    // the cursor is unchanged.
    for (TAgrupableItem*& m : miembros)
    {
        if (m == viejo)
        {
            m = nuevo;
            habia = true;
        }
    }
    return habia;
}

// ---- Claves de las clases ----

void TGrupoUnion::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // Coordinates are read by variable name, the rest through TUnion getters; Activa and Marcado
    // sort as 0/1.
    c.push_back(PorVariable("X", "X"));
    c.push_back(PorVariable("Y", "Y"));
    c.push_back(PorVariable("Z", "Z"));
    c.push_back(PorFuncion<TUnion>("Valor", [](const TUnion& u) { return u.GetValor(); }));
    c.push_back(PorFuncion<TUnion>("Activa", [](const TUnion& u) { return u.IsActivo(); }));
    c.push_back(PorFuncion<TUnion>("Marcado", [](const TUnion& u) { return u.IsMarcada(); }));
    c.push_back(PorFuncion<TUnion>("NumArcos", [](const TUnion& u) { return u.CountArcos(); }));
}

void TGrupoNodo::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // Node keys follow the union keys. If two keys share a name, the find_if in SortBy picks the
    // first one.
    TGrupoUnion::ClavesOrden(c);
    for (const char* v : {"DEMANDA_BASE", "PRESION", "LGH", "CONCENTRACION", "EDAD"})
    {
        c.push_back(PorVariable(v, v));
    }
}

void TGrupoFuente::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    AgregarClavesFuente(c);
}

void TGrupoTanque::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // A tank group has all the source keys plus its own flow and level keys.
    AgregarClavesFuente(c);
    c.push_back(PorVariable("CaudalBaseEntrada", "CAUDAL_BASE_ENTRADA"));
    c.push_back(PorVariable("CaudalBaseSalida", "CAUDAL_BASE_SALIDA"));
    c.push_back(PorVariable("CaudalEntrada", "CAUDAL_ENTRADA"));
    c.push_back(PorVariable("CaudalSalida", "CAUDAL_SALIDA"));
    c.push_back(PorVariable("NivelDesbordamiento", "NIVEL_DESBORDAMIENTO"));
    c.push_back(PorVariable("NivelMaximo", "NIVEL_MAX"));
    c.push_back(PorVariable("NivelMinimo", "NIVEL_MIN"));
}

void TGrupoTubo::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // For these keys the display name is the variable name itself.
    for (const char* v : {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "CAUDAL"})
    {
        c.push_back(PorVariable(v, v));
    }
    c.push_back(PorVariable("Velocidad", "VELOCIDAD"));
    c.push_back(PorVariable("Reynolds", "REYNOLDS"));
    c.push_back(PorVariable("Pérdidas Totales", "PERDIDAS_TOTALES"));
    c.push_back(PorVariable("Pérdidas por Fricción", "PERDIDAS_FRICCION"));
    c.push_back(PorVariable("Pérdidas Menores", "PERDIDAS_MENORES"));
    c.push_back(PorVariable("Factor De Fricción", "FACTOR_FRICCION"));
    c.push_back(PorVariable("Tiempo de Retención", "TIEMPO_RETENCION"));
    c.push_back(PorVariable("Volumen", "VOLUMEN"));
    c.push_back(PorFuncion<TTubo>("Hdif", [](const TTubo& t) { return Hdif(t); }));
    c.push_back(
        PorFuncion<TTubo>("DistanciaMinima", [](const TTubo& t) { return t.GetDistanciaMedia(); }));
    // Example: Hdif 3.5 over a length of 700 gives 0.005. A zero length gives NaN, which sorts
    // last, instead of dividing by zero.
    c.push_back(PorFuncion<TTubo>(
        "H/L", [](const TTubo& t)
        { return t.GetLongitud() != 0.0 ? Hdif(t) / t.GetLongitud() : std::nan(""); }));
}

void TGrupoValvula::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // Valve keys are the pipe keys plus three valve variables.
    TGrupoTubo::ClavesOrden(c);
    for (const char* v : {"POS_VALVULA", "Z_VALVULA", "PERDIDAS_VALVULA"})
    {
        c.push_back(PorVariable(v, v));
    }
}

void TGrupoValvulaClase::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    TGrupoValvula::ClavesOrden(c);
    // The names in propias are appended after the valve keys, each used both as key name and as
    // variable.
    for (const std::string& v : propias)
    {
        c.push_back(PorVariable(v, v));
    }
}

void TGrupoBomba::ClavesOrden(std::vector<TClaveOrden>& c) const
{
    // Pump keys are the pipe keys plus the curve points, which are read through getters.
    TGrupoTubo::ClavesOrden(c);
    c.push_back(PorFuncion<TBomba>("H1", [](const TBomba& b) { return b.GetH1(); }));
    c.push_back(PorFuncion<TBomba>("H2", [](const TBomba& b) { return b.GetH2(); }));
    c.push_back(PorFuncion<TBomba>("H3", [](const TBomba& b) { return b.GetH3(); }));
    c.push_back(PorFuncion<TBomba>("Q1", [](const TBomba& b) { return b.GetQ1(); }));
    c.push_back(PorFuncion<TBomba>("Q2", [](const TBomba& b) { return b.GetQ2(); }));
    c.push_back(PorFuncion<TBomba>("Q3", [](const TBomba& b) { return b.GetQ3(); }));
    c.push_back(PorVariable("CABEZA_BOMBA", "CABEZA_BOMBA"));
}

// ---- Tipos ----

namespace
{
bool EsValvulaDe(const TAgrupableItem& i, const char* clase)
{
    const auto* v = dynamic_cast<const TValvula*>(&i);
    // True only for a valve whose GetTipo text equals the code exactly.
    return v != nullptr && v->GetTipo() == clase;
}
} // namespace

bool EsTipoGrupo(const std::string& tipo)
{
    return EsCodigoGrupo(tipo);
}

bool AdmiteTipo(const std::string& tipo, const TAgrupableItem& i)
{
    // Each check is a dynamic_cast, so an element of a subclass also passes the check for its base
    // class.
    if (tipo == "UNION")
    {
        return dynamic_cast<const TUnion*>(&i) != nullptr;
    }
    if (tipo == "NODO")
    {
        return dynamic_cast<const TNodo*>(&i) != nullptr;
    }
    if (tipo == "FUENTE")
    {
        return dynamic_cast<const TFuente*>(&i) != nullptr;
    }
    if (tipo == "EMBALSE")
    {
        return dynamic_cast<const TEmbalse*>(&i) != nullptr;
    }
    if (tipo == "TANQUE")
    {
        return dynamic_cast<const TTanque*>(&i) != nullptr;
    }
    if (tipo == "ARCO")
    {
        return dynamic_cast<const TArco*>(&i) != nullptr;
    }
    if (tipo == "TUBO")
    {
        return dynamic_cast<const TTubo*>(&i) != nullptr;
    }
    if (tipo == "VALVULA")
    {
        return dynamic_cast<const TValvula*>(&i) != nullptr;
    }
    if (tipo == "BOMBA")
    {
        return dynamic_cast<const TBomba*>(&i) != nullptr;
    }
    // Valve class codes are tried after the generic names. A non-valve gives false, and any other
    // string except "ITEM" admits nothing.
    if (EsCodigoValvula(tipo))
    {
        return EsValvulaDe(i, tipo.c_str());
    }
    return tipo == "ITEM";
}

std::unique_ptr<TGrupo>
CrearGrupo(const std::string& tipo, const std::string& id, const std::string& descripcion)
{
    // "ITEM" is not a case here, even though AdmiteTipo accepts it, so asking for it throws below.
    if (tipo == "UNION")
    {
        return std::make_unique<TGrupoUnion>(id, descripcion);
    }
    if (tipo == "NODO")
    {
        return std::make_unique<TGrupoNodo>(id, descripcion);
    }
    if (tipo == "FUENTE")
    {
        return std::make_unique<TGrupoFuente>(id, descripcion);
    }
    if (tipo == "EMBALSE")
    {
        return std::make_unique<TGrupoEmbalse>(id, descripcion);
    }
    if (tipo == "TANQUE")
    {
        return std::make_unique<TGrupoTanque>(id, descripcion);
    }
    if (tipo == "ARCO")
    {
        return std::make_unique<TGrupoArco>(id, descripcion);
    }
    if (tipo == "TUBO")
    {
        return std::make_unique<TGrupoTubo>(id, descripcion);
    }
    if (tipo == "VALVULA")
    {
        return std::make_unique<TGrupoValvula>(id, descripcion);
    }
    if (tipo == "VRP")
    {
        return std::make_unique<TGrupoVRP>(id, descripcion);
    }
    if (tipo == "VCC")
    {
        return std::make_unique<TGrupoVCC>(id, descripcion);
    }
    if (tipo == "VPG")
    {
        return std::make_unique<TGrupoVPG>(id, descripcion);
    }
    if (tipo == "VRC")
    {
        return std::make_unique<TGrupoVRC>(id, descripcion);
    }
    if (tipo == "CHEQUE")
    {
        return std::make_unique<TGrupoVCheque>(id, descripcion);
    }
    if (tipo == "VBP")
    {
        return std::make_unique<TGrupoVBP>(id, descripcion);
    }
    if (tipo == "VSP")
    {
        return std::make_unique<TGrupoVSP>(id, descripcion);
    }
    if (tipo == "BOMBA")
    {
        return std::make_unique<TGrupoBomba>(id, descripcion);
    }
    throw TExcepcion("[TControlGrupo.GetGrupoVacio]\nEl tipo = " + tipo + " No está definido.");
}
