/*
 * Owns a scenario's groups, held in separate vectors for enumerated, condition and operation
 * groups. An ID index covers all of them, and an ordered list holds the actions. ConstruirGrupos
 * turns the groups into a fresh TControlGrupo registry. EjecutarAcciones rebuilds that registry
 * and then runs each action on the group it names. A group cannot be removed while an action or an
 * operation group still refers to it.
 */
#include "Logica/TEscenario.h"

#include "Comun/Excepciones.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TGrupo.h"

#include <algorithm>

namespace
{
constexpr const char* kUnidad = "Logica/Escenario";
} // namespace

TEscenario::TEscenario(std::string id_, std::string nombre_, std::string descripcion_)
    : TItem(std::move(id_))
    , nombre(std::move(nombre_))
    , descripcion(std::move(descripcion_))
{
}

TEscenario::~TEscenario() = default;

TGrupoEnumerado& TEscenario::AddGrupoEnumerado(const std::string& id_,
                                               const std::string& tipo,
                                               const std::string& desc)
{
    Asegurar(!indiceGrupos.contains(id_),
             "El grupo " + id_ + " ya existe en el escenario " + GetID(), kUnidad);
    auto g = std::make_unique<TGrupoEnumerado>(id_, tipo, desc);
    TGrupoEnumerado& r = *g;
    // The index holds a non-owning pointer and the vector keeps the object alive. Moving the
    // unique_ptr into the vector does not move the group itself.
    indiceGrupos.emplace(id_, &r);
    enumerados.push_back(std::move(g));
    return r;
}

TGrupoCondicion& TEscenario::AddGrupoCondicion(std::unique_ptr<TGrupoCondicion> g)
{
    Asegurar(!indiceGrupos.contains(g->GetID()),
             "El grupo " + g->GetID() + " ya existe en el escenario " + GetID(), kUnidad);
    TGrupoCondicion& r = *g;
    indiceGrupos.emplace(r.GetID(), &r);
    condiciones.push_back(std::move(g));
    return r;
}

TGrupoOperacion& TEscenario::AddGrupoOperacion(std::unique_ptr<TGrupoOperacion> g)
{
    Asegurar(!indiceGrupos.contains(g->GetID()),
             "El grupo " + g->GetID() + " ya existe en el escenario " + GetID(), kUnidad);
    TGrupoOperacion& r = *g;
    indiceGrupos.emplace(r.GetID(), &r);
    operaciones.push_back(std::move(g));
    return r;
}

TGrupoCal* TEscenario::BuscarGrupo(const std::string& id_) const
{
    const auto i = indiceGrupos.find(id_);
    return i == indiceGrupos.end() ? nullptr : i->second;
}

std::vector<TGrupoCal*> TEscenario::GetGrupos() const
{
    std::vector<TGrupoCal*> r;
    // One slot per indexed group, because each Add method both indexes a group and stores it in
    // one vector.
    r.reserve(indiceGrupos.size());
    // Groups come out ordered by kind (enumerated, then condition, then operation), not by when
    // each was added.
    for (const auto& g : enumerados)
    {
        r.push_back(g.get());
    }
    for (const auto& g : condiciones)
    {
        r.push_back(g.get());
    }
    for (const auto& g : operaciones)
    {
        r.push_back(g.get());
    }
    return r;
}

void TEscenario::QuitarGrupo(const std::string& id_)
{
    if (BuscarGrupo(id_) == nullptr)
    {
        throw TExcepcion("El Item con ID = " + id_ + " NO está en la Lista");
    }
    for (const auto& a : acciones)
    {
        if (a->GetGrupo() == id_)
        {
            throw TExcepcion("El grupo " + id_ + " lo usa la acción " + a->GetID());
        }
    }
    for (const auto& o : operaciones)
    {
        if (o->GetGrupo1() == id_ || o->GetGrupo2() == id_)
        {
            throw TExcepcion("El grupo " + id_ + " lo usa el grupo " + o->GetID());
        }
    }
    // The registry was built from the current groups, so it is discarded before one of them is
    // destroyed.
    SoltarGrupos();
    // The index entry is removed first, so no pointer to the destroyed group remains. Because the
    // index rejects duplicate IDs, only one vector holds this ID.
    indiceGrupos.erase(id_);
    const auto quitar = [&id_](const auto& g)
    {
        return g->GetID() == id_;
    };
    std::erase_if(enumerados, quitar);
    std::erase_if(condiciones, quitar);
    std::erase_if(operaciones, quitar);
}

TAccion& TEscenario::AddAccion(std::unique_ptr<TAccion> a)
{
    Asegurar(BuscarAccion(a->GetID()) == nullptr,
             "La accion " + a->GetID() + " ya existe en el escenario " + GetID(), kUnidad);
    acciones.push_back(std::move(a));
    return *acciones.back();
}

TAccion* TEscenario::BuscarAccion(const std::string& id_) const
{
    // Linear search over the actions in insertion order, which is the same order EjecutarAcciones
    // runs them.
    const auto i = std::find_if(acciones.begin(), acciones.end(),
                                [&id_](const auto& a) { return a->GetID() == id_; });
    return i == acciones.end() ? nullptr : i->get();
}

void TEscenario::QuitarAccion(const std::string& id_)
{
    if (BuscarAccion(id_) == nullptr)
    {
        throw TExcepcion("El Item con ID = " + id_ + " NO está en la Lista");
    }
    std::erase_if(acciones, [&id_](const auto& a) { return a->GetID() == id_; });
}

void TEscenario::ConstruirGrupos(const std::function<TRed&()>& red,
                                 const TControlVariable& variables)
{
    // The old registry is gone before building starts. If a Construir call throws, registro stays
    // empty rather than half built.
    SoltarGrupos();
    auto nuevo = std::make_unique<TControlGrupo>(red, variables);
    for (const auto& g : condiciones)
    {
        g->Construir(*nuevo);
    }
    for (const auto& g : enumerados)
    {
        g->Construir(*nuevo);
    }
    // Operation groups are built last, after the condition groups and the enumerated groups.
    for (const auto& g : operaciones)
    {
        g->Construir(*nuevo);
    }
    registro = std::move(nuevo);
}

void TEscenario::EjecutarAcciones(const std::function<TRed&()>& red,
                                  const TControlVariable& variables)
{
    // This call sits outside the try, so a build failure reaches the caller without the
    // EjecutarAcciones label.
    ConstruirGrupos(red, variables);
    try
    {
        for (const auto& a : acciones)
        {
            const TGrupoCal* g = BuscarGrupo(a->GetGrupo());
            if (g == nullptr)
            {
                throw TExcepcion("El Item con ID = " + a->GetGrupo() + " NO está en la Lista");
            }
            // Runs on the built group that g exposes. An action that names a missing group stops
            // the loop, and the actions already run stay applied.
            a->Ejecutar(*g->GetGrupo());
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TEscenario.EjecutarAcciones]: ", "");
    }
}

void TEscenario::SoltarGrupos()
{
    registro.reset();
}
