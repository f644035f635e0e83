#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class Riego;
class TNotificador;

// "Nodos": los nodos de la red principal (sin los terminales de los submódulos).
class TForNodos : public QDialog
{
    Q_OBJECT
public:
    TForNodos(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego);

    int Ejecutar(Riego& riego);

    bool Agregar();
    bool Eliminar();
    bool Aceptar();
    void Elegir(int i);

private:
    void Refrescar();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    QLineEdit* total_;
    QComboBox* lista_;
    QLineEdit* id_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* z_;
};
