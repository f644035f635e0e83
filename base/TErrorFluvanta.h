#pragma once

#include <stdexcept>
#include <string>

// Error de Fluvanta con su texto en español y su rastro de etiquetas
// ("[factorDeFriccion]:\n..."). Es la clase de todo error que los
// formularios muestran al usuario.
class TErrorFluvanta : public std::runtime_error
{
public:
    explicit TErrorFluvanta(const std::string& texto)
        : std::runtime_error(texto)
    {
    }
};

// Fallo aritmético (división por cero, logaritmo o raíz fuera de dominio,
// desbordamiento): los cálculos lo detectan antes de producir inf o NaN.
class TErrorAritmetico : public TErrorFluvanta
{
public:
    using TErrorFluvanta::TErrorFluvanta;
};

// Relanza la excepción en curso anteponiendo la etiqueta a su texto y
// conservando su clase (aritmética o general). Solo dentro de un catch.
[[noreturn]] void RelanzarConEtiqueta(const std::string& etiqueta);

// Igual que la anterior, pero reemplaza el texto en vez de anteponerle algo.
[[noreturn]] void RelanzarConTexto(const std::string& texto);
