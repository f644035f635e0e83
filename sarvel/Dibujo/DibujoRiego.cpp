/*
 * Builds, from a Riego project, the drawing lists for the plan view, the 3D network view and the
 * 3D view of one submodule, together with the node and tube labels, the click texts and the chart
 * points. Positions 1 to N are network nodes and the positions after N are submodule terminals.
 * Lugar maps a position to its coordinates and head, and ParaCadaTubo walks every tube whose two
 * ends are valid positions. Each view appends its segments first and its marks afterwards.
 * TextoClic then searches those marks and segments from the end, using the tipo and elemento
 * values that MarcaPosicion and the views stored in them.
 */
#include "Dibujo/DibujoRiego.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/Riego.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DibujoRiego
{
namespace
{
std::string Numero(double x, char decimal)
{
    return TextoNumerico::RealATexto(x, decimal);
}

// Rounds to n decimals first and then formats with the given separator; every Q, H and LGH shown
// to the user passes through here.
std::string Redondeado(int n, double x, char decimal)
{
    return Numero(HidraUtils::redondear(n, x), decimal);
}

// Coordenadas y resultados de una posición 1 .. N + S: los nodos de la red,
// luego el terminal de cada submódulo en su origen.
struct TLugar
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double lgh = 0.0;
    // submodulo holds the 0-based submodule index only when terminal is true; for network nodes it
    // stays -1.
    bool terminal = false;
    int submodulo = -1;
};

// A position outside both ranges returns the default TLugar, with zero coordinates and head and
// not a terminal, so the public callers check PosicionValida before calling it.
TLugar Lugar(const Riego& riego, int posicion)
{
    const Tred& red = riego.Red();
    const int n = red.NumNodos();
    TLugar lugar;
    if (posicion >= 1 && posicion <= n)
    {
        const Tnodo& nodo = red.GetNodo(posicion);
        lugar.x = nodo.x;
        lugar.y = nodo.y;
        lugar.z = nodo.z;
        lugar.lgh = nodo.lgh;
        return lugar;
    }
    // Terminals follow the network nodes: with 10 nodes, position 11 is submodule 0 and position
    // 12 is submodule 1.
    const int k = posicion - n - 1;
    if (k < 0 || k >= riego.NumSubmodulos())
        return lugar;
    const SubModulo& s = riego.GetSubModulo(k);
    lugar.x = s.X();
    lugar.y = s.Y();
    lugar.z = s.Z();
    lugar.terminal = true;
    lugar.submodulo = k;
    // For the first NumTerminales submodules the head is read from red.GetNodo at this same
    // position, which lies past NumNodos; for the remaining submodules it is computed as Cabeza
    // plus Z.
    lugar.lgh = k < red.NumTerminales() ? red.GetNodo(posicion).lgh : s.Cabeza() + s.Z();
    return lugar;
}

bool PosicionValida(const Riego& riego, int posicion)
{
    // The upper bound is the project's NumPosiciones, not the network's node count, so terminal
    // positions are accepted.
    return posicion >= 1 && posicion <= riego.NumPosiciones();
}

// Llama a f(i, desde, hasta) con cada tubo i de extremos válidos.
template <class F> void ParaCadaTubo(const Riego& riego, F&& f)
{
    // Tubes whose desde or hasta is not a valid position are skipped silently; the callback
    // receives the 0-based tube index, which the views store as the segment's element.
    const Tred& red = riego.Red();
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        const Ttubo& t = red.GetTubo(i);
        if (!PosicionValida(riego, t.desde) || !PosicionValida(riego, t.hasta))
            continue;
        f(i, Lugar(riego, t.desde), Lugar(riego, t.hasta));
    }
}

TSimbolo SimboloPosicion(const Riego& riego, int posicion)
{
    // Every position past the network nodes is drawn as a submodule; position 1 always gets the
    // station symbol.
    if (posicion > riego.Red().NumNodos())
        return TSimbolo::Submodulo;
    return posicion == 1 ? TSimbolo::Estacion : TSimbolo::NodoRed;
}

TMarca MarcaPosicion(const Riego& riego, int posicion, double x, double y)
{
    TMarca m;
    m.x = x;
    m.y = y;
    m.simbolo = SimboloPosicion(riego, posicion);
    const int n = riego.Red().NumNodos();
    // For terminals elemento is the 0-based submodule index, while for nodes it is the 1-based
    // position; TextoClic checks each one against these same ranges.
    if (posicion > n)
    {
        m.tipo = TTipoElemento::Submodulo;
        m.elemento = posicion - n - 1;
    }
    else
    {
        m.tipo = TTipoElemento::Nodo;
        m.elemento = posicion;
    }
    return m;
}

