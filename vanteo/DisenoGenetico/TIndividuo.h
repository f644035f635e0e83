#pragma once

#include <memory>
#include <vector>

class TDiameterAproximer;
class TFuenteUniforme;

// Un gen: el diámetro (m) de un tubo del diseño.
struct TAlelo
{
    double diametro = 0.0;
};

// Un diseño completo: un gen por tubo del diseño (en el orden del arreglo de
// tubos del aproximador) y lo que dio su evaluación. Los diámetros vecinos se
// toman del aproximador, alrededor del diámetro que el tubo tiene en la red.
class TIndividuo
{
public:
    TIndividuo() = default;
    TIndividuo(int generacion, std::vector<TAlelo> alelos);

    // n genes, el i un vecino del diámetro actual del tubo i.
    static std::unique_ptr<TIndividuo>
    CrearAleatorio(int generacion, int n, TDiameterAproximer& aproximer);
    // Genes de base; del 1 al n − 1 (el 0 se copia siempre), con u < 0.05 el
    // gen pasa a ser un vecino.
    static std::unique_ptr<TIndividuo> CrearMutante(int generacion,
                                                    const TIndividuo& base,
                                                    int n,
                                                    TFuenteUniforme& u,
                                                    TDiameterAproximer& aproximer);
    // La misma generación y los mismos genes, sin evaluación.
    static std::unique_ptr<TIndividuo> CrearCopia(const TIndividuo& ind);
    // Hijo de padre1 y padre2: por gen, con u ≥ probabilidadMutacion se hereda
    // (de padre1 donde la máscara es true, de padre2 si no); si no, un vecino.
    static std::unique_ptr<TIndividuo> CrearHijo(const TIndividuo& padre1,
                                                 const std::vector<bool>& mascara,
                                                 double probabilidadMutacion,
                                                 const TIndividuo& padre2,
                                                 TFuenteUniforme& u,
                                                 TDiameterAproximer& aproximer);
    // Copia completa (evaluación incluida).
    std::unique_ptr<TIndividuo> Clonar() const;

    void DarFenotipo(std::vector<double>& destino) const { destino = fenotipo; }

    int GetGeneracion() const { return generacion; }

    int NumeroGenes() const { return static_cast<int>(alelos.size()); }

    double GetGen(int i) const;
    void SetGen(int i, double d);

    const std::vector<TAlelo>& GetAlelos() const { return alelos; }

    const std::vector<double>& GetFenotipo() const { return fenotipo; }

    void SetFenotipo(std::vector<double> f) { fenotipo = std::move(f); }

    double GetCosto() const { return costo; }

    void SetCosto(double c) { costo = c; }

    double GetDeficit() const { return deficit; }

    void SetDeficit(double d) { deficit = d; }

    double GetAptitud() const { return aptitud; }

    void SetAptitud(double a) { aptitud = a; }

    double GetProbabilidad() const { return probabilidad; }

    void SetProbabilidad(double p) { probabilidad = p; }

    int GetNodosDeficit() const { return nodosDeficit; }

    void SetNodosDeficit(int n) { nodosDeficit = n; }

private:
    int generacion = 0;
    std::vector<double> fenotipo; // presión (m) de cada nudo
    std::vector<TAlelo> alelos;
    double costo = 0.0;
    double deficit = 0.0; // m
    double aptitud = 0.0;
    double probabilidad = 0.0;
    int nodosDeficit = 0;
};

// Recombinación de un punto: con k := Trunc(n·u), mascara[i] := (i < k).
class THerencia
{
public:
    void RecombinacionSimple(const TIndividuo& padre1,
                             const TIndividuo& padre2,
                             std::vector<bool>& mascara,
                             TFuenteUniforme& u) const;
};
