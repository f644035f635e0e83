/*
 * Modal "CALIBRA" window with three tabs: scenarios with their group and action grids, measured
 * series with unit selection, and results comparing every scenario's curve for one series. Each
 * tab is built by a Pagina* method that stores its widgets in fields and connects them to the
 * public handlers. Child dialogs open through Abrir, and when one is accepted the affected grid or
 * tree is refilled. The current scenario lives in calibra: MostrarEscenario sets it and the grids
 * read it back, while done and the destructor reset it to "0". The curvas vector is kept
 * index-aligned with the rows of the scenario check list.
 */
#include "Presentacion/Ventanas/TFORCalibra.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Comun/TUnidades.h"
#include "Logica/ICalibra.h"
#include "Logica/TCalibra.h"
#include "Logica/TControlRed.h"
#include "Presentacion/Ventanas/TChartSeriesPainter.h"
#include "Presentacion/Ventanas/TFORAcciones.h"
#include "Presentacion/Ventanas/TFORCorrerEscenarios.h"
#include "Presentacion/Ventanas/TFORGrupoCon.h"
#include "Presentacion/Ventanas/TFORGrupoEnu.h"
#include "Presentacion/Ventanas/TFORGrupoOpe.h"
#include "Presentacion/Ventanas/TFORNuevoEscenario.h"
#include "Presentacion/Ventanas/TFORSerieMedicion.h"
#include "Presentacion/Ventanas/TForTextProgress.h"
#include "Presentacion/Ventanas/TGridMatrix.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cassert>

namespace
{
// El árbol de series sobre un QTreeWidget.
class TArbolQt : public TArbolSeries
{
public:
    // Adapter through which the series control builds its tree directly into a QTreeWidget.
    explicit TArbolQt(QTreeWidget& a)
        : arbol(a)
    {
    }

    // The new item is appended last, so its index is count minus one. AddHijo expects that index
    // as raiz.
    int AddRaiz(const std::string& texto) override
    {
        arbol.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(texto)}));
        return arbol.topLevelItemCount() - 1;
    }

    void AddHijo(int raiz, const std::string& texto) override
    {
        arbol.topLevelItem(raiz)->addChild(
            new QTreeWidgetItem(QStringList{QString::fromStdString(texto)}));
    }

private:
    QTreeWidget& arbol;
};

void MostrarFallo(const std::exception& e)
{
    Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
}

// Adds a leading unnamed column for row numbers, so three headers give four columns. The grid is
// read-only and selects whole rows.
QTableWidget* NuevaRejilla(QWidget* padre, const char* nombre, const QStringList& encabezados)
{
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setColumnCount(static_cast<int>(encabezados.size()) + 1);
    QStringList todos{""};
    todos.append(encabezados);
    g->setHorizontalHeaderLabels(todos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, 32);
    return g;
}

// Las filas debajo de los títulos, por la rejilla vista como matriz; la
// columna fija numera las filas desde 1.
void LlenarRejilla(QTableWidget& g, const TFilasTabla& filas)
{
    // Dropping all rows first discards the previous items before the new size is set.
    g.setRowCount(0);
    TGridMatrix m(g);
    m.SetRowCount(static_cast<int>(filas.size()));
    for (int r = 1; r <= m.RowCount(); ++r)
    {
        g.setItem(r - 1, 0, new QTableWidgetItem(QString::number(r)));
        const auto& fila = filas[static_cast<std::size_t>(r - 1)];
        // A row with more values than the matrix has columns is cut. For example, five values
        // against a ColCount of 3 write only the first three.
        for (int c = 1; c <= static_cast<int>(fila.size()) && c <= m.ColCount(); ++c)
        {
            m.SetValue(c, r, fila[static_cast<std::size_t>(c - 1)]);
        }
    }
    g.resizeColumnsToContents();
}

// Puts the chart's view in the caller's layout and returns the chart so a painter can draw on it.
QChart* NuevoGrafico(QWidget* padre, QLayout& capa, const char* nombre)
{
    auto* grafico = new QChart;
    grafico->legend()->setAlignment(Qt::AlignBottom);
    auto* vista = new QChartView(grafico, padre);
    vista->setObjectName(nombre);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(420, 300);
    capa.addWidget(vista);
    return grafico;
}
} // namespace

