#pragma once

#include "Logica/TSeriesPaso.h"
#include "Vertice/TUnion.h"

#include <memory>
#include <string>

// Fuente de carga fija: embalse o tanque. Las variables por paso (LGH,
// presión, caudal suministrado) las da cada clase.
class TFuente : public TUnion
{
public:
    using TUnion::TUnion;

    virtual double GetLGH() const = 0;
    virtual double GetLGHEn(int indice) const = 0;
    virtual void SetLGH(double v) = 0;
    virtual void SetLGHEn(int indice, double v) = 0;
    virtual double GetPresion() const = 0;
    virtual double GetPresionEn(int indice) const = 0;
    virtual void SetPresion(double v) = 0;
    virtual void SetPresionEn(int indice, double v) = 0;
    virtual double GetDemanda() const = 0;
    virtual double GetDemandaEn(int indice) const = 0;
    virtual void SetDemanda(double v) = 0;
    virtual void SetDemandaEn(int indice, double v) = 0;
    // Fuente con el mismo contenido en otro grafo.
    virtual std::unique_ptr<TFuente> Clonar(const std::string& id, TGrafo& grafo) const = 0;

    // Pasos de las series (un embalse guarda siempre uno).
    virtual void SetNumeroPasos(int) {}

    // Series por paso (sólo los tanques las tienen), para guardarlas y devolverlas.
    virtual TSeriesPaso GuardarSeries() const { return {}; }

    virtual void RestaurarSeries(TSeriesPaso&&) {}

    double GetConcentracion() const { return concentracion; }

    void SetConcentracion(double c) { concentracion = c; }

    double GetEdad() const { return edad; }

    void SetEdad(double e) { edad = e; }

    double GetTrazador() const { return trazador; }

    void SetTrazador(double t) { trazador = t; }

    double GetProcedencia() const { return procedencia; }

    void SetProcedencia(double p) { procedencia = p; }

    virtual double GetDistancia() const { return distancia; }

    void SetDistancia(double d) { distancia = d; }

    // Lee "LGH" ("LGH_Ideal" da LGH), "PRESION", "DEMANDA", "TRAZADOR", "EDAD",
    // "DISTANCIA" (0), "CONCENTRACION", "PROCEDENCIA", "X", "Y", "Z"; otro nombre
    // lanza TExcepcion "La variable <v> no está definida para TFuente".
    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;
    // Forma de texto para las tablas: "ID", "X", "Y", "Z", "LGH", "PRESION",
    // "CONCENTRACION", "TRAZADOR".
    std::string GetValorTexto(const std::string& variable) const;

protected:
    // Lee una variable de la fuente en el paso dado (paso < 0: el actual).
    double LeerFuente(const std::string& variable, int paso) const;
    void CopiarFuenteEn(TFuente& destino) const;

private:
    double concentracion = 0.0;
    double edad = 0.0;
    double trazador = 0.0; // %
    double procedencia = 0.0;
    double distancia = 0.0; // m
};
