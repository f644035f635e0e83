#pragma once

#include "CalculoHidraulico/TRedCalculo.h"
#include "DisenoGenetico/IEvaluadorDiseno.h"

#include <memory>
#include <vector>

class TControlCalculoHidraulico;
class TCosto;
class TGeneracion;
class TIndividuo;
class TProgreso;
class TRed;
class TTubo;

// Evalúa y califica generaciones: cada individuo es un cálculo permanente de
// la red con sus genes (pasados por precisión simple) como diámetros de los
// tubos del diseño; su fenotipo son las presiones de los nudos, y de ahí salen
// el déficit de presión, el costo, la aptitud (menor es mejor) y la
// probabilidad de reproducción, sin escalar o escaladas linealmente.
//
// Los individuos se evalúan en este proceso (TEvaluadorLocal, en serie o con
// hilos) o con el evaluador que se le dé (SetEvaluador), por ejemplo uno que
// los reparte entre procesos; el resultado es el mismo.
class TCalificador
{
public:
    // Sin escalar.
    TCalificador(double presionMinima, double pesoPresion);
    // Escalado con la constante de reproducción C.
    TCalificador(double coeficienteReproduccion, double presionMinima, double pesoPresion);
    ~TCalificador();
    TCalificador(const TCalificador&) = delete;
    TCalificador& operator=(const TCalificador&) = delete;

    // La red preparada para el cálculo permanente, su vista, los tubos del
    // diseño (uno por gen) y con qué se calcula y cuesta. hilos: 0 uno por
    // núcleo. Las copias de la red de los hilos se hacen aquí.
    void SetRed(TRed& red,
                const TRedCalculo& vista,
                const std::vector<TTubo*>& tubos,
                TControlCalculoHidraulico& hidraulico,
                const TCosto& costo,
                int hilos,
                TProgreso* progreso = nullptr);

    // Evalúa cada individuo y asigna aptitudes y probabilidades. Un cálculo
    // que falla termina con su mensaje; una cancelación, con ECancelado.
    void CalificarGeneracion(TGeneracion& g);
    // Medias, aptitudes y probabilidades de una generación ya evaluada (costos
    // y déficits puestos). Una media, aptitud o probabilidad no finita lanza.
    void AsignarAptitudes(TGeneracion& g) const;

    // Sustituye la evaluación en este proceso (tras SetRed).
    void SetEvaluador(std::unique_ptr<IEvaluadorDiseno> e);
    // Suelta el evaluador (y lo que tenga en uso) antes del final de la corrida.
    void SoltarEvaluador();

    // Hilos con que evalúa (1 en el hilo que llama).
    int GetHilos() const { return hilos; }

    // Cálculos hechos fuera del contador del calculador en uso.
    long long GetEvaluacionesEnHilos() const;

    bool GetEscalado() const { return escalado; }

private:
    void Puntuar(TIndividuo& ind, int generacion) const;

    bool escalado = false;
    double presionMinima = 0.0;
    double coeficienteReproduccion = 0.0;
    double pesoPresion = 0.0;
    TRed* red = nullptr;
    std::vector<TTubo*> tubos;
    const TCosto* costo = nullptr;
    std::unique_ptr<IEvaluadorDiseno> evaluador;
    int hilos = 1;
    long long evaluacionesSoltadas = 0;
};