// The order of calls matters. The pages must exist before the painters, which draw on
// graficoMediciones and graficoResultados, and before the trees, lists and combos are filled.
TFORCalibra::TFORCalibra(TControladora& f, TPreguntas& p, QWidget* padre)
    : QDialog(padre)
    , fachada(f)
    , calibra(f.GetCalibra())
    , preguntas(p)
    , avance(new TForTextProgress(this))
{
    setObjectName("FORCalibra");
    setWindowTitle("CALIBRA");
    setModal(true);
    paginas = new QTabWidget(this);
    paginas->setObjectName("PageControl");
    paginas->addTab(PaginaEscenarios(), "Escenarios");
    paginas->addTab(PaginaMediciones(), "Mediciones");
    paginas->addTab(PaginaResultados(), "Resultados");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(paginas);
    resize(900, 620);

    pintorMediciones = std::make_unique<TChartSeriesPainter>(*graficoMediciones);
    pintorResultados = std::make_unique<TChartSeriesPainter>(*graficoResultados);
    ConstruirArboles();
    LlenarListaEscenarios();
    LlenarEscenarios(calibra.GetEscenarioActual());
    LlenarVariablesMedibles();
    paginas->setCurrentIndex(0);
    paginasEscenario->setCurrentIndex(0);
}

// A destructor must not throw, so any failure while resetting to the base scenario is swallowed.
TFORCalibra::~TFORCalibra()
{
    try
    {
        calibra.SetEscenarioActual("0");
    }
    catch (...)
    {
        // El base existe siempre; nada más que hacer al destruir la ventana.
    }
}

void TFORCalibra::SetAbridor(std::function<int(QDialog&)> a)
{
    abridor = std::move(a);
}

// Uses the injected opener if one is set, otherwise runs the dialog with exec().
int TFORCalibra::Abrir(QDialog& ventana)
{
    return abridor ? abridor(ventana) : ventana.exec();
}

QWidget* TFORCalibra::PaginaEscenarios()
{
    auto* pagina = new QWidget(this);
    cmbEscenario = new QComboBox(pagina);
    cmbEscenario->setObjectName("CmbEscenario");
    nombre = new QLineEdit(pagina);
    nombre->setObjectName("Nombre");
    nombre->setReadOnly(true);
    descripcion = new QLineEdit(pagina);
    descripcion->setObjectName("Descripción");
    descripcion->setReadOnly(true);
    auto* nuevo = new QPushButton("Nuevo escenario", pagina);
    nuevo->setObjectName("Nuevo escenario");
    auto* correr = new QPushButton("Correr Escenarios", pagina);
    correr->setObjectName("Correr Escenarios");
    auto* datos = new QFormLayout;
    auto* filaEscenario = new QHBoxLayout;
    filaEscenario->addWidget(cmbEscenario, 1);
    filaEscenario->addWidget(nuevo);
    filaEscenario->addWidget(correr);
    datos->addRow("Escenario", filaEscenario);
    datos->addRow("Nombre", nombre);
    datos->addRow("Descripción", descripcion);

    paginasEscenario = new QTabWidget(pagina);
    paginasEscenario->setObjectName("PaginasEscenario");

    auto* grupos = new QWidget(paginasEscenario);
    grdGrupos = NuevaRejilla(grupos, "GrdGrupos", {"ID", "Descripcion", "Tipo"});
    auto* caja = new QGroupBox("Tipo de Grupo", grupos);
    auto* filaOpciones = new QHBoxLayout(caja);
    // The order of these radio buttons fixes the indexes NuevoGrupo tests: 0 Enumeración, 1
    // Condición, 2 Operación. None starts checked.
    for (const char* o : {"Enumeración", "Condición", "Operación"})
    {
        auto* r = new QRadioButton(o, caja);
        r->setObjectName(o);
        opciones.push_back(r);
        filaOpciones->addWidget(r);
    }
    auto* nuevoGrupo = new QPushButton("Nuevo Grupo", grupos);
    nuevoGrupo->setObjectName("Nuevo Grupo");
    filaOpciones->addWidget(nuevoGrupo);
    auto* capaGrupos = new QVBoxLayout(grupos);
    capaGrupos->addWidget(caja);
    capaGrupos->addWidget(grdGrupos, 1);
    paginasEscenario->addTab(grupos, "Grupos");

    auto* acciones = new QWidget(paginasEscenario);
    grdAcciones = NuevaRejilla(acciones, "GrdAcciones",
                               {"ID", "Descripcion", "Variable", "Operador", "Valor", "Grupo"});
    auto* nuevaAccion = new QPushButton("Nueva Acción", acciones);
    nuevaAccion->setObjectName("Nueva Acción");
    auto* capaAcciones = new QVBoxLayout(acciones);
    auto* filaAccion = new QHBoxLayout;
    filaAccion->addWidget(nuevaAccion);
    filaAccion->addStretch();
    capaAcciones->addLayout(filaAccion);
    capaAcciones->addWidget(grdAcciones, 1);
    paginasEscenario->addTab(acciones, "Acciones");

    auto* capa = new QVBoxLayout(pagina);
    capa->addLayout(datos);
    capa->addWidget(paginasEscenario, 1);

    // textActivated fires only on a user choice, so refilling the combo in code does not switch
    // scenarios.
    connect(cmbEscenario, &QComboBox::textActivated, this,
            [this](const QString& t) { MostrarEscenario(t.toStdString()); });
    connect(nuevo, &QPushButton::clicked, this, &TFORCalibra::NuevoEscenario);
    connect(correr, &QPushButton::clicked, this, &TFORCalibra::CorrerEscenarios);
    connect(nuevoGrupo, &QPushButton::clicked, this, &TFORCalibra::NuevoGrupo);
    connect(nuevaAccion, &QPushButton::clicked, this, &TFORCalibra::NuevaAccion);
    // The clicked row goes to EditarGrupo, which reads the ID from column 1, because column 0
    // holds the row number.
    connect(grdGrupos, &QTableWidget::cellClicked, this, [this](int f, int) { EditarGrupo(f); });
    connect(grdAcciones, &QTableWidget::cellClicked, this, [this](int f, int) { EditarAccion(f); });
    return pagina;
}

