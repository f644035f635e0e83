#pragma once

#include "Aplicacion/IReparto.h"

#include <memory>

class TCopiaCalculo;

// Reparto entre los procesos de MPI_COMM_WORLD. El proceso de rango 0 corre el
// guion con la red del programa; los demás esperan encargos en Servir. Cada
// encargo lleva la red como archivo de red; cada proceso, el 0 incluido, la
// lee en una copia propia y calcula su parte con sus hilos, así que los
// resultados no dependen del número de procesos. Los números aleatorios
// quedan en el rango 0.
//
// Un proceso que cae lo detecta mpirun, que termina el trabajo entero; antes
// de salir, el rango 0 escribe en la salida de errores qué tenía pendiente
// cada proceso (rango y los individuos o escenarios). Un cálculo que falla en
// un proceso vuelve como mensaje con su rango y su individuo o escenario.
class TRepartoMpi : public IReparto
{
public:
    // MPI ya iniciado. En el rango 0 instala el aviso de fin forzado.
    TRepartoMpi();
    // En el rango 0 manda a los demás procesos que terminen.
    ~TRepartoMpi() override;
    TRepartoMpi(const TRepartoMpi&) = delete;
    TRepartoMpi& operator=(const TRepartoMpi&) = delete;

    int GetRango() const { return rango; }

    int GetProcesos() const { return procesos; }

    // Rangos distintos de 0: atiende encargos hasta la orden de terminar.
    void Servir();

    std::unique_ptr<IEvaluadorDiseno> CrearEvaluadorDiseno(const TEncargoDiseno& e) override;

    std::vector<TResultadoEscenario> CorrerEscenarios(const TEncargoEscenarios& e) override;

private:
    int rango = 0;
    int procesos = 1;
    // Procesos en el nodo del rango 0 (se supone el mismo reparto en todos).
    int procesosNodo = 1;
};
