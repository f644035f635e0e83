#include "Logica/THidraulica.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TGenericEcuacionFriccion.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr const char* kUnidad = "Logica/HidraulicaClass";

// Viscosidad cinemática del agua cada 5 °C de 0 a 100, en 1e-6 m²/s.
constexpr std::array<double, 21> kTablaViscosidad = {
    1.792, 1.519, 1.308, 1.141, 1.007, 0.897, 0.804, 0.727, 0.661, 0.605, 0.556,
    0.513, 0.477, 0.444, 0.415, 0.390, 0.367, 0.347, 0.328, 0.311, 0.292};

std::string Num(double v)
{
    return std::isfinite(v) ? FormatearNumero(v) : std::string(std::isnan(v) ? "NAN" : "INF");
}

double Area(double d)
{
    return std::numbers::pi * d * d / 4.0;
}

void ComprobarDiametro(double d, const char* etiqueta)
{
    if (!(d > 0.0) || !std::isfinite(d))
    {
        throw TExcepcion(std::string(etiqueta)
                         + ":\nEl diámetro debe ser mayor que 0 (D = " + Num(d) + ")");
    }
}
} // namespace

THidraulica::THidraulica()
    : ecuacionActual(&TEcuacionDarcy_Weissbach::Instance())
{
    gravedad = 9.8;
    SetTemperatura(15.0);
    ResetCalidad();
}

THidraulica& THidraulica::Instance()
{
    static THidraulica instancia;
    return instancia;
}

void THidraulica::SetGravedad(double g)
{
    if (!(g > 0.0) || !std::isfinite(g))
    {
        throw TExcepcion("La gravedad debe ser mayor que 0");
    }
    gravedad = g;
}

void THidraulica::SetTemperatura(double t)
{
    if (!(t >= 0.0 && t <= 100.0))
    {
        throw TExcepcion("La temperatura debe estar entre 0 y 100 Grados Cº");
    }
    temperatura = t;
    viscosidad = CalcularViscosidad(t);
    viscosidadPropia = false;
}

void THidraulica::SetViscosidad(double v)
{
    if (!(v > 0.0) || !std::isfinite(v))
    {
        throw TExcepcion("La viscosidad debe ser mayor que 0");
    }
    viscosidad = v;
    viscosidadPropia = true;
}

void THidraulica::SetDensidadRelativa(double d)
{
    if (!(d > 0.0) || !std::isfinite(d))
    {
        throw TExcepcion("La densidad relativa debe ser mayor que 0");
    }
    densidadRelativa = d;
}

void THidraulica::ResetCalidad()
{
    difusividad = 1.26e-9;
    kb = 0.55;
    kw = 0.15;
}

double THidraulica::CalcularViscosidad(double t)
{
    const double r = std::nearbyint(t); // redondeo al par en los empates
    if (r >= 0.0 && r <= 100.0 && std::fmod(r, 5.0) == 0.0)
    {
        return kTablaViscosidad[static_cast<std::size_t>(r / 5.0)] * 1e-6;
    }
    return 3.244e-14 * std::pow(t, 4) - 9.02e-12 * std::pow(t, 3) + 9.785e-10 * t * t - 5.485e-8 * t
           + 1.779e-6;
}

double THidraulica::FactorDeFriccion(double d, double ks, double re) const
{
    try
    {
        if (!(re > 0.0)) [[unlikely]]
        {
            throw AssertionException(
                "El Numero de Reynolds debe ser mayor a cero (Re = " + Num(re) + ")", kUnidad);
        }
        if (re < kReynoldsLaminar)
        {
            return factorDeFriccionH_P(re);
        }
        if (re <= kReynoldsTurbulento)
        {
            return factorDeFriccionEdunlop(d, ks, re);
        }
        return factorDeFriccionColebrook(d, ks, re);
    }
    catch (const std::exception& e)
    {
        throw TExcepcion(std::string("[FactorDeFriccion]:\n") + MensajeDe(e));
    }
}

