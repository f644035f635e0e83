/*
 * Modal dialog that shows one element's properties as a three-column grid of name, value and unit,
 * backed by a TPropiedadesElemento built from the class and id. Llenar copies the rows into the
 * grid, and a cell delegate asks EditorDeFila which editor each value cell gets. On Aceptar,
 * TomarCeldas writes the edited texts back into the data object before Orden runs the command and
 * closes the dialog. The llenando flag keeps the grid's own filling from being taken as user
 * edits.
 */
#include "Presentacion/Ventanas/TFORPropiedades.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFORPropiedades::TFORPropiedades(TControlGUI& gui_,
                                 const std::string& clase,
                                 const std::string& id,
                                 QWidget* padre)
    : QDialog(padre)
    , capa(new QVBoxLayout(this))
    , gui(gui_)
    , datos(std::make_unique<TPropiedadesElemento>(gui_, clase, id))
    , grilla(new QTableWidget(this))
    , botones(new QHBoxLayout)
{
    setObjectName(QString::fromStdString(TPropiedadesElemento::Titulo(clase)));
    setWindowTitle(QString::fromStdString(datos->TituloVentana()));
    setModal(true);
    grilla->setColumnCount(3);
    grilla->horizontalHeader()->hide();
    grilla->verticalHeader()->hide();
    grilla->verticalHeader()->setDefaultSectionSize(22);
    grilla->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grilla->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grilla->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    capa->addWidget(grilla, 1);
    auto* aceptar = new QPushButton("Aceptar", this);
    auto* cancelar = new QPushButton("Cancelar", this);
    aceptar->setDefault(true);
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &TFORPropiedades::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Los editores de celda compartidos con la tabla de la red.
    auto* delegado =
        new TDelegadoCelda([this](const QModelIndex& i) { return EditorDeFila(i.row()); }, this);
    grilla->setItemDelegateForColumn(1, delegado);
    grilla->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(grilla, &QTableWidget::cellChanged, this,
            [this](int fila, int columna)
            {
                // Only value-column changes made outside Llenar reach ValorCambiado. SetValor does
                // pass through here, because it does not set llenando.
                if (!llenando && columna == 1)
                {
                    ValorCambiado(fila);
                }
            });
    Llenar();
    // Todas las filas a la vista, sin barra de desplazamiento.
    grilla->setMinimumHeight(22 * grilla->rowCount() + 2 * grilla->frameWidth() + 2);
    resize(380, 60 + 22 * grilla->rowCount());
}

TFORPropiedades::~TFORPropiedades() = default;

void TFORPropiedades::Llenar()
{
    llenando = true;
    const auto& filas = datos->Filas();
    grilla->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i)
    {
        const TFilaPropiedad& f = filas[static_cast<std::size_t>(i)];
        auto* nombre = new QTableWidgetItem(QString::fromStdString(f.nombre));
        nombre->setFlags(Qt::ItemIsEnabled);
        nombre->setBackground(QColor(236, 233, 216));
        grilla->setItem(i, 0, nombre);
        auto* unidad = new QTableWidgetItem(QString::fromStdString(f.unidad));
        unidad->setFlags(Qt::ItemIsEnabled);
        grilla->setItem(i, 2, unidad);
        auto* valor = new QTableWidgetItem(QString::fromStdString(f.valor));
        if (!f.clave.empty())
        {
            // The row's key travels in the user role so TomarCeldas can hand it back together with
            // the text.
            valor->setData(Qt::UserRole, QString::fromStdString(f.clave));
        }
        // Read-only and geometry values keep only the enabled flag, so they can't be selected or
        // edited, like the name and unit cells.
        if (f.editor == TEditorPropiedad::SoloLectura || f.editor == TEditorPropiedad::Geometria)
        {
            valor->setFlags(Qt::ItemIsEnabled);
        }
        grilla->setItem(i, 1, valor);
    }
    llenando = false;
}

TEditorCelda TFORPropiedades::EditorDeFila(int fila)
{
    const auto& filas = datos->Filas();
    // Row 0 and out-of-range rows get an empty editor. TomarCeldas also never writes row 0 back.
    if (fila <= 0 || fila >= static_cast<int>(filas.size()))
    {
        return {};
    }
    const TFilaPropiedad& f = filas[static_cast<std::size_t>(fila)];
    if (f.editor == TEditorPropiedad::SoloLectura || f.editor == TEditorPropiedad::Geometria)
    {
        return {};
    }
    TControladora& fachada = gui.GetFachada();
    if (f.editor == TEditorPropiedad::Union)
    {
        // La lista de todas las uniones se hace una sola vez por ventana.
        if (!uniones)
        {
            uniones = std::make_unique<TEditorCelda>(EditoresCelda::Uniones(fachada));
        }
        return *uniones;
    }
    // The cached union editor is passed on to DeColumna; it is null while no union row has asked
    // for an editor yet.
    return EditoresCelda::DeColumna(fachada, datos->GetClase(), f.nombre, datos->GetID(),
                                    uniones.get());
}

QString TFORPropiedades::Valor(const QString& nombre) const
{
    // Fila returns a negative index for an unknown property name, and that gives an empty string
    // here.
    const int f = datos->Fila(nombre.toStdString());
    if (f < 0)
    {
        return {};
    }
    return TextoCelda(f);
}

void TFORPropiedades::SetValor(const QString& nombre, const QString& valor)
{
    const int f = datos->Fila(nombre.toStdString());
    if (f < 0)
    {
        return;
    }
    grilla->item(f, 1)->setText(valor);
}

QString TFORPropiedades::TextoCelda(int fila) const
{
    return grilla->item(fila, 1)->text();
}

QPushButton* TFORPropiedades::Boton(const QString& texto) const
{
    // findChildren searches recursively, so this returns the first child button with that text, or
    // null when none matches.
    for (QPushButton* b : findChildren<QPushButton*>())
    {
        if (b->text() == texto)
        {
            return b;
        }
    }
    return nullptr;
}

void TFORPropiedades::TomarCeldas()
{
    const auto& filas = datos->Filas();
    for (int i = 1; i < static_cast<int>(filas.size()); ++i)
    {
        const QTableWidgetItem* celda = grilla->item(i, 1);
        // Each value is stored trimmed, together with the key that Llenar put in the user role.
        datos->SetValor(i, celda->text().trimmed().toStdString(),
                        celda->data(Qt::UserRole).toString().toStdString());
    }
}

QPushButton* TFORPropiedades::AgregarBoton(const QString& texto)
{
    auto* b = new QPushButton(texto, this);
    // The row holds the stretch, Aceptar and Cancelar, so inserting at count minus 3 puts each new
    // button just before the stretch: the first at index 0, the next at index 1. Added buttons
    // stay on the left in the order they were added.
    botones->insertWidget(botones->count() - 3, b);
    return b;
}

void TFORPropiedades::Orden(const std::function<void()>& orden)
{
    // Cells are taken into the data object before the command runs. The dialog is accepted
    // afterward even when the command throws, once the error has been notified.
    TomarCeldas();
    try
    {
        orden();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
    accept();
}

void TFORPropiedades::Aceptar()
{
    Orden([this] { datos->Aceptar(); });
}

void TFORPropiedades::ValorCambiado(int) {}
