/*
 * Builds the Degradé page that edits a colour gradient. Combo boxes choose the element type and
 * the variable, buttons add or remove colour segments, and two tables show the segments with their
 * limits and the predefined scales. Each user action calls a method of `degrade` through Intentar,
 * which reports exceptions through the notifier. It then redraws from `degrade` with Refrescar or
 * RefrescarEscalas, so the widgets keep no state apart from colours picked into the panels.
 * Mostrar resets every control and runs once at the end of construction.
 */
#include "Presentacion/Ventanas/TPaginaDegrade.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Presentacion/TBuscador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TFORColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Dynamic property name under which each colour panel stores its TColor, read back by ColorPanel.
constexpr const char* kPropiedadColor = "color";

// Una entrada de la lista de colores básicos: su muestra con el nombre encima.
QIcon Muestra(TColor c)
{
    QPixmap p(40, 16);
    p.fill(ColorAQColor(c));
    QPainter pintor(&p);
    // The outline is one pixel smaller than the pixmap, so the right and bottom edges stay inside
    // it.
    pintor.drawRect(0, 0, 39, 15);
    return QIcon(p);
}

void LlenarBasicos(QComboBox* c)
{
    c->setIconSize(QSize(40, 16));
    // Each item carries its TColor as user data, which the Concatenar handler reads through
    // currentData().
    for (const auto& [nombre, color] : TBuscador::GetColores())
    {
        c->addItem(Muestra(color), QString::fromStdString(nombre), QVariant::fromValue(color));
    }
}

void PintarPanel(QPushButton* panel, TColor c)
{
    panel->setProperty(kPropiedadColor, QVariant::fromValue(c));
    // The style sheet only paints the button; the colour itself is read back from the property,
    // not the style.
    panel->setStyleSheet("background-color: " + ColorAQColor(c).name() + ";");
}

TColor ColorPanel(const QPushButton* panel)
{
    return panel->property(kPropiedadColor).value<TColor>();
}

QTableWidgetItem* Celda(const QString& texto, TColor fondo)
{
    auto* i = new QTableWidgetItem(texto);
    const QColor c = ColorAQColor(fondo);
    i->setBackground(c);
    // Weighted brightness with the common luma weights, and text turns white below 140. For
    // example, (0, 0, 255) gives 0.114 * 255 ≈ 29, so its text is white.
    const double luz = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    i->setForeground(luz < 140 ? Qt::white : Qt::black);
    // No ItemIsEditable flag, so cells can be selected and clicked but not typed into.
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

// El candado de los colores de la rejilla de tramos, abierto o cerrado.
QIcon IconoCandado(bool abierto)
{
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(90, 90, 90), 2));
    pintor.setBrush(Qt::NoBrush);
    const QRectF arco(4, 1, 10, 12);
    // The open lock shifts the shackle arc 5 px right and 1 px up. Angles are in sixteenths of a
    // degree, so 180 * 16 is a half circle.
    pintor.drawArc(abierto ? arco.translated(5, -1) : arco, 0, 180 * 16);
    pintor.setPen(QPen(QColor(120, 90, 20), 1));
    pintor.setBrush(QColor(222, 178, 60));
    pintor.drawRoundedRect(QRectF(2.5, 7.5, 13, 10), 2, 2);
    return QIcon(p);
}

// La selección oscurece la celda sin tapar su color.
constexpr const char* kSeleccion =
    "QTableWidget { selection-background-color: rgba(0, 0, 0, 70); selection-color: white; }";
} // namespace

