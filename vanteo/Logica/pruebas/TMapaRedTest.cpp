#include "Logica/TMapaRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TFuente.h"
#include "Logica/TGruposRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// ---- Las búsquedas de antes: recorrer cada lista en orden ----

bool Cerca(const TUnion& u, const TTransformacion& t, double tol, TPuntoVista p)
{
    return std::hypot(t.VistaX(u.GetX()) - p.x, t.VistaY(u.GetY()) - p.y) <= tol;
}

int NodoRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        if (Cerca(*red.GetNodo(i), t, tol, p))
        {
            return i;
        }
    }
    return -1;
}

int FuenteRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (Cerca(*red.GetFuente(i), t, tol, p))
        {
            return i;
        }
    }
    return -1;
}

bool UnionRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    for (const TUnion* u : red.GetGrafo().Uniones())
    {
        if (Cerca(*u, t, tol, p))
        {
            return true;
        }
    }
    return false;
}

int TuboRecorriendo(const TRed& red, const TTransformacion& t, double tol, TPuntoVista p)
{
    const auto& arcos = red.GetGrafo().Arcos();
    for (std::size_t i = 0; i < arcos.size(); ++i)
    {
        const TArco* a = arcos[i];
        std::vector<TPuntoVista> puntos{
            t.AVista(a->GetUnionIni()->GetX(), a->GetUnionIni()->GetY())};
        for (const TVertice* v : red.GetGrafoVertices().GetVerticesDeArco(a->GetID()))
        {
            puntos.push_back(t.AVista(v->GetX(), v->GetY()));
        }
        puntos.push_back(t.AVista(a->GetUnionFin()->GetX(), a->GetUnionFin()->GetY()));
        for (std::size_t k = 0; k + 1 < puntos.size(); ++k)
        {
            if (DistanciaASegmento(p, puntos[k], puntos[k + 1]) <= tol)
            {
                return UnionRecorriendo(red, t, tol, p) ? -1 : static_cast<int>(i) + 1;
            }
        }
    }
    return -1;
}

// Una red de barrio al azar: nudos agrupados con IDs fuera del orden de alta,
// embalses y tanques en un orden de lista distinto del de sus IDs, tubos entre
// uniones cercanas (algunos con vértices), válvulas, bombas y marcas.
class TRedAlAzar
{
public:
    explicit TRedAlAzar(unsigned semilla)
        : azar(semilla)
    {
        for (int i = 0; i < 1200; ++i)
        {
            const auto [x, y] = Punto();
            ids.push_back("N" + std::to_string(Entero(0, 1 << 30)) + "_" + std::to_string(i));
            red.AddNodo(ids.back(), x, y, 0.0, 0.0);
        }
        for (int i = 0; i < 40; ++i)
        {
            const auto [x, y] = Punto();
            const std::string id =
                "F" + std::to_string(Entero(0, 1 << 30)) + "_" + std::to_string(i);
            if (i % 3 == 0)
            {
                red.AddTanque(id, "ENTRADA", "0", "0", x, y, 0.0);
            }
            else
            {
                red.AddEmbalse(id, x, y, 0.0, 50.0);
            }
            ids.push_back(id);
        }
        for (int i = 0; i < 2000; ++i)
        {
            AgregarTubo();
        }
        const auto& tubos_ = red.GetIDsTubosSimples();
        for (std::size_t i = 0; i < tubos_.size(); i += 37)
        {
            red.AddValvula("VRP", tubos_[i]);
        }
        for (std::size_t i = 5; i < tubos_.size(); i += 37)
        {
            red.AddBomba(tubos_[i], {50, 0, 45, 0.05, 30, 0.1});
        }
        for (int i = 0; i < 15; ++i)
        {
            const auto [x, y] = Punto();
            red.AddMarca("M" + std::to_string(i), std::string(Entero(1, 12), 'a'), x, y);
        }
    }

    std::pair<double, double> Punto()
    {
        std::normal_distribution<double> centro(2000.0, 150.0);
        std::uniform_real_distribution<double> u(0.0, 4000.0);
        return Entero(0, 9) < 7 ? std::pair{centro(azar), centro(azar)}
                                : std::pair{u(azar), u(azar)};
    }

