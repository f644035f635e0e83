/*
 * Builds, for each element type, a registry of TVariable objects from a fixed table of
 * definitions, plus owned copies for the editable and measurable lists and a visible list that
 * only points into the registry. Which variables are visible depends on the TControlEstado flags.
 * Each Set* method and Reset changes those flags and then rebuilds every visible list in place.
 * Lookups go first by type name and then by variable name through a hash index, and an unknown
 * type or variable throws TExcepcion.
 */
#include "Comun/TControlVariable.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Comun/TTiposElemento.h"

#include <optional>
#include <utility>

namespace
{
using F = TFamiliaUnidad;

// Estado en el que una variable es visible.
enum class TCondicion
{
    Siempre,
    Calculado,     // hay resultados
    Concentracion, // hay resultados y concentraciones
    Edad           // hay resultados y edades
};

using C = TCondicion;

// One type's raw definition. The registro order is the registry order, and the mostrables order is
// the display order. Every name in mostrables, editables, medibles and actual must appear in
// registro, which the constructor checks.
struct TDefTipo
{
    std::string tipo;
    std::vector<std::pair<std::string, F>> registro;   // en orden
    std::vector<std::pair<std::string, C>> mostrables; // en orden, con su condición
    std::vector<std::string> editables;
    std::vector<std::string> medibles;
    std::string actual;
};

// Todas las entradas del registro visibles siempre.
std::vector<std::pair<std::string, C>>
SiempreVisibles(const std::vector<std::pair<std::string, F>>& r)
{
    std::vector<std::pair<std::string, C>> m;
    m.reserve(r.size());
    for (const auto& [nombre, familia] : r)
    {
        m.emplace_back(nombre, C::Siempre);
    }
    return m;
}

// Tubo, válvulas y bomba comparten las primeras cinco variables.
const std::vector<std::pair<std::string, F>> kTramo = {{"DIAMETRO", F::Diametro},
                                                       {"LONGITUD", F::Longitud},
                                                       {"RUGOSIDAD", F::Diametro},
                                                       {"COEF_MENORES", F::Adimensional},
                                                       {"VOLUMEN", F::Volumen}};

// Y los resultados hidráulicos de un tramo.
const std::vector<std::pair<std::string, F>> kResultadosTramo = {
    {"CAUDAL", F::Caudal},
    {"VELOCIDAD", F::Velocidad},
    {"TIEMPO_RETENCION", F::Tiempo},
    {"REYNOLDS", F::Adimensional},
    {"FACTOR_FRICCION", F::Adimensional},
    {"PERDIDAS_TOTALES", F::Longitud},
    {"PERDIDAS_FRICCION", F::Longitud},
    {"PERDIDAS_MENORES", F::Longitud}};

// Válvulas: tramo, posición, consignas del tipo y resultados (con la pérdida de la válvula).
TDefTipo Valvula(std::string tipo,
                 const std::vector<std::pair<std::string, F>>& consignas,
                 std::string actual)
{
    // Registry order: the five tramo variables, POS_VALVULA, Z_VALVULA, the consignas, the eight
    // hydraulic results, then PERDIDAS_VALVULA; VRP, for example, ends up with 5+2+1+8+1 = 17
    // entries.
    TDefTipo d;
    d.tipo = std::move(tipo);
    d.actual = std::move(actual);
    d.registro = kTramo;
    d.registro.emplace_back("POS_VALVULA", F::Longitud);
    d.registro.emplace_back("Z_VALVULA", F::Longitud);
    d.registro.insert(d.registro.end(), consignas.begin(), consignas.end());
    // Taken before the results are appended, so only the inputs are marked Siempre; moving it
    // below the loop would also mark the results, and the loop would then add them again, which
    // the constructor rejects as duplicates.
    d.mostrables = SiempreVisibles(d.registro);
    for (const auto& [nombre, familia] : kResultadosTramo)
    {
        d.registro.emplace_back(nombre, familia);
        d.mostrables.emplace_back(nombre, C::Calculado);
    }
    d.registro.emplace_back("PERDIDAS_VALVULA", F::Longitud);
    d.mostrables.emplace_back("PERDIDAS_VALVULA", C::Calculado);
    // VOLUMEN is registered and always visible but not editable.
    d.editables = {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "POS_VALVULA", "Z_VALVULA"};
    for (const auto& consigna : consignas)
    {
        d.editables.push_back(consigna.first);
    }
    d.medibles = {"CAUDAL", "VELOCIDAD", "PERDIDAS_VALVULA"};
    return d;
}

// Built anew on each call; the constructor walks the result once. Each brace entry fills TDefTipo
// in field order: tipo, registro, mostrables, editables, medibles, actual.
std::vector<TDefTipo> Definiciones()
{
    const std::vector<std::pair<std::string, F>> xyz = {
        {"X", F::Longitud}, {"Y", F::Longitud}, {"Z", F::Longitud}};
    std::vector<TDefTipo> defs;

    // A union has only coordinates and no measurable variables.
    defs.push_back({"UNION", xyz, SiempreVisibles(xyz), {"X", "Y", "Z"}, {}, "Z"});

    // Each registry entry appears once in mostrables; CONCENTRACION and EDAD need their own flags
    // on top of a calculation, while LGH_Ideal is always shown.
    defs.push_back({"NODO",
                    {{"X", F::Longitud},
                     {"Y", F::Longitud},
                     {"Z", F::Longitud},
                     {"DEMANDA_BASE", F::Caudal},
                     {"Coeficiente_Emisor", F::Caudal_PresionX},
                     {"Exponente_Emisor", F::Adimensional},
                     {"DEMANDA_ACTUAL", F::Caudal},
                     {"CAUDAL_EMISOR", F::Caudal},
                     {"LGH", F::Longitud},
                     {"PRESION", F::Presion},
                     {"EDAD", F::Tiempo},
                     {"CONCENTRACION", F::Concentracion},
                     {"TRAZADOR", F::Adimensional},
                     {"DISTANCIA", F::Longitud},
                     {"LGH_Ideal", F::Longitud}},
                    {{"X", C::Siempre},
                     {"Y", C::Siempre},
                     {"Z", C::Siempre},
                     {"DEMANDA_BASE", C::Siempre},
                     {"Coeficiente_Emisor", C::Siempre},
                     {"Exponente_Emisor", C::Siempre},
                     {"TRAZADOR", C::Siempre},
                     {"DISTANCIA", C::Siempre},
                     {"DEMANDA_ACTUAL", C::Calculado},
                     {"LGH", C::Calculado},
                     {"PRESION", C::Calculado},
                     {"CAUDAL_EMISOR", C::Calculado},
                     {"CONCENTRACION", C::Concentracion},
                     {"EDAD", C::Edad},
                     {"LGH_Ideal", C::Siempre}},
                    {"X", "Y", "Z", "Coeficiente_Emisor", "Exponente_Emisor", "DEMANDA_BASE"},
                    {"PRESION", "LGH"},
                    "DEMANDA_BASE"});

    // Unlike NODO, CONCENTRACION is always visible here and editable, and EDAD only needs a
    // calculation.
    defs.push_back({"EMBALSE",
                    {{"X", F::Longitud},
                     {"Y", F::Longitud},
                     {"Z", F::Longitud},
                     {"LGH", F::Longitud},
                     {"CONCENTRACION", F::Concentracion},
                     {"TRAZADOR", F::Adimensional},
                     {"EDAD", F::Tiempo},
                     {"PROCEDENCIA", F::Adimensional},
                     {"PRESION", F::Presion},
                     {"DEMANDA", F::Caudal},
                     {"DISTANCIA", F::Longitud}},
                    {{"X", C::Siempre},
                     {"Y", C::Siempre},
                     {"Z", C::Siempre},
                     {"LGH", C::Siempre},
                     {"CONCENTRACION", C::Siempre},
                     {"TRAZADOR", C::Siempre},
                     {"DISTANCIA", C::Siempre},
                     {"EDAD", C::Calculado},
                     {"PROCEDENCIA", C::Calculado},
                     {"PRESION", C::Calculado},
                     {"DEMANDA", C::Calculado}},
                    {"X", "Y", "Z", "LGH", "CONCENTRACION", "TRAZADOR"},
                    {"PROCEDENCIA", "EDAD", "PRESION"},
                    "LGH"});

    // NIVEL is always visible although it is a per-step result; TRAZADOR is also measurable.
    defs.push_back({"TANQUE",
                    {{"X", F::Longitud},
                     {"Y", F::Longitud},
                     {"Z", F::Longitud},
                     {"LGH", F::Longitud},
                     {"CONCENTRACION", F::Concentracion},
                     {"TRAZADOR", F::Adimensional},
                     {"DISTANCIA", F::Longitud},
                     {"NIVEL_DESBORDAMIENTO", F::Longitud},
                     {"NIVEL_MAX", F::Longitud},
                     {"NIVEL_MIN", F::Longitud},
                     {"CAUDAL_BASE_ENTRADA", F::Caudal},
                     {"CAUDAL_BASE_SALIDA", F::Caudal},
                     {"DEMANDA", F::Caudal},
                     {"PROCEDENCIA", F::Adimensional},
                     {"PRESION", F::Presion},
                     {"EDAD", F::Tiempo},
                     {"CAUDAL_ENTRADA", F::Caudal},
                     {"CAUDAL_SALIDA", F::Caudal},
                     // Nivel del agua sobre la cota del tanque (carga − Z), por paso.
                     {"NIVEL", F::Longitud}},
                    {{"X", C::Siempre},
                     {"Y", C::Siempre},
                     {"Z", C::Siempre},
                     {"LGH", C::Siempre},
                     {"CONCENTRACION", C::Siempre},
                     {"TRAZADOR", C::Siempre},
                     {"DISTANCIA", C::Siempre},
                     {"NIVEL_DESBORDAMIENTO", C::Siempre},
                     {"NIVEL_MAX", C::Siempre},
                     {"NIVEL_MIN", C::Siempre},
                     {"CAUDAL_BASE_ENTRADA", C::Siempre},
                     {"CAUDAL_BASE_SALIDA", C::Siempre},
                     {"EDAD", C::Calculado},
                     {"PROCEDENCIA", C::Calculado},
                     {"PRESION", C::Calculado},
                     {"DEMANDA", C::Calculado},
                     {"CAUDAL_ENTRADA", C::Calculado},
                     {"CAUDAL_SALIDA", C::Calculado},
                     {"NIVEL", C::Siempre}},
                    {"X", "Y", "Z", "LGH", "CONCENTRACION", "TRAZADOR", "NIVEL_DESBORDAMIENTO",
                     "NIVEL_MAX", "NIVEL_MIN", "CAUDAL_BASE_ENTRADA", "CAUDAL_BASE_SALIDA"},
                    {"TRAZADOR", "EDAD", "PRESION", "DEMANDA", "CAUDAL_ENTRADA", "CAUDAL_SALIDA"},
                    "LGH"});

    {
        // Same layout as Valvula but with COEFICIENTE_HW after the tramo: 5+1+8 = 14 entries, with
        // the results visible only after a calculation.
        TDefTipo tubo;
        tubo.tipo = "TUBO";
        tubo.registro = kTramo;
        tubo.registro.emplace_back("COEFICIENTE_HW", F::Adimensional);
        tubo.mostrables = SiempreVisibles(tubo.registro);
        for (const auto& [nombre, familia] : kResultadosTramo)
        {
            tubo.registro.emplace_back(nombre, familia);
            tubo.mostrables.emplace_back(nombre, C::Calculado);
        }
        tubo.editables = {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "COEFICIENTE_HW"};
        tubo.medibles = {"CAUDAL", "VELOCIDAD"};
        tubo.actual = "DIAMETRO";
        defs.push_back(std::move(tubo));
    }

    // VALVULA and CHEQUE have no consignas, so their current variable falls back to POS_VALVULA.
    defs.push_back(Valvula("VALVULA", {}, "POS_VALVULA"));
    defs.push_back(Valvula("VRP", {{"P_OBJETIVO", F::Presion}}, "P_OBJETIVO"));
    defs.push_back(Valvula("VBP", {{"CAIDA_PRESION", F::Presion}}, "CAIDA_PRESION"));
    defs.push_back(Valvula("VSP", {{"P_OBJETIVO", F::Presion}}, "P_OBJETIVO"));
    defs.push_back(Valvula("VCC", {{"Q_OBJETIVO", F::Caudal}}, "Q_OBJETIVO"));
    {
        // La válvula general muestra siempre caudal y pérdida total (se editan).
        TDefTipo vpg = Valvula(
            "VPG", {{"ALPHA", F::Alpha}, {"BETA", F::Beta}, {"GAMMA", F::Longitud}}, "DIAMETRO");
        // The mostrables list is rebuilt from scratch so that CAUDAL and PERDIDAS_TOTALES move to
        // Siempre; the 12 Siempre names plus the 7 Calculado ones cover all 19 registry entries
        // exactly once, while medibles is kept from Valvula.
        vpg.mostrables.clear();
        for (const char* v :
             {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "VOLUMEN", "POS_VALVULA",
              "Z_VALVULA", "ALPHA", "BETA", "GAMMA", "CAUDAL", "PERDIDAS_TOTALES"})
        {
            vpg.mostrables.emplace_back(v, C::Siempre);
        }
        for (const char* v : {"VELOCIDAD", "TIEMPO_RETENCION", "REYNOLDS", "FACTOR_FRICCION",
                              "PERDIDAS_FRICCION", "PERDIDAS_MENORES", "PERDIDAS_VALVULA"})
        {
            vpg.mostrables.emplace_back(v, C::Calculado);
        }
        vpg.editables = {"DIAMETRO", "LONGITUD",    "RUGOSIDAD", "COEF_MENORES",
                         "VOLUMEN",  "POS_VALVULA", "Z_VALVULA", "ALPHA",
                         "BETA",     "GAMMA",       "CAUDAL",    "PERDIDAS_TOTALES"};
        defs.push_back(std::move(vpg));
    }
    defs.push_back(Valvula("VRC", {{"% APERTURA", F::Adimensional}}, "% APERTURA"));
    defs.push_back(Valvula("CHEQUE", {}, "POS_VALVULA"));

    {
        // Registry order (tramo, results, curve, POTENCIA, CABEZA_BOMBA) differs from display
        // order (tramo, curve, POTENCIA, results, CABEZA_BOMBA), since mostrables is built
        // independently; the total is 5+8+6+2 = 21 entries.
        TDefTipo bomba;
        bomba.tipo = "BOMBA";
        bomba.registro = kTramo;
        bomba.mostrables = SiempreVisibles(kTramo);
        bomba.registro.insert(bomba.registro.end(), kResultadosTramo.begin(),
                              kResultadosTramo.end());
        const std::vector<std::pair<std::string, F>> curva = {
            {"H1", F::Longitud}, {"H2", F::Longitud}, {"H3", F::Longitud},
            {"Q1", F::Caudal},   {"Q2", F::Caudal},   {"Q3", F::Caudal}};
        bomba.registro.insert(bomba.registro.end(), curva.begin(), curva.end());
        // Potencia constante (0: la bomba sigue su curva).
        bomba.registro.emplace_back("POTENCIA", F::Potencia);
        bomba.registro.emplace_back("CABEZA_BOMBA", F::Longitud);
        for (const auto& punto : curva)
        {
            bomba.mostrables.emplace_back(punto.first, C::Siempre);
        }
        bomba.mostrables.emplace_back("POTENCIA", C::Siempre);
        for (const auto& resultado : kResultadosTramo)
        {
            bomba.mostrables.emplace_back(resultado.first, C::Calculado);
        }
        bomba.mostrables.emplace_back("CABEZA_BOMBA", C::Calculado);
        bomba.editables = {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "H1",      "H2",
                           "H3",       "Q1",       "Q2",        "Q3",           "POTENCIA"};
        bomba.medibles = {"CAUDAL", "VELOCIDAD", "CABEZA_BOMBA"};
        bomba.actual = "DIAMETRO";
        defs.push_back(std::move(bomba));
    }

    {
        // Tank geometries have no measurable variables; their DIAMETRO uses the Longitud family,
        // independent of the tramo's DIAMETRO because each type has its own index.
        const std::vector<std::pair<std::string, F>> cilindro = {{"ALTURA", F::Longitud},
                                                                 {"DIAMETRO", F::Longitud}};
        defs.push_back({"CILINDRO",
                        cilindro,
                        SiempreVisibles(cilindro),
                        {"DIAMETRO", "ALTURA"},
                        {},
                        "ALTURA"});
        const std::vector<std::pair<std::string, F>> prisma = {
            {"ALTURA", F::Longitud}, {"ANCHO", F::Longitud}, {"LARGO", F::Longitud}};
        defs.push_back({"PRISMA_PLANO",
                        prisma,
                        SiempreVisibles(prisma),
                        {"ALTURA", "ANCHO", "LARGO"},
                        {},
                        "ALTURA"});
    }

    // Puntos de dibujo de los tubos: sólo posición, siempre visible.
    defs.push_back({"VERTICE", xyz, SiempreVisibles(xyz), {}, {}, "Z"});
    return defs;
}

// Concentracion and Edad also need IsCalculado.
bool Cumple(TCondicion condicion, const TControlEstado& estado)
{
    switch (condicion)
    {
        case C::Siempre:
            return true;
        case C::Calculado:
            return estado.IsCalculado();
        case C::Concentracion:
            return estado.IsCalculado() && estado.IsConcentracion();
        case C::Edad:
            return estado.IsCalculado() && estado.IsEdad();
    }
    // Reached only by a value outside the enumerators, which is never visible.
    return false;
}

// Marked noreturn so callers need no return statement after calling it.
[[noreturn]] void NoEncontrada(const std::string& variable)
{
    throw TExcepcion("No se encontró el Item con ID = " + variable);
}

// Module name passed as the last argument of every Asegurar call here.
const char* const kUnidad = "Comun/TControlVariable";
} // namespace

