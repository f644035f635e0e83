#include "Nucleo/TSeleccionBomba.h"

#include "Nucleo/Aritmetica.h"
#include "Nucleo/HidraUtils.h"
#include "Nucleo/TErrorFluvanta.h"
#include "Nucleo/UntHydraulicUtils.h"

#include <cmath>
#include <numbers>
#include <utility>

using HidraUtils::DOS_G;

namespace
{
constexpr double CAUDAL_INICIAL = 0.01; // m³/s
constexpr double PRECISION = 1e-7;      // m

struct TPunto
{
    double V, f, hf, hm, sistema, bomba;
    std::string mensaje;
};
} // namespace

TSeleccionBomba::TSeleccionBomba(TDatosSeleccionBomba datos)
    : datos_(std::move(datos))
{
}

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
            const auto iterado =
                UntHydraulicUtils::factorFriccionNewton(10, 1e-7, Dividir(p.V * D, nu), ks, D);
            p.mensaje = iterado.mensaje;
            p.f = iterado.f;
            p.hf = Finito(p.V * p.V / DOS_G * (L / D) * p.f);
            p.hm = Finito(p.V * p.V * km / DOS_G);
            p.sistema = (z2 + h2) - (z1 + h1) + p.hf + p.hm;
            p.bomba = Finito(A * Q * Q + B * Q + C);
            return p;
        };

        double Q = CAUDAL_INICIAL;
        const auto inicial = punto(Q);
        if (inicial.mensaje.empty() && inicial.bomba < inicial.sistema)
        {
            r.error = "La bomba no alcanza la cabeza del sistema: con 10 L/s su cabeza ya es "
                      "menor a la que pide la tubería";
            return r;
        }
        int k = 1;
        double paso = 10.0;
        bool creciente = true;
        while (r.pasadas < MAXIMO_PASADAS)
        {
            ++r.pasadas;
            const auto p = punto(Q);
            if (!p.mensaje.empty())
            {
                r.error = p.mensaje;
                return r;
            }
            if (std::fabs(p.sistema - p.bomba) < PRECISION)
            {
                r.caudal = Q;
                r.velocidad = p.V;
                r.altura = p.bomba;
                r.perdidasFriccion = p.hf;
                r.perdidasMenores = p.hm;
                r.factor = p.f;
                return r;
            }
            if ((creciente && p.sistema > p.bomba) || (!creciente && p.bomba > p.sistema))
            {
                // Se pasó el cruce de las curvas: se invierte y se achica el paso.
                creciente = !creciente;
                --k;
                paso = std::pow(10.0, k) * (creciente ? 1.0 : -1.0);
            }
            const double siguiente = Q + paso;
            if (siguiente == Q)
            {
                r.error = "No se alcanzó la precisión de 1E-7 en el punto de funcionamiento";
                return r;
            }
            Q = siguiente;
            if (Q <= 0)
            {
                r.error = "No hay punto de funcionamiento con caudal positivo";
                return r;
            }
        }
        r.error = "Demasiadas iteraciones";
    }
    catch (const TErrorFluvanta&)
    {
        r.error = "Inconsistencia en los datos";
    }
    return r;
}
