#pragma once

#include "Logica/TCalculadoresCalidad.h"

#include <string>

class TRed;
class THidraulica;

// Pasadas de calidad del agua en régimen permanente sobre una red, con los
// caudales del paso actual. Guarda un calculador de cada clase mientras vive
// la red. El fluido y los coeficientes de concentración llegan con hidraulica
// (el contexto del cálculo, que da quien lo pide) y se copian al crearse.
class TCalidadRed
{
public:
    TCalidadRed(TRed& red, const THidraulica& hidraulica);

    // "CONCENTRACION" de cada nudo y concentración de cada embalse.
    void CalcularConcentracionRed();
    // "EDAD" de cada nudo (s); +inf donde no llega agua.
    void CalcularEdadRed();
    // Trazador desde una sola unión: trazador de cada nudo y embalse.
    void CalcularTrazadorDesde(const std::string& id);
    // Procedencia del agua de la unión id desde cada unión de aguas arriba;
    // muestra el informe y lo devuelve. Los trazadores quedan como estaban.
    std::string ReporteProcedencia(const std::string& id);
    // Trazador inverso por el recorrido hacia aguas arriba desde la unión id.
    void CalcularTrazadorInverso(const std::string& id);
    // "DISTANCIA" de cada nudo (m) y distancia media de cada tubo.
    void CalcularDistanciaMinimaRed();

    TConcentracionCalculator& Concentracion() { return concentracion; }

private:
    void GuardarTrazadores();

    TRed& red;
    TConcentracionCalculator concentracion;
    TEdadCalculator edad;
    TTrazadorCalculator trazador;
    TDistanciaMinimaCalculator distancia;
    TTrazadorInversoCalculator inverso;
};
