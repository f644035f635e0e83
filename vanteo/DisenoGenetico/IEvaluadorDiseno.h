#pragma once

#include <vector>

class TIndividuo;

// Evaluación de los individuos de una corrida genética: pone en cada uno su
// fenotipo (la presión, m, de cada nudo en el orden de la lista de nudos) tras
// un cálculo permanente de la red con sus genes como diámetros. La
// implementan la evaluación en este proceso (TEvaluadorLocal, en serie o con
// hilos) y la repartida entre procesos del programa de cálculo distribuido;
// cada evaluación parte de cero, así que el reparto no cambia los resultados.
class IEvaluadorDiseno
{
public:
    virtual ~IEvaluadorDiseno() = default;

    // Evalúa el lote; generacion sólo sirve a los mensajes. Un cálculo que
    // falla lanza su mensaje; una cancelación, ECancelado.
    virtual void Evaluar(const std::vector<TIndividuo*>& lote, int generacion) = 0;

    // Hilos (o procesos por hilos) con que evalúa: 1 en el hilo que llama.
    virtual int GetHilos() const = 0;

    // Cálculos hechos fuera del contador del calculador en uso.
    virtual long long GetEvaluacionesFuera() const = 0;

    // Tras un Evaluar que lanzó: la posición en el lote del individuo cuyo
    // cálculo falló (-1 si no se sabe o no falló ninguno).
    virtual int GetFallido() const { return -1; }
};
