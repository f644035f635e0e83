#pragma once

#include "Comun/ColumnaAgua.h"

#include <string>

class TGenericEcuacionFriccion;

// Propiedades del agua y fórmulas hidráulicas compartidas por todo cálculo
// (informes de los elementos, solucionadores, diseño). Todo en SI: m, m³/s,
// m/s, m²/s, Pa, °C.
//
// Una instancia por proceso (Instance), viva hasta el final; las pruebas pueden
// crear la suya. Guarda además la ecuación de fricción en uso, que fija el
// controlador de cálculo (TControlCalculoHidraulico.SetEcuacion) y que los
// tubos leen al informar "PERDIDAS_TOTALES"; por omisión, Darcy–Weisbach.
//
// velocidadActual es estado de trabajo compartido: Reynolds, FactorFriccionActual,
// PerdidasFriccionActual y PerdidasMenoresActual usan la última velocidad que
// guardaron Velocidad, PerdidasHW o PerdidasMenoresQ. Los cálculos de red no
// la tocan (PerdidasHWDe), así que dos redes pueden calcularse en dos hilos.
class THidraulica
{
public:
    // Número de Reynolds en que termina el régimen laminar y empieza el turbulento.
    static constexpr double kReynoldsLaminar = 2000.0;
    static constexpr double kReynoldsTurbulento = 4000.0;
    // Cambio absoluto de f con que se detiene la iteración de Colebrook.
    static constexpr double kToleranciaColebrook = 4e-6;
    // Tope de seguridad de la iteración de Colebrook (converge en pocas vueltas).
    static constexpr int kMaxIteracionesColebrook = 200;
    // Coeficiente de Hazen–Williams de un tubo que no fija el suyo, y el mayor admitido.
    static constexpr double kCoeficienteHW = 130.0;
    static constexpr double kCoeficienteHWMaximo = 300.0;

    THidraulica();
    static THidraulica& Instance();

    // Propiedades.
    double GetGravedad() const { return gravedad; }

    // g > 0 y finita; si no, TExcepcion "La gravedad debe ser mayor que 0".
    void SetGravedad(double g);

    double GetTemperatura() const { return temperatura; }

    // 0 <= T <= 100, si no TExcepcion "La temperatura debe estar entre 0 y 100
    // Grados Cº" (temperatura y viscosidad no cambian). Recalcula la viscosidad.
    void SetTemperatura(double t);

    double GetViscosidad() const { return viscosidad; }

    // Viscosidad propia del fluido (la de un archivo importado), m²/s, sin
    // pasar por la temperatura, que no cambia; SetTemperatura vuelve a la del
    // agua. > 0 y finita, si no TExcepcion "La viscosidad debe ser mayor que 0".
    void SetViscosidad(double v);

    // Si la viscosidad es propia (SetViscosidad) y no la del agua a la temperatura.
    bool GetViscosidadPropia() const { return viscosidadPropia; }

    // Densidad relativa al agua (la de un archivo importado; 1 por omisión). Se
    // guarda con la red; las presiones siguen con el peso específico del agua.
    double GetDensidadRelativa() const { return densidadRelativa; }

    // > 0 y finita, si no TExcepcion "La densidad relativa debe ser mayor que 0".
    void SetDensidadRelativa(double d);

    double GetDifusividad() const { return difusividad; }

    void SetDifusividad(double d) { difusividad = d; }

    double GetKb() const { return kb; }

    void SetKb(double k) { kb = k; }

    double GetKw() const { return kw; }

    void SetKw(double k) { kw = k; }

    // difusividad 1.26e-9 m²/s, kb 0.55 1/día, kw 0.15 m/día.
    void ResetCalidad();

    // Parámetros del golpe de ariete: se guardan con la red, no entran en cálculo.
    const std::string& GetNodoValvula() const { return nodoValvula; }

    void SetNodoValvula(const std::string& v) { nodoValvula = v; }

    const std::string& GetNodoRespuesta() const { return nodoRespuesta; }

    void SetNodoRespuesta(const std::string& v) { nodoRespuesta = v; }

    double GetTiempoCierre() const { return tiempoCierre; }

    void SetTiempoCierre(double v) { tiempoCierre = v; }

    double GetTiempoAnalisis() const { return tiempoAnalisis; }

    void SetTiempoAnalisis(double v) { tiempoAnalisis = v; }

    double GetCeleridad() const { return celeridad; }

    void SetCeleridad(double v) { celeridad = v; }

    double GetDeltaX() const { return deltaX; }

    void SetDeltaX(double v) { deltaX = v; }

