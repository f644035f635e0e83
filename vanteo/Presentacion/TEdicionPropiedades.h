#pragma once

#include <string>

class THidraulica;

// Reglas de "Propiedades Fisicas" y "Opciones - Calidad del Agua", sin
// ventanas: los textos de los campos se leen y se comprueban todos antes de
// cambiar nada; un fallo lanza TExcepcion con el mensaje que se muestra.
class TEdicionPropiedades
{
public:
    explicit TEdicionPropiedades(THidraulica& hidraulica);

    // Gravedad (m/s²) y temperatura (°C); la viscosidad sigue a la temperatura.
    // Una gravedad no mayor que 0: "La gravedad debe ser mayor que 0".
    void SetFisicas(const std::string& gravedad, const std::string& temperatura);
    // Difusividad molecular (m²/s, > 0), kb (1/día) y kw (m/día, >= 0).
    void SetCalidad(const std::string& difusividad, const std::string& kb, const std::string& kw);

    // Los valores en uso, con "." y sin redondear.
    std::string Gravedad() const;
    std::string Temperatura() const;
    std::string Viscosidad() const;
    std::string Difusividad() const;
    std::string Kb() const;
    std::string Kw() const;

private:
    THidraulica& hidraulica;
};
