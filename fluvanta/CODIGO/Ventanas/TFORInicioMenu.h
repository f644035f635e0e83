#pragma once

#include "Ventanas/TEntorno.h"

#include <QDialog>

class QPushButton;

// Ventana de inicio de Fluvanta: abre los programas de tuberías y arranca
// Vanteo y Sarvel. Sus cuatro botones aparecen al activarse la ventana.
class TFORInicioMenu : public QDialog
{
    Q_OBJECT

public:
    TFORInicioMenu(TEntorno& entorno, QWidget* padre = nullptr);

    // Muestra, modal, la ventana de presentación.
    void MostrarPresentacion();

    QPushButton* Boton(const char* nombre) const;

    // Ventanas de programas abiertas desde esta (visibles).
    int ProgramasAbiertos() const;

protected:
    void changeEvent(QEvent* evento) override;
    // Escape no cierra la ventana de inicio.
    void keyPressEvent(QKeyEvent* evento) override;
    // Con programas abiertos, pregunta antes de cerrar (y de cerrarlos).
    void closeEvent(QCloseEvent* evento) override;

private:
    void MostrarBotones();
    void ArrancarPrograma(const QString& programa, const QString& nombre);

    TEntorno& entorno_;
    std::vector<QPushButton*> botones_;
};
