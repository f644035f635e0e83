/*
 * Shows one submodule in 3D on a TLienzo, with a legend strip under it and a row of controls:
 * submodule number, Anterior/Siguiente, a preset view list and left/right turns. Cargar or
 * Ejecutar stores the project pointer and clamps the remembered submodule. Each control changes
 * one piece of state (submodulo_, angulos_ or giros_) and then calls Dibujar. Dibujar rebuilds the
 * whole draw list from DibujoRiego::Submodulo3D. Until a project has been loaded, the navigation
 * handlers return early and Dibujar only updates the number field.
 */
#include "Formularios/TForGrafica3D.h"

#include "Formularios/TLienzo.h"
#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UtilFormularios;

namespace
{
// Leyenda de la gráfica: muestra de cada trazo o símbolo con su nombre.
class TLeyenda3D : public QWidget
{
public:
    // Fixed at 22 px high because every sample is drawn around y = 11, with text baselines at y =
    // 15.
    explicit TLeyenda3D(QWidget* padre)
        : QWidget(padre)
    {
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Running left edge, shared by reference with both lambdas, so samples are laid out left
        // to right in call order.
        int x = 4;
        // A line sample is 18 px long. Its text starts 22 px from the left edge, and the cursor
        // then moves 30 px plus the text width, leaving 8 px after the text. With x = 4 and a 60
        // px text, the next sample starts at 94.
        const auto linea = [&](const QColor& c, const QString& texto)
        {
            p.setPen(QPen(c, 2));
            p.drawLine(x, 11, x + 18, 11);
            p.setPen(Qt::black);
            p.drawText(x + 22, 15, texto);
            x += 30 + p.fontMetrics().horizontalAdvance(texto);
        };
        // A dot sample has radius 5 and is centred at x + 6. Its text starts at x + 16, and the
        // cursor moves 24 px plus the text width, again leaving 8 px before the next sample.
        const auto punto = [&](const QColor& c, const QString& texto)
        {
            p.setPen(Qt::black);
            p.setBrush(c);
            p.drawEllipse(QPointF(x + 6, 11), 5, 5);
            p.drawText(x + 16, 15, texto);
            x += 24 + p.fontMetrics().horizontalAdvance(texto);
        };
        // Changing the order of these calls changes the left-to-right order of the legend.
        linea(Qt::red, QStringLiteral("Múltiple "));
        punto(Qt::red, QStringLiteral("Entrada al submódulo"));
        linea(QColor(0, 150, 0), QStringLiteral("Laterales"));
        punto(QColor(255, 140, 0), QStringLiteral("Emisor de menor presión"));
        linea(Qt::blue, QStringLiteral("MultipleH "));
    }
};
} // namespace

TForGrafica3D::TForGrafica3D(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Grafica 3D de los Submódulos"));
    auto* capa = new QVBoxLayout(this);
    lienzo_ = new TLienzo(this);
    lienzo_->setObjectName(QStringLiteral("Grafica"));
    capa->addWidget(lienzo_, 1);
    capa->addWidget(new TLeyenda3D(this));
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Submódulo No"), this));
    numSubmodulo_ = Campo(this, "NumSubmodulo", true);
    numSubmodulo_->setMaximumWidth(60);
    fila->addWidget(numSubmodulo_);
    // Each button is added to the row as it is created, so the row follows the order of the boton
    // calls below.
    const auto boton = [&](const QString& texto, const char* nombre)
    {
        auto* b = Boton(this, texto, nombre);
        fila->addWidget(b);
        return b;
    };
    connect(boton(QStringLiteral("Anterior"), "SubmoduloAnterior"), &QPushButton::clicked, this,
            [this] { Submodulo(-1); });
    connect(boton(QStringLiteral("Siguiente"), "SubmoduloSiguiente"), &QPushButton::clicked, this,
            [this] { Submodulo(+1); });
    vista_ = new QComboBox(this);
    vista_->setObjectName(QStringLiteral("Vista"));
    vista_->setPlaceholderText(QStringLiteral("Vista 3D"));
    // Combo positions match the indices that Proyeccion::Isometrico receives in Isometrico, so the
    // list order must follow NOMBRES_ISOMETRICOS.
    for (const char* nombre : Proyeccion::NOMBRES_ISOMETRICOS)
        vista_->addItem(QString::fromUtf8(nombre));
    // Index -1 shows the placeholder, so no preset appears selected until the user picks one.
    vista_->setCurrentIndex(-1);
    fila->addWidget(vista_);
    connect(boton(QStringLiteral("Izquierda"), "Izquierda"), &QPushButton::clicked, this,
            [this] { Girar(-1); });
    connect(boton(QStringLiteral("Derecha"), "Derecha"), &QPushButton::clicked, this,
            [this] { Girar(+1); });
    fila->addStretch();
    capa->addLayout(fila);
    // QComboBox::activated fires only on a user choice, so the setCurrentIndex calls in Isometrico
    // and Girar do not loop back into this slot.
    connect(vista_, &QComboBox::activated, this, &TForGrafica3D::Isometrico);
    resize(700, 540);
}

void TForGrafica3D::Cargar(Riego& riego)
{
    riego_ = &riego;
    // Keeps the submodule from the last opening, clamped to the current project's count, in case
    // submodules were removed in between.
    submodulo_ = DibujoRiego::Acotar(submodulo_, riego.NumSubmodulos());
    Dibujar();
}

int TForGrafica3D::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

void TForGrafica3D::Dibujar()
{
    // The field shows a 1-based number and is refreshed even when no project is loaded yet.
    numSubmodulo_->setText(QString::number(submodulo_ + 1));
    if (!riego_)
        return;
    lienzo_->SetLista(DibujoRiego::Submodulo3D(*riego_, submodulo_, angulos_, giros_));
}

void TForGrafica3D::Submodulo(int paso)
{
    if (!riego_)
        return;
    // Avanzar gets both end-of-range texts. The picture is redrawn only when it returns true.
    if (Avanzar(notificador_, submodulo_, paso, riego_->NumSubmodulos(),
                QStringLiteral("Este es el primer submódulo!"),
                QStringLiteral("Este es el último submódulo!")))
        Dibujar();
}

void TForGrafica3D::Isometrico(int i)
{
    // A preset replaces the angles and clears the extra turns, so the view matches its name
    // exactly.
    angulos_ = Proyeccion::Isometrico(i);
    giros_ = {};
    vista_->setCurrentIndex(i);
    Dibujar();
}

void TForGrafica3D::Girar(int sentido)
{
    // PI/36 is 5° per click, and the total keeps growing without wrapping. Three clicks on
    // "Derecha" give 15°; 72 clicks give a full turn.
    giros_.z += sentido * Proyeccion::PI / 36.0;
    // After a turn the view no longer matches any preset, so the list goes back to its
    // placeholder.
    vista_->setCurrentIndex(-1);
    Dibujar();
}
