/*
 * Keeps a branched pipe network: network nodes at positions 1 .. N (position 1 is the pumping
 * station), one terminal per submodule at N + 1 .. N + S, and pipes that refer to nodes by
 * position. The editing methods shift pipe ends with CorrerExtremos so that each pipe keeps
 * pointing at the same node when positions move. Every calculation starts with AsignarCaudales,
 * which rebuilds the terminals and pipe lengths, builds the tree (orden_, padre_, tuboPadre_,
 * lugar_, tamano_) and sums flows upward. CalcularPerdidas and PropagarCabezas then read those
 * arrays, so they must run after it. Disenar, Comprobar and SubmoduloCritico chain these steps in
 * different ways.
 */
#include "Modelo/Tred.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/TErrorRiego.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shared by DelNodo and QuitarSubmodulo when a pipe still reaches the position being removed.
const char* const TUBOS_CONECTADOS = "Primero debe eliminar los tubos conectados!";

// Cuántos nodos nombra como mucho un mensaje de error.
constexpr std::size_t NOMBRES_EN_MENSAJE = 10;

// Formats a real for error and result messages with the chosen decimal separator.
std::string Numero(double x, char decimal = '.')
{
    return TextoNumerico::RealATexto(x, decimal);
}

// Casts an int index or position to size_t for vector subscripts; the caller keeps it within
// range.
std::size_t Indice(int i)
{
    return static_cast<std::size_t>(i);
}
} // namespace

// Reuses the non-const Nodo so the position checks live in one place; the caller only gets a const
// reference.
const Tnodo& Tred::GetNodo(int posicion) const
{
    return const_cast<Tred*>(this)->Nodo(posicion);
}

// Maps a position from 1 onto the two vectors, e.g. with N = 3 and S = 2, position 5 gives
// terminales_[1]. Position 0, negative positions and positions above N + S throw.
Tnodo& Tred::Nodo(int posicion)
{
    if (posicion >= 1 && posicion <= NumNodos())
    {
        return nodos_[Indice(posicion - 1)];
    }
    if (posicion > NumNodos() && posicion <= NumNodos() + NumTerminales())
    {
        return terminales_[Indice(posicion - NumNodos() - 1)];
    }
    throw TErrorRiego("[Tred.GetNodo]:\nNo existe el nodo en la posición "
                      + std::to_string(posicion));
}

// Index from 0, but the message shows it from 1, as the user counts pipes.
const Ttubo& Tred::GetTubo(int i) const
{
    if (i < 0 || i >= NumTubos())
    {
        throw TErrorRiego("[Tred.GetTubo]:\nNo existe el tubo " + std::to_string(i + 1));
    }
    return tubos_[Indice(i)];
}

// Adds cambio to every pipe end at position desde or above; ends below desde stay put.
void Tred::CorrerExtremos(int desde, int cambio)
{
    for (auto& t : tubos_)
    {
        if (t.desde >= desde)
        {
            t.desde += cambio;
        }
        if (t.hasta >= desde)
        {
            t.hasta += cambio;
        }
    }
}

int Tred::AddNodo(int id, int tipo, double z, double y, double x, double lgh, double caudal)
{
    // The node always goes at position N + 1, ahead of the terminals.
    Tnodo nodo;
    nodo.id = id;
    nodo.tipo = tipo;
    nodo.x = x;
    nodo.y = y;
    nodo.z = z;
    nodo.lgh = lgh;
    nodo.caudal = caudal;
    nodos_.push_back(nodo);
    // Los terminales se corren una posición: los tubos que llegaban a ellos también.
    CorrerExtremos(NumNodos(), 1);
    // Example: with N = 3, a pipe to position 4 (the first terminal) is shifted by
    // CorrerExtremos(4, 1) to 5, and the new node takes position 4.
    return NumNodos();
}

