/*
 * Evaluates a pattern of multipliers kept as an owned vector of TMultiplicador points (hour in
 * minutes, value), sorted by hour. The pattern has two forms: a 1440-minute day with cyclic linear
 * interpolation, or steps that repeat every periodo minutes. Every query calls ComprobarNoVacio
 * first, so an empty pattern throws TExcepcion. The 1-based cyclic indices of Indice and HoraDe
 * let ValorEn treat the last point and the first point of the next day as one segment. Area
 * integrates one period, and Normalizar divides by Area/GetPeriodo. Importar parses every line
 * before it adds anything, and Exportar writes "hh:mm<TAB>value" lines.
 */
#include "Logica/TPatron.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TTokenizer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Length of the interpolated cycle, and the offset HoraDe adds for each full wrap of the index.
constexpr double kMinutosDia = 1440.0;
}

// A multiplier's description is only its formatted value; its hour is not part of it.
std::string TMultiplicador::GetDescripcion() const
{
    return FormatearNumero(valor);
}

TPatron::TPatron(std::string id_, std::string descripcion_)
    : TItem(std::move(id_))
    , descripcion(std::move(descripcion_))
{
}

// Deep copy: each multiplier is copy-constructed into a new unique_ptr in the same order, so the
// copy never shares points with the original.
TPatron::TPatron(const TPatron& otro)
    : TItem(otro)
    , descripcion(otro.descripcion)
    , escalonado(otro.escalonado)
    , periodo(otro.periodo)
{
    for (const auto& m : otro.multiplicadores)
    {
        multiplicadores.push_back(std::make_unique<TMultiplicador>(*m));
    }
}

// Note the parameter order (valor, hora) differs from TMultiplicador's constructor order (hora,
// valor); the insertion below swaps them back.
void TPatron::AgregarMultiplicador(const std::string& id_, double valor, double hora)
{
    // NaN, infinities and negative hours are rejected before anything changes. Hours past 1440 are
    // accepted in the interpolated form.
    if (!std::isfinite(valor) || !std::isfinite(hora) || hora < 0)
    {
        throw TExcepcion("[TPatron.AgregarMultiplicador] Valor u hora no válidos en el patrón "
                         + GetID());
    }
    // Keeps the stepped invariant set by SetEscalonado: every hour stays below periodo.
    if (escalonado && hora >= periodo)
    {
        throw TExcepcion("[TPatron.AgregarMultiplicador] La hora pasa del periodo del patrón "
                         + GetID());
    }
    std::string clave = id_;
    // Empty id: the search starts at count + 1 and takes the first free number. Example: ids "1",
    // "2", "4" give count 3, so it tries "4", which is taken, and returns "5".
    if (clave.empty())
    {
        // Primer número libre desde count + 1.
        for (long long k = static_cast<long long>(multiplicadores.size()) + 1;; ++k)
        {
            clave = std::to_string(k);
            const bool usado = std::any_of(multiplicadores.begin(), multiplicadores.end(),
                                           [&](const auto& m) { return m->GetID() == clave; });
            if (!usado)
            {
                break;
            }
        }
    }
    // upper_bound with h < m->hora finds the first point with a strictly later hour, so a new
    // point with an existing hour goes after its equals. Example: inserting 60 into hours 0, 60,
    // 60, 120 puts it at index 3.
    const auto pos = std::upper_bound(multiplicadores.begin(), multiplicadores.end(), hora,
                                      [](double h, const auto& m) { return h < m->hora; });
    multiplicadores.insert(pos, std::make_unique<TMultiplicador>(clave, hora, valor));
}

void TPatron::ComprobarNoVacio() const
{
    if (multiplicadores.empty())
    {
        throw TExcepcion("El patrón " + GetID() + " no tiene multiplicadores");
    }
}

// Maps a 1-based index to a vector slot, wrapping modulo n. Example with n = 4: i = 5 gives slot 0
// and i = 8 gives slot 3. An index below 1 fails Asegurar.
std::size_t TPatron::Indice(int i) const
{
    ComprobarNoVacio();
    Asegurar(i >= 1, "Índice de multiplicador fuera de rango", "Logica/Patron");
    const int n = NumeroMultiplicadores();
    return static_cast<std::size_t>((i - 1) % n);
}

// The vector is sorted, so front holds the earliest hour and back the latest.
double TPatron::HoraMinima() const
{
    ComprobarNoVacio();
    return multiplicadores.front()->hora;
}

