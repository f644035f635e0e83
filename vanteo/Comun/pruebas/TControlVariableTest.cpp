#include "Comun/TControlVariable.h"

#include "Comun/Excepciones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using ::testing::ThrowsMessage;

namespace
{
using F = TFamiliaUnidad;
using Nombres = std::vector<std::string>;

// Condición de visibilidad en la tabla esperada: siempre, con resultados,
// con resultados y concentraciones, con resultados y edades.
enum class V
{
    S,
    R,
    C,
    E
};

struct TTipoEsperado
{
    std::string tipo;
    std::vector<std::pair<std::string, F>> registro;
    std::vector<std::pair<std::string, V>> visibles;
    Nombres editables;
    Nombres medibles;
    std::string actual;
};

// Válvulas: tramo, posición, consignas del tipo; luego nueve resultados.
TTipoEsperado
Valvula(std::string tipo, std::vector<std::pair<std::string, F>> consignas, std::string actual)
{
    TTipoEsperado t{
        std::move(tipo),
        {{"DIAMETRO", F::Diametro},
         {"LONGITUD", F::Longitud},
         {"RUGOSIDAD", F::Diametro},
         {"COEF_MENORES", F::Adimensional},
         {"VOLUMEN", F::Volumen},
         {"POS_VALVULA", F::Longitud},
         {"Z_VALVULA", F::Longitud}},
        {},
        {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "POS_VALVULA", "Z_VALVULA"},
        {"CAUDAL", "VELOCIDAD", "PERDIDAS_VALVULA"},
        std::move(actual)};
    for (const auto& c : consignas)
    {
        t.registro.push_back(c);
        t.editables.push_back(c.first);
    }
    for (const auto& r : t.registro)
    {
        t.visibles.emplace_back(r.first, V::S);
    }
    const std::vector<std::pair<std::string, F>> resultados = {{"CAUDAL", F::Caudal},
                                                               {"VELOCIDAD", F::Velocidad},
                                                               {"TIEMPO_RETENCION", F::Tiempo},
                                                               {"REYNOLDS", F::Adimensional},
                                                               {"FACTOR_FRICCION", F::Adimensional},
                                                               {"PERDIDAS_TOTALES", F::Longitud},
                                                               {"PERDIDAS_FRICCION", F::Longitud},
                                                               {"PERDIDAS_MENORES", F::Longitud},
                                                               {"PERDIDAS_VALVULA", F::Longitud}};
    for (const auto& r : resultados)
    {
        t.registro.push_back(r);
        t.visibles.emplace_back(r.first, V::R);
    }
    return t;
}

// El registro completo, tipo por tipo.
std::vector<TTipoEsperado> TablaEsperada()
{
    std::vector<TTipoEsperado> tabla;
    const std::vector<std::pair<std::string, F>> xyz = {
        {"X", F::Longitud}, {"Y", F::Longitud}, {"Z", F::Longitud}};
    const std::vector<std::pair<std::string, V>> xyzVisibles = {
        {"X", V::S}, {"Y", V::S}, {"Z", V::S}};
    tabla.push_back({"UNION", xyz, xyzVisibles, {"X", "Y", "Z"}, {}, "Z"});
    tabla.push_back({"NODO",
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
                     {{"X", V::S},
                      {"Y", V::S},
                      {"Z", V::S},
                      {"DEMANDA_BASE", V::S},
                      {"Coeficiente_Emisor", V::S},
                      {"Exponente_Emisor", V::S},
                      {"TRAZADOR", V::S},
                      {"DISTANCIA", V::S},
                      {"DEMANDA_ACTUAL", V::R},
                      {"LGH", V::R},
                      {"PRESION", V::R},
                      {"CAUDAL_EMISOR", V::R},
                      {"CONCENTRACION", V::C},
                      {"EDAD", V::E},
                      {"LGH_Ideal", V::S}},
                     {"X", "Y", "Z", "Coeficiente_Emisor", "Exponente_Emisor", "DEMANDA_BASE"},
                     {"PRESION", "LGH"},
                     "DEMANDA_BASE"});
    tabla.push_back({"EMBALSE",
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
                     {{"X", V::S},
                      {"Y", V::S},
                      {"Z", V::S},
                      {"LGH", V::S},
                      {"CONCENTRACION", V::S},
                      {"TRAZADOR", V::S},
                      {"DISTANCIA", V::S},
                      {"EDAD", V::R},
                      {"PROCEDENCIA", V::R},
                      {"PRESION", V::R},
                      {"DEMANDA", V::R}},
                     {"X", "Y", "Z", "LGH", "CONCENTRACION", "TRAZADOR"},
                     {"PROCEDENCIA", "EDAD", "PRESION"},
                     "LGH"});
    tabla.push_back({"TANQUE",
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
                      // Añadida para los informes: el nivel sobre la cota.
                      {"NIVEL", F::Longitud}},
                     {{"X", V::S},
                      {"Y", V::S},
                      {"Z", V::S},
                      {"LGH", V::S},
                      {"CONCENTRACION", V::S},
                      {"TRAZADOR", V::S},
                      {"DISTANCIA", V::S},
                      {"NIVEL_DESBORDAMIENTO", V::S},
                      {"NIVEL_MAX", V::S},
                      {"NIVEL_MIN", V::S},
                      {"CAUDAL_BASE_ENTRADA", V::S},
                      {"CAUDAL_BASE_SALIDA", V::S},
                      {"EDAD", V::R},
                      {"PROCEDENCIA", V::R},
                      {"PRESION", V::R},
                      {"DEMANDA", V::R},
                      {"CAUDAL_ENTRADA", V::R},
                      {"CAUDAL_SALIDA", V::R},
                      {"NIVEL", V::S}},
                     {"X", "Y", "Z", "LGH", "CONCENTRACION", "TRAZADOR", "NIVEL_DESBORDAMIENTO",
                      "NIVEL_MAX", "NIVEL_MIN", "CAUDAL_BASE_ENTRADA", "CAUDAL_BASE_SALIDA"},
                     {"TRAZADOR", "EDAD", "PRESION", "DEMANDA", "CAUDAL_ENTRADA", "CAUDAL_SALIDA"},
                     "LGH"});
    tabla.push_back({"TUBO",
                     {{"DIAMETRO", F::Diametro},
                      {"LONGITUD", F::Longitud},
                      {"RUGOSIDAD", F::Diametro},
                      {"COEF_MENORES", F::Adimensional},
                      {"VOLUMEN", F::Volumen},
                      {"COEFICIENTE_HW", F::Adimensional},
                      {"CAUDAL", F::Caudal},
                      {"VELOCIDAD", F::Velocidad},
                      {"TIEMPO_RETENCION", F::Tiempo},
                      {"REYNOLDS", F::Adimensional},
                      {"FACTOR_FRICCION", F::Adimensional},
                      {"PERDIDAS_TOTALES", F::Longitud},
                      {"PERDIDAS_FRICCION", F::Longitud},
                      {"PERDIDAS_MENORES", F::Longitud}},
                     {{"DIAMETRO", V::S},
                      {"LONGITUD", V::S},
                      {"RUGOSIDAD", V::S},
                      {"COEF_MENORES", V::S},
                      {"VOLUMEN", V::S},
                      {"COEFICIENTE_HW", V::S},
                      {"CAUDAL", V::R},
                      {"VELOCIDAD", V::R},
                      {"TIEMPO_RETENCION", V::R},
                      {"REYNOLDS", V::R},
                      {"FACTOR_FRICCION", V::R},
                      {"PERDIDAS_TOTALES", V::R},
                      {"PERDIDAS_FRICCION", V::R},
                      {"PERDIDAS_MENORES", V::R}},
                     {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "COEFICIENTE_HW"},
                     {"CAUDAL", "VELOCIDAD"},
                     "DIAMETRO"});
    tabla.push_back(Valvula("VALVULA", {}, "POS_VALVULA"));
    tabla.push_back(Valvula("VRP", {{"P_OBJETIVO", F::Presion}}, "P_OBJETIVO"));
    tabla.push_back(Valvula("VBP", {{"CAIDA_PRESION", F::Presion}}, "CAIDA_PRESION"));
    tabla.push_back(Valvula("VSP", {{"P_OBJETIVO", F::Presion}}, "P_OBJETIVO"));
    tabla.push_back(Valvula("VCC", {{"Q_OBJETIVO", F::Caudal}}, "Q_OBJETIVO"));
    {
        TTipoEsperado vpg = Valvula(
            "VPG", {{"ALPHA", F::Alpha}, {"BETA", F::Beta}, {"GAMMA", F::Longitud}}, "DIAMETRO");
        vpg.visibles = {{"DIAMETRO", V::S},
                        {"LONGITUD", V::S},
                        {"RUGOSIDAD", V::S},
                        {"COEF_MENORES", V::S},
                        {"VOLUMEN", V::S},
                        {"POS_VALVULA", V::S},
                        {"Z_VALVULA", V::S},
                        {"ALPHA", V::S},
                        {"BETA", V::S},
                        {"GAMMA", V::S},
                        {"CAUDAL", V::S},
                        {"PERDIDAS_TOTALES", V::S},
                        {"VELOCIDAD", V::R},
                        {"TIEMPO_RETENCION", V::R},
                        {"REYNOLDS", V::R},
                        {"FACTOR_FRICCION", V::R},
                        {"PERDIDAS_FRICCION", V::R},
                        {"PERDIDAS_MENORES", V::R},
                        {"PERDIDAS_VALVULA", V::R}};
        vpg.editables = {"DIAMETRO", "LONGITUD",    "RUGOSIDAD", "COEF_MENORES",
                         "VOLUMEN",  "POS_VALVULA", "Z_VALVULA", "ALPHA",
                         "BETA",     "GAMMA",       "CAUDAL",    "PERDIDAS_TOTALES"};
        tabla.push_back(vpg);
    }
    tabla.push_back(Valvula("VRC", {{"% APERTURA", F::Adimensional}}, "% APERTURA"));
    tabla.push_back(Valvula("CHEQUE", {}, "POS_VALVULA"));
    tabla.push_back({"BOMBA",
                     {{"DIAMETRO", F::Diametro},
                      {"LONGITUD", F::Longitud},
                      {"RUGOSIDAD", F::Diametro},
                      {"COEF_MENORES", F::Adimensional},
                      {"VOLUMEN", F::Volumen},
                      {"CAUDAL", F::Caudal},
                      {"VELOCIDAD", F::Velocidad},
                      {"TIEMPO_RETENCION", F::Tiempo},
                      {"REYNOLDS", F::Adimensional},
                      {"FACTOR_FRICCION", F::Adimensional},
                      {"PERDIDAS_TOTALES", F::Longitud},
                      {"PERDIDAS_FRICCION", F::Longitud},
                      {"PERDIDAS_MENORES", F::Longitud},
                      {"H1", F::Longitud},
                      {"H2", F::Longitud},
                      {"H3", F::Longitud},
                      {"Q1", F::Caudal},
                      {"Q2", F::Caudal},
                      {"Q3", F::Caudal},
                      {"POTENCIA", F::Potencia},
                      {"CABEZA_BOMBA", F::Longitud}},
                     {{"DIAMETRO", V::S},
                      {"LONGITUD", V::S},
                      {"RUGOSIDAD", V::S},
                      {"COEF_MENORES", V::S},
                      {"VOLUMEN", V::S},
                      {"H1", V::S},
                      {"H2", V::S},
                      {"H3", V::S},
                      {"Q1", V::S},
                      {"Q2", V::S},
                      {"Q3", V::S},
                      {"POTENCIA", V::S},
                      {"CAUDAL", V::R},
                      {"VELOCIDAD", V::R},
                      {"TIEMPO_RETENCION", V::R},
                      {"REYNOLDS", V::R},
                      {"FACTOR_FRICCION", V::R},
                      {"PERDIDAS_TOTALES", V::R},
                      {"PERDIDAS_FRICCION", V::R},
                      {"PERDIDAS_MENORES", V::R},
                      {"CABEZA_BOMBA", V::R}},
                     {"DIAMETRO", "LONGITUD", "RUGOSIDAD", "COEF_MENORES", "H1", "H2", "H3", "Q1",
                      "Q2", "Q3", "POTENCIA"},
                     {"CAUDAL", "VELOCIDAD", "CABEZA_BOMBA"},
                     "DIAMETRO"});
    tabla.push_back({"CILINDRO",
                     {{"ALTURA", F::Longitud}, {"DIAMETRO", F::Longitud}},
                     {{"ALTURA", V::S}, {"DIAMETRO", V::S}},
                     {"DIAMETRO", "ALTURA"},
                     {},
                     "ALTURA"});
    tabla.push_back({"PRISMA_PLANO",
                     {{"ALTURA", F::Longitud}, {"ANCHO", F::Longitud}, {"LARGO", F::Longitud}},
                     {{"ALTURA", V::S}, {"ANCHO", V::S}, {"LARGO", V::S}},
                     {"ALTURA", "ANCHO", "LARGO"},
                     {},
                     "ALTURA"});
    return tabla;
}

