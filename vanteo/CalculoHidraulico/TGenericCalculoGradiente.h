#pragma once

#include "CalculoHidraulico/ConstantesGradiente.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "CalculoHidraulico/TIncidencia.h"
#include "CalculoHidraulico/TModeloEstados.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "CalculoHidraulico/TTablaIndices.h"

#include <span>
#include <utility>
#include <vector>

class TGenericEcuacionFriccion;
class TTanque;

// Método del gradiente (Newton sobre caudales y alturas, Todini–Pilati) para un
// paso de tiempo: alturas de los nudos y caudales de los arcos dadas las cargas
// de las fuentes, las demandas del paso y los emisores. Las clases hijas sólo
// cambian la solución del sistema de alturas
// (A21·diag(D)·A12 + diag(E))·H = −F.
//
// Cada arco aporta sus coeficientes r, b, c: los tubos, su fricción con la
// ecuación y el fluido del paso; válvulas y bombas, además, los términos de su
// clase (TDatosArcos::Coeficientes), de los datos copiados al empezar.
//
// Un cálculo copia los datos de los arcos al empezar (TDatosArcos), itera sin
// tocar ningún objeto de la red y escribe los resultados una vez al terminar.
// Entre cálculos se reutilizan el trabajo dimensionado, la incidencia (mientras
// la vista tenga la misma topología) y la estructura del sistema que guarde la
// clase hija (orden de eliminación y análisis simbólico); todo ello es de la
// instancia, así que cada hilo calcula con la suya.
//
// Arranque: desde 1 pie/s en cada arco, o en caliente desde los caudales que
// traiga el paso (TPasoCalculo::caudalesIniciales, uno por arco de la vista).
// En una serie de cálculos (TPasoCalculo::serie) cada cálculo guarda su
// solución y el siguiente parte de ella: caudal y estado de cada arco que siga
// en la vista (los demás, como siempre); si nada de lo que entra cambió, da
// los resultados guardados sin calcular (GetRepetido). Fuera de una serie, los
// estados de válvulas y bombas parten de sus reglas de partida.
//
// Sin amortiguación: cada pasada aplica el paso de Newton completo; como mucho
// kMaxIteraciones pasadas. Cuando las resistencias apenas cambian (la D de
// cada arco dentro de kDesvioConFactor de la última factorizada), la pasada
// resuelve con la factorización anterior (ResolverOtraVez) y usa esa D también
// para los caudales nuevos: es un paso de Newton con la matriz de antes, que
// cumple la continuidad y lleva a la misma solución; sólo ahorra la
// factorización. Así van las últimas pasadas de un cálculo y la primera de un
// cálculo que sigue a otro de su serie (parte de su solución, con la
// factorización de su última pasada, si el calculador la conserva:
// FactorConservado). No se usa con emisores, con reductoras o sostenedoras
// activas ni con arcos cerrados por el modelo de estados. Converge cuando max|Q − Qant| <
// demandaTotal/(700·NT); si la demanda base total no es positiva, con la suma de |demanda| del paso
// en su lugar (y sin demanda alguna, con la suma de |Q|). El paso puede pedir en su lugar el cambio
// relativo Σ|Q − Qant|/Σ|Q| < tolerancia (TPasoCalculo::convergencia).
//
// Reductoras y sostenedoras de presión, válvulas de control de caudal,
// cheques y bombas siguen el modelo de estados de TModeloEstados, que la
// iteración llama en puntos fijos y revisa tras cada pasada; la prueba de
// convergencia sólo se da por cumplida en una pasada sin cambios de estado.
//
// Aguas arriba de una reductora activa sale un caudal dado; el que pasa es el
// de su tramo final. Si el calculador puede resolver otra vez con la misma
// factorización (ResolverOtraVez), cada pasada ajusta esa salida al caudal del
// tramo final con unas sustituciones más; sin eso, la diferencia se corrige
// poco a poco, pasada a pasada, cuando la malla une los dos lados.
//
// D = 1/(n·P) sólo lleva el término r. Un tubo sencillo toma la derivada de su
// pérdida, D = 1/(m·P) con la pendiente relativa m = (dh/dQ)·Q/h que da la
// ecuación (CoeficienteYPendienteTubo): n con una ley potencial; con
// Darcy–Weisbach, 1 en régimen laminar y algo menos de 2 en el turbulento, de
// modo que el paso es el de Newton de verdad. Un arco de sólo fricción (tubo, válvula
// abierta) con P por debajo de kResistenciaLineal pierde h = kResistenciaLineal·Q
// (la recta que sigue a su curva donde se cortan) y su paso es el de Newton de
// esa recta, D = 1/kResistenciaLineal y D·A11 = 1: converge en una pasada en
// lugar de arrastrarse con una derivada que no es la suya. Una bomba abierta
// toma la derivada completa de su pérdida, D = 1/(n·P + b), mientras sea al
// menos n·kResistenciaMinima; si no, y con P por debajo de kResistenciaMinima,
// la mayor de n·kResistenciaMinima, n·P + b y |b| (una bomba convexa, cuyo
// término lineal −beta es el que la hace creciente): el sistema sigue siendo
// definido positivo y la solución a la que se llega es la misma, porque sólo
// cambia el camino. Una P exactamente 0 (arco sin resistencia por sus datos) sigue
// fallando como coeficiente no finito.
class TGenericCalculoGradiente : public TGenericCalculoHidraulico
{
public:
    static constexpr int kMaxIteraciones = 100;
    // Velocidad inicial de 1 pie/s, m/s.
    static constexpr double kVelocidadInicial = gradiente::kVelocidadInicial;
    // Caudal con que se evalúa un arco de caudal nulo o menor (con su signo), m³/s.
    static constexpr double kCaudalMinimo = gradiente::kCaudalMinimo;
    // Menor caudal con que se evalúa una bomba de potencia constante, m³/s.
    static constexpr double kCaudalMinimoPotencia = gradiente::kCaudalMinimoPotencia;
    // Cota inferior de la resistencia P de un arco en su paso de Newton, s/m²
    // (D = 1/(n·P)). Un ramal muerto sin demanda (caudal que tiende a 0), una
    // válvula muy corta y ancha o una bomba cuya parábola ajustada es convexa
    // dan una P nula, negativa o tan pequeña frente a la de los demás arcos
    // que el sistema de alturas deja de ser definido positivo. Los arcos con
    // P por encima de la cota no cambian.
    static constexpr double kResistenciaMinima = gradiente::kResistenciaMinima;
    // Resistencia h/Q por debajo de la cual la fricción de un arco es lineal,
    // s/m². La pérdida cambia menos de kResistenciaLineal·Q (1e-5 m con
    // 0.1 m³/s) y la mayor conductancia del sistema queda en 1e4 m²/s: con
    // 1e6, el redondeo de D·H (1e-16 × 1e6 × cientos de metros) movía los
    // caudales más que la prueba de convergencia de una red grande. Entre
    // arcos en paralelo que están todos por debajo (válvulas abiertas cortas y
    // anchas), el reparto lo da la recta, no sus diámetros.
    static constexpr double kResistenciaLineal = gradiente::kResistenciaLineal;
    // Soluciones de más, con la misma factorización, para que el caudal que
    // sale aguas arriba de cada reductora activa sea el de su tramo final.
    static constexpr int kMaxAjustesReductoras = 20;
    // Una pasada resuelve con la factorización de la anterior sólo si ningún
    // arco tiene una D que se aparte de la factorizada más que esta fracción
    // (el error de cada paso se reduce entonces al menos a esa fracción).
    static constexpr double kDesvioConFactor = 0.1;
    // Tras una pasada con la factorización anterior, la siguiente también la
    // reutiliza sólo si el mayor cambio de caudal bajó al menos en esta razón.
    static constexpr double kReduccionConFactor = 0.1;

