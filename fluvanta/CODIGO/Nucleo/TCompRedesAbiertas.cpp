#include "Nucleo/TCompRedesAbiertas.h"

#include "base/TErrorFluvanta.h"

#include <utility>

TCompRedesAbiertas::TCompRedesAbiertas(TDatosRedAbierta datos)
    : datos_(std::move(datos))
{
}

void TCompRedesAbiertas::Validar() const
{
    TRedAbierta::ValidarDatos(datos_, true);
    // Se rechaza solo un alimentador por debajo: con cabezas iguales el nodo
    // arranca sin desnivel y la corrección nodal lo resuelve.
    if (datos_.tubosEmbalse.front().cabezaEmbalse < datos_.nodos.front().cabezaSupuesta)
    {
        throw TErrorFluvanta(
            "El embalse alimentador debe estar encima del nodo con el que conecta");
    }
}

TResultadoRedAbierta TCompRedesAbiertas::Calcular() const
{
    TResultadoRedAbierta r;
    try
    {
        TRedAbierta red(datos_, true);
        r.iteraciones = red.Resolver(nullptr);
        red.LlenarResultado(r);
    }
    catch (const TErrorFluvanta& e)
    {
        r.error = std::string("Error al resolver la red ") + e.what();
    }
    return r;
}
