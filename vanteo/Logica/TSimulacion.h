#pragma once

#include <string>
#include <vector>

// Ajustes de la simulación en período extendido (minutos): inicio, duración e
// intervalo entre pasos. Única en el proceso.
class TSimulacion
{
public:
    static TSimulacion& GetInstance();

    double GetInicio() const { return inicio; }

    double GetDuracion() const { return duracion; }

    double GetDelta() const { return delta; }

    std::string GetTextoInicio() const;
    std::string GetTextoDuracion() const;
    std::string GetTextoDelta() const;

    // Desde "hh:mm".
    void SetInicio(const std::string& texto);
    void SetDuracion(const std::string& texto);
    // Un intervalo nulo se rechaza y se conserva el anterior.
    void SetDelta(const std::string& texto);

    void SetInicio(double minutos);
    void SetDuracion(double minutos);
    void SetDelta(double minutos);

    // Paso de cálculo más largo dentro de un intervalo (minutos; 0: el
    // intervalo). Una corrida por eventos no da pasos más largos que éste, y
    // revisa sus reglas cada décima parte de él. No cambia los resultados que
    // se guardan, que siguen siendo uno por intervalo.
    double GetPasoHidraulico() const { return pasoHidraulico; }

    // Negativo o no finito se rechaza y se conserva el anterior.
    void SetPasoHidraulico(double minutos);

    // floor(duracion / delta) + 1
    int NumeroPasos() const;
    std::vector<std::string> ListaHoras() const;

    // Valores por omisión (0, 0, 60; paso de cálculo, el intervalo).
    void Reiniciar();

private:
    double inicio = 0.0;         // min
    double duracion = 0.0;       // min
    double delta = 60.0;         // min
    double pasoHidraulico = 0.0; // min; 0: delta
};
