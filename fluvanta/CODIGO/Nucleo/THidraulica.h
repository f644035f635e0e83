#pragma once

// Propiedades del agua y factor de fricción con Newton-Raphson, la versión
// que dibuja el diagrama de Moody (g = 9.8 m/s²).
class THidraulica
{
public:
    THidraulica();

    double Gravedad() const { return gravedad_; } // m/s²

    double Temperatura() const { return temperatura_; } // °C

    double Viscosidad() const { return viscosidad_; } // m²/s, cinemática

    // Lanza "La temperatura debe estar entre 0 y 100 Grados Cº" fuera de
    // 0..100 y deja la temperatura anterior.
    void SetTemperatura(double temperatura);

    // 64/Re si Re < 2000, transición cúbica hasta 4000, Newton-Raphson sobre
    // 1/√f desde f = 0.012 (hasta |Δx| <= 1e-6) por encima. Lanza con la
    // etiqueta "[FactorDeFriccion]:\n".
    double FactorDeFriccion(double D, double ks, double Re) const;

private:
    double gravedad_ = 9.8;
    double temperatura_ = 15.0;
    double viscosidad_ = 0.0;
};
