#pragma once

#include "Logica/TTubo.h"

#include <memory>
#include <string>
#include <vector>

class TCurva;

// Los datos con que nace una válvula: el arco que ocupa, sus valores de tubo
// y dónde está el dispositivo en él. Todo en SI.
struct TParametrosValvula
{
    std::string id;
    std::string nodoInicial;
    std::string nodoFinal;
    double diametro = 0.0;    // m
    double longitud = 0.0;    // m
    double rugosidad = 0.0;   // unidad de la ecuación en uso
    double coefMenores = 0.0; // adimensional
    double cota = 0.0;        // m
    double posicion = 0.0;    // m desde la unión inicial
};

// Válvula: un tubo con los ajustes de su dispositivo. El solucionador le pide
// sus coeficientes r, b, c (t paso, h pérdida del tubo de la válvula con la
// ecuación en uso) y, tras cada actualización de caudales, que anote su pérdida.
class TValvula : public TTubo
{
public:
    // Una posición fuera de [0, longitud] lanza "[TValvula.Init] La posición de
    // la válvula debe estar entre 0 y <longitud>" y la válvula no se crea.
    TValvula(TGrafo& grafo, const TParametrosValvula& p);

    // Anota la pérdida propia del paso t tras cada actualización de caudales.
    virtual void ActualizarPerdidas(int) {}

    // "VRP", "VCC", "VPG", "CHEQUE", "VRC", "VBP" o "VSP".
    virtual std::string GetTipo() const = 0;
    virtual double CoeficienteR(int t, double h) = 0;
    virtual double CoeficienteB(int t, double h) = 0;
    virtual double CoeficienteC(int t, double h) = 0;

    // Los datos con que se crearía una válvula igual a ésta (su ID, extremos,
    // valores, cota y posición).
    TParametrosValvula GetParametros() const;

    double GetPosicion() const { return posicion; }

    void SetPosicion(double p) { posicion = p; }

    double GetCota() const { return cota; }

    void SetCota(double c) { cota = c; }

    // Pérdida propia (m) por paso.
    double GetPerdidasEn(int t) const;
    void SetPerdidasEn(int t, double v);
    double GetPerdidas() const;

    // Redimensiona caudales y pérdidas.
    void SetNumeroPasos(int n) override;
    TSeriesPaso GuardarSeries() const override;
    void RestaurarSeries(TSeriesPaso&& s) override;

    TValvula* ComoValvula() override { return this; }

    const TValvula* ComoValvula() const override { return this; }

    // "POS_VALVULA", "Z_VALVULA", "PERDIDAS_VALVULA" y los ajustes de cada
    // clase; el resto, como un tubo.
    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

protected:
    // Ajuste propio de la clase (nulo si no lo tiene).
    virtual double* Ajuste(const std::string&) { return nullptr; }

    virtual const double* Ajuste(const std::string&) const { return nullptr; }

    // |h/Q²| con el caudal del paso t (Q = 0 es un contrato roto).
    double ResistenciaDeTubo(int t, double h) const;
    void CopiarValvulaEn(TValvula& destino) const;

private:
    double posicion;                                            // m desde la unión inicial
    double cota;                                                // m
    std::vector<double> perdidas = std::vector<double>(1, 0.0); // m por paso
};

// Válvula con una presión objetivo ("P_OBJETIVO", Pa) sobre su cota: la
// reductora la deja aguas abajo de su posición y la sostenedora, aguas arriba.
class TValvulaPresionObjetivo : public TValvula
{
public:
    using TValvula::TValvula;

    double CoeficienteR(int t, double h) override { return ResistenciaDeTubo(t, h); }

    double CoeficienteB(int, double) override { return 0.0; }

    double CoeficienteC(int t, double h) override { return CalcularAlpha(t, h); }

    // Pérdida constante (m) del paso t: la carga que sobra para dejar la presión
    // objetivo en su lado (0 si no sobra); 100 con flujo inverso en el cálculo
    // anterior (y la pérdida anotada no cambia).
    double CalcularAlpha(int t, double h);

