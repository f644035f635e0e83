/*
 * A variable owns its own unit family, points into it for the chosen unit and caches two factors.
 * Every change of unit goes through CalcularFactores, so the conversions stay plain
 * multiplications.
 */
#include "Comun/TVariable.h"

#include "Comun/Excepciones.h"

#include <cmath>

TVariable::TVariable(std::string nombre, TFamiliaUnidad familia, const TUnidadConverter& conversor_)
    : TItem(std::move(nombre))
    , unidades(CrearUnidades(familia))
    , conversor(&conversor_)
{
    // The chosen unit must be set before CalcularFactores, which dereferences it.
    seleccionada = &GetUnidadItemSI();
    CalcularFactores();
}

TVariable::TVariable(const TVariable& otra)
    : TItem(otra)
    , unidades(CrearUnidades(otra.GetFamilia()))
    , conversor(otra.conversor)
{
    // The unit is looked up by name in the new family, so the copy points into its own list rather
    // than into the one owned by otra.
    seleccionada = unidades->Buscar(otra.GetUnidad());
    CalcularFactores();
}

std::unique_ptr<TItem> TVariable::Copia() const
{
    return std::make_unique<TVariable>(*this);
}

const TUnidadItem& TVariable::GetUnidadItemSI() const
{
    const TUnidadItem* primera = unidades->En(1);
    if (primera == nullptr)
    {
        throw TExcepcion("[TVariable.GetUnidadItemSI]: La Lista Esta Vacia.");
    }
    return *primera;
}

void TVariable::SetUnidad(std::string_view nombre)
{
    const TUnidadItem* unidad = unidades->Buscar(nombre);
    if (unidad == nullptr)
    {
        // The throw comes before seleccionada changes, so the cached factors still match the old
        // unit.
        throw TExcepcion("La unidad " + NormalizarNombreUnidad(nombre)
                         + " NO es valida para la variable " + GetID());
    }
    seleccionada = unidad;
    CalcularFactores();
}

void TVariable::CalcularFactores()
{
    const TUnidadItem& si = GetUnidadItemSI();
    // factorDeSI is aInterna of the internal unit times deInterna of the chosen one, and factorASI
    // is the reverse pairing. Both are computed because the stored factors need not be exact
    // inverses.
    factorDeSI = conversor->GetFactorDeConversion(si, *seleccionada);
    factorASI = conversor->GetFactorDeConversion(*seleccionada, si);
}

double TVariable::ConvertirDeSI(double x) const
{
    // NaN is rejected here because the multiplication would carry it on silently; infinities pass.
    if (std::isnan(x))
    {
        throw UnidadException("[TVariable.ConvertirDeSI]: El valor de " + GetID()
                              + " NO es un número");
    }
    return x * factorDeSI;
}

double TVariable::ConvertirASI(double x) const
{
    if (std::isnan(x))
    {
        throw UnidadException("[TVariable.ConvertirASI]: El valor de " + GetID()
                              + " NO es un número");
    }
    return x * factorASI;
}