    int Entero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); }

    double Real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); }

    void AgregarTubo()
    {
        const int i = Entero(1, static_cast<int>(ids.size()) - 1);
        const int j = std::max(0, i - Entero(1, 30));
        const std::string id = "T" + std::to_string(++tubos);
        red.AddTubo(id, ids[i], ids[j], 0.2, 100.0, 1e-4, 0.0);
        if (Entero(0, 4) == 0)
        {
            const TUnion* a = red.GetUnion(ids[i]);
            for (int k = Entero(1, 3); k > 0; --k)
            {
                red.AddVertice(id + "_v" + std::to_string(k), id, a->GetX() + Real(-80, 80),
                               a->GetY() + Real(-80, 80), 0.0);
            }
        }
    }

    // Un clic cerca de un elemento al azar; a veces con la tolerancia justo en
    // la distancia a un nudo (el empate cuenta como acierto).
    void Clic(const TTransformacion& t, TPuntoVista& p, double& tol)
    {
        const TUnion* u = red.GetUnion(ids[Entero(0, static_cast<int>(ids.size()) - 1)]);
        p = t.AVista(u->GetX(), u->GetY());
        p.x += Real(-6, 6);
        p.y += Real(-6, 6);
        tol = Real(0, 8);
        if (Entero(0, 3) == 0)
        {
            const TUnion* otra = red.GetUnion(ids[Entero(0, static_cast<int>(ids.size()) - 1)]);
            tol = std::hypot(t.VistaX(otra->GetX()) - p.x, t.VistaY(otra->GetY()) - p.y);
        }
    }

    // Compara cada búsqueda con el recorrido en varias vistas; devuelve los aciertos.
    int Comparar(int clics)
    {
        const TExtension e{0, 4000, 0, 4000};
        const TTransformacion vistas[] = {
            TTransformacion::Ajustar(e, 1000, 800),
            TTransformacion::Ajustar({1900, 2100, 1900, 2050}, 1200, 900),
            {0.7, 0.3, -50.0, 25.0},
        };
        int aciertos = 0;
        for (const auto& t : vistas)
        {
            for (int c = 0; c < clics; ++c)
            {
                TPuntoVista p;
                double tol = 0.0;
                Clic(t, p, tol);
                const int nodo = NodoRecorriendo(red, t, tol, p);
                EXPECT_EQ(red.BuscarNodo(t, tol, p), nodo);
                EXPECT_EQ(red.BuscarFuente(t, tol, p), FuenteRecorriendo(red, t, tol, p));
                const int tubo = TuboRecorriendo(red, t, tol, p);
                EXPECT_EQ(red.BuscarTubo(t, tol, p), tubo);
                EXPECT_EQ(red.GetGrafo().BuscarUnion(t, tol, p) != -1,
                          UnionRecorriendo(red, t, tol, p));
                aciertos += (nodo != -1) + (tubo != -1);
            }
        }
        return aciertos;
    }

    TRed red{"0", TListaOrdenadaFactory::GetInstance()};
    std::vector<std::string> ids; // uniones
    std::mt19937 azar;
    int tubos = 0;
};

