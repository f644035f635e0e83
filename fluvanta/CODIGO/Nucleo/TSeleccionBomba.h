#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

// Programa 7: punto de funcionamiento de una bomba de curva
// H = A·Q² + B·Q + C que impulsa un fluido por una tubería del punto 1 al 2.
struct TDatosSeleccionBomba
{
    TMedida H1, Z1, H2, Z2; // cabezas y cotas, como presión
    TMedida diametro;
    TMedida rugosidad;
    TMedida longitud;
    double coefMenores = 0.0;
    TMedida densidad;
    TMedida viscosidad;
    TMedida A; // s²/m⁵
    TMedida B; // s/m²
    TMedida C; // m
};

struct TResultadoSeleccionBomba : TResultadoPrograma
{
    double caudal = 0.0;           // m³/s
    double velocidad = 0.0;        // m/s
    double altura = 0.0;           // m, cabeza de la bomba en el punto
    double perdidasFriccion = 0.0; // m
    double perdidasMenores = 0.0;  // m
    double factor = 0.0;
    int pasadas = 0;
};

class TSeleccionBomba
{
public:
    explicit TSeleccionBomba(TDatosSeleccionBomba datos);

    void Validar() const;

    // Cruce de las curvas en todo el tramo de caudales en que la bomba da
    // cabeza positiva: malla para encerrar el cruce de mayor caudal en que la
    // bomba pasa a quedar por debajo del sistema y bisección hasta que las
    // cabezas difieran menos de 1e-7 m. Si la bomba no supera al sistema con
    // ningún caudal, lo dice con lo que le falta.
    TResultadoSeleccionBomba Calcular() const;

    static constexpr int MAXIMO_PASADAS = 10'000;

private:
    TDatosSeleccionBomba datos_;
};
