/*
 * Holds the state of vertex editing: the tubes that have vertices, the vertices of the chosen
 * tube, and the current vertex. Coordinates are read and written in SI in the network and
 * converted to and from the display units through TControlVariable. Abrir fills the tube list and
 * selects a starting point. ElegirTubo resets the current vertex to the tube's first one.
 */
#include "Presentacion/TEditorVertices.h"

#include "Aplicacion/TControladora.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/TControlVariable.h"
#include "Logica/TRed.h"
#include "Presentacion/TControlGUI.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TArco.h"
#include "Vertice/TVertice.h"

TEditorVertices::TEditorVertices(TControlGUI& gui_)
    : gui(gui_)
{
}

void TEditorVertices::Abrir()
{
    const TRed& red = gui.GetRed();
    const GrafoVertice& g = red.GetGrafoVertices();
    // Tubes are listed in the graph's arc order, keeping only those for which GrafoVertice reports
    // vertices.
    tubos.clear();
    for (const TArco* a : red.GetGrafo().Arcos())
    {
        if (g.TieneVertices(a->GetID()))
        {
            tubos.push_back(a->GetID());
        }
    }
    vertices.clear();
    tubo.clear();
    vertice.clear();
    if (!tubos.empty())
    {
        ElegirTubo(tubos.front());
    }
}

void TEditorVertices::ElegirTubo(const std::string& id)
{
    vertices.clear();
    for (const TVertice* v : gui.GetRed().GetGrafoVertices().GetVerticesDeArco(id))
    {
        vertices.push_back(v->GetID());
    }
    // The identity key makes OrdenarPorID sort the ID strings themselves.
    OrdenarPorID(vertices, [](const std::string& s) -> const std::string& { return s; });
    tubo = id;
    // A tube without vertices leaves no current vertex. GetCoordenadas then returns an empty
    // vector and Guardar returns false.
    vertice = vertices.empty() ? std::string() : vertices.front();
}

void TEditorVertices::ElegirVertice(int fila)
{
    // A row out of range is ignored and the current vertex is left unchanged.
    if (fila >= 0 && fila < static_cast<int>(vertices.size()))
    {
        vertice = vertices[static_cast<std::size_t>(fila)];
    }
}

std::vector<double> TEditorVertices::GetCoordenadas() const
{
    if (vertice.empty())
    {
        return {};
    }
    const TVertice* v = gui.GetRed().GetVertice(vertice);
    const TControlVariable& cv = gui.GetFachada().GetControlVariable();
    std::vector<double> r;
    for (const char* c : {"X", "Y", "Z"})
    {
        // Each coordinate is read in SI and converted to the units of ("VERTICE", axis).
        r.push_back(cv.ConvertirDeSI("VERTICE", c, v->GetValorVariable(c)));
    }
    return r;
}

bool TEditorVertices::Guardar(const std::string& x, const std::string& y, const std::string& z)
{
    if (vertice.empty())
    {
        return false;
    }
    const TControlVariable& cv = gui.GetFachada().GetControlVariable();
    // All three texts are parsed before UpDateVertice runs, so one bad text throws with the vertex
    // untouched.
    const double sx = cv.ConvertirASI("VERTICE", "X", LeerNumero(x));
    const double sy = cv.ConvertirASI("VERTICE", "Y", LeerNumero(y));
    const double sz = cv.ConvertirASI("VERTICE", "Z", LeerNumero(z));
    gui.GetRed().UpDateVertice(vertice, sx, sy, sz);
    // Called only after a successful write, so a failed Guardar leaves the model unmarked.
    gui.MarcarModificadaSinDatos();
    return true;
}