// Los índices dan lo mismo que los recorridos de antes, también después de
// mover, añadir, borrar y reconectar elementos con los índices ya hechos.
TEST(TMapaRedTest, BusquedasComoElRecorridoAntesYDespuesDeCambiar)
{
    TControlTime::Instance().Reiniciar();
    TRedAlAzar r(16);
    TRed& red = r.red;
    EXPECT_GT(r.Comparar(200), 300);

    // Movimientos por cada camino que cambia una coordenada.
    for (int i = 0; i < 60; ++i)
    {
        const std::string& id = r.ids[r.Entero(0, 1199)];
        const auto [x, y] = r.Punto();
        switch (i % 4)
        {
            case 0:
                red.UpDateNodo(id, x, y, 0.0, 0.0);
                break;
            case 1:
                red.MoverUnion(id, x, y);
                break;
            case 2:
                red.SetValorFromObjeto("NODO", "X", x, id);
                break;
            default:
                red.GetNodo(id)->AplicarSuma("Y", 300.0);
                break;
        }
    }
    red.MoverUnion(r.ids[1210], 2000.0, 2000.0); // una fuente
    for (const std::string& v : red.GetIDsVertices())
    {
        const auto [x, y] = r.Punto();
        red.UpDateVertice(v, x, y, 0.0);
    }
    EXPECT_GT(r.Comparar(100), 100);

    // Altas, bajas, reconexiones y conversiones.
    for (int i = 0; i < 50; ++i)
    {
        const auto [x, y] = r.Punto();
        r.ids.push_back("Z" + std::to_string(i));
        red.AddNodo(r.ids.back(), x, y, 0.0, 0.0);
        r.AgregarTubo();
    }
    const std::vector<std::string> simples = red.GetIDsTubosSimples();
    for (std::size_t i = 0; i < 40; ++i)
    {
        const std::string& id = simples[i * 7];
        switch (i % 4)
        {
            case 0:
                red.DelTubo(id);
                break;
            case 1:
                red.DelVerticesTubo(id);
                break;
            case 2:
                red.AddValvula("VCC", id);
                break;
            default:
                red.UpDateTubo(id, r.ids[i], r.ids[1100 + i], 0.2, 100.0, 1e-4, 0.0);
                break;
        }
    }
    for (std::size_t i = 0; i < r.ids.size();)
    {
        if (red.GetUnion(r.ids[i])->CountArcos() == 0 && r.ids[i][0] == 'N')
        {
            red.DelNodo(r.ids[i]);
            r.ids.erase(r.ids.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
    EXPECT_GT(r.Comparar(100), 100);
    TControlTime::Instance().Reiniciar();
}

// ---- Lo que alcanza un clic ----

namespace
{
// "CLASE ID" del elemento alcanzado, "MARCA n" o "" sin nada. Comprueba de
// paso que la posición dada es la del elemento en la lista de su familia.
std::string Describir(const TRed& red, const TElementoMapa& e)
{
    if (!e.tipo)
    {
        return e.marca == -1 ? "" : "MARCA " + std::to_string(e.marca);
    }
    const TDatosTipoElemento& d = DatosTipo(*e.tipo);
    const TItem* enLista = nullptr;
    switch (d.familia)
    {
        case TFamiliaElemento::Nodo:
            enLista = red.GetNodo(e.posicion);
            break;
        case TFamiliaElemento::Fuente:
            enLista = red.GetFuente(e.posicion);
            break;
        case TFamiliaElemento::Tubo:
            enLista = red.GetTubo(e.posicion);
            break;
        case TFamiliaElemento::Valvula:
            enLista = red.GetValvula(e.posicion);
            break;
        case TFamiliaElemento::Bomba:
            enLista = red.GetBomba(e.posicion);
            break;
    }
    EXPECT_TRUE(enLista != nullptr && enLista->GetID() == e.id) << d.codigo << " " << e.id;
    return std::string(d.codigo) + " " + e.id;
}

// Las reglas de las herramientas de antes, recorriendo las listas: una unión a
// la distancia tapa los tubos; un tubo, las marcas. Con seleccion: bomba,
// válvulas clase a clase, tubo; si no (borrado): cualquier válvula, bomba,
// tubo. Luego nudo, fuente y marca. El más cercano de cada paso; a igual
// distancia, el primero de su lista.
std::string ClicRecorriendo(
    const TRed& red, const TTransformacion& t, double tol, TPuntoVista p, bool seleccion)
{
    const auto dUnion = [&](const TUnion& u)
    {
        return std::hypot(t.VistaX(u.GetX()) - p.x, t.VistaY(u.GetY()) - p.y);
    };
    if (UnionRecorriendo(red, t, tol, p))
    {
        int mejor = -1;
        double dMejor = 0.0;
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            const double d = dUnion(*red.GetNodo(i));
            if (d <= tol && (mejor == -1 || d < dMejor))
            {
                mejor = i;
                dMejor = d;
            }
        }
        if (mejor != -1)
        {
            return "NODO " + red.GetNodo(mejor)->GetID();
        }
        for (int i = 1; i <= red.GetCountFuentes(); ++i)
        {
            const double d = dUnion(*red.GetFuente(i));
            if (d <= tol && (mejor == -1 || d < dMejor))
            {
                mejor = i;
                dMejor = d;
            }
        }
        const TFuente* f = red.GetFuente(mejor);
        return (dynamic_cast<const TTanque*>(f) != nullptr ? "TANQUE " : "EMBALSE ") + f->GetID();
    }
    // Distancia a la poligonal de cada tubo (por ID).
    std::map<std::string, double> distancia;
    const auto& arcos = red.GetGrafo().Arcos();
    for (const TArco* a : arcos)
    {
        std::vector<TPuntoVista> puntos{
            t.AVista(a->GetUnionIni()->GetX(), a->GetUnionIni()->GetY())};
        for (const TVertice* v : red.GetGrafoVertices().GetVerticesDeArco(a->GetID()))
        {
            puntos.push_back(t.AVista(v->GetX(), v->GetY()));
        }
        puntos.push_back(t.AVista(a->GetUnionFin()->GetX(), a->GetUnionFin()->GetY()));
        double d = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k + 1 < puntos.size(); ++k)
        {
            d = std::min(d, DistanciaASegmento(p, puntos[k], puntos[k + 1]));
        }
        if (d <= tol)
        {
            distancia[a->GetID()] = d;
        }
    }
    if (!distancia.empty())
    {
        // El más cercano de la lista (de n elementos) entre los que cumplen.
        const auto cercano = [&](int n, auto&& elemento, auto&& cumple) -> std::string
        {
            std::string mejor;
            double dMejor = 0.0;
            for (int i = 1; i <= n; ++i)
            {
                const TTubo* tubo = elemento(i);
                const auto it = distancia.find(tubo->GetID());
                if (it != distancia.end() && cumple(*tubo)
                    && (mejor.empty() || it->second < dMejor))
                {
                    mejor = tubo->GetID();
                    dMejor = it->second;
                }
            }
            return mejor;
        };
        const auto valvula = [&](const char* clase) -> std::string
        {
            const std::string id = cercano(
                red.GetCountValvulas(), [&](int i) { return red.GetValvula(i); },
                [&](const TTubo& v)
                { return clase == nullptr || v.ComoValvula()->GetTipo() == clase; });
            return id.empty() ? "" : red.GetTubo(id)->ComoValvula()->GetTipo() + " " + id;
        };
        const std::string bomba = cercano(
            red.GetCountBombas(), [&](int i) { return red.GetBomba(i); },
            [](const TTubo&) { return true; });
        if (seleccion)
        {
            if (!bomba.empty())
            {
                return "BOMBA " + bomba;
            }
            for (const char* clase : {"VRP", "VBP", "VSP", "VCC", "VPG", "VRC", "CHEQUE"})
            {
                if (const std::string v = valvula(clase); !v.empty())
                {
                    return v;
                }
            }
        }
        else
        {
            if (const std::string v = valvula(nullptr); !v.empty())
            {
                return v;
            }
            if (!bomba.empty())
            {
                return "BOMBA " + bomba;
            }
        }
        return "TUBO "
               + cercano(
                   red.GetCountTubos(), [&](int i) { return red.GetTubo(i); },
                   [](const TTubo&) { return true; });
    }
    int mejor = -1;
    double dMejor = 0.0;
    for (int i = 1; i <= red.GetCountMarcas(); ++i)
    {
        const TMarca* m = red.GetMarca(i);
        const TPuntoVista c = t.AVista(m->GetX(), m->GetY());
        const double mitad = 3.0 * static_cast<double>(m->GetTexto().size());
        const double d = DistanciaASegmento(p, {c.x, c.y - mitad}, {c.x, c.y + mitad});
        if (d <= 2.0 * tol && (mejor == -1 || d < dMejor))
        {
            mejor = i;
            dMejor = d;
        }
    }
    return mejor == -1 ? "" : "MARCA " + std::to_string(mejor);
}
} // namespace

// Un punto de la vista a 1 píxel por metro (la y hacia abajo):
//   E(0,0) -T1- N1(100,0) -T2 VRP- N2(200,0) -T3 bomba- N3(200,100)
//   N3 -T4 (vértice en 250,150)- K(300,100) tanque
//   N7(0,200) -T5 VCC- N8(100,200)   N9(0,204) -T6 VRP- N10(100,204)
//   N11(0,300) -T8 bomba- N12(100,300)   N13(0,303) -T9 VPG- N14(100,303)
//   N15(400,0) nudo y E2(403,0) embalse; marca M1 "abc" en (500,300) y M2
//   "xy" en (150,3), tapada por T2.
class TElementoEnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TControlTime::Instance().Reiniciar();
        red.AddEmbalse("E", 0, 0, 0, 50);
        const std::pair<const char*, std::pair<double, double>> nudos[] = {
            {"N1", {100, 0}},    {"N2", {200, 0}},  {"N3", {200, 100}},  {"N7", {0, 200}},
            {"N8", {100, 200}},  {"N9", {0, 204}},  {"N10", {100, 204}}, {"N11", {0, 300}},
            {"N12", {100, 300}}, {"N13", {0, 303}}, {"N14", {100, 303}}, {"N15", {400, 0}}};
        for (const auto& [id, xy] : nudos)
        {
            red.AddNodo(id, xy.first, xy.second, 0, 0);
        }
        red.AddTanque("K", "ENTRADA", "0", "0", 300, 100, 0.0);
        red.AddEmbalse("E2", 403, 0, 0, 50);
        const char* tubos[][3] = {{"T1", "E", "N1"},    {"T2", "N1", "N2"},  {"T3", "N2", "N3"},
                                  {"T4", "N3", "K"},    {"T5", "N7", "N8"},  {"T6", "N9", "N10"},
                                  {"T8", "N11", "N12"}, {"T9", "N13", "N14"}};
        for (const auto& [id, a, b] : tubos)
        {
            red.AddTubo(id, a, b, 0.2, 100, 1e-4, 0);
        }
        red.AddVertice("V1", "T4", 250, 150, 0);
        red.AddValvula("VRP", "T2");
        red.AddBomba("T3", {50, 0, 45, 0.05, 30, 0.1});
        red.AddValvula("VCC", "T5");
        red.AddValvula("VRP", "T6");
        red.AddBomba("T8", {50, 0, 45, 0.05, 30, 0.1});
        red.AddValvula("VPG", "T9");
        red.AddMarca("M1", "abc", 500, 300);
        red.AddMarca("M2", "xy", 150, 3);
    }

    void TearDown() override { TControlTime::Instance().Reiniciar(); }

    std::string En(TPuntoVista p, const TPrioridadClic& prioridad, double tol = 5.0) const
    {
        return Describir(red, red.GetMapa().ElementoEn({}, tol, p, prioridad));
    }

    TRed red{"0", TListaOrdenadaFactory::GetInstance()};
};

