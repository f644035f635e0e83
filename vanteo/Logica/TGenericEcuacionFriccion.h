#pragma once

#include "CalculoHidraulico/Friccion.h"
#include "Comun/TItem.h"

#include <memory>
#include <string>

class TTubo;

// Ecuación de fricción: a través de ella el solucionador ve todo arco (tubo,
// válvula, bomba) con la misma forma h(Q) = r·|Q|^(n−1)·Q + b·Q + c·signo(Q).
//
// Cada clase concreta tiene una instancia por proceso (Instance); la ecuación
// en uso la guarda THidraulica (GetEcuacionActual).
class TGenericEcuacionFriccion : public TItem
{
public:
    TGenericEcuacionFriccion(std::string id_, double exponente_)
        : TItem(std::move(id_))
        , exponente(exponente_)
    {
    }

    TGenericEcuacionFriccion(const TGenericEcuacionFriccion&) = delete;
    TGenericEcuacionFriccion& operator=(const TGenericEcuacionFriccion&) = delete;

    // Las ecuaciones no se copian (una instancia por clase).
    std::unique_ptr<TItem> Copia() const override;

    // Datos de un arco que su pérdida por fricción necesita: no cambian durante
    // un cálculo, así que el solucionador los copia una vez por cálculo y evalúa
    // los tubos sencillos (ni válvula ni bomba) sin volver a los objetos.
    using TDatosTubo = TDatosFriccion;

    virtual TDatosTubo DatosDe(const TTubo& arco) const;

    // Pérdida de carga (m) del arco con su caudal del paso actual, con el signo del caudal.
    double CalcularPerdidas(const TTubo& arco) const;

    // La misma con el caudal dado (m³/s).
    double PerdidasConCaudal(const TTubo& arco, double caudal) const
    {
        return PerdidasTubo(DatosDe(arco), caudal);
    }

    // Pérdida (m) con los datos del arco, el caudal dado y el fluido dado: la
    // ley de fricción de la ecuación (Friccion.h), sin estado del proceso.
    virtual double
    PerdidasTubo(const TDatosTubo& tubo, double caudal, const TFluido& fluido) const = 0;
    // La misma con el fluido de THidraulica.
    double PerdidasTubo(const TDatosTubo& tubo, double caudal) const;
    // r de un tubo sencillo con caudal q ≠ 0: |h(q) / |q|^n|.
    double CoeficienteRTubo(const TDatosTubo& tubo, double q, const TFluido& fluido) const;
    double CoeficienteRTubo(const TDatosTubo& tubo, double q) const;
    // El mismo r y la pendiente relativa de la pérdida del tubo, (dh/dQ)·Q/h,
    // para el paso de Newton del solucionador: con una ley potencial, su
    // exponente; Darcy–Weisbach y Swamee–Jain dan además la variación de su
    // factor de fricción con el caudal.
    virtual double CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                             double q,
                                             const TFluido& fluido,
                                             double& pendiente) const;
    // Lo mismo con una semilla por tubo que la ecuación puede usar y
    // actualizar entre pasadas (NaN: sin semilla) para llegar antes al mismo
    // valor: Darcy–Weisbach parte de la raíz de Colebrook de la pasada
    // anterior. Las demás la ignoran.
    virtual double CoeficienteYPendienteTuboDesde(const TDatosTubo& tubo,
                                                  double q,
                                                  const TFluido& fluido,
                                                  double& pendiente,
                                                  double& semilla) const;
    // Coeficientes del arco para el paso t (el caudal del paso ya es distinto de 0).
    virtual double CoeficienteR(TTubo& arco, int t) const = 0;
    virtual double CoeficienteB(TTubo& arco, int t) const = 0;
    virtual double CoeficienteC(TTubo& arco, int t) const = 0;

    double GetExponente() const { return exponente; }

    // Factor que lleva la resistencia r de exponente 2 de una válvula o una
    // bomba (h/Q² con el caudal q ≠ 0) al exponente de la ecuación: 1 con n = 2.
    virtual double EscalaDispositivo(double /*q*/) const { return 1.0; }

    // Si PerdidasTubo puede llamarse desde varios hilos a la vez (no toca
    // ningún estado compartido).
    virtual bool AdmiteHilos() const { return false; }

    virtual std::string GetCodigo() const = 0;

protected:
    // Caudal del arco en el paso t; 0 es un contrato roto.
    static double CaudalNoNulo(const TTubo& arco, int t);