    using TGenericCalculoHidraulico::TGenericCalculoHidraulico;

    // Un cálculo: dimensiona o reinicia el trabajo, itera y devuelve las
    // iteraciones (1 a 100). Los fallos de las fórmulas y del sistema lineal se
    // propagan; un valor no finito en D, H, Q o en el caudal de un emisor lanza
    // nombrando el arco o el nudo.
    bool GetConvergio() const override { return convergio; }

    bool DebeAvisarNoConvergencia() const override { return !convergio; }

    int GetIteracion() const { return iteracion; }

    // Si el último cálculo dio los resultados del anterior de su serie sin
    // calcular (nada de lo que entra había cambiado; GetIteracion() es 0).
    bool GetRepetido() const { return repetido; }

    double GetDemandaTotal() const { return demandaTotal; }

    // Pasadas del último cálculo que resolvieron con la factorización anterior.
    int GetPasadasConFactor() const { return pasadasConFactor; }

    // Número de veces que se dimensionó el trabajo (para comprobar su reutilización).
    int GetDimensionados() const { return dimensionados; }

    // Alturas de los nudos y caudales de los arcos del último cálculo.
    std::span<const double> GetH() const { return H; }

    std::span<const double> GetQ() const { return Q; }

    // Estado final de cada arco del último cálculo (Abierta para los que no
    // siguen el modelo de estados) y cambios de estado que hubo.
    TEstadoValvula GetEstadoArco(std::size_t i) const { return estados.GetEstado(i); }

