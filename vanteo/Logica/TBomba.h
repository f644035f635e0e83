#pragma once

#include "Logica/CurvaBomba.h"
#include "Logica/TTubo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Bomba: un tubo con la curva cabeza–caudal de tres puntos y los coeficientes
// de H(Q) = alpha·Q² + beta·Q + gamma, o de potencia constante P (W): con
// P > 0 da la cabeza G(Q) = P/(ρ·g·Q) a todo caudal positivo (ρ la del agua
// por la densidad relativa del fluido, g la gravedad de THidraulica) y sus
// puntos no se usan; con P = 0 sigue su curva.
//
// La curva puede tener además otra forma, la de los archivos de intercambio:
// - potencial, H(Q) = a − b·Q^c, ajustada a tres puntos (Q = 0, Q₁, Q₂) o a
//   uno solo (Q₁, H₁), que se toma como (0, 1.33334·H₁), (Q₁, H₁), (2·Q₁, 0);
// - por tramos: la poligonal de sus puntos (más allá de los extremos, la
//   recta del primer o del último tramo).
// Con esas formas alpha, beta y gamma no son una parábola fija: son la recta
// tangente a la curva en el último caudal calculado (Linealizar), de modo que
// el cálculo ensambla la bomba igual que siempre y sigue la curva exacta.
// La velocidad relativa s (1 la nominal; 0 la detiene) escala la curva por las
// leyes de semejanza, H_s(Q) = s²·H(Q/s); un patrón de velocidad, si lo tiene,
// da la velocidad en cada instante de la corrida (su multiplicador es s).
class TBomba : public TTubo
{
public:
    // Densidad del agua con que la densidad relativa del fluido da ρ, kg/m³.
    static constexpr double kDensidadAgua = 1000.0;

    using TFormaCurva = TFormaCurvaBomba;
    using TPuntos = std::vector<std::pair<double, double>>; // (Q m³/s, H m)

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

    // Forma de la curva y sus puntos tal como se dieron (Potencial: uno o tres
    // puntos; Tramos: dos o más). Puntos que no dan una curva de esa forma
    // lanzan TExcepcion y nada cambia. Parabola vuelve a la de tres puntos.
    void SetCurva(TFormaCurva forma, TPuntos puntos);

    TFormaCurva GetForma() const { return forma; }

    // Si los seis valores son sus tres puntos (H, Q en SI, al redondeo): una
    // curva de otra forma que recibe otros puntos pasa a la parábola por ellos.
    bool MismosPuntos(double h1, double q1, double h2, double q2, double h3, double q3) const;

    const TPuntos& GetPuntosCurva() const { return puntosCurva; }

    // Coeficientes de la forma potencial (a m, b, c); 0 en otra forma.
    double GetA() const { return coefA; }

    double GetB() const { return coefB; }

    double GetC() const { return coefC; }

    // Velocidad relativa (finita, >= 0; si no, TExcepcion y no cambia).
    void SetVelocidad(double s);

    double GetVelocidad() const { return velocidad; }

    void SetPatronVelocidad(std::string id_) { patronVelocidad = std::move(id_); }

    const std::string& GetPatronVelocidad() const { return patronVelocidad; }

    // Altura de la curva a la velocidad actual al caudal q (m³/s), y la de
    // caudal 0 (la de cierre).
    double Altura(double q) const;
    double AlturaDeCierre() const;
    // Coeficientes del cálculo en q: la recta tangente a la curva (alpha = 0)
    // con las formas potencial y por tramos; la parábola a la velocidad actual
    // (a la nominal, los de CalcularCoeficientes sin cambio).
    void Linealizar(double q);
    // Los mismos coeficientes que Linealizar(q), sin cambiar la bomba.
    void Tangente(double q, double& a, double& b, double& g) const;
    // La curva a la velocidad actual, sobre los puntos de la bomba (válida
    // mientras la bomba viva y su curva no cambie).
    TCurvaBomba Curva() const;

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
    // Caudal en que se toma la primera recta: el punto medio de la curva.
    double CaudalDeDiseno() const;
    // H(Q) de la curva (no de la potencia constante).
    double CabezaCurva(double q) const;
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
    TFormaCurva forma = TFormaCurva::Parabola;
    TPuntos puntosCurva;                          // los de la forma, tal como se dieron
    double coefA = 0.0, coefB = 0.0, coefC = 0.0; // forma potencial
    // Parábola a la velocidad nominal (alpha, beta y gamma son los del cálculo).
    double alphaNominal = 0.0, betaNominal = 0.0, gammaNominal = 0.0;
    double velocidad = 1.0;      // relativa
    std::string patronVelocidad; // vacío: sin patrón
};
