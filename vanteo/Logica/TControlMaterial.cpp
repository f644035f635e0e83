/*
 * Keeps one process-wide table of pipe materials with their absolute roughness in mm, held in a
 * list built by the ordered-list factory. The constructor loads a fixed table through AddMaterial,
 * so the built-in rows get the same validation as later additions. GetMatrizMateriales copies the
 * list into a two-column matrix for display. GetRugosidad looks a material up by name.
 */
#include "Logica/TControlMaterial.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TListFactory.h"
#include "Logica/TMaterial.h"

#include <cmath>
#include <string_view>
#include <utility>

TControlMaterial& TControlMaterial::GetInstance()
{
    // A function-local static is built on the first call, and C++ makes that initialization
    // thread-safe. If the constructor throws, the next call tries the construction again.
    static TControlMaterial instancia;
    return instancia;
}

TControlMaterial::TControlMaterial()
    : materiales(TListaOrdenadaFactory::GetInstance().NewList())
{
    // This runs before any row is added, so each AddMaterial inserts into a list that is already
    // sorted by name.
    materiales->SetSorted(true);
    // Rugosidades absolutas en mm. "Madera_Cepillada_Max" figura dos veces.
    constexpr std::pair<std::string_view, double> tabla[] = {
        {"Vidrio", 0.0003},
        {"PVC", 0.0015},
        {"CPVC", 0.0015},
        {"Asbesto_Cemento", 0.03},
        {"GRP", 0.03},
        {"Acero", 0.046},
        {"Hierro_Forjado", 0.06},
        {"CCP", 0.12},
        {"Hierro_Fundido_Asfaltado", 0.12},
        {"Acero_Blindado_Min", 0.9},
        {"Hierro_Galvanizado", 0.15},
        {"Arcilla_Vitrificada", 0.15},
        {"Hierro_Fundido", 0.15},
        {"Hierro_Ductil", 0.25},
        {"Madera_Cepillada_Max", 0.18},
        {"Madera_Cepillada_Min", 0.09},
        {"Madera_Cepillada_Max", 0.18},
        {"Concreto_Min", 0.3},
        {"Concreto_Max", 3.0},
        {"Acero_Blindado_Max", 9.0},
    };
    for (const auto& [nombre, rugosidad] : tabla)
    {
        // A table row with a negative or non-finite value would throw out of the constructor, and
        // no instance would be created.
        AddMaterial(std::string(nombre), rugosidad);
    }
}

void TControlMaterial::AddMaterial(const std::string& nombre, double rugosidad)
{
    // Infinity and NaN both fail isfinite. Zero is accepted, and -0.0 also passes because -0.0 < 0
    // is false.
    if (!std::isfinite(rugosidad) || rugosidad < 0)
    {
        throw TExcepcion("[TControlMaterial.AddMaterial]:\nLa rugosidad del material " + nombre
                         + " debe ser un número finito mayor o igual a cero");
    }
    // The list takes ownership of the new material.
    materiales->Add(std::make_unique<TMaterial>(nombre, rugosidad));
}

void TControlMaterial::GetMatrizMateriales(TGenericMatrix& matriz) const
{
    matriz.SetColCount(2);
    matriz.SetRowCount(materiales->Count());
    // Rows and list positions both start at 1, so the 20 table rows fill matrix rows 1 to 20 in
    // list order.
    for (int fila = 1; fila <= materiales->Count(); ++fila)
    {
        const auto* m = static_cast<const TMaterial*>(materiales->En(fila));
        matriz.SetValue(1, fila, m->GetID());
        matriz.SetValue(2, fila, FormatearNumero(m->GetRugosidad()));
    }
}

double TControlMaterial::GetRugosidad(const std::string& nombre) const
{
    // The name is checked first, so the cast below only ever runs on an entry that exists.
    if (!materiales->Contains(nombre))
    {
        throw TExcepcion("[TControlMaterial.GetRugosidad]:\nEl material " + nombre
                         + " No está definido");
    }
    // Búsqueda por bisección; sólo mueve el cursor de la lista.
    return static_cast<const TMaterial*>(materiales->Find(nombre))->GetRugosidad();
}
