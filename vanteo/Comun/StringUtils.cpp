/*
 * Text helpers for labels and fields, "hh:mm" times, decimal rounding and formatting, and
 * least-squares fits. FormatearRedondeado reproduces FormatearNumero(RedondearDecimales(...)) with
 * integer arithmetic on its common path and hands every other case to that pair.
 * RegresionCuadratica reduces the parabola to a line of difference quotients and fits it with
 * RegresionLineal.
 */
#include "Comun/StringUtils.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"

#include <charconv>
#include <cmath>

std::string GetLabel(std::string_view linea, char apertura, char cierre)
{
    const auto danada = [&]
    {
        return TExcepcion("[StringUtils][GetLabel]: Etiqueta dañada: " + std::string(linea));
    };
    // Text outside the brackets and after the first closing character is ignored. A line with
    // neither character yields an empty string.
    bool dentro = false;
    std::string etiqueta;
    for (char c : linea)
    {
        if (c == apertura)
        {
            if (dentro)
            {
                throw danada();
            }
            dentro = true;
        }
        else if (c == cierre)
        {
            if (!dentro)
            {
                throw danada();
            }
            return etiqueta;
        }
        else if (dentro)
        {
            etiqueta.push_back(c);
        }
    }
    if (dentro)
    {
        throw danada();
    }
    return {};
}

namespace
{
// Splits on runs of sep and never yields empty fields: with ':' the text "::a::b:" gives
// {"a","b"}.
std::vector<std::string_view> Campos(std::string_view texto, char sep)
{
    std::vector<std::string_view> campos;
    std::size_t i = 0;
    while (i < texto.size())
    {
        while (i < texto.size() && texto[i] == sep)
        {
            ++i;
        }
        const std::size_t inicio = i;
        while (i < texto.size() && texto[i] != sep)
        {
            ++i;
        }
        if (i > inicio)
        {
            campos.push_back(texto.substr(inicio, i - inicio));
        }
    }
    return campos;
}
} // namespace

std::string GetField(std::string_view texto, std::string_view separador, int n)
{
    if (texto.empty() || n <= 0)
    {
        return {};
    }
    if (separador.empty())
    {
        return std::string(texto);
    }
    const auto campos = Campos(texto, separador.front());
    // n is 1-based; a request past the last field returns an empty string instead of throwing.
    if (static_cast<std::size_t>(n) > campos.size())
    {
        return {};
    }
    return std::string(campos[static_cast<std::size_t>(n) - 1]);
}

int CountFields(std::string_view texto, std::string_view separador)
{
    if (texto.empty())
    {
        return 0;
    }
    if (separador.empty())
    {
        return 1;
    }
    return static_cast<int>(Campos(texto, separador.front()).size());
}

std::string RemoveChars(std::string_view texto, std::string_view caracteres)
{
    std::string salida;
    salida.reserve(texto.size());
    for (char c : texto)
    {
        if (caracteres.find(c) == std::string_view::npos)
        {
            salida.push_back(c);
        }
    }
    return salida;
}

bool ContainsChar(char caracter, std::string_view texto)
{
    return texto.find(caracter) != std::string_view::npos;
}

bool IsComment(std::string_view linea)
{
    return !linea.empty() && linea.front() == ';';
}

