#pragma once

#include "base/TErrorFluvanta.h"

#include <string>

// Error del modelo de riego (datos fuera de rango, búsquedas que no
// convergen, red que no es un árbol...), con su texto en español y su rastro
// de etiquetas.
class TErrorRiego : public TErrorFluvanta
{
public:
    using TErrorFluvanta::TErrorFluvanta;
};

// Un número ilegible en un campo de datos o en un archivo.
class TErrorConversion : public TErrorFluvanta
{
public:
    using TErrorFluvanta::TErrorFluvanta;
};

// Error de lectura de un archivo, con la línea (desde 1) en que ocurrió.
// Conserva el nombre de clase de la causa.
class TErrorLectura : public TErrorFluvanta
{
public:
    TErrorLectura(const std::string& texto, int linea, std::string clase)
        : TErrorFluvanta(texto)
        , linea_(linea)
        , clase_(std::move(clase))
    {
    }

    int Linea() const { return linea_; }

    const std::string& Clase() const { return clase_; }

private:
    int linea_;
    std::string clase_;
};

// El usuario pidió detener el cálculo de los submódulos.
class TCalculoDetenido : public TErrorRiego
{
public:
    TCalculoDetenido()
        : TErrorRiego("Cálculo cancelado por el usuario")
    {
    }
};

// Nombre de clase de cada clase de error, para el rastro interno: uno fijo por
// tipo ("EConvertError" para los números ilegibles, "EInvalidOp" para los
// fallos aritméticos, "Exception" para los demás). No se muestra al usuario.
std::string NombreClaseError(const std::exception& e);

// El texto sin las etiquetas internas "[Clase.Operacion]:".
std::string SinEtiquetas(const std::string& texto);

// prefijo + texto sin etiquetas, la forma de los mensajes de error de Sarvel
// ("Error:\n", "Error 1:   \n", "Error:   \n"...).
std::string MensajeError(const std::string& prefijo, const std::exception& e);

// Lee un real de un campo de datos (acepta "." y ","); lanza TErrorConversion
// "'texto' no es un número real válido" si el texto no es un número finito.
double LeerReal(const std::string& texto);

// Lee un entero; lanza TErrorConversion "'texto' no es un número entero válido".
int LeerEntero(const std::string& texto);
