#pragma once

#include "CalculoHidraulico/TRedCalculo.h"
#include "DisenoGenetico/IEvaluadorDiseno.h"

#include <memory>
#include <vector>

class TControlCalculoHidraulico;
class TProgreso;
class TRed;
class TTubo;

// Evaluación de los individuos en este proceso. Con un calculador del método
// del gradiente y más de un hilo, el lote se reparte entre hilos, cada uno con
// su copia de la red (hecha una vez) y su propio calculador; los resultados se
// guardan por individuo y al final la red tiene los genes del último, como en
// un solo hilo. "EPANET" evalúa en el hilo que llama, en una serie de tipos 2
// y 3 del calculador en uso.
class TEvaluadorLocal : public IEvaluadorDiseno
{
public:
    // La red preparada para el cálculo permanente, su vista y los tubos del
    // diseño (uno por gen). hilos: 0 uno por núcleo. Las copias de la red de
    // los hilos se hacen aquí.
    TEvaluadorLocal(TRed& red,
                    const TRedCalculo& vista,
                    const std::vector<TTubo*>& tubos,
                    TControlCalculoHidraulico& hidraulico,
                    int hilos,
                    TProgreso* progreso = nullptr);
    ~TEvaluadorLocal() override;
    TEvaluadorLocal(const TEvaluadorLocal&) = delete;
    TEvaluadorLocal& operator=(const TEvaluadorLocal&) = delete;

    void Evaluar(const std::vector<TIndividuo*>& lote, int generacion) override;

    int GetHilos() const override;

    long long GetEvaluacionesFuera() const override { return evaluacionesEnHilos; }

    int GetFallido() const override { return fallido; }

    // Los genes pasan a la red en precisión simple.
    static void PonerGenes(const TIndividuo& ind, const std::vector<TTubo*>& tubos);

private:
    struct TTrabajador;

    void EvaluarEnSerie(const std::vector<TIndividuo*>& lote);
    void EvaluarEnHilos(const std::vector<TIndividuo*>& lote);

    TRed& red;
    TRedCalculo vista;
    std::vector<TTubo*> tubos;
    TControlCalculoHidraulico& hidraulico;
    TProgreso* progreso = nullptr;
    std::vector<std::unique_ptr<TTrabajador>> trabajadores;
    long long evaluacionesEnHilos = 0;
    int fallido = -1;
};
