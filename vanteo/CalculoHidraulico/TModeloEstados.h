#pragma once

#include "CalculoHidraulico/TDatosArcos.h"
#include "CalculoHidraulico/TTablaIndices.h"
#include "Logica/TGenericEcuacionFriccion.h"

#include <cstddef>
#include <span>
#include <vector>

class TIncidencia;
struct TRedCalculo;

// Estado de un arco del modelo de estados (los que no lo siguen, Abierta).
enum class TEstadoValvula : char
{
    Abierta,
    Activa,
    Cerrada
};

// Clase de un arco para el modelo de estados.
enum class TRegulada : char
{
    No,
    Reductora,
    ControlCaudal,
    Sostenedora,
    Cheque,
    Bomba,
    Potencia
};

// Por qué cambió el estado de un arco: dentro de un cálculo (Revision,
// Potencia) o entre dos cálculos de una corrida en período extendido
// (Control, Regla, Tanque; los anota la corrida).
enum class TCausaEstado : char
{
    Revision, // reglas de estado de la válvula o de la bomba tras una pasada
    Potencia, // salida o entrada de una bomba de potencia constante
    Control,  // un control simple (a una hora, a un tiempo o por un nudo)
    Regla,    // una regla de control
    Tanque    // un tanque lleno o vacío cierra (o reabre) el enlace que lo llena o lo vacía
};

// Un cambio de estado anotado: arco, estados antes y después, pasada en que
// se revisó (0: antes de la primera) y causa.
struct TCambioEstado
{
    std::size_t arco = 0;
    TEstadoValvula antes = TEstadoValvula::Abierta;
    TEstadoValvula despues = TEstadoValvula::Abierta;
    int pasada = 0;
    TCausaEstado causa = TCausaEstado::Revision;

    bool operator==(const TCambioEstado&) const = default;
};

// Lo que el modelo de estados ve del sistema de la iteración: la topología y
// los vectores de trabajo por arco y por nudo. Los vectores son de la
// iteración y viven todo el cálculo; el modelo escribe en Q (arranque de una
// bomba que se abre), P, A11 y D (términos de los arcos que ensambla).
struct TSistemaGradiente
{
    int NN = 0;
    const TTablaIndices* indices = nullptr; // extremos de cada arco
    const std::vector<int>* fuenteIni = nullptr;
    const std::vector<int>* fuenteFin = nullptr;
    const TIncidencia* A21 = nullptr;                       // nudos × arcos
    const std::vector<double>* H = nullptr;                 // por nudo, m
    const std::vector<double>* H0 = nullptr;                // por fuente, m
    const std::vector<double>* q = nullptr;                 // demanda por nudo, m³/s
    const std::vector<double>* ke = nullptr;                // emisor por nudo
    std::vector<double>* Q = nullptr;                       // por arco, m³/s
    std::vector<double>* P = nullptr;                       // por arco, s/m²
    std::vector<double>* A11 = nullptr;                     // por arco, s/m²
    std::vector<double>* D = nullptr;                       // por arco, m²/s
    const std::vector<TDatosFriccion>* datosTubo = nullptr; // por arco
};

