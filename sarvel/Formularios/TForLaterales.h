/*
 * Declares the laterals dialog. The dialog is loaded for one project and one submodule index, and
 * its public edit methods each return false when nothing was changed.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Riego;
class TNotificador;

// "Informacion de los Laterales" de un submódulo: el lateral, su material y
// la lista de sus emisores.
class TForLaterales : public QDialog
{
    Q_OBJECT
public:
    TForLaterales(TNotificador& notificador, QWidget* padre = nullptr);

    void Cargar(Riego& riego, int submodulo);

    int Ejecutar(Riego& riego, int submodulo);

    bool Agregar();
    bool Eliminar();
    bool AgregarEmisor();
    bool EliminarEmisor();
    bool Aceptar();

    // Public, so a lateral can be shown without going through the combo.
    void Elegir(int i);

private:
    // With the default -1 no lateral is reselected; any index inside the list is shown again after
    // the rebuild.
    void Refrescar(int elegido = -1);
    void LlenarGrilla();

    TNotificador& notificador_;
    Riego* riego_ = nullptr;
    int submodulo_ = 0;
    QLabel* titulo_;
    QComboBox* lista_;
    QComboBox* material_;
    QLineEdit* rugosidad_;
    QLineEdit* diametro_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* z_;
    QTableWidget* grilla_;
    QLineEdit* numEmisores_;
    QPushButton* eliminar_;
    QPushButton* agregarEmisor_;
    QPushButton* eliminarEmisor_;
    QPushButton* aceptar_;
};
