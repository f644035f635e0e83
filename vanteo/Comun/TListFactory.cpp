/*
 * Provides one process-wide factory per list class, each built on first use as a function-local
 * static. Each factory maps its three operations onto the adapter's constructors: an empty list,
 * or a copy of an existing list whose boolean selects deep (true) or reference (false) copying.
 * The ordered adapter rejects a source list of another class.
 */
#include "Comun/TListFactory.h"

#include "Comun/TAppendListAdapter.h"
#include "Comun/TListaOrdenadaAdapter.h"

const TListaOrdenadaFactory& TListaOrdenadaFactory::GetInstance()
{
    static const TListaOrdenadaFactory instancia;
    return instancia;
}

std::unique_ptr<TGenericLista> TListaOrdenadaFactory::NewList() const
{
    return std::make_unique<TListaOrdenadaAdapter>();
}

std::unique_ptr<TGenericLista> TListaOrdenadaFactory::CopyList(const TGenericLista& lista) const
{
    return std::make_unique<TListaOrdenadaAdapter>(lista, true);
}

std::unique_ptr<TGenericLista>
TListaOrdenadaFactory::CopyReferences(const TGenericLista& lista) const
{
    return std::make_unique<TListaOrdenadaAdapter>(lista, false);
}

const TAppendListFactory& TAppendListFactory::GetInstance()
{
    static const TAppendListFactory instancia;
    return instancia;
}

std::unique_ptr<TGenericLista> TAppendListFactory::NewList() const
{
    return std::make_unique<TAppendListAdapter>();
}

std::unique_ptr<TGenericLista> TAppendListFactory::CopyList(const TGenericLista& lista) const
{
    return std::make_unique<TAppendListAdapter>(lista, true);
}

std::unique_ptr<TGenericLista> TAppendListFactory::CopyReferences(const TGenericLista& lista) const
{
    return std::make_unique<TAppendListAdapter>(lista, false);
}
