#pragma once

#include "Presentacion/TVista3D.h"

#include <QWidget>

#include <memory>

class QAction;
class QToolBar;
class TControlGUI;
class TGrafico3D;
class TPreguntas;

// "Topografía 3D": nudos, embalses y tubos a su cota. La ventana principal la
// crea una vez, oculta, al arrancar; se dibuja cada vez que se muestra. Gira
// de grado en grado (con o sin OpenGL) y sin retardo propio; la rotación se
// detiene al cerrar. No modal.
class TForTopografia3D : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kTitulo = "Topografía 3D";

    explicit TForTopografia3D(TControlGUI& gui,
                              TPreguntas* preguntas = nullptr,
                              QWidget* padre = nullptr);
    ~TForTopografia3D() override;

    QAction* Accion(const QString& texto) const;

    TGrafico3D* GetGrafico() const { return grafico; }

    TVista3D& GetVista() { return vista; }

    void Dibujar();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void GuardarImagen();

    TControlGUI& gui;
    std::unique_ptr<TPreguntas> preguntasPropias;
    TPreguntas& preguntas;
    TVista3D vista{0};
    TGrafico3D* grafico;
};