TPaginaDegrade::TPaginaDegrade(TControlGUI& gui_, TPreguntas& preguntas_, QWidget* padre)
    : QWidget(padre)
    , gui(gui_)
    , preguntas(preguntas_)
    , degrade(gui_)
    , cmbObjeto(new QComboBox(this))
    , cmbVariable(new QComboBox(this))
    , optBase(new QRadioButton("BASE", this))
    , optOtro(new QRadioButton("OTRO", this))
    , cmbColorIni(new QComboBox(this))
    , cmbColorFin(new QComboBox(this))
    , panMinimo(new QPushButton(this))
    , panMaximo(new QPushButton(this))
    , candado(new QToolButton(this))
    , lblDecimales(new QLabel(this))
    , grdItems(new QTableWidget(0, 3, this))
    , lblMin(new QLabel("0", this))
    , grdPredefinidos(new QTableWidget(this))
    , optIntervalos(new QRadioButton("Intervalos iguales", this))
    , optCantidades(new QRadioButton("Cantidades iguales", this))
    , panFondo(new QPushButton(this))
{
    setObjectName("Degradé");
    // Value and item groups sit in column 0, rows 0 and 1. Intervals span rows 0 to 2 of column 1,
    // scales sit at row 2 of column 0, and the background row runs across both columns.
    auto* capa = new QGridLayout(this);

    auto* valor = new QGroupBox("Valor ", this);
    auto* formaValor = new QFormLayout(valor);
    cmbObjeto->setObjectName("CmbObjetoD");
    cmbVariable->setObjectName("CmbVariableD");
    formaValor->addRow("Tipo de elemento:", cmbObjeto);
    formaValor->addRow("Variable:", cmbVariable);
    capa->addWidget(valor, 0, 0);

    auto* item = new QGroupBox("Tipo item ", this);
    auto* rejillaItem = new QGridLayout(item);
    auto* grupoItem = new QButtonGroup(this);
    grupoItem->addButton(optBase);
    grupoItem->addButton(optOtro);
    optBase->setChecked(true);
    cmbColorIni->setObjectName("CmbColorIni");
    cmbColorFin->setObjectName("CmbColorFin");
    LlenarBasicos(cmbColorIni);
    LlenarBasicos(cmbColorFin);
    panMinimo->setObjectName("PanColorMinimo");
    panMaximo->setObjectName("PanColorMaximo");
    // Starting colours for the OTRO panels, which stay disabled until OTRO is chosen.
    PintarPanel(panMinimo, 255);
    PintarPanel(panMaximo, 16711680);
    panMinimo->setEnabled(false);
    panMaximo->setEnabled(false);
    auto* concatenar = new QPushButton("Concatenar", item);
    concatenar->setObjectName("Concatenar");
    auto* borrar = new QPushButton("Borrar", item);
    borrar->setObjectName("Borrar");
    rejillaItem->addWidget(optBase, 0, 0);
    rejillaItem->addWidget(cmbColorIni, 0, 1);
    rejillaItem->addWidget(cmbColorFin, 0, 2);
    rejillaItem->addWidget(optOtro, 1, 0);
    rejillaItem->addWidget(panMinimo, 1, 1);
    rejillaItem->addWidget(panMaximo, 1, 2);
    rejillaItem->addWidget(concatenar, 2, 1);
    rejillaItem->addWidget(borrar, 2, 2);
    capa->addWidget(item, 1, 0);

    auto* intervalos = new QGroupBox("Intervalos ", this);
    auto* capaIntervalos = new QVBoxLayout(intervalos);
    auto* filaDecimales = new QHBoxLayout;
    candado->setObjectName("Candado");
    candado->setCheckable(true);
    candado->setIcon(IconoCandado(false));
    candado->setToolTip("Abre o cierra el candado de los colores de los tramos");
    // The icon follows the checked (open) state; EditarColor acts only while the lock is checked.
    connect(candado, &QToolButton::toggled, this,
            [this](bool abierto) { candado->setIcon(IconoCandado(abierto)); });
    auto* menos = new QPushButton("Disminuir Decimales", intervalos);
    menos->setObjectName("Disminuir Decimales");
    auto* mas = new QPushButton("Aumentar Decimales", intervalos);
    mas->setObjectName("Aumentar Decimales");
    filaDecimales->addWidget(candado);
    filaDecimales->addWidget(menos);
    filaDecimales->addWidget(mas);
    filaDecimales->addWidget(lblDecimales);
    capaIntervalos->addLayout(filaDecimales);
    grdItems->setObjectName("GrdItemsDegrade");
    grdItems->setHorizontalHeaderLabels({"Inicio", "Fin", "Hasta"});
    grdItems->verticalHeader()->setVisible(false);
    grdItems->horizontalHeader()->setStretchLastSection(true);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setStyleSheet(kSeleccion);
    capaIntervalos->addWidget(grdItems, 1);
    auto* filaMin = new QHBoxLayout;
    lblMin->setObjectName("Min");
    filaMin->addWidget(new QLabel("Min"));
    filaMin->addWidget(lblMin, 1);
    capaIntervalos->addLayout(filaMin);
    capa->addWidget(intervalos, 0, 1, 3, 1);

    auto* escalas = new QGroupBox("Escalas", this);
    auto* capaEscalas = new QVBoxLayout(escalas);
    grdPredefinidos->setObjectName("GrdPredefinidos");
    grdPredefinidos->horizontalHeader()->setVisible(false);
    grdPredefinidos->verticalHeader()->setVisible(false);
    grdPredefinidos->horizontalHeader()->setDefaultSectionSize(18);
    grdPredefinidos->verticalHeader()->setDefaultSectionSize(18);
    grdPredefinidos->horizontalHeader()->setMinimumSectionSize(18);
    grdPredefinidos->verticalHeader()->setMinimumSectionSize(18);
    grdPredefinidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPredefinidos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPredefinidos->setShowGrid(true);
    grdPredefinidos->setStyleSheet(kSeleccion);
    capaEscalas->addWidget(grdPredefinidos, 1);
    auto* filaEscalas = new QHBoxLayout;
    auto* predefinido = new QPushButton("Predefinido", escalas);
    predefinido->setObjectName("Predefinido");
    auto* iniciar = new QPushButton("Iniciar", escalas);
    iniciar->setObjectName("Iniciar");
    auto* definir = new QPushButton("DEFINIR", escalas);
    definir->setObjectName("DEFINIR");
    filaEscalas->addWidget(predefinido);
    filaEscalas->addWidget(iniciar);
    filaEscalas->addWidget(definir);
    capaEscalas->addLayout(filaEscalas);
    auto* grupoModo = new QButtonGroup(this);
    grupoModo->addButton(optIntervalos);
    grupoModo->addButton(optCantidades);
    optIntervalos->setChecked(true);
    auto* filaModo = new QHBoxLayout;
    filaModo->addWidget(optIntervalos);
    filaModo->addWidget(optCantidades);
    capaEscalas->addLayout(filaModo);
    capa->addWidget(escalas, 2, 0);

    auto* filaFondo = new QHBoxLayout;
    panFondo->setObjectName("Fondo");
    panFondo->setToolTip("Haga clic acá para seleccionar el color de fondo de la ventana "
                         "principal");
    panFondo->setFixedWidth(60);
    filaFondo->addWidget(new QLabel("Fondo"));
    filaFondo->addWidget(panFondo);
    filaFondo->addStretch();
    capa->addLayout(filaFondo, 3, 0, 1, 2);
    capa->setColumnStretch(0, 1);
    capa->setColumnStretch(1, 1);

    // The items are added before the handler is connected, so filling the combo does not call
    // SetTipo.
    for (const char* t : {"NODO", "TUBO", "EMBALSE"})
    {
        cmbObjeto->addItem(t);
    }
    connect(cmbObjeto, &QComboBox::currentTextChanged, this,
            [this]
            {
                // Changing the type rebuilds the variable list, because LlenarVariables asks for
                // the variables of degrade's current type.
                Intentar([this] { degrade.SetTipo(cmbObjeto->currentText().toStdString()); });
                LlenarVariables();
                Refrescar();
            });
    connect(cmbVariable, &QComboBox::currentTextChanged, this,
            [this](const QString& v)
            {
                // An empty text means no variable is selected and is not passed to SetVariable.
                if (!v.isEmpty())
                {
                    Intentar([&] { degrade.SetVariable(v.toStdString()); });
                    Refrescar();
                }
            });
    // BASE uses the two named colour lists and OTRO the two free panels; only the active pair is
    // enabled.
    connect(optOtro, &QRadioButton::toggled, this,
            [this](bool otro)
            {
                cmbColorIni->setEnabled(!otro);
                cmbColorFin->setEnabled(!otro);
                panMinimo->setEnabled(otro);
                panMaximo->setEnabled(otro);
            });
    connect(panMinimo, &QPushButton::clicked, this, [this] { ElegirPanel(panMinimo); });
    connect(panMaximo, &QPushButton::clicked, this, [this] { ElegirPanel(panMaximo); });
    connect(concatenar, &QPushButton::clicked, this,
            [this]
            {
                TSegmentoDegrade s;
                // BASE segments carry the colour names from the combos, while OTRO segments have
                // colours only, with empty names.
                if (optBase->isChecked())
                {
                    s = {cmbColorIni->currentData().value<TColor>(),
                         cmbColorFin->currentData().value<TColor>(),
                         cmbColorIni->currentText().toStdString(),
                         cmbColorFin->currentText().toStdString()};
                }
                else
                {
                    s = {ColorPanel(panMinimo), ColorPanel(panMaximo), {}, {}};
                }
                Intentar([&] { degrade.Concatenar(s); });
                Refrescar();
            });
    connect(borrar, &QPushButton::clicked, this,
            [this]
            {
                // currentRow() is -1 when no segment is selected, and degrade.Borrar receives it
                // unchanged.
                Intentar([this] { degrade.Borrar(grdItems->currentRow()); });
                Refrescar();
            });
    connect(iniciar, &QPushButton::clicked, this,
            [this]
            {
                Intentar([this] { degrade.Iniciar(); });
                Refrescar();
            });
    connect(predefinido, &QPushButton::clicked, this,
            [this]
            {
                // As with Borrar, -1 reaches Predefinido when no scale row is selected.
                Intentar([this] { degrade.Predefinido(grdPredefinidos->currentRow()); });
                Refrescar();
            });
    connect(definir, &QPushButton::clicked, this,
            [this]
            {
                Intentar([this] { degrade.Definir(); });
                // Unlike the other actions, Definir is followed by RefrescarEscalas instead of
                // Refrescar, so the segment table is not redrawn.
                RefrescarEscalas();
            });
    // toggled fires for both buttons of the pair. Listening only on optCantidades gives one call
    // per mode change, with c false when Intervalos is chosen.
    connect(optCantidades, &QRadioButton::toggled, this,
            [this](bool c)
            {
                Intentar([&] { degrade.SetCantidadesIguales(c); });
                Refrescar();
            });
    connect(menos, &QPushButton::clicked, this,
            [this]
            {
                Intentar([this] { degrade.DisminuirDecimales(); });
                Refrescar();
            });
    connect(mas, &QPushButton::clicked, this,
            [this]
            {
                Intentar([this] { degrade.AumentarDecimales(); });
                Refrescar();
            });
    connect(grdItems, &QTableWidget::cellClicked, this, &TPaginaDegrade::EditarColor);
    connect(panFondo, &QPushButton::clicked, this,
            [this]
            {
                // When Color yields no value nothing changes. Otherwise the setting is stored
                // first, then the panel is repainted and the network redrawn.
                if (const auto c = preguntas.Color("Fondo", gui.GetAjustes().colorFondo))
                {
                    gui.GetAjustes().colorFondo = *c;
                    PintarPanel(panFondo, *c);
                    Intentar([this] { gui.DibujarRed(); });
                }
            });
    Mostrar();
}

