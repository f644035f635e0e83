#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>

// Conjunto difuso trapezoidal; la clave es su nombre. A y D son los pies, B y C
// los extremos de la meseta (A <= B <= C <= D).
class TGenericConj : public TItem
{
public:
    TGenericConj(const std::string& nombre, double a_, double b_, double c_, double d_);

    double GetA() const { return a; }

    double GetB() const { return b; }

    double GetC() const { return c; }

    double GetD() const { return d; }

    // 1 / (B − A), 0 con A = B.
    double GetPendienteSubida() const { return pendienteSubida; }

    // −1 / (D − C), 0 con C = D.
    double GetPendienteBajada() const { return pendienteBajada; }

    const std::string& GetEtiqueta() const { return etiqueta; }

    // Último grado de pertenencia guardado.
    virtual double GetGrado() const { return grado; }

protected:
    void GuardarGrado(double valor) { grado = valor; }

private:
    double a;
    double d;
    double b;
    double c;
    double pendienteSubida;
    double pendienteBajada;
    std::string etiqueta;
    double grado = 0;
};

// Conjunto de entrada: calcula la pertenencia de un valor.
class TGenericConjEnt : public TGenericConj
{
public:
    using TGenericConj::TGenericConj;

    // Grado de x, que queda guardado: 0 con x <= A; (x − A)·subida con
    // A < x <= B; 1 con B < x <= C; 1 + (x − C)·bajada con C < x <= D; 0 con
    // x > D. Un lado vertical (A = B) da 0 en x = A; C = D da 1 en x = C. Un
    // valor NaN no cumple ninguna comparación y da 0.
    double Pertenencia(double x);
};

// Conjunto de salida: su grado sólo cuenta cuando está activo (inactivo al
// crearse; entonces GetGrado da 0).
class TGenericConjSal : public TGenericConj
{
public:
    using TGenericConj::TGenericConj;

    double GetGrado() const override { return activo ? TGenericConj::GetGrado() : 0.0; }

    bool IsActivo() const { return activo; }

    void SetActivo(bool valor) { activo = valor; }

    // Guarda el grado; fuera de [0, 1] o no finito lanza AssertionException.
    void SetGrado(double valor);

private:
    bool activo = false;
};
