/*
 * Lets a design form take its list of pipe diameters in one of three modes: the program's fixed
 * list, a grid the user types (which can be saved as a named group in the diameters file), or
 * groups read back from that file. PonerModo drives the page: it sets modo_, switches which
 * controls are editable and refills the grid or the group list. DiametrosEnMetros is the single
 * output; it reads either the typed grid or the group named in the first row of the loaded-groups
 * grid, then validates and converts through Unidades. File errors while saving, loading and
 * deleting are caught and shown through entorno_.notificador, while read errors in
 * DiametrosEnMetros reach the caller as exceptions.
 */
#include "Ventanas/TPaginaDiametros.h"

#include "Nucleo/TArchivoDiametros.h"
#include "Nucleo/Unidades.h"
#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TErrorFluvanta.h"
#include "base/TextoNumerico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::S;

namespace
{
// Limit on how many saved groups CargarSeleccionados lays out side by side; the notice text there
// repeats the 5.
constexpr int MAXIMO_GRUPOS_VISIBLES = 5;
// Upper bound of spnCantidad_, and so of the rows a typed list can have; the lower bound is 1.
constexpr int MAXIMO_DIAMETROS = 100;

// Diámetros del programa que se usan: del segundo (20 mm) al último.
EstructuraVector DiametrosPrograma()
{
    const auto& todos = Unidades::DiametrosDelPrograma();
    // Copies every entry except the first, so a program list of N entries gives N-1 diameters.
    return {todos.begin() + 1, todos.end()};
}
} // namespace

TPaginaDiametros::TPaginaDiametros(TEntorno& entorno, QWidget* padre)
    : QWidget(padre)
    , entorno_(entorno)
{
    auto* modos = new QGroupBox(QStringLiteral("Diámetros"), this);
    auto* columnaModos = new QVBoxLayout(modos);
    rbPrograma_ = new QRadioButton(QStringLiteral("Diámetros del programa"), this);
    rbEspecificar_ = new QRadioButton(QStringLiteral("Especificar diámetros"), this);
    rbGuardados_ = new QRadioButton(QStringLiteral("Diámetros guardados"), this);
    rbPrograma_->setObjectName(QStringLiteral("rbPrograma"));
    rbEspecificar_->setObjectName(QStringLiteral("rbEspecificar"));
    rbGuardados_->setObjectName(QStringLiteral("rbGuardados"));
    for (auto* boton : {rbPrograma_, rbEspecificar_, rbGuardados_})
    {
        columnaModos->addWidget(boton);
    }

    spnCantidad_ = new QSpinBox(this);
    spnCantidad_->setObjectName(QStringLiteral("spnCantidad"));
    spnCantidad_->setRange(1, MAXIMO_DIAMETROS);
    cmbUnidades_ = new QComboBox(this);
    cmbUnidades_->setObjectName(QStringLiteral("cmbUnidadesDiametros"));
    // Starts with the diameter units and their initial selection; PonerModo(Programa) later forces
    // Milímetros.
    UtilidadesInterfaz::llenarUnidades(cmbUnidades_, "Diámetro");
    tblDiametros_ = new QTableWidget(0, 1, this);
    tblDiametros_->setObjectName(QStringLiteral("tblDiametros"));
    tblDiametros_->setHorizontalHeaderLabels({QStringLiteral("Diámetro")});
    tblDiametros_->horizontalHeader()->setStretchLastSection(true);
    btnGuardar_ = new QPushButton(QStringLiteral("Guardar"), this);

    auto* lista = new QGroupBox(QStringLiteral("Lista de diámetros"), this);
    auto* rejillaLista = new QGridLayout(lista);
    rejillaLista->addWidget(new QLabel(QStringLiteral("Cantidad"), this), 0, 0);
    rejillaLista->addWidget(spnCantidad_, 0, 1);
    rejillaLista->addWidget(new QLabel(QStringLiteral("Unidades"), this), 1, 0);
    rejillaLista->addWidget(cmbUnidades_, 1, 1);
    rejillaLista->addWidget(tblDiametros_, 2, 0, 1, 2);
    rejillaLista->addWidget(btnGuardar_, 3, 0, 1, 2);

    lstGrupos_ = new QListWidget(this);
    lstGrupos_->setObjectName(QStringLiteral("lstGrupos"));
    // Several groups can be picked at once, both for loading and for deleting.
    lstGrupos_->setSelectionMode(QAbstractItemView::MultiSelection);
    tblGrupos_ = new QTableWidget(0, 0, this);
    tblGrupos_->setObjectName(QStringLiteral("tblGrupos"));
    // The loaded-groups grid is display only; its value cells are never parsed, because
    // DiametrosEnMetros rereads the group from the file.
    tblGrupos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnCargar_ = new QPushButton(QStringLiteral("Cargar"), this);
    btnEliminar_ = new QPushButton(QStringLiteral("Eliminar"), this);
    auto* guardados = new QGroupBox(QStringLiteral("Grupos guardados"), this);
    auto* rejillaGuardados = new QGridLayout(guardados);
    rejillaGuardados->addWidget(lstGrupos_, 0, 0, 1, 2);
    rejillaGuardados->addWidget(btnCargar_, 1, 0);
    rejillaGuardados->addWidget(btnEliminar_, 1, 1);
    rejillaGuardados->addWidget(tblGrupos_, 2, 0, 1, 2);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(modos);
    izquierda->addWidget(lista);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda);
    principal->addWidget(guardados);

    connect(rbPrograma_, &QRadioButton::clicked, this, [this] { PonerModo(TModo::Programa); });
    connect(rbEspecificar_, &QRadioButton::clicked, this,
            [this] { PonerModo(TModo::Especificar); });
    connect(rbGuardados_, &QRadioButton::clicked, this, [this] { PonerModo(TModo::Guardados); });
    // Resizes the typed grid only in Especificar mode; in the other modes the spin box just
    // reports the count, so PonerModo(Programa) setting it never cuts the program list.
    connect(spnCantidad_, &QSpinBox::valueChanged, this,
            [this](int filas)
            {
                if (modo_ == TModo::Especificar)
                {
                    tblDiametros_->setRowCount(filas);
                }
            });
    connect(btnGuardar_, &QPushButton::clicked, this, [this] { PedirNombreYGuardar(); });
    connect(btnCargar_, &QPushButton::clicked, this, [this] { CargarSeleccionados(); });
    // A double-click loads the whole current selection, not only the clicked item.
    connect(lstGrupos_, &QListWidget::itemDoubleClicked, this, [this] { CargarSeleccionados(); });
    connect(btnEliminar_, &QPushButton::clicked, this, [this] { EliminarSeleccionados(); });
    // Starts in Programa mode, so the grid already holds the program list in millimetres when the
    // page first shows.
    PonerModo(TModo::Programa);
}

