// Grupos desde las ventanas: listas de elección, altas por condición y por
// lista, bajas, operaciones sobre los miembros y "Deshacer".
#include "Presentacion/TEdicionGrupos.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Logica/TRed.h"
#include "Presentacion/pruebas/EntornoGUI.h"
#include "Vertice/TUnion.h"

#include <string>
#include <vector>

namespace
{
using Ids = std::vector<std::string>;

// Runs f and returns the text of any std::exception it throws, or "(sin error)" if it returns
// normally. This lets tests compare messages with EXPECT_EQ. Exceptions not derived from
// std::exception pass through.
std::string Mensaje(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        return MensajeDe(e);
    }
    return "(sin error)";
}

class TEdicionGruposTest : public EntornoGUI
{
public:
    void SetUp() override
    {
        EntornoGUI::SetUp();
        for (const char* id : {"10", "9", "A1"})
        {
            // The fourth argument is the Z that the ENTRE condition reads later: 100 m, or 328 ft
            // once the unit is Pies.
            fachada.AddNodo(id, 0, 0, 100, 0);
        }
    }

    // Built on the fixture's fachada when the fixture is constructed, before SetUp adds the nodes.
    TEdicionGrupos edicion{fachada};
};
} // namespace

TEST(TListasEleccion, OrdenDeIDsYPasesEntreListas)
{
    TListasEleccion l;
    l.Cargar({"A1", "10", "9", "100", "N9", "N10", "2"});
    // Numeric IDs sort by value (2, 9, 10, 100). The rest follow in text order, which puts "N10"
    // before "N9".
    EXPECT_EQ(l.Disponibles(), (Ids{"2", "9", "10", "100", "A1", "N10", "N9"}));
    EXPECT_EQ(Mensaje([&] { l.Elegir({}); }), "No seleccionó ningún elemento");
    EXPECT_EQ(Mensaje([&] { l.Devolver({}); }), "No seleccionó ningún elemento");
    l.Elegir({"100", "A1"});
    // "A1" is already chosen and is not added twice. Elegidos keeps the same sorted order as
    // Disponibles.
    l.Elegir({"9", "A1"}); // uno ya elegido no se repite
    EXPECT_EQ(l.Elegidos(), (Ids{"9", "100", "A1"}));
    EXPECT_EQ(l.Disponibles(), (Ids{"2", "10", "N10", "N9"}));
    l.Devolver({"100"});
    EXPECT_EQ(l.Disponibles(), (Ids{"2", "10", "100", "N10", "N9"}));
    l.ElegirTodos();
    EXPECT_TRUE(l.Disponibles().empty());
    EXPECT_EQ(l.Elegidos(), (Ids{"2", "9", "10", "100", "A1", "N10", "N9"}));
    EXPECT_TRUE(l.Elegido("N9"));
}

TEST_F(TEdicionGruposTest, PorListaYPorCondicion)
{
    EXPECT_EQ(Mensaje([&] { edicion.CrearPorLista("G", "NODO", {}); }),
              "No añadió ningún elemento");
    // GetElementos returns members in sorted order (9, 10, A1), whatever order they were given in.
    EXPECT_EQ(edicion.CrearPorLista("G", "NODO", {"A1", "10", "9"}), "NODO: 3 elementos");
    EXPECT_EQ(edicion.GetElementos("G"), (Ids{"9", "10", "A1"}));

    // The bounds 5 and 3 are given in reverse order, so ENTRE is rejected and the message quotes
    // both values.
    TCondicionGrupo c{"E", "NODO", "Z", "ENTRE", 5, 3};
    EXPECT_EQ(Mensaje([&] { edicion.CrearPorCondicion(c); }),
              "El parámetro B debe ser Mayor o igual al parámetro A:\nA = 5\nB = 3");
    c.id = "X";
    c.b = 500;
    EXPECT_EQ(Mensaje([&] { edicion.CrearPorCondicion(c); }),
              "No se puede Crear un Grupo con el ID =X\nX es un ID reservado para un Grupo "
              "especial.");
    c.id = "E";
    // With the unit set to Pies, the ENTRE bounds are read in feet. The stored 100 m (328 ft)
    // falls inside 5–500 ft, so all three nodes join.
    fachada.SetUnidad("NODO", "Z", "Pies");
    EXPECT_EQ(edicion.CrearPorCondicion(c), "NODO.Z ENTRE 5 Pies y 500 Pies");
    EXPECT_EQ(edicion.GetElementos("E"), (Ids{"9", "10", "A1"})); // 100 m = 328 ft
    EXPECT_EQ(fachada.GetControlVariable().GetVariableActual("NODO"), "Z");
    EXPECT_EQ(TEdicionGrupos::Descripcion({"M", "TUBO", "DIAMETRO", "MAYOR", 0.2, 0}, "Metros"),
              "TUBO.DIAMETRO MAYOR Que 0.2");
    EXPECT_EQ(TEdicionGrupos::Descripcion({"T", "NODO", "Z", "TODOS", 0, 0}, "Metros"),
              "NODO.Z  TODOS");
    // Groups are listed in creation order.
    EXPECT_EQ(edicion.GetGrupos(), (Ids{"G", "E"}));

    EXPECT_EQ(Mensaje([&] { edicion.Borrar("X"); }),
              "No se puede eliminar el Grupo X\nX es un Grupo Especial.");
    edicion.Borrar("G");
    EXPECT_EQ(edicion.GetGrupos(), (Ids{"E"}));
}

