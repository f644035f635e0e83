#pragma once

#include "CalibracionDifusa/TGenericConj.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// Una fila de las tablas de conjuntos: nombre y los cuatro números A, B, C, D.
struct TDefinicionConjunto
{
    std::string_view nombre;
    double a;
    double b;
    double c;
    double d;
};

// Tablas de los conjuntos, en el orden de sus listas; ese orden da también las
// posiciones de la base de reglas.
namespace TablasConjuntos
{
inline constexpr std::array<TDefinicionConjunto, 6> velocidad{{
    {"VELALTAN", -10, -10, -7.5, -5},
    {"VELMEDIAN", -7.5, -5, -2.5, -2},
    {"VELBAJAN", -2.5, -2, 0, 0},
    {"VELBAJAP", 0, 0, 2, 2.5},
    {"VELMEDIAP", 2, 2.5, 5, 7.5},
    {"VELALTAP", 5, 7.5, 10, 10},
}};

inline constexpr std::array<TDefinicionConjunto, 3> presion{{
    {"PRECONSIDERABLEN", -100, -100, -0.25, -0.15},
    {"PREPOCOIMPORTANTE", -0.25, -0.15, 0.15, 0.25},
    {"PRECONSIDERABLEP", 0.15, 0.25, 100, 100},
}};

inline constexpr std::array<TDefinicionConjunto, 7> deltaQ{{
    {"DQ_GRANN", -100, -100, -0.7, -0.4},
    {"DQ_IMPORTANTEN", -0.7, -0.4, -0.25, -0.15},
    {"DQ_REGULARN", -0.25, -0.15, -0.02, -0.01},
    {"DQ_BAJA", -0.02, -0.01, 0.01, 0.02},
    {"DQ_REGULARP", 0.01, 0.02, 0.15, 0.25},
    {"DQ_IMPORTANTEP", 0.15, 0.25, 0.4, 0.7},
    {"DQ_GRANP", 0.4, 0.7, 100, 100},
}};

// Los conjuntos de ΔP tienen los números de los de ΔQ del mismo rango.
inline constexpr std::array<TDefinicionConjunto, 7> deltaP = []
{
    constexpr std::array<std::string_view, 7> nombres{
        "DP_GRANN",    "DP_IMPORTANTEN", "DP_REGULARN", "DP_BAJA",
        "DP_REGULARP", "DP_IMPORTANTEP", "DP_GRANP"};
    std::array<TDefinicionConjunto, 7> tabla{};
    for (std::size_t i = 0; i < tabla.size(); ++i)
    {
        tabla[i] = {nombres[i], deltaQ[i].a, deltaQ[i].b, deltaQ[i].c, deltaQ[i].d};
    }
    return tabla;
}();

// Las ocho salidas de cada familia, con los mismos números en todas; el nombre
// de cada conjunto es el prefijo de la familia seguido de la palabra.
inline constexpr std::array<TDefinicionConjunto, 8> salida{{
    {"FUERTEN", -0.95, -0.95, -0.6, -0.4},
    {"MODERADAN", -0.6, -0.4, -0.2, -0.08},
    {"BAJAN", -0.2, -0.08, -0.01, 0},
    {"NULA", 0, 0, 0, 0},
    {"BAJAP", 0, 0.01, 0.08, 0.2},
    {"MODERADAP", 0.08, 0.2, 0.4, 0.6},
    {"FUERTEP", 0.4, 0.6, 0.8, 0.95},
    {"MUYFUERTEP", 0.8, 0.95, 1, 1},
}};

inline constexpr std::string_view prefijoDKs = "DKS";
inline constexpr std::string_view prefijoDKm = "DKM";
inline constexpr std::string_view prefijoDCFugas = "DC_";
inline constexpr std::string_view prefijoDDiam = "DDIAM_";
} // namespace TablasConjuntos

// Familias de conjuntos: cada conjunto se construye con una fila de su tabla
// (y, en las salidas, con el prefijo de la familia). La etiqueta sólo distingue
// los tipos de las familias.
template <class Base, class Etiqueta> class TConjuntoDeFamilia : public Base
{
public:
    explicit TConjuntoDeFamilia(const TDefinicionConjunto& def, std::string_view prefijo = {})
        : Base(std::string(prefijo) + std::string(def.nombre), def.a, def.b, def.c, def.d)
    {
    }

    std::unique_ptr<TItem> Copia() const override
    {
        return std::make_unique<TConjuntoDeFamilia>(*this);
    }
};

using TGenericConjVelocidad = TConjuntoDeFamilia<TGenericConjEnt, struct TFamiliaVelocidad>;
using TGenericConjPresion = TConjuntoDeFamilia<TGenericConjEnt, struct TFamiliaPresion>;
using TGenericConjDeltaQ = TConjuntoDeFamilia<TGenericConjEnt, struct TFamiliaDeltaQ>;
using TGenericConjDeltaP = TConjuntoDeFamilia<TGenericConjEnt, struct TFamiliaDeltaP>;
using TGenericConjDeltaKs = TConjuntoDeFamilia<TGenericConjSal, struct TFamiliaDeltaKs>;
using TGenericConjDeltaKm = TConjuntoDeFamilia<TGenericConjSal, struct TFamiliaDeltaKm>;
using TGenericConjDeltaCF = TConjuntoDeFamilia<TGenericConjSal, struct TFamiliaDeltaCF>;
using TGenericConjDeltaDiam = TConjuntoDeFamilia<TGenericConjSal, struct TFamiliaDeltaDiam>;
