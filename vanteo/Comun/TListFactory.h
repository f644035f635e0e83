#pragma once

#include "Comun/TGenericLista.h"

#include <memory>

// Fábricas de listas: una por clase, creada al primer uso y viva hasta el fin.
class TGenericListFactory
{
public:
    virtual ~TGenericListFactory() = default;

    virtual std::unique_ptr<TGenericLista> NewList() const = 0;
    // Copia profunda: cada objeto copiado con su propia clase; la copia los posee.
    virtual std::unique_ptr<TGenericLista> CopyList(const TGenericLista& lista) const = 0;
    // Copia superficial: las mismas referencias.
    virtual std::unique_ptr<TGenericLista> CopyReferences(const TGenericLista& lista) const = 0;
};

class TListaOrdenadaFactory : public TGenericListFactory
{
public:
    static const TListaOrdenadaFactory& GetInstance();

    std::unique_ptr<TGenericLista> NewList() const override;
    std::unique_ptr<TGenericLista> CopyList(const TGenericLista& lista) const override;
    std::unique_ptr<TGenericLista> CopyReferences(const TGenericLista& lista) const override;
};

class TAppendListFactory : public TGenericListFactory
{
public:
    static const TAppendListFactory& GetInstance();

    std::unique_ptr<TGenericLista> NewList() const override;
    std::unique_ptr<TGenericLista> CopyList(const TGenericLista& lista) const override;
    std::unique_ptr<TGenericLista> CopyReferences(const TGenericLista& lista) const override;
};