TEST_F(TElementoEnTest, SeleccionYBorradoSegunElPunto)
{
    struct TCaso
    {
        TPuntoVista p;
        const char* seleccion;
        const char* borrado;
    };

    const TCaso casos[] = {
        {{100, 0}, "NODO N1", "NODO N1"},       // sobre un nudo
        {{103, 1}, "NODO N1", "NODO N1"},       // nudo y tubo: gana el nudo
        {{105, 0}, "NODO N1", "NODO N1"},       // justo en la tolerancia
        {{50, 1}, "TUBO T1", "TUBO T1"},        // sobre un tubo
        {{150, -4}, "VRP T2", "VRP T2"},        // válvula
        {{204, 50}, "BOMBA T3", "BOMBA T3"},    // bomba
        {{250, 148}, "TUBO T4", "TUBO T4"},     // en el vértice de un tubo
        {{275, 125}, "TUBO T4", "TUBO T4"},     // en el tramo vértice - fin
        {{225, 100}, "", ""},                   // donde iría la recta ini - fin
        {{300, 103}, "TANQUE K", "TANQUE K"},   // tanque
        {{50, 201}, "VRP T6", "VCC T5"},        // dos válvulas: clase o cercanía
        {{50, 302}, "BOMBA T8", "VPG T9"},      // bomba y válvula
        {{402, 0}, "NODO N15", "NODO N15"},     // un nudo antes que una fuente
        {{407, 0}, "EMBALSE E2", "EMBALSE E2"}, // sólo la fuente
        {{500, 305}, "MARCA 1", "MARCA 1"},     // rótulo de una marca
        {{150, 2}, "VRP T2", "VRP T2"},         // la marca tapada por un tubo
        {{700, 700}, "", ""},                   // nada a la distancia
        {{50, 7}, "", ""},                      // a 7 px del tubo más cercano
    };
    for (const TCaso& c : casos)
    {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        EXPECT_EQ(En(c.p, TPrioridadClic::Seleccion()), c.seleccion);
        EXPECT_EQ(En(c.p, TPrioridadClic::Borrado()), c.borrado);
    }
}

