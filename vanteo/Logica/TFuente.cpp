/*
 * Maps variable names to a source's values. LeerFuente answers every read: GetValorVariable passes
 * -1 for the current state and GetValorVariableEn passes the caller's step. SetValorVariable and
 * CopiarFuenteEn write the stored fields. Per-step quantities go through the virtual accessors of
 * each concrete source, and the rest are plain fields of this class.
 */
#include "Logica/TFuente.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TControlTime.h"

double TFuente::LeerFuente(const std::string& variable, int paso) const
{
    // Any negative step means the current value; 0 and up go to the per-step accessors, so paso 3
    // reads GetLGHEn(3).
    const bool actual = paso < 0;
    if (variable == "LGH" || variable == "LGH_Ideal")
    {
        return actual ? GetLGH() : GetLGHEn(paso);
    }
    if (variable == "PRESION")
    {
        return actual ? GetPresion() : GetPresionEn(paso);
    }
    if (variable == "DEMANDA")
    {
        return actual ? GetDemanda() : GetDemandaEn(paso);
    }
    // Tracer, age, concentration and origin are single stored values, so the step is ignored for
    // them.
    if (variable == "TRAZADOR")
    {
        return trazador;
    }
    if (variable == "EDAD")
    {
        return edad;
    }
    if (variable == "DISTANCIA")
    {
        return GetDistancia();
    }
    if (variable == "CONCENTRACION")
    {
        return concentracion;
    }
    if (variable == "PROCEDENCIA")
    {
        return procedencia;
    }
    // Names not matched above fall to Coordenada: a non-null pointer is the coordinate to read,
    // and null leads to the throw.
    if (const double* c = Coordenada(variable))
    {
        return *c;
    }
    throw TExcepcion("La variable " + variable + " no está definida para TFuente");
}

double TFuente::GetValorVariable(const std::string& variable) const
{
    return LeerFuente(variable, -1);
}

double TFuente::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    return LeerFuente(variable, indiceTiempo);
}

void TFuente::SetValorVariable(const std::string& variable, double valor_)
{
    // Only "LGH" is matched for head here; "LGH_Ideal", readable above, is not one of these
    // branches.
    if (variable == "LGH")
    {
        SetLGH(valor_);
    }
    else if (variable == "PRESION")
    {
        SetPresion(valor_);
    }
    else if (variable == "DEMANDA")
    {
        SetDemanda(valor_);
    }
    else if (variable == "EDAD")
    {
        edad = valor_;
    }
    else if (variable == "TRAZADOR")
    {
        trazador = valor_;
    }
    else if (variable == "CONCENTRACION")
    {
        concentracion = valor_;
    }
    else if (variable == "PROCEDENCIA")
    {
        procedencia = valor_;
    }
    else if (variable == "DISTANCIA")
    {
        distancia = valor_;
    }
    else if (double* c = Coordenada(variable))
    {
        *c = valor_;
    }
    else
    {
        throw TExcepcion("La variable " + variable + " no está definida para TFuente");
    }
}

std::string TFuente::GetValorTexto(const std::string& variable) const
{
    if (variable == "ID")
    {
        return GetID();
    }
    // Every name but "ID" is formatted from GetValorVariable, so an unknown name throws from
    // there.
    return FormatearNumero(GetValorVariable(variable));
}

void TFuente::CopiarFuenteEn(TFuente& destino) const
{
    // Copies only the stored scalar fields and the active flag; head, pressure, demand and their
    // series are left to the concrete class.
    destino.concentracion = concentracion;
    destino.edad = edad;
    destino.trazador = trazador;
    destino.procedencia = procedencia;
    destino.distancia = distancia;
    destino.SetActivo(IsActivo());
}
