#pragma once

#include "Logica/TTubo.h"

#include <memory>
#include <string>

// Bomba: un tubo con la curva cabeza–caudal de tres puntos y los coeficientes
// de H(Q) = alpha·Q² + beta·Q + gamma.
class TBomba : public TTubo
{
public:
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

    void SetCabeza(double c) { cabeza = c; }

    // Ajusta alpha, beta, gamma a los tres puntos; falta de puntos o puntos
    // nulos lanzan "Imposible calcular los coeficientes de la bomba <ID>\n<causa>".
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
    double cabeza = 0.0; // m
};
