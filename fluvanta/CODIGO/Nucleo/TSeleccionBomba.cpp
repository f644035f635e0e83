/*
 * Finds the operating point of a pump whose head follows A·Q² + B·Q + C against a system curve
 * made of the static head difference plus Darcy-Weisbach friction and minor losses. Validar checks
 * the raw inputs, and Calcular works out the flow range where the pump gives head. Calcular then
 * scans that range on a fixed grid, from the largest flow down, to bracket the crossing and
 * narrows it by bisection. Every failure is returned in the result's error text rather than
 * thrown, and an iteration message from the friction-factor routine ends the calculation at once.
 */
#include "Nucleo/TSeleccionBomba.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "base/Aritmetica.h"
#include "base/TErrorFluvanta.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

using HidraUtils::DOS_G;

namespace
{
// Bisection stops once pump head and system head differ by less than this.
constexpr double PRECISION = 1e-7;     // m
// Upper limit for the doubling search used when the pump curve does not fall (A ≥ 0); the search
// tries 0.001, 0.002, … up to 524.288 m³/s.
constexpr double CAUDAL_TOPE = 1000.0; // m³/s
// Number of grid intervals over the flow range; the scan evaluates up to MALLA + 1 points.
constexpr int MALLA = 2000;

// One evaluation at a given flow: velocity, friction factor, both losses, system head, pump head
// and any message from the friction iteration; exceso builds it positionally in this field order.
struct TPunto
{
    double V, f, hf, hm, sistema, bomba;
    std::string mensaje;
};

// Text for the shortfall error; the trailing ")" closes the parenthesis opened in the message it
// is appended to.
std::string Faltante(double metros, double litros)
{
    char texto[96];
    std::snprintf(texto, sizeof texto, "%.2f m, con %.2f L/s)", metros, litros);
    return texto;
}
} // namespace

TSeleccionBomba::TSeleccionBomba(TDatosSeleccionBomba datos)
    : datos_(std::move(datos))
{
}

