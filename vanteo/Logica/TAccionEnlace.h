#pragma once

#include <string>

// Lo que un control o una regla hace con un enlace: cambiar su estado (abierto
// o cerrado) o su ajuste (la consigna de una válvula, la velocidad relativa de
// una bomba; el de una válvula de propósito general es una curva de pérdidas,
// por su ID entre las de TControlesRed::Curvas). Los valores van en las
// unidades del modelo (m, m³/s).
struct TAccionEnlace
{
    enum class TTipo
    {
        Estado,
        Ajuste
    };

    std::string enlace;
    TTipo tipo = TTipo::Estado;
    bool abierto = true; // con tipo Estado
    double ajuste = 0.0; // con tipo Ajuste
    std::string curva;   // con tipo Ajuste, en una válvula de propósito general

    static TAccionEnlace Estado(std::string enlace, bool abierto)
    {
        return {std::move(enlace), TTipo::Estado, abierto, 0.0, {}};
    }

    static TAccionEnlace Ajuste(std::string enlace, double valor)
    {
        return {std::move(enlace), TTipo::Ajuste, true, valor, {}};
    }

    static TAccionEnlace Curva(std::string enlace, std::string curva)
    {
        return {std::move(enlace), TTipo::Ajuste, true, 0.0, std::move(curva)};
    }

    bool operator==(const TAccionEnlace&) const = default;
};
