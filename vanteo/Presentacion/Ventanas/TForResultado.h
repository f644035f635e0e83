#pragma once

#include "Presentacion/TTablaResultados.h"

#include <QDialog>

#include <functional>
#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QStringListModel;
class QTabBar;
class QTableView;
class TControlGUI;
class TModeloResultados;
class TPreguntas;

// "RESULTADOS": los valores calculados de una variable por tipo de elemento,
// en una hora fija o en el tiempo para un elemento, como tabla y como gráfica.
// La tabla es un modelo sobre TTablaResultados (sin celdas de widgets). La
// gráfica de "Serie de Tiempo" es una línea en el tiempo; la de "Hora Fija",
// con pocos elementos, una barra por elemento con su ID (sea o no un número) y,
// con muchos, el perfil de los valores de menor a mayor. Con muchos puntos la
// línea dibuja sólo lo que cabe en cada columna de píxeles. Lo que no tiene
// valor numérico queda fuera y se nombra debajo de la gráfica.
class TForResultado : public QDialog
{
    Q_OBJECT

public:
    // Por encima de este número de puntos la gráfica deja los círculos y
    // reduce la línea por columnas de píxeles.
    static constexpr int kPuntosConMarcas = 5000;
    // Hasta este número de elementos, "Hora Fija" dibuja una barra por elemento.
    static constexpr int kBarrasMaximas = 40;

    TForResultado(TControlGUI& gui, TPreguntas& preguntas, QWidget* padre = nullptr);
    ~TForResultado() override;

    TTablaResultados& GetTabla() { return tabla; }

    QTabBar* Pestanas() const { return pestanas; }

    QComboBox* Variables() const { return variables; }

    QComboBox* Horas() const { return horas; }

    QRadioButton* HoraFija() const { return horaFija; }

    QRadioButton* Serie() const { return serie; }

    QListView* ListaIDs() const { return listaIDs; }

    QLineEdit* FiltroIDs() const { return filtro; }

    QLineEdit* Buscador() const { return buscar; }

    QTableView* Grilla() const { return grilla; }

    QChart* Grafica() const { return grafica; }

    QLabel* EtiquetaID() const { return etiquetaID; }

    // Debajo de la gráfica: los elementos que quedaron fuera.
    QLabel* EstadoGrafica() const { return estadoGrafica; }

    // Elige el ID de la serie (como un clic en la lista).
    void ElegirID(const QString& id);
    // Vuelve a leer la pestaña y a dibujar la gráfica.
    void Dibujar();
    // Texto de la tabla mostrada al portapapeles.
    void Copiar();
    // Clic en la celda de la unidad: elige otra unidad de la variable.
    void ElegirUnidad();
    // Salta a la fila del ID o la hora escritos en "Buscar".
    void Buscar();

private:
    void Ejecutar(const std::function<void()>& orden);
    void CambiarPestana(int p);
    void LlenarVariables();
    void LlenarIDs();
    void ElegirModo();
    void DibujarGrafica();
    void Ordenar(int columna);

    TControlGUI& gui;
    TPreguntas& preguntas;
    TTablaResultados tabla;
    std::unique_ptr<TModeloResultados> modelo;
    QTabBar* pestanas;
    QRadioButton* horaFija;
    QRadioButton* serie;
    QComboBox* horas;
    QComboBox* variables;
    QLabel* etiquetaID;
    QLineEdit* filtro;
    QListView* listaIDs;
    QStringListModel* ids;
    QSortFilterProxyModel* filtrados;
    QLineEdit* buscar;
    QTableView* grilla;
    QTableView* filasFijas = nullptr;
    QChart* grafica;
    QChartView* vista;
    QLabel* estadoGrafica;
    bool llenando = false;
    int columnaOrden = -1;
    bool ascendente = true;
};