// Only network nodes can be changed here, not terminals; tipo, lgh and caudal are kept.
void Tred::SetNodo(int posicion, int id, double z, double y, double x)
{
    if (posicion < 1 || posicion > NumNodos())
    {
        throw TErrorRiego("[Tred.SetNodo]:\nNo existe el nodo en la posición "
                          + std::to_string(posicion));
    }
    Tnodo& nodo = nodos_[Indice(posicion - 1)];
    nodo.id = id;
    nodo.x = x;
    nodo.y = y;
    nodo.z = z;
}

// Compares positions, so it works for terminals as well as network nodes.
bool Tred::TieneTubos(int posicion) const
{
    return std::any_of(tubos_.begin(), tubos_.end(),
                       [posicion](const Ttubo& t)
                       { return t.desde == posicion || t.hasta == posicion; });
}

// The empty-list check comes first, so with no nodes that message wins over the position check.
void Tred::DelNodo(int posicion)
{
    if (nodos_.empty())
    {
        throw TErrorRiego("No hay Nodos para eliminar!");
    }
    if (posicion < 1 || posicion > NumNodos())
    {
        throw TErrorRiego("[Tred.DelNodo]:\nNo existe el nodo en la posición "
                          + std::to_string(posicion));
    }
    if (TieneTubos(posicion))
    {
        throw TErrorRiego(TUBOS_CONECTADOS);
    }
    nodos_.erase(nodos_.begin() + (posicion - 1));
    // Ends above the removed position move down by one, e.g. after removing 2 with N = 4, a pipe
    // 3-5 becomes 2-4.
    CorrerExtremos(posicion + 1, -1);
}

// The terminal of submodule k is at N + k + 1, e.g. N = 3, k = 0 gives 4. The erase happens only
// if that terminal exists from the last calculation, but the ends above are shifted either way.
void Tred::QuitarSubmodulo(int k)
{
    const int posicion = NumNodos() + k + 1;
    if (TieneTubos(posicion))
    {
        throw TErrorRiego(TUBOS_CONECTADOS);
    }
    if (k >= 0 && k < NumTerminales())
    {
        terminales_.erase(terminales_.begin() + k);
    }
    CorrerExtremos(posicion + 1, -1);
}

// The upper bound comes from the caller, not from terminales_. A pipe from a node to itself is
// rejected.
void Tred::ComprobarExtremos(int desde,
                             int hasta,
                             int posiciones,
                             const std::string& etiqueta) const
{
    if (desde < 1 || desde > posiciones || hasta < 1 || hasta > posiciones)
    {
        throw TErrorRiego(etiqueta
                          + "Los extremos del tubo deben ser nodos de la red o submódulos (1 a "
                          + std::to_string(posiciones) + "): " + std::to_string(desde) + " y "
                          + std::to_string(hasta));
    }
    if (desde == hasta)
    {
        throw TErrorRiego(etiqueta + "Los dos extremos del tubo son el mismo nodo ("
                          + std::to_string(desde) + ")");
    }
}

int Tred::AddTubo(
    int desde, int hasta, double km, double rugosidad, double diametro, int posiciones)
{
    ComprobarExtremos(desde, hasta, posiciones, "[Tred.AddTubo]:\n");
    Ttubo t;
    t.desde = desde;
    t.hasta = hasta;
    t.km = km;
    t.rugosidad = rugosidad;
    t.diametro = diametro;
    tubos_.push_back(t);
    // Returns the new pipe's index from 0.
    return NumTubos() - 1;
}

void Tred::SetTubo(
    int i, int desde, int hasta, double km, double rugosidad, double diametro, int posiciones)
{
    // The index is checked before the ends, so a bad index reports the missing pipe first.
    if (i < 0 || i >= NumTubos())
    {
        throw TErrorRiego("[Tred.SetTubo]:\nNo existe el tubo " + std::to_string(i + 1));
    }
    ComprobarExtremos(desde, hasta, posiciones, "[Tred.SetTubo]:\n");
    Ttubo& t = tubos_[Indice(i)];
    t.desde = desde;
    t.hasta = hasta;
    t.km = km;
    t.rugosidad = rugosidad;
    t.diametro = diametro;
}

