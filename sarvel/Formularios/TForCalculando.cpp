/*
 * A non-modal progress window for the submodule calculation that also acts as the model's progress
 * and stop interface. Empezar resets the stop flag, the fields and the timer before each run. The
 * calculation then calls Avance repeatedly and polls Detener.
 */
#include "Formularios/TForCalculando.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForCalculando::TForCalculando(QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Calculando..."));
    setModal(false);
    auto* capa = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    submodulo_ = new QLineEdit(this);
    submodulo_->setObjectName(QStringLiteral("Submodulo"));
    submodulo_->setReadOnly(true);
    iteracion_ = new QLineEdit(this);
    iteracion_->setObjectName(QStringLiteral("Iteracion"));
    iteracion_->setReadOnly(true);
    campos->addRow(QStringLiteral("Submódulo No "), submodulo_);
    campos->addRow(QStringLiteral("Iteración No"), iteracion_);
    capa->addLayout(campos);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    capa->addWidget(cancelar);
    // Cancelar neither closes the window nor aborts anything directly. It only sets the flag that
    // the calculation reads through Detener.
    connect(cancelar, &QPushButton::clicked, this, [this] { PedirDetener(); });
    setFixedSize(260, 130);
}

void TForCalculando::Empezar()
{
    detener_ = false;
    submodulo_->clear();
    iteracion_->clear();
    // An invalid timer makes the first Avance after Empezar always repaint.
    reloj_.invalidate();
}

void TForCalculando::Avance(int submodulo, int iteracion)
{
    // El cálculo corre en el hilo de la ventana: se atienden los eventos (el
    // botón "Cancelar") y se repinta, pero no más de una vez cada 100 ms.
    if (reloj_.isValid() && reloj_.elapsed() < 100)
        return;
    // The timer restarts on each repaint, so the 100 ms are counted from the last shown update.
    reloj_.start();
    submodulo_->setText(QString::number(submodulo));
    iteracion_->setText(QString::number(iteracion));
    // Without this the Cancelar click would not be handled until the calculation ended, and
    // Detener would never turn true in time.
    QCoreApplication::processEvents();
}
