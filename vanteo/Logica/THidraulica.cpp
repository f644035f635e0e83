/*
 * Implements the shared water-property and hydraulic-formula object. Validated setters keep
 * gravity, temperature, viscosity and relative density in range. Friction factors and losses
 * forward to the friccion functions with a TFluido built from the current properties. A group of
 * methods reads and writes velocidadActual as working state, so a caller of Reynolds,
 * FactorFriccionActual or the …Actual losses must first store a velocity through Velocidad,
 * PerdidasHW or PerdidasMenoresQ. DiametroColebrook inverts CaudalColebrook by bisection after
 * checking that a solution exists.
 */
#include "Logica/THidraulica.h"

#include "CalculoHidraulico/Friccion.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/EcuacionFriccionActual.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{

// Viscosidad cinemática del agua cada 5 °C de 0 a 100, en 1e-6 m²/s.
constexpr std::array<double, 21> kTablaViscosidad = {
    1.792, 1.519, 1.308, 1.141, 1.007, 0.897, 0.804, 0.727, 0.661, 0.605, 0.556,
    0.513, 0.477, 0.444, 0.415, 0.390, 0.367, 0.347, 0.328, 0.311, 0.292};

std::string Num(double v)
{
    // Finite values go through FormatearNumero. NaN prints as "NAN" and either infinity prints as
    // "INF".
    return std::isfinite(v) ? FormatearNumero(v) : std::string(std::isnan(v) ? "NAN" : "INF");
}

double Area(double d)
{
    // Circular cross-section from the diameter: d = 0.2 m gives about 0.0314 m².
    return std::numbers::pi * d * d / 4.0;
}

TFluido Fluido(const THidraulica& h)
{
    // Snapshot of viscosity, gravity and relative density, in that order, taken at the moment of
    // the call.
    return {h.GetViscosidad(), h.GetGravedad(), h.GetDensidadRelativa()};
}

void ComprobarDiametro(double d, const char* etiqueta)
{
    // The negated comparison also rejects NaN, since NaN > 0 is false, and isfinite rejects +inf.
    if (!(d > 0.0) || !std::isfinite(d))
    {
        throw TExcepcion(std::string(etiqueta)
                         + ":\nEl diámetro debe ser mayor que 0 (D = " + Num(d) + ")");
    }
}
} // namespace

THidraulica::THidraulica()
    : ecuacionActual(&EcuacionFriccionPorOmision())
{
    gravedad = 9.8;
    // Goes through the setter, so the 15 °C viscosity comes from the table (index 3, 1.141e-6
    // m²/s) and viscosidadPropia is cleared.
    SetTemperatura(15.0);
    ResetCalidad();
}

THidraulica& THidraulica::Instance()
{
    // Function-local static: it is built on the first call with thread-safe initialization and
    // lives until program exit.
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
    // Written as a negated range test so that NaN also fails. The check runs before any
    // assignment, so a rejected value leaves temperature, viscosity and viscosidadPropia as they
    // were.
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
    // Example: t = 4.6 rounds to 5, a multiple of 5, so the table entry at index 1 (1.519e-6) is
    // used even though t is not exactly 5. t = 12.5 rounds to 12 and falls to the polynomial.
    if (r >= 0.0 && r <= 100.0 && std::fmod(r, 5.0) == 0.0)
    {
        // r lies in [0, 100] and is divisible by 5, so r / 5 is an index from 0 to 20, within the
        // 21-entry table.
        return kTablaViscosidad[static_cast<std::size_t>(r / 5.0)] * 1e-6;
    }
    return 3.244e-14 * std::pow(t, 4) - 9.02e-12 * std::pow(t, 3) + 9.785e-10 * t * t - 5.485e-8 * t
           + 1.779e-6;
}

double THidraulica::FactorDeFriccion(double d, double ks, double re) const
{
    return friccion::FactorDeFriccion(d, ks, re);
}

double THidraulica::factorDeFriccionH_P(double re)
{
    return friccion::FactorLaminar(re);
}

double THidraulica::factorDeFriccionEdunlop(double d, double ks, double re)
{
    return friccion::FactorDunlop(d, ks, re);
}

double THidraulica::factorDeFriccionColebrook(double d, double ks, double re)
{
    return friccion::FactorColebrook(d, ks, re);
}

double THidraulica::factorDeFriccionSJ(double d, double ks, double re)
{
    return friccion::FactorSwameeJain(d, ks, re);
}

double THidraulica::PerdidasDarcy(double l, double ks, double km, double q, double d) const
{
    return friccion::PerdidasDarcy({l, ks, km, d}, q, Fluido(*this));
}

double THidraulica::PerdidasSJ(double l, double ks, double km, double q, double d) const
{
    return friccion::PerdidasSwameeJain({l, ks, km, d}, q, Fluido(*this));
}