// Per-type state. registro owns the TVariable objects, and indice maps each name to a raw pointer
// into registro and its optional visibility condition. editables and medibles hold separate
// TVariable objects built from name and family, so SetUnidad changes only the registry objects.
struct TControlVariable::TTipo
{
    struct TEntrada
    {
        TVariable* variable;
        // Condición de visibilidad; sin valor, la variable nunca es visible.
        std::optional<TCondicion> condicion;
    };

    std::unique_ptr<TGenericLista> registro;   // propietaria
    std::unique_ptr<TGenericLista> editables;  // propietaria
    std::unique_ptr<TGenericLista> medibles;   // propietaria
    // Filled by RehacerMostrables with raw registry pointers, never with ownership.
    std::unique_ptr<TGenericLista> mostrables; // referencias al registro
    std::unordered_map<std::string, TEntrada> indice;
    // The full display order with conditions, kept so the visible list can be rebuilt after each
    // state change.
    std::vector<std::pair<TVariable*, TCondicion>> ordenMostrable;
    std::string actual;
};

// Built on the first call with the estado singleton; construction runs every table consistency
// check.
TControlVariable& TControlVariable::GetInstance()
{
    static TControlVariable instancia(TControlEstado::GetInstance());
    return instancia;
}

const std::vector<std::string>& TControlVariable::GetTipos()
{
    // Las clases en el orden de su tabla, cada código que agrupa ("UNION",
    // "VALVULA") delante de su primera clase, y luego las geometrías de tanque.
    static const std::vector<std::string> tiposRegistro = []
    {
        std::vector<std::string> r;
        bool uniones = false;
        bool valvulas = false;
        for (const TDatosTipoElemento& t : TiposElemento())
        {
            // std::exchange returns the old flag and sets it, so the first union or valve class
            // gets its group code pushed just before its own code, and later ones add only their
            // code.
            if (t.EsUnion() && !std::exchange(uniones, true))
            {
                r.emplace_back("UNION");
            }
            if (t.EsValvula() && !std::exchange(valvulas, true))
            {
                r.emplace_back("VALVULA");
            }
            r.emplace_back(t.codigo);
        }
        r.emplace_back("CILINDRO");
        r.emplace_back("PRISMA_PLANO");
        return r;
    }();
    return tiposRegistro;
}

