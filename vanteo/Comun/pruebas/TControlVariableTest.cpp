/*
 * Tests TControlVariable, the registry of variables for each element type, which moves through
 * result states stored in the TControlEstado it is built with. Each test gets a fresh registry. A
 * test moves the state forward with SetCalculadoEstatico, SetConcentracion, SetEdad and
 * SetCalculadoDinamico, and clears it with Reset. At each step it checks which lists each type
 * exposes (all, editable, measurable, shown), which display unit each variable has, how values
 * convert, and which messages failures raise. The helpers turn the 1-based TGenericLista into a
 * vector of IDs so lists can be compared directly.
 */
#include "Comun/TControlVariable.h"

#include "Comun/Excepciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
using F = TFamiliaUnidad;
using Nombres = std::vector<std::string>;

// Walks indices 1..Count(), the way every loop in these tests indexes TGenericLista, and keeps the
// IDs in list order, so comparisons against these vectors check order as well as content.
Nombres NombresDe(const TGenericLista& lista)
{
    Nombres n;
    for (int i = 1; i <= lista.Count(); ++i)
    {
        n.push_back(lista.En(i)->GetID());
    }
    return n;
}

// Linear search over the ID vector; lists here are short, so order-preserving vectors are kept
// rather than sets.
bool Contiene(const Nombres& n, const std::string& nombre)
{
    return std::find(n.begin(), n.end(), nombre) != n.end();
}

// Takes the vector by value so sorting leaves the caller's order intact. After sorting, any
// duplicates sit next to each other, so adjacent_find finds them. An empty list counts as having
// no repeats.
bool SinRepetidos(Nombres n)
{
    std::sort(n.begin(), n.end());
    return std::adjacent_find(n.begin(), n.end()) == n.end();
}

// Members initialise in declaration order, so estado exists before registro is built from it.
// Tests read estado's flags after calling registro's setters, relying on the registry changing
// that same state object.
class TControlVariableTest : public ::testing::Test
{
protected:
    TControlEstado estado;
    TControlVariable registro{estado};
};
} // namespace

