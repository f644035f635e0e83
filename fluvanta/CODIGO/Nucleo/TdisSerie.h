#pragma once

#include "Nucleo/EstructuraVector.h"
#include "Nucleo/TMedida.h"
#include "Nucleo/TResultadoPrograma.h"
#include "Nucleo/TcompSerie.h"

#include <vector>

// Programa 10: diámetro de cada tubería de una serie, de la lista de diseño.
struct TDatosDisSerie
{
    TMedida cabezaTotal;   // H
    TMedida cabezaLlegada; // z2
    TMedida densidad;
    TMedida viscosidad;
    // Sin diámetro; el caudal lateral del último tubo es el que entrega.
    std::vector<TTuboSerie> tubos;
    EstructuraVector diametros; // m, ordenados de menor a mayor
};

struct TResultadoDisSerie : TResultadoPrograma
{
    std::vector<double> caudales;         // m³/s
    std::vector<double> diametros;        // m
    std::vector<double> perdidasFriccion; // m
    std::vector<double> perdidasMenores;  // m
};

// Reparte la cabeza en proporción a las longitudes, diseña cada tubería con
// su parte y luego ofrece a cada una, en orden, el sobrante de cabeza.
class TdisSerie
{
public:
    explicit TdisSerie(TDatosDisSerie datos);

    // Pruebas de plausibilidad; lanza TErrorFluvanta con el mensaje completo.
    void Validar() const;

    TResultadoDisSerie Calcular() const;

private:
    TDatosDisSerie datos_;
};
