/*
 * Turns the text of the physical-property and water-quality fields into numbers, writes them into
 * the shared THidraulica, and formats the current values back as text. Each setter parses every
 * field and checks its range before calling any THidraulica setter. A bad field therefore throws
 * TExcepcion before anything is written. The getters only format what THidraulica currently holds.
 */
#include "Presentacion/TEdicionPropiedades.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/THidraulica.h"

namespace
{
// Parses one field. An exception from LeerNumero is handed to RelanzarConEtiqueta with the field
// name plus ":", so the message the user sees names the failing field.
double Leer(const std::string& campo, const std::string& texto)
{
    try
    {
        return LeerNumero(texto);
    }
    catch (...)
    {
        RelanzarConEtiqueta(campo + ":", " ");
    }
}
} // namespace

TEdicionPropiedades::TEdicionPropiedades(THidraulica& hidraulica_)
    : hidraulica(hidraulica_)
{
}

void TEdicionPropiedades::SetFisicas(const std::string& gravedad, const std::string& temperatura)
{
    const double g = Leer("Gravedad", gravedad);
    // Both fields are parsed before either is checked, so a non-numeric temperature is reported
    // even when the gravity is also out of range.
    const double t = Leer("Temperatura", temperatura);
    // Writing !(g > 0) instead of g <= 0 also rejects a NaN gravity.
    if (!(g > 0))
    {
        throw TExcepcion("La gravedad debe ser mayor que 0");
    }
    // La temperatura se comprueba (y se pone) primero: si falla, nada cambió.
    // Sin cambiarla, la viscosidad propia de un fluido importado se conserva.
    if (t != hidraulica.GetTemperatura() || !hidraulica.GetViscosidadPropia())
    {
        hidraulica.SetTemperatura(t);
    }
    // Gravity is written after the temperature, so a failure inside SetTemperatura leaves gravity
    // untouched as well.
    hidraulica.SetGravedad(g);
}

void TEdicionPropiedades::SetCalidad(const std::string& difusividad,
                                     const std::string& kb,
                                     const std::string& kw)
{
    const double d = Leer("Difusividad Molecular", difusividad);
    // Kb gets no range check: any number, including a negative one, is accepted.
    const double b = Leer("Kb", kb);
    const double w = Leer("Kw", kw);
    // As with gravity, the negated comparison also rejects NaN.
    if (!(d > 0))
    {
        throw TExcepcion("La difusividad molecular debe ser mayor que 0");
    }
    if (w < 0)
    {
        throw TExcepcion("El coeficiente de reacción con la pared no puede ser negativo");
    }
    // The three setters run only after every check has passed.
    hidraulica.SetDifusividad(d);
    hidraulica.SetKb(b);
    hidraulica.SetKw(w);
}

std::string TEdicionPropiedades::Gravedad() const
{
    return FormatearNumero(hidraulica.GetGravedad());
}

std::string TEdicionPropiedades::Temperatura() const
{
    return FormatearNumero(hidraulica.GetTemperatura());
}

std::string TEdicionPropiedades::Viscosidad() const
{
    return FormatearNumero(hidraulica.GetViscosidad());
}

std::string TEdicionPropiedades::Difusividad() const
{
    return FormatearNumero(hidraulica.GetDifusividad());
}

std::string TEdicionPropiedades::Kb() const
{
    return FormatearNumero(hidraulica.GetKb());
}

std::string TEdicionPropiedades::Kw() const
{
    return FormatearNumero(hidraulica.GetKw());
}