void TPaginaDiametros::PonerModo(TModo modo)
{
    // modo_ is set before any widget changes because the spin box handler reads it when setValue
    // runs below.
    modo_ = modo;
    // Each button's check state is set from modo_ directly, so the checked button always matches
    // the mode even when PonerModo is called from code.
    rbPrograma_->setChecked(modo == TModo::Programa);
    rbEspecificar_->setChecked(modo == TModo::Especificar);
    rbGuardados_->setChecked(modo == TModo::Guardados);
    const bool especificar = modo == TModo::Especificar;
    // Read-only rather than disabled, so the count stays readable in every mode.
    spnCantidad_->setReadOnly(!especificar);
    cmbUnidades_->setEnabled(especificar);
    tblDiametros_->setEditTriggers(especificar ? QAbstractItemView::AllEditTriggers
                                               : QAbstractItemView::NoEditTriggers);
    // Saving also works in Programa mode; it stores the program list under the Milímetros unit
    // selected there.
    btnGuardar_->setEnabled(modo != TModo::Guardados);
    btnCargar_->setEnabled(modo == TModo::Guardados);
    btnEliminar_->setEnabled(modo == TModo::Guardados);
    lstGrupos_->setEnabled(modo == TModo::Guardados);
    if (modo == TModo::Programa)
    {
        // Has to run before the grid is read, because the program list is in millimetres;
        // seleccionarItem throws if that entry is missing from the combo.
        UtilidadesInterfaz::seleccionarItem(cmbUnidades_, QStringLiteral("Milímetros"));
        LlenarRejilla(DiametrosPrograma());
        // modo_ is already Programa here, so the valueChanged handler leaves the row count alone
        // and the spin box only shows N-1.
        spnCantidad_->setValue(static_cast<int>(DiametrosPrograma().size()));
    }
    else if (modo == TModo::Especificar)
    {
        tblDiametros_->clearContents(); // una lista nueva, sin los del programa
        // clearContents keeps the rows, so this sizes the blank list to the spin value: if
        // Programa showed 12 rows, Especificar opens with 12 empty ones.
        tblDiametros_->setRowCount(spnCantidad_->value());
    }
    else
    {
        // Guardados only reloads the group names; the typed grid keeps its contents but can no
        // longer be edited.
        RefrescarGrupos();
    }
}

