#pragma once

// Reloj de pasos de la simulación: el paso actual y el número de pasos. Todo
// elemento lee y escribe sus valores por paso en el paso actual.
//
// Una instancia por proceso (Instance); las pruebas pueden crear la suya. La
// simulación en periodo extendido (patrones, TControlDinamico) se apoya en esta
// clase sin cambiarla: fija el número de pasos y avanza el paso actual.
class TControlTime
{
public:
    static TControlTime& Instance();

    int GetPasoActual() const { return pasoActual; }

    int GetNumeroPasos() const { return numeroPasos; }

    // n >= 1; si el paso actual queda fuera, vuelve a 0. AssertionException si n < 1.
    void SetNumeroPasos(int n);
    // 0 <= i < numeroPasos; si no, AssertionException ("Assertion failure", Logica/ControlTime).
    void SetPasoActual(int i);
    // Vuelve al estado inicial: un paso, paso actual 0.
    void Reiniciar();

private:
    int pasoActual = 0;
    int numeroPasos = 1;
};