// Later pipes move down one index. tuboPadre_ and perdida_ keep their old indices until the next
// calculation rebuilds them.
void Tred::DelTubo(int i)
{
    if (tubos_.empty())
    {
        throw TErrorRiego("No hay Tubos para eliminar!");
    }
    if (i < 0 || i >= NumTubos())
    {
        throw TErrorRiego("Seleccione un Tubo para eliminar!");
    }
    tubos_.erase(tubos_.begin() + i);
}

// Terminals follow the order of submodulos, and each id equals its position. lgh starts at the
// required head plus Z. The old terminals are replaced before the pipe check, so a throw leaves
// the new terminals in place.
void Tred::ConstruirTerminales(const std::vector<SubModulo>& submodulos)
{
    terminales_.resize(submodulos.size());
    for (std::size_t k = 0; k < submodulos.size(); ++k)
    {
        const SubModulo& s = submodulos[k];
        Tnodo& t = terminales_[k];
        t.id = NumNodos() + static_cast<int>(k) + 1;
        t.tipo = 0;
        t.x = s.X();
        t.y = s.Y();
        t.z = s.Z();
        t.presionRequerida = s.Cabeza();
        t.caudal = s.Caudal();
        t.caudalTerminal = s.Caudal();
        t.lgh = s.Cabeza() + s.Z();
    }
    const int posiciones = NumNodos() + NumTerminales();
    for (std::size_t i = 0; i < tubos_.size(); ++i)
    {
        Ttubo& t = tubos_[i];
        if (t.desde < 1 || t.desde > posiciones || t.hasta < 1 || t.hasta > posiciones)
        {
            throw TErrorRiego("[Tred.ConstruirTerminales]:\nEl tubo " + std::to_string(i + 1)
                              + " llega a un nodo que no existe (" + std::to_string(t.desde) + " - "
                              + std::to_string(t.hasta) + ")");
        }
        const Tnodo& a = Nodo(t.desde);
        const Tnodo& b = Nodo(t.hasta);
        // 3-D length between the two ends, used by the losses and by the linear slope in Disenar.
        t.longitud = HidraUtils::distancia(a.x, a.y, a.z, b.x, b.y, b.z);
    }
}

