#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// El orden de los identificadores en todo el programa (grupos, tablas,
// informes). Un ID es entero cuando es un signo optativo ("+" o "-") seguido
// de cifras y cabe en 32 bits con signo ("007" vale 7; "3000000000" no es
// entero). Los enteros van primero, por su valor y, a igual valor, por su
// texto; los demás IDs siguen, comparados byte a byte. Es un orden total
// estricto: ordenar con él está bien definido, y las ordenaciones que lo usan
// son estables (los IDs repetidos conservan su orden de llegada).

// Valor del ID si es entero en el sentido de arriba.
std::optional<std::int32_t> EnteroDeID(std::string_view id);

// Clave de orden calculada una vez por ID.
struct TClaveID
{
    std::optional<std::int32_t> numero;
    std::string_view texto;

    explicit TClaveID(std::string_view id)
        : numero(EnteroDeID(id))
        , texto(id)
    {
    }
};

bool MenorClaveID(const TClaveID& a, const TClaveID& b);

// a va antes que b.
bool MenorID(std::string_view a, std::string_view b);

// Ordena de forma estable por el ID que da idDe(elemento); calcula la clave de
// cada elemento una sola vez.
template <class T, class FuncionID> void OrdenarPorID(std::vector<T>& elementos, FuncionID idDe)
{
    struct TPar
    {
        TClaveID clave;
        std::size_t indice;
    };

    std::vector<TPar> pares;
    pares.reserve(elementos.size());
    for (std::size_t i = 0; i < elementos.size(); ++i)
    {
        pares.push_back({TClaveID(idDe(elementos[i])), i});
    }
    std::stable_sort(pares.begin(), pares.end(),
                     [](const TPar& a, const TPar& b) { return MenorClaveID(a.clave, b.clave); });
    std::vector<T> r;
    r.reserve(elementos.size());
    for (const TPar& p : pares)
    {
        r.push_back(std::move(elementos[p.indice]));
    }
    elementos = std::move(r);
}