// Reglas que cumple cada tipo del registro, cualquiera que sea su lista de
// variables: así una variable nueva no obliga a copiar el registro en la prueba.
TEST_F(TControlVariableTest, CadaTipoCumpleLasReglasDelRegistro)
{
    // Las listas visibles en cada estado, de menos a más resultados.
    const auto visiblesPorEstado = [&](const std::string& tipo)
    {
        std::vector<Nombres> v;
        // Reset first so the first snapshot is the no-results state whatever earlier iterations
        // left. The sequence yields four snapshots, index 0 to 3. SetConcentracion must follow
        // SetCalculadoStatico, because without results it throws (see
        // EstadosYConversionDeResultados).
        registro.Reset();
        v.push_back(NombresDe(registro.GetVariablesMostrables(tipo)));
        registro.SetCalculadoEstatico();
        v.push_back(NombresDe(registro.GetVariablesMostrables(tipo)));
        registro.SetConcentracion();
        v.push_back(NombresDe(registro.GetVariablesMostrables(tipo)));
        // Age is set before the dynamic calculation. A new hydraulic calculation keeps
        // concentration and age flags, so snapshot 3 has every kind of result.
        registro.SetEdad();
        registro.SetCalculadoDinamico();
        v.push_back(NombresDe(registro.GetVariablesMostrables(tipo)));
        // Leave the shared registry in its empty state, so the checks after the lambda see no
        // results.
        registro.Reset();
        return v;
    };

    // Asserted, not expected, so an empty type list cannot make the loop below pass without
    // checking anything.
    ASSERT_FALSE(TControlVariable::GetTipos().empty());
    EXPECT_TRUE(SinRepetidos(TControlVariable::GetTipos()));
    for (const std::string& tipo : TControlVariable::GetTipos())
    {
        SCOPED_TRACE(tipo);
        const Nombres nombres = NombresDe(registro.GetVariables(tipo));
        ASSERT_FALSE(nombres.empty());
        EXPECT_TRUE(SinRepetidos(nombres));
        // For a known type, an unknown variable name yields false rather than an exception; an
        // unknown type throws (see FallosDeTipoYVariable).
        EXPECT_FALSE(registro.ExisteVariable(tipo, "NO_EXISTE"));
        for (const std::string& nombre : nombres)
        {
            SCOPED_TRACE(nombre);
            EXPECT_TRUE(registro.ExisteVariable(tipo, nombre));
            // Un registro nuevo presenta cada variable en la unidad interna.
            const TVariable& v = registro.GetVariable(tipo, nombre);
            // En(1) of a variable's unit list is taken as the internal unit, and a fresh registry
            // must have chosen exactly that one.
            EXPECT_EQ(registro.GetUnidad(tipo, nombre), v.GetUnidades().En(1)->GetID());
            EXPECT_EQ(v.GetUnidades().GetFamilia(), v.GetFamilia());
        }
        // The default current variable has to be one the registry actually holds for the type.
        EXPECT_TRUE(Contiene(nombres, registro.GetVariableActual(tipo)));

        // Editables y medibles: variables del registro, con su familia.
        for (const TGenericLista* l :
             {&registro.GetVariablesEditables(tipo), &registro.GetVariablesMedibles(tipo)})
        {
            // Each entry of the editable and measurable lists is downcast with Como<TVariable>.
            // The name and family must match the registry's own variable of that name, though the
            // object may differ (see UnidadesDePresentacion).
            EXPECT_TRUE(SinRepetidos(NombresDe(*l)));
            for (int i = 1; i <= l->Count(); ++i)
            {
                const auto& v = *Como<TVariable>(l->En(i));
                SCOPED_TRACE(v.GetID());
                ASSERT_TRUE(registro.ExisteVariable(tipo, v.GetID()));
                EXPECT_EQ(v.GetFamilia(), registro.GetVariable(tipo, v.GetID()).GetFamilia());
            }
        }

        // Cada estado muestra lo del anterior y más; con todos los resultados,
        // el registro entero. Lo visible son las entradas del propio registro.
        const auto visibles = visiblesPorEstado(tipo);
        // For every snapshot: no repeats, only registry names, and, from e = 1 on, every name
        // visible in the previous state is still visible.
        for (std::size_t e = 0; e < visibles.size(); ++e)
        {
            SCOPED_TRACE(e);
            EXPECT_TRUE(SinRepetidos(visibles[e]));
            for (const std::string& nombre : visibles[e])
            {
                EXPECT_TRUE(Contiene(nombres, nombre)) << nombre;
            }
            if (e > 0)
            {
                for (const std::string& nombre : visibles[e - 1])
                {
                    EXPECT_TRUE(Contiene(visibles[e], nombre)) << nombre;
                }
            }
        }
        // Sin resultados (tras Reset) la lista visible apunta a las mismas
        // variables del registro: la unidad elegida es una sola.
        const TGenericLista& mostrables = registro.GetVariablesMostrables(tipo);
        // Compares addresses, not names. With no results the shown list must point at the
        // registry's own objects, so a unit chosen through either one is seen by both.
        for (int i = 1; i <= mostrables.Count(); ++i)
        {
            EXPECT_EQ(Como<TVariable>(mostrables.En(i)),
                      &registro.GetVariable(tipo, mostrables.En(i)->GetID()));
        }
        // Sorted copies compare the final snapshot with the full list as sets, since the shown
        // order need not follow registry order.
        Nombres todos = visibles.back();
        Nombres ordenados = nombres;
        std::sort(todos.begin(), todos.end());
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(todos, ordenados);
        // Lo editable se ve sin resultados; lo medible, tras calcular.
        for (const std::string& nombre : NombresDe(registro.GetVariablesEditables(tipo)))
        {
            // Editable variables must already appear in snapshot 0 (no results); measurable ones
            // may wait until snapshot 1 (static calculation).
            EXPECT_TRUE(Contiene(visibles[0], nombre)) << nombre;
        }
        for (const std::string& nombre : NombresDe(registro.GetVariablesMedibles(tipo)))
        {
            EXPECT_TRUE(Contiene(visibles[1], nombre)) << nombre;
        }
    }

    // Los vértices: sus X, Y, Z siempre, fuera de la lista de tipos.
    EXPECT_FALSE(Contiene(TControlVariable::GetTipos(), "VERTICE"));
    // VERTICE is accepted although GetTipos omits it, and all four snapshots give exactly X, Y, Z
    // in that order.
    for (const Nombres& v : visiblesPorEstado("VERTICE"))
    {
        EXPECT_EQ(v, (Nombres{"X", "Y", "Z"}));
    }
    EXPECT_EQ(registro.GetVariableActual("VERTICE"), "Z");
}

