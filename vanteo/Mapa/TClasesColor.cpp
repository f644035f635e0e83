/*
 * Cuts are cleaned and sorted once, so each classification is a binary search clamped to the valid
 * classes.
 */
#include "Mapa/TClasesColor.h"

#include <algorithm>
#include <cmath>

TClasesColor::TClasesColor(std::vector<double> cortes_)
    : cortes(std::move(cortes_))
{
    cortes.erase(
        std::remove_if(cortes.begin(), cortes.end(), [](double c) { return std::isnan(c); }),
        cortes.end());
    std::sort(cortes.begin(), cortes.end());
}

int TClasesColor::NumClases() const
{
    return cortes.size() < 2 ? 0 : static_cast<int>(cortes.size()) - 1;
}

int TClasesColor::Clase(double valor) const
{
    const int n = NumClases();
    if (n == 0 || std::isnan(valor))
    {
        return -1;
    }
    const auto despues = std::upper_bound(cortes.begin(), cortes.end(), valor);
    // upper_bound gives the first cut above the value: with cuts 0, 10, 20, value 10 gives 2 − 1 =
    // class 1, and value 20 gives 2, clamped to 1.
    const int i = static_cast<int>(despues - cortes.begin()) - 1;
    return std::clamp(i, 0, n - 1);
}

std::vector<int> TClasesColor::Clases(const std::vector<double>& valores) const
{
    std::vector<int> r;
    r.reserve(valores.size());
    for (double v : valores)
    {
        r.push_back(Clase(v));
    }
    return r;
}
