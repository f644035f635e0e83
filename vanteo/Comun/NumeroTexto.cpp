/*
 * Converts doubles and integers to and from text with std::to_chars and std::from_chars, which
 * never consult the locale. FormatearNumero rebuilds a general layout from a 15-digit scientific
 * rendering. The readers trim blanks with Recortar, accept a single leading '+' that from_chars
 * would reject, and require the whole text to be consumed.
 */
#include "Comun/NumeroTexto.h"

#include "Comun/Excepciones.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kCifras = 15;
}

std::string FormatearNumero(double valor, char separador)
{
    if (!std::isfinite(valor))
    {
        throw TExcepcion("No se puede escribir un valor numérico no finito");
    }
    if (valor == 0.0)
    {
        return "0";
    }
    // Mantisa de 15 cifras y exponente decimal.
    char buf[64];
    // Fourteen fractional digits give exactly 15 significant ones: 1234.5 renders as
    // "1.23450000000000e+03", so the number after 'e' is the decimal position of the first digit.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, kCifras - 1);
    std::string s(buf, res.ptr);
    const bool negativo = s.front() == '-';
    if (negativo)
    {
        s.erase(0, 1);
    }
    const std::size_t posE = s.find('e');
    const int exponente = std::atoi(s.c_str() + posE + 1);
    std::string cifras;
    for (std::size_t i = 0; i < posE; ++i)
    {
        if (s[i] != '.')
        {
            cifras.push_back(s[i]);
        }
    }
    while (cifras.size() > 1 && cifras.back() == '0')
    {
        cifras.pop_back();
    }

    std::string salida = negativo ? "-" : "";
    // E notation is used for exponents below -5 or from 15 upward: 1.5e-6 gives "1.5E-6" and 2e20
    // gives "2E20".
    if (exponente < -5 || exponente >= kCifras)
    {
        salida += cifras.substr(0, 1);
        if (cifras.size() > 1)
        {
            salida += separador;
            salida += cifras.substr(1);
        }
        salida += "E" + std::to_string(exponente);
    }
    else if (exponente < 0)
    {
        // Exponents from -1 to -5 write leading zeros: 0.00123 (exponent -3) becomes "0." plus two
        // zeros plus "123".
        salida += "0";
        salida += separador;
        salida += std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
    }
    else
    {
        // The integer part takes exponent+1 digits: 1234.5 gives "1234" "." "5", while 2e3 pads
        // "2" to "2000".
        const std::size_t enteras = static_cast<std::size_t>(exponente) + 1;
        if (cifras.size() <= enteras)
        {
            salida += cifras + std::string(enteras - cifras.size(), '0');
        }
        else
        {
            salida += cifras.substr(0, enteras);
            salida += separador;
            salida += cifras.substr(enteras);
        }
    }
    return salida;
}

std::string_view Recortar(std::string_view texto)
{
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos)
    {
        return {};
    }
    const auto fin = texto.find_last_not_of(" \t");
    return texto.substr(inicio, fin - inicio + 1);
}

std::optional<double> IntentarLeerNumero(std::string_view texto)
{
    std::string t(Recortar(texto));
    if (t.empty())
    {
        return std::nullopt;
    }
    // A comma becomes a point only when it is the sole separator. "1,5" reads as 1.5, but
    // "1,000.5" and "1,2,3" are rejected.
    const auto coma = t.find(',');
    if (coma != std::string::npos)
    {
        if (t.find('.') != std::string::npos || t.find(',', coma + 1) != std::string::npos)
        {
            return std::nullopt;
        }
        t[coma] = '.';
    }
    std::size_t inicio = 0;
    // from_chars rejects a leading '+', so it is skipped here. A bare "+", "+-1" and "++1" are
    // refused, so the sign cannot be doubled.
    if (t[0] == '+')
    {
        inicio = 1;
        if (t.size() == 1 || t[1] == '-' || t[1] == '+')
        {
            return std::nullopt;
        }
    }
    double valor = 0.0;
    const char* primero = t.data() + inicio;
    const char* ultimo = t.data() + t.size();
    const auto res = std::from_chars(primero, ultimo, valor, std::chars_format::general);
    // Rejects trailing text such as "12abc", out-of-range values, and the "inf" or "nan" spellings
    // that from_chars accepts.
    if (res.ec != std::errc() || res.ptr != ultimo || !std::isfinite(valor))
    {
        return std::nullopt;
    }
    return valor;
}

double LeerNumero(std::string_view texto)
{
    const auto valor = IntentarLeerNumero(texto);
    if (!valor)
    {
        throw TExcepcion("'" + std::string(texto) + "' no es un valor numérico válido");
    }
    return *valor;
}

std::optional<long long> IntentarLeerEntero(std::string_view texto)
{
    std::string_view t = Recortar(texto);
    // Uses the same '+' handling as the double reader; a lone "+" becomes empty and is refused
    // below, and values beyond long long fail with ec set.
    if (!t.empty() && t.front() == '+')
    {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-')
        {
            return std::nullopt;
        }
    }
    if (t.empty())
    {
        return std::nullopt;
    }
    long long valor = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size())
    {
        return std::nullopt;
    }
    return valor;
}

long long LeerEntero(std::string_view texto)
{
    const auto valor = IntentarLeerEntero(texto);
    if (!valor)
    {
        throw TExcepcion("'" + std::string(texto) + "' no es un valor entero válido");
    }
    return *valor;
}
