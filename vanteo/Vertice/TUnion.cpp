/*
 * Network point that keeps non-owning pointers to its arcs in connection order, a cursor for
 * walking them, three coordinates, a mark, an active flag and a working value. AddArco attaches an
 * arc only after checking that it belongs to the same graph and touches this union. Arcs are
 * detached by pointer identity: DelArco requires the arc to have already let go of this end, while
 * Soltar skips every check. Neighbour queries treat each open arc as entering or leaving according
 * to its direction flag. Coordinates can also be reached by the names "X", "Y" and "Z", and moving
 * X or Y notifies the owning graph.
 */
#include "Vertice/TUnion.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Vertice/GrafoException.h"
#include "Vertice/TArco.h"
#include "Vertice/TGrafo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kUnidad = "Vertice/Union";

// Finite values go through FormatearNumero; NaN prints "NAN" and either infinity prints "INF".
std::string Texto(double v)
{
    return std::isfinite(v) ? FormatearNumero(v) : std::string(std::isnan(v) ? "NAN" : "INF");
}

const char* Booleano(bool b)
{
    // True prints "-1" and false prints "0", as GetDescripcion shows for Activo and Marcada.
    return b ? "-1" : "0";
}

TUnion* OtroExtremo(const TArco& a, const TUnion* u)
{
    // Assumes u is one of the two ends; any other union gets the start union.
    return a.GetUnionIni() == u ? a.GetUnionFin() : a.GetUnionIni();
}

// El arco trae el flujo hacia u.
bool Entra(const TArco& a, const TUnion* u)
{
    // With sentido true the flow runs from ini to fin. For example, arc 1→2 with sentido false
    // brings flow into 1.
    return (a.GetSentido() && a.GetUnionFin() == u) || (!a.GetSentido() && a.GetUnionIni() == u);
}
} // namespace

TUnion::TUnion(std::string id_, TGrafo* owner_, double x_, double y_, double z_)
    : THidraObjeto(std::move(id_))
    , x(x_)
    , y(y_)
    , z(z_)
    , owner(owner_)
{
    // The base and the fields are already built when this throws.
    if (owner == nullptr)
    {
        throw NullOwnerAssignment(
            "[TUnion.Init(ID: String; Owner: TGrafo; X,Y,Z: Double)]\nEl Owner es Null");
    }
}

TUnion::~TUnion()
{
    // El grafo borra los arcos antes que las uniones; por si acaso, ningún arco
    // se queda apuntando a una unión destruida.
    for (TArco* a : arcos)
    {
        // Each arc still listed is asked to release its end that points here.
        a->SoltarExtremo(this);
    }
}

void TUnion::AddArco(TArco& arco)
{
    try
    {
        // Both checks run before the push, so a rejected arc leaves the list unchanged. Adding the
        // same arc twice is not detected.
        if (arco.GetOwner() != owner)
        {
            throw ArcoFromOtherGrafo("El Arco es de otro Grafo.");
        }
        if (arco.GetUnionIni() != this && arco.GetUnionFin() != this)
        {
            throw ArcoNotPointUnion("El Arco No apunta al Union.");
        }
        arcos.push_back(&arco);
    }
    catch (...)
    {
        // Any exception is rethrown tagged with this method's label.
        RelanzarConEtiqueta("[TUnion.AddArco]");
    }
}

void TUnion::DelArco(TArco& arco)
{
    try
    {
        // Por identidad: otro arco con la misma clave no se confunde con éste.
        auto it = std::find(arcos.begin(), arcos.end(), &arco);
        if (it == arcos.end())
        {
            throw ArcoNotFound("No se encontro el Arco con ID = " + arco.GetID());
        }
        // The arc must already have let go of this end; DelArco only drops the leftover entry.
        if (arco.GetUnionIni() == this || arco.GetUnionFin() == this)
        {
            throw ArcoConnected("El arco apunta a la Union");
        }
        const auto pos = static_cast<std::size_t>(it - arcos.begin());
        arcos.erase(it);
        // Keeps the cursor on the same arc. With [a,b,c] and the cursor at 2 (c), removing a
        // leaves the cursor at 1, still on c. If the removed arc was under the cursor, the cursor
        // now points at the arc that followed it.
        if (cursorArco > pos)
        {
            --cursorArco;
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TUnion.DelArco]");
    }
}

// No checks and no throws; an arc that is not listed is ignored. TArco calls this as a friend.
void TUnion::Soltar(const TArco* arco) noexcept
{
    auto it = std::find(arcos.begin(), arcos.end(), arco);
    if (it != arcos.end())
    {
        const auto pos = static_cast<std::size_t>(it - arcos.begin());
        arcos.erase(it);
        if (cursorArco > pos)
        {
            --cursorArco;
        }
    }
}

void TUnion::NextArco()
{
    // The cursor stops at size(), which is the EOFArco state, so further calls have no effect.
    if (cursorArco < arcos.size())
    {
        ++cursorArco;
    }
}

TArco* TUnion::GetArco() const
{
    // Covers both an empty list and walking past the end.
    if (cursorArco >= arcos.size())
    {
        throw EmptyListaArcos("[TUnion.GetArco]\nLista de Arcos Vacia. ");
    }
    return arcos[cursorArco];
}

void TUnion::GetValores(double& x_, double& y_, double& z_) const
{
    x_ = x;
    y_ = y;
    z_ = z;
}

