// Deshacer y rehacer altas, bajas, conversiones y ediciones de la red: cada
// edición es una acción, y la red guardada tras deshacer es la de antes, y tras
// rehacer la de después, carácter a carácter.
#include "Presentacion/TCambiosRed.h"

#include "Comun/ArchivoTexto.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TEdicionRed.h"
#include "Presentacion/pruebas/EntornoGUI.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace
{
std::string Temporal(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path()
            / (nombre + "_" + std::to_string(::getpid()) + ".vnt"))
        .string();
}

// Una red con todo lo que una baja debe devolver a su sitio: fuentes de dos
// clases, dos válvulas de la misma clase y una bomba (listas en orden de alta), vértices de dos
// tubos, marcas y dos grupos del usuario.
//
//   D(100,900) --P3(vértice)-- C(900,900)
//   |P4 (VRP)                  |P2 (VRP)      K tanque (950,300) -P6 bomba- C
//   A(100,100) --P1(2 vért.)-- B(900,100)     R embalse (50,500) -P5- A
//   E (500,500) suelto; marcas en (500,800) y (300,300)
class TCambiosRedTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        const double xy[][2] = {{100, 100}, {900, 100}, {900, 900}, {100, 900}, {500, 500}};
        const char* nudos[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i)
        {
            fachada.AddNodo(nudos[i], xy[i][0], xy[i][1], 10.0 + i, 0.001 * i);
        }
        fachada.AddEmbalse("R", 50, 500, 60, 60);
        fachada.AddTanque("K", "ENTRADA", 950, 300, 30);
        const char* tubos[][3] = {{"P1", "A", "B"}, {"P2", "B", "C"}, {"P3", "C", "D"},
                                  {"P4", "D", "A"}, {"P5", "R", "A"}, {"P6", "K", "C"}};
        int n = 0;
        for (const auto& t : tubos)
        {
            fachada.AddTubo(t[0], t[1], t[2], 0.1 + 0.05 * n, 500 + n, 0.0001, 0.5 * n);
            ++n;
        }
        fachada.AddVertice("v1", "P1", 300, 100, 0);
        fachada.AddVertice("v2", "P3", 500, 900, 0);
        fachada.AddVertice("v3", "P1", 600, 100, 0);
        fachada.AddValvula("VRP", "P2");
        fachada.AddValvula("VRP", "P4");
        fachada.AddBomba("P6");
        fachada.AddMarca("m1", "uno", 500, 800);
        fachada.AddMarca("m2", "dos", 300, 300);
        fachada.GetControlGrupo().NewGrupo("TUBOS", "todos", 0, 0, "DIAMETRO", "TUBO", "TODOS");
        fachada.GetControlGrupo().NewGrupo("NUDOS", "todos", 0, 0, "Z", "NODO", "TODOS");
        gui.GuardarEn(archivo);
    }

    void TearDown() override
    {
        std::filesystem::remove(archivo);
        std::filesystem::remove(copia);
    }

    // La red como la escribe el archivo.
    std::string Texto()
    {
        fachada.EscribirCopia(copia);
        std::ifstream f(copia, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    int Fila(TTablaEdicion& tabla, const std::string& id)
    {
        for (int f = 0; f < tabla.CountFilas(); ++f)
        {
            if (tabla.ID(f) == id)
            {
                return f;
            }
        }
        ADD_FAILURE() << "sin fila " << id;
        return -1;
    }

    const std::string archivo = Temporal("cambios_red");
    const std::string copia = Temporal("cambios_red_copia");
};

// Cada edición, deshecha, deja el archivo de antes; rehecha, el de después; y
// otra vez deshecha, el de antes (los mismos objetos van y vienen).
TEST_F(TCambiosRedTest, DeshacerYRehacerDejanLaRedGuardadaIgual)
{
    const struct
    {
        const char* nombre; // lo que el menú dice tras "Deshacer"
        std::function<void()> editar;
    } casos[] = {
        {"Insertar Nodo 1",
         [&]
         {
             Pulsar("BtnNodo");
             Clic(300, 700);
         }},
        {"Insertar Tanque 1",
         [&]
         {
             preguntas.elecciones = {1};
             Pulsar("BtnTanque");
             Clic(300, 700);
         }},
        {"Insertar Tubo 1",
         [&]
         {
             Pulsar("BtnTubo");
             Clic(100, 100);
             Clic(300, 400);
             Clic(400, 450);
             Clic(500, 500);
         }},
        {"Insertar Válvula P5",
         [&]
         {
             Pulsar("BtnValvula");
             Clic(75, 300);
         }},
        {"Insertar Bomba 1",
         [&]
         {
             Pulsar("BtnBomba");
             Clic(500, 500);
             Clic(100, 900);
         }},
        {"Insertar Marca",
         [&]
         {
             preguntas.textos = {std::string("tres")};
             Pulsar("BtnLabel");
             Clic(700, 700);
         }},
        {"Texto de la Marca",
         [&]
         {
             preguntas.textos = {std::string("otro")};
             Pulsar("BtnNormal");
             Clic(500, 800);
         }},
        {"Eliminar Nodo E",
         [&]
         {
             Pulsar("BtnBorrar");
             Clic(500, 500);
         }},
        {"Eliminar Tubo P1",
         [&]
         {
             Pulsar("BtnBorrar");
             Clic(450, 100);
         }},
        {"Eliminar Válvula P2",
         [&]
         {
             preguntas.elecciones = {0};
             Pulsar("BtnBorrar");
             Clic(900, 500);
         }},
        {"Eliminar Válvula P4",
         [&]
         {
             preguntas.elecciones = {1};
             Pulsar("BtnBorrar");
             Clic(100, 600);
         }},
        {"Eliminar Marca",
         [&]
         {
             Pulsar("BtnBorrar");
             Clic(500, 800);
         }},
        {"Agregar Embalse 1",
         [&]
         {
             TEdicionRed(gui).AgregarEmbalse();
         }},
        {"Agregar Válvula 1",
         [&]
         {
             TEdicionRed(gui).AgregarValvula("VRP", std::nullopt);
         }},
        {"Agregar Bomba P3",
         [&]
         {
             TEdicionRed(gui).AgregarBomba(std::string("P3"));
         }},
        {"Eliminar Tubo P3",
         [&]
         {
             TEdicionRed e(gui);
             EXPECT_EQ(e.Eliminar("TUBO", Fila(e.Tabla("TUBO"), "P3")).mensaje, "");
         }},
        {"Eliminar Bomba P6",
         [&]
         {
             TEdicionRed e(gui);
             EXPECT_EQ(e.Eliminar("BOMBA", Fila(e.Tabla("BOMBA"), "P6")).mensaje, "");
         }},
        {"Eliminar Nodo E",
         [&]
         {
             TEdicionRed e(gui);
             EXPECT_EQ(e.Eliminar("NODO", Fila(e.Tabla("NODO"), "E")).mensaje, "");
         }},
        {"Editar Tablas",
         [&]
         {
             TEdicionRed e(gui);
             TTablaEdicion& tubos = e.Tabla("TUBO");
             tubos.Editar(Fila(tubos, "P3"), 2, "E"); // otro extremo
             tubos.Editar(Fila(tubos, "P5"), 3, "0.7");
             TTablaEdicion& nudos = e.Tabla("NODO");
             nudos.Editar(Fila(nudos, "B"), 4, "0.25");
             EXPECT_TRUE(e.Grabar().empty());
         }},
        {"Aplicar Diseño",
         [&]
         {
             TCambiosRed(gui).Diametros("Aplicar Diseño",
                                        [&]
                                        {
                                            Red().GetTubo("P1")->SetDiametro(0.45);
                                            Red().GetTubo("P5")->SetDiametro(0.35);
                                        });
         }},
        {"Mover Vértice v3 del Tubo P1",
         [&]
         {
             // A unos píxeles del vértice, lejos de v1 y de las uniones.
             TPuntoVista p = Pixel(600, 100);
             p.x += 3.0;
             p.y -= 2.0;
             gui.MoverVertice(gui.VerticeEn(p), Pixel(600, 300));
         }},
    };

    TPilaDeshacer& pila = gui.GetDeshacer();
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        gui.Abrir(archivo);
        EjesFijos();
        gui.DibujarRed();
        const std::string antes = Texto();
        c.editar();
        const std::string despues = Texto();
        ASSERT_NE(despues, antes);
        ASSERT_EQ(pila.Hechas(), 1u);
        EXPECT_EQ(pila.NombreDeshacer(), c.nombre);
        EXPECT_TRUE(gui.GetModificada());

        EXPECT_EQ(gui.Deshacer(), c.nombre);
        EXPECT_EQ(Texto(), antes);
        EXPECT_EQ(gui.Rehacer(), c.nombre);
        EXPECT_EQ(Texto(), despues);
        gui.Deshacer();
        EXPECT_EQ(Texto(), antes);
        EXPECT_TRUE(pila.PuedeRehacer());
    }
}