QWidget* TFORCalibra::PaginaMediciones()
{
    auto* pagina = new QWidget(this);
    arbolSeries = new QTreeWidget(pagina);
    arbolSeries->setObjectName("ArbolSeries");
    arbolSeries->setHeaderHidden(true);
    arbolSeries->setMaximumWidth(220);
    auto* unidades = new QFormLayout;
    // One loop builds the Nodo and Tubo boxes and stores the new combos into their fields through
    // pointers. The upper-case type is the same key LlenarVariablesMedibles uses.
    for (auto [tipo, variable, unidad] : {std::tuple{"Nodo", &variableNodo, &unidadNodo},
                                          std::tuple{"Tubo", &variableTubo, &unidadTubo}})
    {
        auto* caja = new QGroupBox(tipo, pagina);
        auto* capaCaja = new QFormLayout(caja);
        *variable = new QComboBox(caja);
        (*variable)->setObjectName(QString("Variable") + tipo);
        *unidad = new QComboBox(caja);
        (*unidad)->setObjectName(QString("Unidad") + tipo);
        capaCaja->addRow("Variable", *variable);
        capaCaja->addRow("Unidad", *unidad);
        unidades->addRow(caja);
        const std::string t = QString(tipo).toUpper().toStdString();
        QComboBox* v = *variable;
        QComboBox* u = *unidad;
        connect(v, &QComboBox::currentTextChanged, this,
                [this, t, v, u] { LlenarUnidades(t, *v, *u); });
        // Only a unit the user picks is sent to the facade. Refills done by LlenarUnidades are
        // blocked and never emit this signal.
        connect(u, &QComboBox::textActivated, this,
                [this, t, v](const QString& nombreUnidad)
                {
                    try
                    {
                        fachada.SetUnidad(t, v->currentText().toStdString(),
                                          nombreUnidad.toStdString());
                    }
                    catch (const std::exception& e)
                    {
                        MostrarFallo(e);
                    }
                });
    }
    auto* cargar = new QPushButton("Cargar Series", pagina);
    cargar->setObjectName("Cargar Series");
    auto* correr = new QPushButton("Correr Escenarios", pagina);
    correr->setObjectName("Correr Escenarios Mediciones");
    unidades->addRow(cargar);
    unidades->addRow(correr);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(arbolSeries, 1);
    izquierda->addLayout(unidades);
    auto* capa = new QHBoxLayout(pagina);
    capa->addLayout(izquierda);
    graficoMediciones = NuevoGrafico(pagina, *capa, "GraficoMediciones");
    // Stretch index 1 is the chart view, while index 0 is the left column.
    capa->setStretch(1, 1);

    connect(cargar, &QPushButton::clicked, this, &TFORCalibra::CargarSeries);
    connect(correr, &QPushButton::clicked, this, &TFORCalibra::CorrerEscenarios);
    connect(arbolSeries, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ElegirSerieMediciones(i); });
    return pagina;
}