QPushButton* TPaginaDegrade::Boton(const QString& nombre) const
{
    // findChild searches all descendants by object name and returns null when none matches.
    return findChild<QPushButton*>(nombre);
}

void TPaginaDegrade::Intentar(const std::function<void()>& f)
{
    try
    {
        // Only std::exception is caught. Its message goes to the notifier as an error and the page
        // carries on.
        f();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TPaginaDegrade::Mostrar()
{
    Intentar([this] { degrade.Mostrar(); });
    {
        // The blocker keeps the reset from running the type handler, which would call SetTipo and
        // refresh a second time.
        const QSignalBlocker b(cmbObjeto);
        cmbObjeto->setCurrentIndex(0);
    }
    // Lists the variables for whatever type degrade holds after its own Mostrar.
    LlenarVariables();
    cmbColorIni->setCurrentIndex(0);
    cmbColorFin->setCurrentIndex(0);
    // The lock starts closed, so clicking a segment cell does not open the colour dialog until the
    // user opens it.
    candado->setChecked(false);
    PintarPanel(panFondo, gui.GetAjustes().colorFondo);
    Refrescar();
    RefrescarEscalas();
}

void TPaginaDegrade::LlenarVariables()
{
    // Blocked so that clearing and refilling the combo does not call SetVariable for each passing
    // current item.
    const QSignalBlocker b(cmbVariable);
    cmbVariable->clear();
    const TGenericLista& lista =
        gui.GetFachada().GetControlVariable().GetVariablesMostrables(degrade.GetTipo());
    // The list is 1-based, from En(1) to En(Count()).
    for (int i = 1; i <= lista.Count(); ++i)
    {
        cmbVariable->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    // Selects degrade's variable if it is listed; on a non-editable combo an unlisted text leaves
    // the first added item current.
    cmbVariable->setCurrentText(QString::fromStdString(degrade.GetVariable()));
}

void TPaginaDegrade::Refrescar()
{
    const auto& segmentos = degrade.GetSegmentos();
    // The selected row is saved before setRowCount and restored if it still exists, so a segment
    // stays selected across redraws.
    const int fila = grdItems->currentRow();
    grdItems->setRowCount(static_cast<int>(segmentos.size()));
    for (int i = 0; i < static_cast<int>(segmentos.size()); ++i)
    {
        const TSegmentoDegrade& s = segmentos[std::size_t(i)];
        grdItems->setItem(i, 0, Celda(QString::fromStdString(s.nombreInicio), s.inicio));
        grdItems->setItem(i, 1, Celda(QString::fromStdString(s.nombreFin), s.fin));
        // The third column shows each segment's limit text from GetLimite, always on the same
        // fixed background.
        grdItems->setItem(i, 2, Celda(QString::fromStdString(degrade.GetLimite(i)), 16777215));
    }
    if (fila >= 0 && fila < grdItems->rowCount())
    {
        grdItems->setCurrentCell(fila, 0);
    }
    lblMin->setText(QString::fromStdString(degrade.GetMin()));
    lblDecimales->setText(QString::number(degrade.GetDecimales()));
}

void TPaginaDegrade::RefrescarEscalas()
{
    const auto& escalas = degrade.GetEscalas();
    grdPredefinidos->clear();
    // The column count comes from GetColumnasEscalas, not from the sizes of the rows.
    grdPredefinidos->setRowCount(static_cast<int>(escalas.size()));
    grdPredefinidos->setColumnCount(degrade.GetColumnasEscalas());
    for (int r = 0; r < static_cast<int>(escalas.size()); ++r)
    {
        const auto& celdas = escalas[std::size_t(r)];
        for (int k = 0; k < static_cast<int>(celdas.size()); ++k)
        {
            const std::string& texto = celdas[std::size_t(k)];
            TColor c = 16777215;
            if (!texto.empty())
            {
                // A non-empty text is parsed as a decimal TColor; an empty one keeps the default
                // background.
                c = static_cast<TColor>(std::stoll(texto));
            }
            grdPredefinidos->setItem(r, k, Celda(QString(), c));
        }
    }
    // Selects the first scale when nothing is selected, so Predefinido has a row to use.
    if (grdPredefinidos->rowCount() > 0 && grdPredefinidos->currentRow() < 0)
    {
        grdPredefinidos->setCurrentCell(0, 0);
    }
}

void TPaginaDegrade::ElegirPanel(QPushButton* panel)
{
    // The dialog starts from the panel's colour; when Color yields nothing, the panel keeps it.
    if (const auto c = preguntas.Color("Color", ColorPanel(panel)))
    {
        PintarPanel(panel, *c);
    }
}

void TPaginaDegrade::EditarColor(int fila, int columna)
{
    // Only the two colour columns (0 and 1) of an existing segment open the dialog, and only while
    // the lock is checked.
    if (!candado->isChecked() || columna > 1 || fila < 0
        || fila >= static_cast<int>(degrade.GetSegmentos().size()))
    {
        return;
    }
    const TSegmentoDegrade& s = degrade.GetSegmentos()[std::size_t(fila)];
    // The dialog starts from the colour of the clicked end and is deleted when it closes.
    auto* ventana = new TFORColor(columna == 0 ? s.inicio : s.fin, preguntas, this);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    const QRect celda = grdItems->visualRect(grdItems->model()->index(fila, columna));
    // Places the dialog near the clicked cell, at the cell's top-left in viewport coordinates plus
    // (5, 30), mapped to screen coordinates.
    ventana->move(grdItems->viewport()->mapToGlobal(celda.topLeft() + QPoint(5, 30)));
    connect(ventana, &QDialog::accepted, this,
            [this, ventana, fila, columna]
            {
                // `fila` and `columna` are fixed at click time, and a dialog accepted without a
                // colour changes nothing.
                if (ventana->GetColor())
                {
                    degrade.SetColor(fila, columna, *ventana->GetColor(), ventana->GetNombre());
                    Refrescar();
                }
            });
    // open() shows the dialog window-modal and returns at once, so the result arrives through
    // `accepted`.
    ventana->open();
}
