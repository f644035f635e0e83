/*
 * Describes tank shapes: a cylinder given by diameter and height, and a flat prism given by
 * length, width and height. Each shape resolves variable names to its fields through Campo, which
 * the getters, setters and AplicarOperacion share, so a name unknown to Campo throws in the same
 * way on every path. The constructors and SetDimensiones store dimensions without checking them;
 * Validar is the call that rejects non-positive values.
 */
#include "Logica/TGeometriaTanque.h"

#include "Comun/Excepciones.h"

#include <numbers>

TGeometriaCilindro::TGeometriaCilindro(std::string id_, double d, double h)
    : TGenericGeometriaTanque(std::move(id_))
    , diametro(d)
    , altura(h)
{
}

double TGeometriaCilindro::GetArea() const
{
    // Cross-section π·d²/4; a diameter of 2 m gives about 3.14 m².
    return std::numbers::pi * diametro * diametro / 4.0;
}

void TGeometriaCilindro::SetDimensiones(double d, double h)
{
    diametro = d;
    altura = h;
}

void TGeometriaCilindro::Validar() const
{
    // Written as a negated comparison so that NaN fails too, along with zero and negatives.
    if (!(diametro > 0.0))
    {
        throw TExcepcion("El diámetro del tanque " + GetID() + " debe ser mayor a 0");
    }
    if (!(altura > 0.0))
    {
        throw TExcepcion("La altura del tanque " + GetID() + " debe ser mayor a 0");
    }
}

std::unique_ptr<TGenericGeometriaTanque> TGeometriaCilindro::Clonar() const
{
    // A new, separate shape with the same ID and dimensions.
    return std::make_unique<TGeometriaCilindro>(GetID(), diametro, altura);
}

double* TGeometriaCilindro::Campo(const std::string& v)
{
    // Returns a pointer to the named field or null; names must match exactly, so "diametro" in
    // lower case is not found.
    return v == "DIAMETRO" ? &diametro : v == "ALTURA" ? &altura : nullptr;
}

double TGeometriaCilindro::GetValorVariable(const std::string& variable) const
{
    // Campo is non-const; this path only reads through the pointer it returns.
    double* c = const_cast<TGeometriaCilindro*>(this)->Campo(variable);
    if (c == nullptr)
    {
        throw TExcepcion("La variable " + variable + " no está definida para el cilindro");
    }
    return *c;
}

void TGeometriaCilindro::SetValorVariable(const std::string& variable, double valor)
{
    double* c = Campo(variable);
    if (c == nullptr)
    {
        throw TExcepcion("La variable " + variable + " no está definida para el cilindro");
    }
    *c = valor;
}

void TGeometriaCilindro::AplicarOperacion(TOperacionGrupo op,
                                          const std::string& variable,
                                          double valor)
{
    // Division by zero is refused before anything is read; an unknown variable then throws from
    // GetValorVariable, also before any field changes.
    if (op == TOperacionGrupo::Division && valor == 0.0)
    {
        throw TExcepcion("No se puede dividir entre 0");
    }
    // Reads the field, combines it with valor and writes it back; the new value is not checked
    // here, only by Validar.
    SetValorVariable(variable, ResultadoOperacion(op, GetValorVariable(variable), valor));
}

TGeometriaPrisma::TGeometriaPrisma(std::string id_, double l, double a, double h)
    : TGenericGeometriaTanque(std::move(id_))
    , largo(l)
    , ancho(a)
    , altura(h)
{
}

void TGeometriaPrisma::SetDimensiones(double l, double a, double h)
{
    largo = l;
    ancho = a;
    altura = h;
}

void TGeometriaPrisma::Validar() const
{
    // Checks run height, then width, then length, so when several are bad the message names the
    // height.
    if (!(altura > 0.0))
    {
        throw TExcepcion("La altura del tanque " + GetID() + " debe ser mayor a 0");
    }
    if (!(ancho > 0.0))
    {
        throw TExcepcion("El ancho del tanque " + GetID() + " debe ser mayor a 0");
    }
    if (!(largo > 0.0))
    {
        throw TExcepcion("El largo del tanque " + GetID() + " debe ser mayor a 0");
    }
}

std::unique_ptr<TGenericGeometriaTanque> TGeometriaPrisma::Clonar() const
{
    return std::make_unique<TGeometriaPrisma>(GetID(), largo, ancho, altura);
}

double* TGeometriaPrisma::Campo(const std::string& v)
{
    // The prism knows ALTURA, ANCHO and LARGO; DIAMETRO is not recognised here.
    return v == "ALTURA" ? &altura : v == "ANCHO" ? &ancho : v == "LARGO" ? &largo : nullptr;
}

double TGeometriaPrisma::GetValorVariable(const std::string& variable) const
{
    double* c = const_cast<TGeometriaPrisma*>(this)->Campo(variable);
    if (c == nullptr)
    {
        throw TExcepcion("La variable " + variable + " no está definida para el prisma plano");
    }
    return *c;
}

void TGeometriaPrisma::SetValorVariable(const std::string& variable, double valor)
{
    double* c = Campo(variable);
    if (c == nullptr)
    {
        throw TExcepcion("La variable " + variable + " no está definida para el prisma plano");
    }
    *c = valor;
}

void TGeometriaPrisma::AplicarOperacion(TOperacionGrupo op,
                                        const std::string& variable,
                                        double valor)
{
    if (op == TOperacionGrupo::Division && valor == 0.0)
    {
        throw TExcepcion("No se puede dividir por cero");
    }
    // Same read, combine and write sequence as the cylinder, through the prism's Campo names.
    SetValorVariable(variable, ResultadoOperacion(op, GetValorVariable(variable), valor));
}