private:
    double exponente;
};

// Darcy–Weisbach ("DARCY-WEISSBACH", código "D-W", n = 2). Las válvulas dan sus
// propios coeficientes; una bomba resta su curva: r = |h/Q²| − alpha, b = −beta,
// c = −gamma.
class TEcuacionDarcy_Weissbach : public TGenericEcuacionFriccion
{
public:
    static const TEcuacionDarcy_Weissbach& Instance();

    using TGenericEcuacionFriccion::PerdidasTubo;
    double
    PerdidasTubo(const TDatosTubo& tubo, double caudal, const TFluido& fluido) const override;
    double CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                     double q,
                                     const TFluido& fluido,
                                     double& pendiente) const override;
    double CoeficienteYPendienteTuboDesde(const TDatosTubo& tubo,
                                          double q,
                                          const TFluido& fluido,
                                          double& pendiente,
                                          double& semilla) const override;
    double CoeficienteR(TTubo& arco, int t) const override;
    double CoeficienteB(TTubo& arco, int t) const override;
    double CoeficienteC(TTubo& arco, int t) const override;

    std::string GetCodigo() const override { return "D-W"; }

    // Las pérdidas de Darcy–Weisbach (y de Swamee–Jain) sólo leen las
    // propiedades del fluido.
    bool AdmiteHilos() const override { return true; }

protected:
    TEcuacionDarcy_Weissbach(std::string id_, double exponente_)
        : TGenericEcuacionFriccion(std::move(id_), exponente_)
    {
    }

    // Pérdida del arco en el paso t (con su caudal de ese paso).
    double PerdidasEn(const TTubo& arco, int t) const;
};

// Swamee–Jain ("S-J"): como Darcy–Weisbach con el factor explícito de
// Swamee–Jain en todo régimen (y el coeficiente efectivo de una válvula de
// regulación); informa el código "D-W".
class TEcuacionSJ : public TEcuacionDarcy_Weissbach
{
public:
    static const TEcuacionSJ& Instance();

    using TGenericEcuacionFriccion::PerdidasTubo;
    double
    PerdidasTubo(const TDatosTubo& tubo, double caudal, const TFluido& fluido) const override;
    double CoeficienteYPendienteTubo(const TDatosTubo& tubo,
                                     double q,
                                     const TFluido& fluido,
                                     double& pendiente) const override;

    // Swamee–Jain es explícita: sin semilla.
    double CoeficienteYPendienteTuboDesde(const TDatosTubo& tubo,
                                          double q,
                                          const TFluido& fluido,
                                          double& pendiente,
                                          double& /*semilla*/) const override
    {
        return CoeficienteYPendienteTubo(tubo, q, fluido, pendiente);
    }

private:
    TEcuacionSJ()
        : TEcuacionDarcy_Weissbach("S-J", 2.0)
    {
    }
};

// Hazen–Williams ("HAZEN-WILLIAMS", código "H-W", n = 1.852). Las válvulas y
// bombas conservan sus términos propios: su resistencia r (de exponente 2) se
// reescala al exponente 1.852 con |Q|^(2 − 1.852), de modo que la pérdida en
// el caudal actual es la misma; b y c no dependen del exponente. Una válvula de
// regulación pierde con su coeficiente efectivo, como en Darcy–Weisbach.
class TEcuacionHazen_Williams : public TGenericEcuacionFriccion
{
public:
    static const TEcuacionHazen_Williams& Instance();

    // Con el coeficiente de Hazen–Williams del arco en lugar de la rugosidad.
    TDatosTubo DatosDe(const TTubo& arco) const override;
    using TGenericEcuacionFriccion::PerdidasTubo;
    double
    PerdidasTubo(const TDatosTubo& tubo, double caudal, const TFluido& fluido) const override;
    double CoeficienteR(TTubo& arco, int t) const override;
    double CoeficienteB(TTubo& arco, int t) const override;
    double CoeficienteC(TTubo& arco, int t) const override;
    // |q|^(2 − 1.852).
    double EscalaDispositivo(double q) const override;

    std::string GetCodigo() const override { return "H-W"; }

    // Las pérdidas sólo leen las propiedades del fluido.
    bool AdmiteHilos() const override { return true; }

private:
    TEcuacionHazen_Williams()
        : TGenericEcuacionFriccion("HAZEN-WILLIAMS", 1.852)
    {
    }
};