// Una muestra fija que los archivos, las tablas y las ventanas dan por sabida:
// los tipos en orden, un nudo entero, una válvula del patrón común y la VPG,
// que se aparta de él.
TEST_F(TControlVariableTest, MuestraFijaDelRegistro)
{
    // Exact order of the type list, which callers index and iterate by position.
    EXPECT_EQ(TControlVariable::GetTipos(),
              (Nombres{"UNION", "NODO", "EMBALSE", "TANQUE", "TUBO", "VALVULA", "VRP", "VBP", "VSP",
                       "VCC", "VPG", "VRC", "CHEQUE", "BOMBA", "CILINDRO", "PRISMA_PLANO"}));

    // Expected NODO registry in order, each with its unit family; the loop below checks position i
    // against nudo[i - 1].
    const std::vector<std::pair<std::string, F>> nudo = {{"X", F::Longitud},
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
                                                         {"LGH_Ideal", F::Longitud}};
    const TGenericLista& lista = registro.GetVariables("NODO");
    // Asserted so the 1-based loop cannot read past the end of nudo.
    ASSERT_EQ(lista.Count(), static_cast<int>(nudo.size()));
    for (int i = 1; i <= lista.Count(); ++i)
    {
        EXPECT_EQ(lista.En(i)->GetID(), nudo[i - 1].first);
        EXPECT_EQ(Como<TVariable>(lista.En(i))->GetFamilia(), nudo[i - 1].second);
    }
    // The editable order is not the registry order: DEMANDA_BASE comes last here, after the
    // emitter values.
    EXPECT_EQ(NombresDe(registro.GetVariablesEditables("NODO")),
              (Nombres{"X", "Y", "Z", "Coeficiente_Emisor", "Exponente_Emisor", "DEMANDA_BASE"}));
    EXPECT_EQ(NombresDe(registro.GetVariablesMedibles("NODO")), (Nombres{"PRESION", "LGH"}));
    EXPECT_EQ(registro.GetVariableActual("NODO"), "DEMANDA_BASE");
    const Nombres siempre = {
        "X",        "Y",        "Z", "DEMANDA_BASE", "Coeficiente_Emisor", "Exponente_Emisor",
        "TRAZADOR", "DISTANCIA"};
    const Nombres conResultados = {"DEMANDA_ACTUAL", "LGH", "PRESION", "CAUDAL_EMISOR"};
    // Builds the expected shown list: the always-visible names, then result names in the order
    // they become available, and LGH_Ideal always last. For example, with no results it gives 8 +
    // 0 + 1 = 9 names.
    const auto visibles = [&](const Nombres& a, const Nombres& b)
    {
        Nombres n = a;
        n.insert(n.end(), b.begin(), b.end());
        n.push_back("LGH_Ideal");
        return n;
    };
    EXPECT_EQ(NombresDe(registro.GetVariablesMostrables("NODO")), visibles(siempre, {}));
    registro.SetCalculadoEstatico();
    Nombres calculado = conResultados;
    EXPECT_EQ(NombresDe(registro.GetVariablesMostrables("NODO")), visibles(siempre, calculado));
    registro.SetConcentracion();
    // Concentration is appended after the base static results, and EDAD after it once age results
    // exist.
    calculado.push_back("CONCENTRACION");
    EXPECT_EQ(NombresDe(registro.GetVariablesMostrables("NODO")), visibles(siempre, calculado));
    registro.SetEdad();
    registro.SetCalculadoDinamico();
    calculado.push_back("EDAD");
    EXPECT_EQ(NombresDe(registro.GetVariablesMostrables("NODO")), visibles(siempre, calculado));
    registro.Reset();

    // Patrón de las válvulas: tramo, posición, la consigna del tipo, resultados.
    const Nombres vrp = {"DIAMETRO",         "LONGITUD",         "RUGOSIDAD",
                         "COEF_MENORES",     "VOLUMEN",          "POS_VALVULA",
                         "Z_VALVULA",        "P_OBJETIVO",       "CAUDAL",
                         "VELOCIDAD",        "TIEMPO_RETENCION", "REYNOLDS",
                         "FACTOR_FRICCION",  "PERDIDAS_TOTALES", "PERDIDAS_FRICCION",
                         "PERDIDAS_MENORES", "PERDIDAS_VALVULA"};
    // All 17 VRP names in order: pipe data, valve position, the type's setpoint P_OBJETIVO, then
    // results.
    EXPECT_EQ(NombresDe(registro.GetVariables("VRP")), vrp);
    EXPECT_EQ(registro.GetVariable("VRP", "P_OBJETIVO").GetFamilia(), F::Presion);
    EXPECT_EQ(registro.GetVariable("VRP", "RUGOSIDAD").GetFamilia(), F::Diametro);
    // Without results only the first eight, up to and including P_OBJETIVO, are shown.
    EXPECT_EQ(NombresDe(registro.GetVariablesMostrables("VRP")),
              Nombres(vrp.begin(), vrp.begin() + 8));
    EXPECT_EQ(registro.GetVariableActual("VRP"), "P_OBJETIVO");

    // La VPG muestra y deja editar el caudal y la pérdida total sin resultados.
    EXPECT_EQ(
        NombresDe(registro.GetVariablesMostrables("VPG")),
        (Nombres{"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "VOLUMEN", "POS_VALVULA",
                 "Z_VALVULA", "ALPHA", "BETA", "GAMMA", "CAUDAL", "PERDIDAS_TOTALES"}));
    // For VPG every shown variable, including CAUDAL and PERDIDAS_TOTALES, is also editable
    // without results.
    EXPECT_EQ(NombresDe(registro.GetVariablesEditables("VPG")),
              NombresDe(registro.GetVariablesMostrables("VPG")));
    EXPECT_EQ(registro.GetVariable("VPG", "ALPHA").GetFamilia(), F::Alpha);
    EXPECT_EQ(registro.GetVariable("VPG", "BETA").GetFamilia(), F::Beta);
    EXPECT_EQ(registro.GetVariableActual("VPG"), "DIAMETRO");
}

