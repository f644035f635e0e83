/*
 * Holds the patterns of a network in a list from TListaOrdenadaFactory that owns TPatron objects.
 * Patterns are reached by id or by 1-based position in that list. The constructor seeds the
 * constant pattern "0", and the copy constructor duplicates the whole list through the factory.
 * The per-pattern operations in the header reach a pattern with GetPatronEn and delegate to it.
 */
#include "Logica/TPatrones.h"

#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Comun/TListFactory.h"

#include <limits>

TPatrones::TPatrones()
    : lista(TListaOrdenadaFactory::GetInstance().NewList())
{
    // Pattern "0" gets one point, value 1 at 0:00; interpolated, that is 1 at every hour, with
    // area 1440.
    AgregarPatron("0", "CONSTANTE");
    AgregarMultiplicador("0", "1", 1.0, 0.0);
}

TPatrones::TPatrones(const TPatrones& otra)
    : lista(TListaOrdenadaFactory::GetInstance().CopyList(*otra.lista))
{
}

void TPatrones::AgregarPatron(const std::string& id, const std::string& descripcion)
{
    // A repeated id is ignored without error, and the existing pattern keeps its description.
    if (!lista->Contains(id))
    {
        lista->Add(std::make_unique<TPatron>(id, descripcion));
    }
}

std::string TPatrones::NuevoPatron(const std::string& descripcion)
{
    // Starts at Count() + 1 and skips taken ids. Example: ids "0" and "2" give Count 2, so "3" is
    // returned. If no id below INT_MAX is free, it throws.
    for (long long k = Count() + 1; k < std::numeric_limits<int>::max(); ++k)
    {
        const std::string id = std::to_string(k);
        if (!lista->Contains(id))
        {
            AgregarPatron(id, descripcion);
            return id;
        }
    }
    throw TExcepcion("[TPatrones.NuevoPatron] No quedan identificadores libres");
}

void TPatrones::AgregarMultiplicador(const std::string& idPatron,
                                     const std::string& idMultiplicador,
                                     double valor,
                                     double hora)
{
    GetPatron(idPatron).AgregarMultiplicador(idMultiplicador, valor, hora);
}

// The text hour is converted with GetTimeStringAsInteger and passed to the double overload.
void TPatrones::AgregarMultiplicador(const std::string& idPatron,
                                     const std::string& idMultiplicador,
                                     double valor,
                                     const std::string& hora)
{
    AgregarMultiplicador(idPatron, idMultiplicador, valor,
                         static_cast<double>(GetTimeStringAsInteger(hora)));
}

TPatron& TPatrones::GetPatron(const std::string& id) const
{
    if (!lista->Contains(id))
    {
        throw TExcepcion("El patrón " + id + " NO existe");
    }
    // Find mueve el cursor de la lista, que no forma parte del estado observable.
    return *Como<TPatron>(const_cast<TGenericLista&>(*lista).Find(id));
}

// An out-of-range position makes En return null, which Asegurar rejects.
TPatron& TPatrones::GetPatronEn(int i) const
{
    TItem* p = lista->En(i);
    Asegurar(p != nullptr, "Índice de patrón fuera de rango", "Logica/Patrones");
    return *Como<TPatron>(p);
}

void TPatrones::BorrarEn(int i)
{
    // The position is passed straight to the list, which removes and owns the deletion of that
    // pattern.
    lista->DeleteAt(i);
}

std::vector<std::string> TPatrones::ListaDescripciones() const
{
    std::vector<std::string> d;
    for (int i = 1; i <= Count(); ++i)
    {
        d.push_back(GetPatronEn(i).GetDescripcion());
    }
    return d;
}

// Linear scan in list order; with repeated descriptions the first match wins, and no match returns
// an empty string.
std::string TPatrones::IDPorDescripcion(const std::string& descripcion) const
{
    for (int i = 1; i <= Count(); ++i)
    {
        if (GetPatronEn(i).GetDescripcion() == descripcion)
        {
            return GetPatronEn(i).GetID();
        }
    }
    return {};
}

// Starts at INT_MAX so the first pattern sets the minimum; an empty collection reports 0 instead.
int TPatrones::MinimoMultiplicadores() const
{
    int minimo = std::numeric_limits<int>::max();
    for (int i = 1; i <= Count(); ++i)
    {
        minimo = std::min(minimo, GetPatronEn(i).NumeroMultiplicadores());
    }
    return Count() == 0 ? 0 : minimo;
}
