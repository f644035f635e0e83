#pragma once

#include "Nucleo/TMedida.h"

// Programa 6: rugosidad absoluta de una tubería a partir de un caudal medido
// (2g = 19.62 m/s² en este programa). Cada paso envuelve su error con su
// etiqueta (" [CalcularVel] ", ...).
struct TDatosCalibracionSimples
{
    TMedida caudal;
    TMedida diametro;
    TMedida longitud;
    TMedida cabeza; // H
    TMedida densidad;
    TMedida viscosidad;
    double coefMenores = 0.0;
};

class TCalibracionSimples
{
public:
    explicit TCalibracionSimples(const TDatosCalibracionSimples& datos);

    // Lanza TErrorFluvanta con el mensaje de la primera prueba que falla.
    static void Validar(const TDatosCalibracionSimples& datos);

    double CalcularVel() const;       // m/s
    double CalcularHm() const;        // m
    double CalcularHf() const;        // m
    double CalcularFfriccion() const; // adimensional
    double CalcularReynolds() const;  // adimensional
    double CalcularKs() const;        // m

    // Rugosidad calibrada (m); lanza "Error calculando la rugosidad .\n" más
    // el texto del paso que falló.
    double Calcular() const;

    static constexpr double DOS_G = 19.62; // m/s², solo en este programa

private:
    double Q_;   // m³/s
    double D_;   // m
    double L_;   // m
    double H_;   // m
    double rho_; // kg/m³
    double mu_;  // Pa·s
    double km_;
};