double TPatron::HoraMaxima() const
{
    ComprobarNoVacio();
    return multiplicadores.back()->hora;
}

// Adds 1440 for each full wrap, so the index after the last point lands on the next day. Example:
// n = 3 with the first point at 0 gives HoraDe(4) = 1440. The offset is a day even in the stepped
// form.
double TPatron::HoraDe(int i) const
{
    const std::size_t k = Indice(i);
    const int n = NumeroMultiplicadores();
    return multiplicadores[k]->hora + kMinutosDia * static_cast<double>((i - 1) / n);
}

// Same slot as HoraDe but with no day offset: index i and index i + n give the same value.
double TPatron::ValorDe(int i) const
{
    return multiplicadores[Indice(i)]->valor;
}

const TMultiplicador& TPatron::Multiplicador(int i) const
{
    return *multiplicadores[Indice(i)];
}

// Uses HoraDe, so an index past n produces an hour beyond 24:00 before formatting.
std::string TPatron::TextoHora(int i) const
{
    return MinutosATexto(HoraDe(i));
}

// Every check runs before either field is set, so a rejected period leaves the pattern as it was.
// The back point has the largest hour, so comparing against it covers every point. An empty
// pattern accepts any positive finite period.
void TPatron::SetEscalonado(double periodoMinutos)
{
    if (!std::isfinite(periodoMinutos) || periodoMinutos <= 0.0
        || (!multiplicadores.empty() && periodoMinutos <= multiplicadores.back()->hora))
    {
        throw TExcepcion("[TPatron.SetEscalonado] El periodo del patrón " + GetID()
                         + " debe pasar de la hora de su último multiplicador");
    }
    escalonado = true;
    periodo = periodoMinutos;
}

double TPatron::GetPeriodo() const
{
    return escalonado ? periodo : kMinutosDia;
}

double TPatron::ValorEscalonado(double x) const
{
    const double t = std::fmod(x, periodo);
    const auto siguiente = std::upper_bound(multiplicadores.begin(), multiplicadores.end(), t,
                                            [](double h, const auto& m) { return h < m->hora; });
    // Antes del primer multiplicador sigue el último del periodo anterior.
    return siguiente == multiplicadores.begin() ? multiplicadores.back()->valor
                                                : (*(siguiente - 1))->valor;
}

// Interpolated evaluation. First the segment is chosen: a point pair (a, a+1) in 1-based cyclic
// indices. Then the value is interpolated linearly within it.
double TPatron::ValorEn(double x) const
{
    ComprobarNoVacio();
    if (!std::isfinite(x) || x < 0)
    {
        throw TExcepcion("[TPatron.ValorEn] Hora no válida para el patrón " + GetID());
    }
    if (escalonado)
    {
        return ValorEscalonado(x);
    }
    // 1440 itself is not folded here; the next fmod turns it into t = 0, and X below keeps it as
    // 1440.
    if (x > kMinutosDia)
    {
        x = std::fmod(x, kMinutosDia);
    }
    const int n = NumeroMultiplicadores();
    const double tmin = HoraMinima();
    const double tmax = HoraMaxima();
    // El tramo se elige con la misma hora con la que se interpola.
    const double t = std::fmod(x, kMinutosDia);
    // Default segment: from the last point to the first point of the next day. It is used when t
    // is at or before the first hour, or after the last hour.
    int a = n;
    // Here t lies in (tmin, tmax]. lower_bound returns the 0-based slot of the first point at or
    // after t, which as a 1-based index is the point before it. Example: points 0, 360, 720 and x
    // = 500 give slot 2, so a = 2 and the segment runs from 360 to 720.
    if (!(t <= tmin || t > tmax))
    {
        const auto primero = std::lower_bound(multiplicadores.begin(), multiplicadores.end(), t,
                                              [](const auto& m, double h) { return m->hora < h; });
        a = static_cast<int>(primero - multiplicadores.begin()); // posición desde 1, menos 1
    }
    const double tA = HoraDe(a);
    const double tB = HoraDe(a + 1);
    const double vA = ValorDe(a);
    const double vB = ValorDe(a + 1);
    if (tB == tA)
    {
        return vA; // tramo de longitud nula (p. ej. 00:00 y 24:00)
    }
    // Con horas pasadas las 24:00 (un archivo de patrón las admite) la hora
    // puede quedar fuera del tramo: se toma su extremo, nunca una extrapolación.
    const double X = std::clamp(x > tmin ? x : x + kMinutosDia, std::min(tA, tB), std::max(tA, tB));
    const double v = vA + (vB - vA) / (tB - tA) * (X - tA);
    if (std::isfinite(v)) [[likely]]
    {
        return v;
    }
    // vB − vA desborda con multiplicadores enormes de signo contrario.
    const double f = (X - tA) / (tB - tA);
    return vA * (1.0 - f) + vB * f;
}

