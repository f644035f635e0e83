#pragma once

#include "CalculoHidraulico/Friccion.h"
#include "Logica/CurvaBomba.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class TGenericEcuacionFriccion;
struct TRedCalculo;

// Clase de un arco en el cálculo.
enum class TTipoArco : char
{
    Tubo,
    Bomba,
    BombaPotencia,
    Reductora,
    Sostenedora,
    ControlCaudal,
    PropositoGeneral,
    Cheque,
    Regulacion,
    Rompedora
};

// Datos de una válvula o una bomba de la red, copiados de su objeto al empezar
// un cálculo. Cada clase usa los suyos; los demás quedan en 0.
struct TDatosDispositivo
{
    std::size_t arco = 0;
    TTipoArco tipo = TTipoArco::Tubo;
    double area = 0.0; // del tramo, m²
    // Bomba: carga que da, alpha·Q² + beta·Q + gamma (m); válvula de propósito
    // general: pérdida con la misma forma.
    double alpha = 0.0;
    double beta = 0.0;
    double gamma = 0.0;
    double cierre = 0.0; // bomba: carga a caudal 0, m
    double q2 = 0.0;     // bomba: caudal del punto medio de su curva, m³/s
    // Bomba con la curva de un archivo o a otra velocidad: su curva, de la que
    // cada pasada toma la recta tangente (sus puntos, en
    // TDatosArcos::puntosCurvas); con la parábola a la velocidad nominal
    // (conCurva falso) sigue con alpha, beta y gamma.
    bool conCurva = false;
    TCurvaBomba curva;
    std::size_t primerPunto = 0; // en TDatosArcos::puntosCurvas
    std::size_t numeroPuntos = 0;
    double potencia = 0.0; // bomba de potencia constante, W
    double cota = 0.0;     // válvula, m
    // Reductora y sostenedora: presión objetivo; rompedora: caída de presión. Pa.
    double presion = 0.0;
    double caudal = 0.0;   // control de caudal: objetivo, m³/s
    double posicion = 0.0; // válvula, m desde la unión inicial
    double longitud = 0.0; // m
    // Pérdida propia en curso (control de caudal sin objetivo positivo y
    // rompedora), m; al empezar, la anotada en el objeto para el paso.
    double perdida = 0.0;
    // Rompedora: carga de su extremo inicial anotada al empezar (m), su cota (m)
    // y si es una fuente.
    double cargaInicio = 0.0;
    double cotaInicio = 0.0;
    bool inicioFuente = false;
    bool sentido = true; // sentido del arco en el último cálculo
};

// Datos de los arcos de una vista de cálculo, leídos de sus objetos una vez por
// cálculo (Leer): las pasadas trabajan sobre estos vectores sin volver a la red.
// Los tubos sencillos sólo tienen sus datos de fricción; las válvulas y las
// bombas, además, una entrada en dispositivos.
struct TDatosArcos
{
    std::vector<TDatosFriccion> friccion; // por arco, según la ecuación del cálculo
    // La última lectura halló, arco por arco, los datos de fricción de la
    // anterior (sin guardar otra copia para compararlos).
    bool friccionComoAntes = false;
    std::vector<int> dispositivo; // por arco: índice en dispositivos o −1
    std::vector<TDatosDispositivo> dispositivos;
    // Puntos de las curvas de las bombas con curva propia, seguidos.
    std::vector<std::pair<double, double>> puntosCurvas;

    // Lee los arcos de la vista para el paso t con los datos de fricción que pide
    // la ecuación (la rugosidad o el coeficiente de Hazen–Williams).
    void Leer(const TRedCalculo& red, const TGenericEcuacionFriccion& ecuacion, int t);

    // r, b y c de la válvula o bomba abierta i que no ensambla el modelo de
    // estados, con el caudal qc ≠ 0 de la pasada (h = r·|Q|^(n−1)·Q + b·Q +
    // c·signo(Q) con la ecuación y el fluido dados). presionInicio es la de
    // aguas arriba de una rompedora (m). Anota la pérdida propia en curso de la
    // rompedora y de la válvula de control de caudal sin objetivo positivo.
    void Coeficientes(std::size_t i,
                      double qc,
                      double presionInicio,
                      const TGenericEcuacionFriccion& ecuacion,
                      const TFluido& fluido,
                      double& r,
                      double& b,
                      double& c);
    static double PerdidaRompedora(const TDatosDispositivo& d, double presionInicio);

    // Al terminar el cálculo del paso t, con los caudales ya escritos: carga de
    // cada bomba y pérdida propia de cada válvula que no sigue el modelo de
    // estados (modelado(i) dice si el arco i lo sigue).
    void EscribirDispositivos(const TRedCalculo& red,
                              int t,
                              const TFluido& fluido,
                              const std::function<bool(std::size_t)>& modelado) const;

    // Si dos lecturas dan los mismos dispositivos (clase, arco y cada dato que
    // define su cálculo, con los puntos de las curvas; no los valores de
    // partida de las pasadas). Las pasadas cambian la recta tangente de las
    // curvas: se comparan lecturas recién hechas.
    static bool MismosDispositivos(const std::vector<TDatosDispositivo>& a,
                                   const std::vector<std::pair<double, double>>& puntosA,
                                   const std::vector<TDatosDispositivo>& b,
                                   const std::vector<std::pair<double, double>>& puntosB);

    bool EsSencillo(std::size_t i) const { return dispositivo[i] < 0; }

    const TDatosDispositivo& De(std::size_t i) const
    {
        return dispositivos[static_cast<std::size_t>(dispositivo[i])];
    }

    TDatosDispositivo& De(std::size_t i)
    {
        return dispositivos[static_cast<std::size_t>(dispositivo[i])];
    }
};