TEST_F(TElementoEnTest, ClasesSinRangoYValvulasComoTubos)
{
    using T = TTipoElemento;
    // Sólo nudos: la unión tapa el tubo, y un tubo solo no da nada.
    EXPECT_EQ(En({103, 1}, TPrioridadClic().Luego({T::Nodo})), "NODO N1");
    EXPECT_EQ(En({50, 1}, TPrioridadClic().Luego({T::Nodo})), "");
    // Una fuente a la distancia tapa los tubos aunque no cuente.
    EXPECT_EQ(En({3, 1}, TPrioridadClic().Luego({T::Tubo})), "");
    // Sin rango propio, la válvula y la bomba cuentan como tubos (posición en
    // la lista de tubos).
    EXPECT_EQ(En({150, -4}, TPrioridadClic().Luego({T::Tubo})), "TUBO T2");
    EXPECT_EQ(En({50, 302}, TPrioridadClic().Luego({T::Tubo})), "TUBO T9");
    EXPECT_EQ(En({50, 302}, TPrioridadClic().Luego({T::Tubo}).Luego({T::Bomba})), "TUBO T9");
    EXPECT_EQ(En({50, 302}, TPrioridadClic().Luego({T::Bomba}).Luego({T::Tubo})), "BOMBA T8");
    // La marca sólo si se pide.
    EXPECT_EQ(En({500, 305}, TPrioridadClic().ConMarcas()), "MARCA 1");
    EXPECT_EQ(En({500, 305}, TPrioridadClic().Luego({T::Nodo})), "");
    // Sin caja de búsqueda no alcanza nada.
    const TTransformacion plana{0.0, 1.0, 0.0, 0.0};
    EXPECT_EQ(
        Describir(red, red.GetMapa().ElementoEn(plana, 5.0, {0, 0}, TPrioridadClic::Seleccion())),
        "");
    EXPECT_EQ(En({100, 0}, TPrioridadClic::Seleccion(), std::numeric_limits<double>::quiet_NaN()),
              "");
}

