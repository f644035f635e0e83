#pragma once

#include "Logica/TCalidad.h"
#include "Vertice/TGeneric_ARI_Calculator.h"

#include <limits>
#include <vector>

class TArco;
class TTubo;

// Calculadores de calidad del agua que el recorrido ordenado por el flujo
// llama para cada unión una vez evaluadas las de aguas arriba (o abajo, el
// trazador inverso). El valor de cada unión queda en TUnion::GetValor.

// Base de los calculadores que mezclan lo que entregan los tubos entrantes en
// proporción a sus caudales.
class TCalculadorMezcla : public TGeneric_ARI_Calculator
{
public:
    TCalculadorMezcla(TGrafo& grafo, const THidraulica& hidraulica);

    void Calcular(TUnion* u) override;

    TCalidad& GetCalidad() { return calidad; }

protected:
    // Lo que sale del tubo cuando entra el valor v.
    virtual double Transformar(const TTubo& tubo, double v) const = 0;

    // Texto del fallo de listas distintas (la edad lo escribe con tilde).
    virtual const char* MensajeListas() const
    {
        return "El numero de Arcos y Uniones debe ser identico";
    }

    // Valor inicial de una fuente.
    virtual double ValorInicial(const TUnion& fuente) const = 0;

public:
    void Inicializar(const std::vector<TUnion*>& fuentes) override;

protected:
    TCalidad calidad;
};

class TConcentracionCalculator : public TCalculadorMezcla
{
public:
    using TCalculadorMezcla::TCalculadorMezcla;

protected:
    double Transformar(const TTubo& tubo, double v) const override;
    double ValorInicial(const TUnion& fuente) const override;
};

class TEdadCalculator : public TCalculadorMezcla
{
public:
    using TCalculadorMezcla::TCalculadorMezcla;

protected:
    double Transformar(const TTubo& tubo, double v) const override;

    const char* MensajeListas() const override
    {
        return "El numero de Arcos y Uniones debe ser idéntico";
    }

    double ValorInicial(const TUnion&) const override { return 0.0; }
};

class TTrazadorCalculator : public TCalculadorMezcla
{
public:
    using TCalculadorMezcla::TCalculadorMezcla;

protected:
    double Transformar(const TTubo& tubo, double v) const override;
    double ValorInicial(const TUnion& fuente) const override;
};

// Distancia mínima recorrida desde las fuentes (m); +inf sin tubos entrantes.
class TDistanciaMinimaCalculator : public TGeneric_ARI_Calculator
{
public:
    TDistanciaMinimaCalculator(TGrafo& grafo, const THidraulica& hidraulica);

    void Inicializar(const std::vector<TUnion*>& fuentes) override;
    void Calcular(TUnion* u) override;

private:
    TCalidad calidad;
};

// Trazador inverso: cuánto del agua de una unión pasó antes por cada unión de
// aguas arriba. Se usa con el recorrido hacia aguas arriba.
class TTrazadorInversoCalculator : public TGeneric_ARI_Calculator
{
public:
    using TGeneric_ARI_Calculator::TGeneric_ARI_Calculator;

    void Inicializar(const std::vector<TUnion*>& fuentes) override;
    void Calcular(TUnion* u) override;
};

// Valor de trazador guardado en una unión (nudo o fuente); 0 en otras.
double TrazadorDe(const TUnion& u);
