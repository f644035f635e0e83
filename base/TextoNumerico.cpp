/*
 * Reading trims blanks, checks the shape and rebuilds the number in the form std::from_chars
 * accepts (a "." separator, no "+", lowercase "e"). It then rejects anything left over or not
 * finite. Writing formats 15 significant digits in scientific form, strips trailing zeros from the
 * digits and rebuilds fixed or E notation from the exponent.
 */
#include "base/TextoNumerico.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace
{
std::string_view Recortar(std::string_view texto)
{
    const auto esBlanco = [](char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    while (!texto.empty() && esBlanco(texto.front()))
    {
        texto.remove_prefix(1);
    }
    while (!texto.empty() && esBlanco(texto.back()))
    {
        texto.remove_suffix(1);
    }
    return texto;
}

bool EsDigito(char c)
{
    return c >= '0' && c <= '9';
}

// Comprueba la forma [signo] dígitos [. dígitos] [E [signo] dígitos], con al
// menos un dígito en la mantisa, y la devuelve con "." como separador.
std::optional<std::string> Normalizar(std::string_view texto, char separador)
{
    std::string normal;
    std::size_t i = 0;
    // A "+" is dropped because std::from_chars rejects a leading plus.
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
    {
        if (texto[i] == '-')
        {
            normal.push_back('-');
        }
        ++i;
    }
    std::size_t digitosMantisa = 0;
    while (i < texto.size() && EsDigito(texto[i]))
    {
        normal.push_back(texto[i++]);
        ++digitosMantisa;
    }
    if (i < texto.size() && texto[i] == separador)
    {
        normal.push_back('.');
        ++i;
        while (i < texto.size() && EsDigito(texto[i]))
        {
            normal.push_back(texto[i++]);
            ++digitosMantisa;
        }
    }
    // Digits on either side of the separator count, so "5." and ".5" pass and "." fails.
    if (digitosMantisa == 0)
    {
        return std::nullopt;
    }
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E'))
    {
        normal.push_back('e');
        ++i;
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
        {
            normal.push_back(texto[i++]);
        }
        std::size_t digitosExponente = 0;
        while (i < texto.size() && EsDigito(texto[i]))
        {
            normal.push_back(texto[i++]);
            ++digitosExponente;
        }
        if (digitosExponente == 0)
        {
            return std::nullopt;
        }
    }
    // Leftovers such as "abc" in "12abc" or the inner blank of "1 2" reject the text.
    if (i != texto.size())
    {
        return std::nullopt;
    }
    return normal;
}
} // namespace

namespace TextoNumerico
{
std::optional<double> TextoAReal(std::string_view texto, char separador)
{
    const auto normal = Normalizar(Recortar(texto), separador);
    if (!normal)
    {
        return std::nullopt;
    }
    double valor = 0.0;
    const char* fin = normal->data() + normal->size();
    const auto [ptr, ec] = std::from_chars(normal->data(), fin, valor);
    // "1e400" overflows and sets ec to result_out_of_range.
    if (ec != std::errc() || ptr != fin || !std::isfinite(valor))
    {
        return std::nullopt;
    }
    return valor + 0.0; // sin "-0"
}

std::optional<double> TextoARealArchivo(std::string_view texto)
{
    // The point is tried first, then the comma, so "2;5" fails both.
    if (auto valor = TextoAReal(texto, '.'))
    {
        return valor;
    }
    return TextoAReal(texto, ',');
}

std::optional<long long> TextoAEntero(std::string_view texto)
{
    texto = Recortar(texto);
    bool negativo = false;
    if (!texto.empty() && (texto.front() == '+' || texto.front() == '-'))
    {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    if (texto.empty())
    {
        return std::nullopt;
    }
    long long valor = 0;
    // The sign was stripped, so "6.0" stops at the point and an overlong number gives
    // result_out_of_range.
    const auto [ptr, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (ec != std::errc() || ptr != texto.data() + texto.size())
    {
        return std::nullopt;
    }
    return negativo ? -valor : valor;
}

std::string RealATexto(double x, char separador)
{
    if (!std::isfinite(x))
    {
        return std::string(NO_NUMERO);
    }
    if (x == 0.0)
    {
        return "0";
    }
    // Quince cifras significativas en notación científica: d.dddddddddddddde±XX
    char buffer[64];
    // Precision 14 after the point gives 15 significant digits, so 43.5 becomes
    // "4.35000000000000e+01".
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    if (ec != std::errc())
    {
        return std::string(NO_NUMERO);
    }
    const std::string_view cientifico(buffer, static_cast<std::size_t>(ptr - buffer));
    const bool negativo = cientifico.front() == '-';
    const std::size_t posE = cientifico.find('e');
    std::string digitos;
    // Collects the mantissa digits without sign or point, giving "435000000000000", which is
    // trimmed below to "435".
    for (std::size_t i = negativo ? 1 : 0; i < posE; ++i)
    {
        if (EsDigito(cientifico[i]))
        {
            digitos.push_back(cientifico[i]);
        }
    }
    while (digitos.size() > 1 && digitos.back() == '0')
    {
        digitos.pop_back();
    }
    // The exponent comes from the rounded text, so a carry to the next power of ten is already
    // counted.
    const int exponente = std::atoi(std::string(cientifico.substr(posE + 1)).c_str());

    std::string texto = negativo ? "-" : "";
    // In E notation 1.5e-6 gives "1.5E-6" and 1e15 gives "1E15", with no plus sign or leading
    // zeros in the exponent.
    if (exponente >= 15 || exponente < -4)
    {
        texto += digitos.front();
        if (digitos.size() > 1)
        {
            texto += separador;
            texto += digitos.substr(1);
        }
        texto += 'E';
        texto += std::to_string(exponente);
        return texto;
    }
    // 0.0001 has exponent -4, so "0." is followed by three zeros and then "1".
    if (exponente < 0)
    {
        texto += '0';
        texto += separador;
        texto += std::string(static_cast<std::size_t>(-exponente - 1), '0');
        texto += digitos;
        return texto;
    }
    // 1200 has digits "12" and four integer places, so two zeros are appended. 43.5 has two
    // integer places and splits into "43" and "5".
    const auto enteros = static_cast<std::size_t>(exponente) + 1;
    if (digitos.size() <= enteros)
    {
        texto += digitos;
        texto += std::string(enteros - digitos.size(), '0');
        return texto;
    }
    texto += digitos.substr(0, enteros);
    texto += separador;
    texto += digitos.substr(enteros);
    return texto;
}
} // namespace TextoNumerico