// En una red al azar, en varias vistas y con índices rehechos tras cambiar la
// red, un clic de selección y uno de borrado dan lo mismo que las reglas de
// antes recorriendo las listas.
TEST(TMapaRedTest, ClicComoLasReglasDeAntes)
{
    TControlTime::Instance().Reiniciar();
    TRedAlAzar r(41);
    const std::vector<std::string> simples = r.red.GetIDsTubosSimples();
    const char* clases[] = {"VBP", "VSP", "VCC", "VPG", "CHEQUE", "VRP"};
    for (std::size_t i = 2; i < simples.size(); i += 11)
    {
        r.red.AddValvula(clases[i % 6], simples[i]);
    }
    const TTransformacion vistas[] = {
        TTransformacion::Ajustar({0, 4000, 0, 4000}, 1000, 800),
        TTransformacion::Ajustar({1900, 2100, 1900, 2050}, 1200, 900),
        {0.7, 0.3, -50.0, 25.0},
    };
    int tipos[3] = {0, 0, 0}; // uniones, tubos, marcas alcanzados
    for (int ronda = 0; ronda < 2; ++ronda)
    {
        for (const auto& t : vistas)
        {
            for (int c = 0; c < 150; ++c)
            {
                TPuntoVista p;
                double tol = 0.0;
                r.Clic(t, p, tol);
                if (c % 10 == 0) // cerca de una marca
                {
                    const TMarca* m = r.red.GetMarca(r.Entero(1, r.red.GetCountMarcas()));
                    p = t.AVista(m->GetX(), m->GetY());
                    p.y += r.Real(-20, 20);
                }
                for (const bool seleccion : {true, false})
                {
                    const std::string esperado = ClicRecorriendo(r.red, t, tol, p, seleccion);
                    const auto prioridad =
                        seleccion ? TPrioridadClic::Seleccion() : TPrioridadClic::Borrado();
                    EXPECT_EQ(Describir(r.red, r.red.GetMapa().ElementoEn(t, tol, p, prioridad)),
                              esperado);
                    const std::string clase = esperado.substr(0, esperado.find(' '));
                    tipos[0] += clase == "NODO" || clase == "EMBALSE" || clase == "TANQUE";
                    tipos[1] += clase == "TUBO" || clase == "BOMBA" || EsCodigoValvula(clase);
                    tipos[2] += clase == "MARCA";
                }
            }
        }
        // Mover uniones y vértices con los índices ya hechos.
        for (int i = 0; i < 80; ++i)
        {
            const auto [x, y] = r.Punto();
            r.red.MoverUnion(r.ids[r.Entero(0, static_cast<int>(r.ids.size()) - 1)], x, y);
        }
    }
    EXPECT_GT(tipos[0], 100);
    EXPECT_GT(tipos[1], 50);
    EXPECT_GT(tipos[2], 5);
    TControlTime::Instance().Reiniciar();
}