TControlVariable::~TControlVariable() = default;

// For each definition, the registry and index are filled first, then conditions and display order,
// then the copies. The current variable is checked last. The visible lists are filled under the
// current estado only after every type is in the map.
TControlVariable::TControlVariable(TControlEstado& estado_)
    : estado(&estado_)
{
    const auto& fabrica = TAppendListFactory::GetInstance();
    for (const TDefTipo& def : Definiciones())
    {
        auto t = std::make_unique<TTipo>();
        t->registro = fabrica.NewList();
        t->editables = fabrica.NewList();
        t->medibles = fabrica.NewList();
        t->mostrables = fabrica.NewList();
        t->actual = def.actual;
        for (const auto& [nombre, familia] : def.registro)
        {
            auto v = std::make_unique<TVariable>(nombre, familia);
            // The index keeps v.get() before ownership moves into the registry on the next line;
            // Asegurar rejects a name repeated within one type.
            Asegurar(t->indice.emplace(nombre, TTipo::TEntrada{v.get(), std::nullopt}).second,
                     "Variable repetida " + def.tipo + "." + nombre, kUnidad);
            t->registro->Add(std::move(v));
        }
        for (const auto& [nombre, condicion] : def.mostrables)
        {
            const auto it = t->indice.find(nombre);
            // The name must be registered and not yet have a condition, so a name listed twice in
            // mostrables fails; names never listed keep no condition and are never visible.
            Asegurar(it != t->indice.end() && !it->second.condicion,
                     "Variable visible fuera del registro " + def.tipo + "." + nombre, kUnidad);
            it->second.condicion = condicion;
            t->ordenMostrable.emplace_back(it->second.variable, condicion);
        }
        const auto copias = [&](const std::vector<std::string>& nombres, TGenericLista& lista)
        {
            for (const auto& nombre : nombres)
            {
                const auto it = t->indice.find(nombre);
                Asegurar(it != t->indice.end(),
                         "Variable fuera del registro " + def.tipo + "." + nombre, kUnidad);
                // Takes the family from the registry entry, so each copy has the same family as
                // the registered variable.
                lista.Add(std::make_unique<TVariable>(nombre, it->second.variable->GetFamilia()));
            }
        };
        copias(def.editables, *t->editables);
        copias(def.medibles, *t->medibles);
        Asegurar(t->indice.contains(def.actual), "Variable actual fuera del registro", kUnidad);
        tipos.emplace(def.tipo, std::move(t));
    }
    RehacerMostrables();
}

