#include "Logica/TMapaRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TFuente.h"
#include "Logica/TGruposRed.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/pruebas/TPruebaConReloj.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TVertice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
        const auto& tubos = red.GetIDsTubosSimples();
        for (std::size_t i = 0; i < tubos.size(); i += 37)
        {
            red.AddValvula("VRP", tubos[i]);
        }
        for (std::size_t i = 5; i < tubos.size(); i += 37)
        {
            red.AddBomba(tubos[i], {50, 0, 45, 0.05, 30, 0.1});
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