// Checks that the pipes form a single tree rooted at the station. It builds incidence lists, walks
// the tree depth-first without recursion, and then derives the preorder place and subtree size of
// each node.
void Tred::ConstruirArbol()
{
    const int N = NumNodos();
    const int total = N + NumTerminales();
    const auto nombre = [&](int v)
    {
        return v < N ? "nodo " + std::to_string(nodos_[Indice(v)].id)
                     : "submódulo " + std::to_string(v - N + 1);
    };
    const auto lista = [&](const std::vector<int>& nodos)
    {
        std::string texto;
        for (std::size_t i = 0; i < nodos.size() && i < NOMBRES_EN_MENSAJE; ++i)
        {
            texto += (i > 0 ? ", " : "") + nombre(nodos[i]);
        }
        if (nodos.size() > NOMBRES_EN_MENSAJE)
        {
            texto += " y " + std::to_string(nodos.size() - NOMBRES_EN_MENSAJE) + " más";
        }
        return texto;
    };
    if (N == 0)
    {
        throw TErrorRiego(
            "[Tred.ConstruirArbol]:\nLa red no tiene nodos: falta la estación de bombeo");
    }

    // Tubos de cada nodo, en el orden de los tubos.
    std::vector<int> inicio(Indice(total) + 1, 0);
    // Counts each end at index "position", one past its 0-based slot, so the prefix sum below
    // gives start offsets. Example: pipes 1-2 and 2-3 give counts [0,1,2,1] and offsets [0,1,3,4],
    // so the node at position 2 owns incidentes[1..2]. This relies on ConstruirTerminales having
    // checked every end.
    for (const auto& t : tubos_)
    {
        ++inicio[Indice(t.desde)];
        ++inicio[Indice(t.hasta)];
    }
    for (int v = 0; v < total; ++v)
    {
        inicio[Indice(v) + 1] += inicio[Indice(v)];
    }
    // Two entries per pipe, one for each end.
    std::vector<int> incidentes(Indice(inicio[Indice(total)]));
    std::vector<int> cursor(inicio.begin(), inicio.end() - 1);
    for (int i = 0; i < NumTubos(); ++i)
    {
        const Ttubo& t = tubos_[Indice(i)];
        incidentes[Indice(cursor[Indice(t.desde - 1)]++)] = i;
        incidentes[Indice(cursor[Indice(t.hasta - 1)]++)] = i;
    }

    // Recorrido en profundidad sin recursión desde la estación.
    padre_.assign(Indice(total), -2);
    tuboPadre_.assign(Indice(total), -1);
    orden_.clear();
    orden_.reserve(Indice(total));
    std::vector<std::pair<int, int>> pila; // nodo, siguiente tubo por mirar
    padre_[0] = -1;
    orden_.push_back(0);
    pila.emplace_back(0, inicio[0]);
    while (!pila.empty())
    {
        // u and siguiente refer into the top stack entry, so siguiente++ advances that node's scan
        // in place.
        auto& [u, siguiente] = pila.back();
        if (siguiente == inicio[Indice(u) + 1])
        {
            pila.pop_back();
            continue;
        }
        const int i = incidentes[Indice(siguiente++)];
        // Only the pipe with this exact index is skipped. A second pipe joining the same two nodes
        // therefore shows up as a circuit.
        if (i == tuboPadre_[Indice(u)])
        {
            continue;
        }
        const Ttubo& t = tubos_[Indice(i)];
        const int v = (t.desde - 1 == u) ? t.hasta - 1 : t.desde - 1;
        // The pipe back to the parent was skipped, so reaching a visited node by any other pipe
        // means a loop.
        if (padre_[Indice(v)] != -2)
        {
            throw TErrorRiego("[Tred.ConstruirArbol]:\nLa red no es ramificada: el tubo "
                              + std::to_string(i + 1) + " cierra un circuito entre el " + nombre(u)
                              + " y el " + nombre(v));
        }
        padre_[Indice(v)] = u;
        tuboPadre_[Indice(v)] = i;
        orden_.push_back(v);
        pila.emplace_back(v, inicio[Indice(v)]);
    }

    // Nodes still marked -2 were never reached from the station.
    std::vector<int> sueltos;
    for (int v = 0; v < total; ++v)
    {
        if (padre_[Indice(v)] == -2)
        {
            sueltos.push_back(v);
        }
    }
    if (!sueltos.empty())
    {
        throw TErrorRiego("[Tred.ConstruirArbol]:\nNo están unidos a la estación de bombeo: "
                          + lista(sueltos));
    }

    // In preorder every node comes after its parent. Walking from the end therefore adds each
    // subtree's size to its parent before the parent itself is read. The subtree of v then fills
    // orden_[lugar_[v] .. lugar_[v] + tamano_[v] - 1].
    lugar_.assign(Indice(total), 0);
    tamano_.assign(Indice(total), 1);
    // Terminals carry water. The OR below marks every ancestor of a terminal too.
    std::vector<char> llevaAgua(Indice(total), 0);
    for (int v = N; v < total; ++v)
    {
        llevaAgua[Indice(v)] = 1;
    }
    for (int j = total - 1; j >= 0; --j)
    {
        const int v = orden_[Indice(j)];
        lugar_[Indice(v)] = j;
        if (j > 0)
        {
            tamano_[Indice(padre_[Indice(v)])] += tamano_[Indice(v)];
            llevaAgua[Indice(padre_[Indice(v)])] |= llevaAgua[Indice(v)];
        }
    }
    std::vector<int> secos;
    // Starting at 1 leaves out the station; terminals (v >= N) are never dry.
    for (int v = 1; v < N; ++v)
    {
        // Sólo las puntas de las ramas secas: el resto cuelga de ellas.
        if (!llevaAgua[Indice(v)] && tamano_[Indice(v)] == 1)
        {
            secos.push_back(v);
        }
    }
    if (!secos.empty())
    {
        throw TErrorRiego("[Tred.ConstruirArbol]:\nRamas que no llevan agua a ningún submódulo, "
                          "terminan en el "
                          + lista(secos));
    }
}

