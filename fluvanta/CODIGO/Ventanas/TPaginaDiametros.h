#pragma once

#include "Nucleo/EstructuraVector.h"
#include "Ventanas/TEntorno.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// Página "Diámetros para el diseño" de los formularios de diseño: los
// diámetros del programa, una lista tecleada (que se puede guardar como
// grupo en el archivo de diámetros) o los grupos guardados.
class TPaginaDiametros : public QWidget
{
    Q_OBJECT

public:
    enum class TModo
    {
        Programa,
        Especificar,
        Guardados
    };

    TPaginaDiametros(TEntorno& entorno, QWidget* padre = nullptr);

    void PonerModo(TModo modo);

    TModo Modo() const { return modo_; }

    // Diámetros del diseño, ordenados y en metros. Lanza TErrorFluvanta si la
    // lista está vacía o tiene diámetros que no son números positivos.
    EstructuraVector DiametrosEnMetros() const;

    // Guarda los diámetros de la rejilla como un grupo del archivo.
    void GuardarComo(const QString& nombre);

    // Muestra en la segunda rejilla los grupos seleccionados de la lista.
    void CargarSeleccionados();

    // Borra del archivo los grupos seleccionados y refresca la página.
    void EliminarSeleccionados();

    // Vuelve a leer los nombres de los grupos del archivo.
    void RefrescarGrupos();

private:
    void LlenarRejilla(const EstructuraVector& valores);
    EstructuraVector LeerRejilla() const;
    void PedirNombreYGuardar();

    TEntorno& entorno_;
    TModo modo_ = TModo::Programa;
    QRadioButton* rbPrograma_;
    QRadioButton* rbEspecificar_;
    QRadioButton* rbGuardados_;
    QSpinBox* spnCantidad_;
    QComboBox* cmbUnidades_;
    QTableWidget* tblDiametros_;
    QListWidget* lstGrupos_;
    QTableWidget* tblGrupos_;
    QPushButton* btnGuardar_;
    QPushButton* btnCargar_;
    QPushButton* btnEliminar_;
};
