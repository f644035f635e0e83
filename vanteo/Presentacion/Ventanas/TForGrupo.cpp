/*
 * Dialog that lists the groups held by TEdicionGrupos and works on the selected one. Picking a row
 * runs MostrarGrupo, which fills in the description, the member table and the editable variables
 * for that group's type. Every action runs through Intentar, so a thrown std::exception becomes an
 * error notice and nothing else happens. On success the action marks the model as modified, and
 * list changes call Refrescar to reload the list and both operand combos. The Deshacer button
 * starts disabled and then follows edicion after each change.
 */
#include "Presentacion/Ventanas/TForGrupo.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TForNuevoGrupo.h"
#include "Presentacion/Ventanas/TModeloIDs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TForGrupo::TForGrupo(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , edicion(gui_.GetFachada())
    , grupos(new QListWidget(this))
    , descripcion(new QLabel(this))
    , modeloElementos(new TModeloIDs("ELEMENTOS", this))
    , elementos(new QTableView(this))
    , grupo1(new QComboBox(this))
    , grupo2(new QComboBox(this))
    , valor(new QLineEdit("0", this))
    , variable(new QComboBox(this))
{
    setWindowTitle("GRUPOS");
    auto* capa = new QHBoxLayout(this);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel("GRUPO"));
    grupos->setObjectName("GRUPO");
    izquierda->addWidget(grupos, 1);
    // Each button takes its text as its object name, which is how Boton finds it later with
    // findChild, so button texts must stay unique within the dialog.
    const auto boton = [this](const QString& texto, QWidget* padreBoton)
    {
        auto* b = new QPushButton(texto, padreBoton);
        b->setObjectName(texto);
        return b;
    };
    auto* borrar = boton("BORRAR GRUPO", this);
    izquierda->addWidget(borrar);
    izquierda->addWidget(new QLabel("DESCRIPCIÓN"));
    descripcion->setWordWrap(true);
    descripcion->setFrameShape(QFrame::StyledPanel);
    descripcion->setMinimumHeight(40);
    izquierda->addWidget(descripcion);
    capa->addLayout(izquierda, 1);

    elementos->setModel(modeloElementos);
    elementos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elementos->setSelectionBehavior(QAbstractItemView::SelectRows);
    elementos->verticalHeader()->setVisible(false);
    elementos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    elementos->verticalHeader()->setDefaultSectionSize(20);
    elementos->horizontalHeader()->setStretchLastSection(true);
    capa->addWidget(elementos, 1);

    auto* derecha = new QVBoxLayout;
    auto* nuevo = new QGroupBox("NUEVO GRUPO ", this);
    auto* rejillaNuevo = new QGridLayout(nuevo);
    auto* base = boton("BASE", nuevo);
    rejillaNuevo->addWidget(base, 0, 0, 1, 3);
    rejillaNuevo->addWidget(new QLabel("Grupo 1"), 1, 0);
    rejillaNuevo->addWidget(grupo1, 1, 1, 1, 2);
    rejillaNuevo->addWidget(new QLabel("Grupo 2"), 2, 0);
    rejillaNuevo->addWidget(grupo2, 2, 1, 1, 2);
    int columna = 0;
    for (const char* op : {"UNION", "INTERSECCION", "DIFERENCIA"})
    {
        auto* b = boton(op, nuevo);
        rejillaNuevo->addWidget(b, 3, columna++);
        connect(b, &QPushButton::clicked, this, [this, op] { NuevoPorOperacion(op); });
    }
    derecha->addWidget(nuevo);

    auto* acciones = new QGroupBox("ACCIONES SOBRE EL GRUPO", this);
    auto* capaAcciones = new QVBoxLayout(acciones);
    auto* forma = new QFormLayout;
    forma->addRow("Valor = ", valor);
    forma->addRow("Variable", variable);
    capaAcciones->addLayout(forma);
    auto* filaOps = new QGridLayout;
    const std::pair<const char*, const char*> operaciones[] = {
        {"Sumar", "SUMA"},       {"Restar", "RESTA"},          {"Multiplicar", "MULTIPLICACION"},
        {"Dividir", "DIVISION"}, {"Sustituir", "SUSTITUCION"},
    };
    int i = 0;
    for (const auto& [texto, operacion] : operaciones)
    {
        auto* b = boton(texto, acciones);
        // Three buttons per row: Sumar, Restar and Multiplicar fill row 0, and Dividir and
        // Sustituir take columns 0 and 1 of row 1, which leaves column 2 of row 1 for Deshacer.
        filaOps->addWidget(b, i / 3, i % 3);
        ++i;
        // Copied into a std::string so each lambda owns its own operation name.
        const std::string op = operacion;
        connect(b, &QPushButton::clicked, this, [this, op] { Aplicar(op); });
    }
    auto* deshacer = boton("Deshacer", acciones);
    deshacer->setEnabled(false);
    filaOps->addWidget(deshacer, 1, 2);
    capaAcciones->addLayout(filaOps);
    derecha->addWidget(acciones);
    derecha->addStretch();
    auto* cerrar = boton("Cerrar", this);
    derecha->addWidget(cerrar);
    capa->addLayout(derecha);

    connect(grupos, &QListWidget::currentRowChanged, this, &TForGrupo::MostrarGrupo);
    connect(borrar, &QPushButton::clicked, this, &TForGrupo::Borrar);
    connect(base, &QPushButton::clicked, this, &TForGrupo::NuevoBase);
    connect(deshacer, &QPushButton::clicked, this, &TForGrupo::Deshacer);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Fills everything once at start-up. Refrescar calls MostrarGrupo itself, because the list's
    // signals are blocked while it fills.
    Refrescar();
    resize(760, 420);
}