// Returns the distance to the closest point of the segment, where t is the projection parameter
// clamped to [0, 1]. For example, point (1,1) and segment (0,0)-(2,0) give l2 = 4, t = 0.5,
// closest point (1,0) and distance 1. A zero-length segment keeps t = 0 and measures to its first
// end.
double DistanciaSegmento(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    double t = 0.0;
    if (l2 > 0.0)
        t = std::clamp(((px - x1) * dx + (py - y1) * dy) / l2, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Un punto de las gráficas a la abscisa x: con "Presión" su cabeza h; si no,
// su cota z y su línea piezométrica h + z.
void AgregarPunto(TPuntos& puntos, bool presion, double x, double h, double z)
{
    if (presion)
        puntos.h.emplace_back(x, h);
    else
    {
        puntos.z.emplace_back(x, z);
        puntos.lgh.emplace_back(x, h + z);
    }
}

std::string TextoSubmodulo(const Riego& riego, int k, char decimal)
{
    const SubModulo& s = riego.GetSubModulo(k);
    // Submodules are shown numbered from 1, and the flow is multiplied by 1000 so it reads in L/s.
    return "Submódulo " + std::to_string(k + 1) + "\nX = " + Numero(s.X(), decimal)
           + "\nY = " + Numero(s.Y(), decimal) + "\nZ = " + Numero(s.Z(), decimal)
           + "\nQ = " + Redondeado(3, s.Caudal() * 1000.0, decimal) + " lts/s"
           + "\nH = " + Redondeado(3, s.Cabeza(), decimal) + " m";
}

std::string TextoNodo(const Riego& riego, int posicion, char decimal)
{
    const Tnodo& nodo = riego.Red().GetNodo(posicion);
    // Nodes are titled with their stored id, while tubes and submodules are titled with their
    // index plus one.
    return "Nodo " + std::to_string(nodo.id)
           + "\nQ = " + Redondeado(3, nodo.caudal * 1000.0, decimal) + " lts/s"
           + "\nH = " + Redondeado(3, nodo.presionRequerida, decimal) + " m"
           + "\nz = " + Redondeado(3, nodo.z, decimal) + " m"
           + "\nLGH = " + Redondeado(3, nodo.lgh, decimal) + " m";
}

std::string TextoTubo(const Riego& riego, int i, char decimal)
{
    const Ttubo& t = riego.Red().GetTubo(i);
    return "Tubo " + std::to_string(i + 1) + "\nQ = " + Redondeado(3, t.caudal * 1000.0, decimal)
           + " lts/s" + "\nL = " + Numero(t.longitud, decimal) + " m"
           + "\nD = " + Numero(t.diametro, decimal) + " pulg";
}
} // namespace

std::string EtiquetaNodo(const Riego& riego, int posicion, TEtiquetaNodo tipo, char decimal)
{
    // Checking the position first means Lugar never falls back to its default zero values for a
    // label.
    if (!PosicionValida(riego, posicion))
        return {};
    const TLugar lugar = Lugar(riego, posicion);
    switch (tipo)
    {
        case TEtiquetaNodo::Ninguna:
            return {};
        case TEtiquetaNodo::ID:
            return std::to_string(posicion);
        case TEtiquetaNodo::LGH:
            return Redondeado(2, lugar.lgh, decimal);
        case TEtiquetaNodo::Presion:
            // Pressure head is derived as LGH minus elevation; for example, LGH 105.437 and z 100
            // give 5.44.
            return Redondeado(2, lugar.lgh - lugar.z, decimal);
        case TEtiquetaNodo::Elevacion:
            return Numero(lugar.z, decimal);
        case TEtiquetaNodo::Demanda:
            // Network nodes carry no demand here and show 0; terminals show their submodule's flow
            // in L/s.
            if (!lugar.terminal)
                return Numero(0.0, decimal);
            return Redondeado(2, riego.GetSubModulo(lugar.submodulo).Caudal() * 1000.0, decimal);
    }
    return {};
}

std::string EtiquetaTubo(const Riego& riego, int tubo, TEtiquetaTubo tipo, char decimal)
{
    // An out-of-range tube index yields an empty label instead of reaching GetTubo.
    if (tubo < 0 || tubo >= riego.Red().NumTubos())
        return {};
    const Ttubo& t = riego.Red().GetTubo(tubo);
    switch (tipo)
    {
        case TEtiquetaTubo::Ninguna:
            return {};
        case TEtiquetaTubo::ID:
            return std::to_string(tubo + 1);
        case TEtiquetaTubo::Diametro:
            return Numero(t.diametro, decimal);
        case TEtiquetaTubo::Longitud:
            return Redondeado(2, t.longitud, decimal);
        case TEtiquetaTubo::Caudal:
            return Redondeado(2, t.caudal * 1000.0, decimal);
    }
    return {};
}

TListaDibujo Planta(const Riego& riego, TEtiquetaNodo nodo, TEtiquetaTubo tubo, char decimal)
{
    TListaDibujo lista;
    const Tred& red = riego.Red();
    const int posiciones = riego.NumPosiciones();
    // Reserves one segment per tube, plus one mark per position and one hidden label mark per
    // tube. Marks are appended in this order: position marks first, then tube labels. TextoClic
    // depends on that order when it scans from the end.
    lista.Reservar(red.NumTubos(), posiciones + red.NumTubos());
    ParaCadaTubo(riego,
                 [&](int i, const TLugar& a, const TLugar& b) {
                     lista.AgregarSegmento({a.x, a.y, b.x, b.y, TEstiloLinea::Tubo, i});
                 });
    for (int p = 1; p <= posiciones; ++p)
    {
        const TLugar l = Lugar(riego, p);
        TMarca m = MarcaPosicion(riego, p, l.x, l.y);
        m.etiqueta = EtiquetaNodo(riego, p, nodo, decimal);
        lista.AgregarMarca(std::move(m));
    }
    if (tubo != TEtiquetaTubo::Ninguna)
    {
        ParaCadaTubo(riego,
                     [&](int i, const TLugar& a, const TLugar& b)
                     {
                         TMarca m;
                         m.x = (a.x + b.x) / 2.0;
                         m.y = (a.y + b.y) / 2.0;
                         // Hidden marks carry only the label text at the tube's midpoint; tipo and
                         // elemento are not set here, so they keep TMarca's defaults.
                         m.simbolo = TSimbolo::Oculto;
                         m.etiqueta = EtiquetaTubo(riego, i, tubo, decimal);
                         lista.AgregarMarca(std::move(m));
                     });
    }
    return lista;
}

TListaDibujo Vista3D(const Riego& riego, const Proyeccion::TAngulos& angulos)
{
    using Proyeccion::Proyectar;
    TListaDibujo lista;
    const Tred& red = riego.Red();
    const int posiciones = riego.NumPosiciones();
    const bool disenado = riego.Disenado();
    // A designed network adds a piezometric segment per tube and a dotted vertical per position,
    // plus two red dot marks per tube.
    lista.Reservar(red.NumTubos() * (disenado ? 2 : 1) + (disenado ? posiciones : 0),
                   posiciones + (disenado ? 2 * red.NumTubos() : 0));
    ParaCadaTubo(riego,
                 [&](int i, const TLugar& a, const TLugar& b)
                 {
                     const auto pa = Proyectar({a.x, a.y, a.z}, angulos);
                     const auto pb = Proyectar({b.x, b.y, b.z}, angulos);
                     lista.AgregarSegmento({pa.h, pa.v, pb.h, pb.v, TEstiloLinea::Tubo, i});
                 });
    for (int p = 1; p <= posiciones; ++p)
    {
        const TLugar l = Lugar(riego, p);
        const auto q = Proyectar({l.x, l.y, l.z}, angulos);
        lista.AgregarMarca(MarcaPosicion(riego, p, q.h, q.v));
    }
    if (!disenado)
        return lista;
    ParaCadaTubo(
        riego,
        [&](int i, const TLugar& a, const TLugar& b)
        {
            // The piezometric line uses lgh in place of z as its height. It keeps the tube index
            // as its element, so a click on it reports the tube.
            const auto pa = Proyectar({a.x, a.y, a.lgh}, angulos);
            const auto pb = Proyectar({b.x, b.y, b.lgh}, angulos);
            lista.AgregarSegmento({pa.h, pa.v, pb.h, pb.v, TEstiloLinea::Piezometrica, i});
            lista.AgregarMarca({pa.h, pa.v, TSimbolo::PuntoRojo, TTipoElemento::Ninguno, -1, {}});
            lista.AgregarMarca({pb.h, pb.v, TSimbolo::PuntoRojo, TTipoElemento::Ninguno, -1, {}});
        });
    for (int p = 1; p <= posiciones; ++p)
    {
        const TLugar l = Lugar(riego, p);
        // Each position gets a dotted vertical from ground z up to lgh; its element is -1, so
        // TextoClic never reports it.
        const auto abajo = Proyectar({l.x, l.y, l.z}, angulos);
        const auto arriba = Proyectar({l.x, l.y, l.lgh}, angulos);
        lista.AgregarSegmento(
            {abajo.h, abajo.v, arriba.h, arriba.v, TEstiloLinea::VerticalPunteada, -1});
    }
    return lista;
}

std::pair<int, int> EmisorMenorPresion(const Riego& riego, int k)
{
    // Scans the laterals and then their nodes in order, starting at node 1, so each lateral's node
    // 0 is never considered. The strict comparison keeps the first of equal minima. The result
    // stays {-1, -1} for a bad k, for a submodule with no laterals, or when every lateral has at
    // most one node.
    std::pair<int, int> menor{-1, -1};
    if (k < 0 || k >= riego.NumSubmodulos())
        return menor;
    double h = std::numeric_limits<double>::infinity();
    const SubModulo& s = riego.GetSubModulo(k);
    for (int l = 0; l < s.NumLaterales(); ++l)
    {
        const auto& nodos = s.GetLateral(l).Nodos();
        for (int i = 1; i < static_cast<int>(nodos.size()); ++i)
        {
            if (nodos[static_cast<std::size_t>(i)].h < h)
            {
                h = nodos[static_cast<std::size_t>(i)].h;
                menor = {l, i};
            }
        }
    }
    return menor;
}

TListaDibujo
Submodulo3D(const Riego& riego, int k, const Proyeccion::TAngulos& angulos, const TGiros& giros)
{
    TListaDibujo lista;
    if (k < 0 || k >= riego.NumSubmodulos())
        return lista;
    const SubModulo& s = riego.GetSubModulo(k);
    const auto punto = [&](double x, double y, double z)
    {
        // Every point is rotated by the three giros before it is projected, so all segments and
        // marks of this view share the same rotation.
        return Proyeccion::Proyectar(Proyeccion::Rotar({x, y, z}, giros.x, giros.y, giros.z),
                                     angulos);
    };
    const auto segmento =
        [&](const Proyeccion::TPunto2& a, const Proyeccion::TPunto2& b, TEstiloLinea estilo)
    {
        lista.AgregarSegmento({a.h, a.v, b.h, b.v, estilo, -1});
    };

    std::size_t nodos = 0;
    for (const Lateral& l : s.Laterales())
        nodos += l.Nodos().size();
    // The segment estimate allows up to 3 per node (lateral, head line and verticals) and 3 per
    // lateral on the manifold, plus 4 extra; the 2 marks are the entrance and the critical
    // emitter.
    lista.Reservar(3 * nodos + 3 * static_cast<std::size_t>(s.NumLaterales()) + 4, 2);

    const bool calculado = riego.Calculado();
    // Múltiple: el origen y el origen de cada lateral.
    auto anterior = punto(s.X(), s.Y(), s.Z());
    // anterior and anteriorH hold the previous point on the ground line and on the head line, so
    // consecutive lateral origins get joined on both lines.
    auto anteriorH = punto(s.X(), s.Y(), s.Z() + s.Cabeza());
    // Head lines and blue verticals are drawn only once the project is calculated; before that,
    // only the ground geometry appears.
    if (calculado)
        segmento(anterior, anteriorH, TEstiloLinea::VerticalAzul);
    for (const Lateral& l : s.Laterales())
    {
        const Nodo& o = l.Origen();
        const auto p = punto(o.x, o.y, o.z);
        segmento(anterior, p, TEstiloLinea::Multiple);
        anterior = p;
        if (calculado)
        {
            const auto ph = punto(o.x, o.y, o.z + o.h);
            segmento(anteriorH, ph, TEstiloLinea::MultipleH);
            segmento(p, ph, TEstiloLinea::VerticalAzul);
            anteriorH = ph;
        }
    }
    // Laterales.
    for (const Lateral& l : s.Laterales())
    {
        const auto& ns = l.Nodos();
        for (std::size_t i = 1; i < ns.size(); ++i)
        {
            segmento(punto(ns[i - 1].x, ns[i - 1].y, ns[i - 1].z), punto(ns[i].x, ns[i].y, ns[i].z),
                     TEstiloLinea::Lateral);
            if (calculado)
                segmento(punto(ns[i - 1].x, ns[i - 1].y, ns[i - 1].z + ns[i - 1].h),
                         punto(ns[i].x, ns[i].y, ns[i].z + ns[i].h), TEstiloLinea::LateralH);
        }
        // The last node of each lateral gets a vertical up to its head; single-node laterals get
        // none.
        if (calculado && ns.size() > 1)
        {
            const Nodo& u = ns.back();
            segmento(punto(u.x, u.y, u.z), punto(u.x, u.y, u.z + u.h), TEstiloLinea::VerticalAzul);
        }
    }
    const auto entrada = punto(s.X(), s.Y(), s.Z());
    // The entrance is marked as Submodulo k, so a click near it in this view returns that
    // submodule's text.
    lista.AgregarMarca({entrada.h, entrada.v, TSimbolo::Entrada, TTipoElemento::Submodulo, k, {}});
    const auto [lm, nm] = EmisorMenorPresion(riego, k);
    if (lm >= 0)
    {
        const Nodo& n = s.GetLateral(lm).Nodos()[static_cast<std::size_t>(nm)];
        const auto p = punto(n.x, n.y, n.z);
        lista.AgregarMarca({p.h, p.v, TSimbolo::EmisorCritico, TTipoElemento::Ninguno, -1, {}});
    }
    return lista;
}

std::string TextoClic(const Riego& riego,
                      const TListaDibujo& lista,
                      const TTransformacion& t,
                      double px,
                      double py,
                      char decimal)
{
    // A mark is hit when the click falls within a 6-pixel square around it, and a tube when the
    // click is within 3 pixels of its segment on screen.
    constexpr double TOLERANCIA = 6.0; // píxeles
    // El último dibujado queda encima.
    const auto& marcas = lista.Marcas();
    // All submodule marks are tested before any node mark, so an overlapping submodule wins, and
    // within each type the reverse scan prefers the mark drawn last. A hit whose element is out of
    // range does not return and the search goes on.
    for (const TTipoElemento tipo : {TTipoElemento::Submodulo, TTipoElemento::Nodo})
    {
        for (auto m = marcas.rbegin(); m != marcas.rend(); ++m)
        {
            if (m->tipo != tipo)
                continue;
            const double dx = std::abs(t.Px(m->x) - px);
            const double dy = std::abs(t.Py(m->y) - py);
            if (dx > TOLERANCIA || dy > TOLERANCIA)
                continue;
            if (tipo == TTipoElemento::Submodulo && m->elemento >= 0
                && m->elemento < riego.NumSubmodulos())
                return TextoSubmodulo(riego, m->elemento, decimal);
            if (tipo == TTipoElemento::Nodo && m->elemento >= 1
                && m->elemento <= riego.Red().NumNodos())
                return TextoNodo(riego, m->elemento, decimal);
        }
    }
    const auto& segmentos = lista.Segmentos();
    for (auto s = segmentos.rbegin(); s != segmentos.rend(); ++s)
    {
        // Segments with element -1, such as verticals and submodule lines, are never reported;
        // segment ends are converted to pixels with t.Px and t.Py before measuring.
        if (s->elemento < 0 || s->elemento >= riego.Red().NumTubos())
            continue;
        if (DistanciaSegmento(px, py, t.Px(s->x1), t.Py(s->y1), t.Px(s->x2), t.Py(s->y2)) <= 3.0)
            return TextoTubo(riego, s->elemento, decimal);
    }
    return {};
}

TPuntos PuntosLateral(const Riego& riego, int k, int l, bool presion)
{
    TPuntos puntos;
    if (k < 0 || k >= riego.NumSubmodulos())
        return puntos;
    const SubModulo& s = riego.GetSubModulo(k);
    if (l < 0 || l >= s.NumLaterales())
        return puntos;
    const auto& nodos = s.GetLateral(l).Nodos();
    // The abscissa is the node's index, starting at 0 for the lateral's first node.
    for (std::size_t i = 0; i < nodos.size(); ++i)
        AgregarPunto(puntos, presion, static_cast<double>(i), nodos[i].h, nodos[i].z);
    return puntos;
}

TPuntos PuntosMultiple(const Riego& riego, int k, bool presion)
{
    TPuntos puntos;
    if (k < 0 || k >= riego.NumSubmodulos())
        return puntos;
    const SubModulo& s = riego.GetSubModulo(k);
    // The origin uses the submodule's head rounded to two decimals at distance 0. Each lateral
    // then uses its inlet head at its horizontal distance from the submodule origin, so the
    // abscissas follow lateral order and need not increase.
    AgregarPunto(puntos, presion, 0.0, HidraUtils::redondear(2, s.Cabeza()), s.Z());
    for (const Lateral& l : s.Laterales())
    {
        const Nodo& o = l.Origen();
        AgregarPunto(puntos, presion, std::hypot(s.X() - o.x, s.Y() - o.y), l.CabezaEntrada(), o.z);
    }
    return puntos;
}

int Acotar(int indice, int cuantos)
{
    // For example, Acotar(2, 5) = 2, Acotar(5, 5) = 0 and Acotar(0, 0) = 0.
    return (indice >= 0 && indice < cuantos) ? indice : 0;
}
} // namespace DibujoRiego