    double GetPresionObjetivo() const { return presionObjetivo; }

    void SetPresionObjetivo(double p) { presionObjetivo = p; }

protected:
    // Carga (m) que sobra en el paso t con el gradiente de fricción (m/m) de su
    // tramo; negativa si falta.
    virtual double Sobrante(int t, double gradiente) const = 0;
    // Etiqueta de los errores de CalcularAlpha.
    virtual const char* Etiqueta() const = 0;
    // Cota más la presión objetivo en metros de columna de agua.
    double CargaObjetivo() const;
    double* Ajuste(const std::string& v) override;
    const double* Ajuste(const std::string& v) const override;
    void CopiarPresionEn(TValvulaPresionObjetivo& destino) const;

private:
    double presionObjetivo = 0.0; // Pa
};

// Reductora de presión ("VRP"): quita la carga que sobra para dejar la presión
// objetivo aguas abajo de su posición. Su cota por omisión es la del nudo final.
class TValvulaReductoraPresion : public TValvulaPresionObjetivo
{
public:
    TValvulaReductoraPresion(TGrafo& grafo, const TParametrosValvula& p);

    std::string GetTipo() const override { return "VRP"; }

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double Sobrante(int t, double gradiente) const override;

    const char* Etiqueta() const override { return "[TValvulaReductoraPresion.CalcularAlpha] "; }
};

// Sostenedora de presión ("VSP"): mantiene la presión objetivo aguas arriba de
// su posición y deja pasar el caudal que eso permite; quita la carga que falta
// aguas abajo. Su cota por omisión es la del nudo inicial.
class TValvulaSostenedoraPresion : public TValvulaPresionObjetivo
{
public:
    TValvulaSostenedoraPresion(TGrafo& grafo, const TParametrosValvula& p);

    std::string GetTipo() const override { return "VSP"; }

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double Sobrante(int t, double gradiente) const override;

    const char* Etiqueta() const override { return "[TValvulaSostenedoraPresion.CalcularAlpha] "; }
};

// Control de caudal ("VCC"): fija su resistencia total para que la pérdida
// presente se produzca con el caudal objetivo. Un objetivo 0 calcula con 1e-10
// sin cambiar el ajuste.
class TValvulaControlCaudal : public TValvula
{
public:
    using TValvula::TValvula;

    std::string GetTipo() const override { return "VCC"; }

    double CoeficienteR(int t, double h) override;

    double CoeficienteB(int, double) override { return 0.0; }

    double CoeficienteC(int, double) override { return 0.0; }

    void ActualizarPerdidas(int t) override { SetPerdidasEn(t, perdidaPendiente); }

    double GetCaudalObjetivo() const { return caudalObjetivo; }

    void SetCaudalObjetivo(double q) { caudalObjetivo = q; }

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double* Ajuste(const std::string& v) override;
    const double* Ajuste(const std::string& v) const override;

private:
    double caudalObjetivo = 0.0;   // m³/s
    double perdidaPendiente = 0.0; // m
};

// Propósito general ("VPG"): pérdida alpha·Q² + beta·Q + gamma.
class TValvulaPropositoGeneral : public TValvula
{
public:
    using TValvula::TValvula;

    std::string GetTipo() const override { return "VPG"; }

    double CoeficienteR(int, double) override { return alpha; }

    double CoeficienteB(int, double) override { return beta; }

    double CoeficienteC(int, double) override { return gamma; }

    void ActualizarPerdidas(int t) override;

    void SetCoeficientes(double a, double b, double g);

    double GetAlpha() const { return alpha; }

    double GetBeta() const { return beta; }

    double GetGamma() const { return gamma; }

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double* Ajuste(const std::string& v) override;
    const double* Ajuste(const std::string& v) const override;

private:
    double alpha = 0.0;
    double beta = 0.0;
    double gamma = 0.0;
};