void TPaginaDiametros::LlenarRejilla(const EstructuraVector& valores)
{
    tblDiametros_->setRowCount(static_cast<int>(valores.size()));
    for (int fila = 0; fila < tblDiametros_->rowCount(); ++fila)
    {
        // Each value is written through entorno_.formato, the same formatter whose separator
        // LeerRejilla parses with.
        tblDiametros_->setItem(fila, 0,
                               new QTableWidgetItem(Q(entorno_.formato.Texto(
                                   valores[static_cast<std::size_t>(fila)]))));
    }
}

EstructuraVector TPaginaDiametros::LeerRejilla() const
{
    EstructuraVector valores;
    for (int fila = 0; fila < tblDiametros_->rowCount(); ++fila)
    {
        const auto* celda = tblDiametros_->item(fila, 0);
        // A row the user never touched has no item and counts as blank text.
        const QString texto = celda ? celda->text().trimmed() : QString();
        if (texto.isEmpty())
        {
            valores.push_back(0.0); // una celda vacía vale 0 y se rechaza al validar
            continue;
        }
        // TextoAReal returns an empty optional when the text is not a number in the configured
        // format.
        const auto valor = TextoNumerico::TextoAReal(S(texto), entorno_.formato.Separador());
        if (!valor)
        {
            // Rows are reported counting from 1: a bad value in the third row gives "diámetro de
            // la fila 3".
            throw TErrorFluvanta("Error en el dato: diámetro de la fila "
                                 + std::to_string(fila + 1));
        }
        valores.push_back(*valor);
    }
    return valores;
}

EstructuraVector TPaginaDiametros::DiametrosEnMetros() const
{
    if (modo_ == TModo::Guardados)
    {
        // Uses the clicked column, or the first group when none is current; CargarSeleccionados
        // makes cell (0,0) current for that.
        const int columna = tblGrupos_->currentColumn() >= 0 ? tblGrupos_->currentColumn() : 0;
        if (tblGrupos_->columnCount() == 0)
        {
            // No columns means no group has been loaded since the last refresh.
            throw TErrorFluvanta("Cargue y seleccione un grupo de diámetros guardados");
        }
        const TArchivoDiametros archivo(entorno_.archivoDiametros);
        // Row 0 holds the group name, so the group is read again from the file by that name,
        // together with its stored units.
        const auto grupo = archivo.LeerGrupo(S(tblGrupos_->item(0, columna)->text()));
        Unidades::ValidarDiametros(grupo.valores);
        // Validation runs on the stored values before they are sorted and converted to metres.
        return Unidades::ordenarYConvertir(grupo.valores, grupo.unidades);
    }
    // Programa and Especificar both read the visible grid; the units come from the combo, which is
    // Milímetros in Programa mode.
    const auto valores = LeerRejilla();
    Unidades::ValidarDiametros(valores);
    return Unidades::ordenarYConvertir(valores, S(cmbUnidades_->currentText()));
}

void TPaginaDiametros::PedirNombreYGuardar()
{
    QInputDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Nombre del grupo"));
    dialogo.setLabelText(QStringLiteral("Nombre del grupo"));
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    // A cancelled dialog saves nothing; an empty name is rejected later by GuardarComo.
    if (dialogo.exec() == QDialog::Accepted)
    {
        GuardarComo(dialogo.textValue());
    }
}

void TPaginaDiametros::GuardarComo(const QString& nombre)
{
    try
    {
        const auto valores = LeerRejilla();
        // Checked before the name, so a grid with no rows reports that error first.
        if (valores.empty())
        {
            throw TErrorFluvanta("Debe haber al menos un diámetro");
        }
        if (nombre.trimmed().isEmpty())
        {
            throw TErrorFluvanta("Debe poner un nombre al grupo");
        }
        TArchivoDiametros archivo(entorno_.archivoDiametros);
        // The grid is stored as typed, without validation or conversion, together with the combo's
        // unit name; sorting and conversion happen only when DiametrosEnMetros uses the group.
        archivo.GuardarGrupo(valores, S(cmbUnidades_->currentText()), S(nombre));
    }
    catch (const std::exception& e)
    {
        // Errors, including parse errors from LeerRejilla, are shown to the user rather than
        // thrown.
        entorno_.notificador.Error(QStringLiteral("Error al guardar los diámetros\n")
                                   + QString::fromUtf8(e.what()));
    }
}