// Varias ediciones seguidas se deshacen en orden inverso hasta la red del
// archivo, y se rehacen hasta la última.
TEST_F(TCambiosRedTest, UnaCadenaDeEdicionesIdaYVuelta)
{
    gui.Abrir(archivo);
    EjesFijos();
    gui.DibujarRed();
    std::vector<std::string> textos{Texto()};
    gui.MoverVertice("v1", Pixel(200, 100)); // la baja de P1 lo devuelve movido
    textos.push_back(Texto());
    Pulsar("BtnBorrar");
    Clic(450, 100); // P1 con sus vértices
    textos.push_back(Texto());
    Clic(500, 500); // E
    textos.push_back(Texto());
    Pulsar("BtnNodo");
    Clic(500, 500); // un nudo nuevo donde estaba E
    textos.push_back(Texto());
    Pulsar("BtnTubo");
    Clic(100, 100);
    Clic(500, 500);
    textos.push_back(Texto());
    gui.MoverUnion("B", Pixel(800, 200));
    textos.push_back(Texto());

    for (std::size_t i = textos.size() - 1; i-- > 0;)
    {
        gui.Deshacer();
        EXPECT_EQ(Texto(), textos[i]) << "tras deshacer hasta " << i;
    }
    EXPECT_FALSE(gui.GetDeshacer().PuedeDeshacer());
    for (std::size_t i = 1; i < textos.size(); ++i)
    {
        gui.Rehacer();
        EXPECT_EQ(Texto(), textos[i]) << "tras rehacer hasta " << i;
    }
}

