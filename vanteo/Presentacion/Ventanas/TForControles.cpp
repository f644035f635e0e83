/*
 * Shows the network's simple controls and rules as editable text and sends the edited text back
 * through TEdicionControles, which is built on the GUI control each time it is needed. The
 * constructor lays out a help label, a fixed-width editor without wrapping, an error list, a
 * status label and three buttons, then loads the current text with Recargar. Aplicar passes the
 * whole text in one call. On an exception it splits the message into lines and lists those that
 * start with a line number; each item keeps that number so a click moves the cursor to it. The
 * editor's modified flag is cleared after each load and after each successful apply.
 */
#include "Presentacion/Ventanas/TForControles.h"

#include "Comun/Excepciones.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEdicionControles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QVBoxLayout>

TForControles::TForControles(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , texto(new QPlainTextEdit(this))
    , errores(new QListWidget(this))
    , estado(new QLabel(this))
{
    setObjectName("ForControles");
    setWindowTitle("Controles y Reglas");
    resize(640, 520);
    auto* capa = new QVBoxLayout(this);
    auto* ayuda = new QLabel(
        "Controles: LINK <enlace> OPEN|CLOSED|<ajuste> AT TIME <h> | AT CLOCKTIME <h> AM|PM | "
        "IF NODE <nudo> ABOVE|BELOW <valor>\n"
        "Reglas: RULE <id> / IF / AND / OR / THEN / ELSE / PRIORITY.  Unidades: m, m.c.a., L/s; "
        "\";\" empieza un comentario.",
        this);
    ayuda->setWordWrap(true);
    capa->addWidget(ayuda);
    texto->setObjectName("Texto");
    texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    capa->addWidget(texto, 3);
    errores->setObjectName("Errores");
    errores->setMaximumHeight(110);
    capa->addWidget(errores, 1);
    estado->setObjectName("Estado");
    capa->addWidget(estado);
    auto* fila = new QHBoxLayout;
    auto* aplicar = new QPushButton("Aplicar", this);
    aplicar->setObjectName("Aplicar");
    // None of the buttons is auto-default, so none becomes the dialog's default button and
    // pressing Enter does not fire Aplicar, Deshacer cambios or Cerrar.
    aplicar->setAutoDefault(false);
    auto* recargar = new QPushButton("Deshacer cambios", this);
    recargar->setObjectName("Recargar");
    recargar->setAutoDefault(false);
    auto* cerrar = new QPushButton("Cerrar", this);
    cerrar->setObjectName("Cerrar");
    cerrar->setAutoDefault(false);
    fila->addWidget(aplicar);
    fila->addWidget(recargar);
    fila->addStretch();
    fila->addWidget(cerrar);
    capa->addLayout(fila);
    connect(aplicar, &QPushButton::clicked, this, &TForControles::Aplicar);
    connect(recargar, &QPushButton::clicked, this, &TForControles::Recargar);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Clicking and activating both jump to the line stored in Qt::UserRole. The fallback item has
    // no stored number, so it reads as 0; IrALinea(0) looks for block -1, which is invalid, and
    // the cursor stays where it is.
    connect(errores, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { IrALinea(item->data(Qt::UserRole).toInt()); });
    connect(errores, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { IrALinea(item->data(Qt::UserRole).toInt()); });
    Recargar();
}

void TForControles::Recargar()
{
    errores->clear();
    try
    {
        // If reading the text throws, the editor keeps whatever it showed before and the status
        // label shows the message instead.
        texto->setPlainText(QString::fromStdString(TEdicionControles(gui).Texto()));
        estado->setText("Controles y reglas de la red.");
    }
    catch (const std::exception& e)
    {
        estado->setText(QString::fromStdString(MensajeDe(e)));
    }
    // The flag is cleared on success and on failure, so the text just loaded counts as unchanged.
    texto->document()->setModified(false);
}

bool TForControles::Aplicar()
{
    errores->clear();
    try
    {
        const auto [controles, reglas] =
            TEdicionControles(gui).Aplicar(texto->toPlainText().toStdString());
        estado->setText(QString("Aplicado: %1 controles y %2 reglas.").arg(controles).arg(reglas));
        texto->document()->setModified(false);
        return true;
    }
    catch (const std::exception& e)
    {
        // Una línea por error; las de "Línea n:" llevan a su línea.
        static const QRegularExpression linea(QStringLiteral("^Línea (\\d+):"));
        const QStringList lineas = QString::fromStdString(MensajeDe(e)).split('\n');
        int n = 0;
        for (const QString& l : lineas)
        {
            const QRegularExpressionMatch m = linea.match(l);
            if (!m.hasMatch())
            {
                continue;
            }
            auto* item = new QListWidgetItem(l, errores);
            item->setData(Qt::UserRole, m.captured(1).toInt());
            ++n;
        }
        // If no line carried a number, the whole message becomes one item with no line attached.
        if (n == 0)
        {
            new QListWidgetItem(QString::fromStdString(MensajeDe(e)), errores);
        }
        // The count is at least 1 so that it covers the single fallback item.
        estado->setText(
            QString("El texto tiene %1 errores: la red no cambió.").arg(std::max(n, 1)));
        if (errores->count() > 0)
        {
            // The first error is selected and its line is shown at once. For the fallback item the
            // stored value is 0, so the cursor does not move.
            errores->setCurrentRow(0);
            IrALinea(errores->item(0)->data(Qt::UserRole).toInt());
        }
        return false;
    }
}

void TForControles::IrALinea(int linea)
{
    // Error numbers start at 1 and text blocks start at 0. A number of 0, or one past the last
    // line, gives an invalid block and the method returns without moving the cursor.
    const QTextBlock bloque = texto->document()->findBlockByNumber(linea - 1);
    if (!bloque.isValid())
    {
        return;
    }
    QTextCursor cursor(bloque);
    // The whole line is selected so that the faulty line stands out in the editor.
    cursor.select(QTextCursor::LineUnderCursor);
    texto->setTextCursor(cursor);
    texto->setFocus();
}