class TMapaRedDibujoTest : public TPruebaConReloj
{
protected:
    // Vista de (-10, -10) a (250, 150): un metro por píxel.
    //   E(0,0) -T1- N1(100,0) -T2(VRP)- N2(200,0) -T3(bomba)- N3(200,100)
    //   N4(1000,1000) -T4- N5(1000,-1000): fuera; T6 N4-N5 entra por un vértice.
    void SetUp() override
    {
        red.AddEmbalse("E", 0, 0, 0, 50);
        red.AddNodo("N1", 100, 0, 10, 0);
        red.AddNodo("N2", 200, 0, 12, 0);
        red.AddNodo("N3", 200, 100, 14, 0);
        red.AddNodo("N4", 1000, 1000, 0, 0);
        red.AddNodo("N5", 1000, -1000, 0, 0);
        red.AddNodo("NX", std::numeric_limits<double>::quiet_NaN(), 5, 0, 0);
        red.AddTubo("T1", "E", "N1", 0.1, 100, 1e-4, 0);
        red.AddTubo("T2", "N1", "N2", 0.2, 100, 1e-4, 0);
        red.AddTubo("T3", "N2", "N3", 0.3, 100, 1e-4, 0);
        red.AddTubo("T4", "N4", "N5", 0.4, 100, 1e-4, 0);
        red.AddTubo("T5", "N3", "NX", 0.5, 100, 1e-4, 0);
        red.AddTubo("T6", "N4", "N5", 0.6, 100, 1e-4, 0);
        red.AddVertice("v1", "T6", 150, 50, 0);
        red.AddValvula("VRP", "T2");
        red.AddBomba("T3", {50, 0, 45, 0.05, 30, 0.1});
        red.AddMarca("M1", "dentro", 50, 50);
        red.AddMarca("M2", "fuera", 500, 500);
    }

    TVista vista{{1.0, -1.0, 10.0, 150.0}, 260.0, 160.0};
    TRed red{"0", TListaOrdenadaFactory::GetInstance()};
};

TEST_F(TMapaRedDibujoTest, LoQueCortaLaVista)
{
    const TListaDibujo l = red.GetMapa().GetListaDibujo(vista);
    EXPECT_EQ(l.nodos, (std::vector<int>{1, 2, 3})); // NX (NaN) no se dibuja
    EXPECT_EQ(l.fuentes, (std::vector<int>{1}));
    EXPECT_EQ(l.tubos, (std::vector<int>{1, 2, 3, 6})); // T5 tiene un extremo NaN
    EXPECT_EQ(l.valvulas, (std::vector<int>{1}));
    EXPECT_EQ(l.bombas, (std::vector<int>{1}));
    EXPECT_EQ(l.marcas, (std::vector<int>{1}));
    EXPECT_FALSE(l.adelgazada);

    // Tras mover N3 fuera de la vista la lista cambia sin avisar a nadie.
    red.MoverUnion("N3", 5000, 5000);
    const TListaDibujo movida = red.GetMapa().GetListaDibujo(vista);
    EXPECT_EQ(movida.nodos, (std::vector<int>{1, 2}));
    EXPECT_EQ(movida.tubos, (std::vector<int>{1, 2, 3, 6}));

    vista.ancho = 0.0;
    EXPECT_THAT([&] { red.GetMapa().GetListaDibujo(vista); },
                ThrowsMessage<TExcepcion>(HasSubstr("[TMapaRed.GetListaDibujo]:\n")));
}

