#pragma once

#include "Logica/TTubo.h"

#include <memory>
#include <string>

// Bomba: un tubo con la curva cabeza–caudal de tres puntos y los coeficientes
// de H(Q) = alpha·Q² + beta·Q + gamma, o de potencia constante P (W): con
// P > 0 da la cabeza G(Q) = P/(ρ·g·Q) a todo caudal positivo (ρ la del agua
// por la densidad relativa del fluido, g la gravedad de THidraulica) y sus
// puntos no se usan; con P = 0 sigue su curva.
class TBomba : public TTubo
{
public:
    // Densidad del agua con que la densidad relativa del fluido da ρ, kg/m³.
    static constexpr double kDensidadAgua = 1000.0;

    using TTubo::TTubo;

    void SetPuntos(double h1, double q1, double h2, double q2, double h3, double q3);

    double GetH1() const { return h1; }

    double GetH2() const { return h2; }

    double GetH3() const { return h3; }

    double GetQ1() const { return q1; }

    double GetQ2() const { return q2; }

    double GetQ3() const { return q3; }

    double GetAlpha() const { return alpha; }

    double GetBeta() const { return beta; }

    double GetGamma() const { return gamma; }

    double GetCabeza() const { return cabeza; }

    double GetPotencia() const { return potencia; }

    bool EsDePotencia() const { return potencia > 0.0; }

    // W, finita y no negativa; si no, TExcepcion "[TBomba.SetPotencia]:\nLa
    // potencia de la bomba <ID> ..." y la potencia no cambia.
    void SetPotencia(double p);
    // La misma comprobación sin bomba (antes de crearla o de cambiar nada).
    static void ComprobarPotencia(const std::string& id, double p);

    // ρ·g del fluido en uso, N/m³.
    static double PesoEspecifico();

    // Cabeza de potencia constante al caudal q (m³/s) con el peso específico
    // dado: P/(ρ·g·q) para q > 0, 0 en otro caso.
    double CabezaPotencia(double q, double pesoEspecifico) const;

    void SetCabeza(double c) { cabeza = c; }

    // Ajusta alpha, beta, gamma a los tres puntos; falta de puntos o puntos
    // nulos lanzan "Imposible calcular los coeficientes de la bomba <ID>\n<causa>".
    // Una bomba de potencia constante no usa la curva: sus coeficientes quedan en 0.
    void CalcularCoeficientes();
    // cabeza = H(Q) con el caudal del paso t.
    void ActualizarCabeza(int t);
    TSeriesPaso GuardarSeries() const override;
    void RestaurarSeries(TSeriesPaso&& s) override;

    TBomba* ComoBomba() override { return this; }

    const TBomba* ComoBomba() const override { return this; }

    double GetValorVariable(const std::string& variable) const override;
    // "CABEZA_BOMBA" (también en un paso dado) es H(Q) con el caudal de ese paso.
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

private:
    // H(Q) con el caudal del paso (paso < 0: el actual).
    double CabezaDePaso(int paso) const;
    double* Campo(const std::string& v);
    const double* Campo(const std::string& v) const;

    double h1 = 0.0, h2 = 0.0, h3 = 0.0; // m
    double q1 = 0.0, q2 = 0.0, q3 = 0.0; // m³/s
    double alpha = 0.0;
    double beta = 0.0;
    double gamma = 0.0;
    double cabeza = 0.0;   // m
    double potencia = 0.0; // W
};
