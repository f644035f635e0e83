#pragma once

#include <QDialog>

class QLineEdit;
class TControladora;

// "Simulación de Periodo Extendido": "Hora Inicial", "Duración" y "Delta"
// ("00:00", "12:00", "00:30"), cada una elegida con el selector de hora al
// pulsar el campo, y el botón "CALCULAR", que las pasa a los ajustes de la
// simulación. Un intervalo nulo o una hora mal escrita se muestra, los ajustes
// no cambian y la ventana sigue abierta.
class TForEPS : public QDialog
{
    Q_OBJECT

public:
    explicit TForEPS(TControladora& fachada, QWidget* padre = nullptr);

    QLineEdit* GetInicio() const { return inicio; }

    QLineEdit* GetDuracion() const { return duracion; }

    QLineEdit* GetIntervalo() const { return intervalo; }

    // Lo que hace "CALCULAR"; devuelve si los ajustes se aceptaron.
    bool Calcular();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TControladora& fachada;
    QLineEdit* inicio;
    QLineEdit* duracion;
    QLineEdit* intervalo;
};