// Checks run in this order and the first failure throws; NaN inputs also fail because each test is
// written as a negated comparison.
void TSeleccionBomba::Validar() const
{
    const auto& d = datos_;
    // Se comparan las cabezas ya convertidas: cada una tiene su unidad.
    if (!(d.H2.SI() + d.Z2.SI() > d.H1.SI() + d.Z1.SI()))
    {
        throw TErrorFluvanta(
            "Error: La cabeza total en 1 (H1+Z1) debe ser menor a la cabeza total en 2 (H2+Z2)");
    }
    if (!(d.diametro.SI() > 0))
    {
        throw TErrorFluvanta("Error: El diámetro debe ser mayor a 0");
    }
    if (!(d.rugosidad.SI() >= 0))
    {
        throw TErrorFluvanta("Error: La rugosidad debe ser mayor o igual a 0");
    }
    if (!(d.longitud.SI() > 0))
    {
        throw TErrorFluvanta("Error: La longitud debe ser mayora a 0");
    }
    if (!(d.coefMenores >= 0))
    {
        throw TErrorFluvanta(
            "Error: El coeficiente de pérdidas menores debe ser mayor o igual a 0");
    }
    if (!(d.densidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La densidad debe ser mayor a 0");
    }
    if (!(d.viscosidad.SI() > 0))
    {
        throw TErrorFluvanta("Error: La viscosidad debe ser mayora a 0");
    }
}

// Kinematic viscosity comes from dynamic viscosity over density, and heads are taken in metres of
// water. A TErrorFluvanta raised anywhere inside becomes the generic inconsistency message.
TResultadoSeleccionBomba TSeleccionBomba::Calcular() const
{
    using namespace Aritmetica;
    TResultadoSeleccionBomba r;
    try
    {
        const auto& d = datos_;
        const double h1 = d.H1.MetrosDeAgua();
        const double z1 = d.Z1.MetrosDeAgua();
        const double h2 = d.H2.MetrosDeAgua();
        const double z2 = d.Z2.MetrosDeAgua();
        const double D = d.diametro.SI();
        const double ks = d.rugosidad.SI();
        const double L = d.longitud.SI();
        const double km = d.coefMenores;
        const double nu = Dividir(d.viscosidad.SI(), d.densidad.SI());
        const double A = d.A.SI();
        const double B = d.B.SI();
        const double C = d.C.SI();
        const double area = std::numbers::pi * D * D / 4.0;

        const auto punto = [&](double Q)
        {
            TPunto p{};
            p.V = Dividir(Q, area);
            // The Reynolds number V·D/nu is passed in; a non-empty message from this call is
            // carried out of Calcular as the result's error.
            const auto iterado =
                UntHydraulicUtils::factorFriccionNewton(10, 1e-7, Dividir(p.V * D, nu), ks, D);
            p.mensaje = iterado.mensaje;
            p.f = iterado.f;
            p.hf = Finito(p.V * p.V / DOS_G * (L / D) * p.f);
            p.hm = Finito(p.V * p.V * km / DOS_G);
            // The system head is the static difference plus both losses, so it equals estatica at
            // zero flow.
            p.sistema = (z2 + h2) - (z1 + h1) + p.hf + p.hm;
            p.bomba = Finito(A * Q * Q + B * Q + C);
            return p;
        };

        const double estatica = (z2 + h2) - (z1 + h1);
        // Exceso de la bomba sobre el sistema; en caudal nulo no hay pérdidas.
        const auto exceso = [&](double Q)
        {
            if (Q <= 0.0)
            {
                // At zero flow no friction factor is computed: losses are zero, the system needs
                // the static head and the pump gives C.
                return TPunto{0, 0, 0, 0, estatica, C, {}};
            }
            return punto(Q);
        };
        const auto diferencia = [](const TPunto& p)
        {
            return p.bomba - p.sistema;
        };

        // Tramo de caudales positivos en que la bomba da cabeza: hasta la raíz
        // positiva mayor de A·Q² + B·Q + C. Una curva que no cae (A ≥ 0) se
        // recorre por duplicación hasta que el sistema la supere.
        double qMaximo = 0.0;
        // For a falling curve the pump reaches zero head at the larger root. With A = -1, B = 0
        // and C = 4, disc = 16 and qMaximo = (0 - 4)/(-2) = 2 m³/s.
        if (A < 0.0)
        {
            const double disc = B * B - 4.0 * A * C;
            // With no real positive root, qMaximo stays 0 and the check below reports that the
            // curve never gives positive head.
            if (disc > 0.0)
            {
                qMaximo = (-B - std::sqrt(disc)) / (2.0 * A);
            }
        }
        else
        {
            // qMaximo becomes the first doubled flow at which the system needs more head than the
            // pump gives.
            for (double q = 1e-3; q <= CAUDAL_TOPE; q *= 2.0)
            {
                const auto p = exceso(q);
                if (!p.mensaje.empty())
                {
                    r.error = p.mensaje;
                    return r;
                }
                if (diferencia(p) < 0.0)
                {
                    qMaximo = q;
                    break;
                }
            }
            if (!(qMaximo > 0.0))
            {
                r.error = "No hay punto de funcionamiento: la cabeza de la bomba supera a la del "
                          "sistema con cualquier caudal (revise los parámetros A, B y C)";
                return r;
            }
        }
        if (!(qMaximo > 0.0))
        {
            r.error = "La bomba no alcanza la cabeza del sistema: su curva no da cabeza positiva "
                      "con ningún caudal";
            return r;
        }

        // El punto de funcionamiento es el cruce en que la bomba pasa de superar
        // al sistema a quedar por debajo; si hay varios, el de mayor caudal.
        // Se busca en una malla sobre todo el tramo y se afina por bisección.
        double qBajo = -1.0;
        double qAlto = 0.0;
        double mejorExceso = -HUGE_VAL;
        double qMejor = 0.0;
        // Scanning runs downward from qMaximo, so the first point where the pump meets or beats
        // the system is the highest-flow crossing. That point becomes the lower bracket, and the
        // next grid point up becomes the upper one.
        for (int i = MALLA; i >= 0; --i)
        {
            const double q = qMaximo * i / MALLA;
            const auto p = exceso(q);
            if (!p.mensaje.empty())
            {
                r.error = p.mensaje;
                return r;
            }
            const double e = diferencia(p);
            // The largest excess seen is kept, together with its flow, so the error can report the
            // smallest shortfall when no point has e ≥ 0.
            if (e > mejorExceso)
            {
                mejorExceso = e;
                qMejor = q;
            }
            if (e >= 0.0)
            {
                qBajo = q;
                // When i = MALLA this upper bracket lies one step beyond qMaximo.
                qAlto = qMaximo * (i + 1) / MALLA;
                break;
            }
        }
        if (qBajo < 0.0)
        {
            r.error = "La bomba no alcanza la cabeza del sistema: su cabeza queda por debajo de "
                      "la que pide la tubería con cualquier caudal (le faltan al menos "
                      + Faltante(-mejorExceso, qMejor * 1000.0);
            return r;
        }
        // Throughout the loop the pump is at or above the system at qBajo and below it at qAlto.
        while (r.pasadas < MAXIMO_PASADAS)
        {
            ++r.pasadas;
            const double Q = 0.5 * (qBajo + qAlto);
            const auto p = exceso(Q);
            if (!p.mensaje.empty())
            {
                r.error = p.mensaje;
                return r;
            }
            const double e = diferencia(p);
            // Equality with a bracket end means the midpoint can no longer move in floating point,
            // so it is accepted as converged.
            if (std::fabs(e) < PRECISION || Q == qBajo || Q == qAlto)
            {
                // A crossing at zero flow is not reported as an operating point; the loop exits to
                // the error below.
                if (!(Q > 0.0))
                {
                    break;
                }
                r.caudal = Q;
                r.velocidad = p.V;
                r.altura = p.bomba;
                r.perdidasFriccion = p.hf;
                r.perdidasMenores = p.hm;
                r.factor = p.f;
                return r;
            }
            (e > 0.0 ? qBajo : qAlto) = Q;
        }
        r.error = "No hay punto de funcionamiento con caudal positivo";
        return r;
    }
    catch (const TErrorFluvanta&)
    {
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