// conIgual only changes the wording of the error message.
TControlVariable::TTipo& TControlVariable::Tipo(const std::string& tipo, bool conIgual)
{
    const auto it = tipos.find(tipo);
    if (it == tipos.end())
    {
        throw TExcepcion((conIgual ? "El tipo = " : "El tipo ") + tipo + " NO esta definido");
    }
    return *it->second;
}

const TControlVariable::TTipo& TControlVariable::Tipo(const std::string& tipo, bool conIgual) const
{
    // Reuses the non-const lookup, which does not modify the map.
    return const_cast<TControlVariable*>(this)->Tipo(tipo, conIgual);
}

// Throws for an unknown type and, through NoEncontrada, for a name not in that type's registry,
// visible or not.
TVariable& TControlVariable::Registro(const std::string& tipo, const std::string& variable)
{
    TTipo& t = Tipo(tipo, false);
    const auto it = t.indice.find(variable);
    if (it == t.indice.end())
    {
        NoEncontrada(variable);
    }
    return *it->second.variable;
}

const TVariable& TControlVariable::Registro(const std::string& tipo,
                                            const std::string& variable) const
{
    return const_cast<TControlVariable*>(this)->Registro(tipo, variable);
}

// An unknown type throws instead of returning false; visibility is not considered.
bool TControlVariable::ExisteVariable(const std::string& tipo, const std::string& variable) const
{
    return Tipo(tipo, true).indice.contains(variable);
}