QWidget* TFORCalibra::PaginaResultados()
{
    auto* pagina = new QWidget(this);
    arbolResultados = new QTreeWidget(pagina);
    arbolResultados->setObjectName("ArbolResultados");
    arbolResultados->setHeaderHidden(true);
    checkEscenarios = new QListWidget(pagina);
    checkEscenarios->setObjectName("CheckListBoxEscenarios");
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(arbolResultados, 2);
    izquierda->addWidget(checkEscenarios, 1);
    auto* marco = new QWidget(pagina);
    marco->setLayout(izquierda);
    marco->setMaximumWidth(220);
    auto* capa = new QHBoxLayout(pagina);
    capa->addWidget(marco);
    graficoResultados = NuevoGrafico(pagina, *capa, "GraficoResultados");
    capa->setStretch(1, 1);
    connect(arbolResultados, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ElegirSerieResultados(i); });
    // The row number indexes curvas. The methods that refill or re-check the list block this
    // signal.
    connect(checkEscenarios, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* i)
            { MarcarEscenario(checkEscenarios->row(i), i->checkState() == Qt::Checked); });
    return pagina;
}

// If the requested ID is not in the combo, the first scenario is shown.
void TFORCalibra::LlenarEscenarios(const std::string& elegido)
{
    const QSignalBlocker bloqueo(cmbEscenario);
    cmbEscenario->clear();
    for (const TEscenario* e : calibra.GetEscenarios())
    {
        cmbEscenario->addItem(QString::fromStdString(e->GetID()));
    }
    int i = cmbEscenario->findText(QString::fromStdString(elegido));
    cmbEscenario->setCurrentIndex(i < 0 ? 0 : i);
    MostrarEscenario(cmbEscenario->currentText().toStdString());
}

