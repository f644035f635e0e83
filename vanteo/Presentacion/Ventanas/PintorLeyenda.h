#pragma once

#include "Presentacion/TLeyendaMapa.h"

#include <QWidget>

#include <string>
#include <vector>

class QImage;
class QPainter;

// Las leyendas de colores en un recuadro blanco: por escala, su título y una
// fila de clases (muestra del color y el valor de su límite). Lo usan el
// mapa, las vistas en 3D y las imágenes que se guardan de ellos.
QSize TamanoLeyendas(const std::vector<TLeyendaMapa>& leyendas);
// Pinta el recuadro con su esquina superior izquierda en `esquina`.
void PintarLeyendas(QPainter& pintor, const std::vector<TLeyendaMapa>& leyendas, QPoint esquina);
// Pinta el recuadro abajo a la derecha de `area`, con un margen de 8 píxeles.
void PintarLeyendasEnEsquina(QPainter& pintor,
                             const std::vector<TLeyendaMapa>& leyendas,
                             const QRect& area);
// La imagen con las leyendas pintadas abajo a la derecha (igual si no hay).
QImage ConLeyendas(QImage imagen, const std::vector<TLeyendaMapa>& leyendas);
// Escribe la imagen como PNG en un temporal que luego se renombra; lanza
// "No se pudo guardar la imagen <archivo>" (y no deja el temporal).
void GuardarPNG(const QImage& imagen, const std::string& archivo);

// Un panel que sólo muestra leyendas (al lado de las vistas en 3D, donde no
// se puede pintar sobre el gráfico).
class TPanelLeyenda : public QWidget
{
    Q_OBJECT

public:
    explicit TPanelLeyenda(QWidget* padre = nullptr);

    void SetLeyendas(std::vector<TLeyendaMapa> l);

    const std::vector<TLeyendaMapa>& GetLeyendas() const { return leyendas; }

    QSize sizeHint() const override;

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<TLeyendaMapa> leyendas;
};
