/*
 * Holds the step clock. The setters keep the current step inside 0..numeroPasos−1.
 */
#include "Logica/TControlTime.h"

#include "Comun/Excepciones.h"

TControlTime& TControlTime::Instance()
{
    static TControlTime instancia;
    return instancia;
}

void TControlTime::SetNumeroPasos(int n)
{
    Asegurar(n >= 1, "Assertion failure", "Logica/ControlTime");
    numeroPasos = n;
    if (pasoActual >= numeroPasos)
    {
        // Cutting the count to 3 while at step 5 sends the clock back to step 0.
        pasoActual = 0;
    }
}

void TControlTime::SetPasoActual(int i)
{
    Asegurar(i >= 0 && i < numeroPasos, "Assertion failure", "Logica/ControlTime");
    pasoActual = i;
}

void TControlTime::Reiniciar()
{
    pasoActual = 0;
    numeroPasos = 1;
}
