#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class TPatrones;
class TSimulacion;

// Ajustes de una corrida en período extendido: une los ajustes de la simulación
// (inicio, duración, intervalo) con los patrones de la red y da el número de
// pasos, la hora de cada paso y los multiplicadores de cada patrón. No guarda
// ningún paso actual: quien calcula recorre los pasos y los entrega.
//
// Instance() es la del programa, sobre los ajustes del proceso; un cálculo
// aparte (otra red, otro hilo) crea la suya.
class TControlDinamico
{
public:
    explicit TControlDinamico(const TSimulacion& simulacion);

    static TControlDinamico& Instance();

    // Patrones de la red (no pasan a ser de este objeto); vacía la caché.
    void SetPatrones(const TPatrones* patrones);

    int NumeroPasos() const;
    // "hh:mm" de delta·i + inicio.
    std::string HoraDePaso(int i) const;
    // Minutos entre pasos.
    double GetDelta() const;
    // Hora del día (minutos) del comienzo de la corrida.
    double GetInicio() const;
    // Paso de cálculo más largo de una corrida por eventos (minutos; 0: el intervalo).
    double GetPasoHidraulico() const;

    // Multiplicador del patrón en cada paso: ValorEn(inicio + k·delta), k = 0..n-1.
    // Un patrón inexistente o vacío lanza.
    std::vector<double> Multiplicadores(const std::string& idPatron) const;
    // Como Multiplicadores, calculado una vez por patrón hasta VaciarCache o SetPatrones
    // (la preparación de una corrida lo pide para cada nudo).
    const std::vector<double>& MultiplicadoresCache(const std::string& idPatron);

    void VaciarCache() { cache.clear(); }

private:
    const TPatrones& Patrones() const;

    const TSimulacion& simulacion;
    const TPatrones* patrones = nullptr;
    std::unordered_map<std::string, std::vector<double>> cache;
};
