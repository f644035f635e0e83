#include "Presentacion/TEscena3D.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Logica/TRed.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TVista3D.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace
{
TEST(TVista3D, ZoomRetardoYTransparencia)
{
    TVista3D v;
    for (int i = 0; i < 3; ++i)
    {
        v.ZoomIn();
    }
    EXPECT_NEAR(v.GetZoom(), 133.1, 1e-9);
    EXPECT_EQ(v.GetZoomEntero(), 133);
    v.ZoomOut();
    EXPECT_EQ(v.GetZoomEntero(), 119); // 119.79
    v.ZoomExtend();
    EXPECT_EQ(v.GetZoomEntero(), 100);

    // Retardo: 20 → cuatro "Aumentar la Velocidad" dan 0, y ahí se queda.
    for (int i = 0; i < 5; ++i)
    {
        v.AumentarVelocidad();
    }
    EXPECT_EQ(v.GetRetardo(), 0);
    v.DisminuirVelocidad();
    EXPECT_EQ(v.GetRetardo(), 5);

    const struct
    {
        int inicial;
        bool subir;
        int final;
        bool cambia;
    } casos[] = {
        {97, true, 99, true}, {98, true, 98, false}, {96, true, 98, true},
        {1, false, 1, false}, {2, false, 0, true},   {40, false, 38, true},
    };

    for (const auto& c : casos)
    {
        int t = c.inicial;
        const bool cambio =
            c.subir ? TVista3D::AumentarTransparencia(t) : TVista3D::DisminuirTransparencia(t);
        EXPECT_EQ(t, c.final) << c.inicial << (c.subir ? " +" : " -");
        EXPECT_EQ(cambio, c.cambia) << c.inicial;
    }
}

TEST(TVista3D, PasosDeLaRotacionYParedes)
{
    TVista3D v;
    v.Rotar(1);
    EXPECT_DOUBLE_EQ(v.Paso(359.5), 0.5);
    v.Rotar(-1);
    EXPECT_DOUBLE_EQ(v.Paso(0.0), 359.0);
    EXPECT_TRUE(v.GetParedesAlRotar(true));
    v.AlternarOpenGL(); // "Normal": 10 grados y sin paredes
    EXPECT_DOUBLE_EQ(v.Paso(5.0), 355.0);
    EXPECT_FALSE(v.GetParedesAlRotar(true));
    v.SetSiempreUnGrado(true); // la topografía gira siempre de grado en grado
    EXPECT_DOUBLE_EQ(v.Paso(5.0), 4.0);
    v.Detener();
    EXPECT_FALSE(v.Rotando());
    EXPECT_DOUBLE_EQ(v.Paso(5.0), 5.0);
}

// Los rótulos de un eje llevan los decimales que separan sus marcas: una red
// plana (alturas 0 … 1) no se rotula "0 0 0 1 1 1".
TEST(TVista3D, DecimalesDeLosRotulosDeUnEje)
{
    const struct
    {
        double minimo;
        double maximo;
        const char* formato;
    } casos[] = {
        {0.0, 1.0, "%.1f"},          {0.0, 1000.0, "%.0f"}, {0.0, 5.0, "%.0f"},
        {10.0, 10.05, "%.2f"},       {0.0, 1e-12, "%.6f"},  {3.0, 3.0, "%.0f"},
        {0.0, std::nan(""), "%.0f"},
    };

    for (const auto& c : casos)
    {
        EXPECT_EQ(TVista3D::FormatoEje(c.minimo, c.maximo), c.formato)
            << c.minimo << " " << c.maximo;
    }
}

class TEscena3DTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        // Extensión [100, 300] × [200, 400].
        fachada.AddEmbalse("R", 100, 200, 80, 90);
        fachada.AddNodo("A", 105, 207, 50, 0.01);
        fachada.AddNodo("B", 300, 400, 40, 0.01);
        fachada.AddNodo("C", 300, 200, 10, 0.01);
        fachada.AddTubo("1", "R", "A", 0.3, 100, 0.1, 0);
        fachada.AddTubo("2", "A", "B", 0.2, 100, 0.1, 0);
        fachada.AddTubo("3", "A", "C", 0.1, 100, 0.1, 0);
        // Vértice de altura 0 a mitad de camino del tubo 2 (en planta).
        fachada.AddVertice("V1", "2", 105, 400, 0);
    }

    static void EsperarPunto(const TPunto3D& p, double x, double y, double z)
    {
        EXPECT_NEAR(p.x, x, 1e-9);
        EXPECT_NEAR(p.y, y, 1e-9);
        EXPECT_NEAR(p.z, z, 1e-9);
    }
};

