#pragma once

#include "Comun/Excepciones.h"

class THidraulica;
class TTubo;

VANTEO_EXCEPCION_PROPAGABLE(CalidadException);

// Transformaciones de calidad del agua a lo largo de un tubo, con el caudal
// del paso actual: decaimiento de primer orden con coeficiente de pared por
// correlaciones de Sherwood, tiempo de viaje y distancia. Todo transformado de
// un tubo sin caudal da 0.
class TCalidad
{
public:
    explicit TCalidad(const THidraulica& hidraulica);

    void SetCoeficientes(double difusividad, double kb, double kw);

    double GetDifusividad() const { return difusividad; }

    double GetKb() const { return kb; }

    double GetKw() const { return kw; }

    // Coeficiente global de decaimiento del tubo (1/día).
    double CalcularK(const TTubo& tubo) const;
    // Concentración a la salida del tubo.
    double CalcularConcentracion(const TTubo& tubo, double c) const;
    // Edad a la salida (s).
    double CalcularEdad(const TTubo& tubo, double edad) const;
    // Distancia recorrida a la salida (m).
    double CalcularDistancia(const TTubo& tubo, double d) const;
    double PasarTrazador(const TTubo& tubo, double v) const;
    // c·exp(−k·t/86 400), t en s y k en 1/día.
    static double Decaimiento(double t, double k, double c);

private:
    const THidraulica& hidraulica;
    double difusividad = 1.26e-9; // m²/s
    double kb = 0.55;             // 1/día
    double kw = 0.15;             // m/día
};
