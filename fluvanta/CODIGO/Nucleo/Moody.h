#pragma once

#include <cstdint>
#include <vector>

// Datos del diagrama de Moody.
namespace Moody
{
struct TPunto
{
    double f;                 // factor de fricción
    double reynolds;          // número de Reynolds
    double rugosidadRelativa; // ks/D
};

using VectorCoordenadas = std::vector<TPunto>;

struct VectorCurvas
{
    std::vector<VectorCoordenadas>
        curvas;                         // curva k-ésima (desde 0) con ks/D = 4e-6·e^(0.5148(k+1))
    std::vector<std::uint32_t> colores; // color de cada curva, entero BGR (0x00BBGGRR)
};

// 19 curvas (ks/D <= 0.1) de 83 puntos (Re = 620 + 10^(1 + i/12) <= 1e8).
VectorCurvas curvasMoody();

// Convierte un color BGR (rojo en el byte bajo) a RGB (0xRRGGBB).
std::uint32_t BgrARgb(std::uint32_t bgr);
} // namespace Moody
