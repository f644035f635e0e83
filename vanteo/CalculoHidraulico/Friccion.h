#pragma once

// Leyes de fricción de un tubo como funciones puras: la pérdida de carga con
// los datos del tubo, el caudal y el fluido, sin ningún estado del proceso.
// Las usan el solucionador (con el fluido que le llega con el paso) y, a
// través de ellas, THidraulica y las ecuaciones de fricción del modelo.

// Fluido de un cálculo. Por omisión, agua a 15 °C con g = 9.8 m/s².
struct TFluido
{
    static constexpr double kDensidadAgua = 1000.0; // kg/m³

    double viscosidad = 1.141e-6;  // cinemática, m²/s
    double gravedad = 9.8;         // m/s²
    double densidadRelativa = 1.0; // frente al agua

    // ρ·g, N/m³.
    double PesoEspecifico() const { return kDensidadAgua * densidadRelativa * gravedad; }

    bool operator==(const TFluido&) const = default;
};

// Datos de un tubo que su pérdida por fricción necesita.
struct TDatosFriccion
{
    double longitud = 0.0;  // m
    double rugosidad = 0.0; // m, o el coeficiente de Hazen–Williams
    double km = 0.0;        // coeficiente de pérdidas menores
    double diametro = 0.0;  // m

    bool operator==(const TDatosFriccion&) const = default;
};

namespace friccion
{
inline constexpr double kReynoldsLaminar = 2000.0;
inline constexpr double kReynoldsTurbulento = 4000.0;
// Cambio del factor entre dos aproximaciones de Colebrook con que se para.
inline constexpr double kToleranciaColebrook = 4e-6;
inline constexpr int kMaxIteracionesColebrook = 200;

// Factor de fricción de Darcy: laminar (Re < 2000), transición de Dunlop
// (2000 a 4000) y Colebrook–White (FactorColebrookResuelto) por encima.
// Lanza "[FactorDeFriccion]:\n..." si Re no es positivo o el factor no es finito.
double FactorDeFriccion(double d, double ks, double re);
// 64/Re (Hagen–Poiseuille).
double FactorLaminar(double re);
// Interpolación cúbica de Dunlop entre el laminar y el turbulento.
double FactorDunlop(double d, double ks, double re);
double FactorColebrook(double d, double ks, double re);
// Raíz de Colebrook–White hasta el redondeo (Newton desde Swamee–Jain): el
// factor de FactorDeFriccion en turbulento. FactorColebrook se detiene en el
// primer iterado que cambia menos de kToleranciaColebrook; ese factor salta
// con Re donde cambia el número de iteraciones, y con él el solucionador de
// una red grande puede no converger nunca (algún tubo cruza un salto en cada
// pasada).
double FactorColebrookResuelto(double d, double ks, double re);
// Fórmula explícita de Swamee–Jain.
double FactorSwameeJain(double d, double ks, double re);

// Pérdidas (m, con el signo del caudal q en m³/s): Darcy–Weisbach con el
// factor de FactorDeFriccion, con el de Swamee–Jain en todo régimen, y
// Hazen–Williams (rugosidad = coeficiente C). Las tres suman las pérdidas
// menores km·v·|v|/(2g) y lanzan si el diámetro (o C) no es positivo.
double PerdidasDarcy(const TDatosFriccion& tubo, double q, const TFluido& fluido);
double PerdidasSwameeJain(const TDatosFriccion& tubo, double q, const TFluido& fluido);
double PerdidasHazenWilliams(const TDatosFriccion& tubo, double q, const TFluido& fluido);

// Pérdida de un tubo y su pendiente relativa (dh/dQ)·Q/h: el exponente local de
// la ley, 2 con un factor constante, 1 en régimen laminar (sin pérdidas
// menores) y entre 1.7 y 2 en el turbulento. El paso de Newton de un tubo
// con la derivada exacta de su pérdida es D = 1/(pendiente·h/Q).
struct TPerdidaConPendiente
{
    double perdida = 0.0;   // m, con el signo del caudal
    double pendiente = 2.0; // adimensional, > 0
};

// Las pérdidas de PerdidasDarcy y PerdidasSwameeJain (los mismos valores) con
// su pendiente.
TPerdidaConPendiente
PerdidasDarcyConPendiente(const TDatosFriccion& tubo, double q, const TFluido& fluido);
// La misma con una semilla de Colebrook por tubo (1/√f; NaN: sin ella) que
// deja en la raíz hallada, para la pasada siguiente.
TPerdidaConPendiente PerdidasDarcyConPendienteDesde(const TDatosFriccion& tubo,
                                                    double q,
                                                    const TFluido& fluido,
                                                    double& semilla);
TPerdidaConPendiente
PerdidasSwameeJainConPendiente(const TDatosFriccion& tubo, double q, const TFluido& fluido);

// d ln f / d ln Re del factor que FactorDeFriccion devuelve (f) con ese Re:
// −1 en laminar, la derivada de la interpolación de Dunlop en la transición
// y la de Colebrook–White por encima.
double PendienteFactor(double d, double ks, double re, double f);
// La misma del factor de Swamee–Jain.
double PendienteSwameeJain(double d, double ks, double re);
} // namespace friccion
