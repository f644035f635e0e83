#pragma once

#include <QDialog>

class QLineEdit;
class TControladora;

// "Simulación de Periodo Extendido": hora de inicio, duración e intervalo
// ("00:00", "12:00", "00:30") y el botón "CALCULAR", que los pasa a los ajustes
// de la simulación; una hora mal escrita se muestra y la ventana sigue abierta.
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

private:
    TControladora& fachada;
    QLineEdit* inicio;
    QLineEdit* duracion;
    QLineEdit* intervalo;
};
