#pragma once

#include <chrono>

// Cronómetro de los cálculos sobre un reloj monótono.
class TManageTime
{
public:
    enum Unidad
    {
        Milisegundos = 0,
        Segundos = 1,
        Minutos = 2,
        Horas = 3,
        Dias = 4
    };

    explicit TManageTime(int unidad);

    void Reiniciar() { inicio = std::chrono::steady_clock::now(); }

    // Tiempo transcurrido desde la creación o el último reinicio, en la unidad elegida.
    double Transcurrido() const;
    // Fracción de día a la unidad elegida; otra unidad lanza "[TManageTime.Convert]".
    double Convertir(double diasFraccion) const;

private:
    int unidad;
    std::chrono::steady_clock::time_point inicio;
};
