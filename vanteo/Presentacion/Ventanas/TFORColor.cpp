/*
 * Builds a borderless popup for picking a cell colour from a swatch button, a combo of named basic
 * colours, and Accept and Cancel buttons. Choosing a combo entry stores that colour and its name.
 * Clicking the swatch asks TPreguntas for any colour and stores it with an empty name. Either way,
 * Pintar repaints the swatch. Accept closes with accept() only once a colour has been stored and
 * rejects otherwise. Cancel also drops any stored colour before rejecting.
 */
#include "Presentacion/Ventanas/TFORColor.h"

#include "Presentacion/TBuscador.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/ColorQt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Icon for a combo entry: a 16x16 swatch filled with the colour, with an outline drawn by the
// painter's default pen along the border pixels 0 to 15.
QIcon Icono(TColor c)
{
    QPixmap p(16, 16);
    p.fill(ColorAQColor(c));
    QPainter pintor(&p);
    pintor.drawRect(0, 0, 15, 15);
    return QIcon(p);
}
} // namespace

TFORColor::TFORColor(TColor inicial, TPreguntas& preguntas_, QWidget* padre)
    : QDialog(padre, Qt::Popup)
    , preguntas(preguntas_)
    , muestra(new QPushButton(this))
    , basicos(new QComboBox(this))
    , actual(inicial)
{
    setWindowTitle("Color");
    auto* capa = new QVBoxLayout(this);
    muestra->setObjectName("Muestra");
    muestra->setFixedHeight(24);
    muestra->setToolTip("Otro color");
    capa->addWidget(muestra);
    // The blank entry at index 0 means no basic colour is shown. The activated handler ignores it,
    // and ElegirOtro returns the combo to it after a custom choice.
    basicos->addItem(QString());
    for (const auto& [n, c] : TBuscador::GetColores())
    {
        basicos->addItem(Icono(c), QString::fromStdString(n), QVariant::fromValue(c));
    }
    capa->addWidget(basicos);
    auto* botones = new QHBoxLayout;
    auto* si = new QPushButton("Aceptar", this);
    si->setObjectName("Aceptar");
    auto* no = new QPushButton("Cancelar", this);
    no->setObjectName("Cancelar");
    botones->addWidget(si);
    botones->addWidget(no);
    capa->addLayout(botones);
    Pintar(inicial);
    connect(muestra, &QPushButton::clicked, this, &TFORColor::ElegirOtro);
    connect(basicos, &QComboBox::activated, this,
            [this](int i)
            {
                // Activating the blank entry, or an invalid index, leaves the stored colour and
                // name untouched.
                if (i <= 0)
                {
                    return;
                }
                color = basicos->itemData(i).value<TColor>();
                nombre = basicos->itemText(i).toStdString();
                Pintar(*color);
            });
    // Accept with nothing chosen yet is treated as a rejection, so GetColor stays empty in that
    // case.
    connect(si, &QPushButton::clicked, this, [this] { color.has_value() ? accept() : reject(); });
    connect(no, &QPushButton::clicked, this,
            [this]
            {
                color.reset();
                reject();
            });
}

void TFORColor::ElegirOtro()
{
    // The colour dialog starts at the last stored choice, or at the initial cell colour if none
    // was stored. If the dialog returns nothing, everything stays unchanged.
    if (const auto c = preguntas.Color("Color", color.value_or(actual)))
    {
        color = *c;
        // A custom colour has no name, so any name from an earlier basic choice is dropped.
        nombre.clear();
        basicos->setCurrentIndex(0);
        Pintar(*c);
    }
}

void TFORColor::Pintar(TColor c)
{
    muestra->setStyleSheet("background-color: " + ColorAQColor(c).name() + ";");
}
