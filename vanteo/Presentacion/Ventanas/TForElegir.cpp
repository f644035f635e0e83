#include "Presentacion/Ventanas/TForElegir.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// Flecha gruesa de a a b con la punta en b.
void Flecha(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath punta;
    punta.moveTo(b);
    punta.lineTo(b - 9.0 * d + 5.0 * n);
    punta.lineTo(b - 9.0 * d - 5.0 * n);
    punta.closeSubpath();
    p.fillPath(punta, p.pen().color());
}
} // namespace

QPixmap TForElegir::DibujoTanque(bool entrada)
{
    QPixmap imagen(kAnchoDibujo, kAltoDibujo);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tanque(34, 18, 60, 58);
    // Agua hasta dos tercios y el cuerpo del tanque.
    p.fillRect(QRectF(tanque.left(), tanque.top() + 20, tanque.width(), tanque.height() - 20),
               QColor(120, 180, 235));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(tanque.topLeft(), tanque.bottomLeft());
    p.drawLine(tanque.bottomLeft(), tanque.bottomRight());
    p.drawLine(tanque.bottomRight(), tanque.topRight());
    // Tubo a la red, por debajo.
    p.setPen(QPen(QColor(90, 90, 90), 5));
    p.drawLine(QPointF(64, tanque.bottom() + 1), QPointF(64, 92));
    p.drawLine(QPointF(64, 92), QPointF(8, 92));
    // Caudal externo: entra por arriba o sale por un lado.
    p.setPen(QPen(entrada ? QColor(0, 110, 0) : QColor(190, 30, 30), 3));
    if (entrada)
    {
        Flecha(p, QPointF(10, 6), QPointF(56, 6));
        Flecha(p, QPointF(60, 6), QPointF(60, 40));
    }
    else
    {
        Flecha(p, QPointF(tanque.right(), 66), QPointF(124, 66));
    }
    return imagen;
}

TForElegir::TForElegir(const QString& titulo,
                       const std::vector<std::string>& opciones,
                       QWidget* padre)
    : QDialog(padre)
    , grupo(new QButtonGroup(this))
{
    setWindowTitle(titulo);
    // Cada clase de tanque con su dibujo: el de entrada recibe un caudal
    // externo por arriba; el de salida lo entrega por un lado.
    const bool tanques = titulo == "Tipos de Tanque" && opciones.size() == 2;
    auto* capa = new QVBoxLayout(this);
    for (std::size_t i = 0; i < opciones.size(); ++i)
    {
        auto* b = new QRadioButton(QString::fromStdString(opciones[i]), this);
        b->setChecked(i == 0);
        if (tanques)
        {
            b->setIcon(QIcon(DibujoTanque(i == 0)));
            b->setIconSize(QSize(kAnchoDibujo, kAltoDibujo));
        }
        grupo->addButton(b, static_cast<int>(i));
        capa->addWidget(b);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones);
}

int TForElegir::GetEleccion() const
{
    return std::max(0, grupo->checkedId());
}
