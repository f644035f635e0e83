#pragma once

#include <QDialog>

#include <string>

class ICalibra;
class QLineEdit;

// "Nuevo escenario": el ID que recibirá (el número de escenarios), "Nombre" y
// "Descripción". "Aceptar" crea el escenario y cierra sólo si lo logró; los
// textos vacíos se rechazan y tabuladores y saltos de línea pasan a blancos.
class TFORNuevoEscenario : public QDialog
{
    Q_OBJECT

public:
    explicit TFORNuevoEscenario(ICalibra& calibra, QWidget* padre = nullptr);

    QLineEdit* GetID() const { return id; }

    QLineEdit* GetNombre() const { return nombre; }

    QLineEdit* GetDescripcion() const { return descripcion; }

    // Lo que hace "Aceptar"; devuelve si el escenario se creó.
    bool Aceptar();

private:
    ICalibra& calibra;
    QLineEdit* id;
    QLineEdit* nombre;
    QLineEdit* descripcion;
};
