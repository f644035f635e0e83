#pragma once

#include "Dibujo/TListaDibujo.h"
#include "Dibujo/TTransformacion.h"

#include <QWidget>

class QPainter;

// Dibuja una lista de dibujo por lotes de estilo (un trazo por estilo, no una
// serie por elemento). Rueda: acercar; arrastrar: mover; doble clic: encajar.
// Un clic sin arrastre emite Clic con el píxel.
class TLienzo : public QWidget
{
    Q_OBJECT
public:
    explicit TLienzo(QWidget* padre = nullptr);

    // Cambia el dibujo; encajar: vuelve a la vista que lo muestra entero.
    void SetLista(TListaDibujo lista, bool encajar = true);

    const TListaDibujo& Lista() const { return lista_; }

    const TTransformacion& Transformacion() const { return t_; }

    void Encajar();

    void SetEjes(bool visibles);

    bool Ejes() const { return ejes_; }

    // Dibuja en cualquier dispositivo (pantalla, impresora, imagen) del tamaño dado.
    void Pintar(QPainter& p, int ancho, int alto, const TTransformacion& t) const;

signals:
    void Clic(double px, double py);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TListaDibujo lista_;
    TTransformacion t_;
    bool ejes_ = false;
    bool arrastrando_ = false;
    bool movido_ = false;
    QPointF ultimo_;
};
