#include "CalculoHidraulico/Friccion.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace
{
constexpr const char* kUnidad = "Logica/HidraulicaClass";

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

namespace friccion
{
namespace
{
// Factor de la transición de Dunlop y su pendiente d ln f / d ln Re (ésta
// sólo con f finito), con re09 = Re^0.9: f = A + r·(B + r·(C + r·E)) con
// r = Re/2000, lineales en fa (constante) y en fb, que depende de Re por y2.
struct TFactorConPendiente
{
    double f;
    double s;
};

TFactorConPendiente Dunlop(double d, double ks, double re, double re09)
{
    const double e = (ks / d) / 3.7;
    const double y3 = -0.86859 * std::log(e + 5.74 / std::pow(4000.0, 0.9));
    const double fa = std::pow(y3, -2.0);
    const double y2 = e + 5.74 / re09;
    const double fb = (2.0 - 0.00514215 / (y2 * y3)) * fa;
    const double r = re / 2000.0;
    const double f =
        (7.0 * fa - fb)
        + r
              * ((0.128 - 17.0 * fa + 2.5 * fb)
                 + r * ((13.0 * fa - 0.128 - 2.0 * fb) + r * (0.032 - 3.0 * fa + 0.5 * fb)));
    if (!std::isfinite(f))
    {
        return {f, 0.0};
    }
    const double b = 0.128 - 17.0 * fa + 2.5 * fb;
    const double c = 13.0 * fa - 0.128 - 2.0 * fb;
    const double dd = 0.032 - 3.0 * fa + 0.5 * fb;
    const double dfdr = b + r * (2.0 * c + 3.0 * r * dd);
    const double dfdfb = -1.0 + r * (2.5 + r * (-2.0 + 0.5 * r));
    // d fb / d ln Re = fa·0.00514215/(y3·y2²) · d y2 / d ln Re.
    const double dy2 = -0.9 * 5.74 / re09;
    const double dfb = fa * 0.00514215 / (y3 * y2 * y2) * dy2;
    return {f, (dfdr * r + dfdfb * dfb) / f};
}

// Colebrook–White, x = 1/√f = −2·log10(a + b·x) con b = 2.51/Re:
// d ln f / d ln Re = −2k/(1 + k), k = 2·b/(ln 10·(a + b·x)).
double PendienteColebrook(double a, double re, double f)
{
    const double b = 2.51 / re;
    const double k = 2.0 * b / (std::numbers::ln10 * (a + b / std::sqrt(f)));
    return -2.0 * k / (1.0 + k);
}
} // namespace

double FactorDeFriccion(double d, double ks, double re)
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
            return FactorLaminar(re);
        }
        if (re <= kReynoldsTurbulento)
        {
            return FactorDunlop(d, ks, re);
        }
        return FactorColebrookResuelto(d, ks, re);
    }
    catch (const std::exception& e)
    {
        throw TExcepcion(std::string("[FactorDeFriccion]:\n") + MensajeDe(e));
    }
}

double FactorLaminar(double re)
{
    if (!(re > 0.0))
    {
        throw TExcepcion("[factorDeFriccionH_P]:\nNúmero de Reynolds es Cero\n");
    }
    return 64.0 / re;
}

double FactorDunlop(double d, double ks, double re)
{
    const double f = Dunlop(d, ks, re, std::pow(re, 0.9)).f;
    if (!std::isfinite(f))
    {
        throw TExcepcion("[factorDeFriccionEdunlop]:\nReynolds = " + Num(re)
                         + "\nRugosidad = " + Num(ks) + "\nDiametro = " + Num(d));
    }
    return f;
}

