/*
 * Answers map queries over a network: which element lies under a click, which elements are visible
 * for drawing, and which colour class each element's variable value falls in. The node and source
 * spatial indices are fetched from cache members with a key made of the graph version, the
 * geometry version and the element count, plus a lambda that builds them. ElementoEn tests
 * junctions first, then pipe polylines, then marks. Among the hits it keeps the best-ranked ones
 * under a TPrioridadClic, whose chained Luego calls hand out increasing ranks. Spatial indices
 * work with zero-based indices while network lists are one-based, hence the +1 and DesdeUno
 * conversions.
 */
#include "Logica/TMapaRed.h"

#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Mapa/Geometria.h"
#include "Mapa/TClasesColor.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Cajas de los puntos de una lista de uniones, en su orden.
template <class Obtener> std::vector<TExtension> CajasDePuntos(int n, Obtener&& obtener)
{
    // Box i describes list item i+1. Each box is degenerate, holding the point's X twice and its Y
    // twice, since a junction is a point.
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
    // The distance is measured in view units after transforming world coordinates, so the
    // tolerance stays the same on screen at any zoom.
    return std::hypot(t.VistaX(u.GetX()) - p.x, t.VistaY(u.GetY()) - p.y) <= tolerancia;
}

// Un elemento alcanzado por un clic, con lo que decide entre varios.
struct TCandidato
{
    // A lower rank wins, and distance only breaks ties within a rank. A negative rank means the
    // type is excluded, and considerar drops it.
    int rango = 0;
    double distancia = 0.0;
    TTipoElemento tipo = TTipoElemento::Nodo;
    int posicion = 0; // en la lista de nudos, de fuentes o de tubos
    // Set when a valve or pump is reported as a plain pipe because the pipe rank beats its own
    // rank or its own type is excluded.
    bool comoTubo = false;
};

bool Antes(const TCandidato& a, const TCandidato& b)
{
    // Example: a candidate of rank 0 at 5 px comes before one of rank 1 at 1 px, while two of rank
    // 1 are ordered by distance.
    return a.rango != b.rango ? a.rango < b.rango : a.distancia < b.distancia;
}

// Distancia en píxeles de p a la poligonal del arco (ini, vértices, fin).
double
DistanciaPoligonal(const GrafoVertice& gv, const TArco& a, const TTransformacion& t, TPuntoVista p)
{
    TPuntoVista anterior = t.AVista(a.GetUnionIni()->GetX(), a.GetUnionIni()->GetY());
    double d = std::numeric_limits<double>::infinity();
    const auto tramo = [&](TPuntoVista siguiente)
    {
        d = std::min(d, DistanciaASegmento(p, anterior, siguiente));
        anterior = siguiente;
    };
    // Without intermediate vertices the polyline is the single segment from the start junction to
    // the end junction.
    if (gv.TieneVertices(a.GetID()))
    {
        for (const TVertice* v : gv.GetVerticesDeArco(a.GetID()))
        {
            tramo(t.AVista(v->GetX(), v->GetY()));
        }
    }
    // The segment to the end junction is always measured, so d never stays infinite.
    tramo(t.AVista(a.GetUnionFin()->GetX(), a.GetUnionFin()->GetY()));
    return d;
}

TTipoElemento TipoDeTubo(const TTubo& tubo)
{
    if (const TValvula* v = tubo.ComoValvula())
    {
        return BuscarTipoElemento(v->GetTipo())->tipo;
    }
    return tubo.ComoBomba() != nullptr ? TTipoElemento::Bomba : TTipoElemento::Tubo;
}

