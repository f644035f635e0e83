#include "Logica/TMapaRed.h"

#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Mapa/TClasesColor.h"
#include "Vertice/GrafoVertice.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cajas de los puntos de una lista de uniones, en su orden.
template <class Obtener> std::vector<TExtension> CajasDePuntos(int n, Obtener&& obtener)
{
    std::vector<TExtension> cajas(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const TUnion* u = obtener(i + 1);
        cajas[i] = {u->GetX(), u->GetX(), u->GetY(), u->GetY()};
    }
    return cajas;
}

bool Cerca(const TUnion& u, const TTransformacion& t, double tolerancia, TPuntoVista p)
{
    return std::hypot(t.VistaX(u.GetX()) - p.x, t.VistaY(u.GetY()) - p.y) <= tolerancia;
}

std::vector<int> DesdeUno(std::vector<int> ids)
{
    for (int& id : ids)
    {
        ++id;
    }
    return ids;
}
} // namespace

TMapaRed::TMapaRed(const TRed& red_)
    : red(red_)
{
}

const TIndiceEspacial& TMapaRed::IndiceNodos() const
{
    const TGrafo& g = red.GetGrafo();
    const auto n = static_cast<std::uint64_t>(red.GetCountNodos());
    return indiceNodos.Obtener(
        {g.GetVersion(), g.GetVersionGeometria(), n, 0},
        [this]
        {
            return TIndiceEspacial(
                CajasDePuntos(red.GetCountNodos(), [this](int i) { return red.GetNodo(i); }));
        });
}

const TIndiceEspacial& TMapaRed::IndiceFuentes() const
{
    const TGrafo& g = red.GetGrafo();
    const auto n = static_cast<std::uint64_t>(red.GetCountFuentes());
    return indiceFuentes.Obtener(
        {g.GetVersion(), g.GetVersionGeometria(), n, 0},
        [this]
        {
            return TIndiceEspacial(
                CajasDePuntos(red.GetCountFuentes(), [this](int i) { return red.GetFuente(i); }));
        });
}

int TMapaRed::BuscarNodo(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    const int id = IndiceNodos().Primero(
        t, tolerancia, p, [&](int i) { return Cerca(*red.GetNodo(i + 1), t, tolerancia, p); });
    return id == -1 ? -1 : id + 1;
}

int TMapaRed::BuscarFuente(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    const int id = IndiceFuentes().Primero(
        t, tolerancia, p, [&](int i) { return Cerca(*red.GetFuente(i + 1), t, tolerancia, p); });
    return id == -1 ? -1 : id + 1;
}

TListaDibujo TMapaRed::GetListaDibujo(const TVista& vista) const
{
    try
    {
        TListaDibujo lista;
        std::vector<int> nodos = IndiceNodos().Visibles(vista);
        lista.adelgazada = IndiceNodos().Adelgazar(nodos, vista);
        lista.nodos = DesdeUno(std::move(nodos));
        lista.fuentes = DesdeUno(IndiceFuentes().Visibles(vista));

        // Las poligonales van en el orden de los arcos del grafo, que es el de
        // la lista de tubos (las dos por ID).
        const TIndiceEspacial& poligonales = red.GetGrafoVertices().IndicePoligonales();
        const std::vector<int> tubos = poligonales.Visibles(vista);
        const auto visible = [&](int posicionTubo)
        {
            return std::binary_search(tubos.begin(), tubos.end(), posicionTubo - 1);
        };
        for (int i = 1; i <= red.GetCountValvulas(); ++i)
        {
            if (visible(red.GetPosicionTuboDeValvula(i)))
            {
                lista.valvulas.push_back(i);
            }
        }
        for (int i = 1; i <= red.GetCountBombas(); ++i)
        {
            if (visible(red.GetPosicionTuboDeBomba(i)))
            {
                lista.bombas.push_back(i);
            }
        }
        std::vector<int> delgados = tubos;
        lista.adelgazada = poligonales.Adelgazar(delgados, vista) || lista.adelgazada;
        lista.tubos = DesdeUno(std::move(delgados));

        const TExtension mundo = vista.GetExtensionMundo();
        for (int i = 1; i <= red.GetCountMarcas(); ++i)
        {
            const TMarca* m = red.GetMarca(i);
            if (mundo.Contiene(m->GetX(), m->GetY()))
            {
                lista.marcas.push_back(i);
            }
        }
        return lista;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TMapaRed.GetListaDibujo]:");
    }
}

std::vector<int> TMapaRed::GetClasesColor(const std::string& tipo,
                                          const std::string& variable,
                                          const std::vector<double>& cortesSI) const
{
    try
    {
        const TClasesColor clases(cortesSI);
        const auto lista = red.GetListaHidraObjetos(tipo);
        std::vector<int> r;
        r.reserve(static_cast<std::size_t>(lista->Count()));
        for (int i = 1; i <= lista->Count(); ++i)
        {
            const double v = Como<THidraObjeto>(lista->En(i))->GetValorVariable(variable);
            r.push_back(clases.Clase(tipo == "TUBO" ? std::fabs(v) : v));
        }
        return r;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TMapaRed.GetClasesColor]:");
    }
}
