#pragma once

#include "Dibujo/DibujoRiego.h"

#include <QWidget>

#include <vector>

class QAreaSeries;
class QChart;
class QChartView;
class QCheckBox;
class QLineSeries;
class QRadioButton;
class QValueAxis;

// Gráfica con las series "H [m]" (roja), "Z [m]" (verde azulado) y "LGH [m]"
// (azul), los botones "Presión" / "LGH y Z" y la casilla "3D": cada serie se
// dibuja como una cinta con profundidad (su línea al frente y una cara hacia
// el fondo en perspectiva oblicua), con sombra y fondo, sin cambiar los datos
// de las series. La usan "Laterales" y "Múltiples".
class TGraficaTresSeries : public QWidget
{
    Q_OBJECT
public:
    TGraficaTresSeries(const QString& titulo, const QString& ejeX, QWidget* padre = nullptr);

    void SetPuntos(const DibujoRiego::TPuntos& puntos);

    bool Presion() const;

    QChart* Grafica() const { return grafica_; }

    QLineSeries* SerieH() const { return h_; }

    QLineSeries* SerieZ() const { return z_; }

    QLineSeries* SerieLGH() const { return lgh_; }

    // Las cintas del aspecto 3D (vacío sin "3D").
    const std::vector<QAreaSeries*>& Cintas() const { return cintas_; }

signals:
    void ModoCambiado();

private:
    void Aspecto3D(bool si);
    void DibujarCintas();

    QChart* grafica_;
    QChartView* vista_;
    QLineSeries* h_;
    QLineSeries* z_;
    QLineSeries* lgh_;
    QValueAxis* ejeX_;
    QValueAxis* ejeY_;
    QRadioButton* presion_;
    QRadioButton* lghZ_;
    QCheckBox* tresD_;
    std::vector<QAreaSeries*> cintas_;
};
