#pragma once

#include <QChartView>

class QScatterSeries;

// Diagrama de Moody: 18 curvas de rugosidad relativa en ejes logarítmicos
// (Re de 100 a 1e8, f de 0.008 a 0.1) y, tras una calibración, el punto
// (Re, f) calibrado en azul.
class TGraficoMoody : public QChartView
{
    Q_OBJECT

public:
    explicit TGraficoMoody(QWidget* padre = nullptr);

    // Deja solo las curvas, sin punto calibrado.
    void Dibujar();

    // Dibuja las curvas y el punto calibrado.
    void MarcarPunto(double reynolds, double factor);

    // Punto calibrado dibujado (vacío si no hay).
    QList<QPointF> PuntoMarcado() const;

    int CantidadCurvas() const;

private:
    QScatterSeries* punto_ = nullptr;
};