int GetTimeStringAsInteger(std::string_view texto)
{
    try
    {
        // A missing minutes field gives an empty string, which LeerEntero rejects, so "8" alone
        // fails; "08:30" gives 8·60+30 = 510.
        const long long horas = LeerEntero(GetField(texto, ":", 1));
        const long long minutos = LeerEntero(GetField(texto, ":", 2));
        if (minutos >= 60)
        {
            throw TimeStringException("Los minutos deben ser menores a 60");
        }
        if (minutos < 0)
        {
            throw TimeStringException("Los minutos deben ser mayores o iguales a 0");
        }
        if (horas < 0)
        {
            throw TimeStringException("Las horas deben ser mayores o iguales a 0");
        }
        // Comprobado antes de multiplicar: horas·60 puede salirse de long long.
        constexpr long long kMaximo = 2147483647LL;
        // Integer division keeps horas·60+minutos within INT_MAX: "35791394:07" passes and
        // "35791394:08" is rejected.
        if (horas > (kMaximo - minutos) / 60)
        {
            throw TimeStringException("La hora es demasiado grande");
        }
        return static_cast<int>(horas * 60 + minutos);
    }
    catch (...)
    {
        // Every failure leaves here with the label in front, including the plain TExcepcion from
        // LeerEntero; TimeStringException keeps its class.
        RelanzarConEtiqueta("[StringUtils/GetTimeStringAsInteger]");
    }
}

std::string MinutosATexto(double minutos)
{
    // Both parts use floor, so 125.7 gives "02:05" and -30.5 gives total -31, horas -1, resto 29,
    // written as "-1:29".
    const long long total = static_cast<long long>(std::floor(minutos));
    const long long horas = static_cast<long long>(std::floor(minutos / 60.0));
    const long long resto = total - 60 * horas;
    const auto dosCifras = [](long long v)
    {
        return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v);
    };
    return dosCifras(horas) + ":" + dosCifras(resto);
}

double RedondearDecimales(int decimales, double x)
{
    if (std::fabs(x) < 1e-6)
    {
        return 0.0;
    }
    // Producto en precisión extendida, como lo redondeaban los programas de siempre.
    const long double escala = std::pow(10.0L, static_cast<long double>(decimales));
    const long double v = static_cast<long double>(x) * escala;
    const long double av = std::fabs(v);
    // Products of magnitude 1E10 or more, or 1E-10 or less, are divided back unrounded. Otherwise
    // nearbyint rounds in the current mode, which is ties-to-even by default.
    if (av >= 1e10L || av <= 1e-10L)
    {
        return static_cast<double>(v / escala);
    }
    return static_cast<double>(std::nearbyint(v) / escala);
}

void FormatearRedondeado(int decimales, double x, std::string& texto)
{
    // Con hasta 5 decimales, un valor redondeado distinto de 0 es >= 1E-5 y no
    // lleva exponente; con |x|·10^decimales < 1E10, RedondearDecimales redondea a
    // un entero m de a lo sumo 10 cifras y el texto de 15 cifras significativas
    // de m/10^decimales es exactamente el decimal de m sin ceros finales.
    if (decimales < 0 || decimales > 5 || !std::isfinite(x))
    {
        // Negative or more than 5 decimals, or a non-finite x, take the general pair;
        // FormatearNumero then throws on non-finite input.
        texto = FormatearNumero(RedondearDecimales(decimales, x));
        return;
    }
    if (std::fabs(x) < 1e-6)
    {
        texto = "0";
        return;
    }
    unsigned long long escalaEntera = 1;
    for (int i = 0; i < decimales; ++i)
    {
        escalaEntera *= 10;
    }
    // La misma cuenta que RedondearDecimales (10^decimales es exacto), con llrint
    // en lugar de nearbyint: el mismo redondeo al par, sin guardar el entorno de
    // coma flotante en cada valor.
    const long double v = static_cast<long double>(x) * static_cast<long double>(escalaEntera);
    if (std::fabs(v) >= 1e10L)
    {
        texto = FormatearNumero(RedondearDecimales(decimales, x));
        return;
    }
    // For example, x = 12.3456 with 2 decimals gives v = 1234.56 and m = 1235, written as "12"
    // with fraction 35, so "12.35".
    const long long m = std::llrint(v);
    texto.clear();
    if (m == 0)
    {
        texto = "0";
        return;
    }
    // |m| < 1E10 here, so negating it cannot overflow.
    const unsigned long long a = static_cast<unsigned long long>(m < 0 ? -m : m);
    char cifras[32];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, a / escalaEntera).ptr;
    if (m < 0)
    {
        texto.push_back('-');
    }
    texto.append(cifras, fin);
    unsigned long long fraccion = a % escalaEntera;
    if (fraccion != 0)
    {
        // Trailing zeros of the fraction shorten n: 1.5 with 3 decimals gives m = 1500, fraction
        // 500 → 5, n = 1, so "1.5".
        int n = decimales;
        while (fraccion % 10 == 0)
        {
            fraccion /= 10;
            --n;
        }
        char decimalesTexto[8];
        // Filling exactly n digits from the right keeps leading zeros: fraction 5 with n = 2 is
        // written "05".
        for (int i = n - 1; i >= 0; --i)
        {
            decimalesTexto[i] = static_cast<char>('0' + fraccion % 10);
            fraccion /= 10;
        }
        texto.push_back('.');
        texto.append(decimalesTexto, static_cast<std::size_t>(n));
    }
}

