/*
 * Implements an arc between two distinct unions of the same graph. Construction and every setter
 * check both ends before touching any link, then unhook the arc from its old unions and register
 * it with the new ones through AddArco. A change of end also notifies the owner graph through
 * GeometriaModificada. Failures are rethrown by RelanzarConEtiqueta with a tag naming the method.
 * The destructor unhooks the arc through the noexcept path, and the variable accessors reject
 * every name.
 */
#include "Vertice/TArco.h"

#include "Comun/Excepciones.h"
#include "Vertice/GrafoException.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

namespace
{
constexpr const char* kUnidad = "Vertice/Arco";
}

TArco::TArco(std::string id_, TUnion& ini_, TUnion& fin_, TGrafo& owner_)
    : THidraObjeto(std::move(id_))
    , owner(&owner_)
{
    // Se valida todo antes de conectar: un arco a medio construir no deja
    // referencias en ninguna unión.
    try
    {
        // The inner blocks tag which end failed, and the outer block adds [TArco.Init], so one
        // failure carries two tags.
        try
        {
            ComprobarDelGrafo(ini_, "Union de otro Grafo ");
        }
        catch (...)
        {
            RelanzarConEtiqueta("[TArco.SetUnionIni]");
        }
        try
        {
            ComprobarDelGrafo(fin_, "Union de otro Grafo: ");
            // Compared by address, whereas SetUniones compares the IDs.
            if (&ini_ == &fin_)
            {
                throw ArcoWithEqualIniFin("Arco con Igual Union Inicial y Final: " + fin_.GetID());
            }
        }
        catch (...)
        {
            RelanzarConEtiqueta("[TArco.SetUnionFin]");
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TArco.Init]");
    }
    // Reached only when both checks pass, so a rejected arc is never registered in any union.
    ini = &ini_;
    fin = &fin_;
    ini->AddArco(*this);
    fin->AddArco(*this);
}

TArco::~TArco()
{
    SoltarDeUniones();
}

// Clears each end that points at u without telling u.
void TArco::SoltarExtremo(const TUnion* u) noexcept
{
    if (ini == u)
    {
        ini = nullptr;
    }
    if (fin == u)
    {
        fin = nullptr;
    }
}

void TArco::SoltarDeUniones() noexcept
{
    TUnion* viejaIni = ini;
    TUnion* viejaFin = fin;
    // Both ends are nulled before any union is told, so the arc has no ends while Soltar runs.
    ini = nullptr;
    fin = nullptr;
    if (viejaIni != nullptr)
    {
        viejaIni->Soltar(this);
    }
    if (viejaFin != nullptr)
    {
        viejaFin->Soltar(this);
    }
}

void TArco::ComprobarDelGrafo(const TUnion& u, const std::string& texto) const
{
    // Unions are matched to the arc by owner pointer.
    if (u.GetOwner() != owner)
    {
        throw UnionFromOtherGrafo(texto + u.GetID());
    }
}

void TArco::SetUniones(TUnion& nuevaIni, TUnion& nuevaFin)
{
    try
    {
        ComprobarDelGrafo(nuevaIni, "Union de otro Grafo ");
        ComprobarDelGrafo(nuevaFin, "Union de otro Grafo ");
        if (nuevaIni.GetID() == nuevaFin.GetID())
        {
            throw ArcoWithEqualIniFin(
                "< La unión origen es igual a la unión destino: ID = " + nuevaIni.GetID() + " >");
        }
        // All checks come before this, so a rejected call leaves the old connections in place.
        SoltarDeUniones();
        ini = &nuevaIni;
        fin = &nuevaFin;
        owner->GeometriaModificada();
        ini->AddArco(*this);
        fin->AddArco(*this);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TArco.SetUniones]");
    }
}

void TArco::SetUnionIni(TUnion& u)
{
    try
    {
        ComprobarDelGrafo(u, "Union de otro Grafo ");
        if (&u == fin)
        {
            throw ArcoWithEqualIniFin("Arco con Igual Union Inicial y Final " + u.GetID());
        }
        // Reassigning the current start union does nothing, and the geometry is not notified.
        if (&u != ini)
        {
            TUnion* vieja = ini;
            // The start is nulled before the old union is told, so the arc no longer points at it
            // while DelArco runs.
            ini = nullptr;
            if (vieja != nullptr)
            {
                vieja->DelArco(*this);
            }
            ini = &u;
            owner->GeometriaModificada();
            u.AddArco(*this);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TArco.SetUnionIni]");
    }
}

void TArco::SetUnionFin(TUnion& u)
{
    try
    {
        ComprobarDelGrafo(u, "Union de otro Grafo: ");
        if (&u == ini)
        {
            throw ArcoWithEqualIniFin("Arco con Igual Union Inicial y Final: " + u.GetID());
        }
        if (&u != fin)
        {
            TUnion* vieja = fin;
            fin = nullptr;
            if (vieja != nullptr)
            {
                vieja->DelArco(*this);
            }
            fin = &u;
            owner->GeometriaModificada();
            u.AddArco(*this);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TArco.SetUnionFin]");
    }
}

void TArco::Desconectar()
{
    try
    {
        // Unlike SoltarDeUniones, this goes through DelArco, and any failure is rethrown with the
        // [TArco.Desconectar] tag.
        TUnion* viejaIni = ini;
        TUnion* viejaFin = fin;
        ini = nullptr;
        if (viejaIni != nullptr)
        {
            viejaIni->DelArco(*this);
        }
        fin = nullptr;
        if (viejaFin != nullptr)
        {
            viejaFin->DelArco(*this);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TArco.Desconectar]");
    }
}

double TArco::GetValorVariable(const std::string& variable) const
{
    // Fails the assertion for every variable name; the return is never reached when Asegurar
    // throws.
    Asegurar(false, "La variable " + variable + " NO esta definida en TArco", kUnidad);
    return 0.0;
}

double TArco::GetValorVariableEn(const std::string& variable, int) const
{
    // The instant index is ignored.
    return GetValorVariable(variable);
}

void TArco::SetValorVariable(const std::string& variable, double)
{
    Asegurar(false, "La variable " + variable + " NO esta definida en TArco", kUnidad);
}

void TArco::AplicarOperacion(TOperacionGrupo op, const std::string& variable, double)
{
    // Throws for every operation, with a tag built from the operation's name.
    throw TExcepcion(std::string("[TArco.") + NombreOperacion(op) + "]\nLa variable " + variable
                     + " NO es válida para los Arcos");
}