const std::string& TControlVariable::GetUnidad(const std::string& tipo,
                                               const std::string& variable) const
{
    return Registro(tipo, variable).GetUnidad();
}

const TUnidades& TControlVariable::GetUnidades(const std::string& tipo,
                                               const std::string& variable) const
{
    return Registro(tipo, variable).GetUnidades();
}

const TVariable& TControlVariable::GetVariable(const std::string& tipo,
                                               const std::string& variable) const
{
    return Registro(tipo, variable);
}

void TControlVariable::SetUnidad(const std::string& tipo,
                                 const std::string& variable,
                                 std::string_view unidad)
{
    Registro(tipo, variable).SetUnidad(unidad);
}

// Sets every registry variable to the ID of its SI unit; the editable and measurable copies are
// not touched.
void TControlVariable::RestablecerUnidades()
{
    for (auto& [nombre, t] : tipos)
    {
        for (auto& [variable, entrada] : t->indice)
        {
            entrada.variable->SetUnidad(entrada.variable->GetUnidadItemSI().GetID());
        }
    }
}

const std::string& TControlVariable::GetVariableActual(const std::string& tipo) const
{
    return Tipo(tipo, true).actual;
}

// The variable only has to be registered, not currently visible.
void TControlVariable::SetVariableActual(const std::string& tipo, const std::string& variable)
{
    TTipo& t = Tipo(tipo, true);
    if (!t.indice.contains(variable))
    {
        throw TExcepcion("La variable " + variable + " NO es valida para el tipo " + tipo);
    }
    t.actual = variable;
}

