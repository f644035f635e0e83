/*
 * Backs the element finder. GetIDs builds the sorted ID list of one type, Ubicar turns an element
 * into a point in map units, and the fields tipo, ids, posicion and ajustes drive the marker that
 * TControlGUI draws. Abrir or ElegirTipo must run before Elegir, because Elegir indexes the list
 * ElegirTipo fills. Senalar stores the position that Aceptar later requires.
 */
#include "Presentacion/TBuscador.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

namespace
{
// The network lists are 1-based: the index runs from 1 to Count inclusive.
std::vector<std::string> IDsDe(const TGenericLista& lista)
{
    std::vector<std::string> r;
    r.reserve(static_cast<std::size_t>(lista.Count()));
    for (int i = 1; i <= lista.Count(); ++i)
    {
        r.push_back(lista.En(i)->GetID());
    }
    return r;
}
} // namespace

TBuscador::TBuscador(TControlGUI& gui_)
    : gui(gui_)
{
}

const std::vector<std::string>& TBuscador::GetTipos()
{
    // Function-local statics are built once, on the first call, and every caller gets the same
    // vector.
    static const std::vector<std::string> t = {"TUBO",  "NODO",    "EMBALSE", "TANQUE",
                                               "BOMBA", "VALVULA", "VERTICE"};
    return t;
}

const std::vector<std::string>& TBuscador::GetFormas()
{
    static const std::vector<std::string> f = {"Circulo", "Rectangulo", "Triangulo", "Estrella"};
    return f;
}

const std::vector<std::pair<std::string, TColor>>& TBuscador::GetColores()
{
    static const std::vector<std::pair<std::string, TColor>> c = {
        {"Azul", 16711680}, {"Amarillo", 65535},  {"Rojo", 255},      {"Verde", 65280},
        {"Naranja", 32767}, {"Violeta", 8323199}, {"Cyan", 16776960}, {"Negro", 0},
    };
    return c;
}

std::vector<std::string> TBuscador::GetIDs(const std::string& t) const
{
    const TRed& red = gui.GetRed();
    std::vector<std::string> r;
    if (t == "TUBO")
    {
        r = IDsDe(red.GetListaTubos());
    }
    else if (t == "NODO")
    {
        r = IDsDe(red.GetListaNodos());
    }
    else if (t == "EMBALSE")
    {
        r = IDsDe(*red.GetListaHidraObjetos("EMBALSE"));
    }
    else if (t == "TANQUE")
    {
        // Tank IDs come directly from the network rather than through IDsDe.
        r = red.GetIDsTanques();
    }
    else if (t == "BOMBA")
    {
        r = IDsDe(red.GetListaBombas());
    }
    else if (t == "VALVULA")
    {
        r = IDsDe(red.GetListaValvulas());
    }
    else if (t == "VERTICE")
    {
        r = IDsDe(red.GetListaVertices());
    }
    else
    {
        // Any other type name throws. Because ElegirTipo assigns ids only after GetIDs returns,
        // its list and type stay as they were.
        throw TExcepcion("[TBuscador.GetIDs]:\nEl tipo " + t + " NO esta definido");
    }
    // Sorted with the program's ID order, using each string as its own key.
    OrdenarPorID(r, [](const std::string& s) -> const std::string& { return s; });
    return r;
}

TPuntoVista TBuscador::Ubicar(const std::string& t, const std::string& id) const
{
    const TRed& red = gui.GetRed();
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // Coordinates are stored in SI. enMapa converts x and y into map units with the conversion of
    // the given class.
    const auto enMapa = [&](const char* clave, double x, double y)
    {
        return TPuntoVista{v.ConvertirDeSI(clave, "X", x), v.ConvertirDeSI(clave, "Y", y)};
    };
    if (t == "VERTICE")
    {
        const TVertice* vx = red.GetVertice(id);
        return enMapa("VERTICE", vx->GetValorVariable("X"), vx->GetValorVariable("Y"));
    }
    // A union uses its own type name as the conversion class.
    if (t == "NODO" || t == "EMBALSE" || t == "TANQUE")
    {
        const TUnion* u = red.GetUnion(id);
        return enMapa(t.c_str(), u->GetX(), u->GetY());
    }
    // Every other type is looked up through GetTubo and located by its vertices.
    const TTubo* tubo = red.GetTubo(id);
    const std::vector<TVertice*>& vs = red.GetGrafoVertices().GetVerticesDeArco(tubo->GetID());
    if (!vs.empty())
    {
        // With n vertices the middle one is index n/2. Both 5 and 4 vertices give index 2, the
        // third vertex.
        const TVertice* medio = vs[vs.size() / 2];
        return enMapa("VERTICE", medio->GetValorVariable("X"), medio->GetValorVariable("Y"));
    }
    const TUnion* a = tubo->GetUnionIni();
    const TUnion* b = tubo->GetUnionFin();
    // Without vertices it uses the midpoint of the two end unions, converted as "UNION".
    return enMapa("UNION", (a->GetX() + b->GetX()) / 2.0, (a->GetY() + b->GetY()) / 2.0);
}

void TBuscador::Abrir()
{
    // Resetting the position makes HayPosicion false until something is pointed at again.
    posicion = {kSinPosicion, kSinPosicion};
    ajustes = TMarcador{};
    ElegirTipo("TUBO");
}

void TBuscador::ElegirTipo(const std::string& t)
{
    ids = GetIDs(t);
    tipo = t;
    Elegir(0);
}

void TBuscador::Elegir(int fila)
{
    // An empty list hides the marker. An out-of-range row is ignored and the current marker stays.
    if (ids.empty())
    {
        gui.OcultarMarcador();
        return;
    }
    if (fila < 0 || fila >= static_cast<int>(ids.size()))
    {
        return;
    }
    Senalar(ids[static_cast<std::size_t>(fila)]);
}

void TBuscador::Senalar(const std::string& id)
{
    posicion = Ubicar(tipo, id);
    // Only the copy sent to the GUI gets activo and the position; ajustes keeps just the user's
    // shape, colours and period.
    TMarcador m = ajustes;
    m.activo = true;
    m.x = posicion.x;
    m.y = posicion.y;
    gui.SetMarcador(m);
    // La vista va al elemento: el marcador se ve sin buscarlo.
    if (HayPosicion())
    {
        gui.CentrarEn(posicion.x, posicion.y);
    }
}

void TBuscador::Aceptar(const std::string& tiempo)
{
    if (!HayPosicion())
    {
        return;
    }
    // A blank time leaves the current period untouched.
    const std::string_view t = Recortar(tiempo);
    if (!t.empty())
    {
        const long long k = LeerEntero(t);
        // Accepts 1 to 86400 seconds and throws before any change. For example, k = 3 sets periodo
        // to 6.
        if (k <= 0 || k > 86400)
        {
            throw TExcepcion("[TBuscador.Aceptar]:\nEl tiempo de parpadeo debe ser un número "
                             "entero de segundos mayor que 0:\nTiempo = "
                             + std::string(t));
        }
        ajustes.periodo = static_cast<int>(2 * k);
    }
    TMarcador m = ajustes;
    m.activo = true;
    m.x = posicion.x;
    m.y = posicion.y;
    gui.SetMarcador(m);
}

void TBuscador::Cerrar()
{
    // Only hides the marker. The list, type and position remain until Abrir resets them.
    gui.OcultarMarcador();
}
