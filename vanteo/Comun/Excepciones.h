#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Familia de excepciones del sistema y la convención de la traza de etiquetas:
// una operación que captura un fallo antepone su etiqueta ("[TPila.Push]") al
// mensaje y relanza. Las excepciones propagables conservan su clase; cualquier
// otra se relanza como excepción simple (TExcepcion).

// Excepción simple: un mensaje en español.
class TExcepcion : public std::runtime_error
{
public:
    explicit TExcepcion(const std::string& mensaje)
        : std::runtime_error(mensaje)
    {
    }
};

// Contrato roto (nombre de variable desconocido, índice fuera de rango, clave
// repetida). El mensaje nombra la unidad de origen, p. ej. "Logica/Escenario".
class AssertionException : public TExcepcion
{
public:
    AssertionException(const std::string& mensaje, const std::string& unidad);

    const std::string& GetUnidad() const { return unidad; }

private:
    std::string unidad;
};

// Lanza AssertionException cuando la condición no se cumple (en toda compilación).
// Los textos sólo se copian al fallar.
inline void Asegurar(bool condicion, std::string_view mensaje, std::string_view unidad)
{
    if (!condicion) [[unlikely]]
    {
        throw AssertionException(std::string(mensaje), std::string(unidad));
    }
}

// Excepción cuyo texto se propaga: guarda el mensaje y el texto propagable.
class PropagableException : public TExcepcion
{
public:
    explicit PropagableException(const std::string& mensaje)
        : TExcepcion(mensaje)
        , propagable(mensaje)
    {
    }

    const std::string& GetPropagable() const { return propagable; }

    // Lanza una excepción de la misma clase con el texto dado.
    [[noreturn]] virtual void RelanzarCon(const std::string& texto) const
    {
        throw PropagableException(texto);
    }

private:
    std::string propagable;
};

// Base de las subclases propagables: aporta el relanzamiento con su propia clase.
template <class Derivada> class TPropagableDe : public PropagableException
{
public:
    using PropagableException::PropagableException;

    [[noreturn]] void RelanzarCon(const std::string& texto) const override
    {
        throw Derivada(texto);
    }
};

#define VANTEO_EXCEPCION_PROPAGABLE(Nombre)                                                        \
    class Nombre : public TPropagableDe<Nombre>                                                    \
    {                                                                                              \
    public:                                                                                        \
        using TPropagableDe<Nombre>::TPropagableDe;                                                \
    }

VANTEO_EXCEPCION_PROPAGABLE(PilaException);
VANTEO_EXCEPCION_PROPAGABLE(TimeStringException);
VANTEO_EXCEPCION_PROPAGABLE(VisualException);
VANTEO_EXCEPCION_PROPAGABLE(MenuException);

// Texto del fallo en curso, sea cual sea su tipo.
std::string MensajeDe(const std::exception& e);

// Dentro de un bloque catch: antepone la etiqueta y el separador al mensaje de
// la excepción en curso y la relanza (propagables con su clase; el resto como
// TExcepcion).
[[noreturn]] void RelanzarConEtiqueta(const std::string& etiqueta,
                                      const std::string& separador = "\n");
