#pragma once

#include <cstdint>
#include <optional>

// Parámetros de una corrida del diseño genético, con sus valores por omisión
// (Reset los devuelve).
class TVO_ParamDisenoGenetico
{
public:
    static constexpr int kTamanoPoblacion = 50;
    static constexpr int kNumeroGeneraciones = 100;
    static constexpr double kProbabilidadMutacion = 0.05;
    static constexpr double kPesoPresion = 100.0;
    static constexpr double kCoeficienteReproduccion = 6.0;
    static constexpr int kNumeroMejores = 10;
    static constexpr double kPresionMinima = 15.0;

    void Reset() { *this = TVO_ParamDisenoGenetico{}; }

    int tamanoPoblacion = kTamanoPoblacion;
    int numeroGeneraciones = kNumeroGeneraciones;
    double probabilidadMutacion = kProbabilidadMutacion;
    // Peso del déficit de presión frente al costo en la aptitud.
    double pesoPresion = kPesoPresion;
    // true: probabilidades proporcionales a 1/aptitud; false: escaladas.
    bool probabilidadesSinEscalar = true;
    // true: vecinos al azar del diseño actual; false: mutantes de él.
    bool poblacionAleatoria = true;
    double coeficienteReproduccion = kCoeficienteReproduccion;
    int numeroMejores = kNumeroMejores;
    // m; la fachada pone la presión mínima de diseño antes de cada corrida.
    double presionMinima = kPresionMinima;
    // Con valor, la corrida empieza con esta semilla el generador de los
    // operadores (TUnif01Persist) y el de los diámetros vecinos; sin ella ambos
    // siguen su secuencia.
    std::optional<std::uint64_t> semilla;
    // Hilos que evalúan una generación con un calculador del método del
    // gradiente (0: uno por núcleo). "EPANET" evalúa siempre en un hilo.
    int hilos = 0;
};
