/*
 * Start window: a cover fills the dialog, with four buttons along its bottom that stay hidden
 * until the window becomes active. Vanteo and Sarvel are started through TLanzador, with an error
 * message if that fails. "Programas 1-16" opens a new program list as a child window on each
 * press. Closing asks for confirmation while any child window is visible, and Escape is ignored so
 * it cannot bypass that check.
 */
#include "Ventanas/TFORInicioMenu.h"

#include "Ventanas/TConstantesGui.h"
#include "Ventanas/TFORInicioAdvertencia.h"
#include "Ventanas/TFORInicioProgramitas.h"
#include "Ventanas/TLanzador.h"
#include "Ventanas/TPortada.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFORInicioMenu::TFORInicioMenu(TEntorno& entorno, QWidget* padre)
    : QDialog(padre)
    , entorno_(entorno)
{
    setWindowTitle(QStringLiteral("Fluvanta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* portada = new TPortada(QStringLiteral("Fluvanta"),
                                 QStringLiteral("Hidráulica de tuberías a presión"), this);
    // The layout is set on the cover itself, so the buttons are drawn over it; the stretch pushes
    // their row to the bottom.
    auto* columna = new QVBoxLayout(portada);
    columna->addStretch();
    auto* fila = new QHBoxLayout;
    const std::vector<std::pair<const char*, QString>> botones{
        {"btnVanteo", QStringLiteral("VANTEO 2007")},
        {"btnProgramas", QStringLiteral("Programas 1-16")},
        {"btnSarvel", QStringLiteral("Sarvel 2.01")},
        {"btnCancelar", QStringLiteral("Cancelar")}};
    for (const auto& [nombre, texto] : botones)
    {
        auto* boton = new QPushButton(texto, portada);
        boton->setObjectName(QString::fromLatin1(nombre));
        boton->setFont(TConstantesGui::Fuente());
        boton->setMinimumSize(150, 40);
        boton->setVisible(false); // aparecen al activarse la ventana
        fila->addWidget(boton);
        botones_.push_back(boton);
    }
    columna->addLayout(fila);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(portada);

    // Boton finds buttons by the object names set above, so these names must match the table.
    connect(Boton("btnVanteo"), &QPushButton::clicked, this,
            [this] { ArrancarPrograma(QStringLiteral("vanteo"), QStringLiteral("Vanteo")); });
    connect(Boton("btnSarvel"), &QPushButton::clicked, this,
            [this] { ArrancarPrograma(QStringLiteral("sarvel"), QStringLiteral("Sarvel")); });
    // A new list is created on each click and parented to this window; ProgramasAbiertos counts it
    // while it is visible.
    connect(Boton("btnProgramas"), &QPushButton::clicked, this,
            [this] { (new TFORInicioProgramitas(entorno_, this))->show(); });
    connect(Boton("btnCancelar"), &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(790, 559);
}

void TFORInicioMenu::MostrarPresentacion()
{
    TFORInicioAdvertencia presentacion(this);
    presentacion.exec();
}

QPushButton* TFORInicioMenu::Boton(const char* nombre) const
{
    return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

void TFORInicioMenu::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    // Each activation shows the buttons again; making them visible a second time has no further
    // effect.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
    {
        MostrarBotones();
    }
}

int TFORInicioMenu::ProgramasAbiertos() const
{
    int abiertos = 0;
    // findChildren searches recursively, so windows opened from the program list (its children)
    // are counted, and so is the list itself. With only the list open, the count is 1.
    for (const QWidget* w : findChildren<QWidget*>())
    {
        if (w->isWindow() && w->isVisible())
        {
            ++abiertos;
        }
    }
    return abiertos;
}

void TFORInicioMenu::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape)
    {
        // Without this, QDialog would reject on Escape and hide the window without a close event,
        // skipping the confirmation.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFORInicioMenu::closeEvent(QCloseEvent* evento)
{
    if (ProgramasAbiertos() > 0
        && !entorno_.notificador.Confirmar(
            QStringLiteral("Hay programas abiertos. Al salir de Fluvanta se cerrarán sus ventanas "
                           "y se perderán sus datos. ¿Desea salir?")))
    {
        // Ignoring the event keeps this window and its child windows open.
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFORInicioMenu::MostrarBotones()
{
    for (auto* boton : botones_)
    {
        boton->setVisible(true);
    }
}

void TFORInicioMenu::ArrancarPrograma(const QString& programa, const QString& nombre)
{
    // programa is the name passed to the launcher and nombre the one shown in the message, e.g.
    // "vanteo" and "Vanteo".
    if (!TLanzador::Lanzar(programa))
    {
        entorno_.notificador.Error(
            QStringLiteral("No se pudo iniciar %1: no se encontró el programa \"%2\" junto a "
                           "Fluvanta ni en la carpeta \"librerias\" de la carpeta de trabajo o "
                           "de la de Fluvanta.")
                .arg(nombre, programa));
    }
}
