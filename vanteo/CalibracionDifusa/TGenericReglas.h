#pragma once

#include <string>

// Base de reglas de una calibración difusa: cada combinación de un conjunto de
// cada entrada elige una regla con cuatro nombres de conjuntos de salida.
class TGenericReglas
{
public:
    virtual ~TGenericReglas() = default;

    // Lee las reglas de un archivo de texto.
    virtual void CargarReglas(const std::string& archivo) = 0;
    // Elige la regla de los cuatro conjuntos de entrada y guarda sus salidas.
    virtual void SetConjuntos(const std::string& conjuntoDeltaQ,
                              const std::string& conjuntoDeltaP,
                              const std::string& conjuntoPresion,
                              const std::string& conjuntoVelocidad) = 0;
    // Salidas de la regla elegida, en el orden de las columnas.
    virtual const std::string& GetSalida1() const = 0;
    virtual const std::string& GetSalida2() const = 0;
    virtual const std::string& GetSalida3() const = 0;
    virtual const std::string& GetSalida4() const = 0;
    virtual int GetNumReglas() const = 0;
};
