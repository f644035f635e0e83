#include "Presentacion/TModeloMapa.h"

#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <limits>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TModeloMapaFraccion, ReglasDeLaFraccionDeColor)
{
    const struct
    {
        double valor, minimo, maximo, union_, tubo;
    } casos[] = {
        {5, 0, 10, 0.5, 0.5},    {-5, 0, 10, 0.0, 0.5}, // los tubos, por el valor absoluto
        {3, 3, 3, 1.0, 0.0},     {20, 0, 10, 1.0, 1.0}, // iguales; saturación
        {kInf, 0, 10, 1.0, 1.0}, {-kInf, 0, 10, 0.0, 0.0}, {kNaN, 0, 10, 0.0, 0.0},
    };

    for (const auto& c : casos)
    {
        EXPECT_DOUBLE_EQ(TModeloMapa::FraccionUnion(c.valor, c.minimo, c.maximo), c.union_)
            << c.valor;
        EXPECT_DOUBLE_EQ(TModeloMapa::FraccionTubo(c.valor, c.minimo, c.maximo), c.tubo) << c.valor;
    }
    EXPECT_EQ(TModeloMapa::TextoValor(kInf), "Infinito");
    EXPECT_EQ(TModeloMapa::TextoValor(-kInf), "-Infinito");
    EXPECT_EQ(TModeloMapa::TextoValor(kNaN), "");
    EXPECT_EQ(TModeloMapa::TextoValor(2.5), "2.5");
}

class TModeloMapaTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        fachada.AddEmbalse("R", 0, 0, 50, 60);
        fachada.AddNodo("A", 100, 0, 0, 0.01);
        fachada.AddNodo("B", 200, 0, 50, 0.01);
        fachada.AddNodo("C", 300, 0, 100, 0.01);
        fachada.AddTubo("1", "R", "A", 0.3, 100, 0.1, 0);
        fachada.AddTubo("2", "A", "B", 0.3, 100, 0.1, 0);
        fachada.AddTubo("3", "B", "C", 0.3, 100, 0.1, 0);
        EjesFijos();
    }

    int PosNodo(const std::string& id) const
    {
        return fachada.GetControlRed().GetObjectIndex("NODO", id);
    }
};

// Escala 12: nudos de valores iguales en su color de 1, tubos iguales en el de 0.
// Escala 7 con cotas 0, 50 y 100: los colores de 0, 1/2 y 1.
TEST_F(TModeloMapaTest, ColoresDeLasEscalas)
{
    fachada.GetEscala(12);
    gui.DibujarRed();
    const TModeloMapa& m = gui.GetModelo();
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(m.GetColorNodo(i), 255u);
        EXPECT_EQ(m.GetColorTubo(i), 16711680u);
    }
    fachada.GetEscala(7);
    gui.SetNodoProp("Z");
    gui.DibujarRed();
    EXPECT_EQ(m.GetColorNodo(PosNodo("A")), 16711680u);
    EXPECT_EQ(m.GetColorNodo(PosNodo("B")), 8323199u);
    EXPECT_EQ(m.GetColorNodo(PosNodo("C")), 255u);
}

// Sin colorear, los miembros de "GRUPO_ESPECIAL" van en rojo si se resalta.
TEST_F(TModeloMapaTest, ResalteDelGrupoEspecial)
{
    gui.GetAjustes().colorearNodos = false;
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetColorNodo(PosNodo("B")), 0u);
    EXPECT_THAT([&] { gui.SeleccionarElementos("NODO", "Z", "Metros", "ENTRE", 60, 40); },
                ::testing::ThrowsMessage<std::exception>(::testing::StartsWith(
                    "El parámetro B debe ser Mayor o igual al parámetro A:\nA = 60\nB = 40")));
    EXPECT_FALSE(gui.GetAjustes().resaltarEspecial);
    gui.SeleccionarElementos("NODO", "Z", "Metros", "ENTRE", 40, 60);
    EXPECT_TRUE(gui.GetAjustes().resaltarEspecial);
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetColorNodo(PosNodo("B")), 255u);
    EXPECT_EQ(gui.GetModelo().GetColorNodo(PosNodo("A")), 0u);
    // Al borrar el grupo ya no se resalta nada.
    fachada.EliminarGrupo("GRUPO_ESPECIAL");
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetColorNodo(PosNodo("B")), 0u);
}

// La poligonal se recorre en el sentido del flujo; el símbolo de una válvula va
// en el vértice n/2 + 1 del orden guardado.
TEST_F(TModeloMapaTest, RecorridoEnElSentidoDelFlujoYSimbolos)
{
    fachada.AddVertice("V1", "2", 130, 10, 0);
    fachada.AddVertice("V2", "2", 160, 20, 0);
    fachada.AddVertice("V3", "2", 180, 10, 0);
    fachada.AddValvula("VRP", "2");
    gui.DibujarRed();
    const int pos = Red().GetPosicionTubo("2");
    auto r = gui.GetModelo().GetRecorrido(pos);
    ASSERT_EQ(r.size(), 5u);
    const bool directo = Red().GetTubo(pos)->GetSentido();
    EXPECT_DOUBLE_EQ(r.front().x, directo ? 100.0 : 200.0);
    EXPECT_DOUBLE_EQ(gui.GetModelo().GetPosicionValvula(1).x, 160.0);

    // Tras calcular, el agua va de R hacia C: de A a B.
    ASSERT_GT(fachada.CalcularEstatico(), 0);
    gui.DibujarRed();
    r = gui.GetModelo().GetRecorrido(Red().GetPosicionTubo("2"));
    EXPECT_DOUBLE_EQ(r.front().x, 100.0);
    EXPECT_DOUBLE_EQ(r.back().x, 200.0);
}

// La geometría sólo se rehace cuando la red cambia; el plan pinta cada
// elemento una vez con su punta de flecha y los rótulos pedidos.
TEST_F(TModeloMapaTest, GeometriaSoloConCambiosYPlanCompleto)
{
    gui.DibujarRed();
    const int rehechas = gui.GetModelo().GetReconstrucciones();
    gui.DibujarRed();
    gui.AumentarDecimales();
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetReconstrucciones(), rehechas);
    fachada.AddNodo("D", 400, 0, 0, 0);
    // Cambiada y sin actualizar, el plan queda vacío en lugar de leer fuera.
    EXPECT_EQ(gui.Plan().elementos, 0u);
    gui.DibujarRed();
    EXPECT_EQ(gui.GetModelo().GetReconstrucciones(), rehechas + 1);

    gui.GetAjustes().rotulosTubos = true;
    const TPlanDibujo plan = gui.Plan();
    EXPECT_EQ(plan.elementos, 3u + 4u + 1u);
    std::size_t puntas = 0;
    for (const auto& l : plan.flechas)
    {
        puntas += l.vertices.size() / 6;
    }
    EXPECT_EQ(puntas, 3u);
    // Rótulos: 3 tubos y 1 embalse (los embalses se rotulan por omisión).
    EXPECT_EQ(plan.rotulos.size(), 4u);
}
} // namespace