TEST_F(TEscena3DTest, AlturaCeroEnElMapaYCotaEnLaTopografia)
{
    const TEscena3D mapa = gui.Escena3D(TEscena3D::TModo::Mapa);
    const TEscena3D topo = gui.Escena3D(TEscena3D::TModo::Topografia);
    for (const TEscena3D* e : {&mapa, &topo})
    {
        EXPECT_DOUBLE_EQ(e->GetAncho(), 200.0);
        EXPECT_DOUBLE_EQ(e->GetLargo(), 200.0);
        ASSERT_EQ(e->GetNudos().size(), 3u);
        EXPECT_EQ(e->GetTramos(), 4u); // el tubo con vértice tiene dos tramos
        EXPECT_EQ(e->GetMallaTubos().triangulos.size(), 4u * 4u);
        EXPECT_EQ(e->GetMallaNudos().triangulos.size(), 4u * 8u);
        EXPECT_EQ(e->GetMallaNudos().GetVertices(), 4u * 6u);
        EXPECT_FALSE(e->GetAdelgazada());
    }
    EsperarPunto(mapa.GetNudos()[0], 5, 0, 7);
    EsperarPunto(topo.GetNudos()[0], 5, 50, 7);
    EsperarPunto(topo.GetFuentes()[0], 0, 80, 0);
    // Rótulos como en el mapa: los embalses con su valor (LGH), a su altura.
    ASSERT_EQ(topo.GetRotulos().size(), 1u);
    EXPECT_EQ(topo.GetRotulos()[0].texto, "90");
    EsperarPunto(topo.GetRotulos()[0].punto, 0, 80, 0);
    EXPECT_DOUBLE_EQ(mapa.GetAlturaMin(), 0.0);
    EXPECT_DOUBLE_EQ(mapa.GetAlturaMax(), 1.0); // plano: un lado de al menos 1
    EXPECT_DOUBLE_EQ(topo.GetAlturaMin(), 10.0);
    EXPECT_DOUBLE_EQ(topo.GetAlturaMax(), 80.0);

    // El vértice (cota 0 guardada) toma la cota interpolada por el recorrido
    // entre A (50) y B (40): 193 m de 388 m, y no cae al suelo. La cinta de su
    // primer tramo termina ahí (normalizada en el eje de alturas).
    const TMalla3D& m = topo.GetMallaTubos();
    const float yVertice = topo.NY(50.0 - 10.0 * 193.0 / 388.0);
    bool hallado = false;
    for (std::size_t i = 1; i < m.vertices.size(); i += 3)
    {
        EXPECT_GE(m.vertices[i], topo.NY(10.0) - 1e-5f);
        hallado = hallado || std::fabs(m.vertices[i] - yVertice) < 1e-5f;
    }
    EXPECT_TRUE(hallado);
}

TEST_F(TEscena3DTest, ColoresDelMapaYTubosSiempreEnLaEscala)
{
    gui.SetTuboProp("DIAMETRO");
    gui.GetAjustes().colorearNodos = false;
    gui.GetAjustes().colorearTubos = false;
    const TEscena3D e = gui.Escena3D(TEscena3D::TModo::Mapa);
    // Los nudos sin colorear, en negro; los tubos por su diámetro de todos modos.
    EXPECT_EQ(gui.GetModelo().GetColorNodo(1), 0);
    EXPECT_EQ(e.GetColoresTubos()[0], fachada.GetColor(1.0));
    EXPECT_EQ(e.GetColoresTubos()[2], fachada.GetColor(0.0));
    const std::vector<TColor>& paleta = e.GetPaleta();
    for (const TColor c : {TColor{0}, fachada.GetColor(1.0), fachada.GetColor(0.0)})
    {
        EXPECT_THAT(paleta, ::testing::Contains(c));
    }
    // Cada color ocupa sus texeles en una textura de ancho potencia de 2.
    const int ancho = e.GetAnchoTextura();
    EXPECT_EQ(ancho & (ancho - 1), 0);
    EXPECT_GE(static_cast<std::size_t>(ancho), paleta.size() * TEscena3D::kTexelesPorColor);
    for (std::size_t k = 0; k < paleta.size(); ++k)
    {
        EXPECT_EQ(e.ColorTexel(static_cast<int>(k) * TEscena3D::kTexelesPorColor + 1), paleta[k]);
    }
}

