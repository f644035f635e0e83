#pragma once

#include "Vertice/THidraObjeto.h"

#include <memory>
#include <string>

// Forma de un tanque: convierte cambios de volumen en cambios de nivel. Su ID
// es el del tanque.
class TGenericGeometriaTanque : public THidraObjeto
{
public:
    using THidraObjeto::THidraObjeto;

    virtual std::string GetTipo() const = 0;
    virtual double GetArea() const = 0; // m²
    virtual double GetAltura() const = 0;

    double GetVolumen() const { return GetArea() * GetAltura(); }

    // Nivel tras ganar el volumen dado (m³) desde el nivel anterior (m).
    double NuevoNivel(double volumen, double nivelAnterior) const
    {
        return nivelAnterior + volumen / GetArea();
    }

    // Lanza si alguna dimensión es <= 0.
    virtual void Validar() const = 0;
    virtual std::unique_ptr<TGenericGeometriaTanque> Clonar() const = 0;

    double GetValorVariableEn(const std::string& variable, int) const override
    {
        return GetValorVariable(variable);
    }
};

// Cilindro ("CILINDRO"): diámetro y altura.
class TGeometriaCilindro : public TGenericGeometriaTanque
{
public:
    explicit TGeometriaCilindro(std::string id, double diametro = 0.0, double altura = 0.0);

    std::string GetTipo() const override { return "CILINDRO"; }

    double GetArea() const override;

    double GetAltura() const override { return altura; }

    double GetDiametro() const { return diametro; }

    void SetDimensiones(double d, double h);
    void Validar() const override;
    std::unique_ptr<TGenericGeometriaTanque> Clonar() const override;
    double GetValorVariable(const std::string& variable) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

protected:
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;

private:
    double* Campo(const std::string& v);
    double diametro; // m
    double altura;   // m
};

// Prisma de base rectangular ("PRISMA_PLANO"): largo, ancho y altura.
class TGeometriaPrisma : public TGenericGeometriaTanque
{
public:
    explicit TGeometriaPrisma(std::string id,
                              double largo = 0.0,
                              double ancho = 0.0,
                              double altura = 0.0);

    std::string GetTipo() const override { return "PRISMA_PLANO"; }

    double GetArea() const override { return ancho * largo; }

    double GetAltura() const override { return altura; }

    double GetLargo() const { return largo; }

    double GetAncho() const { return ancho; }

    void SetDimensiones(double largo_, double ancho_, double altura_);
    void Validar() const override;
    std::unique_ptr<TGenericGeometriaTanque> Clonar() const override;
    double GetValorVariable(const std::string& variable) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

protected:
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;

private:
    double* Campo(const std::string& v);
    double largo;  // m
    double ancho;  // m
    double altura; // m
};