TEST_F(TMapaRedDibujoTest, NivelDeDetalleEnRedesGrandes)
{
    // Una malla de 60 x 60 nudos a 1 m en una vista de 100 x 100 píxeles con
    // celdas de 4 píxeles: 25 x 25 celdas, a lo sumo un nudo por celda.
    TRed malla("m", TListaOrdenadaFactory::GetInstance());
    for (int i = 0; i < 60; ++i)
    {
        for (int j = 0; j < 60; ++j)
        {
            malla.AddNodo("N" + std::to_string(i * 60 + j), i, j, 0, 0);
            if (j > 0)
            {
                malla.AddTubo("T" + std::to_string(i * 60 + j), "N" + std::to_string(i * 60 + j),
                              "N" + std::to_string(i * 60 + j - 1), 0.1, 1, 1e-4, 0);
            }
        }
    }
    TVista lejos{TTransformacion::Ajustar({0, 59, 0, 59}, 100, 100), 100, 100, 500, 4.0};
    const TListaDibujo l = malla.GetMapa().GetListaDibujo(lejos);
    EXPECT_TRUE(l.adelgazada);
    EXPECT_LE(l.nodos.size(), 625u);
    EXPECT_GE(l.nodos.size(), 400u);
    EXPECT_LE(l.tubos.size(), 625u);
    EXPECT_TRUE(std::is_sorted(l.nodos.begin(), l.nodos.end()));

    // De cerca (menos visibles que el umbral) se dibuja todo lo que se ve.
    TVista cerca{TTransformacion::Ajustar({10, 19, 10, 19}, 100, 100), 100, 100, 500, 4.0};
    const TListaDibujo c = malla.GetMapa().GetListaDibujo(cerca);
    EXPECT_FALSE(c.adelgazada);
    EXPECT_GE(c.nodos.size(), 100u);
}

// Grupos de prueba: sólo dan unos cortes fijos.
class TGruposConCortes : public TGruposRed
{
public:
    void Reset() override {}

    void ElementoQuitado(const THidraObjeto&) override {}

    void ElementoReemplazado(const THidraObjeto&, THidraObjeto&) override {}

    std::string GetTipoGrupo(const std::string&) const override { return "NODO"; }

    void AplicarOperacion(const std::string&, const std::string&, double, TOperacionGrupo) override
    {
    }

    void NewGrupo(const std::string&,
                  const std::string&,
                  double,
                  double,
                  const std::string&,
                  const std::string&,
                  const std::string&) override
    {
    }

    std::vector<double> GetIntervalos(const std::string&, const std::string&, int, bool) override
    {
        return cortesSI;
    }

    std::vector<double> cortesSI;
};

TEST_F(TMapaRedDibujoTest, ClaseDeColorDeCadaElemento)
{
    // Cotas de los nudos N1..N5, NX: 10, 12, 14, 0, 0, 0; diámetros de T1..T6.
    EXPECT_EQ(red.GetMapa().GetClasesColor("NODO", "Z", {0.0, 11.0, 13.0, 14.0}),
              (std::vector<int>{0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(red.GetMapa().GetClasesColor("TUBO", "DIAMETRO", {0.35, 0.15}),
              (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(red.GetMapa().GetClasesColor("EMBALSE", "LGH", {}), (std::vector<int>{-1}));
    EXPECT_THAT(
        [&] {
            red.GetMapa().GetClasesColor("XYZ", "Z", {0.0, 1.0});
        },
        ThrowsMessage<TExcepcion>(AllOf(HasSubstr("[TMapaRed.GetClasesColor]:\n"),
                                        HasSubstr("No está definido el tipo: XYZ"))));

    // El control de la red toma los cortes de los grupos, en SI.
    TControlEstado estado;
    TControlVariable variables{estado};
    THidraulica hidraulica;
    TControlRed control{variables, TControlTime::Instance(), TSimulacion::GetInstance(),
                        hidraulica};
    control.NuevaRed();
    control.AddNodo("A", 0, 0, 5, 0);
    control.AddNodo("B", 0, 0, 25, 0);
    EXPECT_THAT([&] { control.GetClasesColor("NODO", "Z", 2, false); },
                ThrowsMessage<TExcepcion>(HasSubstr("No hay grupos definidos")));
    TGruposConCortes grupos;
    grupos.cortesSI = {0.0, 10.0, 20.0};
    control.SetGrupos(&grupos);
    EXPECT_EQ(control.GetClasesColor("NODO", "Z", 2, false), (std::vector<int>{0, 1}));
    control.SetGrupos(nullptr);
}
} // namespace
