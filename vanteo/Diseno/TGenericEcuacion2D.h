#pragma once

#include <string>

// Curva y(x) ajustada a dos puntos: la forma de la superficie de presión
// óptima entre la carga de un embalse (x = 0) y la carga terminal en la unión
// más lejana. SetParametros recibe los puntos en el orden (y2, x2, y1, x1).
class TGenericEcuacion2D
{
public:
    virtual ~TGenericEcuacion2D() = default;

    // Identificador con que la conoce la fábrica ("LINEAL", "CUADRATICA"...).
    virtual const char* GetID() const = 0;
    // Ajusta la curva a los puntos (x1, y1) y (x2, y2).
    virtual void SetParametros(double y2, double x2, double y1, double x1) = 0;
    virtual double Evaluar(double x) const = 0;

protected:
    // Extremos de los dos puntos del último ajuste.
    struct TLimites
    {
        double xmin, xmax, ymin, ymax;
    };

    static TLimites Limites(double y2, double x2, double y1, double x1);
};

// m·x + n, la recta por los dos puntos.
class TEcuacionLineal : public TGenericEcuacion2D
{
public:
    const char* GetID() const override { return "LINEAL"; }

    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

private:
    double m = 0.0;
    double n = 0.0;
};

// Parábola por los dos puntos y por el punto medio bajado de la recta en la
// fracción flecha de la caída de carga (una flecha negativa la sube).
class TCuadratica : public TGenericEcuacion2D
{
public:
    static constexpr double kFlechaPorDefecto = 0.15;

    const char* GetID() const override { return "CUADRATICA"; }

    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

    double GetFlecha() const { return flecha; }

    void SetFlecha(double f) { flecha = f; }

private:
    double flecha = kFlechaPorDefecto;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Catenaria con su punto más bajo (Ymin) en el extremo bajo.
class TCatenaria : public TGenericEcuacion2D
{
public:
    const char* GetID() const override { return "CATENARIA"; }

    // Con Ymin nulo o negativo lanza "[TCatenaria.SetParametros]:Los parametros no
    // son validos..." y conserva el ajuste anterior.
    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

private:
    double xmin = 0.0;
    double xmax = 100.0;
    double ymin = 15.0;
    double a = 10.0;
    bool creciente = true;
};

// Complemento de un cuarto de elipse: de Ymax en Xmin a Ymin en Xmax.
class TComplementoElipse : public TGenericEcuacion2D
{
public:
    const char* GetID() const override { return "ELIPSE"; }

    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

private:
    double xmax = 0.0;
    double ymax = 0.0;
    double semiejeA = 0.0;
    double semiejeB = 0.0;
};

// Campana de Gauss desde x = 0: pasa por (0, Ymax) y (Xmax − Xmin, Ymin).
class TGaussiana : public TGenericEcuacion2D
{
public:
    const char* GetID() const override { return "GAUSSIANA"; }

    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

private:
    double sigma = 1.0;
    double ymax = 1.0;
};

// 1/(m·x + p) desde x = 0: pasa por (0, Ymax) y (Xmax − Xmin, Ymin).
class TCurvaInversa : public TGenericEcuacion2D
{
public:
    const char* GetID() const override { return "RECIPROCA"; }

    void SetParametros(double y2, double x2, double y1, double x1) override;
    double Evaluar(double x) const override;

private:
    double m = 0.0;
    double p = 0.0;
};