void TUnion::UpDateValores(double x_, double y_, double z_)
{
    x = x_;
    y = y_;
    z = z_;
    // Notifies even when only Z changed.
    Movida();
}

void TUnion::Movida()
{
    // owner cannot be null, because the constructor rejects null.
    owner->GeometriaModificada();
}

std::vector<TArco*> TUnion::GetArcosEntrantes() const
{
    std::vector<TArco*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto() && Entra(*a, this))
        {
            r.push_back(a);
        }
    }
    return r;
}

std::vector<TArco*> TUnion::GetArcosSalientes() const
{
    std::vector<TArco*> r;
    for (TArco* a : arcos)
    {
        // Every open arc that does not bring flow in counts as outgoing, so each open arc lands in
        // exactly one of the two lists.
        if (a->IsAbierto() && !Entra(*a, this))
        {
            r.push_back(a);
        }
    }
    return r;
}

std::vector<TUnion*> TUnion::GetUnionesPadre() const
{
    std::vector<TUnion*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto() && Entra(*a, this))
        {
            r.push_back(OtroExtremo(*a, this));
        }
    }
    return r;
}

std::vector<TUnion*> TUnion::GetUnionesHijas() const
{
    std::vector<TUnion*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto() && !Entra(*a, this))
        {
            r.push_back(OtroExtremo(*a, this));
        }
    }
    return r;
}

std::vector<TArco*> TUnion::GetArcosAbiertos() const
{
    std::vector<TArco*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto())
        {
            r.push_back(a);
        }
    }
    return r;
}

std::vector<TUnion*> TUnion::GetUnionesVecinas() const
{
    std::vector<TUnion*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto())
        {
            r.push_back(OtroExtremo(*a, this));
        }
    }
    return r;
}

std::vector<TUnion*> TUnion::GetVecinasNoMarcadas() const
{
    std::vector<TUnion*> r;
    for (TArco* a : arcos)
    {
        if (a->IsAbierto())
        {
            TUnion* otra = OtroExtremo(*a, this);
            if (!otra->IsMarcada())
            {
                r.push_back(otra);
            }
        }
    }
    return r;
}

double TUnion::GetCaudalEntrante() const
{
    double suma = 0.0;
    for (const TArco* a : arcos)
    {
        // Closed arcs count too. Absolute values make a negative flow add like a positive one: −3
        // and 2 sum to 5.
        if (Entra(*a, this))
        {
            suma += std::fabs(a->GetValor());
        }
    }
    return suma;
}

double* TUnion::Coordenada(const std::string& variable)
{
    // The lookup is shared with the const overload; casting away const is valid because this
    // object is non-const.
    double* c = const_cast<double*>(static_cast<const TUnion*>(this)->Coordenada(variable));
    // Z is left out, matching SetZ, which does not notify.
    if (c == &x || c == &y)
    {
        Movida();
    }
    return c;
}

const double* TUnion::Coordenada(const std::string& variable) const
{
    if (variable == "X")
    {
        return &x;
    }
    if (variable == "Y")
    {
        return &y;
    }
    if (variable == "Z")
    {
        return &z;
    }
    // Names are case-sensitive; any other name yields null.
    return nullptr;
}

double TUnion::GetValorVariable(const std::string& variable) const
{
    const double* c = Coordenada(variable);
    // Asegurar throws an AssertionException naming the variable when it is not X, Y or Z.
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida  en TUnion", kUnidad);
    return *c;
}

// The time index is ignored because coordinates do not vary over time.
double TUnion::GetValorVariableEn(const std::string& variable, int) const
{
    return GetValorVariable(variable);
}

void TUnion::SetValorVariable(const std::string& variable, double v)
{
    // Uses the non-const lookup, so writing X or Y notifies the graph.
    double* c = Coordenada(variable);
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida en TUnion", kUnidad);
    *c = v;
}

void TUnion::AplicarOperacion(TOperacionGrupo op, const std::string& variable, double v)
{
    // For example "[TUnion.AplicarDivision]\n", as the tests expect.
    const std::string etiqueta = std::string("[TUnion.") + NombreOperacion(op) + "]\n";
    double* c = Coordenada(variable);
    if (c == nullptr)
    {
        throw TExcepcion(etiqueta + "La variable " + variable + " NO es válida para las Uniones");
    }
    // Division by zero is rejected before anything is computed.
    if (op == TOperacionGrupo::Division && v == 0.0)
    {
        throw TExcepcion(etiqueta + "Valor debe ser Diferente de 0");
    }
    const double r = ResultadoOperacion(op, *c, v);
    // The coordinate is written only after all three checks pass, so a failed operation leaves it
    // unchanged.
    if (!std::isfinite(r))
    {
        throw TExcepcion(etiqueta + "El resultado de la operación no es un número válido");
    }
    *c = r;
}

std::string TUnion::GetDescripcion() const
{
    // Tab-separated, for example "2\tNumArcos = 2\tX =\t10\tY =\t0\tZ =\t15\tValor =\t0\tMarcada
    // =\t0\tActivo =\t-1".
    return GetID() + "\tNumArcos = " + std::to_string(arcos.size()) + "\tX =\t" + Texto(x)
           + "\tY =\t" + Texto(y) + "\tZ =\t" + Texto(z) + "\tValor =\t" + Texto(valor)
           + "\tMarcada =\t" + Booleano(marcada) + "\tActivo =\t" + Booleano(activo);
}
