/*
 * A dialog for sizing the network pipes. It reads the pump head and the maximum velocity, asks the
 * model to design the network, and lists each pipe's result in a table with a summary line.
 * Ejecutar goes through Cargar, which stores the project, shows its current maximum velocity and
 * any existing design, and then runs the dialog modally. Diseñar writes the velocity, designs with
 * the given head, rebuilds the table and shows the model's message.
 */
#include "Formularios/TForDisenoRed.h"

#include "Formularios/TNotificador.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/Riego.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace UtilFormularios;

TForDisenoRed::TForDisenoRed(TNotificador& notificador, QWidget* padre)
    : QDialog(padre)
    , notificador_(notificador)
{
    setWindowTitle(QStringLiteral("Diseño de la Red de Tuberías (Tubos primarios y secundarios)."));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(
        QStringLiteral("* Se conoce la cabeza de presión disponible en la estación."), this));
    IniciarImagenes();
    auto* dibujo = new QLabel(this);
    dibujo->setObjectName(QStringLiteral("Dibujo"));
    dibujo->setPixmap(QPixmap(QStringLiteral(":/sarvel/red.png")));
    capa->addWidget(dibujo);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Hbomba ="), this));
    hbomba_ = Campo(this, "Hbomba");
    // Hbomba starts at 40 m and Cargar does not overwrite it, so the value the user typed stays
    // between runs of the same dialog.
    hbomba_->setText(QStringLiteral("40"));
    fila->addWidget(hbomba_);
    fila->addWidget(new QLabel(QStringLiteral("m"), this));
    fila->addSpacing(20);
    fila->addWidget(new QLabel(QStringLiteral("Velocidad máxima ="), this));
    velocidad_ = Campo(this, "VelocidadMaxima");
    fila->addWidget(velocidad_);
    fila->addWidget(new QLabel(QStringLiteral("m/s"), this));
    capa->addLayout(fila);
    auto* regla = new QLabel(
        QStringLiteral("Cada tubo toma el menor diámetro nominal que lleva su caudal con la "
                       "pendiente disponible sin pasar de la velocidad máxima; luego se reduce "
                       "un tubo al nominal inmediato menor sólo si todos los submódulos siguen "
                       "recibiendo su presión y la velocidad queda dentro del límite."),
        this);
    regla->setWordWrap(true);
    capa->addWidget(regla);
    auto* botones = new QHBoxLayout;
    auto* disenar = new QPushButton(QStringLiteral("Diseñar"), this);
    disenar->setObjectName(QStringLiteral("Disenar"));
    botones->addWidget(disenar);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    botones->addWidget(cerrar);
    capa->addLayout(botones);
    tabla_ = new QTableWidget(0, 7, this);
    tabla_->setObjectName(QStringLiteral("Tubos"));
    tabla_->setHorizontalHeaderLabels(
        {QStringLiteral("Tubo"), QStringLiteral("Desde"), QStringLiteral("Hasta"),
         QStringLiteral("Diámetro (pulg)"), QStringLiteral("Caudal (L/s)"),
         QStringLiteral("Velocidad (m/s)"), QStringLiteral("Pérdida (m)")});
    tabla_->verticalHeader()->setVisible(false);
    // The table only reflects model results and is rebuilt on each MostrarTubos, so cells are not
    // editable.
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabla_->setMinimumHeight(180);
    tabla_->horizontalHeader()->setStretchLastSection(true);
    setMinimumWidth(680);
    capa->addWidget(tabla_);
    resumen_ = new QLabel(this);
    resumen_->setObjectName(QStringLiteral("Resumen"));
    capa->addWidget(resumen_);
    connect(disenar, &QPushButton::clicked, this, [this] { Disenar(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void TForDisenoRed::Cargar(Riego& riego)
{
    riego_ = &riego;
    velocidad_->setText(QLocale().toString(riego.VelocidadMaxima(), 'f', 2));
    MostrarTubos();
}

void TForDisenoRed::MostrarTubos()
{
    // Clearing happens before the design check so that an undesigned project shows an empty table
    // and no summary instead of old rows.
    tabla_->setRowCount(0);
    resumen_->clear();
    if (!riego_ || !riego_->Disenado())
        return;
    const Tred& red = riego_->Red();
    const QLocale l;
    const auto celda = [&](int fila, int columna, const QString& texto)
    {
        // setItem hands ownership of each new item to the table, and the next setRowCount(0)
        // removes them.
        auto* item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabla_->setItem(fila, columna, item);
    };
    tabla_->setRowCount(red.NumTubos());
    double mayor = 0.0;
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        const Ttubo& t = red.GetTubo(i);
        // The Tubo column is the 1-based index, while desde and hasta are shown as the network
        // stores them.
        celda(i, 0, QString::number(i + 1));
        celda(i, 1, QString::number(t.desde));
        celda(i, 2, QString::number(t.hasta));
        // 'g' with 3 significant digits shows a diameter of 4 as "4" and 1.5 as "1.5".
        celda(i, 3, l.toString(t.diametro, 'g', 3));
        // The stored flow is multiplied by 1000 for the L/s column, so 0.0025 is shown as 2.50.
        celda(i, 4, l.toString(t.caudal * 1000.0, 'f', 2));
        celda(i, 5, l.toString(red.Velocidad(i), 'f', 2));
        celda(i, 6, l.toString(red.Perdida(i), 'f', 2));
        // mayor starts at 0, so a network with no pipes shows 0.00 as the highest velocity.
        mayor = std::max(mayor, red.Velocidad(i));
    }
    resumen_->setText(QStringLiteral("Cabeza en la estación: %1 m    Velocidad mayor: %2 m/s")
                          .arg(l.toString(red.CabezaFuente(), 'f', 2), l.toString(mayor, 'f', 2)));
}

int TForDisenoRed::Ejecutar(Riego& riego)
{
    Cargar(riego);
    return exec();
}

bool TForDisenoRed::Disenar()
{
    if (!riego_)
        return false;
    // Failures are reported through the notifier with this prefix, and the result is false.
    return Intentar(notificador_, "Error:   \n",
                    [&]
                    {
                        // The velocity is stored before DisenarRed so that the design uses the new
                        // limit.
                        riego_->SetVelocidadMaxima(Real(velocidad_));
                        const std::string mensaje = riego_->DisenarRed(Real(hbomba_));
                        // The table is rebuilt before the model's message is shown, so the new
                        // design is already visible when the message appears.
                        MostrarTubos();
                        notificador_.Mensaje(Q(mensaje));
                    });
}