// Result variables cannot be reached for conversion until their state flag is set; the failure
// comes as the item-not-found message.
TEST_F(TControlVariableTest, EstadosYConversionDeResultados)
{
    EXPECT_FALSE(estado.IsCalculado());
    EXPECT_THAT([&] { registro.ConvertirDeSI("NODO", "PRESION", 9806); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = PRESION"));
    registro.SetCalculadoEstatico();
    EXPECT_TRUE(estado.IsEstatico());
    EXPECT_FALSE(estado.IsDinamico());
    registro.SetUnidad("NODO", "PRESION", "M.C.A.");
    // With M.C.A. as display unit, whose factor is 9806 Pa, 19612 Pa converts to 19612 / 9806 = 2.
    EXPECT_DOUBLE_EQ(registro.ConvertirDeSI("NODO", "PRESION", 19612), 2);
    EXPECT_THAT([&] { registro.ConvertirDeSI("NODO", "CONCENTRACION", 1); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = CONCENTRACION"));
    registro.SetConcentracion();
    // A freshly chosen unit for concentration converts 1 to 1, and age 60 to 60; both are in their
    // internal units.
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "CONCENTRACION", 1), 1);

    registro.SetEdad();
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "EDAD", 60), 60);
    registro.SetCalculadoDinamico();
    EXPECT_TRUE(estado.IsDinamico());
    EXPECT_FALSE(estado.IsEstatico());
    // Un cálculo hidráulico nuevo no borra concentraciones ni edades; sólo Reset.
    EXPECT_TRUE(estado.IsConcentracion());
    // Only Reset clears these flags: the dynamic calculation switched static off but left
    // concentration and age on.
    EXPECT_TRUE(estado.IsEdad());
    registro.Reset();
    EXPECT_FALSE(estado.IsCalculado() || estado.IsDinamico() || estado.IsConcentracion()
                 || estado.IsEdad());
    registro.SetCalculadoEstatico();
    // After Reset and a new static calculation, age is unreachable again, in ConvertirASI as in
    // ConvertirDeSI.
    EXPECT_THAT([&] { registro.ConvertirASI("NODO", "EDAD", 1); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = EDAD"));
    // La selección de unidad sobrevive a los cambios de estado.
    EXPECT_EQ(registro.GetUnidad("NODO", "PRESION"), "M.C.A.");

    registro.Reset();
    EXPECT_THAT([&] { registro.SetConcentracion(); },
                ThrowsMessage<AssertionException>(::testing::HasSubstr(
                    "[TControlVariable.SetConcentracion]: No hay resultados de un cálculo")));
    EXPECT_THAT([&] { registro.SetEdad(); }, ThrowsMessage<AssertionException>(::testing::HasSubstr(
                                                 "[TControlVariable.SetEdad]: No hay resultados")));
    EXPECT_FALSE(estado.IsConcentracion() || estado.IsEdad());
}

TEST_F(TControlVariableTest, ListaVisibleSigueAlEstadoSinCambiarDeObjeto)
{
    const TGenericLista& visibles = registro.GetVariablesMostrables("TUBO");
    // Las cinco del tramo y el coeficiente de Hazen–Williams.
    EXPECT_EQ(visibles.Count(), 6);
    registro.SetCalculadoEstatico();
    EXPECT_EQ(&visibles, &registro.GetVariablesMostrables("TUBO"));
    // The same list object grows from 6 to 14 entries after the static calculation; a reference
    // taken earlier stays valid and current.
    EXPECT_EQ(visibles.Count(), 14);
    // Las entradas visibles son las del registro: comparten la unidad elegida.
    registro.SetUnidad("TUBO", "CAUDAL", "Lps");
    // The seventh entry is the first added by the calculation. Its unit reads "Lps" only because
    // it is the same object as the registry's CAUDAL.
    EXPECT_EQ(Como<TVariable>(visibles.En(7))->GetUnidad(), "Lps");
}

// Diameter in Milimetros uses factors 0.001 to and 1000 from the internal metres: 0.15 m gives 150
// and 100 mm gives 0.1 m.
TEST_F(TControlVariableTest, UnidadesDePresentacion)
{
    registro.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    EXPECT_DOUBLE_EQ(registro.ConvertirDeSI("TUBO", "DIAMETRO", 0.15), 150);
    EXPECT_DOUBLE_EQ(registro.ConvertirASI("TUBO", "DIAMETRO", 100), 0.1);
    // "Kilometros" es de la familia de longitudes, no de la de diámetros.
    EXPECT_THAT([&] { registro.SetUnidad("TUBO", "DIAMETRO", "Kilometros"); },
                ThrowsMessage<TExcepcion>("La unidad Kilometros NO es valida para la variable "
                                          "DIAMETRO"));
    // A rejected SetUnidad leaves the earlier choice in place.
    EXPECT_EQ(registro.GetUnidad("TUBO", "DIAMETRO"), "Milimetros");

    // ("UNION","X") y ("NODO","X") son variables distintas.
    registro.SetUnidad("UNION", "X", "Kilometros");
    // Setting UNION's X to Kilometros leaves NODO's X in Metros. 2500 m shows as 2.5 for UNION and
    // 2500 for NODO.
    EXPECT_EQ(registro.GetUnidad("NODO", "X"), "Metros");
    EXPECT_EQ(registro.ConvertirDeSI("UNION", "X", 2500), 2.5);
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "X", 2500), 2500);

    // Las editables y medibles siguen en la unidad interna.
    registro.SetUnidad("NODO", "PRESION", "PSI");
    // The measurable list keeps separate objects that stay in the internal unit, Pascales, even
    // after PSI was chosen for the registry's PRESION.
    const auto& medible = *Como<TVariable>(registro.GetVariablesMedibles("NODO").En(1));
    EXPECT_EQ(medible.GetID(), "PRESION");
    EXPECT_EQ(medible.GetUnidad(), "Pascales");
    const auto& editable = *Como<TVariable>(registro.GetVariablesEditables("TUBO").En(1));
    EXPECT_EQ(editable.GetUnidad(), "Metros");

    // Un nombre guardado en Windows-1252 se reconoce y se guarda en UTF-8.
    registro.SetUnidad("NODO", "DEMANDA_BASE",
                       "MegaGal\xF3n/d\xED"
                       "a");
    // The byte-escaped name is matched to the catalogue unit and stored under the catalogue's own
    // spelling. Converting 1 uses that unit's stored factor to m^3/s.
    EXPECT_EQ(registro.GetUnidad("NODO", "DEMANDA_BASE"), "MegaGalón/día");
    EXPECT_DOUBLE_EQ(registro.ConvertirASI("NODO", "DEMANDA_BASE", 1), 0.0438126363889);

    EXPECT_EQ(registro.GetUnidades("VRP", "P_OBJETIVO").GetFamilia(), F::Presion);
    // NaN is refused by the variable itself, as UnidadException, before any conversion.
    EXPECT_THAT([&] { registro.ConvertirASI("NODO", "DEMANDA_BASE", std::nan("")); },
                ThrowsMessage<UnidadException>(
                    "[TVariable.ConvertirASI]: El valor de DEMANDA_BASE NO es un número"));

    // RestablecerUnidades puts each variable back to En(1) of its unit list, undoing the four
    // choices made above.
    registro.RestablecerUnidades();
    for (const auto& [tipo, variable] : {std::pair{"TUBO", "DIAMETRO"},
                                         {"UNION", "X"},
                                         {"NODO", "PRESION"},
                                         {"NODO", "DEMANDA_BASE"}})
    {
        EXPECT_EQ(registro.GetUnidad(tipo, variable),
                  registro.GetUnidades(tipo, variable).En(1)->GetID());
    }
}

