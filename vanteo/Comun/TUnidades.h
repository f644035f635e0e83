#pragma once

#include "Comun/TGenericLista.h"
#include "Comun/TListFactory.h"
#include "Comun/TUnidadItem.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Familias de unidades. El orden de las unidades de cada familia es el que se
// ofrece al usuario; la primera es la unidad interna (SI) de la familia.
enum class TFamiliaUnidad
{
    Longitud,
    Diametro,
    Caudal,
    Velocidad,
    Presion,
    Tiempo,
    Volumen,
    Concentracion,
    Adimensional,
    Caudal_PresionX,
    Alpha,
    Beta,
    Potencia
};

// Una familia de unidades: la lista de sus TUnidadItem, creada con la fábrica
// de listas dada y llena al construirla. Las búsquedas por nombre son O(1).
class TUnidades
{
public:
    virtual ~TUnidades() = default;
    TUnidades(const TUnidades&) = delete;
    TUnidades& operator=(const TUnidades&) = delete;

    TFamiliaUnidad GetFamilia() const { return familia; }

    std::uint8_t GetDimension() const { return dimension; }

    // Lista de las unidades en el orden de la familia (para ofrecerlas al usuario).
    const TGenericLista& GetLista() const { return *lista; }

    int Count() const { return lista->Count(); }

    // Unidad de la posición dada (desde 1); nula fuera de rango.
    const TUnidadItem* En(int posicion) const;

    // Unidad con ese nombre, o nula. Acepta el nombre en UTF-8 o en Windows-1252.
    const TUnidadItem* Buscar(std::string_view nombre) const;

    bool Contiene(std::string_view nombre) const { return Buscar(nombre) != nullptr; }

protected:
    TUnidades(const TGenericListFactory& fabrica,
              TFamiliaUnidad familia,
              std::uint8_t dimension,
              std::initializer_list<const char*> nombres);

private:
    TFamiliaUnidad familia;
    std::uint8_t dimension;
    std::unique_ptr<TGenericLista> lista;
    std::unordered_map<std::string, const TUnidadItem*> indice;
};

#define VANTEO_FAMILIA_UNIDADES(Clase)                                                             \
    class Clase : public TUnidades                                                                 \
    {                                                                                              \
    public:                                                                                        \
        explicit Clase(const TGenericListFactory& fabrica = TAppendListFactory::GetInstance());    \
    }

VANTEO_FAMILIA_UNIDADES(TUnidadesLongitud);
VANTEO_FAMILIA_UNIDADES(TUnidadesDiametro);
VANTEO_FAMILIA_UNIDADES(TUnidadesCaudal);
VANTEO_FAMILIA_UNIDADES(TUnidadesVelocidad);
VANTEO_FAMILIA_UNIDADES(TUnidadesPresion);
VANTEO_FAMILIA_UNIDADES(TUnidadesTiempo);
VANTEO_FAMILIA_UNIDADES(TUnidadesVolumen);
VANTEO_FAMILIA_UNIDADES(TUnidadesConcentracion);
VANTEO_FAMILIA_UNIDADES(TUnidadesAdimensional);
VANTEO_FAMILIA_UNIDADES(TUnidadesCaudal_PresionX);
VANTEO_FAMILIA_UNIDADES(TUnidadesAlpha);
VANTEO_FAMILIA_UNIDADES(TUnidadesBeta);
VANTEO_FAMILIA_UNIDADES(TUnidadesPotencia);

#undef VANTEO_FAMILIA_UNIDADES

// Crea la familia pedida con la fábrica de listas dada.
std::unique_ptr<TUnidades>
CrearUnidades(TFamiliaUnidad familia,
              const TGenericListFactory& fabrica = TAppendListFactory::GetInstance());

// Todas las familias, en el orden de la enumeración.
inline constexpr TFamiliaUnidad kFamiliasUnidad[] = {
    TFamiliaUnidad::Longitud,        TFamiliaUnidad::Diametro,      TFamiliaUnidad::Caudal,
    TFamiliaUnidad::Velocidad,       TFamiliaUnidad::Presion,       TFamiliaUnidad::Tiempo,
    TFamiliaUnidad::Volumen,         TFamiliaUnidad::Concentracion, TFamiliaUnidad::Adimensional,
    TFamiliaUnidad::Caudal_PresionX, TFamiliaUnidad::Alpha,         TFamiliaUnidad::Beta,
    TFamiliaUnidad::Potencia};
