#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QToolBar;
class TControlGUI;
class TGrafico3D;
class TPreguntas;

// "Vista en 3D de la Red y las Propiedades de los Nodos": la red plana y la
// superficie o curvas de la variable de los nudos sobre ella. Cada orden
// cambia el estado del controlador (zoom, interruptor de la superficie, ajustes
// del mapa) o de su vista y redibuja; la rotación corre en un reloj que se
// detiene al cerrar. No modal.
class TFORMapa3D : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kTitulo = "Vista en 3D de la Red y las Propiedades de los Nodos";

    explicit TFORMapa3D(TControlGUI& gui,
                        TPreguntas* preguntas = nullptr,
                        QWidget* padre = nullptr);
    ~TFORMapa3D() override;

    // Orden por su texto.
    QAction* Accion(const QString& texto) const;

    QComboBox* GetVariables() const { return variables; }

    TGrafico3D* GetGrafico() const { return grafico; }

    // Vuelve a leer la red y a dibujar; un fallo se avisa.
    void Dibujar();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Transparencia(bool aumentar);
    void ElegirVariable(const QString& variable);
    void Colores();
    void GuardarImagen();

    TControlGUI& gui;
    std::unique_ptr<TPreguntas> preguntasPropias;
    TPreguntas& preguntas;
    TGrafico3D* grafico;
    QComboBox* variables;
};