// Sums flows in reverse preorder. Each non-station node's total is the flow of its pipe to the
// parent, and it is then added to the parent. Example: terminals of 0.01 and 0.02 m³/s hanging
// from node 2 give pipe flows 0.01 and 0.02, 0.03 on the pipe from the station, and caudal 0.03 at
// nodes 2 and 1. Terminal caudal fields are left as ConstruirTerminales set them.
void Tred::AsignarCaudales(const std::vector<SubModulo>& submodulos)
{
    ConstruirTerminales(submodulos);
    ConstruirArbol();
    const int N = NumNodos();
    const int total = N + NumTerminales();
    std::vector<double> suma(Indice(total), 0.0);
    for (int v = N; v < total; ++v)
    {
        suma[Indice(v)] = terminales_[Indice(v - N)].caudalTerminal;
    }
    for (auto& t : tubos_)
    {
        t.conocido = false;
    }
    for (int j = total - 1; j > 0; --j)
    {
        const int v = orden_[Indice(j)];
        Ttubo& t = tubos_[Indice(tuboPadre_[Indice(v)])];
        t.caudal = suma[Indice(v)];
        t.conocido = true;
        suma[Indice(padre_[Indice(v)])] += suma[Indice(v)];
    }
    for (int v = 0; v < N; ++v)
    {
        nodos_[Indice(v)].caudal = suma[Indice(v)];
    }
}

double Tred::PerdidaTubo(std::size_t i, double nu) const
{
    const Ttubo& t = tubos_[i];
    try
    {
        // Roughness goes from mm to m and the diameter from inches to m before the call.
        return HidraUtils::perdidaTotal(t.longitud, nu, t.rugosidad / 1000.0, t.km, t.caudal,
                                        t.diametro * HidraUtils::PULGADA);
    }
    catch (const TErrorFluvanta&)
    {
        // A TErrorFluvanta from the loss formula goes to RelanzarConEtiqueta with the pipe number
        // from 1.
        RelanzarConEtiqueta("[Tred.Perdidas]:\nTubo " + std::to_string(i + 1) + ":\n");
    }
}

// Needs the lengths and flows from AsignarCaudales; gives one loss per pipe.
void Tred::CalcularPerdidas(double nu)
{
    perdida_.resize(tubos_.size());
    for (std::size_t i = 0; i < tubos_.size(); ++i)
    {
        perdida_[i] = PerdidaTubo(i, nu);
    }
}

// Preorder sets each parent before its children; the station's lgh is left as it is. Nodo takes v
// + 1 because the tree arrays are indexed by position - 1.
void Tred::PropagarCabezas()
{
    for (std::size_t j = 1; j < orden_.size(); ++j)
    {
        const int v = orden_[j];
        const int p = padre_[Indice(v)];
        Nodo(v + 1).lgh = Nodo(p + 1).lgh - perdida_[Indice(tuboPadre_[Indice(v)])];
    }
}

namespace
{
// Q / (πD²/4); a diameter of zero or less gives 0 instead of dividing by zero. Example: 0.01 m³/s
// in D = 0.1 m gives about 1.27 m/s.
double VelocidadEn(double caudal, double pulgadas)
{
    const double D = pulgadas * HidraUtils::PULGADA;
    return D > 0.0 ? std::fabs(caudal) / (HidraUtils::PI * D * D / 4.0) : 0.0;
}
} // namespace

double Tred::Velocidad(int i) const
{
    const Ttubo& t = GetTubo(i);
    return VelocidadEn(t.caudal, t.diametro);
}

// GetTubo only validates i. Before any calculation perdida_ is shorter and the result is 0.
double Tred::Perdida(int i) const
{
    GetTubo(i);
    return static_cast<std::size_t>(i) < perdida_.size() ? perdida_[Indice(i)] : 0.0;
}