Nombres NombresDe(const TGenericLista& lista)
{
    Nombres n;
    for (int i = 1; i <= lista.Count(); ++i)
    {
        n.push_back(lista.En(i)->GetID());
    }
    return n;
}

struct TEstadoPrueba
{
    bool calculado;
    bool concentracion;
    bool edad;
};

Nombres VisiblesEsperados(const std::vector<std::pair<std::string, V>>& visibles, TEstadoPrueba e)
{
    Nombres n;
    for (const auto& [nombre, v] : visibles)
    {
        if (v == V::S || (e.calculado && v == V::R) || (e.calculado && e.concentracion && v == V::C)
            || (e.calculado && e.edad && v == V::E))
        {
            n.push_back(nombre);
        }
    }
    return n;
}

class TControlVariableTest : public ::testing::Test
{
protected:
    TControlEstado estado;
    TControlVariable registro{estado};
};
} // namespace

TEST_F(TControlVariableTest, RegistroCompletoPorTipo)
{
    const auto tabla = TablaEsperada();
    Nombres tipos;
    for (const auto& t : tabla)
    {
        tipos.push_back(t.tipo);
    }
    EXPECT_EQ(TControlVariable::GetTipos(), tipos);

    for (const auto& t : tabla)
    {
        SCOPED_TRACE(t.tipo);
        Nombres nombres;
        const TGenericLista& lista = registro.GetVariables(t.tipo);
        ASSERT_EQ(lista.Count(), static_cast<int>(t.registro.size()));
        for (int i = 1; i <= lista.Count(); ++i)
        {
            const auto& v = *Como<TVariable>(lista.En(i));
            SCOPED_TRACE(v.GetID());
            EXPECT_EQ(v.GetID(), t.registro[i - 1].first);
            EXPECT_EQ(v.GetFamilia(), t.registro[i - 1].second);
            EXPECT_TRUE(registro.ExisteVariable(t.tipo, v.GetID()));
            EXPECT_EQ(registro.GetUnidad(t.tipo, v.GetID()), v.GetUnidades().En(1)->GetID());
        }
        EXPECT_FALSE(registro.ExisteVariable(t.tipo, "NO_EXISTE"));
        EXPECT_EQ(NombresDe(registro.GetVariablesEditables(t.tipo)), t.editables);
        EXPECT_EQ(NombresDe(registro.GetVariablesMedibles(t.tipo)), t.medibles);
        EXPECT_EQ(registro.GetVariableActual(t.tipo), t.actual);
        // Editables y medibles toman la familia de la entrada del registro del mismo nombre.
        for (const TGenericLista* l :
             {&registro.GetVariablesEditables(t.tipo), &registro.GetVariablesMedibles(t.tipo)})
        {
            for (int i = 1; i <= l->Count(); ++i)
            {
                const auto& v = *Como<TVariable>(l->En(i));
                EXPECT_EQ(v.GetFamilia(), registro.GetVariable(t.tipo, v.GetID()).GetFamilia());
            }
        }
    }

    // Las listas visibles de cada tipo en cada estado, vértices incluidos.
    auto conVertice = tabla;
    conVertice.push_back({"VERTICE", {}, {{"X", V::S}, {"Y", V::S}, {"Z", V::S}}, {}, {}, "Z"});
    const auto comprobar = [&](TEstadoPrueba e, const char* nombre)
    {
        SCOPED_TRACE(nombre);
        for (const auto& t : conVertice)
        {
            SCOPED_TRACE(t.tipo);
            EXPECT_EQ(NombresDe(registro.GetVariablesMostrables(t.tipo)),
                      VisiblesEsperados(t.visibles, e));
        }
    };
    comprobar({false, false, false}, "sin resultados");
    registro.SetCalculadoEstatico();
    comprobar({true, false, false}, "estático");
    registro.SetConcentracion();
    comprobar({true, true, false}, "con concentraciones");
    registro.SetEdad();
    registro.SetCalculadoDinamico();
    comprobar({true, true, true}, "dinámico con concentraciones y edades");
    registro.Reset();
    comprobar({false, false, false}, "tras Reset");
    registro.SetCalculadoDinamico();
    registro.SetEdad();
    comprobar({true, false, true}, "dinámico con edades");
    EXPECT_EQ(registro.GetVariableActual("VERTICE"), "Z");
}