// Reductoras de presión, válvulas de control de caudal y válvulas de cheque
// siguen un modelo de estados (activa, abierta, cerrada) que se revisa tras
// cada pasada:
// - abierta: un tubo con la fricción del tramo de la válvula;
// - cerrada: una conductancia ínfima (kConductanciaMinima) sin caudal propio;
//   al terminar, su caudal es 0 y su pérdida +∞;
// - reductora activa: fija la carga en su posición (la cota más la presión
//   objetivo); aguas arriba sale su caudal de la pasada y el tramo que sigue
//   entra en el sistema como un arco desde esa carga hasta el nudo final, con
//   su paso de Newton (sin tramo, la recta de kResistenciaLineal fija la carga
//   del nudo final); con una fuente al final, una pérdida constante con la
//   carga que sobra aguas arriba;
// - sostenedora activa: fija la carga en su posición como la reductora, pero
//   es el tramo anterior a la válvula el que entra como un arco desde el nudo
//   inicial hasta esa carga; aguas abajo entra su caudal de la pasada; con una
//   fuente al inicio, una pérdida constante con la carga que falta aguas abajo;
// - control de caudal activa: su caudal es el objetivo.
// Reglas: una reductora activa o abierta con caudal inverso se cierra; activa,
// se abre si aguas arriba no llega a la carga objetivo; abierta, se activa si
// aguas abajo la supera; cerrada, se activa si aguas arriba la supera y aguas
// abajo no llega, y se abre si aguas arriba no llega pero sí supera la carga de
// aguas abajo. La de control de caudal activa se abre si las cargas no dan el
// objetivo (pérdida propia negativa); abierta, se activa si su caudal llega al
// objetivo. Un cheque abierto se cierra con caudal inverso o carga mayor aguas
// abajo y se abre con carga mayor aguas arriba. Una bomba abierta con caudal
// inverso se cierra (no da la carga que le piden) y se abre cuando la carga
// que le piden queda por debajo de la de su curva a caudal 0; una cuya salida
// no lleva a ningún consumo (MarcarLleganAConsumo) queda cerrada; cerrada, su
// caudal y su altura son 0. En cada cálculo, cheques y bombas parten
// abiertos, las válvulas de control de caudal activas y las reductoras activas
// si su nudo final sólo recibe agua a través de reductoras o de válvulas de
// control de caudal, y cerradas si otro camino lo une a una fuente (en una
// malla casi todas acaban cerradas; la que hace falta se activa en la primera
// revisión).
//
// Una sostenedora activa o abierta con caudal inverso se cierra; activa, se
// abre si aguas abajo supera la carga objetivo; abierta, se activa si aguas
// arriba no llega a ella; cerrada, con más carga aguas arriba que aguas abajo,
// se abre si aguas abajo supera el objetivo y se activa si aguas arriba lo
// supera. En cada cálculo parte abierta.
//
// Una bomba de potencia constante (da P/(ρ·g·Q) a caudal Q > 0) no sigue las
// reglas de las demás: su carga a caudal 0 no tiene cota, así que sólo se
// cierra cuando no tiene a dónde llevar el agua o de dónde tomarla
// (RevisarPotencia). Sus términos de Newton, A11 = h/Q y D = 1/h', se evalúan con un
// caudal de al menos kCaudalMinimoPotencia; si un paso la deja por debajo (o
// con caudal inverso), sigue abierta y la pasada siguiente la arranca desde el
// caudal con que su potencia da la carga que le piden sus extremos.
//
// Modelo de estados de las válvulas reguladas y de las bombas, aparte de la
// iteración de Newton (TGenericCalculoGradiente), que lo llama en puntos fijos:
// - Preparar, una vez por cálculo: clase, datos y estado de partida de cada
//   arco, de los datos que la iteración copió de la red (TDatosArcos);
// - EstadosIniciales, en la primera pasada: reductoras según su zona y bombas
//   de potencia según tengan salida y entrada;
// - EnsamblarArco y Completar, en cada pasada: términos de los arcos que no son
//   un tubo abierto (cerrados, activos, tramos de las reguladas, potencia);
// - Revisar, entre pasadas: las reglas de estado; devuelve si algo cambió;
// - Anotar, al terminar: caudal nulo de lo cerrado y pérdida propia.
// Todo cambio de estado pasa por Cambiar, que lo anota en GetCambios: ése es
// el sitio por donde entrarán los controles y las reglas de una corrida (un
// control cambia el estado o el ajuste de un arco entre dos cálculos, con su
// propia causa). Un cálculo que parta de los estados del paso anterior sólo
// cambiaría el estado de partida que fija Preparar y EstadosIniciales.
class TModeloEstados
{
public:
    // Conductancia D de una válvula cerrada o activa, m²/s: casi la desacopla
    // sin que un nudo que sólo ella une quede sin ecuación. Nunca menos que
    // kConductanciaRelativa por la mayor conductancia de los otros arcos: una
    // zona muerta colgada de una válvula cerrada (tubos sin caudal, de
    // conductancia 1/(n·kResistenciaMinima)) conserva un pivote que la
    // factorización distingue del redondeo. En la válvula activa su caudal Y
    // lleva restado D·(Hini − Hfin) de la pasada anterior, así que en la
    // solución la conductancia no mueve su caudal.
    static constexpr double kConductanciaMinima = 1e-9;
    static constexpr double kConductanciaRelativa = 1e-11;
    // Holguras de las revisiones de estado: carga (m) y caudal (m³/s).
    static constexpr double kHolguraCarga = 1e-4;
    static constexpr double kHolguraCaudal = 1e-6;