// The current scenario is set before the grids are refilled, because LlenarGrupos and
// LlenarAcciones read it back. If reading the scenario fails, the grids are refilled from whatever
// scenario was already current.
void TFORCalibra::MostrarEscenario(const std::string& id)
{
    try
    {
        const auto [n, d] = calibra.GetDatosEscenario(id);
        nombre->setText(QString::fromStdString(n));
        descripcion->setText(QString::fromStdString(d));
        calibra.SetEscenarioActual(id);
        const QSignalBlocker bloqueo(cmbEscenario);
        cmbEscenario->setCurrentText(QString::fromStdString(id));
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
    LlenarGrupos();
    LlenarAcciones();
}

void TFORCalibra::LlenarGrupos()
{
    try
    {
        LlenarRejilla(*grdGrupos, calibra.GetMatrizGrupos(calibra.GetEscenarioActual()));
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
}

void TFORCalibra::LlenarAcciones()
{
    try
    {
        LlenarRejilla(*grdAcciones, calibra.GetMatrizAcciones(calibra.GetEscenarioActual()));
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
}

void TFORCalibra::NuevoEscenario()
{
    TFORNuevoEscenario ventana(calibra, this);
    // The ID is read as it stands when the dialog is built. After acceptance that ID is selected,
    // and the check list is rebuilt, which also clears curvas.
    const std::string id = ventana.GetID()->text().toStdString();
    if (Abrir(ventana) == QDialog::Accepted)
    {
        LlenarEscenarios(id);
        LlenarListaEscenarios();
    }
}

// The enumeration dialog takes the facade, while the other two take calibra. With no type checked,
// an error is shown and nothing opens.
void TFORCalibra::NuevoGrupo()
{
    std::unique_ptr<QDialog> ventana;
    if (opciones[0]->isChecked())
    {
        ventana = std::make_unique<TFORNuevoGrupoEnu>(fachada, this);
    }
    else if (opciones[1]->isChecked())
    {
        ventana = std::make_unique<TFORNuevoGrupoCon>(calibra, this);
    }
    else if (opciones[2]->isChecked())
    {
        ventana = std::make_unique<TFORNuevoGrupoOpe>(calibra, this);
    }
    else
    {
        Notificador().Notificar(TTipoMensaje::Error, "Debe seleccionar un tipo de Grupo");
        return;
    }
    if (Abrir(*ventana) == QDialog::Accepted)
    {
        LlenarGrupos();
    }
}

// An empty row has no item in column 1 and is ignored. An unknown class is reported through the
// same handler as read failures.
void TFORCalibra::EditarGrupo(int fila)
{
    const QTableWidgetItem* celda = grdGrupos->item(fila, 1);
    if (celda == nullptr)
    {
        return;
    }
    const std::string grupo = celda->text().toStdString();
    try
    {
        const std::string esc = calibra.GetEscenarioActual();
        const std::string clase = calibra.GetClaseGrupo(esc, grupo);
        std::unique_ptr<QDialog> ventana;
        if (clase == "Enumerado")
        {
            ventana = std::make_unique<TFOREditarGrupoEnu>(fachada, grupo, this);
        }
        else if (clase == "Condición")
        {
            ventana = std::make_unique<TForEditarGrupoCon>(calibra, grupo, this);
        }
        else if (clase == "Operación")
        {
            ventana = std::make_unique<TFOREditarGrupoOpe>(calibra, grupo, this);
        }
        else
        {
            throw TExcepcion("El Tipo de grupo NO es válido");
        }
        if (Abrir(*ventana) == QDialog::Accepted)
        {
            LlenarGrupos();
        }
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
}

void TFORCalibra::NuevaAccion()
{
    TFORAcciones ventana(calibra, fachada.GetControlVariable(), this);
    if (Abrir(ventana) == QDialog::Accepted)
    {
        LlenarAcciones();
    }
}

// Column 1 holds the action ID. TForEditarAccion reports its own read errors, so nothing is caught
// here.
void TFORCalibra::EditarAccion(int fila)
{
    const QTableWidgetItem* celda = grdAcciones->item(fila, 1);
    if (celda == nullptr)
    {
        return;
    }
    TForEditarAccion ventana(calibra, fachada.GetControlVariable(), celda->text().toStdString(),
                             this);
    if (Abrir(ventana) == QDialog::Accepted)
    {
        LlenarAcciones();
    }
}

void TFORCalibra::CargarSeries()
{
    TFORSerieMedicion ventana(fachada, preguntas, this);
    if (Abrir(ventana) == QDialog::Accepted)
    {
        ConstruirArboles();
    }
}

void TFORCalibra::CorrerEscenarios()
{
    {
        // The inner scope destroys the run dialog before the view is refreshed. The refresh runs
        // whatever the dialog returned.
        TFORCorrerEscenarios ventana(fachada, *avance, this);
        Abrir(ventana);
    }
    // La corrida deja el base como actual; la ventana vuelve a mostrar el elegido.
    MostrarEscenario(cmbEscenario->currentText().toStdString());
    LlenarVariablesMedibles();
    LlenarListaEscenarios();
}

// Both trees are rebuilt from the same series control. If building fails, whatever was added
// before the failure stays in the tree.
void TFORCalibra::ConstruirArboles()
{
    for (QTreeWidget* arbol : {arbolSeries, arbolResultados})
    {
        arbol->clear();
        try
        {
            TArbolQt sumidero(*arbol);
            fachada.GetCalibraPropia().GetControlSeries().ConstruirArbol(sumidero);
        }
        catch (const std::exception& e)
        {
            MostrarFallo(e);
        }
        arbol->expandAll();
    }
}

// Rows follow the order of GetEscenarios, the same order ElegirSerieResultados uses to fill
// curvas. The old curves no longer match the new rows, so curvas is emptied.
void TFORCalibra::LlenarListaEscenarios()
{
    const QSignalBlocker bloqueo(checkEscenarios);
    checkEscenarios->clear();
    for (const TEscenario* e : calibra.GetEscenarios())
    {
        auto* item = new QListWidgetItem(QString::fromStdString(e->GetNombre()), checkEscenarios);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    curvas.clear();
}

// The previous variable stays selected if it is still offered, otherwise the first one is chosen.
// Signals are blocked while filling, so units are loaded once at the end instead of on every added
// item.
void TFORCalibra::LlenarVariablesMedibles()
{
    for (auto [tipo, variable, unidad] : {std::tuple{"NODO", variableNodo, unidadNodo},
                                          std::tuple{"TUBO", variableTubo, unidadTubo}})
    {
        const QString anterior = variable->currentText();
        {
            const QSignalBlocker bloqueo(variable);
            variable->clear();
            const TGenericLista& lista = fachada.GetControlVariable().GetVariablesMedibles(tipo);
            for (int i = 1; i <= lista.Count(); ++i)
            {
                variable->addItem(QString::fromStdString(lista.En(i)->GetID()));
            }
            const int i = variable->findText(anterior);
            variable->setCurrentIndex(i < 0 ? 0 : i);
        }
        LlenarUnidades(tipo, *variable, *unidad);
    }
}

// With no variable selected, the unit combo stays empty. Otherwise it lists the variable's units
// and selects the one the controller currently uses.
void TFORCalibra::LlenarUnidades(const std::string& tipo, QComboBox& variable, QComboBox& unidad)
{
    const QSignalBlocker bloqueo(&unidad);
    unidad.clear();
    const std::string v = variable.currentText().toStdString();
    if (v.empty())
    {
        return;
    }
    try
    {
        const TControlVariable& variables = fachada.GetControlVariable();
        const TGenericLista& lista = variables.GetUnidades(tipo, v).GetLista();
        for (int i = 1; i <= lista.Count(); ++i)
        {
            unidad.addItem(QString::fromStdString(lista.En(i)->GetID()));
        }
        unidad.setCurrentText(QString::fromStdString(variables.GetUnidad(tipo, v)));
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
}

// The chart is cleared first, so clicking a root or a malformed leaf leaves it empty. The leaf is
// split at its last colon, so "A:B:C" gives object "A:B" and variable "C", and the type comes from
// the parent. The method returns false only for a non-leaf or a leaf without a colon; a GetSerie
// failure is reported but still returns true.
bool TFORCalibra::PintarMedida(TChartSeriesPainter& pintor, QTreeWidgetItem* item)
{
    pintor.Limpiar();
    if (item == nullptr || item->parent() == nullptr)
    {
        return false;
    }
    const std::string tipo = item->parent()->text(0).toStdString();
    const std::string hoja = item->text(0).toStdString();
    const auto dos = hoja.rfind(':');
    if (dos == std::string::npos)
    {
        return false;
    }
    const std::string objeto = hoja.substr(0, dos);
    const std::string variable = hoja.substr(dos + 1);
    try
    {
        calibra.GetSerie(tipo, variable, objeto, pintor);
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
    return true;
}

void TFORCalibra::ElegirSerieMediciones(QTreeWidgetItem* item)
{
    PintarMedida(*pintorMediciones, item);
}

void TFORCalibra::ElegirSerieResultados(QTreeWidgetItem* item)
{
    // Emptying curvas first means a failed selection leaves MarcarEscenario with nothing to
    // toggle.
    curvas.clear();
    if (!PintarMedida(*pintorResultados, item))
    {
        return;
    }
    const std::string tipo = item->parent()->text(0).toStdString();
    const std::string hoja = item->text(0).toStdString();
    const auto dos = hoja.rfind(':');
    const std::string objeto = hoja.substr(0, dos);
    const std::string variable = hoja.substr(dos + 1);
    for (const TEscenario* e : calibra.GetEscenarios())
    {
        QLineSeries* curva = nullptr;
        try
        {
            curva = pintorResultados->AddCurva(
                e->GetNombre(),
                calibra.GetSerieTiempoEscenario(e->GetID(), tipo, variable, objeto));
        }
        catch (const std::exception& ex)
        {
            MostrarFallo(ex);
        }
        // A failed scenario still gets a null slot, so curvas[i] stays matched to row i of the
        // check list.
        curvas.push_back(curva);
    }
    // Signals are blocked so checking every row does not call MarcarEscenario once per row.
    const QSignalBlocker bloqueo(checkEscenarios);
    for (int i = 0; i < checkEscenarios->count(); ++i)
    {
        checkEscenarios->item(i)->setCheckState(Qt::Checked);
    }
}

void TFORCalibra::MarcarEscenario(int fila, bool visible)
{
    // A row with no matching curve is ignored, for example any row while curvas is empty before a
    // series is chosen.
    if (fila >= 0 && fila < static_cast<int>(curvas.size())
        && curvas[static_cast<std::size_t>(fila)] != nullptr)
    {
        curvas[static_cast<std::size_t>(fila)]->setVisible(visible);
    }
}

void TFORCalibra::done(int resultado)
{
    // El mapa, la edición y "Guardar Red" trabajan sobre la red completa "0",
    // nunca sobre la copia de un escenario.
    try
    {
        calibra.SetEscenarioActual("0");
    }
    catch (const std::exception& e)
    {
        MostrarFallo(e);
    }
    // The progress window is a child of this dialog and is hidden so it does not stay visible
    // after closing.
    avance->hide();
    QDialog::done(resultado);
}