// The steps run in order: flows, linear-slope heads, nominal diameters, actual losses and heads,
// then two reduction passes. The diameters change only if no step throws.
std::string Tred::Disenar(const std::vector<SubModulo>& submodulos,
                          double nu,
                          double cabezaBomba,
                          double velocidadMaxima)
{
    // The negated comparison also rejects NaN.
    if (!(velocidadMaxima > 0.0) || !std::isfinite(velocidadMaxima))
    {
        throw TErrorRiego("[Tred.Disenar]:\nLa velocidad máxima debe ser mayor que cero (es "
                          + Numero(velocidadMaxima) + " m/s)");
    }
    AsignarCaudales(submodulos);
    const int N = NumNodos();
    const int total = N + NumTerminales();
    // ConstruirArbol has already thrown if there are no nodes, so front() exists.
    Tnodo& fuente = nodos_.front();
    fuente.lgh = fuente.z + cabezaBomba;
    const double lgh1 = fuente.lgh;

    // Pendiente lineal: cada nodo toma la del último terminal cuyo camino a la
    // estación pasa por él.
    std::vector<double> distancia(Indice(total), 0.0);
    // For each node, ultimo holds the highest terminal number in its subtree. distancia is the
    // pipe length from the station, summed down in preorder.
    std::vector<int> ultimo(Indice(total), -1);
    for (std::size_t j = 1; j < orden_.size(); ++j)
    {
        const int v = orden_[j];
        distancia[Indice(v)] =
            distancia[Indice(padre_[Indice(v)])] + tubos_[Indice(tuboPadre_[Indice(v)])].longitud;
    }
    std::vector<double> pendiente(Indice(NumTerminales()), 0.0);
    for (int k = 0; k < NumTerminales(); ++k)
    {
        const Tnodo& t = terminales_[Indice(k)];
        const double L = distancia[Indice(N + k)];
        if (!(L > 0.0))
        {
            throw TErrorRiego("[Tred.Disenar]:\nEl submódulo " + std::to_string(k + 1)
                              + " está a distancia cero de la estación de bombeo");
        }
        // Example: lgh1 = 150, terminal Z = 100, required head 20 and L = 1000 m give 0.03 m per
        // m.
        pendiente[Indice(k)] = (lgh1 - (t.presionRequerida + t.z)) / L;
        ultimo[Indice(N + k)] = k;
    }
    // Reverse preorder passes the maximum up. Dry branches were rejected, so every non-station
    // node ends up with some terminal.
    for (int j = total - 1; j > 0; --j)
    {
        const int v = orden_[Indice(j)];
        int& delPadre = ultimo[Indice(padre_[Indice(v)])];
        delPadre = std::max(delPadre, ultimo[Indice(v)]);
    }
    for (std::size_t j = 1; j < orden_.size(); ++j)
    {
        const int v = orden_[j];
        // Example: at slope 0.03 m per m, a node 400 m from the station gets 150 - 12 = 138 m.
        Nodo(v + 1).lgh = lgh1 - pendiente[Indice(ultimo[Indice(v)])] * distancia[Indice(v)];
    }

    // Diámetros preliminares: sólo se ponen si todos los tubos tienen el suyo.
    std::vector<double> preliminares(tubos_.size(), 0.0);
    for (std::size_t i = 0; i < tubos_.size(); ++i)
    {
        const Ttubo& t = tubos_[i];
        const double H = std::fabs(Nodo(t.desde).lgh - Nodo(t.hasta).lgh);
        double D = 0.0;
        try
        {
            D = HidraUtils::disenarDiametro(H, t.longitud, nu, t.rugosidad / 1000.0, t.km,
                                            t.caudal);
        }
        catch (const TErrorFluvanta&)
        {
            RelanzarConEtiqueta("[Tred.Disenar]:\nTubo " + std::to_string(i + 1) + ":\n");
        }
        // A result of 0 from disenarDiametro is taken to mean that no diameter carries the flow
        // with head H.
        if (D == 0.0)
        {
            throw TErrorRiego("[Tred.Disenar]:\nNi con 72 pulgadas el tubo " + std::to_string(i + 1)
                              + " lleva sus " + Numero(HidraUtils::redondear(3, t.caudal * 1000.0))
                              + " L/s con la cabeza disponible de "
                              + Numero(HidraUtils::redondear(3, H))
                              + " m: aumente la cabeza de la bomba");
        }
        // El menor nominal, desde D, en que la velocidad queda dentro del límite.
        const auto nominal = std::find_if(
            HidraUtils::DIAMETROS_NOMINALES.begin(), HidraUtils::DIAMETROS_NOMINALES.end(),
            [&](double n) { return n >= D && VelocidadEn(t.caudal, n) <= velocidadMaxima; });
        if (nominal == HidraUtils::DIAMETROS_NOMINALES.end())
        {
            throw TErrorRiego("[Tred.Disenar]:\nNi con 72 pulgadas el tubo " + std::to_string(i + 1)
                              + " lleva sus " + Numero(HidraUtils::redondear(3, t.caudal * 1000.0))
                              + " L/s a " + Numero(velocidadMaxima)
                              + " m/s o menos: aumente la velocidad máxima");
        }
        preliminares[i] = *nominal;
    }
    // Written only after every pipe has found a nominal size, so an exception leaves the old
    // diameters in place.
    for (std::size_t i = 0; i < tubos_.size(); ++i)
    {
        tubos_[i].diametro = preliminares[i];
    }
    // The heads now follow the real losses of the chosen diameters, not the linear slope.
    CalcularPerdidas(nu);
    PropagarCabezas();

    // Dos pasadas de reducción: un tubo baja al diámetro menor si todos los
    // submódulos siguen recibiendo su cabeza. Sólo cambia lo que cuelga de él.
    const auto falta = [&](int v)
    {
        if (v < N)
        {
            return false;
        }
        const Tnodo& t = terminales_[Indice(v - N)];
        return t.lgh - t.z < t.presionRequerida;
    };
    // Starting count of short terminals. A reduction is kept only when the updated count is zero.
    int faltas = 0;
    for (int v = N; v < total; ++v)
    {
        faltas += falta(v) ? 1 : 0;
    }
    std::vector<double> guardadas;
    for (int pasada = 0; pasada < 2; ++pasada)
    {
        for (std::size_t i = 0; i < tubos_.size(); ++i)
        {
            Ttubo& t = tubos_[i];
            const double anterior = t.diametro;
            const double menor = HidraUtils::diametroMenor(anterior);
            // When diametroMenor gives back the same value, there is no smaller size to try.
            if (menor == anterior || VelocidadEn(t.caudal, menor) > velocidadMaxima)
            {
                continue;
            }
            // The end whose own parent pipe is i is the child; the subtree below it is all the
            // reduction can change.
            const int hijo =
                tuboPadre_[Indice(t.desde - 1)] == static_cast<int>(i) ? t.desde - 1 : t.hasta - 1;
            const int primero = lugar_[Indice(hijo)];
            const int ultimoLugar = primero + tamano_[Indice(hijo)];
            const double perdidaAnterior = perdida_[i];
            t.diametro = menor;
            perdida_[i] = PerdidaTubo(i, nu);
            guardadas.clear();
            int faltasAntes = 0;
            int faltasDespues = 0;
            // Heads are recomputed in preorder through the subtree. The child's parent lies
            // outside the subtree and keeps its head. guardadas stores the old values for the
            // undo.
            for (int j = primero; j < ultimoLugar; ++j)
            {
                const int v = orden_[Indice(j)];
                Tnodo& nodo = Nodo(v + 1);
                guardadas.push_back(nodo.lgh);
                faltasAntes += falta(v) ? 1 : 0;
                nodo.lgh =
                    Nodo(padre_[Indice(v)] + 1).lgh - perdida_[Indice(tuboPadre_[Indice(v)])];
                faltasDespues += falta(v) ? 1 : 0;
            }
            // The diameter, loss and subtree heads go back to their saved values.
            if (faltas - faltasAntes + faltasDespues > 0)
            {
                t.diametro = anterior;
                perdida_[i] = perdidaAnterior;
                for (int j = primero; j < ultimoLugar; ++j)
                {
                    Nodo(orden_[Indice(j)] + 1).lgh = guardadas[Indice(j - primero)];
                }
            }
            else
            {
                faltas = faltas - faltasAntes + faltasDespues;
            }
        }
    }
    return "Diseño Preliminar Finalizado.";
}

