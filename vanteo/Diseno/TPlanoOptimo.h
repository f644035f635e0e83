#pragma once

class TGenericEcuacion2D;
class TRed;

// Superficie de presión óptima: la LGH ideal de cada nudo, que baja por la
// curva elegida desde la carga del embalse hasta la carga terminal (la cota más
// alta de la red más la presión mínima) en los extremos de la red.
class TPlanoOptimo
{
public:
    static constexpr double kPresionMinimaPorDefecto = 10.0; // m

    double GetPresionMinimaDiseno() const { return presionMinima; }

    void SetPresionMinimaDiseno(double p) { presionMinima = p; }

    // Cota más alta de los nudos de la red más la presión mínima.
    double GetLGHTerminal(const TRed& red) const;

    // LGH ideal de cada nudo. Necesita una solución permanente con los tubos
    // orientados (OrientarTubos) y las distancias de CalcularDistanciaMinimaRed.
    // Recorre una vez el grafo entero con el trazador inverso (que detecta los
    // ciclos) y después sólo el cono de aguas arriba de cada nudo terminal: el
    // costo crece con los conos, no con terminales por nudos. Un nudo sin
    // distancia finita (el agua no llega) toma la carga terminal; una carga
    // ideal no finita lanza nombrando la ecuación y el nudo.
    void CalcularSuperficie(TRed& red, TGenericEcuacion2D& ecuacion) const;

private:
    double presionMinima = kPresionMinimaPorDefecto;
};