TEST_F(TControlVariableTest, EstadosYConversionDeResultados)
{
    EXPECT_FALSE(estado.IsCalculado());
    EXPECT_THAT([&] { registro.ConvertirDeSI("NODO", "PRESION", 9806); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = PRESION"));
    registro.SetCalculadoEstatico();
    EXPECT_TRUE(estado.IsEstatico());
    EXPECT_FALSE(estado.IsDinamico());
    registro.SetUnidad("NODO", "PRESION", "M.C.A.");
    EXPECT_DOUBLE_EQ(registro.ConvertirDeSI("NODO", "PRESION", 19612), 2);
    EXPECT_THAT([&] { registro.ConvertirDeSI("NODO", "CONCENTRACION", 1); },
                ThrowsMessage<TExcepcion>("No se encontró el Item con ID = CONCENTRACION"));
    registro.SetConcentracion();
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "CONCENTRACION", 1), 1);

    registro.SetEdad();
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "EDAD", 60), 60);
    registro.SetCalculadoDinamico();
    EXPECT_TRUE(estado.IsDinamico());
    EXPECT_FALSE(estado.IsEstatico());
    // Un cálculo hidráulico nuevo no borra concentraciones ni edades; sólo Reset.
    EXPECT_TRUE(estado.IsConcentracion());
    EXPECT_TRUE(estado.IsEdad());
    registro.Reset();
    EXPECT_FALSE(estado.IsCalculado() || estado.IsDinamico() || estado.IsConcentracion()
                 || estado.IsEdad());
    registro.SetCalculadoEstatico();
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
    EXPECT_EQ(visibles.Count(), 14);
    // Las entradas visibles son las del registro: comparten la unidad elegida.
    registro.SetUnidad("TUBO", "CAUDAL", "Lps");
    EXPECT_EQ(Como<TVariable>(visibles.En(7))->GetUnidad(), "Lps");
}

