#pragma once

#include <QDialog>
#include <QTimer>

// Ventana de bienvenida, modal y sin marco, que se muestra al arrancar las
// ventanas: un dibujo de una red de tuberías que llena la ventana, el nombre
// del programa, lo que hace y "Continuar". Se cierra sola al cabo de unos
// segundos, o antes con "Continuar", un clic o una tecla (Esc incluida).
class TFORSplashScreen : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kDuracionMs = 2000;

    explicit TFORSplashScreen(QWidget* padre = nullptr, int duracionMs = kDuracionMs);

    // Abre la ventana y empieza a contar.
    int exec() override;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QTimer cierre;
};
