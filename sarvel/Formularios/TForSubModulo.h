#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Riego;
class TForLaterales;
class TNotificador;

// "Datos del SubModulo": el múltiple y el regulador de presión de cada
// submódulo, sus resultados y la generación automática.
class TForSubModulo : public QDialog
{
    Q_OBJECT
public:
    TForSubModulo(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    // Acciones de los botones; false si nada cambió.
    bool Agregar();
    bool Eliminar();
    bool Aceptar();
    bool Generar(bool reemplazar);
    void Laterales();

    TForLaterales* VentanaLaterales() const { return laterales_; }

private:
    void Elegir(int i);
    void Refrescar();
    void Limpiar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLabel* indice_;
    QComboBox* lista_;
    QComboBox* material_;
    QLineEdit* rugosidad_;
    QLineEdit* diametro_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* z_;
    QLineEdit* q_;
    QLineEdit* h_;
    QLineEdit* sepLaterales_;
    QLineEdit* sepPlantas_;
    QLineEdit* numLaterales_;
    QLineEdit* numPlantas_;
    QLineEdit* diamLaterales_;
    QLineEdit* rugLaterales_;
    QLineEdit* angulo_;
    QPushButton* eliminar_;
    QPushButton* aceptar_;
    QPushButton* botonLaterales_;
    QPushButton* reemplazar_;
    TForLaterales* laterales_;
};