    // Ecuación de fricción en uso (la fija el controlador de cálculo).
    const TGenericEcuacionFriccion& GetEcuacionActual() const { return *ecuacionActual; }

    void SetEcuacionActual(const TGenericEcuacionFriccion& e) { ecuacionActual = &e; }

    // Viscosidad cinemática (m²/s) a la temperatura T: tabla cada 5 °C cuando el
    // entero más cercano a T (empates al par) es múltiplo de 5, polinomio en T si no.
    static double CalcularViscosidad(double t);

    // Factor de fricción de Darcy: laminar (Re < 2000), transición de Dunlop
    // (2000 <= Re <= 4000) o Colebrook–White (Re > 4000). Re <= 0 lanza
    // "[FactorDeFriccion]:\nEl Numero de Reynolds debe ser mayor a cero (Re = ...)".
    double FactorDeFriccion(double d, double ks, double re) const;
    // 64/Re.
    static double factorDeFriccionH_P(double re);
    // Interpolación cúbica entre 64/2000 en Re = 2000 y el factor de Swamee–Jain
    // en Re = 4000 (la de EPANET 2, con el Re real en Y2).
    static double factorDeFriccionEdunlop(double d, double ks, double re);
    // Colebrook–White por punto fijo desde Swamee–Jain, hasta |Δf| <= 4e-6.
    static double factorDeFriccionColebrook(double d, double ks, double re);
    // Swamee–Jain explícita.
    static double factorDeFriccionSJ(double d, double ks, double re);

    // Pérdidas de carga (m), con el signo del caudal. L m, ks m, Km adimensional,
    // Q m³/s, D m (> 0), C coeficiente de Hazen–Williams.
    double PerdidasDarcy(double l, double ks, double km, double q, double d) const;
    double PerdidasSJ(double l, double ks, double km, double q, double d) const;
    double PerdidasHW(double l, double c, double km, double q, double d);
    // La misma pérdida sin guardar la velocidad: la usan los cálculos, que
    // pueden correr en varios hilos a la vez.
    double PerdidasHWDe(double l, double c, double km, double q, double d) const;

    // Magnitudes derivadas.
    double Velocidad(double area, double q);
    double Reynolds(double d) const;
    double FactorFriccionActual(double ks, double d) const;
    double PerdidasMenoresActual(double km) const;
    double PerdidasFriccionActual(double d, double f, double l) const;
    double PerdidasActuales(double d, double f, double km, double l) const;
    double PerdidasMenoresQ(double km, double d, double q);
    // L·A/|Q| (s); sin caudal da 0.
    static double TiempoRetencion(double l, double area, double q);
    // (H − z)·9806 Pa.
    static double Presion(double z, double h);
    // Caudal del emisor: K·signo(p)·|p|^x, p carga de presión en m (la misma ley
    // que usa el solucionador; nunca NaN). K = 0 da 0.
    static double CaudalEmisor(double x, double k, double p);
    // Caudal (m³/s) que pasa por un tubo con pérdida de fricción hf según Colebrook.
    double CaudalColebrook(double ks, double l, double d, double hf) const;
    // Mayor diámetro de la búsqueda de DiametroColebrook, m (6 pies).
    static constexpr double kDiametroMaximoColebrook = 1.8288;
    // Diámetro (m) que lleva el caudal q con la pérdida hf: bisección en
    // [0, 1.8288] m sobre CaudalColebrook. Lanza si hf no es positiva o si ni el
    // mayor diámetro lleva q.
    double DiametroColebrook(double ks, double l, double km, double hf, double q) const;

    // Formas sin estado para los informes de los elementos.
    double ReynoldsDe(double velocidad, double d) const;
    double PerdidaMenorDe(double velocidad, double km) const;

    double GetVelocidadActual() const { return velocidadActual; }

private:
    double gravedad = 9.8;        // m/s²
    double temperatura = 15.0;    // °C
    double viscosidad = 1.141e-6; // m²/s
    bool viscosidadPropia = false;
    double densidadRelativa = 1.0;
    double difusividad = 1.26e-9; // m²/s
    double kb = 0.55;             // 1/día
    double kw = 0.15;             // m/día
    double velocidadActual = 0.0; // m/s
    std::string nodoValvula;
    std::string nodoRespuesta;
    double tiempoCierre = 0.0;   // s
    double tiempoAnalisis = 0.0; // s
    double celeridad = 0.0;      // m/s
    double deltaX = 0.0;         // m
    const TGenericEcuacionFriccion* ecuacionActual;
};
