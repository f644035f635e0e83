/*
 * Implements the identifier order. EnteroDeID parses an optional sign and decimal digits, checking
 * the range after every digit. MenorClaveID ranks integer IDs before all others and falls back to
 * the text.
 */
#include "Comun/OrdenID.h"

#include <limits>

std::optional<std::int32_t> EnteroDeID(std::string_view id)
{
    std::size_t i = 0;
    bool negativo = false;
    if (!id.empty() && (id[0] == '+' || id[0] == '-'))
    {
        negativo = id[0] == '-';
        i = 1;
    }
    // An empty ID or a lone sign is not an integer.
    if (i >= id.size())
    {
        return std::nullopt;
    }
    // El límite del valor absoluto: 2^31 para los negativos, 2^31 - 1 para los demás.
    const std::int64_t limite =
        negativo ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t valor = 0;
    for (; i < id.size(); ++i)
    {
        const char c = id[i];
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        valor = valor * 10 + (c - '0');
        // The bound is checked after each digit, so "2147483648" fails while "-2147483648" yields
        // INT32_MIN. The 64-bit accumulator cannot overflow before the check.
        if (valor > limite)
        {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negativo ? -valor : valor);
}

bool MenorClaveID(const TClaveID& a, const TClaveID& b)
{
    if (a.numero.has_value() != b.numero.has_value())
    {
        return a.numero.has_value();
    }
    // Equal integers such as "7" and "007" fall through to the text comparison, which keeps the
    // order strict.
    if (a.numero && *a.numero != *b.numero)
    {
        return *a.numero < *b.numero;
    }
    // Comparación de bytes sin signo (la de std::string_view usa char_traits<char>,
    // que compara como unsigned char).
    return a.texto < b.texto;
}

bool MenorID(std::string_view a, std::string_view b)
{
    return MenorClaveID(TClaveID(a), TClaveID(b));
}
