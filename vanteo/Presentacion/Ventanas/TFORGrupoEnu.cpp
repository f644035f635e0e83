/*
 * Dialogs to create or edit an enumerated group: the elements of one type that are picked by
 * marking rows. TModeloMarcas exposes a TMarcasElementos as a two-column table of mark and id. The
 * dialog changes the marks directly, notifies the model and rebuilds the "Seleccion" list from the
 * marked ids. Listar loads every element id of the chosen type from the current network, together
 * with the ids to pre-mark. In create mode a type change re-lists with nothing marked; in edit
 * mode the subclass loads the group's members once and keeps the widgets disabled until Modificar.
 */
#include "Presentacion/Ventanas/TFORGrupoEnu.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Presentacion/Ventanas/FilaBotonesDialogo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

TModeloMarcas::TModeloMarcas(QObject* padre)
    : QAbstractTableModel(padre)
{
}

void TModeloMarcas::Cargar(std::vector<std::string> ids, const std::vector<std::string>& miembros)
{
    // The reset brackets the reload so views drop rows and indexes that no longer exist.
    beginResetModel();
    marcas.Cargar(std::move(ids), miembros);
    endResetModel();
}

void TModeloMarcas::Refrescar()
{
    // Skipped on an empty table, where index(-1, 0) would be invalid. Only column 0 is signalled,
    // because only marks change.
    if (marcas.Count() > 0)
    {
        emit dataChanged(index(0, 0), index(marcas.Count() - 1, 0));
    }
}

int TModeloMarcas::rowCount(const QModelIndex& padre) const
{
    // Flat table: a valid parent index has no rows or columns.
    return padre.isValid() ? 0 : marcas.Count();
}

int TModeloMarcas::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2;
}

QVariant TModeloMarcas::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || rol != Qt::DisplayRole)
    {
        return {};
    }
    if (indice.column() == 0)
    {
        // Column 0 shows "Si" or "No" for the mark; any other column shows the id.
        return marcas.Marcado(indice.row()) ? QStringLiteral("Si") : QStringLiteral("No");
    }
    return QString::fromStdString(marcas.GetID(indice.row()));
}

QVariant TModeloMarcas::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole)
    {
        return {};
    }
    if (orientacion == Qt::Horizontal)
    {
        return seccion == 0 ? QStringLiteral("Sel") : QStringLiteral("ID");
    }
    // The vertical header numbers rows from 1: section 0 shows 1.
    return seccion + 1;
}

TFORNuevoGrupoEnu::TFORNuevoGrupoEnu(TControladora& f, QWidget* padre)
    : TFORNuevoGrupoEnu(f, false, padre)
{
}

TFORNuevoGrupoEnu::TFORNuevoGrupoEnu(TControladora& f, bool editar, QWidget* padre)
    : QDialog(padre)
    , fachada(f)
    , calibra(f.GetCalibra())
    , escenario(calibra.GetEscenarioActual())
    , tipo(new QComboBox(this))
    , id(new QLineEdit(this))
    , descripcion(new QLineEdit(this))
    , rejilla(new QTableView(this))
    , modelo(new TModeloMarcas(this))
    , vistaSeleccion(new QListView(this))
    , seleccion(new QStringListModel(this))
    , botonesMarcas(new QWidget(this))
    , confirmar(new QPushButton(editar ? "Guardar" : "Crear", this))
{
    setObjectName(editar ? "FOREditarGrupoEnu" : "FORNuevoGrupoEnu");
    setWindowTitle(editar ? "Editar Grupo Enumerado" : "Nuevo Grupo Enumerado");
    tipo->setObjectName("Tipo de Elementos");
    tipo->addItems({"NODO", "TUBO", "EMBALSE"});
    id->setObjectName("ID");
    descripcion->setObjectName("Descripción");
    rejilla->setObjectName("Grid");
    rejilla->setModel(modelo);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->verticalHeader()->setDefaultSectionSize(20);
    rejilla->horizontalHeader()->setStretchLastSection(true);
    vistaSeleccion->setObjectName("Seleccion");
    vistaSeleccion->setModel(seleccion);
    vistaSeleccion->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vistaSeleccion->setUniformItemSizes(true);

    auto* datos = new QFormLayout;
    datos->addRow("Tipo de Elementos", tipo);
    datos->addRow("ID", id);
    datos->addRow("Descripción", descripcion);
    auto* filaMarcas = new QHBoxLayout(botonesMarcas);
    filaMarcas->setContentsMargins(0, 0, 0, 0);
    // Each text is both the button label and its object name, which is what GetBoton looks up.
    for (const char* nombre : {"Todos", "Ninguno", "Invertir"})
    {
        auto* b = new QPushButton(nombre, botonesMarcas);
        b->setObjectName(nombre);
        filaMarcas->addWidget(b);
        // The lambda tells the three buttons apart by this copied name.
        const QString n = nombre;
        connect(b, &QPushButton::clicked, this,
                [this, n]
                {
                    TMarcasElementos& m = modelo->GetMarcas();
                    if (n == "Todos")
                    {
                        m.Todos();
                    }
                    else if (n == "Ninguno")
                    {
                        m.Ninguno();
                    }
                    else
                    {
                        m.Invertir();
                    }
                    // A bulk change can touch every row, so the whole mark column is refreshed and
                    // the selection list rebuilt.
                    modelo->Refrescar();
                    RefrescarSeleccion();
                });
    }
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(rejilla);
    izquierda->addWidget(botonesMarcas);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel("Seleccion", this));
    derecha->addWidget(vistaSeleccion);
    auto* listas = new QHBoxLayout;
    listas->addLayout(izquierda, 2);
    listas->addLayout(derecha, 1);

    auto* botones = FilaBotonesDialogo(
        *this, confirmar,
        editar
            ? std::function<void()>([this] { static_cast<TFOREditarGrupoEnu*>(this)->Modificar(); })
            : std::function<void()>());

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(datos);
    capa->addLayout(listas, 1);
    capa->addLayout(botones);
    resize(520, 480);

    // Confirmar is virtual, so the edit dialog's version runs; both versions call accept
    // themselves.
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(rejilla, &QTableView::clicked, this,
            [this](const QModelIndex& i) { CambiarFila(i.row()); });
    // The re-list on type change is wired only in create mode; the edit subclass sets the type and
    // lists the members itself.
    if (!editar)
    {
        id->setText(QString::fromStdString(calibra.GetIdNuevoGrupoEnumerado(escenario)));
        // A new type lists its elements with every mark cleared.
        connect(tipo, &QComboBox::currentTextChanged, this, [this] { Listar({}); });
        Listar({});
    }
}