void TPaginaDiametros::RefrescarGrupos()
{
    // Both views are cleared first, so groups from an earlier load never survive a refresh, a
    // missing file or a failed read.
    lstGrupos_->clear();
    tblGrupos_->setColumnCount(0);
    tblGrupos_->setRowCount(0);
    const TArchivoDiametros archivo(entorno_.archivoDiametros);
    if (!archivo.Existe())
    {
        // Reached every time Guardados is chosen and no diameters file exists, because PonerModo
        // calls this method.
        entorno_.notificador.Aviso(QStringLiteral("No hay diámetros para cargar"));
        return;
    }
    try
    {
        for (const auto& nombre : archivo.NombresGrupos())
        {
            lstGrupos_->addItem(Q(nombre));
        }
    }
    catch (const std::exception& e)
    {
        entorno_.notificador.Error(QStringLiteral("Error al cargar los diámetros\n")
                                   + QString::fromUtf8(e.what()));
    }
}

void TPaginaDiametros::CargarSeleccionados()
{
    const auto seleccion = lstGrupos_->selectedItems();
    // Checked before the file is opened: selecting six groups shows the notice and loads nothing.
    if (seleccion.size() > MAXIMO_GRUPOS_VISIBLES)
    {
        entorno_.notificador.Aviso(QStringLiteral("Se pueden ver máximo 5 grupos de diámetros"));
        return;
    }
    const TArchivoDiametros archivo(entorno_.archivoDiametros);
    if (!archivo.Existe())
    {
        entorno_.notificador.Aviso(QStringLiteral("No hay diàmetros guardados"));
        return;
    }
    try
    {
        std::vector<std::string> nombres;
        for (const auto* item : seleccion)
        {
            nombres.push_back(S(item->text()));
        }
        // Groups are laid out one per column, in the order LeerGrupos returns them.
        const auto grupos = archivo.LeerGrupos(nombres);
        std::size_t filas = 0;
        for (const auto& grupo : grupos)
        {
            filas = std::max(filas, grupo.valores.size());
        }
        tblGrupos_->setColumnCount(static_cast<int>(grupos.size()));
        // Two header rows (name and units) plus the longest group: groups of 3 and 5 values give 7
        // rows, and the shorter column leaves rows 5 and 6 empty.
        tblGrupos_->setRowCount(static_cast<int>(filas) + 2);
        for (int c = 0; c < static_cast<int>(grupos.size()); ++c)
        {
            const auto& grupo = grupos[static_cast<std::size_t>(c)];
            tblGrupos_->setItem(0, c, new QTableWidgetItem(Q(grupo.nombre)));
            tblGrupos_->setItem(1, c, new QTableWidgetItem(Q(grupo.unidades)));
            for (std::size_t i = 0; i < grupo.valores.size(); ++i)
            {
                tblGrupos_->setItem(
                    static_cast<int>(i) + 2, c,
                    new QTableWidgetItem(Q(entorno_.formato.Texto(grupo.valores[i]))));
            }
        }
        if (!grupos.empty())
        {
            // Makes the first group current, so DiametrosEnMetros has a column even if the user
            // clicks nothing.
            tblGrupos_->setCurrentCell(0, 0);
        }
    }
    catch (const std::exception& e)
    {
        entorno_.notificador.Error(QStringLiteral("Error al cargar los diámetros\n")
                                   + QString::fromUtf8(e.what()));
    }
}

void TPaginaDiametros::EliminarSeleccionados()
{
    try
    {
        std::vector<std::string> nombres;
        for (const auto* item : lstGrupos_->selectedItems())
        {
            nombres.push_back(S(item->text()));
        }
        TArchivoDiametros archivo(entorno_.archivoDiametros);
        archivo.EliminarGrupos(nombres);
    }
    catch (const std::exception& e)
    {
        entorno_.notificador.Error(QString::fromUtf8(e.what()));
    }
    // Runs even after a failure, so the list always shows what the file holds now.
    RefrescarGrupos();
}