TEST_F(TEscena3DTest, SuperficieOCurvasSoloEnElMapa)
{
    gui.SetNodoProp("Z");
    gui.GetVista3D().superficie = true;
    const TEscena3D conSuperficie = gui.Escena3D(TEscena3D::TModo::Mapa);
    ASSERT_NE(conSuperficie.GetSuperficie(), nullptr);
    const TRejillaSuperficie& r = conSuperficie.GetSuperficie()->GetRejilla();
    EXPECT_DOUBLE_EQ(r.GetRectangulo().xMin, 0.0);
    EXPECT_DOUBLE_EQ(r.GetRectangulo().xMax, 200.0);
    EXPECT_LE(conSuperficie.GetAlturaMin(), 0.0);
    EXPECT_GE(conSuperficie.GetAlturaMax(), r.GetMaximo());
    EXPECT_TRUE(conSuperficie.GetMallaCurvas().Vacia());
    EXPECT_EQ(gui.Escena3D(TEscena3D::TModo::Topografia).GetSuperficie(), nullptr);

    // Sin el interruptor, las curvas del mapa a la altura de su nivel.
    gui.GetVista3D().superficie = false;
    gui.GetAjustes().superficie = true;
    const TEscena3D conCurvas = gui.Escena3D(TEscena3D::TModo::Mapa);
    EXPECT_EQ(conCurvas.GetSuperficie(), nullptr);
    EXPECT_FALSE(conCurvas.GetMallaCurvas().Vacia());
    gui.GetAjustes().superficie = false;
    EXPECT_TRUE(gui.Escena3D(TEscena3D::TModo::Mapa).GetMallaCurvas().Vacia());
}

TEST_F(TEscena3DTest, ArchivoOBJConIndicesValidos)
{
    const TEscena3D e = gui.Escena3D(TEscena3D::TModo::Topografia);
    const std::filesystem::path archivo =
        std::filesystem::temp_directory_path() / "vanteo-escena3d-prueba.obj";
    e.EscribirOBJ(e.GetMallaNudos(), archivo);
    std::istringstream texto(LeerArchivoTexto(archivo.string()));
    std::filesystem::remove(archivo);
    std::size_t v = 0, vt = 0, vn = 0, f = 0;
    std::string linea;
    std::vector<std::string> caras;
    while (std::getline(texto, linea))
    {
        const std::string tipo = linea.substr(0, linea.find(' '));
        v += tipo == "v";
        vt += tipo == "vt";
        vn += tipo == "vn";
        if (tipo == "f")
        {
            ++f;
            caras.push_back(linea);
        }
    }
    EXPECT_EQ(v, e.GetMallaNudos().GetVertices());
    EXPECT_EQ(vt, e.GetPaleta().size());
    EXPECT_EQ(vn, 8u);
    EXPECT_EQ(f, e.GetMallaNudos().triangulos.size());
    for (const std::string& c : caras)
    {
        std::istringstream s(c.substr(2));
        for (int k = 0; k < 3; ++k)
        {
            std::size_t a = 0, b = 0, n = 0;
            char barra = 0;
            s >> a >> barra >> b >> barra >> n;
            EXPECT_TRUE(a >= 1 && a <= v && b >= 1 && b <= vt && n >= 1 && n <= vn) << c;
        }
    }
    EXPECT_THROW(e.EscribirOBJ(e.GetMallaNudos(), "/no/existe/carpeta/x.obj"), TExcepcion);
}
} // namespace

// Las vistas en 3D llevan las leyendas de lo que colorean: los tubos siempre,
// los nudos si el mapa los colorea, y en el mapa la superficie o sus curvas
// con su propio degradado sobre el rango de la rejilla.
TEST_F(TEscena3DTest, LeyendasDeLaEscena)
{
    gui.SetNodoProp("Z");
    gui.GetAjustes().colorearNodos = false;
    gui.GetAjustes().superficie = true;
    const TEscena3D mapa = gui.Escena3D(TEscena3D::TModo::Mapa);
    const std::vector<TLeyendaMapa>& l = mapa.GetLeyendas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_THAT(l[0].titulo, ::testing::StartsWith("Tubos: "));
    EXPECT_THAT(l[1].titulo, ::testing::StartsWith("Superficie: Cota ("));
    ASSERT_EQ(l[1].clases.size(), static_cast<std::size_t>(TLeyendaMapa::kClases));
    const TAjustesSuperficie a;
    EXPECT_EQ(l[1].clases.front().color, a.Color(0.0));
    EXPECT_EQ(l[1].clases.back().color, a.Color(1.0));
    EXPECT_LT(std::stod(l[1].clases.front().valor), std::stod(l[1].clases.back().valor));

    gui.GetAjustes().colorearNodos = true;
    const TEscena3D topo = gui.Escena3D(TEscena3D::TModo::Topografia);
    ASSERT_EQ(topo.GetLeyendas().size(), 2u);
    EXPECT_THAT(topo.GetLeyendas()[0].titulo, ::testing::StartsWith("Nudos: Cota"));
    EXPECT_THAT(topo.GetLeyendas()[1].titulo, ::testing::StartsWith("Tubos: "));
}
