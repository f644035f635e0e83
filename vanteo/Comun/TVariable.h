#pragma once

#include "Comun/TItem.h"
#include "Comun/TUnidadConverter.h"
#include "Comun/TUnidades.h"

#include <memory>
#include <string>
#include <string_view>

// Variable de un tipo de objeto ("DEMANDA_BASE", "DIAMETRO"...): su familia de
// unidades (propia), la unidad elegida para mostrarla (al principio la interna)
// y las conversiones entre la unidad interna y la elegida.
class TVariable : public TItem
{
public:
    TVariable(std::string nombre,
              TFamiliaUnidad familia,
              const TUnidadConverter& conversor = TUnidadConverter::Instance());
    // Copia con su propia familia y la misma unidad elegida.
    TVariable(const TVariable& otra);

    std::unique_ptr<TItem> Copia() const override;

    // Unidad interna: la primera de la familia. Lanza "[TVariable.GetUnidadItemSI]:
    // La Lista Esta Vacia." si la familia no tiene unidades.
    const TUnidadItem& GetUnidadItemSI() const;

    const TUnidadItem& GetUnidadItem() const { return *seleccionada; }

    const std::string& GetUnidad() const { return seleccionada->GetID(); }

    const TUnidades& GetUnidades() const { return *unidades; }

    TFamiliaUnidad GetFamilia() const { return unidades->GetFamilia(); }

    // Acepta el nombre en UTF-8 o en Windows-1252.
    bool TieneUnidad(std::string_view nombre) const { return unidades->Contiene(nombre); }

    // Elige la unidad de presentación. Una unidad fuera de la familia lanza
    // TExcepcion "La unidad <u> NO es valida para la variable <v>" y deja la
    // elección como estaba.
    void SetUnidad(std::string_view nombre);

    // Valor interno -> unidad elegida, y al revés. Los factores se calculan al
    // elegir la unidad, así convertir una tabla no busca nada por valor. Un valor
    // NaN lanza UnidadException.
    double ConvertirDeSI(double x) const;
    double ConvertirASI(double x) const;

private:
    void CalcularFactores();

    std::unique_ptr<TUnidades> unidades;
    const TUnidadConverter* conversor;
    const TUnidadItem* seleccionada = nullptr;
    double factorDeSI = 1.0; // interna -> elegida
    double factorASI = 1.0;  // elegida -> interna
};
