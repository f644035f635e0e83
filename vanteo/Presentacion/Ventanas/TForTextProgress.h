#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

// Ventana de avance de la corrida de escenarios: campos "Escenario", "Hora" e
// "Iteracion". No es modal y queda abierta tras la corrida.
class TForTextProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TForTextProgress(QWidget* padre = nullptr);

    // Un texto de la corrida: "Corriendo Escenario: <id>" va a "Escenario",
    // "Hora hh:mm" a "Hora"; otro texto no cambia nada.
    void Actualizar(const std::string& texto);

    QLineEdit* GetEscenario() const { return escenario; }

    QLineEdit* GetHora() const { return hora; }

    QLineEdit* GetIteracion() const { return iteracion; }

private:
    QLineEdit* escenario;
    QLineEdit* hora;
    QLineEdit* iteracion;
};
