#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class TOpcionesDiseno;

// "Crear Diametros": crea un conjunto de diámetros con nombre o edita uno que
// existe. Un nombre (al crear) o la lista de los conjuntos (al editar), la
// descripción, "Num Diámetros", la unidad ("Milimetros" o "Pulgadas") y la
// rejilla "Indice" / "Diámetro" con la unidad en su primera fila. "Aceptar"
// guarda el conjunto y cierra; un fallo se muestra y la ventana sigue abierta.
class TForCrearDiam : public QDialog
{
    Q_OBJECT

public:
    TForCrearDiam(TOpcionesDiseno& opciones, bool editar, QWidget* padre = nullptr);

    QLineEdit* GetNombre() const { return nombre; }

    QComboBox* GetConjuntos() const { return conjuntos; }

    QLineEdit* GetDescripcion() const { return descripcion; }

    QSpinBox* GetNumero() const { return numero; }

    QComboBox* GetUnidad() const { return unidad; }

    QTableWidget* GetRejilla() const { return rejilla; }

    // Lo que hace "Aceptar"; devuelve si el conjunto se guardó.
    bool Aceptar();

private:
    bool Pulgadas() const;
    void CambiarFilas(int n);
    void CambiarUnidad();
    void CargarConjunto();

    TOpcionesDiseno& opciones;
    bool editar;
    QLineEdit* nombre = nullptr;
    QComboBox* conjuntos = nullptr;
    QLineEdit* descripcion;
    QSpinBox* numero;
    QComboBox* unidad;
    QTableWidget* rejilla;
    bool enPulgadas = false;
};
