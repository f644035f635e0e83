#pragma once

#include <QWidget>

// Dibujo esquemático de la curva de una bomba y la de un sistema, que
// ilustra las ventanas de ayuda del programa 7.
class TCurvasBomba : public QWidget
{
    Q_OBJECT

public:
    // soloBomba: solo la curva de la bomba con sus coeficientes.
    TCurvasBomba(bool soloBomba, QWidget* padre);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool soloBomba_;
};