    int GetCambiosEstado() const { return static_cast<int>(estados.GetCambios().size()); }

    // Modelo de estados de válvulas y bombas del último cálculo (cambios anotados).
    const TModeloEstados& GetModeloEstados() const { return estados; }

protected:
    int CalcularEnPaso(int tipo,
                       const TRedCalculo& red,
                       const TGenericEcuacionFriccion& ecuacion,
                       const TPasoCalculo& paso) override;

    // --- Fases que las clases hijas pueden ampliar ---
    // Comprueba, antes de reservar nada, si la red cabe en el calculador.
    virtual void ComprobarTamano(int /*nn*/) const {}

    virtual void Dimensionar();
    virtual void Reiniciar();
    // Caudales y alturas del paso en 0 en los objetos de la vista.
    void AnularResultados();
    // Ensambla A11, P, D y F de la pasada.
    virtual void Ensamblar();
    // Términos de los emisores y solución de H.
    virtual void CalcularNextH() = 0;

    // Solución de H con otro F y la matriz del último CalcularNextH (sin volver
    // a sumar emisores); false si el calculador no guarda su factorización.
    virtual bool ResolverOtraVez() { return false; }

    // Estructura del sistema, una vez por cálculo antes de las pasadas.
    virtual void PrepararSistema() {}

    // Si la factorización del último CalcularNextH sigue guardada al empezar
    // un cálculo (tras Reiniciar y PrepararSistema), lista para ResolverOtraVez.
    virtual bool FactorConservado() const { return false; }

    // E y los términos de los emisores en F (para las hijas).
    void SumarEmisores();

    // Datos de trabajo que usan las hijas.
    int NT = 0;
    int NN = 0;
    int NS = 0;
    TTablaIndices indices;      // extremos de cada arco (índice de nudo o −1)
    std::vector<double> D;      // por arco: 1/(n·P)
    std::vector<double> F;      // por nudo
    std::vector<double> E;      // por nudo
    std::vector<double> H;      // por nudo, m
    std::vector<int> fuenteIni; // por arco: fuente del extremo inicial o −1
    std::vector<int> fuenteFin; // por arco: fuente del extremo final o −1

private:
    int Iterar();
    void Pasadas();
    bool MismaIncidencia() const;
    void ConstruirIncidencia();
    void ConstruirConstantes();
    void ActualizarTanques();
    void ActualizarCaudales();
    void ActualizarEmisores();
    // Lo que mide la prueba de convergencia y su umbral (convergido si medida < umbral).
    std::pair<double, double> MedidaConvergencia() const;
    // Avance de la pasada con la razón medida/umbral de la prueba.
    void InformarPasada(double razon, double& razonInicial, double& avance) const;
    bool SinTerminosPropios() const;
    void PartidaDeSerie(bool sigue);
    bool MismasEntradas() const;
    void RepetirAnterior();
    void GuardarSolucion();
    // Sentido del arco i: si la carga de su inicio no es menor que la de su fin.
    bool Sentido(std::size_t i) const;
    void AjustarSalidasDeReductoras();
    void CaudalesDeReductoras();
    double PresionInicioRompedora(std::size_t i) const;
    void EscribirResultados();
    // Caudal del paso de Newton del tramo b desde el caudal q con las alturas de ahora.
    double CaudalDeTramo(const TModeloEstados::TBajada& b, double q) const;