QPushButton* TForGrupo::Boton(const QString& nombre) const
{
    return findChild<QPushButton*>(nombre);
}

// Runs f and turns any std::exception into an error notice, then returns whether f finished.
// Exceptions not derived from std::exception are not caught here.
bool TForGrupo::Intentar(const std::function<void()>& f)
{
    try
    {
        f();
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}

// Returns an empty string when the list has no current row, and callers treat that as no group.
std::string TForGrupo::GrupoActual() const
{
    const QListWidgetItem* item = grupos->currentItem();
    return item == nullptr ? std::string() : item->text().toStdString();
}

void TForGrupo::Refrescar(const QString& elegir)
{
    const std::vector<std::string> ids = edicion.GetGrupos();
    QStringList nombres;
    for (const std::string& id : ids)
    {
        nombres << QString::fromStdString(id);
    }
    {
        // Blocking currentRowChanged keeps clear and addItems from running MostrarGrupo on
        // half-built lists. It runs once at the end instead.
        const QSignalBlocker b0(grupos);
        grupos->clear();
        grupos->addItems(nombres);
    }
    for (QComboBox* c : {grupo1, grupo2})
    {
        c->clear();
        c->addItems(nombres);
    }
    // Picks the row to select. With names A, B, C, elegir C gives 2. An empty or unknown name
    // gives 0, since indexOf returns -1 and max raises it to 0.
    const int fila = elegir.isEmpty() ? 0 : std::max(0, int(nombres.indexOf(elegir)));
    {
        const QSignalBlocker b0(grupos);
        // An empty list gets row -1, so no item is current and MostrarGrupo clears the panel.
        grupos->setCurrentRow(nombres.isEmpty() ? -1 : fila);
    }
    MostrarGrupo();
}

void TForGrupo::MostrarGrupo()
{
    const std::string g = GrupoActual();
    // Cleared before the lookups, so an empty or failing group never keeps the previous group's
    // variables.
    variable->clear();
    if (g.empty())
    {
        descripcion->clear();
        modeloElementos->SetIDs({});
        return;
    }
    // If a lookup throws, the fields already set keep their new values and the rest keep the old
    // ones.
    Intentar(
        [&]
        {
            descripcion->setText(QString::fromStdString(edicion.GetDescripcion(g)));
            modeloElementos->SetIDs(edicion.GetElementos(g));
            const TGenericLista& vars =
                gui.GetFachada().GetControlVariable().GetVariablesEditables(edicion.GetTipo(g));
            for (int i = 1; i <= vars.Count(); ++i)
            {
                variable->addItem(QString::fromStdString(vars.En(i)->GetID()));
            }
        });
}

void TForGrupo::Borrar()
{
    const std::string g = GrupoActual();
    if (g.empty())
    {
        return;
    }
    if (Intentar([&] { edicion.Borrar(g); }))
    {
        // Uses MarcarModificadaSinDatos, as group creation does, while Aplicar uses
        // MarcarModificada.
        gui.MarcarModificadaSinDatos();
        // Whether undo is possible is read back from edicion after the delete, not assumed.
        Boton("Deshacer")->setEnabled(edicion.PuedeDeshacer());
        Refrescar();
    }
}

void TForGrupo::NuevoBase()
{
    TForNuevoGrupo nuevo(gui, this);
    nuevo.exec();
    // Runs whether the new-group dialog was accepted or cancelled. An ID missing from the reloaded
    // list falls back to the first group.
    Refrescar(nuevo.ID()->text().trimmed());
}

void TForGrupo::NuevoPorOperacion(const std::string& operacion)
{
    std::string id;
    if (Intentar(
            [&]
            {
                // Uses the texts shown in Grupo 1 and Grupo 2. The returned ID is then selected by
                // Refrescar.
                id = gui.GetFachada().NewGrupoPorOperacion(operacion,
                                                           grupo1->currentText().toStdString(),
                                                           grupo2->currentText().toStdString());
            }))
    {
        gui.MarcarModificadaSinDatos();
        Refrescar(QString::fromStdString(id));
    }
}

void TForGrupo::Aplicar(const std::string& operacion)
{
    const std::string g = GrupoActual();
    if (g.empty())
    {
        return;
    }
    std::string mensaje;
    if (Intentar(
            [&]
            {
                // The value text is trimmed here and handed to edicion as text. The returned
                // message is shown as information only after success.
                mensaje = edicion.Aplicar(g, variable->currentText().toStdString(), operacion,
                                          valor->text().trimmed().toStdString());
            }))
    {
        gui.MarcarModificada();
        // Enabled directly after any successful Aplicar, without asking edicion.
        Boton("Deshacer")->setEnabled(true);
        Notificador().Notificar(TTipoMensaje::Informacion, mensaje);
    }
}

void TForGrupo::Deshacer()
{
    if (Intentar([&] { edicion.Deshacer(); }))
    {
        gui.MarcarModificada();
    }
    // Updated whether or not the undo threw, so the button follows edicion after a failure too.
    Boton("Deshacer")->setEnabled(edicion.PuedeDeshacer());
}
