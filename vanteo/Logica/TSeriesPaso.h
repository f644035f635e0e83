#pragma once

#include <vector>

// Copia de las series por paso de un elemento (cargas, caudales, pérdidas,
// niveles), para devolverlo al estado de antes de una corrida que se cancela.
using TSeriesPaso = std::vector<std::vector<double>>;