QPushButton* TFORNuevoGrupoEnu::GetBoton(const QString& nombre) const
{
    return findChild<QPushButton*>(nombre);
}

QStringList TFORNuevoGrupoEnu::GetSeleccion() const
{
    return seleccion->stringList();
}

void TFORNuevoGrupoEnu::Listar(const std::vector<std::string>& miembros)
{
    std::vector<std::string> ids;
    try
    {
        // If the lookup throws, the error is shown and the model is still loaded with the ids
        // gathered so far, which is none if the list was not obtained.
        const auto lista = fachada.GetControlRed().GetRedActual().GetListaHidraObjetos(
            tipo->currentText().toStdString());
        ids.reserve(static_cast<std::size_t>(lista->Count()));
        // Network lists are 1-based: indexes 1 through Count.
        for (int i = 1; i <= lista->Count(); ++i)
        {
            ids.push_back(lista->En(i)->GetID());
        }
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    modelo->Cargar(std::move(ids), miembros);
    RefrescarSeleccion();
}

void TFORNuevoGrupoEnu::RefrescarSeleccion()
{
    QStringList l;
    const std::vector<std::string> marcados = modelo->GetMarcas().Seleccion();
    l.reserve(static_cast<qsizetype>(marcados.size()));
    for (const std::string& s : marcados)
    {
        l.append(QString::fromStdString(s));
    }
    seleccion->setStringList(l);
}

void TFORNuevoGrupoEnu::CambiarFila(int fila)
{
    // Called on a click in any column of a row, and also callable directly. It does nothing while
    // the grid is disabled (edit mode before Modificar) or for a row outside the marks.
    if (!rejilla->isEnabled() || fila < 0 || fila >= modelo->GetMarcas().Count())
    {
        return;
    }
    modelo->GetMarcas().Cambiar(fila);
    // Only this row's mark cell changes, so only it is signalled.
    emit modelo->dataChanged(modelo->index(fila, 0), modelo->index(fila, 0));
    RefrescarSeleccion();
}

void TFORNuevoGrupoEnu::Confirmar()
{
    try
    {
        // Sends the trimmed id, the description passed through LimpiarTexto and the currently
        // marked ids.
        calibra.AddGrupoEnumerado(
            escenario, id->text().trimmed().toStdString(), tipo->currentText().toStdString(),
            LimpiarTexto(descripcion->text().toStdString()), modelo->GetMarcas().Seleccion());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // Runs whether or not the add succeeded; any failure was already shown.
    accept();
}

TFOREditarGrupoEnu::TFOREditarGrupoEnu(TControladora& f, const std::string& grupo, QWidget* padre)
    : TFORNuevoGrupoEnu(f, true, padre)
{
    id->setText(QString::fromStdString(grupo));
    id->setReadOnly(true);
    try
    {
        // The type is set before Listar, which reads it. No re-list fires here, because that
        // connection exists only in create mode.
        tipo->setCurrentText(QString::fromStdString(calibra.GetTipoGrupo(escenario, grupo)));
        // The description comes from scanning the scenario's groups for this id.
        for (TGrupoCal* g : calibra.GetGrupos(escenario))
        {
            if (g->GetID() == grupo)
            {
                descripcion->setText(QString::fromStdString(g->GetDescripcion()));
            }
        }
        // The group's current members become the pre-marked rows.
        Listar(calibra.GetElementosGrupo(escenario, grupo));
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    // The id is read-only and everything else stays disabled until Modificar.
    for (QWidget* w :
         std::initializer_list<QWidget*>{tipo, descripcion, rejilla, botonesMarcas, confirmar})
    {
        w->setEnabled(false);
    }
}

void TFOREditarGrupoEnu::Modificar()
{
    // Re-enables everything except tipo, so the element type stays fixed. The description becomes
    // editable and is saved by Confirmar.
    for (QWidget* w :
         std::initializer_list<QWidget*>{descripcion, rejilla, botonesMarcas, confirmar})
    {
        w->setEnabled(true);
    }
}

void TFOREditarGrupoEnu::Confirmar()
{
    try
    {
        // Replaces the members with the current marks and updates the cleaned description; the
        // type is not sent. The dialog closes even on failure.
        calibra.ModificarGrupoEnumerado(escenario, id->text().toStdString(),
                                        modelo->GetMarcas().Seleccion(),
                                        LimpiarTexto(descripcion->text().toStdString()));
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    accept();
}
