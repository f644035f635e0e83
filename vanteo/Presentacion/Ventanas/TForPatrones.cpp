/*
 * Builds the pattern-editing dialog in three columns: the pattern list with create, delete and
 * assign, the multiplier table with its buttons and the value-at-a-time query, and an area chart
 * of the day. Every rule and every stored change goes through the TEdicionPatrones object; the
 * dialog only reads its list, rows, points and descriptions and sends the table text back to it.
 * Buttons are found again by object name, which NuevoBoton sets to their text. Each action that
 * can fail runs inside Ejecutar, so a throw shows its message and skips the rest of that action; a
 * successful change sets cambios and refreshes through CambioDePatron.
 */
#include "Presentacion/Ventanas/TForPatrones.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TEdicionPatrones.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TFORValor.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace
{
// File dialog filter shared by Cargar and Salvar.
constexpr const char* kFiltro = "Archivos de Patrones (*.txt);;Todos los archivos (*)";
// Minutes in a day; it caps the minutes spin box and sets the top of the position range.
constexpr int kMinutosDia = 1440;

// The object name equals the visible text so that Boton can later find the button with findChild
// by that same text.
QPushButton* NuevoBoton(const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(texto);
    return b;
}
} // namespace

// The chart, the line and the area start with no Qt parent; the constructor later gives the line
// to the area, and the chart to the view.
TForPatrones::TForPatrones(TControladora& fachada_, TPreguntas& preguntas_, QWidget* padre)
    : QDialog(padre)
    , fachada(fachada_)
    , preguntas(preguntas_)
    , edicion(std::make_unique<TEdicionPatrones>(fachada_))
    , lista(new QListWidget(this))
    , nombre(new QLineEdit(this))
    , panel(new QWidget(this))
    , rejilla(new QTableWidget(1, 2, panel))
    , minutos(new QSpinBox(panel))
    , posicion(new QSpinBox(panel))
    , hora(new QLineEdit(panel))
    , valor(new QLineEdit(panel))
    , grafica(new QChart())
    , linea(new QLineSeries())
    , area(new QAreaSeries(linea))
    , ejeX(new QValueAxis(this))
    , ejeY(new QValueAxis(this))
{
    setObjectName("TForPatrones");
    setWindowTitle("Edición de Patrones");

    // Izquierda: la lista y sus botones.
    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(new QLabel("Patrones", this));
    lista->setObjectName("Patrones");
    izquierda->addWidget(lista, 1);
    auto* nuevo = new QHBoxLayout();
    nuevo->addWidget(new QLabel("Nuevo Patrón:", this));
    nombre->setObjectName("NuevoPatron");
    nombre->setMinimumWidth(120);
    nuevo->addWidget(nombre, 1);
    QPushButton* crear = NuevoBoton("Crear", this);
    nuevo->addWidget(crear);
    izquierda->addLayout(nuevo);
    auto* deLista = new QHBoxLayout();
    QPushButton* borrar = NuevoBoton("Borrar", this);
    QPushButton* asignar = NuevoBoton("Asignar", this);
    asignar->setToolTip("Asignar el patrón a todos los nodos");
    deLista->addWidget(borrar);
    deLista->addWidget(asignar);
    izquierda->addLayout(deLista);

    // Centro: la tabla de multiplicadores y sus operaciones.
    rejilla->setObjectName("Multiplicadores");
    // Column 0 holds the time and column 1 the multiplier; both are filled from the text pairs
    // returned by edicion->Filas.
    rejilla->setHorizontalHeaderLabels({"HORA [24:00]", "MULTIPLICADOR"});
    // Cells are never edited in place; a click goes to ClicCelda, which opens the time or value
    // picker instead.
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rejilla->setMinimumWidth(230);
    auto* capaPanel = new QGridLayout(panel);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    capaPanel->addWidget(rejilla, 0, 0, 1, 3);
    int columna = 0;
    // Row 1 of the panel grid, columns 0 to 2; these buttons are connected further down by their
    // text through Boton.
    for (const char* t : {"Añadir", "Eliminar", "Actualizar"})
    {
        capaPanel->addWidget(NuevoBoton(t, panel), 1, columna++);
    }
    auto* consulta = new QGroupBox("Valor a una hora", panel);
    auto* capaConsulta = new QGridLayout(consulta);
    minutos->setObjectName("Minutos");
    minutos->setRange(1, kMinutosDia);
    // Set before the signals are connected, so the minutes handler does not run here and the
    // position maximum has to be set by hand below.
    minutos->setValue(10);
    posicion->setObjectName("Posicion");
    posicion->setToolTip("Posición: la hora es posición × minutos");
    // 1440 / 10 = 144 matches the initial 10 minutes; once connected, the minutes handler
    // recomputes it, e.g. 30 minutes gives positions 0 to 48.
    posicion->setRange(0, kMinutosDia / 10);
    hora->setObjectName("Hora");
    valor->setObjectName("Valor");
    hora->setReadOnly(true);
    valor->setReadOnly(true);
    capaConsulta->addWidget(new QLabel("Minutos:", consulta), 0, 0);
    capaConsulta->addWidget(minutos, 0, 1);
    capaConsulta->addWidget(posicion, 0, 2);
    capaConsulta->addWidget(new QLabel("Hora:", consulta), 1, 0);
    capaConsulta->addWidget(hora, 1, 1, 1, 2);
    capaConsulta->addWidget(new QLabel("Valor:", consulta), 2, 0);
    capaConsulta->addWidget(valor, 2, 1, 1, 2);
    capaPanel->addWidget(consulta, 2, 0, 1, 3);
    columna = 0;
    for (const char* t : {"Normalizar", "Promedio"})
    {
        capaPanel->addWidget(NuevoBoton(t, panel), 3, columna++);
    }
    columna = 0;
    for (const char* t : {"Cargar", "Salvar"})
    {
        capaPanel->addWidget(NuevoBoton(t, panel), 4, columna++);
    }

    // Derecha: la gráfica del día. La línea vive con su área (la gráfica es
    // de la vista).
    linea->setParent(area);
    area->setName("Multiplicador");
    area->setColor(QColor(80, 140, 220));
    area->setBorderColor(QColor(20, 60, 140));
    grafica->addSeries(area);
    grafica->legend()->hide();
    grafica->setTitle("Patrón de consumo");
    ejeX->setTitleText("Hora");
    // The x axis is in hours; 7 ticks over 0..24 put a mark every 4 hours.
    ejeX->setRange(0, 24);
    ejeX->setTickCount(7);
    ejeX->setLabelFormat("%d");
    ejeY->setTitleText("Multiplicador");
    // Default y range, replaced by RefrescarGrafica whenever a pattern has points.
    ejeY->setRange(0, 2);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);
    area->attachAxis(ejeX);
    area->attachAxis(ejeY);
    // The chart view takes ownership of the chart.
    auto* vista = new QChartView(grafica, this);
    vista->setObjectName("Grafica");
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(360, 280);

    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addWidget(panel, 1);
    capa->addWidget(vista, 2);
    QPushButton* cerrar = NuevoBoton("Cerrar", this);
    // Added to the left column after the main layout, so it sits below the delete and assign
    // buttons.
    izquierda->addWidget(cerrar);

    // LlenarLista blocks this signal and calls CambioDePatron itself, so a rebuild of the list
    // refreshes once.
    connect(lista, &QListWidget::currentRowChanged, this, [this] { CambioDePatron(); });
    connect(crear, &QPushButton::clicked, this, &TForPatrones::Crear);
    connect(nombre, &QLineEdit::returnPressed, this, &TForPatrones::Crear);
    connect(borrar, &QPushButton::clicked, this, &TForPatrones::Borrar);
    connect(asignar, &QPushButton::clicked, this, &TForPatrones::Asignar);
    connect(Boton("Añadir"), &QPushButton::clicked, this, &TForPatrones::Anadir);
    connect(Boton("Eliminar"), &QPushButton::clicked, this, &TForPatrones::Eliminar);
    connect(Boton("Actualizar"), &QPushButton::clicked, this, &TForPatrones::Actualizar);
    connect(Boton("Normalizar"), &QPushButton::clicked, this, &TForPatrones::Normalizar);
    connect(Boton("Promedio"), &QPushButton::clicked, this, &TForPatrones::Promedio);
    connect(Boton("Cargar"), &QPushButton::clicked, this, &TForPatrones::Cargar);
    connect(Boton("Salvar"), &QPushButton::clicked, this, &TForPatrones::Salvar);
    // Closing only accepts; the caller reads GetCambios to learn whether any button changed the
    // data.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(rejilla, &QTableWidget::cellClicked, this, &TForPatrones::ClicCelda);
    connect(minutos, &QSpinBox::valueChanged, this,
            [this](int m)
            {
                // Keeps position × minutes within the day; std::max avoids a division by zero even
                // though the range already starts at 1.
                posicion->setMaximum(kMinutosDia / std::max(1, m));
                RefrescarValor();
            });
    connect(posicion, &QSpinBox::valueChanged, this, [this] { RefrescarValor(); });

    // No id to choose, so no row is current and RefrescarBotones leaves the middle panel disabled.
    LlenarLista("");
}