// An unregistered variable, one with no condition and one whose condition fails all throw the same
// not-found error.
const TVariable& TControlVariable::GetVariableMostrable(const std::string& tipo,
                                                        const std::string& variable) const
{
    const TTipo& t = Tipo(tipo, true);
    const auto it = t.indice.find(variable);
    if (it == t.indice.end() || !it->second.condicion || !Cumple(*it->second.condicion, *estado))
    {
        NoEncontrada(variable);
    }
    return *it->second.variable;
}

// Only visible variables convert: NODO PRESION, for example, throws until a calculation has been
// marked.
double TControlVariable::ConvertirDeSI(const std::string& tipo,
                                       const std::string& variable,
                                       double x) const
{
    return GetVariableMostrable(tipo, variable).ConvertirDeSI(x);
}

double
TControlVariable::ConvertirASI(const std::string& tipo, const std::string& variable, double x) const
{
    return GetVariableMostrable(tipo, variable).ConvertirASI(x);
}

const TGenericLista& TControlVariable::GetVariables(const std::string& tipo) const
{
    return *Tipo(tipo, true).registro;
}

const TGenericLista& TControlVariable::GetVariablesMostrables(const std::string& tipo) const
{
    return *Tipo(tipo, true).mostrables;
}

const TGenericLista& TControlVariable::GetVariablesEditables(const std::string& tipo) const
{
    return *Tipo(tipo, true).editables;
}