double THidraulica::factorDeFriccionH_P(double re)
{
    if (!(re > 0.0))
    {
        throw TExcepcion("[factorDeFriccionH_P]:\nNúmero de Reynolds es Cero\n");
    }
    return 64.0 / re;
}

double THidraulica::factorDeFriccionEdunlop(double d, double ks, double re)
{
    const double e = (ks / d) / 3.7;
    const double y3 = -0.86859 * std::log(e + 5.74 / std::pow(4000.0, 0.9));
    const double fa = std::pow(y3, -2.0);
    const double y2 = e + 5.74 / std::pow(re, 0.9);
    const double fb = (2.0 - 0.00514215 / (y2 * y3)) * fa;
    const double r = re / 2000.0;
    const double f =
        (7.0 * fa - fb)
        + r
              * ((0.128 - 17.0 * fa + 2.5 * fb)
                 + r * ((13.0 * fa - 0.128 - 2.0 * fb) + r * (0.032 - 3.0 * fa + 0.5 * fb)));
    if (!std::isfinite(f))
    {
        throw TExcepcion("[factorDeFriccionEdunlop]:\nReynolds = " + Num(re)
                         + "\nRugosidad = " + Num(ks) + "\nDiametro = " + Num(d));
    }
    return f;
}

double THidraulica::factorDeFriccionColebrook(double d, double ks, double re)
{
    double f0 = factorDeFriccionSJ(d, ks, re);
    for (int i = 0; i < kMaxIteracionesColebrook; ++i)
    {
        const double y = -2.0 * std::log10(ks / (3.7 * d) + 2.51 / (re * std::sqrt(f0)));
        const double f1 = 1.0 / (y * y);
        if (!std::isfinite(f1))
        {
            break;
        }
        const double delta = f1 - f0;
        f0 = f1;
        if (std::fabs(delta) <= kToleranciaColebrook)
        {
            return f0;
        }
    }
    throw TExcepcion(
        "[factorDeFriccionColebrook]:\nNo se pudo calcular el factor de fricción\nReynolds = "
        + Num(re) + "\nRugosidad = " + Num(ks) + "\nDiametro = " + Num(d));
}

double THidraulica::factorDeFriccionSJ(double d, double ks, double re)
{
    const double l = std::log10(ks / (3.7 * d) + 5.74 / std::pow(re, 0.9));
    const double f = 0.25 / (l * l);
    if (!std::isfinite(f) || !(f > 0.0))
    {
        throw TExcepcion("[factorDeFriccionSJ]:\nReynolds = " + Num(re) + "\nRugosidad = " + Num(ks)
                         + "\nDiametro = " + Num(d));
    }
    return f;
}

double THidraulica::PerdidasDarcy(double l, double ks, double km, double q, double d) const
{
    ComprobarDiametro(d, "[PerdidasDarcy]");
    const double v = q / Area(d);
    const double re = std::fabs(v) * d / viscosidad;
    const double f = re > 0.0 ? FactorDeFriccion(d, ks, re) : 0.0;
    return (f * l / d + km) * v * std::fabs(v) / (2.0 * gravedad);
}

double THidraulica::PerdidasSJ(double l, double ks, double km, double q, double d) const
{
    ComprobarDiametro(d, "[PerdidasSJ]");
    const double v = q / Area(d);
    const double re = std::fabs(v) * d / viscosidad;
    const double f = re > 0.0 ? factorDeFriccionSJ(d, ks, re) : 0.0;
    return (f * l / d + km) * v * std::fabs(v) / (2.0 * gravedad);
}

double THidraulica::PerdidasHW(double l, double c, double km, double q, double d)
{
    const double perdidas = PerdidasHWDe(l, c, km, q, d);
    velocidadActual = q / Area(d);
    return perdidas;
}

double THidraulica::PerdidasHWDe(double l, double c, double km, double q, double d) const
{
    ComprobarDiametro(d, "[PerdidasHW]");
    if (!(c > 0.0))
    {
        throw TExcepcion("[PerdidasHW]:\nEl coeficiente de Hazen-Williams debe ser mayor que 0");
    }
    const double v = q / Area(d);
    return 10.672 * l * q * std::pow(std::fabs(q), 0.851) / (std::pow(c, 1.851) * std::pow(d, 4.87))
           + km * v * std::fabs(v) / (2.0 * gravedad);
}