TForPatrones::~TForPatrones() = default;

QPushButton* TForPatrones::Boton(const QString& texto) const
{
    // Returns nullptr when no button has that object name.
    return findChild<QPushButton*>(texto);
}

template <class F> bool TForPatrones::Ejecutar(F&& orden)
{
    // Only std::exception is caught; the message is shown as an error and false is returned.
    try
    {
        orden();
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}

std::string TForPatrones::Seleccionado() const
{
    const QListWidgetItem* item = lista->currentItem();
    // The pattern id lives in the item's UserRole data, while the visible text is the description;
    // no current row gives an empty id.
    if (item == nullptr || lista->currentRow() < 0)
    {
        return {};
    }
    return item->data(Qt::UserRole).toString().toStdString();
}

void TForPatrones::Elegir(int fila)
{
    lista->setCurrentRow(fila);
    // Called explicitly so the views refresh even when the row was already current and no signal
    // fires.
    CambioDePatron();
}

void TForPatrones::LlenarLista(const std::string& elegir)
{
    // Keeps clear() and setCurrentRow from firing currentRowChanged on every step; one
    // CambioDePatron runs at the end.
    const QSignalBlocker bloqueo(lista);
    lista->clear();
    // Stays -1 when elegir is empty or not in the list, leaving nothing chosen.
    int fila = -1;
    for (const auto& [id, descripcion] : edicion->Lista())
    {
        auto* item = new QListWidgetItem(QString::fromStdString(descripcion), lista);
        item->setData(Qt::UserRole, QString::fromStdString(id));
        if (id == elegir)
        {
            // With repeated ids the last match wins.
            fila = lista->count() - 1;
        }
    }
    lista->setCurrentRow(fila);
    CambioDePatron();
}

void TForPatrones::CambioDePatron()
{
    LlenarRejilla();
    RefrescarValor();
    RefrescarGrafica();
    RefrescarBotones();
}

void TForPatrones::LlenarRejilla()
{
    const std::string id = Seleccionado();
    const auto filas =
        id.empty() ? std::vector<std::pair<std::string, std::string>>{} : edicion->Filas(id);
    rejilla->clearContents();
    // The table always keeps at least one row, left blank when there is no pattern or it has no
    // rows.
    rejilla->setRowCount(std::max<int>(1, static_cast<int>(filas.size())));
    for (int r = 0; r < rejilla->rowCount(); ++r)
    {
        const bool hay = r < static_cast<int>(filas.size());
        rejilla->setItem(
            r, 0, new QTableWidgetItem(hay ? QString::fromStdString(filas[r].first) : QString()));
        rejilla->setItem(
            r, 1, new QTableWidgetItem(hay ? QString::fromStdString(filas[r].second) : QString()));
    }
}

void TForPatrones::RefrescarValor()
{
    const std::string id = Seleccionado();
    if (id.empty())
    {
        hora->clear();
        valor->clear();
        return;
    }
    // Position and step in minutes are both sent; the time is always shown, while the value field
    // stays blank when the result carries no value.
    const auto r = edicion->EnPosicion(id, posicion->value(), minutos->value());
    hora->setText(QString::fromStdString(r.hora));
    valor->setText(r.valor ? QString::fromStdString(FormatearNumero(*r.valor)) : QString());
}

void TForPatrones::RefrescarGrafica()
{
    const std::string id = Seleccionado();
    QList<QPointF> puntos;
    double maximo = 0.0;
    if (!id.empty())
    {
        for (const auto& [x, y] : edicion->Puntos(id))
        {
            puntos.append(QPointF(x, y));
            maximo = std::max(maximo, y);
        }
    }
    linea->replace(puntos);
    // The top gets 10% headroom before nice rounding, e.g. a peak of 1.5 gives 1.65; with no
    // points or no positive value the range is 0..2.
    ejeY->setRange(0, maximo > 0 ? maximo * 1.1 : 2.0);
    ejeY->applyNiceNumbers();
    grafica->setTitle(id.empty() ? QString("Patrón de consumo")
                                 : QString::fromStdString(edicion->Descripcion(id)));
}

void TForPatrones::RefrescarBotones()
{
    const std::string id = Seleccionado();
    // No selection or the constant pattern disables the whole middle panel plus delete and assign.
    const bool editable = !id.empty() && id != TEdicionPatrones::kConstante;
    panel->setEnabled(editable);
    Boton("Borrar")->setEnabled(editable);
    Boton("Asignar")->setEnabled(editable);
    // Eliminar also needs more than one row, matching the one-row floor that Eliminar and
    // LlenarRejilla keep.
    Boton("Eliminar")->setEnabled(editable && rejilla->rowCount() > 1);
}

void TForPatrones::ClicCelda(int fila, int columna)
{
    // A click on a cell with no item creates one first, so the pickers always have an item to
    // write to.
    QTableWidgetItem* item = rejilla->item(fila, columna);
    if (item == nullptr)
    {
        item = new QTableWidgetItem();
        rejilla->setItem(fila, columna, item);
    }
    if (columna == 0)
    {
        // The time picker starts at "00:00" for an empty cell, and its result always replaces the
        // text.
        const QString inicial = item->text().isEmpty() ? QString("00:00") : item->text();
        item->setText(TFORHora::Pedir(rejilla->viewport(), inicial));
        return;
    }
    // visualItemRect is in viewport coordinates; the top-left is mapped to screen coordinates so
    // the value window opens over the cell.
    const QRect celda(rejilla->viewport()->mapToGlobal(rejilla->visualItemRect(item).topLeft()),
                      rejilla->visualItemRect(item).size());
    // The multiplier changes only if the value window returns text; nothing is stored until
    // Actualizar.
    if (const auto texto = TFORValor::Pedir(this, celda, item->text()))
    {
        item->setText(*texto);
    }
}

void TForPatrones::Crear()
{
    Ejecutar(
        [this]
        {
            const std::string id = edicion->Crear(nombre->text().toStdString());
            nombre->clear();
            // The new pattern becomes the chosen row; on failure the name stays in the box and the
            // list is untouched.
            LlenarLista(id);
            cambios = true;
        });
}

void TForPatrones::Borrar()
{
    Ejecutar(
        [this]
        {
            edicion->Borrar(Seleccionado());
            // After a delete no pattern is chosen.
            LlenarLista("");
            cambios = true;
        });
}

void TForPatrones::Asignar()
{
    Ejecutar(
        [this]
        {
            // The list and table do not change here, so no refresh runs; only the returned message
            // is shown.
            const std::string mensaje = edicion->Asignar(Seleccionado());
            cambios = true;
            Notificador().Notificar(TTipoMensaje::Informacion, mensaje);
        });
}

void TForPatrones::Anadir()
{
    // Adds a blank row to the table only; the pattern is unchanged until Actualizar.
    const int r = rejilla->rowCount();
    rejilla->setRowCount(r + 1);
    rejilla->setItem(r, 0, new QTableWidgetItem());
    rejilla->setItem(r, 1, new QTableWidgetItem());
    RefrescarBotones();
}

void TForPatrones::Eliminar()
{
    // Removes the last row but never the only one.
    if (rejilla->rowCount() > 1)
    {
        rejilla->setRowCount(rejilla->rowCount() - 1);
    }
    RefrescarBotones();
}

void TForPatrones::Actualizar()
{
    Ejecutar(
        [this]
        {
            std::vector<std::pair<std::string, std::string>> filas;
            // Every table row is sent as a text pair, with empty strings for missing items;
            // edicion->Actualizar decides whether the rows are valid.
            for (int r = 0; r < rejilla->rowCount(); ++r)
            {
                const QTableWidgetItem* h = rejilla->item(r, 0);
                const QTableWidgetItem* m = rejilla->item(r, 1);
                filas.emplace_back(h != nullptr ? h->text().toStdString() : std::string(),
                                   m != nullptr ? m->text().toStdString() : std::string());
            }
            edicion->Actualizar(Seleccionado(), filas);
            cambios = true;
            // Reloads the table, chart and value from the stored pattern.
            CambioDePatron();
        });
}

void TForPatrones::Normalizar()
{
    Ejecutar(
        [this]
        {
            edicion->Normalizar(Seleccionado());
            cambios = true;
            CambioDePatron();
        });
}

void TForPatrones::Promedio()
{
    Ejecutar(
        [this]
        { Notificador().Notificar(TTipoMensaje::Informacion, edicion->Promedio(Seleccionado())); });
}

void TForPatrones::Cargar()
{
    Ejecutar(
        [this]
        {
            const std::string id = Seleccionado();
            if (id.empty())
            {
                throw TExcepcion("NO SE HA DEFINIDO EL NOMBRE DEL PATRON");
            }
            // A cancelled file dialog returns without error and without changes.
            const auto archivo = preguntas.ArchivoAbrir("Cargar Patrón", kFiltro);
            if (!archivo)
            {
                return;
            }
            edicion->Cargar(id, *archivo);
            cambios = true;
            // Como al crear uno, queda elegido el último patrón de la lista.
            const auto todos = edicion->Lista();
            LlenarLista(todos.back().first);
        });
}

void TForPatrones::Salvar()
{
    Ejecutar(
        [this]
        {
            // Saving only writes a file, so cambios is not set.
            const std::string id = Seleccionado();
            if (id.empty())
            {
                throw TExcepcion("NO SE HA DEFINIDO EL NOMBRE DEL PATRON");
            }
            if (const auto archivo = preguntas.ArchivoGuardar("Salvar Patrón", kFiltro))
            {
                edicion->Salvar(id, *archivo);
            }
        });
}