TEST_F(TControlVariableTest, UnidadesDePresentacion)
{
    registro.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    EXPECT_DOUBLE_EQ(registro.ConvertirDeSI("TUBO", "DIAMETRO", 0.15), 150);
    EXPECT_DOUBLE_EQ(registro.ConvertirASI("TUBO", "DIAMETRO", 100), 0.1);
    // "Kilometros" es de la familia de longitudes, no de la de diámetros.
    EXPECT_THAT([&] { registro.SetUnidad("TUBO", "DIAMETRO", "Kilometros"); },
                ThrowsMessage<TExcepcion>("La unidad Kilometros NO es valida para la variable "
                                          "DIAMETRO"));
    EXPECT_EQ(registro.GetUnidad("TUBO", "DIAMETRO"), "Milimetros");

    // ("UNION","X") y ("NODO","X") son variables distintas.
    registro.SetUnidad("UNION", "X", "Kilometros");
    EXPECT_EQ(registro.GetUnidad("NODO", "X"), "Metros");
    EXPECT_EQ(registro.ConvertirDeSI("UNION", "X", 2500), 2.5);
    EXPECT_EQ(registro.ConvertirDeSI("NODO", "X", 2500), 2500);

    // Las editables y medibles siguen en la unidad interna.
    registro.SetUnidad("NODO", "PRESION", "PSI");
    const auto& medible = *Como<TVariable>(registro.GetVariablesMedibles("NODO").En(1));
    EXPECT_EQ(medible.GetID(), "PRESION");
    EXPECT_EQ(medible.GetUnidad(), "Pascales");
    const auto& editable = *Como<TVariable>(registro.GetVariablesEditables("TUBO").En(1));
    EXPECT_EQ(editable.GetUnidad(), "Metros");

    // Un nombre guardado en Windows-1252 se reconoce y se guarda en UTF-8.
    registro.SetUnidad("NODO", "DEMANDA_BASE",
                       "MegaGal\xF3n/d\xED"
                       "a");
    EXPECT_EQ(registro.GetUnidad("NODO", "DEMANDA_BASE"), "MegaGalón/día");
    EXPECT_DOUBLE_EQ(registro.ConvertirASI("NODO", "DEMANDA_BASE", 1), 0.0438126363889);

    EXPECT_EQ(registro.GetUnidades("VRP", "P_OBJETIVO").GetFamilia(), F::Presion);
    EXPECT_THAT([&] { registro.ConvertirASI("NODO", "DEMANDA_BASE", std::nan("")); },
                ThrowsMessage<UnidadException>(
                    "[TVariable.ConvertirASI]: El valor de DEMANDA_BASE NO es un número"));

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
    EXPECT_THAT([&] { registro.SetVariableActual("TUBO", "PRESION"); },
                ThrowsMessage<TExcepcion>("La variable PRESION NO es valida para el tipo TUBO"));
    EXPECT_EQ(registro.GetVariableActual("TUBO"), "DIAMETRO");
    registro.SetVariableActual("TUBO", "CAUDAL");
    EXPECT_EQ(registro.GetVariableActual("TUBO"), "CAUDAL");
}