const TGenericLista& TControlVariable::GetVariablesMedibles(const std::string& tipo) const
{
    return *Tipo(tipo, true).medibles;
}

void TControlVariable::RehacerMostrables()
{
    // Se vacía y rellena la misma lista: quien guarde una referencia a ella la ve al día.
    for (auto& [nombre, t] : tipos)
    {
        // Clearing leaves the registry's objects alone, since the list holds only pointers added
        // below.
        t->mostrables->Clear();
        // Rebuilt in display order: for NODO after a static calculation with no concentrations or
        // ages, the 9 Siempre entries and the 4 Calculado ones are listed and CONCENTRACION and
        // EDAD are left out.
        for (const auto& [variable, condicion] : t->ordenMostrable)
        {
            if (Cumple(condicion, *estado))
            {
                t->mostrables->Add(variable);
            }
        }
    }
}

// concentracion and edad are kept as they were, so they stay set across new calculations until
// Reset.
void TControlVariable::SetCalculadoDinamico()
{
    estado->calculado = true;
    estado->dinamico = true;
    RehacerMostrables();
}

void TControlVariable::SetCalculadoEstatico()
{
    estado->calculado = true;
    estado->dinamico = false;
    RehacerMostrables();
}

// Fails the check unless a calculation was marked first.
void TControlVariable::SetConcentracion()
{
    Asegurar(estado->calculado,
             "[TControlVariable.SetConcentracion]: No hay resultados de un cálculo", kUnidad);
    estado->concentracion = true;
    RehacerMostrables();
}

void TControlVariable::SetEdad()
{
    Asegurar(estado->calculado, "[TControlVariable.SetEdad]: No hay resultados de un cálculo",
             kUnidad);
    estado->edad = true;
    RehacerMostrables();
}

// Clears all four flags, leaving only Siempre variables visible.
void TControlVariable::Reset()
{
    estado->calculado = false;
    estado->dinamico = false;
    estado->concentracion = false;
    estado->edad = false;
    RehacerMostrables();
}
