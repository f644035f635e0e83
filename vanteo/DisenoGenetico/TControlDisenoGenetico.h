#pragma once

#include "DisenoGenetico/TGeneracion.h"
#include "DisenoGenetico/TVO_ParamDisenoGenetico.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IEvaluadorDiseno;
class TControlCalculoHidraulico;
class TControlDiseno;
class TGenericMatrix;
class TProgreso;
class TRed;

// Lo que se muestra de un diseño del archivo de los mejores.
struct TStatsIndividuo
{
    int generacion = 0;
    double costo = 0.0;
    double deficit = 0.0; // m
    int nodosDeficit = 0;
};

// Diseño de diámetros por un algoritmo genético: cada individuo es un diseño
// completo (un diámetro comercial por tubo del diseño) evaluado con un cálculo
// permanente; la corrida guarda un archivo de los diez mejores, que se listan
// y se aplican a la red.
//
// La corrida cambia sólo diámetros y, en toda salida, devuelve a los tubos sus
// diámetros de antes: sólo AplicarMejorIndividuo pone un diseño en la red. Un
// fallo o una cancelación cierra la serie de cálculos; el archivo conserva
// las generaciones terminadas.
class TControlDisenoGenetico
{
public:
    static constexpr int kTamanoArchivo = 10;

    TControlDisenoGenetico(TControlCalculoHidraulico& hidraulico, TControlDiseno& diseno);
    ~TControlDisenoGenetico();
    TControlDisenoGenetico(const TControlDisenoGenetico&) = delete;
    TControlDisenoGenetico& operator=(const TControlDisenoGenetico&) = delete;

    // La corrida con el calculador en uso; deja "Número de Simulaciones
    // Hidráulicas = …\nTiempo de Cálculo = … ms" en el notificador y devuelve
    // el número de cálculos hidráulicos. Parámetros que no valen lanzan sin
    // tocar nada.
    int
    Ejecutar(TRed& red, const TVO_ParamDisenoGenetico& parametros, TProgreso* progreso = nullptr);

    // Diseños en el archivo (0 antes de la primera generación terminada).
    int NumeroMejores() const;
    // Pone en la red los genes del diseño del rango r (1 … NumeroMejores), por
    // el ID de cada tubo del diseño.
    void AplicarMejorIndividuo(TRed& red, int r) const;
    TStatsIndividuo DarStatsMejorIndividuo(int r) const;
    // Presión mínima (m) de la evaluación del diseño del rango r.
    double PresionMinimaMejorIndividuo(int r) const;
    // El rango del diseño más barato sin déficit de presión; si no hay, 1.
    int RangoRecomendado() const;
    // Fila r (1 … min(numeroMejores, NumeroMejores)): generación, costo,
    // déficit y nudos con déficit, en las columnas 1 a 4.
    void LlenarTablaMejores(TGenericMatrix& tabla) const;

    TVO_ParamDisenoGenetico& GetParametros() { return parametros; }

    TVO_ParamDisenoGenetico& ResetParametros();

    // Generaciones terminadas de la última corrida.
    int GetGeneracionesTerminadas() const { return generacionesTerminadas; }

    // Hilos con que evaluó la última corrida.
    int GetHilosUsados() const { return hilosUsados; }

    const TGeneracion* GetMejores() const { return mejores.get(); }

    // Crea al empezar cada corrida el evaluador de sus individuos a partir de
    // los IDs de los tubos del diseño y los hilos pedidos; sin fábrica, o si
    // devuelve nulo, se evalúa en este proceso.
    using TFabricaEvaluador = std::function<std::unique_ptr<IEvaluadorDiseno>(
        const std::vector<std::string>& idsTubos, int hilos)>;

    void SetFabricaEvaluador(TFabricaEvaluador f) { fabricaEvaluador = std::move(f); }

private:
    void Validar(const TVO_ParamDisenoGenetico& p, int n) const;

    TControlCalculoHidraulico& hidraulico;
    TControlDiseno& diseno;
    TVO_ParamDisenoGenetico parametros;
    std::unique_ptr<TGeneracion> mejores;
    std::vector<std::string> idsTubos; // de los genes, en su orden
    int generacionesTerminadas = 0;
    int hilosUsados = 1;
    TFabricaEvaluador fabricaEvaluador;
};
