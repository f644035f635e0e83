#pragma once

#include "CalculoHidraulico/TRedCalculo.h"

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
// Con un calculador del método del gradiente y más de un hilo, los individuos
// de una generación se reparten entre hilos, cada uno con su copia de la red
// (hecha una vez) y su propio calculador; los resultados se guardan por
// individuo y al final la red tiene los genes del último, como en un solo
// hilo. "EPANET" evalúa en el hilo que llama, en una serie de tipos 2 y 3.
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

    // Hilos con que evalúa (1 en el hilo que llama).
    int GetHilos() const;

    // Cálculos hechos en los hilos (fuera del contador del calculador en uso).
    long long GetEvaluacionesEnHilos() const { return evaluacionesEnHilos; }

    bool GetEscalado() const { return escalado; }

private:
    struct TTrabajador;

    void EvaluarEnSerie(TGeneracion& g);
    void EvaluarEnHilos(TGeneracion& g);
    void Puntuar(TIndividuo& ind, int generacion) const;

    bool escalado = false;
    double presionMinima = 0.0;
    double coeficienteReproduccion = 0.0;
    double pesoPresion = 0.0;
    TRed* red = nullptr;
    TRedCalculo vista;
    std::vector<TTubo*> tubos;
    TControlCalculoHidraulico* hidraulico = nullptr;
    const TCosto* costo = nullptr;
    TProgreso* progreso = nullptr;
    std::vector<std::unique_ptr<TTrabajador>> trabajadores;
    long long evaluacionesEnHilos = 0;
};