double FactorColebrook(double d, double ks, double re)
{
    double f0 = FactorSwameeJain(d, ks, re);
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

double FactorSwameeJain(double d, double ks, double re)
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

namespace
{
// Raíz de Colebrook–White, x = 1/√f = −2·log10(a + b·x) con a = ks/(3.7·D) y
// b = 2.51/Re, por Newton sobre F(x) = x + 2·log10(a + b·x) desde x0 > 0
// hasta que x no cambia más que el redondeo. F es creciente (F' > 1) y
// cóncava: desde cualquier x0 > 0 los pasos llegan a la raíz. NaN si algo no
// es finito.
double ColebrookX(double a, double re, double x0)
{
    const double b = 2.51 / re;
    double x = x0;
    for (int i = 0; i < kMaxIteracionesColebrook && std::isfinite(x); ++i)
    {
        const double u = a + b * x;
        const double paso = (x + 2.0 * std::log10(u)) / (1.0 + 2.0 * b / (std::numbers::ln10 * u));
        x -= paso;
        if (std::fabs(paso) <= 1e-13 * std::fabs(x))
        {
            return x;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// 1/√f de Swamee–Jain, el punto de partida sin semilla.
double XSwameeJain(double a, double re09)
{
    return -2.0 * std::log10(a + 5.74 / re09);
}
} // namespace

double FactorColebrookResuelto(double d, double ks, double re)
{
    const double a = ks / (3.7 * d);
    const double x = ColebrookX(a, re, XSwameeJain(a, std::pow(re, 0.9)));
    // Sin solución finita, el error de siempre.
    return std::isfinite(x) && x > 0.0 ? 1.0 / (x * x) : FactorColebrook(d, ks, re);
}

namespace
{
// Velocidad y número de Reynolds del caudal q en el tubo.
struct TFlujoTubo
{
    double v;
    double re;
};

TFlujoTubo Flujo(const TDatosFriccion& tubo, double q, const TFluido& fluido, const char* etiqueta)
{
    ComprobarDiametro(tubo.diametro, etiqueta);
    const double v = q / Area(tubo.diametro);
    return {v, std::fabs(v) * tubo.diametro / fluido.viscosidad};
}

// Pérdida de Darcy–Weisbach (f·L/d + km)·v·|v|/2g.
double PerdidaDarcy(const TDatosFriccion& tubo, double f, double v, const TFluido& fluido)
{
    return (f * tubo.longitud / tubo.diametro + tubo.km) * v * std::fabs(v)
           / (2.0 * fluido.gravedad);
}
} // namespace

double PerdidasDarcy(const TDatosFriccion& tubo, double q, const TFluido& fluido)
{
    const TFlujoTubo t = Flujo(tubo, q, fluido, "[PerdidasDarcy]");
    const double f = t.re > 0.0 ? FactorDeFriccion(tubo.diametro, tubo.rugosidad, t.re) : 0.0;
    return PerdidaDarcy(tubo, f, t.v, fluido);
}

double PerdidasSwameeJain(const TDatosFriccion& tubo, double q, const TFluido& fluido)
{
    const TFlujoTubo t = Flujo(tubo, q, fluido, "[PerdidasSJ]");
    const double f = t.re > 0.0 ? FactorSwameeJain(tubo.diametro, tubo.rugosidad, t.re) : 0.0;
    return PerdidaDarcy(tubo, f, t.v, fluido);
}

double PendienteFactor(double d, double ks, double re, double f)
{
    if (re < kReynoldsLaminar)
    {
        return -1.0;
    }
    if (re <= kReynoldsTurbulento)
    {
        return Dunlop(d, ks, re, std::pow(re, 0.9)).s;
    }
    return PendienteColebrook(ks / (3.7 * d), re, f);
}

double PendienteSwameeJain(double d, double ks, double re)
{
    // f = 0.25/l², l = log10(a + 5.74·Re^−0.9).
    const double t = 5.74 / std::pow(re, 0.9);
    const double u = ks / (3.7 * d) + t;
    const double l = std::log10(u);
    const double dl = -0.9 * t / (std::numbers::ln10 * u);
    return -2.0 * dl / l;
}

namespace
{
// Pendiente relativa de (f·L/d + km)·v·|v|/2g con d ln f / d ln Q = s.
double PendienteDarcy(double f, double l, double d, double km, double s)
{
    const double friccionTubo = f * l / d;
    const double total = friccionTubo + km;
    return total > 0.0 ? (friccionTubo * (2.0 + s) + 2.0 * km) / total : 2.0;
}

// FactorDeFriccion y PendienteFactor de una vez, con Re > 0: Re^0.9 y las
// constantes de Dunlop se calculan una sola vez. Es lo que el solucionador
// evalúa por tubo en cada pasada. Con semilla (1/√f de la pasada anterior),
// Colebrook parte de ella y la deja en la raíz nueva: la misma raíz hasta el
// redondeo en uno o dos pasos de Newton, en lugar de Swamee–Jain y tres o
// cuatro. Si el factor no sale finito, FactorDeFriccion da el error.
TFactorConPendiente FactorYPendiente(double d, double ks, double re, double* semilla)
{
    if (re < kReynoldsLaminar)
    {
        return {FactorLaminar(re), -1.0};
    }
    if (re <= kReynoldsTurbulento)
    {
        const TFactorConPendiente fs = Dunlop(d, ks, re, std::pow(re, 0.9));
        return std::isfinite(fs.f) ? fs : TFactorConPendiente{FactorDeFriccion(d, ks, re), 0.0};
    }
    const double a = ks / (3.7 * d);
    const bool conSemilla = semilla != nullptr && std::isfinite(*semilla) && *semilla > 0.0;
    const double x = ColebrookX(a, re, conSemilla ? *semilla : XSwameeJain(a, std::pow(re, 0.9)));
    if (!std::isfinite(x) || !(x > 0.0)) [[unlikely]]
    {
        return {FactorDeFriccion(d, ks, re), 0.0};
    }
    if (semilla != nullptr)
    {
        *semilla = x;
    }
    const double f = 1.0 / (x * x);
    return {f, PendienteColebrook(a, re, f)};
}

TPerdidaConPendiente
DarcyConPendiente(const TDatosFriccion& tubo, double q, const TFluido& fluido, double* semilla)
{
    const TFlujoTubo t = Flujo(tubo, q, fluido, "[PerdidasDarcy]");
    const TFactorConPendiente fs =
        t.re > 0.0 ? FactorYPendiente(tubo.diametro, tubo.rugosidad, t.re, semilla)
                   : TFactorConPendiente{0.0, 0.0};
    return {PerdidaDarcy(tubo, fs.f, t.v, fluido),
            PendienteDarcy(fs.f, tubo.longitud, tubo.diametro, tubo.km, fs.s)};
}
} // namespace

TPerdidaConPendiente
PerdidasDarcyConPendiente(const TDatosFriccion& tubo, double q, const TFluido& fluido)
{
    return DarcyConPendiente(tubo, q, fluido, nullptr);
}

TPerdidaConPendiente PerdidasDarcyConPendienteDesde(const TDatosFriccion& tubo,
                                                    double q,
                                                    const TFluido& fluido,
                                                    double& semilla)
{
    return DarcyConPendiente(tubo, q, fluido, &semilla);
}

TPerdidaConPendiente
PerdidasSwameeJainConPendiente(const TDatosFriccion& tubo, double q, const TFluido& fluido)
{
    const TFlujoTubo t = Flujo(tubo, q, fluido, "[PerdidasSJ]");
    const double d = tubo.diametro;
    const double ks = tubo.rugosidad;
    const double f = t.re > 0.0 ? FactorSwameeJain(d, ks, t.re) : 0.0;
    const double s = t.re > 0.0 ? PendienteSwameeJain(d, ks, t.re) : 0.0;
    return {PerdidaDarcy(tubo, f, t.v, fluido), PendienteDarcy(f, tubo.longitud, d, tubo.km, s)};
}

double PerdidasHazenWilliams(const TDatosFriccion& tubo, double q, const TFluido& fluido)
{
    const double l = tubo.longitud;
    const double c = tubo.rugosidad;
    const double d = tubo.diametro;
    ComprobarDiametro(d, "[PerdidasHW]");
    if (!(c > 0.0))
    {
        throw TExcepcion("[PerdidasHW]:\nEl coeficiente de Hazen-Williams debe ser mayor que 0");
    }
    const double v = q / Area(d);
    return 10.672 * l * q * std::pow(std::fabs(q), 0.851) / (std::pow(c, 1.851) * std::pow(d, 4.87))
           + tubo.km * v * std::fabs(v) / (2.0 * fluido.gravedad);
}
} // namespace friccion
