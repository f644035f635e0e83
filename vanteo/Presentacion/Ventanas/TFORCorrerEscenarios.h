#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class TControladora;
class TForTextProgress;
class TProgreso;

// "Correr Escenarios de Calibración": la lista de todos los escenarios (la
// corrida los cubre todos, así que van marcados y no se pueden desmarcar) y
// las horas "Hora Inicial", "Duración" y "Delta"; un clic en una hora abre el
// selector de hora. "CORRER ESCENARIOS" corre la calibración en un hilo con
// la ventana de avance abierta y cierra la ventana, también tras un fallo
// (que se muestra con su texto).
class TFORCorrerEscenarios : public QDialog
{
    Q_OBJECT

public:
    TFORCorrerEscenarios(TControladora& fachada,
                         TForTextProgress& avance,
                         QWidget* padre = nullptr);

    QListWidget* GetEscenarios() const { return escenarios; }

    QLineEdit* GetHoraInicial() const { return inicio; }

    QLineEdit* GetDuracion() const { return duracion; }

    QLineEdit* GetDelta() const { return delta; }

    // Cómo se abre el selector de hora (las pruebas lo manejan sin exec()).
    void SetAbridor(std::function<int(QDialog&)> abridor);

    // Lo que hace "CORRER ESCENARIOS"; devuelve si la corrida acabó bien.
    bool Correr();

    // Abre el selector de hora sobre un campo (a 12 píxeles a la derecha y 40
    // por debajo de su esquina, desde la posición de la ventana).
    void ElegirHora(QLineEdit& campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LlenarEscenarios();

    TControladora& fachada;
    TForTextProgress& avance;
    QListWidget* escenarios;
    QLineEdit* inicio;
    QLineEdit* duracion;
    QLineEdit* delta;
    std::function<int(QDialog&)> abridor;
};
