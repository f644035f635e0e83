#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class Riego;
class TNotificador;

// "Tuberías": los tubos de la red principal entre posiciones (nodos de la red
// 1 .. N, submódulo k en N + k).
class TForTuberias : public QDialog
{
    Q_OBJECT
public:
    TForTuberias(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    bool Agregar();
    bool Eliminar();
    bool Aceptar();
    void Elegir(int i);

    // Elige el extremo 1 o 2 en su lista (índice de la lista).
    void ElegirExtremo(int extremo, int i);

private:
    void Refrescar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLineEdit* total_;
    QComboBox* lista_;
    QLineEdit* numero_;
    QLineEdit* desde_;
    QLineEdit* hasta_;
    QComboBox* listaDesde_;
    QComboBox* listaHasta_;
    QLineEdit* diametro_;
    QLineEdit* rugosidad_;
    QLineEdit* km_;
    QLineEdit* caudal_;
};
