#pragma once

#include <string>

// Escritura de resultados con un número fijo de cifras significativas. Cada
// ventana usa una instancia construida con el separador decimal regional.
// Un valor no finito se escribe siempre "??????".
class TFormato
{
public:
    explicit TFormato(char separador = '.')
        : separador_(separador)
    {
    }

    char Separador() const { return separador_; }

    // x con n cifras significativas; notación científica si la parte entera
    // tiene más de n dígitos o si 0 < |x| < 0.1.
    std::string FormatoCifras(int n, double x) const;

    // Mantisa m (1 <= |m| < 10) redondeada a n - 1 decimales y exponente:
    // "1.234 E-3" para (4, 0.001234).
    std::string FormatoCientifico(int n, double x) const;

    // x redondeado a 2 decimales con "´" antes de los millones y un blanco
    // antes de los miles: "1´234 567.89".
    std::string FormatoMiles(double x) const;

    // x redondeado a n decimales, empates al par.
    static double Redondear(int n, double x);

    // Texto de un real con el separador de esta instancia (hasta 15 cifras).
    std::string Texto(double x) const;

private:
    char separador_;
};