double THidraulica::PerdidasHW(double l, double c, double km, double q, double d)
{
    // The loss comes from the const form. Only after that is q / A stored as the working velocity
    // for later …Actual calls.
    const double perdidas = PerdidasHWDe(l, c, km, q, d);
    velocidadActual = q / Area(d);
    return perdidas;
}

double THidraulica::PerdidasHWDe(double l, double c, double km, double q, double d) const
{
    return friccion::PerdidasHazenWilliams({l, c, km, d}, q, Fluido(*this));
}

double THidraulica::Velocidad(double area, double q)
{
    // A zero area yields a velocity of 0 instead of a division by zero.
    velocidadActual = area != 0.0 ? q / area : 0.0;
    return velocidadActual;
}

double THidraulica::Reynolds(double d) const
{
    return ReynoldsDe(velocidadActual, d);
}

double THidraulica::ReynoldsDe(double velocidad, double d) const
{
    // The absolute velocity keeps Re non-negative for reverse flow. For example, 1 m/s in a 0.1 m
    // pipe at 1e-6 m²/s gives 1e5.
    return std::fabs(velocidad) * d / viscosidad;
}

double THidraulica::FactorFriccionActual(double ks, double d) const
{
    const double re = Reynolds(d);
    // Re = 0 (no stored velocity, or a zero diameter) returns 0 instead of calling
    // FactorDeFriccion with Re = 0.
    return re != 0.0 ? FactorDeFriccion(d, ks, re) : 0.0;
}

double THidraulica::PerdidaMenorDe(double velocidad, double km) const
{
    // v·|v| keeps the flow's sign: v = −2 m/s, Km = 0.5 and g = 9.8 give −4·0.5/19.6 ≈ −0.102 m.
    return velocidad * std::fabs(velocidad) * km / (2.0 * gravedad);
}

double THidraulica::PerdidasMenoresActual(double km) const
{
    return PerdidaMenorDe(velocidadActual, km);
}

double THidraulica::PerdidasFriccionActual(double d, double f, double l) const
{
    // A zero diameter returns 0 instead of dividing by zero.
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
    // Unlike PerdidasHW, this checks the diameter first and throws with the "[PerdidasMenoresQ]"
    // label before velocidadActual is touched.
    ComprobarDiametro(d, "[PerdidasMenoresQ]");
    velocidadActual = q / Area(d);
    return PerdidasMenoresActual(km);
}

double THidraulica::TiempoRetencion(double l, double area, double q)
{
    // Example: L = 100 m, A = 0.05 m² and Q = −0.01 m³/s give 500 s, since the sign of Q is
    // ignored.
    return q != 0.0 ? l * area / std::fabs(q) : 0.0;
}

double THidraulica::Presion(double z, double h)
{
    // Example: ground level z = 10 m and head H = 35 m give 25 m of water column times
    // kPascalesPorMetroAgua.
    return (h - z) * kPascalesPorMetroAgua;
}

double THidraulica::CaudalEmisor(double x, double k, double p)
{
    // A zero K or a zero pressure short-circuits to 0.
    if (k == 0.0 || p == 0.0)
    {
        return 0.0;
    }
    // copysign carries p's sign onto |p|^x, so a negative pressure yields a negative flow without
    // taking pow of a negative base. For example, x = 0.5, K = 2 and p = −9 give −6.
    return k * std::copysign(std::pow(std::fabs(p), x), p);
}

double THidraulica::CaudalColebrook(double ks, double l, double d, double hf) const
{
    // A non-positive or NaN diameter, loss or length yields zero flow.
    if (!(d > 0.0) || !(hf > 0.0) || !(l > 0.0))
    {
        return 0.0;
    }
    // From hf = f·L·v²/(2gD), s equals v·√f, which is the velocity-times-root-friction term of
    // Colebrook.
    const double s = std::sqrt(2.0 * gravedad * d * hf / l);
    // Colebrook's 1/√f = −2·log10(ks/3.7D + 2.51/(Re·√f)) uses Re·√f = s·D/ν. Multiplying by s
    // gives v directly, with no iteration.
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
    // Negated so that a NaN flow also throws. Passing the check means the flow at the top of the
    // range already reaches q, so the answer lies in [0, 1.8288] m.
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
        // This step assumes that flow grows with diameter. Too much flow at mid moves the upper
        // bound down, and otherwise the lower bound moves up.
        if (CaudalColebrook(ks, l, mid, hf) > q)
        {
            hi = mid;
        }
        else
        {
            lo = mid;
        }
    }
    // Returns the last midpoint, which lies inside the final bracket of width at most 1e-6 m.
    return mid;
}
