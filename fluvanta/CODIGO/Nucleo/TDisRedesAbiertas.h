#pragma once

#include "Nucleo/EstructuraVector.h"
#include "Nucleo/TRedAbierta.h"

#include <vector>

// Caudal que debe llevar una tubería, entre dos extremos numerados como en
// la red (nodos 1..n, embalses n+1...).
struct TUnCaudalDemandado
{
    int desde = 0;
    int hasta = 0;
    double caudal = 0.0; // m³/s
};

// Caudales demandados de todas las tuberías; cada uno en los dos sentidos.
class TCaudalesDemandados
{
public:
    void Agregar(int desde, int hasta, double caudal);

    // Lanza " [GetQd] ..." si la tubería no tiene caudal demandado.
    double GetQd(int desde, int hasta) const;

private:
    std::vector<TUnCaudalDemandado> caudales_;
};

// Programa 15: datos de la red (sin diámetros; las tuberías a embalses con su
// caudal demandado), la lista de diámetros y la ley de costo b·L·(1000·D)^a.
struct TDatosDisRedesAbiertas
{
    TDatosRedAbierta red;
    EstructuraVector diametros; // m, ordenados de menor a mayor
    double constanteCosto = 0.015;
    double exponenteCosto = 1.46;
};

// Elige el diámetro de cada tubería, en cada corrección nodal, de la lista de
// diseño con el caudal que el árbol le exige y el desnivel del momento.
class TDisRedesAbiertas
{
public:
    explicit TDisRedesAbiertas(TDatosDisRedesAbiertas datos);

    // Pruebas de plausibilidad (datos, árbol y cotas supuestas); lanza
    // TErrorFluvanta con el mensaje completo.
    void Validar() const;

    // Un fallo deja en error "Error al Resolver " + su texto.
    TResultadoRedAbierta Calcular() const;

    // Caudal que debe llevar cada tubería: recorrido en profundidad desde el
    // nodo 1; los sentidos salen del árbol (hacia afuera del nodo 1).
    static TCaudalesDemandados CaudalesDemandados(const TDatosRedAbierta& red);

    static constexpr double CAUDAL_MINIMO = 0.0001; // m³/s, menores no se registran

private:
    TDatosDisRedesAbiertas datos_;
};
