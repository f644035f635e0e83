#pragma once

#include "Comun/Excepciones.h"
#include "Comun/TUnidadItem.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

// Fallos de conversión entre unidades; conserva su clase al relanzarse.
VANTEO_EXCEPCION_PROPAGABLE(UnidadException);

// Conversor de unidades sin estado, único en el proceso. Guarda, por código de
// dimensión, dos factores por unidad: el que lleva a la unidad interna y el que
// trae de ella. No siempre son inversos exactos (son los valores de los
// archivos guardados) y se usan tal como están.
class TUnidadConverter
{
public:
    struct TFactores
    {
        double aInterna;  // multiplica un valor en la unidad para llevarlo a la interna
        double deInterna; // multiplica un valor interno para llevarlo a la unidad
    };

    // Instancia única, creada al primer uso.
    static const TUnidadConverter& Instance();

    TUnidadConverter();
    TUnidadConverter(const TUnidadConverter&) = delete;
    TUnidadConverter& operator=(const TUnidadConverter&) = delete;

    // Factor que lleva un valor de `desde` a `hacia`: factor a la interna de
    // `desde` por factor desde la interna de `hacia`. Un nombre que la tabla de su
    // código no recoge cuenta con factor 1 en su lado.
    // Lanza UnidadException "Las Dimensiones NO son compatibles" con códigos
    // distintos y "[TUnidadConverter.GetFactorDeConversion]NO se ha definido la
    // Dimensión." con un código sin tabla.
    double GetFactorDeConversion(const TUnidadItem& desde, const TUnidadItem& hacia) const;

    // valor × GetFactorDeConversion(desde, hacia). Los fallos llegan con la
    // etiqueta "[TUnidadConverter.ConvertirUnidad]" delante; un valor NaN se
    // rechaza ("El valor a convertir NO es un número").
    double ConvertirUnidad(const TUnidadItem& desde, const TUnidadItem& hacia, double valor) const;

    // Factores guardados de una unidad; nulo si su código o su nombre no están en la tabla.
    const TFactores* BuscarFactores(std::uint8_t dimension, const std::string& nombre) const;

    // Si el código de dimensión tiene tabla.
    bool DimensionDefinida(std::uint8_t dimension) const;

private:
    static constexpr std::size_t kDimensiones = 17;

    // Tabla de factores de un código de dimensión; vacía si el código no está definido.
    struct TTabla
    {
        bool definida = false;
        std::unordered_map<std::string, TFactores> factores;
    };

    const TTabla& Tabla(std::uint8_t dimension) const; // lanza si el código no está definido

    std::array<TTabla, kDimensiones> tablas;
};