// Sólo un vértice a la tolerancia del clic se arrastra: ni el resto del tubo
// ni una unión.
TEST_F(TCambiosRedTest, VerticeBajoElPuntero)
{
    gui.Abrir(archivo);
    EjesFijos();
    gui.DibujarRed();

    const struct
    {
        double x, y;    // en el mundo
        double dx, dy;  // píxeles más allá
        const char* id; // vértice alcanzado, o vacío
    } casos[] = {
        {300, 100, 0, 0, "v1"}, {300, 100, -3, 3, "v1"}, {500, 900, 2, 0, "v2"},
        {600, 100, 0, 4, "v3"}, {300, 100, 0, 8, ""},    {450, 100, 0, 0, ""},
        {100, 100, 0, 0, ""},   {900, 900, 0, 0, ""},
    };

    for (const auto& c : casos)
    {
        TPuntoVista p = Pixel(c.x, c.y);
        p.x += c.dx;
        p.y += c.dy;
        EXPECT_EQ(gui.VerticeEn(p), c.id) << c.x << " " << c.y << " +" << c.dx << " " << c.dy;
    }
    // No finito: nada.
    EXPECT_EQ(gui.VerticeEn({std::nan(""), 0.0}), "");
}

// Una baja rechazada (un nudo con tubos) no se registra ni vacía el
// historial; deshacer y rehacer dejan los resultados sin valor, como
// cualquier edición.
TEST_F(TCambiosRedTest, BajaRechazadaYResultadosSinValor)
{
    gui.Abrir(RED_MUESTRA);
    ASSERT_EQ(gui.CalcularEstatico().tipo, TTipoMensaje::Informacion);
    ASSERT_TRUE(gui.GetEstadoBotones().resultados);
    gui.MoverUnion("N22", {300.0, 100.0});
    Pulsar("BtnBorrar");
    EXPECT_THROW(Clic(0, 0), std::exception); // N11 tiene tubos
    EXPECT_EQ(gui.GetDeshacer().Hechas(), 1u);

    Pulsar("BtnNodo");
    Clic(-50, -50);
    EXPECT_EQ(gui.GetDeshacer().Hechas(), 2u);
    EXPECT_FALSE(gui.GetEstadoBotones().resultados);
    gui.Deshacer();
    ASSERT_EQ(gui.CalcularEstatico().tipo, TTipoMensaje::Informacion);
    gui.Rehacer();
    EXPECT_FALSE(gui.GetEstadoBotones().resultados);
    // El movimiento sólo cambia el dibujo: deshacerlo deja los resultados.
    gui.Deshacer();
    ASSERT_EQ(gui.CalcularEstatico().tipo, TTipoMensaje::Informacion);
    gui.Deshacer();
    EXPECT_TRUE(gui.GetEstadoBotones().resultados);
}
} // namespace
