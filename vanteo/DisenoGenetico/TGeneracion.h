#pragma once

#include "DisenoGenetico/TIndividuo.h"

#include <memory>
#include <vector>

class TDiameterAproximer;
class TFuenteUniforme;

// Una generación de individuos (propios) con sus medias, probabilidades y
// ranking. Está procesada cuando probabilidades y ranking corresponden a sus
// individuos; agregar o quitar uno la deja sin procesar.
class TGeneracion
{
public:
    // Tope de sorteos de una elección por ruleta, por individuo.
    static constexpr int kSorteosPorIndividuo = 1000;

    TGeneracion() = default;
    TGeneracion(const TGeneracion&) = delete;
    TGeneracion& operator=(const TGeneracion&) = delete;

    // numero 1; el individuo 0 copia de base, los demás vecinos al azar
    // (CrearAleatoria) o mutantes de base (CrearMutada).
    static std::unique_ptr<TGeneracion>
    CrearAleatoria(int tamano, const TIndividuo& base, int n, TDiameterAproximer& aproximer);
    static std::unique_ptr<TGeneracion> CrearMutada(int tamano,
                                                    const TIndividuo& base,
                                                    int n,
                                                    TFuenteUniforme& u,
                                                    TDiameterAproximer& aproximer);
    // La generación siguiente de una procesada: N hijos de padres escogidos
    // por ruleta con cupos probabilidad·2·N.
    static std::unique_ptr<TGeneracion> Reproducir(TGeneracion& anterior,
                                                   const THerencia& herencia,
                                                   double probabilidadMutacion,
                                                   TFuenteUniforme& u,
                                                   TDiameterAproximer& aproximer);

    // Agrega un clon de ind.
    void AgregarIndividuo(const TIndividuo& ind);
    // Quita el individuo del rango r (1 el mejor); la generación debe estar procesada.
    void EliminarIndividuoRankeado(int r);
    // Clon del individuo del rango r.
    std::unique_ptr<TIndividuo> CopiarMejorIndividuo(int r) const;
    const TIndividuo& GetIndividuoRankeado(int r) const;
    // El individuo de índice i (desde 0), sin copiar.
    TIndividuo& DarIndividuoParaModificar(int i);
    const TIndividuo& GetIndividuo(int i) const;

    // Probabilidades de los individuos y ranking por probabilidad decreciente
    // (a igual probabilidad, por índice).
    void AsignarProbabilidades();
    // Ruleta: el primer índice cuya suma acumulada alcanza u; se repite el
    // sorteo si no lo hay ("Aleatorio: …" al notificador) o si el escogido no
    // tiene cupo. Devuelve su índice y le quita uno de cupo.
    int EscogerParaReproduccion(std::vector<double>& cupos, TFuenteUniforme& u) const;

    int Count() const { return static_cast<int>(individuos.size()); }

    int GetNumero() const { return numero; }

    void SetNumero(int n) { numero = n; }

    bool GetProcesada() const { return procesada; }

    double GetCostoMedio() const { return costoMedio; }

    double GetDeficitMedio() const { return deficitMedio; }

    void SetMedias(double costo, double deficit)
    {
        costoMedio = costo;
        deficitMedio = deficit;
    }

    const std::vector<int>& GetRanking() const { return ranking; }

    const std::vector<double>& GetProbabilidades() const { return probabilidades; }

    std::unique_ptr<TGeneracion> Clonar() const;

private:
    int IndiceDeRango(int r) const;

    int numero = 1;
    double costoMedio = 0.0;
    double deficitMedio = 0.0;
    std::vector<int> ranking;
    std::vector<double> probabilidades;
    std::vector<std::unique_ptr<TIndividuo>> individuos;
    bool procesada = false;
};
