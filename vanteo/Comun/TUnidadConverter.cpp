/*
 * Converts values between units of one dimension through factors into and out of an internal unit,
 * the one listed with factors 1 in each group. A single instance, built on first use, loads
 * kFactores into per-dimension maps. It rejects dimension codes at or above kDimensiones and names
 * repeated within a dimension. A conversion multiplies the source unit's factor into the internal
 * unit by the target unit's factor out of it.
 */
#include "Comun/TUnidadConverter.h"

#include "Comun/ColumnaAgua.h"

#include <cmath>
#include <utility>

namespace
{
// Row of the table: dimension code, unit name, multiplier into the internal unit, and multiplier
// back out of it.
struct TFila
{
    std::uint8_t dimension;
    const char* unidad;
    double aInterna;
    double deInterna;
};

// Factores por código de dimensión, tal como se guardan en los archivos de red.
// Una fracción (1.0 / 60) es el double más cercano a ella.
constexpr TFila kFactores[] = {
    // 0: longitudes y diámetros
    {0, "Metros", 1, 1},
    {0, "Kilometros", 1000, 0.001},
    {0, "Pies", 0.3048, 3.2808398950131235},
    {0, "Milimetros", 0.001, 1000},
    {0, "Centimetros", 0.01, 100},
    {0, "Pulgadas", 0.0254, 39.37007874015748},
    {0, "Millas", 1609.344, 0.0006213711922373339},
    {0, "Milipies", 0.0003048, 3280.839895013123},
    // 1: caudales
    {1, "m^3/s", 1, 1},
    {1, "m3/min", 1.0 / 60, 60},
    {1, "m^3/h", 1.0 / 3600, 3600},
    {1, "Lps", 0.001, 1000},
    {1, "L/Min", 1.0 / 60000, 60000},
    {1, "Pies^3/s", 0.028316846592, 35.31466672148859},
    {1, "Pies^3/min", 0.000471947443201, 2118.8800032848258},
    {1, "MegaGalón/día", 0.0438126363889, 22.824465323738234},
    {1, "Acre-Pie/día", 0.014276467262615741, 70.04533976123022},
    {1, "MegaLitro/día", 1.0 / 86.4, 86.4},
    {1, "m^3/día", 1.0 / 86400, 86400},
    {1, "Galones/min", 6.308333333333334e-05, 15852.047556142668},
    // 2: velocidades
    {2, "m/s", 1, 1},
    {2, "Km/h", 1.0 / 3.6, 3.6},
    {2, "Pies/s", 0.3048, 3.2808398950131235},
    {2, "Milla/Hora", 0.44704, 2.2369362920544025},
    // 3: presiones (M.C.A.: el peso específico del agua, el mismo de presión = altura × 9806)
    {3, "Pascales", 1, 1},
    {3, "M.C.A.", kPascalesPorMetroAgua, 1.0 / kPascalesPorMetroAgua},
    {3, "Mega Pascales", 1000000, 1e-06},
    {3, "Atmosferas", 101325.33538686013, 9.8692e-06},
    {3, "Milimetros Hg", 133.32239911897358, 0.0075006151},
    {3, "KPa", 1000, 0.001},
    {3, "PSI", 6894.75908677537, 0.0001450377},
    {3, "Bar", 100000, 1e-05},
    {3, "Pulg Hg", 3376.8496694064174, 0.000296134},
    {3, "Kgf/cm^2", 98066.13580198486, 1.01972e-05},
    // 4: tiempos
    {4, "Seg", 1, 1},
    {4, "Min", 60, 1.0 / 60},
    {4, "Horas", 3600, 1.0 / 3600},
    {4, "Dias", 86400, 1.0 / 86400},
    // 5: volúmenes (el galón de 0.003785 m3 es el de los archivos guardados)
    {5, "m3", 1, 1},
    {5, "Lts", 0.001, 1000},
    {5, "Pies^3", 0.028316819907857067, 35.3147},
    {5, "acre-Pie", 1233.48677149, 0.0008107099509401647},
    {5, "Galón(U.S.A.)", 0.003785, 264.2007926023778},
    // 7: concentraciones
    {7, "Kg/m^3", 1, 1},
    {7, "g/m^3", 0.001, 1000},
    {7, "g/litro", 1, 1},
    {7, "mg/m^3", 1e-06, 1000000},
    {7, "mg/litro", 0.001, 1000},
    {7, "micro g/litro", 1e-06, 1000000},
    // 1 g/cm3 = 1000 kg/m3: con factor 1 un valor mostrado saldría mil veces mayor.
    {7, "g/cm^3", 1000, 0.001},
    // 12: adimensional
    {12, "-", 1, 1},
    // 13: coeficiente de emisor
    {13, "(m^3/s)/m^x", 1, 1},
    {13, "(Lps)/m^x", 0.001, 1000},
    // 14: coeficiente alfa de la válvula general
    {14, "s^2/m^5", 1, 1},
    {14, "s^2/pies^5", 380.1239, 0.002630721193800232},
    {14, "min^2/m^5", 3600, 1.0 / 3600},
    // 15: coeficiente beta de la válvula general
    {15, "s/m^2", 1, 1},
    {15, "s/pies^2", 10.7639, 0.09290312990644654},
    {15, "min/m^2", 60, 1.0 / 60},
    // 16: potencias (el caballo de fuerza mecánico, 550 pie·lbf/s)
    {16, "Vatios", 1, 1},
    {16, "Kilovatios", 1000, 0.001},
    {16, "HP", 745.699872, 1.0 / 745.699872},
};
} // namespace

