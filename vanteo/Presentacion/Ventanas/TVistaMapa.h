#pragma once

#include "Presentacion/TLienzoMapa.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <string>

class TControlGUI;
class TMyThread;

// El mapa de la ventana principal ("DrawNet"): pinta el plan del controlador
// en una imagen guardada, que sólo se rehace cuando el mapa cambia (redibujo,
// ejes, tamaño), y encima el borrador rojo del tubo en curso, la línea hasta
// el puntero, el rectángulo del acercamiento por arrastre y el marcador que
// parpadea. Bajo la red van la superficie y las curvas de nivel que calculó el
// controlador, y encima el contorno de la última zona cerrada. Rueda: acerca o
// aleja alrededor del puntero, mostrando enseguida la imagen guardada escalada
// y rehaciéndola después; botón central: desplaza la vista. Con la herramienta
// de selección, arrastrar un nudo, embalse o tanque lo lleva a donde se suelta.
class TVistaMapa : public QWidget, public TLienzoMapa
{
    Q_OBJECT

public:
    explicit TVistaMapa(TControlGUI& gui, QWidget* padre = nullptr);

    int GetAncho() const override { return width(); }

    int GetAlto() const override { return height(); }

    void Repintar() override;

    void SetEjesVisibles(bool visibles);

    bool GetEjesVisibles() const { return ejesVisibles; }

    void SetFondo(const QPixmap& fondo_);

    // Si el arrastre con el botón izquierdo acerca el mapa.
    void SetPermiteZoom(std::function<bool()> permite) { permiteZoom = std::move(permite); }

    // Si el arrastre con el botón izquierdo sobre una unión o un vértice de
    // tubo lo mueve.
    void SetPermiteMover(std::function<bool()> permite) { permiteMover = std::move(permite); }

    // Mientras corre un cálculo en otro hilo sólo se muestra la imagen guardada.
    void SetOcupado(bool ocupado_);

    // La imagen del mapa tal como se ve (pruebas y capturas).
    QImage Imagen();

    // El parpadeo del marcador del controlador (corre mientras esté activo).
    TMyThread* GetParpadeo() const { return parpadeo; }

    bool GetMarcadorVisible() const { return marcadorVisible; }

    // Tras la rueda: la imagen guardada se muestra escalada hasta que se rehace.
    bool GetEscalaPendiente() const { return !escalaPendiente.isIdentity(); }

signals:
    void Clic(QPoint pixel);
    void Movido(QPoint pixel);
    // Una unión o un vértice arrastrados quedaron en su nuevo lugar.
    void PuntoMovido();
    void VistaCambiada();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    void Renderizar();
    void PintarEjes(QPainter& pintor);
    void PintarZona(QPainter& pintor);
    void PintarMarcador(QPainter& pintor);
    void SincronizarMarcador();

    TControlGUI& gui;
    QImage imagen;
    bool imagenValida = false;
    bool ejesVisibles = false;
    bool ocupado = false;
    QPixmap fondo;
    std::function<bool()> permiteZoom;
    std::function<bool()> permiteMover;
    // Lo que está bajo el botón pulsado, si se puede mover: una unión o, si no
    // hay ninguna, un vértice de tubo (a lo sumo uno de los dos).
    std::string unionArrastrada;
    std::string verticeArrastrado;
    bool moviendo = false;
    bool pulsado = false;
    QPoint inicioArrastre;
    QPoint puntero;
    bool arrastrando = false;
    bool desplazando = false;
    QPoint desplazamiento;
    QTransform escalaPendiente;
    QTimer rehacerTrasRueda;
    TMyThread* parpadeo;
    bool marcadorVisible = false;
};