    // Lo que una regla de estado lee de un arco tras una pasada.
    struct TLectura
    {
        double hi = 0.0;       // carga del extremo inicial, m
        double hf = 0.0;       // carga del extremo final, m
        double q = 0.0;        // caudal, m³/s
        double arriba = 0.0;   // carga justo antes de la válvula, m
        double abajo = 0.0;    // carga justo después de la válvula, m
        double objetivo = 0.0; // carga (m) o caudal (m³/s) objetivo; carga a caudal 0 de una bomba
        double perdidaObjetivo = 0.0; // fricción del tramo con el caudal objetivo, m
    };

    // Regla de estado de un arco de la clase dada (Potencia y No no cambian
    // aquí): el estado que sigue a e con lo leído.
    static TEstadoValvula Siguiente(TRegulada clase, TEstadoValvula e, const TLectura& l);

    // Tramo tras cada reductora activa de la pasada (con nudo final): sus
    // términos de Newton desde la carga objetivo hasta el nudo final. En una
    // sostenedora activa (con nudo inicial) es el tramo anterior a la válvula,
    // desde el nudo inicial hasta la carga objetivo.
    struct TBajada
    {
        std::size_t arco;
        double A11;               // h/Q del tramo, s/m²
        double D;                 // 1/(n·P), m²/s
        double carga;             // del arco en la posición de la válvula, m
        bool aguasArriba = false; // tramo anterior a la válvula (sostenedora)
    };

    // Clase, datos y estado de partida de cada arco, de los datos ya leídos de
    // la red (la red sólo da los identificadores de los mensajes). Lanza si el
    // ajuste de una válvula o la curva o la potencia de una bomba no es finito.
    // Las pérdidas de los tramos se evalúan con el fluido dado.
    void Preparar(const TRedCalculo& red,
                  const TDatosArcos& datos,
                  const TGenericEcuacionFriccion& ecuacion,
                  const TFluido& fluido,
                  const TSistemaGradiente& sistema);

    // En la primera pasada, con A21 ya hecha: reductoras activas o cerradas
    // según su zona y bombas de potencia según su salida y su entrada.
    void EstadosIniciales();

    // Estado de partida e del arco i del modelo (p. ej. el que tenía al acabar
    // el cálculo anterior de una serie), tras EstadosIniciales. Es el estado de
    // partida, no un cambio: no se anota. Sin efecto en los arcos que no
    // siguen el modelo.
    void PartirDe(std::size_t i, TEstadoValvula e)
    {
        if (regulada[i] != TRegulada::No)
        {
            estado[i] = e;
        }
    }

    // Empieza el ensamblado de una pasada.
    void EmpezarPasada() { bajadas.clear(); }

    // Ensambla el arco i si es del modelo y no es una bomba abierta (ésta se
    // ensambla como cualquier arco, con su curva); devuelve si lo hizo.
    bool EnsamblarArco(std::size_t i, double n)
    {
        if (regulada[i] == TRegulada::No)
        {
            return false;
        }
        return EnsamblarDispositivo(i, n);
    }

    // Conductancia y caudal Y de los cerrados y activos, y tramos de las
    // reguladas activas, con los demás arcos de la pasada ya ensamblados.
    void Completar();

