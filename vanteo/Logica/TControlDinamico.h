#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class TPatrones;

// Reloj del período extendido: une los ajustes de la simulación, los patrones
// de la red abierta y el paso actual. Único en el proceso.
class TControlDinamico
{
public:
    // También copia el número de pasos de los ajustes al reloj de pasos.
    static TControlDinamico& Instance();

    // Patrones de la red abierta (no pasan a ser de este objeto); vacía la caché.
    void SetPatrones(const TPatrones* patrones);

    int NumeroPasos() const;
    int PasoActual() const;
    void SetPaso(int i);
    // "hh:mm" de delta·i + inicio.
    std::string HoraDePaso(int i) const;
    double GetDelta() const;

    // Multiplicador del patrón en cada paso: ValorEn(inicio + k·delta), k = 0..n-1.
    // Fija el número de pasos y vuelve al paso 0. Un patrón inexistente o vacío lanza.
    std::vector<double> Multiplicadores(const std::string& idPatron);
    // Como Multiplicadores, calculado una vez por patrón hasta VaciarCache o SetPatrones
    // (la preparación de una corrida lo pide para cada nudo).
    const std::vector<double>& MultiplicadoresCache(const std::string& idPatron);

    void VaciarCache() { cache.clear(); }

private:
    const TPatrones& Patrones() const;

    const TPatrones* patrones = nullptr;
    std::unordered_map<std::string, std::vector<double>> cache;
};
