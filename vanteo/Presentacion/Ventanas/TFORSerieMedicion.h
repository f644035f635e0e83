#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TControladora;
class TPreguntas;

// "Cargar Series de Mediciones de Calibración": "Descripción" ("."), "Tipo",
// "Variable" (las medibles del tipo) y "Archivo" con "Abrir...". "CARGAR"
// importa las series del archivo y cierra (un fallo se muestra antes); una
// descripción vacía se avisa y la ventana sigue abierta.
class TFORSerieMedicion : public QDialog
{
    Q_OBJECT

public:
    TFORSerieMedicion(TControladora& fachada, TPreguntas& preguntas, QWidget* padre = nullptr);

    QLineEdit* GetDescripcion() const { return descripcion; }

    QComboBox* GetTipo() const { return tipo; }

    QComboBox* GetVariable() const { return variable; }

    QLineEdit* GetArchivo() const { return archivo; }

    void Abrir();
    // Lo que hace "CARGAR"; devuelve si la ventana debe cerrarse.
    bool Cargar();

private:
    void LlenarVariables();

    TControladora& fachada;
    TPreguntas& preguntas;
    QLineEdit* descripcion;
    QComboBox* tipo;
    QComboBox* variable;
    QLineEdit* archivo;
};