    const TRedCalculo* red = nullptr;
    const TGenericEcuacionFriccion* ecuacion = nullptr;
    TFluido fluido;                            // del paso
    std::span<const double> caudalesDePartida; // del paso, durante el cálculo
    TSerieCalculo serie = TSerieCalculo::Ninguna;
    TConvergencia convergencia;
    bool repetido = false;
    int t = 0;          // paso de tiempo
    double delta = 0.0; // minutos entre pasos
    int iteracion = 0;
    double demandaTotal = 0.0;       // m³/s, demanda base
    double escalaConvergencia = 0.0; // m³/s
    bool convergio = false;
    int dimensionados = 0;

    bool incidenciaHecha = false;     // A21, indices y fuentes de la última vista
    TIncidencia A21;                  // nudos × arcos
    std::vector<double> Q, Qant;      // por arco, m³/s
    std::vector<double> H0;           // por fuente, m
    std::vector<double> q;            // demanda por nudo, m³/s
    std::vector<double> ke, y, z, qe; // emisores por nudo; cota z en m
    std::vector<double> A11, P;       // por arco
    // Datos de los arcos, copiados de la red al empezar cada cálculo: las
    // pasadas no tocan ningún objeto de la red. Los resultados se escriben
    // una vez, al terminar (EscribirResultados).
    TDatosArcos datos;
    // Dispositivos y tubos unidos a un tanque: su caudal al terminar cada
    // pasada y al empezar la última (la demanda del tanque).
    std::vector<char> caudalPorPasada; // por arco
    std::vector<std::size_t> arcosPorPasada;
    std::vector<double> caudalDePasada;  // por arco de arcosPorPasada, m³/s
    std::vector<double> caudalAlEmpezar; // por arco de arcosPorPasada, m³/s
    std::vector<TTanque*> tanques;       // fuentes que son tanques
    bool friccionParalela = false;
    bool hayEmisores = false;

    // Pasadas con la factorización de la anterior: D con que se factorizó por
    // última vez (sin emisores ni términos propios del modelo de estados,
    // factorValido) y si la pasada en curso la reutiliza.
    std::vector<double> Dfactor;
    // Semilla de la fricción de cada arco entre pasadas de un cálculo (la
    // ecuación decide si la usa); NaN al empezar cada cálculo.
    std::vector<double> semillasFriccion;
    bool factorValido = false;
    bool pasadaConFactor = false;
    int pasadasConFactor = 0;

    // Estados de válvulas y bombas: clase, estado, reglas y tramos de las reguladas.
    TModeloEstados estados;
    std::vector<double> salidasReductoras; // por reductora de las bajadas, m³/s
    std::vector<double> perdidasReguladas; // por arco del modelo de estados, m

    // Solución del último cálculo de una serie, de la que parte el siguiente.
    struct TSolucionGuardada
    {
        bool valida = false; // de un cálculo de la serie que convergió
        std::vector<TTubo*> arcos;
        std::vector<TNodo*> nodos;
        std::vector<TFuente*> fuentes;
        std::vector<double> Q, H, H0, q, ke, y, z;
        std::vector<TEstadoValvula> estados; // por arco
        std::vector<double> caudalDePasada, caudalAlEmpezar;
        std::vector<double> perdidasReguladas;
        // Dispositivos como se leyeron y pérdida en curso de cada uno al acabar.
        std::vector<TDatosDispositivo> dispositivos;
        std::vector<std::pair<double, double>> puntosCurvas;
        std::vector<double> perdidasFinales;
        TFluido fluido;
        const TGenericEcuacionFriccion* ecuacion = nullptr;
        int tipo = 0;
    };

    TSolucionGuardada guardada;
    // Dispositivos leídos al empezar el cálculo en curso de una serie.
    std::vector<TDatosDispositivo> dispositivosLeidos;
    std::vector<std::pair<double, double>> puntosLeidos;
    std::vector<double> caudalesSerie;        // de partida por arco (NaN: el de siempre)
    std::vector<TEstadoValvula> estadosSerie; // de partida por arco
    std::vector<char> conEstadoSerie;         // por arco: si tiene estado de partida
};
