#pragma once

#include "Comun/CanalesColor.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QSpinBox;
class QTabWidget;
class TControlGUI;
class TPaginaDegrade;
class TPreguntas;

// "Configuración de Propiedades Gráficas": tamaño de los nudos, alto y ancho de
// las flechas, grosor de los tubos, texto de los ejes y los ajustes de curvas
// y superficie, con sus colores del principio, la mitad y el final (que usan el
// mapa y el mapa en 3D). Un valor no válido se muestra y no cambia nada. Se
// abre en la página "Degradé" (escalas de colores y color de fondo del mapa).
class TForPropiedadesGraficas : public QDialog
{
    Q_OBJECT

public:
    // Sin preguntas, los colores se eligen con el diálogo de colores de Qt.
    explicit TForPropiedadesGraficas(TControlGUI& gui,
                                     QWidget* padre = nullptr,
                                     TPreguntas* preguntas = nullptr);
    ~TForPropiedadesGraficas() override;

    TPaginaDegrade* GetDegrade() const { return degrade; }

    QTabWidget* GetPaginas() const { return paginas; }

    QSpinBox* Campo(const QString& nombre) const;
    // "Color inicial", "Color medio" y "Color final" de la superficie.
    QPushButton* BotonColor(const QString& nombre) const;
    static TColor ColorDe(const QPushButton* boton);
    // Lo que hace "Aceptar"; devuelve si se aceptó.
    bool Aplicar();

private:
    TPreguntas& Preguntas();
    static void PintarColor(QPushButton* boton, TColor c);

    TControlGUI& gui;
    std::unique_ptr<TPreguntas> preguntasPropias;
    TPreguntas* preguntas;
    QTabWidget* paginas;
    TPaginaDegrade* degrade;
};
