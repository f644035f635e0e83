#pragma once

#include "Logica/TControlSeries.h"

#include <string>
#include <vector>

class QChart;
class QLineSeries;
struct TPuntoSerie;

// Pinta en un gráfico la serie medida (horas "h:mm" → horas decimales) y las
// curvas calculadas de los escenarios: una línea de dos píxeles por serie, la
// medida sin leyenda. Los ejes se ajustan a todos los puntos.
class TChartSeriesPainter : public TReceptorSerie
{
public:
    explicit TChartSeriesPainter(QChart& grafico);

    // Quita todas las series y los ejes.
    void Limpiar();

    // La serie medida; un valor que no es número o no es finito no se pinta.
    void PintarSerie(const TFilasSerie& filas) override;

    // Curva de un escenario (horas, valor) con su nombre en la leyenda.
    QLineSeries* AddCurva(const std::string& titulo, const std::vector<TPuntoSerie>& puntos);

private:
    QLineSeries* NuevaSerie();
    void Agregar(QLineSeries* serie);
    void AjustarEjes();

    QChart& grafico;
};