bool EsEntero(std::string_view texto)
{
    return IntentarLeerEntero(texto).has_value();
}

TRectaRegresion RegresionLineal(const std::vector<double>& x, const std::vector<double>& y)
{
    const auto fallo = []
    {
        return TExcepcion("No se pudo hacer la regresión");
    };
    // d = n·Σx² − (Σx)² is zero when all x are equal or only one point is given, so such data
    // fails.
    if (x.size() != y.size() || x.empty())
    {
        throw fallo();
    }
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    if (d == 0.0 || !std::isfinite(d))
    {
        throw fallo();
    }
    // Solves the normal equations by Cramer's rule: slope (nΣxy − ΣxΣy)/d, intercept (ΣxxΣy −
    // ΣxΣxy)/d.
    TRectaRegresion r{(n * sxy - sx * sy) / d, (sxx * sy - sx * sxy) / d};
    if (!std::isfinite(r.pendiente) || !std::isfinite(r.ordenada))
    {
        throw fallo();
    }
    return r;
}

TParabolaRegresion RegresionCuadratica(const std::vector<double>& x, const std::vector<double>& y)
{
    if (x.size() != y.size())
    {
        throw TExcepcion(
            "Fallo en la regresión caudrática, X y Y no tienen el mismo número de puntos");
    }
    if (x.size() < 3)
    {
        throw TExcepcion("Fallo en la regresión cuadrática, se debe tener al menos 3 puntos");
    }
    const auto fallo = []
    {
        return TExcepcion("No se pudo hacer la regresión");
    };
    // For y = αx² + βx + γ through (x1, y1), the quotient (y − y1)/(x − x1) equals αx + (αx1 + β),
    // which is a line in x. Its slope is α, and β is the intercept minus α·x1.
    const double x1 = x[0];
    const double y1 = y[0];
    std::vector<double> xs;
    std::vector<double> zs;
    for (std::size_t i = 1; i < x.size(); ++i)
    {
        const double dx = x[i] - x1;
        // Any point sharing the first abscissa would divide by zero, so it fails before the fit.
        if (dx == 0.0)
        {
            throw fallo();
        }
        xs.push_back(x[i]);
        zs.push_back((y[i] - y1) / dx);
    }
    TRectaRegresion recta;
    // A failed line fit is reported with the same generic message.
    try
    {
        recta = RegresionLineal(xs, zs);
    }
    catch (const TExcepcion&)
    {
        throw fallo();
    }
    TParabolaRegresion p;
    p.alfa = recta.pendiente;
    p.beta = recta.ordenada - recta.pendiente * x1;
    // γ is chosen so the curve passes exactly through the first point.
    p.gamma = y1 - (p.alfa * x1 * x1 + p.beta * x1);
    if (!std::isfinite(p.alfa) || !std::isfinite(p.beta) || !std::isfinite(p.gamma))
    {
        throw fallo();
    }
    return p;
}
