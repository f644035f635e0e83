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

    // La etapa de la corrida ("Corriendo Escenario: <id>") va a "Escenario" y
    // el paso ("Hora hh:mm") a "Hora"; lo demás no cambia nada.
    void Actualizar(const std::string& etapa, const std::string& texto);

    QLineEdit* GetEscenario() const { return escenario; }

    QLineEdit* GetHora() const { return hora; }

    QLineEdit* GetIteracion() const { return iteracion; }

private:
    QLineEdit* escenario;
    QLineEdit* hora;
    QLineEdit* iteracion;
};