// Uses the current diameters and the station head as set by SetCabezaFuente or the last Disenar.
void Tred::Comprobar(const std::vector<SubModulo>& submodulos, double nu)
{
    AsignarCaudales(submodulos);
    CalcularPerdidas(nu);
    PropagarCabezas();
}

// Finds the terminal that needs the most head at the station, using the current diameters.
TCriticoRed
Tred::SubmoduloCritico(const std::vector<SubModulo>& submodulos, double nu, char decimal)
{
    // Las cabezas de los terminales son las de la última comprobación.
    std::vector<double> cabezas;
    // AsignarCaudales resets terminal lgh to required head + Z. The previous heads are restored
    // only if the terminal count is unchanged.
    for (const auto& t : terminales_)
    {
        cabezas.push_back(t.lgh);
    }
    AsignarCaudales(submodulos);
    if (cabezas.size() == terminales_.size())
    {
        for (std::size_t k = 0; k < cabezas.size(); ++k)
        {
            terminales_[k].lgh = cabezas[k];
        }
    }
    if (terminales_.empty())
    {
        throw TErrorRiego("[Tred.SubmoduloCritico]:\nNo hay submódulos en la red");
    }
    CalcularPerdidas(nu);
    const int N = NumNodos();
    std::vector<double> acumulada(orden_.size(), 0.0);
    for (std::size_t j = 1; j < orden_.size(); ++j)
    {
        const int v = orden_[j];
        acumulada[Indice(v)] =
            acumulada[Indice(padre_[Indice(v)])] + perdida_[Indice(tuboPadre_[Indice(v)])];
    }
    const Tnodo& fuente = nodos_.front();
    TCriticoRed critico;
    bool primero = true;
    for (int k = 0; k < NumTerminales(); ++k)
    {
        const Tnodo& t = terminales_[Indice(k)];
        const double perdidas = acumulada[Indice(N + k)];
        // Head the station needs for this terminal. Example: required 20, losses 8, terminal Z 105
        // and station Z 100 give 33 m. On a tie the first terminal is kept.
        const double c = t.presionRequerida + perdidas + t.z - fuente.z;
        if (primero || c > critico.cabeza)
        {
            critico.submodulo = k + 1;
            critico.nodo = N + k + 1;
            critico.perdidas = perdidas;
            critico.cabeza = c;
            primero = false;
        }
    }
    // Current station head minus c_max; a negative value means the station falls short of the
    // critical submodule.
    critico.disminucion = (fuente.lgh - fuente.z) - critico.cabeza;
    const auto r2 = [decimal](double x)
    {
        return Numero(HidraUtils::redondear(2, x), decimal);
    };
    critico.mensaje =
        "Submódulo Crítico = " + std::to_string(critico.submodulo) + "\nNodo "
        + std::to_string(critico.nodo) + "\nPérdidas = " + r2(critico.perdidas)
        + " m\nLa Cabeza de la bomba se puede disminuir en: " + r2(critico.disminucion) + " m";
    return critico;
}

// Uses the flows of the last calculation. Only pipes touching position 1 count.
double Tred::CaudalTotal() const
{
    double total = 0.0;
    for (const auto& t : tubos_)
    {
        if (t.desde == 1 || t.hasta == 1)
        {
            total += t.caudal;
        }
    }
    return total;
}

// Throws through Nodo when the network has no nodes.
void Tred::SetCabezaFuente(double cabeza)
{
    Tnodo& fuente = Nodo(1);
    fuente.lgh = fuente.z + cabeza;
}

double Tred::CabezaFuente() const
{
    const Tnodo& fuente = GetNodo(1);
    return fuente.lgh - fuente.z;
}