double THidraulica::Velocidad(double area, double q)
{
    velocidadActual = area != 0.0 ? q / area : 0.0;
    return velocidadActual;
}

double THidraulica::Reynolds(double d) const
{
    return ReynoldsDe(velocidadActual, d);
}

double THidraulica::ReynoldsDe(double velocidad, double d) const
{
    return std::fabs(velocidad) * d / viscosidad;
}

double THidraulica::FactorFriccionActual(double ks, double d) const
{
    const double re = Reynolds(d);
    return re != 0.0 ? FactorDeFriccion(d, ks, re) : 0.0;
}

double THidraulica::PerdidaMenorDe(double velocidad, double km) const
{
    return velocidad * std::fabs(velocidad) * km / (2.0 * gravedad);
}

double THidraulica::PerdidasMenoresActual(double km) const
{
    return PerdidaMenorDe(velocidadActual, km);
}

double THidraulica::PerdidasFriccionActual(double d, double f, double l) const
{
    if (d == 0.0)
    {
        return 0.0;
    }
    return std::fabs(velocidadActual) * velocidadActual * f * l / d / (2.0 * gravedad);
}

double THidraulica::PerdidasActuales(double d, double f, double km, double l) const
{
    return PerdidasFriccionActual(d, f, l) + PerdidasMenoresActual(km);
}

double THidraulica::PerdidasMenoresQ(double km, double d, double q)
{
    ComprobarDiametro(d, "[PerdidasMenoresQ]");
    velocidadActual = q / Area(d);
    return PerdidasMenoresActual(km);
}

double THidraulica::TiempoRetencion(double l, double area, double q)
{
    return q != 0.0 ? l * area / std::fabs(q) : 0.0;
}

double THidraulica::Presion(double z, double h)
{
    return (h - z) * kPascalesPorMetroAgua;
}

double THidraulica::CaudalEmisor(double x, double k, double p)
{
    if (k == 0.0 || p == 0.0)
    {
        return 0.0;
    }
    return k * std::copysign(std::pow(std::fabs(p), x), p);
}

double THidraulica::CaudalColebrook(double ks, double l, double d, double hf) const
{
    if (!(d > 0.0) || !(hf > 0.0) || !(l > 0.0))
    {
        return 0.0;
    }
    const double s = std::sqrt(2.0 * gravedad * d * hf / l);
    const double v = -2.0 * s * std::log10(ks / (3.7 * d) + 2.51 * viscosidad / (d * s));
    return v * Area(d);
}

double THidraulica::DiametroColebrook(double ks, double l, double, double hf, double q) const
{
    // Sin pérdida disponible, o con un caudal que ni el mayor diámetro de la
    // búsqueda lleva, la bisección acabaría en silencio en 1.8288 m: un
    // diámetro de diseño falso.
    if (!(hf > 0.0) || !std::isfinite(hf))
    {
        throw TExcepcion("[DiametroColebrook]:\nLa pérdida de carga disponible debe ser mayor "
                         "que 0 (hf = "
                         + Num(hf) + ")");
    }
    if (!(CaudalColebrook(ks, l, kDiametroMaximoColebrook, hf) >= q))
    {
        throw TExcepcion("[DiametroColebrook]:\nNingún diámetro hasta "
                         + Num(kDiametroMaximoColebrook) + " m lleva el caudal " + Num(q)
                         + " m³/s con la pérdida de carga " + Num(hf) + " m");
    }
    double lo = 0.0;
    double hi = kDiametroMaximoColebrook;
    double mid = (lo + hi) / 2.0;
    // El intervalo se parte en dos cada vuelta: unas 21 vueltas hasta 1e-6 m.
    while (hi - lo > 1e-6)
    {
        mid = (lo + hi) / 2.0;
        if (CaudalColebrook(ks, l, mid, hf) > q)
        {
            hi = mid;
        }
        else
        {
            lo = mid;
        }
    }
    return mid;
}
