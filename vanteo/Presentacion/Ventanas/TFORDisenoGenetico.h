#pragma once

#include "Presentacion/TOpcionesDiseno.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TControlGUI;
class TProgressBarDisenoGenetico;

// "Diseño Óptimo con Algoritmos Genéticos": los parámetros de la corrida, la
// barra de avance, la tabla de los diez mejores diseños y la aplicación del
// diseño elegido a la red. La corrida va en otro hilo con la ventana de avance
// modal y su "Cancelar"; al terminar (o al cancelarla) la tabla muestra el
// archivo de los mejores de las generaciones terminadas.
class TFORDisenoGenetico : public QDialog
{
    Q_OBJECT

public:
    TFORDisenoGenetico(TControlGUI& gui, QWidget* padre = nullptr);
    ~TFORDisenoGenetico() override;

    // Tras aplicar un diseño a la red (costo y mapa que refrescar).
    void SetAlAplicar(std::function<void()> f) { alAplicar = std::move(f); }

    // Mientras corre el diseño la red cambia en otro hilo: quien la dibuja
    // se marca ocupado (true al empezar, false al terminar).
    void SetMarcarOcupado(std::function<void(bool)> f) { marcarOcupado = std::move(f); }

    QLineEdit* GetPoblacion() const { return poblacion; }

    QLineEdit* GetGeneraciones() const { return generaciones; }

    QLineEdit* GetMutacion() const { return mutacion; }

    QLineEdit* GetPeso() const { return peso; }

    QLineEdit* GetCoeficiente() const { return coeficiente; }

    QRadioButton* GetSinEscalar() const { return sinEscalar; }

    QRadioButton* GetEscalada() const { return escalada; }

    QRadioButton* GetAleatoria() const { return aleatoria; }

    QRadioButton* GetBasada() const { return basada; }

    QProgressBar* GetBarra() const { return barra; }

    QTableWidget* GetTabla() const { return tabla; }

    // "Diseñar": lee los parámetros y corre el diseño; devuelve si terminó.
    bool Disenar();
    // Pone en la red el diseño de la fila elegida de la tabla (la 1 si no hay).
    void AplicarMejorIndividuo();
    // La tabla desde el archivo de los mejores.
    void LlenarTablaMejores();

private:
    TTextosDisenoGenetico Textos() const;

    TControlGUI& gui;
    std::function<void()> alAplicar;
    std::function<void(bool)> marcarOcupado;
    std::unique_ptr<TProgressBarDisenoGenetico> progreso;
    QLineEdit* poblacion;
    QLineEdit* generaciones;
    QLineEdit* mutacion;
    QLineEdit* peso;
    QLineEdit* coeficiente;
    QRadioButton* sinEscalar;
    QRadioButton* escalada;
    QRadioButton* aleatoria;
    QRadioButton* basada;
    QProgressBar* barra;
    QTableWidget* tabla;
    QPushButton* disenar;
    QPushButton* aplicar;
};
