#pragma once

#include "CalibracionDifusa/TFamiliasConjuntos.h"
#include "Comun/TGenericLista.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// Controlador de una familia de conjuntos difusos: una lista de anexión con
// sus conjuntos en el orden de su tabla.
class TGenericControlConj
{
public:
    virtual ~TGenericControlConj() = default;
    TGenericControlConj(const TGenericControlConj&) = delete;
    TGenericControlConj& operator=(const TGenericControlConj&) = delete;

    const TGenericLista& GetConjuntos() const { return *conjuntos; }

    int GetNumConjuntos() const { return conjuntos->Count(); }

protected:
    TGenericControlConj();

    std::unique_ptr<TGenericLista> conjuntos;
};

// Controlador de una familia concreta, lleno desde su tabla al crearse.
template <class TConj> class TControlFamilia : public TGenericControlConj
{
public:
    // Conjunto de la posición (desde 1) o por nombre; fuera de la lista lanza
    // el mensaje de la lista de anexión.
    TConj& GetConjunto(int posicion) { return *Como<TConj>(conjuntos->MoveTo(posicion)); }

    TConj& GetConjunto(const std::string& nombre) { return *Como<TConj>(conjuntos->Find(nombre)); }

protected:
    template <std::size_t N>
    explicit TControlFamilia(const std::array<TDefinicionConjunto, N>& tabla,
                             std::string_view prefijo = {})
    {
        for (const TDefinicionConjunto& def : tabla)
        {
            conjuntos->Add(std::make_unique<TConj>(def, prefijo));
        }
    }
};

// Entradas.
class TControlVelocidad : public TControlFamilia<TGenericConjVelocidad>
{
public:
    TControlVelocidad();
};

class TControlPresion : public TControlFamilia<TGenericConjPresion>
{
public:
    TControlPresion();
};

class TControlDeltaQ : public TControlFamilia<TGenericConjDeltaQ>
{
public:
    TControlDeltaQ();
};

class TControlDeltaP : public TControlFamilia<TGenericConjDeltaP>
{
public:
    TControlDeltaP();
};

// Salidas.
class TControlDKs : public TControlFamilia<TGenericConjDeltaKs>
{
public:
    TControlDKs();
};

class TControlDKm : public TControlFamilia<TGenericConjDeltaKm>
{
public:
    TControlDKm();
};

class TControlDCFugas : public TControlFamilia<TGenericConjDeltaCF>
{
public:
    TControlDCFugas();
};

class TControlDDiam : public TControlFamilia<TGenericConjDeltaDiam>
{
public:
    TControlDDiam();
};