const TUnidadConverter& TUnidadConverter::Instance()
{
    // A function-local static is initialised once, on the first call, and standard C++ makes that
    // initialisation thread-safe.
    static const TUnidadConverter instancia;
    return instancia;
}

TUnidadConverter::TUnidadConverter()
{
    for (const TFila& fila : kFactores)
    {
        // Codes missing from the table, such as 6 and 8 to 11, leave their tables undefined, so
        // Tabla rejects them.
        Asegurar(fila.dimension < kDimensiones, "Código de dimensión fuera de rango",
                 "Comun/Unidades");
        TTabla& tabla = tablas[fila.dimension];
        tabla.definida = true;
        // emplace reports false for a name already present in the same dimension. The same name
        // may still appear in different dimensions.
        Asegurar(
            tabla.factores.emplace(fila.unidad, TFactores{fila.aInterna, fila.deInterna}).second,
            std::string("Unidad repetida en la tabla de factores: ") + fila.unidad,
            "Comun/Unidades");
    }
}

bool TUnidadConverter::DimensionDefinida(std::uint8_t dimension) const
{
    // Checking the bound first keeps the index inside tablas for any byte value.
    return dimension < kDimensiones && tablas[dimension].definida;
}

const TUnidadConverter::TTabla& TUnidadConverter::Tabla(std::uint8_t dimension) const
{
    if (!DimensionDefinida(dimension))
    {
        throw UnidadException("NO se ha definido la Dimensión.");
    }
    return tablas[dimension];
}

const TUnidadConverter::TFactores* TUnidadConverter::BuscarFactores(std::uint8_t dimension,
                                                                    const std::string& nombre) const
{
    if (!DimensionDefinida(dimension))
    {
        return nullptr;
    }
    const auto& factores = tablas[dimension].factores;
    const auto it = factores.find(nombre);
    // Returns a pointer into the singleton's map, or null when either the dimension or the name is
    // missing.
    return it == factores.end() ? nullptr : &it->second;
}

double TUnidadConverter::GetFactorDeConversion(const TUnidadItem& desde,
                                               const TUnidadItem& hacia) const
{
    if (desde.GetDimension() != hacia.GetDimension())
    {
        throw UnidadException("Las Dimensiones NO son compatibles");
    }
    try
    {
        const TTabla& tabla = Tabla(desde.GetDimension());
        const auto itDesde = tabla.factores.find(desde.GetID());
        const auto itHacia = tabla.factores.find(hacia.GetID());
        // A unit name missing from the table counts as the internal unit, with factor 1.
        // Kilometros to Pies gives 1000 × 3.2808398950131235 ≈ 3280.84.
        const double aInterna = itDesde == tabla.factores.end() ? 1.0 : itDesde->second.aInterna;
        const double deInterna = itHacia == tabla.factores.end() ? 1.0 : itHacia->second.deInterna;
        return aInterna * deInterna;
    }
    catch (...)
    {
        // Every exception, including the dimension checks above, goes to RelanzarConEtiqueta with
        // this method's tag.
        RelanzarConEtiqueta("[TUnidadConverter.GetFactorDeConversion]", "");
    }
}

double TUnidadConverter::ConvertirUnidad(const TUnidadItem& desde,
                                         const TUnidadItem& hacia,
                                         double valor) const
{
    try
    {
        // NaN is rejected here, since the multiplication below would only pass it through.
        if (std::isnan(valor))
        {
            throw UnidadException("El valor a convertir NO es un número");
        }
        return valor * GetFactorDeConversion(desde, hacia);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TUnidadConverter.ConvertirUnidad]", "");
    }
}