// Two message texts are pinned: type-list lookups say "El tipo = FOO", unit operations say "El
// tipo FOO".
TEST_F(TControlVariableTest, FallosDeTipoYVariable)
{
    const std::string conIgual = "El tipo = FOO NO esta definido";
    const std::string sinIgual = "El tipo FOO NO esta definido";
    EXPECT_THAT([&] { registro.ExisteVariable("FOO", "X"); }, ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.GetVariableActual("FOO"); }, ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.SetVariableActual("FOO", "X"); },
                ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.GetVariablesMostrables("FOO"); },
                ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.GetVariablesEditables("FOO"); },
                ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.GetVariablesMedibles("FOO"); }, ThrowsMessage<TExcepcion>(conIgual));
    EXPECT_THAT([&] { registro.GetUnidad("FOO", "X"); }, ThrowsMessage<TExcepcion>(sinIgual));
    EXPECT_THAT([&] { registro.GetUnidades("FOO", "X"); }, ThrowsMessage<TExcepcion>(sinIgual));
    EXPECT_THAT([&] { registro.SetUnidad("FOO", "X", "Metros"); },
                ThrowsMessage<TExcepcion>(sinIgual));

    EXPECT_THAT([&] { registro.GetUnidad("TUBO", "X"); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = X"));
    // A name from another type's registry is rejected for TUBO, and the current variable stays at
    // its default DIAMETRO until a valid name is set.
    EXPECT_THAT([&] { registro.SetVariableActual("TUBO", "PRESION"); },
                ThrowsMessage<TExcepcion>("La variable PRESION NO es valida para el tipo TUBO"));
    EXPECT_EQ(registro.GetVariableActual("TUBO"), "DIAMETRO");
    registro.SetVariableActual("TUBO", "CAUDAL");
    EXPECT_EQ(registro.GetVariableActual("TUBO"), "CAUDAL");
}
