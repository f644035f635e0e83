#pragma once

#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Datos de una red abierta tal como se teclean (SI, cabezas en metros).
// Nodos 1..n; los embalses se numeran n+1, n+2, ... en el orden de la tabla
// de tuberías a embalses; el embalse n+1 es el alimentador, unido al nodo 1.
struct TDatosNodoRedAbierta
{
    int embalses = 0;            // tuberías del nodo a embalses
    double caudalLateral = 0.0;  // m³/s, sale del nodo
    double cabezaSupuesta = 0.0; // m, punto de partida
};

// Tubería del nodo a un embalse. Los embalses del nodo 1 van primero, luego
// los del nodo 2, etc. (las columnas "Del Nodo" y "Al Embalse").
struct TDatosTuboEmbalse
{
    double diametro = 0.0;      // m (comprobación)
    double longitud = 0.0;      // m
    double rugosidad = 0.0;     // m
    double coefMenores = 0.0;   // adimensional
    double cabezaEmbalse = 0.0; // m
    double caudalDemanda = 0.0; // m³/s (diseño)
};

// Tubería entre dos nodos (números desde 1).
struct TDatosTuboNodos
{
    int nodoInicial = 0;
    int nodoFinal = 0;
    double diametro = 0.0;    // m (comprobación)
    double longitud = 0.0;    // m
    double rugosidad = 0.0;   // m
    double coefMenores = 0.0; // adimensional
};

struct TDatosRedAbierta
{
    TMedida densidad;
    TMedida viscosidad;
    std::vector<TDatosNodoRedAbierta> nodos;
    std::vector<TDatosTuboEmbalse> tubosEmbalse;
    std::vector<TDatosTuboNodos> tubosNodos;
};

// Una tubería de la red, guardada una sola vez; cada nodo la ve por índice.
struct TTuberiaRedAbierta
{
    std::size_t nodo = 0;   // índice (desde 0) del primer extremo, siempre un nodo
    int otroNodo = -1;      // índice del otro extremo si es un nodo; -1 si es embalse
    int embalse = -1;       // número del embalse (n+1, ...) si el otro extremo lo es
    double diametro = 0.0;  // m
    double longitud = 0.0;  // m
    double rugosidad = 0.0; // m
    double coefMenores = 0.0;
    double caudalDemanda = 0.0; // m³/s, diseño
    double caudal = 0.0;        // m³/s, positivo si entra al primer extremo
};

// Un nodo de la red.
struct TUnionRedAbierta
{
    double caudalLateral = 0.0; // m³/s
    double cabeza = 0.0;        // m
    std::vector<std::size_t> tuberias;
};

// Tubería de un resultado, en el sentido del flujo.
struct TTramoResultado
{
    std::string desde; // "Nodo k" o "Embalse j"
    std::string hasta;
    double diametro = 0.0; // m
    double caudal = 0.0;   // m³/s, >= 0
};

struct TResultadoRedAbierta : TResultadoPrograma
{
    std::vector<double> cabezas; // m, una por nodo
    std::vector<TTramoResultado> tramos;
    int iteraciones = 0;
    double costo = 0.0; // US$, solo el diseño
};

// Red abierta con un embalse alimentador: cabezas de nodo desconocidas,
// resueltas por correcciones nodales sucesivas (Gauss-Seidel, nodo a nodo):
// ΔH = 2·(Σ s·Q - q)/Σ(Q/h), con Q ∝ h^(1/2) aproximadamente.
class TRedAbierta
{
public:
    // Arma nodos y tuberías; lanza TErrorFluvanta con su etiqueta
    // (" [AddNodo] ", " [AddTuberia] ") si la red está mal formada.
    TRedAbierta(const TDatosRedAbierta& datos, bool conDiametros);

    // Pruebas de plausibilidad comunes; lanza TErrorFluvanta con el mensaje.
    static void ValidarDatos(const TDatosRedAbierta& datos, bool conDiametros);

    // Se llama antes de calcular el caudal de una tubería con la diferencia
    // de cabezas h > 0 (el diseño elige ahí el diámetro).
    using AntesDelCaudal = std::function<void(TTuberiaRedAbierta&, double h)>;

    // Barridos hasta que ninguna cabeza cambie más de 0.001 m; devuelve la
    // cantidad de barridos. Lanza TErrorFluvanta con su etiqueta si un paso
    // falla o si se pasa del tope de barridos.
    int Resolver(const AntesDelCaudal& antes);

    std::size_t CantidadNodos() const { return nodos_.size(); }

    double CabezaEmbalse(int embalse) const;

    std::vector<TUnionRedAbierta>& Nodos() { return nodos_; }

    const std::vector<TUnionRedAbierta>& Nodos() const { return nodos_; }

    std::vector<TTuberiaRedAbierta>& Tuberias() { return tuberias_; }

    const std::vector<TTuberiaRedAbierta>& Tuberias() const { return tuberias_; }

    // Cabezas y tramos en el sentido del flujo.
    void LlenarResultado(TResultadoRedAbierta& r) const;

    static constexpr double PRECISION = 0.001; // m
    static constexpr int MAXIMO_BARRIDOS = 10'000;
    static constexpr double H_MINIMA = 1e-6; // m, cuando ninguna tubería tiene desnivel

private:
    // Diferencia de cabezas (otro extremo menos nodo k) de la tubería p.
    double Diferencia(std::size_t k, const TTuberiaRedAbierta& p) const;

    // Corrige la cabeza del nodo k; devuelve el cambio.
    double CorregirNodo(std::size_t k, const AntesDelCaudal& antes);

    double nu_ = 0.0; // m²/s
    std::vector<TUnionRedAbierta> nodos_;
    std::vector<TTuberiaRedAbierta> tuberias_;
    std::vector<double> cabezasEmbalses_; // m, índice = número de embalse - n - 1
};