    // Reglas de estado tras la pasada dada (1, 2, ...): devuelve si cambió alguno.
    bool Revisar(int pasada);

    // Cambia el estado del arco i y lo anota; una bomba que se abre arranca
    // desde su caudal de arranque y una de potencia, de nuevo. Sin efecto si
    // ya estaba en ese estado.
    void Cambiar(std::size_t i, TEstadoValvula nuevo, int pasada, TCausaEstado causa);

    // Al terminar: Q = 0 en lo cerrado y la pérdida propia de cada válvula del
    // modelo (+∞ cerrada, 0 abierta); perdidas se indexa como GetReguladas.
    void Anotar(std::vector<double>& perdidas);

    // --- Consultas de la iteración ---
    TRegulada GetClase(std::size_t i) const { return regulada[i]; }

    TEstadoValvula GetEstado(std::size_t i) const { return estado.at(i); }

    const std::vector<std::size_t>& GetReguladas() const { return reguladas; }

    // Por arco: su caudal nuevo es Y − D·(A12·H + A10·H0).
    const std::vector<char>& GetConY() const { return conY; }

    // (Sólo con GetConY()[i]: los demás arcos no lo guardan.)
    double GetY(std::size_t i) const { return Ajuste(i).y; }

    const std::vector<TBajada>& GetBajadas() const { return bajadas; }

    const std::vector<TCambioEstado>& GetCambios() const { return cambios; }

private:
    bool EnsamblarDispositivo(std::size_t i, double n);
    void EnsamblarRegulada(std::size_t i, double n);
    void EnsamblarPotencia(std::size_t i, double n);
    void EstadosInicialesReductoras();
    bool RevisarPotencia(int pasada);
    void MarcarLleganAConsumo();
    template <class FPasa, class FSemilla>
    void MarcarUnidos(std::vector<char>& marca, FPasa pasa, FSemilla semilla) const;
    double Carga(std::size_t i, bool inicio) const;
    const std::string& IdArco(std::size_t i) const;

    const TRedCalculo* red = nullptr;
    const TGenericEcuacionFriccion* ecuacion = nullptr;
    TFluido fluido;
    TSistemaGradiente s;

    std::vector<TRegulada> regulada;    // por arco
    std::vector<TEstadoValvula> estado; // por arco
    std::vector<char> conY;             // por arco
    std::vector<std::size_t> reguladas; // arcos del modelo

    // Ajuste de cada válvula o bomba, por dispositivo de TDatosArcos (sólo
    // los arcos del modelo lo usan; los tubos sencillos no ocupan nada).
    struct TAjuste
    {
        double objetivo = 0.0; // carga (m) o caudal (m³/s)
        double antes = 0.0;    // fracción del tramo antes de la válvula
        double potencia = 0.0; // bomba de potencia constante: potencia/(ρ·g), m⁴/s
        double arranque = 0.0; // bomba: caudal con que arranca, m³/s
        double y = 0.0;        // cerrado o activo: caudal sin la parte de H, m³/s
    };

    std::vector<TAjuste> ajustes;
    const std::vector<int>* dispositivoDe = nullptr; // por arco (TDatosArcos::dispositivo)

    TAjuste& Ajuste(std::size_t i)
    {
        return ajustes[static_cast<std::size_t>((*dispositivoDe)[i])];
    }

    const TAjuste& Ajuste(std::size_t i) const
    {
        return ajustes[static_cast<std::size_t>((*dispositivoDe)[i])];
    }

    bool hayPotencia = false;           // alguna bomba de potencia constante
    bool hayBombas = false;             // alguna bomba de curva
    std::vector<char> llegaAConsumo;    // por nudo, MarcarLleganAConsumo
    std::vector<TBajada> bajadas;       // de la pasada
    std::vector<int> padreComponente;   // por nudo, RevisarPotencia
    std::vector<char> marcaComponente;  // por nudo, RevisarPotencia
    std::vector<char> anclado;          // por nudo: unido a una carga fija sin válvulas reguladas
    std::vector<TCambioEstado> cambios; // del cálculo
};
