#pragma once

#include "Logica/TControlesRed.h"

#include <optional>
#include <string>

// Qué es cada elemento que nombran los controles: lo da la red (o el archivo
// que se importa) para que el lector compruebe los nombres y los tipos.
class TCatalogoControles
{
public:
    enum class TNudo
    {
        Union,
        Embalse,
        Tanque
    };
    enum class TEnlace
    {
        Tubo,
        Bomba,
        ValvulaPresion, // su ajuste es una presión
        ValvulaCaudal,  // su ajuste es un caudal
        Valvula,        // su ajuste no tiene unidades (coeficiente, apertura)
        ValvulaCurva    // su ajuste es una curva de pérdidas, por su ID
    };

    virtual ~TCatalogoControles() = default;
    virtual std::optional<TNudo> Nudo(const std::string& id) const = 0;
    virtual std::optional<TEnlace> Enlace(const std::string& id) const = 0;

    // Puntos de la curva de pérdidas id (caudal m³/s, pérdida m), o nulo si
    // no la hay.
    virtual const TPuntosCurva* Curva(const std::string&) const { return nullptr; }
};

// Unidades del texto: cuánto vale en el modelo (m, m³/s) una unidad de
// longitud, de presión y de caudal del texto. Por omisión, m, m y L/s.
struct TUnidadesControles
{
    double longitud = 1.0;
    double presion = 1.0;
    double caudal = 0.001;
};

// Lee y escribe controles y reglas en el formato de texto de intercambio:
//   LINK <enlace> OPEN|CLOSED|<ajuste> AT TIME <horas o h:mm[:ss]>
//   LINK <enlace> OPEN|CLOSED|<ajuste> AT CLOCKTIME <h[:mm[:ss]]> [AM|PM]
//   LINK <enlace> OPEN|CLOSED|<ajuste> IF NODE <nudo> ABOVE|BELOW <valor>
//   RULE <id> / IF / AND / OR / THEN / ELSE / PRIORITY
// ";" empieza un comentario; las cabeceras [CONTROLS] y [RULES] se ignoran. El
// ajuste de una válvula de propósito general es el ID de una curva del
// catálogo; lo leído lleva en sus curvas las que nombran sus acciones.
class TLectorControles
{
public:
    explicit TLectorControles(const TCatalogoControles& catalogo_,
                              TUnidadesControles unidades_ = {})
        : catalogo(catalogo_)
        , unidades(unidades_)
    {
    }

    // El texto entero o nada: con algún error lanza TExcepcion con una línea
    // por error, "Línea <n>: <causa>", y no devuelve nada.
    TControlesRed Leer(const std::string& texto) const;

    // Texto de los controles y de las reglas, por separado (sin cabeceras),
    // con finales de línea LF.
    std::string EscribirControles(const TControlesRed& controles) const;
    std::string EscribirReglas(const TControlesRed& controles) const;

    std::string Escribir(const TControlesRed& controles) const
    {
        return EscribirControles(controles) + EscribirReglas(controles);
    }

private:
    const TCatalogoControles& catalogo;
    TUnidadesControles unidades;
};
