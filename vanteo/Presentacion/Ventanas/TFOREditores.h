#pragma once

#include "Presentacion/Ventanas/TFORPropiedades.h"

class QChart;
class QChartView;
class QLabel;
class TControlGUI;

// Ventanas de propiedades de cada clase de elemento, sobre TFORPropiedades.

// "Editar Nodo", con "Trazar", "%Procedencia", "Ruta" y "Trazar Inverso".
class TFOReditarNodo : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOReditarNodo(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

// "Editar Embalse", con "Trazar".
class TFOReditarEmbalse : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOReditarEmbalse(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

// "Editar Tanque", con "Trazar".
class TFOReditarTanque : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOReditarTanque(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOReditarTubo : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOReditarTubo(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

// "Editar Bomba", con la gráfica de la curva (o "Faltan puntos").
class TFOREditarBomba : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarBomba(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);

    QChart* Grafica() const { return grafica; }

    QLabel* FaltanPuntos() const { return faltan; }

protected:
    void ValorCambiado(int fila) override;

private:
    void DibujarCurva();

    QChart* grafica;
    QChartView* vista;
    QLabel* faltan;
};

// "Editar Válvula" de cada clase; la de retención es TFOReditarValvula.
class TFOREditarVRP : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVRP(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOREditarVCC : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVCC(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOREditarVPG : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVPG(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOREditarVRC : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVRC(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOREditarVBP : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVBP(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOREditarVSP : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOREditarVSP(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

class TFOReditarValvula : public TFORPropiedades
{
    Q_OBJECT

public:
    TFOReditarValvula(TControlGUI& gui, const std::string& id, QWidget* padre = nullptr);
};

// Registra una ventana por tipo en los editores del controlador, de modo que
// la herramienta de selección las abra; cada una pide redibujar el mapa.
void RegistrarVentanasPropiedades(TControlGUI& gui, QWidget* padre);
