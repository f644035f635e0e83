/*
 * Holds the curve windows: a menu dialog, a reusable two-column table widget, a creation dialog
 * and an editing dialog. The menu opens the creation or editing dialog, copies its cambios flag,
 * and then closes itself. Both dialogs read the table as text pairs and hand them to their own
 * TEdicionCurvas. The returned message is shown as information, while an exception is shown as an
 * error and the dialog stays open. The editing dialog reloads the table from TEdicionCurvas
 * whenever the selected curve changes or a save succeeds.
 */
#include "Presentacion/Ventanas/TFORCurvas.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Logica/TCurva.h"
#include "Presentacion/TEdicionCurvas.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Runs an action that returns a message. On success the message is shown as information and true
// is returned. Any std::exception is shown through MensajeDe and gives false, so callers can keep
// their window open.
template <class F> bool Ejecutar(F&& orden)
{
    try
    {
        Notificador().Notificar(TTipoMensaje::Informacion, orden());
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
} // namespace

// ---- Curvas ----

TFORCurvas::TFORCurvas(TControladora& fachada_, QWidget* padre)
    : QDialog(padre)
    , fachada(fachada_)
{
    setObjectName("TFORCurvas");
    setWindowTitle("Curvas");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel("Curvas de pérdidas menores de las válvulas de regulación", this));
    auto* crear = new QPushButton("Crear una curva", this);
    auto* editar = new QPushButton("Editar una Curva", this);
    auto* cerrar = new QPushButton("Cerrar", this);
    for (QPushButton* b : {crear, editar, cerrar})
    {
        b->setObjectName(b->text());
        capa->addWidget(b);
    }
    connect(crear, &QPushButton::clicked, this,
            [this]
            {
                // This dialog hides while the child runs and is accepted once the child closes,
                // whatever the child did. The child's cambios flag is copied first so callers can
                // read it from this dialog.
                TFORCrearCurva ventana(fachada, parentWidget());
                hide();
                ventana.exec();
                cambios = ventana.GetCambios();
                accept();
            });
    connect(editar, &QPushButton::clicked, this,
            [this]
            {
                TFOREditarCurvas ventana(fachada, parentWidget());
                hide();
                ventana.exec();
                cambios = ventana.GetCambios();
                accept();
            });
    // Closing the menu without opening a child leaves cambios false.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- Tabla de una curva ----

TRejillaCurva::TRejillaCurva(QWidget* padre)
    : QWidget(padre)
    , tabla(new QTableWidget(1, 2, this))
    , anadir(new QPushButton("Añadir fila", this))
    , quitar(new QPushButton("Quitar fila", this))
{
    tabla->setObjectName("Puntos");
    tabla->setHorizontalHeaderLabels({"COEF_MENORES", "% APERTURA"});
    tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabla->setMinimumSize(260, 200);
    anadir->setObjectName("AnadirFila");
    quitar->setObjectName("QuitarFila");
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(tabla, 1);
    auto* botones = new QHBoxLayout();
    botones->addWidget(anadir);
    botones->addWidget(quitar);
    capa->addLayout(botones);
    connect(anadir, &QPushButton::clicked, this,
            [this]
            {
                // New rows have no items yet; Filas reads those cells as empty strings.
                tabla->setRowCount(tabla->rowCount() + 1);
                RefrescarBotones();
            });
    connect(quitar, &QPushButton::clicked, this,
            [this]
            {
                // The clamp keeps at least one row in the table.
                tabla->setRowCount(std::max(1, tabla->rowCount() - 1));
                RefrescarBotones();
            });
    RefrescarBotones();
}

std::vector<std::pair<std::string, std::string>> TRejillaCurva::Filas() const
{
    std::vector<std::pair<std::string, std::string>> filas;
    filas.reserve(static_cast<std::size_t>(tabla->rowCount()));
    for (int r = 0; r < tabla->rowCount(); ++r)
    {
        const QTableWidgetItem* c = tabla->item(r, 0);
        const QTableWidgetItem* a = tabla->item(r, 1);
        // Cells never typed into have no item, so they are read as empty strings. Each pair is
        // column 0 (coefficient) then column 1 (opening).
        filas.emplace_back(c != nullptr ? c->text().toStdString() : std::string(),
                           a != nullptr ? a->text().toStdString() : std::string());
    }
    return filas;
}

void TRejillaCurva::SetFilas(const std::vector<std::pair<std::string, std::string>>& filas)
{
    // clearContents runs first so rows that survive the resize keep no old text. For example, an
    // empty vector leaves a single blank row instead of the previous curve's first point.
    tabla->clearContents();
    tabla->setRowCount(std::max<int>(1, static_cast<int>(filas.size())));
    for (int r = 0; r < static_cast<int>(filas.size()); ++r)
    {
        tabla->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(filas[r].first)));
        tabla->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(filas[r].second)));
    }
    RefrescarBotones();
}