// Sumar va en la unidad mostrada, multiplicar sobre el valor guardado;
// "Deshacer" devuelve los valores de antes a los miembros que quedan.
TEST_F(TEdicionGruposTest, OperacionesYDeshacer)
{
    edicion.CrearPorLista("G1", "NODO", {"10", "9", "A1"});
    fachada.SetUnidad("NODO", "Z", "Pies");
    // SUMA works in the displayed unit: 10 ft = 3.048 m is added to the stored 100 m.
    EXPECT_EQ(edicion.Aplicar("G1", "Z", "SUMA", "10"),
              "A cada Elemento del Grupo G1 se le sumó 10 en la variable Z");
    EXPECT_NEAR(Red().GetUnion("9")->GetValorVariable("Z"), 100 + 3.048, 1e-9);
    // MULTIPLICACION acts on the stored value: 2 × 103.048 m.
    EXPECT_EQ(edicion.Aplicar("G1", "Z", "MULTIPLICACION", "2"),
              "A cada Elemento del Grupo G1 se multiplicó por 2 en la variable Z");
    EXPECT_NEAR(Red().GetUnion("9")->GetValorVariable("Z"), 2 * 103.048, 1e-9);
    EXPECT_EQ(edicion.Aplicar("G1", "Z", "DIVISION", "4"),
              "A cada Elemento del Grupo G1 se le dividió por 4 en la variable Z");
    // Un divisor 0 y un texto que no es número no cambian nada ni el deshacer.
    EXPECT_NE(Mensaje([&] { edicion.Aplicar("G1", "Z", "DIVISION", "0"); })
                  .find("No se puede dividir entre cero"),
              std::string::npos);
    EXPECT_NE(Mensaje([&] { edicion.Aplicar("G1", "Z", "SUMA", "diez"); }), "(sin error)");
    // Un miembro borrado en el mapa sale del grupo; deshacer no lo toca.
    fachada.DeleteObjeto("A1", "NODO");
    EXPECT_EQ(edicion.GetElementos("G1"), (Ids{"9", "10"}));
    // Undo restores the values from before the last successful operation, the division. The two
    // failed calls did not replace it. The 2 is the number of members left after A1 was deleted.
    EXPECT_EQ(edicion.Deshacer(), 2);
    EXPECT_NEAR(Red().GetUnion("9")->GetValorVariable("Z"), 2 * 103.048, 1e-9);
    // Only one step is kept: after one undo, nothing is left to undo and a second call restores 0.
    EXPECT_FALSE(edicion.PuedeDeshacer());
    EXPECT_EQ(edicion.Deshacer(), 0);
    // El grupo borrado tras operar olvida su deshacer.
    edicion.Aplicar("G1", "Z", "SUSTITUCION", "1");
    // Deleting the group that was last operated on drops its undo as well.
    edicion.Borrar("G1");
    EXPECT_FALSE(edicion.PuedeDeshacer());
}
