#pragma once

#include "Presentacion/TPropiedadesElemento.h"
#include "Presentacion/Ventanas/TEditoresCelda.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TControlGUI;

// Base de las ventanas de propiedades de un elemento: una rejilla de tres
// columnas (nombre, valor, unidad), la fila 0 con el ID sin editar, el título
// de la clase seguido del ID, "Aceptar" y "Cancelar". "Aceptar" escribe en la
// red y cierra también si la escritura falla (el mensaje se muestra y el
// elemento queda como estaba). Cada celda de valor se edita con el editor
// de su columna en la tabla de la red (TDelegadoCelda).
class TFORPropiedades : public QDialog
{
    Q_OBJECT

public:
    TFORPropiedades(TControlGUI& gui,
                    const std::string& clase,
                    const std::string& id,
                    QWidget* padre = nullptr);
    ~TFORPropiedades() override;

    QTableWidget* Grilla() const { return grilla; }

    TPropiedadesElemento& Datos() { return *datos; }

    // Texto de la celda de valor de la fila con ese nombre (o de su lista).
    QString Valor(const QString& nombre) const;
    // Escribe el valor en la celda (o elige el texto en su lista).
    void SetValor(const QString& nombre, const QString& valor);
    QPushButton* Boton(const QString& texto) const;

    // "Aceptar": pasa las celdas a los datos y escribe; siempre cierra.
    void Aceptar();

protected:
    // Pasa las celdas a los datos sin escribir en la red.
    void TomarCeldas();
    // Añade un botón a la fila de botones de la clase (antes de "Aceptar").
    QPushButton* AgregarBoton(const QString& texto);
    // Ejecuta una orden que escribe antes; un fallo se muestra; luego cierra.
    void Orden(const std::function<void()>& orden);
    // Algo que cambia el valor de una fila (la gráfica de la bomba).
    virtual void ValorCambiado(int fila);

    QVBoxLayout* capa;
    TControlGUI& gui;

private:
    void Llenar();
    QString TextoCelda(int fila) const;
    // Editor de la celda de valor de la fila, el de la tabla de la red.
    TEditorCelda EditorDeFila(int fila);

    std::unique_ptr<TPropiedadesElemento> datos;
    std::unique_ptr<TEditorCelda> uniones;
    QTableWidget* grilla;
    QHBoxLayout* botones;
    bool llenando = false;
};