std::vector<int> DesdeUno(std::vector<int> ids)
{
    for (int& id : ids)
    {
        // Shifts zero-based index results to one-based list positions, e.g. {0, 4} becomes {1, 5}.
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
    // The key includes the node count as well as both graph versions, so adding or removing nodes
    // also changes it.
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
    // Primero works on zero-based indices and returns -1 for no hit; a hit is shifted to its
    // one-based list position.
    return id == -1 ? -1 : id + 1;
}

int TMapaRed::BuscarFuente(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    const int id = IndiceFuentes().Primero(
        t, tolerancia, p, [&](int i) { return Cerca(*red.GetFuente(i + 1), t, tolerancia, p); });
    return id == -1 ? -1 : id + 1;
}

TPrioridadClic& TPrioridadClic::LuegoValvulas()
{
    for (const TDatosTipoElemento& t : TiposElemento())
    {
        if (t.EsValvula())
        {
            // Every valve type gets the same rank, unlike Seleccion, where each valve type gets
            // its own rank.
            rangos[static_cast<std::size_t>(t.tipo)] = siguiente;
        }
    }
    // The counter advances once per group, so the types within a group tie on rank.
    ++siguiente;
    return *this;
}

TPrioridadClic& TPrioridadClic::Luego(std::initializer_list<TTipoElemento> tipos)
{
    for (TTipoElemento t : tipos)
    {
        rangos[static_cast<std::size_t>(t)] = siguiente;
    }
    ++siguiente;
    return *this;
}

TPrioridadClic TPrioridadClic::Seleccion()
{
    // Resulting ranks: pump 0, then one rank per valve type in TiposElemento order, then pipe,
    // node, and reservoir and tank sharing one rank, with marks enabled.
    TPrioridadClic p;
    p.Luego({TTipoElemento::Bomba});
    for (const TDatosTipoElemento& t : TiposElemento())
    {
        if (t.EsValvula())
        {
            p.Luego({t.tipo});
        }
    }
    return p.Luego({TTipoElemento::Tubo})
        .Luego({TTipoElemento::Nodo})
        .Luego({TTipoElemento::Embalse, TTipoElemento::Tanque})
        .ConMarcas();
}

TPrioridadClic TPrioridadClic::Borrado()
{
    using T = TTipoElemento;
    // Resulting ranks: all valve types 0, pump 1, pipe 2, node 3, reservoir and tank 4, with marks
    // enabled.
    return TPrioridadClic()
        .LuegoValvulas()
        .Luego({T::Bomba})
        .Luego({T::Tubo})
        .Luego({T::Nodo})
        .Luego({T::Embalse, T::Tanque})
        .ConMarcas();
}

TElementoMapa TMapaRed::ElementoEn(const TTransformacion& t,
                                   double tolerancia,
                                   TPuntoVista p,
                                   const TPrioridadClic& prioridad) const
{
    TElementoMapa r;
    const auto caja = t.CajaMundo(p, tolerancia, tolerancia);
    if (!caja)
    {
        // Without a world box for the tolerance square nothing can be hit, so the default result
        // is returned.
        return r;
    }
    // Los alcanzados de la clase que cuenta; sólo se guardan los que pueden
    // ganar todavía (mismo rango y distancia que el mejor, o mejores).
    std::vector<TCandidato> mejores;
    const auto considerar = [&](const TCandidato& c)
    {
        if (c.rango < 0)
        {
            return;
        }
        // A strictly better candidate replaces the whole list, an equal one (neither comes before
        // the other) is appended, and a worse one is dropped. Example: the sequence rank 1 at 3
        // px, rank 1 at 3 px, rank 0 at 8 px leaves only the rank-0 candidate.
        if (mejores.empty() || Antes(c, mejores.front()))
        {
            mejores.assign(1, c);
        }
        else if (!Antes(mejores.front(), c))
        {
            mejores.push_back(c);
        }
    };
    // De los empatados, el primero en la lista de su familia.
    const auto elegir = [&]
    {
        int mejorOrden = 0;
        for (const TCandidato& c : mejores)
        {
            int posicion = c.posicion;
            // A pump or valve kept as itself is ordered by its position in the pump or valve list,
            // looked up by the pipe's ID. Find moves that list's cursor, which GetPosition then
            // reads.
            if (!c.comoTubo && DatosTipo(c.tipo).EsArco() && c.tipo != TTipoElemento::Tubo)
            {
                TGenericLista& lista =
                    c.tipo == TTipoElemento::Bomba ? red.GetListaBombas() : red.GetListaValvulas();
                lista.Find(red.GetTubo(c.posicion)->GetID());
                posicion = lista.GetPosition();
            }
            // The first candidate is always taken. Later candidates win only when strictly
            // earlier, so on a full tie the first one visited stays.
            if (!r.tipo || posicion < mejorOrden)
            {
                mejorOrden = posicion;
                r.tipo = c.comoTubo ? TTipoElemento::Tubo : c.tipo;
                r.posicion = posicion;
                // The ID always comes from c.posicion in the node, source or pipe list, even when
                // posicion was replaced by a pump or valve list position.
                r.id = DatosTipo(c.tipo).EsUnion()
                           ? (c.tipo == TTipoElemento::Nodo ? red.GetNodo(c.posicion)->GetID()
                                                            : red.GetFuente(c.posicion)->GetID())
                           : red.GetTubo(c.posicion)->GetID();
            }
        }
        return r;
    };

    // Uniones: una a la distancia tapa los tubos y las marcas.
    bool hay = false;
    // The box query is coarser than the tolerance circle, so each visited node is checked again by
    // its exact pixel distance.
    IndiceNodos().Visitar(*caja,
                          [&](int i)
                          {
                              const TUnion& u = *red.GetNodo(i + 1);
                              const double d =
                                  std::hypot(t.VistaX(u.GetX()) - p.x, t.VistaY(u.GetY()) - p.y);
                              if (d <= tolerancia)
                              {
                                  // hay is set before the rank check. So a junction whose type is
                                  // excluded still hides the pipes and marks behind it, and elegir
                                  // then returns no type.
                                  hay = true;
                                  considerar({prioridad.Rango(TTipoElemento::Nodo), d,
                                              TTipoElemento::Nodo, i + 1, false});
                              }
                          });
    IndiceFuentes().Visitar(
        *caja,
        [&](int i)
        {
            const TFuente* f = red.GetFuente(i + 1);
            const double d = std::hypot(t.VistaX(f->GetX()) - p.x, t.VistaY(f->GetY()) - p.y);
            if (d <= tolerancia)
            {
                hay = true;
                // A source is a tank when its dynamic type is TTanque, and a reservoir otherwise.
                const TTipoElemento tipo = dynamic_cast<const TTanque*>(f) != nullptr
                                               ? TTipoElemento::Tanque
                                               : TTipoElemento::Embalse;
                considerar({prioridad.Rango(tipo), d, tipo, i + 1, false});
            }
        });
    if (hay)
    {
        return elegir();
    }

    // Tubos, por su poligonal; los arcos del grafo van en el orden de la lista de tubos.
    const GrafoVertice& gv = red.GetGrafoVertices();
    const std::vector<TArco*>& arcos = red.GetGrafo().Arcos();
    const int rangoTubo = prioridad.Rango(TTipoElemento::Tubo);
    gv.IndicePoligonales().Visitar(
        *caja,
        [&](int i)
        {
            // Arc index i of the polyline index corresponds to position i+1 in the pipe list,
            // because both are ordered the same way.
            const TArco& a = *arcos[static_cast<std::size_t>(i)];
            if (a.GetUnionIni() == nullptr || a.GetUnionFin() == nullptr)
            {
                return;
            }
            const double d = DistanciaPoligonal(gv, a, t, p);
            // Written as a negation so that a NaN distance is also rejected.
            if (!(d <= tolerancia))
            {
                return;
            }
            hay = true;
            const TTipoElemento tipo = TipoDeTubo(*red.GetTubo(i + 1));
            const int rango = prioridad.Rango(tipo);
            // Example: with pipe rank 2 and an excluded valve type, the valve competes at rank 2
            // and is reported as Tubo. If pipes are excluded, the valve keeps its own rank.
            const bool comoTubo =
                tipo != TTipoElemento::Tubo && rangoTubo >= 0 && (rango < 0 || rangoTubo < rango);
            considerar({comoTubo ? rangoTubo : rango, d, tipo, i + 1, comoTubo});
        });
    // Marks are only searched when no pipe was hit and the priority enables them.
    if (hay || !prioridad.Marcas())
    {
        return elegir();
    }

    // Marcas, por su rótulo vertical; a igual distancia, la primera.
    double dMejor = 0.0;
    for (int i = 1; i <= red.GetCountMarcas(); ++i)
    {
        const TMarca* m = red.GetMarca(i);
        const TPuntoVista c{t.VistaX(m->GetX()), t.VistaY(m->GetY())};
        // Half the label height is 3 px per character, so a 10-character text gives a 60 px
        // vertical segment centred on the mark.
        const double mitad = 3.0 * static_cast<double>(m->GetTexto().size());
        const double d = DistanciaASegmento(p, {c.x, c.y - mitad}, {c.x, c.y + mitad});
        // Marks get twice the tolerance. The strict comparison keeps the first of several marks at
        // equal distance.
        if (d <= 2.0 * tolerancia && (r.marca == -1 || d < dMejor))
        {
            r.marca = i;
            dMejor = d;
        }
    }
    return r;
}

TListaDibujo TMapaRed::GetListaDibujo(const TVista& vista) const
{
    try
    {
        TListaDibujo lista;
        std::vector<int> nodos = IndiceNodos().Visibles(vista);
        // Adelgazar may remove entries from nodos through the reference and reports whether it
        // thinned anything.
        lista.adelgazada = IndiceNodos().Adelgazar(nodos, vista);
        lista.nodos = DesdeUno(std::move(nodos));
        lista.fuentes = DesdeUno(IndiceFuentes().Visibles(vista));

        // Las poligonales van en el orden de los arcos del grafo, que es el de
        // la lista de tubos (las dos por ID).
        const TIndiceEspacial& poligonales = red.GetGrafoVertices().IndicePoligonales();
        const std::vector<int> tubos = poligonales.Visibles(vista);
        const auto visible = [&](int posicionTubo)
        {
            // binary_search relies on Visibles returning indices in ascending order. Positions are
            // shifted back to zero-based before the search.
            return std::binary_search(tubos.begin(), tubos.end(), posicionTubo - 1);
        };
        // Valves and pumps are tested against the unthinned visible set, so they are listed even
        // when their pipe is thinned out of lista.tubos.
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
        // Adelgazar is written first so it runs even when the nodes were already thinned; either
        // thinning marks the list as thinned.
        lista.adelgazada = poligonales.Adelgazar(delgados, vista) || lista.adelgazada;
        lista.tubos = DesdeUno(std::move(delgados));

        const TExtension mundo = vista.GetExtensionMundo();
        for (int i = 1; i <= red.GetCountMarcas(); ++i)
        {
            const TMarca* m = red.GetMarca(i);
            // Marks are filtered by a plain scan against the world extent, without a spatial
            // index.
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
        // The cut points are in SI units, so the variable values are classed as the list returns
        // them.
        const TClasesColor clases(cortesSI);
        const auto lista = red.GetListaHidraObjetos(tipo);
        std::vector<int> r;
        r.reserve(static_cast<std::size_t>(lista->Count()));
        for (int i = 1; i <= lista->Count(); ++i)
        {
            const double v = Como<THidraObjeto>(lista->En(i))->GetValorVariable(variable);
            // For pipes the absolute value is classed, so a value and its negative, such as -0.02
            // and 0.02, fall in the same class.
            r.push_back(clases.Clase(tipo == "TUBO" ? std::fabs(v) : v));
        }
        return r;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TMapaRed.GetClasesColor]:");
    }
}
