/*
 * Writes numbers as text with a set count of significant figures, in plain or scientific form or
 * grouped by thousands, using the instance's decimal separator. Each form rounds with Redondear
 * and builds its text with TextoNumerico::RealATexto; a non-finite input gives
 * TextoNumerico::NO_NUMERO.
 */
#include "Nucleo/TFormato.h"

#include "base/TextoNumerico.h"

#include <cmath>

namespace
{
// Tope de los lazos de normalización: un double no pasa de 10^±324.
constexpr int MAXIMO_DESPLAZAMIENTOS = 400;
} // namespace

double TFormato::Redondear(int n, double x)
{
    const double escala = std::pow(10.0, n);
    // nearbyint follows the current rounding mode, which is ties-to-even by default: Redondear(1,
    // 2.25) goes 22.5 → 22 → 2.2. Adding 0.0 turns -0.0 into 0.0.
    return std::nearbyint(x * escala) / escala + 0.0;
}

std::string TFormato::Texto(double x) const
{
    return TextoNumerico::RealATexto(x, separador_);
}

std::string TFormato::FormatoCifras(int n, double x) const
{
    if (!std::isfinite(x))
    {
        return std::string(TextoNumerico::NO_NUMERO);
    }
    const double c = std::fabs(x);
    const double entera = std::trunc(c);
    if (entera >= std::pow(10.0, n) || (c > 0.0 && c < 0.1))
    {
        return FormatoCientifico(n, x);
    }
    // Counts the digits of the integer part to keep n significant figures: FormatoCifras(4,
    // 123.456) finds 3 digits and rounds to 1 decimal, giving 123.5.
    int digitos = 0;
    for (double resto = entera; resto >= 1.0 && digitos < MAXIMO_DESPLAZAMIENTOS; resto /= 10.0)
    {
        ++digitos;
    }
    return Texto(Redondear(n - digitos, x));
}

std::string TFormato::FormatoCientifico(int n, double x) const
{
    if (!std::isfinite(x))
    {
        return std::string(TextoNumerico::NO_NUMERO);
    }
    double m = std::fabs(x);
    int exponente = 0;
    // Above 1 the mantissa is divided until its integer part is 0, then multiplied back once: 1234
    // → 0.1234 (exponent 4) → 1.234 (exponent 3).
    if (m > 1.0)
    {
        for (int i = 0; std::trunc(m) != 0.0 && i < MAXIMO_DESPLAZAMIENTOS; ++i)
        {
            m /= 10.0;
            ++exponente;
        }
        m *= 10.0;
        --exponente;
    }
    else if (m > 0.0)
    {
        // Below 1: 0.001234 takes three multiplications to reach 1.234 with exponent -3. Zero
        // skips both loops and is written with exponent 0.
        for (int i = 0; std::trunc(m) == 0.0 && i < MAXIMO_DESPLAZAMIENTOS; ++i)
        {
            m *= 10.0;
            --exponente;
        }
    }
    m = Redondear(n - 1, m);
    if (m >= 10.0)
    {
        // 9.9996 redondeado a 3 decimales es 10: la mantisa vuelve a su rango.
        m /= 10.0;
        ++exponente;
    }
    if (x < 0.0)
    {
        m = -m;
    }
    return Texto(m) + " E" + std::to_string(exponente);
}

std::string TFormato::FormatoMiles(double x) const
{
    if (!std::isfinite(x))
    {
        return std::string(TextoNumerico::NO_NUMERO);
    }
    const std::string texto = Texto(Redondear(2, x));
    if (texto.find('E') != std::string::npos)
    {
        return texto;
    }
    const bool negativo = !texto.empty() && texto.front() == '-';
    const std::size_t inicio = negativo ? 1 : 0;
    std::size_t finEntera = texto.find(separador_, inicio);
    if (finEntera == std::string::npos)
    {
        finEntera = texto.size();
    }
    std::string entera = texto.substr(inicio, finEntera - inicio);
    const std::size_t n = entera.size();
    // The millions mark goes in first, then the blank before the last three digits, counted from
    // the new end: "1234567" → "1´234567" → "1´234 567". Digits above the millions are not grouped
    // further.
    if (n >= 7)
    {
        entera.insert(n - 6, "´");
    }
    if (n >= 4)
    {
        entera.insert(entera.size() - 3, " ");
    }
    return (negativo ? "-" : "") + entera + texto.substr(finEntera);
}
