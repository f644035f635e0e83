#pragma once

#include "Presentacion/TDegrade.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TPreguntas;

// Página "Degradé" de "Configuración de Propiedades Gráficas": arma una
// escala de colores por tramos, muestra los cortes que da para una variable y
// la añade como escala nueva ("DEFINIR") o elige una existente ("Predefinido").
// También el color detrás del mapa ("Fondo").
class TPaginaDegrade : public QWidget
{
    Q_OBJECT

public:
    TPaginaDegrade(TControlGUI& gui, TPreguntas& preguntas, QWidget* padre = nullptr);

    // Vuelve al estado de partida de la página (se llama cada vez que se muestra).
    void Mostrar();

    const TDegrade& Degrade() const { return degrade; }

    QComboBox* Objeto() const { return cmbObjeto; }

    QComboBox* Variable() const { return cmbVariable; }

    QComboBox* ColorIni() const { return cmbColorIni; }

    QComboBox* ColorFin() const { return cmbColorFin; }

    QRadioButton* Base() const { return optBase; }

    QRadioButton* Otro() const { return optOtro; }

    QRadioButton* CantidadesIguales() const { return optCantidades; }

    QTableWidget* Items() const { return grdItems; }

    QTableWidget* Predefinidos() const { return grdPredefinidos; }

    QLabel* Min() const { return lblMin; }

    QLabel* Decimales() const { return lblDecimales; }

    QToolButton* Candado() const { return candado; }

    QPushButton* Boton(const QString& nombre) const;

    // Clic en una celda de color de la rejilla de tramos (con el candado
    // abierto): la ventana "Color" sobre la celda.
    void EditarColor(int fila, int columna);

private:
    void LlenarVariables();
    void Refrescar();
    void RefrescarEscalas();
    void ElegirPanel(QPushButton* panel);
    void Intentar(const std::function<void()>& f);

    TControlGUI& gui;
    TPreguntas& preguntas;
    TDegrade degrade;
    QComboBox* cmbObjeto;
    QComboBox* cmbVariable;
    QRadioButton* optBase;
    QRadioButton* optOtro;
    QComboBox* cmbColorIni;
    QComboBox* cmbColorFin;
    QPushButton* panMinimo;
    QPushButton* panMaximo;
    QToolButton* candado;
    QLabel* lblDecimales;
    QTableWidget* grdItems;
    QLabel* lblMin;
    QTableWidget* grdPredefinidos;
    QRadioButton* optIntervalos;
    QRadioButton* optCantidades;
    QPushButton* panFondo;
};
