/*
 * Applies water-quality transforms along one pipe using the flow of the current step: first-order
 * decay, travel-time age, travelled distance and tracer pass-through. Fluid data and the Reynolds
 * number come from the THidraulica held by reference, which must outlive this object. Coefficients
 * start with defaults and change only through a validated SetCoeficientes. CalcularConcentracion
 * computes the pipe's k with CalcularK and applies it through Decaimiento over the travel time.
 * Every computation catches any exception and rethrows it tagged with its operation label.
 */
#include "Logica/TCalidad.h"

#include "Logica/THidraulica.h"
#include "Logica/TTubo.h"

#include <cmath>

namespace
{
// Seconds per day; converts between coefficients per day and times in seconds.
constexpr double kSegundosDia = 86'400.0;

// Relanza con la etiqueta de la operación: las excepciones de calidad y las
// propagables conservan su clase; el resto queda como excepción simple.
[[noreturn]] void Relanzar(const char* etiqueta)
{
    RelanzarConEtiqueta(etiqueta, "");
}
} // namespace

TCalidad::TCalidad(const THidraulica& hidraulica_)
    : hidraulica(hidraulica_)
{
}

// All three values are checked before any is stored, so a rejected call keeps the previous
// coefficients.
void TCalidad::SetCoeficientes(double difusividad_, double kb_, double kw_)
{
    // The negated comparison also rejects NaN diffusivity; kb and kw only need to be finite, so
    // zero or negative values pass.
    if (!(difusividad_ > 0) || !std::isfinite(difusividad_) || !std::isfinite(kb_)
        || !std::isfinite(kw_))
    {
        throw CalidadException("[TCalidad.SetCoeficientes] Coeficientes de calidad no válidos");
    }
    difusividad = difusividad_;
    kb = kb_;
    kw = kw_;
}

double TCalidad::CalcularK(const TTubo& tubo) const
{
    try
    {
        // Reynolds con el fluido de este cálculo, no con el del proceso.
        const double area = tubo.GetArea();
        // Flow velocity is flow over area, or 0 when the area is not positive, which gives a
        // laminar result below.
        const double re =
            hidraulica.ReynoldsDe(area > 0.0 ? tubo.GetCaudal() / area : 0.0, tubo.GetDiametro());
        const double d = tubo.GetDiametro();
        const double l = tubo.GetLongitud();
        if (!(d > 0) || !(l > 0))
        {
            throw CalidadException("El tubo " + tubo.GetID()
                                   + " no tiene diámetro o longitud positivos");
        }
        // Schmidt number from the calculation's viscosity and the stored diffusivity, which is
        // never zero after validation.
        const double sc = hidraulica.GetViscosidad() / difusividad;
        double sh = 0.0;
        // From Reynolds 2300 upward the turbulent Sherwood correlation is used; below it the
        // laminar one, which also depends on the diameter-to-length ratio.
        if (re >= 2300.0)
        {
            sh = 0.023 * std::pow(re, 0.83) * std::cbrt(sc);
        }
        else
        {
            const double y = re * (d / l) * sc;
            sh = 3.65 + 0.0668 * y / (1.0 + 0.04 * std::pow(y, 2.0 / 3.0));
        }
        // Multiplying by seconds per day turns the mass-transfer rate from m/s into m/day,
        // matching kw.
        const double kf = sh * kSegundosDia * difusividad / d; // m/día
        // Sin reacción en la pared (kw = 0) sólo queda el decaimiento en el seno.
        const double pared = (kw + kf) > 0 ? kw * kf / ((kw + kf) * (d / 4.0)) : 0.0;
        // Wall and mass-transfer rates combine in series over the full-pipe hydraulic radius d/4;
        // for example kw = kf = 0.15 m/day and d = 0.2 m give 0.0225 / (0.3 × 0.05) = 1.5 per day,
        // plus kb 0.55 gives k = 2.05.
        const double k = pared + kb;
        if (!std::isfinite(k))
        {
            throw CalidadException("Coeficiente de decaimiento no finito en el tubo "
                                   + tubo.GetID());
        }
        return k;
    }
    catch (...)
    {
        Relanzar("[TCalidad.CalcularK]");
    }
}

double TCalidad::Decaimiento(double t, double k, double c)
{
    // For example t = 86 400 s and k = 0.55 per day keep c·e^−0.55, about 0.58 of c.
    return c * std::exp(-k * t / kSegundosDia);
}

double TCalidad::CalcularConcentracion(const TTubo& tubo, double c) const
{
    try
    {
        // Flow direction does not matter for decay, so its magnitude is used.
        const double q = std::fabs(tubo.GetCaudal());
        if (q == 0.0)
        {
            return 0.0;
        }
        // Travel time in seconds is the pipe volume divided by the flow.
        const double volumen = tubo.GetValorVariable("VOLUMEN");
        return Decaimiento(volumen / q, CalcularK(tubo), c);
    }
    catch (...)
    {
        Relanzar("[TCalidad.CalcularConcentracion]");
    }
}

double TCalidad::CalcularEdad(const TTubo& tubo, double edad) const
{
    try
    {
        // Unlike concentration, the signed flow goes to the retention-time calculation.
        const double q = tubo.GetCaudal();
        if (q == 0.0)
        {
            return 0.0;
        }
        // A non-finite retention time yields 0 instead of the incoming age plus an invalid time.
        const double tau = THidraulica::TiempoRetencion(tubo.GetLongitud(), tubo.GetArea(), q);
        return std::isfinite(tau) ? tau + edad : 0.0;
    }
    catch (const PropagableException&)
    {
        Relanzar("[TCalidad.CalcularEdad]");
    }
    catch (...)
    {
        Relanzar("[TCalidad.CalcularEdadn]"); // así rotulaban siempre los fallos simples
    }
}

double TCalidad::CalcularDistancia(const TTubo& tubo, double d) const
{
    try
    {
        // Only flowing pipes add their length to the incoming distance.
        return tubo.GetCaudal() == 0.0 ? 0.0 : d + tubo.GetLongitud();
    }
    catch (...)
    {
        Relanzar("[TCalidad.CalcularDistancia]");
    }
}

// The tracer value crosses a flowing pipe unchanged; no exception wrapping is done here.
double TCalidad::PasarTrazador(const TTubo& tubo, double v) const
{
    return tubo.GetCaudal() == 0.0 ? 0.0 : v;
}