// Válvula de cheque ("CHEQUE"): en el método del gradiente es un tubo; el cierre
// ante flujo inverso lo hace la preparación del cálculo
// (TPreparacionSimulacion::CerrarValvulasInversas).
class TValvulaCheque : public TValvula
{
public:
    using TValvula::TValvula;

    std::string GetTipo() const override { return "CHEQUE"; }

    double CoeficienteR(int t, double h) override { return ResistenciaDeTubo(t, h); }

    double CoeficienteB(int, double) override { return 0.0; }

    double CoeficienteC(int, double) override { return 0.0; }

    void ActualizarPerdidas(int t) override;

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;
};

// Regulación ("VRC"): coeficiente de pérdidas efectivo según la apertura y su curva.
class TValvulaRegulacion : public TValvula
{
public:
    TValvulaRegulacion(TGrafo& grafo, const TParametrosValvula& p);

    std::string GetTipo() const override { return "VRC"; }

    double CoeficienteR(int t, double h) override { return ResistenciaDeTubo(t, h); }

    double CoeficienteB(int, double) override { return 0.0; }

    double CoeficienteC(int, double) override { return 0.0; }

    void ActualizarPerdidas(int t) override;

    // 0 <= p <= 100. Fuera (o NaN) lanza "[TValvulaRegulacion.SetPorcentajeApertura] No
    // se puede tener un porcentaje de apertura superior al 100 %" (o "inferior al
    // 0 %") y conserva la apertura anterior.
    void SetPorcentajeApertura(double p);

    double GetPorcentajeApertura() const { return apertura; }

    // La curva no pasa a ser de la válvula; rehace el km efectivo.
    void SetCurva(TCurva& c);

    TCurva& GetCurva() const { return *curva; }

    // Con curva distinta de "CONSTANTE" y apertura 0 cierra el tubo. El km
    // efectivo queda en km + curva(apertura) con curva real y apertura no nula,
    // y en km en otro caso.
    void RecalcularKm();

    double GetKmEfectivo() const { return kmEfectivo; }

    double GetKmFriccion() const override { return kmEfectivo; }

    // Toda escritura del coeficiente del tubo (tabla, ventanas, grupos,
    // "COEF_MENORES") rehace también el efectivo.
    void SetCoefMenores(double k) override;

    // "% APERTURA" pasa por SetPorcentajeApertura; el resto, como toda válvula.
    void SetValorVariable(const std::string& variable, double valor) override;

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double* Ajuste(const std::string& v) override;
    const double* Ajuste(const std::string& v) const override;

private:
    // km + término de la curva según la apertura (km con "CONSTANTE" o apertura 0).
    double KmConCurva() const;

    TCurva* curva;         // no propia; por omisión la compartida "CONSTANTE"
    double kmEfectivo;     // adimensional
    double apertura = 0.0; // %
};

// Reguladora (rompedora) de presión ("VBP").
class TValvulaReguladoraPresion : public TValvula
{
public:
    TValvulaReguladoraPresion(TGrafo& grafo, const TParametrosValvula& p);

    std::string GetTipo() const override { return "VBP"; }

    double CoeficienteR(int t, double h) override { return ResistenciaDeTubo(t, h); }

    double CoeficienteB(int, double) override { return 0.0; }

    double CoeficienteC(int t, double h) override;

    void ActualizarPerdidas(int t) override;

    double GetCaidaPresion() const { return caidaPresion; }

    void SetCaidaPresion(double c) { caidaPresion = c; }

    void SetNumeroPasos(int n) override;
    TSeriesPaso GuardarSeries() const override;
    void RestaurarSeries(TSeriesPaso&& s) override;

    std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const override;

protected:
    double* Ajuste(const std::string& v) override;
    const double* Ajuste(const std::string& v) const override;

private:
    double caidaPresion = 0.0; // Pa
    std::vector<double> perdidasCalculadas;
};