// Converts the text with GetTimeStringAsInteger and evaluates that time with ValorEn.
double TPatron::ValorEnHora(const std::string& texto) const
{
    return ValorEn(GetTimeStringAsInteger(texto));
}

// Integrates one period. For the stepped form it sums value × width of each step, counting the
// stretch before the first point at the last point's value. Example: points 60→2 and 600→1 with
// periodo 1440 give 1·60 + 2·540 + 1·840 = 1980.
double TPatron::Area() const
{
    ComprobarNoVacio();
    if (escalonado)
    {
        // Del comienzo del periodo al primer multiplicador vale el último.
        double area = multiplicadores.back()->valor * multiplicadores.front()->hora;
        for (std::size_t i = 0; i < multiplicadores.size(); ++i)
        {
            const double fin =
                i + 1 < multiplicadores.size() ? multiplicadores[i + 1]->hora : periodo;
            area += multiplicadores[i]->valor * (fin - multiplicadores[i]->hora);
        }
        return area;
    }
    // Interpolated form: trapezoids from 0 to tmin, between consecutive points, and from tmax to
    // 1440. The two end pieces use ValorEn, so they follow the wrap segment. Example: the single
    // point 0→1 gives (1+1)/2·1440 = 1440.
    const double tmin = HoraMinima();
    const double tmax = HoraMaxima();
    double area = (ValorEn(0) + ValorEn(tmin)) / 2 * tmin;
    for (std::size_t i = 0; i + 1 < multiplicadores.size(); ++i)
    {
        const auto& m0 = *multiplicadores[i];
        const auto& m1 = *multiplicadores[i + 1];
        area += (m0.valor + m1.valor) / 2 * (m1.hora - m0.hora);
    }
    area += (ValorEn(tmax) + ValorEn(kMinutosDia)) / 2 * (kMinutosDia - tmax);
    return area;
}

// After the division the average over the period is 1. Example: area 2880 over 1440 minutes gives
// an average of 2, so every value is halved. A zero or non-finite area throws before any value
// changes.
void TPatron::Normalizar()
{
    const double area = Area();
    if (area == 0.0 || !std::isfinite(area))
    {
        throw TExcepcion("[TPatron.Normalizar] No se puede normalizar el patrón " + GetID()
                         + ": su área es nula");
    }
    const double promedio = area / GetPeriodo();
    for (auto& m : multiplicadores)
    {
        m->valor /= promedio;
    }
}

// Lines are parsed into a buffer first, and each line's error is reported with the file name and
// its 1-based line number, blank lines included. Existing multipliers are kept. Imported points
// get automatic ids and merge in by hour.
void TPatron::Importar(const std::string& archivo)
{
    const auto lineas = LeerLineasTexto(archivo);
    std::vector<std::pair<double, double>> leidos;
    for (std::size_t i = 0; i < lineas.size(); ++i)
    {
        if (Recortar(lineas[i]).empty())
        {
            continue;
        }
        try
        {
            // The first tab field is the hour and the second is the value; any failure, including
            // a non-numeric field, is caught below.
            const TTokenizer campos(lineas[i], TTokenizer::Modo::Fusionado, "\t");
            leidos.emplace_back(GetTimeStringAsInteger(campos.GetToken(0)),
                                LeerNumero(campos.GetToken(1)));
        }
        catch (const std::exception& e)
        {
            throw TExcepcion("[TPatron.Importar] " + archivo + ", línea " + std::to_string(i + 1)
                             + ": " + MensajeDe(e));
        }
    }
    // Sólo se añade si el archivo entero es válido.
    for (const auto& [hora, valor] : leidos)
    {
        AgregarMultiplicador("", valor, hora);
    }
}

// Writes the points in hour order, hour and value only. Ids, the description and the stepped form
// and period are not written.
void TPatron::Exportar(const std::string& archivo) const
{
    std::vector<std::string> lineas;
    for (const auto& m : multiplicadores)
    {
        lineas.push_back(MinutosATexto(m->hora) + "\t" + FormatearNumero(m->valor));
    }
    EscribirLineasTexto(archivo, lineas);
}
