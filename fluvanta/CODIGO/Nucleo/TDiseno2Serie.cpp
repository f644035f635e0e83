/*
 * Designs a pipe as two diameters in series. TDisenoSimples first picks the commercial diameter D1
 * for the head H − z2. The next smaller listed diameter becomes D2. A bisection on the length of
 * the D1 stretch then finds the split whose total loss matches the head. The minor-loss
 * coefficient is shared between the two stretches in proportion to their lengths.
 */
#include "Nucleo/TDiseno2Serie.h"

#include "Nucleo/HidraUtils.h"
#include "base/TErrorFluvanta.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <cmath>
#include <utility>

TDiseno2Serie::TDiseno2Serie(TDatosDisenoSimples datos)
    : datos_(std::move(datos))
{
}

void TDiseno2Serie::Validar() const
{
    TDisenoSimples::Validar(datos_);
    Unidades::ValidarDiametros(datos_.diametros);
}

TResultadoDiseno2Serie TDiseno2Serie::Calcular() const
{
    TResultadoDiseno2Serie r;
    try
    {
        // La cabeza disponible es H - z2; el diseño simple se hace con llegada 0.
        const double H = datos_.cabezaTotal.MetrosDeAgua() - datos_.cabezaLlegada.MetrosDeAgua();
        TDatosDisenoSimples simple = datos_;
        simple.cabezaTotal = {H, "Metros de agua"};
        simple.cabezaLlegada = {0.0, "Metros de agua"};
        const auto disenoSimple = TDisenoSimples(simple).Calcular();
        if (!disenoSimple.Exito())
        {
            // Sin diseño comercial no hay diámetro de partida.
            r.error = disenoSimple.error;
            r.avisos = disenoSimple.avisos;
            return r;
        }
        const auto& lista = datos_.diametros;
        const double D1 = disenoSimple.comercial.diametro;
        // The design's diameter must equal a list entry exactly. When it is the first entry, there
        // is no smaller diameter to pair with it.
        const auto pos = std::find(lista.begin(), lista.end(), D1);
        if (pos == lista.begin() || pos == lista.end())
        {
            r.error =
                "No hay diámetro menor al diseño inicial: " + TextoNumerico::RealATexto(D1, '.');
            return r;
        }
        const double D2 = *(pos - 1);

        // Bisección en la longitud del tramo 1: L1 = L da menos pérdida que H
        // (D1 alcanza) y L1 = 0 da más (D2 no alcanza).
        const double L = datos_.longitud.SI();
        const double ks = datos_.rugosidad.SI();
        const double km = datos_.coefMenores;
        const double Q = datos_.caudal.SI();
        const double nu = datos_.viscosidad.SI() / datos_.densidad.SI();
        double L1 = L;
        double L2 = 0.0;
        double c = L / 2.0;
        // b starts 1 m off H so the loop runs at least once. The first pass moves L1 down by c, to
        // L/2 and L/2.
        double b = H - 1.0;
        while (std::fabs(b - H) > TOLERANCIA)
        {
            // Stops when the step has shrunk below 1e-12·L or the iteration limit is passed.
            // Either way, no split reached the head within the tolerance.
            if (++r.iteraciones > MAXIMO_BISECCIONES || c < 1e-12 * L)
            {
                r.error = "No se logró repartir la longitud entre los dos diámetros: la cabeza "
                          "disponible queda fuera de las pérdidas con uno solo de ellos";
                return r;
            }
            // Loss above H means too much of the smaller D2, so the step moves length from D2 back
            // to D1. After a first pass at L/2, the next goes to 3L/4 or L/4.
            if (b > H)
            {
                L1 += c;
                L2 -= c;
            }
            else
            {
                L1 -= c;
                L2 += c;
            }
            // With km = 2 and L1 = 0.75·L, the stretches get 1.5 and 0.5.
            r.coefMenores1 = km * L1 / L;
            r.coefMenores2 = km * L2 / L;
            b = HidraUtils::perdidaTotal(L1, nu, ks, r.coefMenores1, Q, D1)
                + HidraUtils::perdidaTotal(L2, nu, ks, r.coefMenores2, Q, D2);
            c /= 2.0;
        }
        r.diametro1 = D1;
        r.diametro2 = D2;
        r.longitud1 = L1;
        r.longitud2 = L2;
    }
    catch (const TErrorFluvanta& e)
    {
        r.error = e.what();
    }
    return r;
}
