#pragma once

#include <QDialog>
#include <QTimer>

// Ventana de bienvenida, modal y sin marco, que se muestra al arrancar las
// ventanas: el nombre del programa y lo que hace. Se cierra sola al cabo de
// unos segundos, o antes con un clic o una tecla.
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

private:
    QTimer cierre;
};
