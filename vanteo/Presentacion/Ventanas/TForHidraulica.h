#pragma once

#include <QWidget>

class QLineEdit;
class THidraulica;

// "Propiedades Físicas" (no modal, una para todo el programa): gravedad
// (m/s^2) y temperatura (°C) editables y la viscosidad cinemática (m^2/s)
// sólo a la vista, leídas al mostrarse. "Aceptar" comprueba los dos valores,
// los pone y cierra; un fallo se muestra y no cambia nada. "Cancelar" cierra.
class TForHidraulica : public QWidget
{
    Q_OBJECT

public:
    explicit TForHidraulica(THidraulica& hidraulica, QWidget* padre = nullptr);

    QLineEdit* GetGravedad() const { return gravedad; }

    QLineEdit* GetTemperatura() const { return temperatura; }

    QLineEdit* GetViscosidad() const { return viscosidad; }

    // Vuelve a leer los valores en uso.
    void Refrescar();
    // Lo que hace "Aceptar"; devuelve si se aceptaron.
    bool Aceptar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    THidraulica& hidraulica;
    QLineEdit* gravedad;
    QLineEdit* temperatura;
    QLineEdit* viscosidad;
};
