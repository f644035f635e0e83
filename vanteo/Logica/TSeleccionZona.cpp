/*
 * Returns the nodes or pipes of a network whose map position lies inside a polygon. It walks the
 * chosen list in its own order and converts each position from SI into the map units of ("UNION",
 * "X") and ("UNION", "Y"). An item is kept only if it passes the bounding-box test and then the
 * polygon test.
 */
#include "Logica/TSeleccionZona.h"

#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TVariable.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TPoligono.h"

std::vector<TAgrupableItem*> TSeleccionZona::Elementos(const TRed& red,
                                                       const TControlVariable& variables,
                                                       const TPoligono& poligono,
                                                       const std::string& tipo)
{
    // The type string must match exactly, so any other spelling throws.
    const bool nudos = tipo == "NODO";
    if (!nudos && tipo != "TUBO")
    {
        throw TExcepcion("Tipo no definido");
    }
    const TVariable& vx = variables.GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables.GetVariableMostrable("UNION", "Y");
    const TExtension& caja = poligono.GetRectangulo();
    TGenericLista& lista = nudos ? red.GetListaNodos() : red.GetListaTubos();
    std::vector<TAgrupableItem*> r;
    const int n = lista.Count();
    lista.First();
    // The loop is bounded by both Count and Eof, and the list is advanced in the increment, so
    // continue still moves to the next item.
    for (int i = 0; i < n && !lista.Eof(); ++i, lista.Next())
    {
        double x = 0.0;
        double y = 0.0;
        TAgrupableItem* elemento = nullptr;
        if (nudos)
        {
            auto* nodo = dynamic_cast<TNodo*>(lista.Current());
            if (nodo == nullptr)
            {
                // Items that are not nodes are skipped.
                continue;
            }
            elemento = nodo;
            x = nodo->GetX();
            y = nodo->GetY();
        }
        else
        {
            auto* tubo = dynamic_cast<TTubo*>(lista.Current());
            if (tubo == nullptr)
            {
                continue;
            }
            elemento = tubo;
            x = tubo->GetXMedio();
            y = tubo->GetYMedio();
        }
        // The positions are converted because the box and the polygon are in map units.
        x = vx.ConvertirDeSI(x);
        y = vy.ConvertirDeSI(y);
        // El rectángulo descarta casi todo sin calcular ángulos.
        if (caja.Contiene(x, y) && poligono.Contiene(x, y))
        {
            r.push_back(elemento);
        }
    }
    return r;
}