void TRejillaCurva::SetEditableFilas(bool si)
{
    editableFilas = si;
    RefrescarBotones();
}

void TRejillaCurva::RefrescarBotones()
{
    // Row buttons follow editableFilas. Removing also needs more than one row, which keeps the
    // one-row minimum.
    anadir->setEnabled(editableFilas);
    quitar->setEnabled(editableFilas && tabla->rowCount() > 1);
}

// ---- Crear una curva ----

TFORCrearCurva::TFORCrearCurva(TControladora& fachada, QWidget* padre)
    : QDialog(padre)
    , edicion(std::make_unique<TEdicionCurvas>(fachada))
    , nombre(new QLineEdit(this))
    , rejilla(new TRejillaCurva(this))
{
    setObjectName("TFORCrearCurva");
    setWindowTitle("Crear una curva");
    nombre->setObjectName("Nombre");
    auto* capa = new QVBoxLayout(this);
    auto* fila = new QFormLayout();
    fila->addRow("Nombre", nombre);
    capa->addLayout(fila);
    capa->addWidget(rejilla, 1);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
    aceptar->setObjectName("Aceptar");
    capa->addWidget(botones);
    connect(aceptar, &QPushButton::clicked, this,
            [this]
            {
                // The dialog closes only on success; after a failure it stays open with the
                // entered data.
                if (Aceptar())
                {
                    accept();
                }
            });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The destructor is defaulted here, where TEdicionCurvas is a complete type, as the unique_ptr
// member requires.
TFORCrearCurva::~TFORCrearCurva() = default;

bool TFORCrearCurva::Aceptar()
{
    const bool hecho =
        Ejecutar([this] { return edicion->Crear(nombre->text().toStdString(), rejilla->Filas()); });
    // cambios stays true once any creation has succeeded, even if a later attempt fails.
    cambios = cambios || hecho;
    return hecho;
}

// ---- Editar curvas ----

TFOREditarCurvas::TFOREditarCurvas(TControladora& fachada, QWidget* padre)
    : QDialog(padre)
    , edicion(std::make_unique<TEdicionCurvas>(fachada))
    , lista(new QListWidget(this))
    , rejilla(new TRejillaCurva(this))
{
    setObjectName("TFOREditarCurvas");
    setWindowTitle("Editar Curvas");
    lista->setObjectName("Curvas");
    const auto ids = edicion->Ids();
    for (const std::string& id : ids)
    {
        lista->addItem(QString::fromStdString(id));
    }
    if (ids.empty())
    {
        // The placeholder goes into a disabled list. Seleccionada returns an empty ID while the
        // list is disabled, so the placeholder is never treated as a curve.
        lista->addItem(kSinCurvas);
        lista->setEnabled(false);
    }
    auto* capa = new QVBoxLayout(this);
    auto* centro = new QHBoxLayout();
    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(new QLabel("Curvas", this));
    izquierda->addWidget(lista, 1);
    centro->addLayout(izquierda);
    centro->addWidget(rejilla, 2);
    capa->addLayout(centro, 1);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* guardar = botones->addButton("Guardar cambios", QDialogButtonBox::ApplyRole);
    QPushButton* cerrar = botones->addButton("Cerrar", QDialogButtonBox::RejectRole);
    guardar->setObjectName("Guardar cambios");
    capa->addWidget(botones);
    // Every change of the current row reloads the table, discarding unsaved edits of the previous
    // curve.
    connect(lista, &QListWidget::currentRowChanged, this, [this] { CambioDeCurva(); });
    connect(guardar, &QPushButton::clicked, this, &TFOREditarCurvas::Guardar);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the table for whatever row is current at this point, or a single blank row if none.
    CambioDeCurva();
}

TFOREditarCurvas::~TFOREditarCurvas() = default;

std::string TFOREditarCurvas::Seleccionada() const
{
    const QListWidgetItem* item = lista->currentItem();
    // An empty ID stands for no real curve: nothing current, the placeholder list, or no valid
    // row.
    if (item == nullptr || !lista->isEnabled() || lista->currentRow() < 0)
    {
        return {};
    }
    return item->text().toStdString();
}

void TFOREditarCurvas::CambioDeCurva()
{
    const std::string id = Seleccionada();
    rejilla->SetFilas(id.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                 : edicion->Filas(id));
    // Row buttons are enabled only for a real curve other than the constant one. The constant
    // curve's points are still shown in the cells.
    rejilla->SetEditableFilas(!id.empty() && id != TCurva::Constante().GetID());
}

bool TFOREditarCurvas::Guardar()
{
    const bool hecho =
        Ejecutar([this] { return edicion->Guardar(Seleccionada(), rejilla->Filas()); });
    if (hecho)
    {
        cambios = true;
        // Reloads the saved curve from TEdicionCurvas so the table shows the stored rows.
        CambioDeCurva();
    }
    return hecho;
}
