/*
 * Builds and drives the results dialog. A TTablaResultados holds the selection (tab, variable,
 * hour, element, unit and order) and the computed rows, TModeloResultados exposes them to the
 * table view, and the chart is rebuilt from tabla.Grafica(). Most user changes follow one path: a
 * setter on tabla wrapped in Ejecutar, then Dibujar, which refills tabla, refreshes the model and
 * redraws the chart. The llenando flag must be set while combo boxes are filled from code, so
 * their change signals neither call setters nor redraw. Errors thrown inside Ejecutar become
 * notifications instead of propagating.
 */
#include "Presentacion/Ventanas/TForResultado.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/ReduccionGrafica.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFilasFijas.h"
#include "Presentacion/Ventanas/TModeloResultados.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStringListModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

// Every widget is a child of the dialog except the chart, which goes to the chart view it is
// passed to. tabla is built from gui before modelo is constructed over it, following the member
// order.
TForResultado::TForResultado(TControlGUI& gui_, TPreguntas& preguntas_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , preguntas(preguntas_)
    , tabla(gui_)
    , modelo(std::make_unique<TModeloResultados>(tabla))
    , pestanas(new QTabBar(this))
    , horaFija(new QRadioButton("Hora Fija", this))
    , serie(new QRadioButton("Serie de Tiempo", this))
    , horas(new QComboBox(this))
    , variables(new QComboBox(this))
    , etiquetaID(new QLabel(this))
    , filtro(new QLineEdit(this))
    , listaIDs(new QListView(this))
    , ids(new QStringListModel(this))
    , filtrados(new QSortFilterProxyModel(this))
    , buscar(new QLineEdit(this))
    , grilla(new QTableView(this))
    , grafica(new QChart)
    , vista(new QChartView(grafica, this))
    , estadoGrafica(new QLabel(this))
{
    setObjectName("RESULTADOS");
    setWindowTitle("RESULTADOS");
    setModal(true);

    // Barra superior: modo, hora, decimales, portapapeles y búsqueda.
    auto* arriba = new QHBoxLayout;
    // Hora Fija is the starting mode. ElegirModo at the end of the constructor applies it to the
    // widgets and to tabla.
    horaFija->setChecked(true);
    arriba->addWidget(horaFija);
    arriba->addWidget(serie);
    arriba->addSpacing(12);
    arriba->addWidget(new QLabel("Hora:", this));
    arriba->addWidget(horas);
    auto* menos = new QPushButton("Disminuir Decimales", this);
    auto* mas = new QPushButton("Aumentar Decimales", this);
    auto* copiar = new QPushButton("Copiar al Portapapeles", this);
    menos->setObjectName("Disminuir Decimales");
    mas->setObjectName("Aumentar Decimales");
    copiar->setObjectName("Copiar al Portapapeles");
    // Intro en "Buscar" no debe pulsar ningún botón del diálogo.
    for (QPushButton* b : {menos, mas, copiar})
    {
        b->setAutoDefault(false);
    }
    arriba->addSpacing(12);
    arriba->addWidget(menos);
    arriba->addWidget(mas);
    arriba->addWidget(copiar);
    arriba->addStretch();
    arriba->addWidget(new QLabel("Buscar:", this));
    buscar->setPlaceholderText("ID u hora");
    buscar->setMaximumWidth(140);
    arriba->addWidget(buscar);

    // Izquierda: pestañas, variable, lista de IDs y la tabla.
    for (const TPestanaResultados& p : TTablaResultados::Pestanas())
    {
        // There is one tab per entry of TTablaResultados::Pestanas(), in the same order, so a tab
        // index is also an index into that list, and CambiarPestana relies on this.
        pestanas->addTab(p.titulo);
    }
    pestanas->setExpanding(false);
    auto* izquierda = new QWidget(this);
    auto* capaIzq = new QVBoxLayout(izquierda);
    capaIzq->setContentsMargins(0, 0, 0, 0);
    capaIzq->addWidget(pestanas);
    auto* cuerpo = new QHBoxLayout;
    auto* columnaIDs = new QVBoxLayout;
    columnaIDs->addWidget(new QLabel("Variable", this));
    columnaIDs->addWidget(variables);
    columnaIDs->addWidget(etiquetaID);
    filtro->setPlaceholderText("Filtrar");
    columnaIDs->addWidget(filtro);
    // The list shows the proxy, not ids. Typing in Filtrar hides non-matching IDs, ignoring case,
    // while ids keeps the full list.
    filtrados->setSourceModel(ids);
    filtrados->setFilterCaseSensitivity(Qt::CaseInsensitive);
    listaIDs->setModel(filtrados);
    // Uniform item sizes let the view skip measuring each row, which matters for long ID lists.
    listaIDs->setUniformItemSizes(true);
    listaIDs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    columnaIDs->addWidget(listaIDs);
    auto* marcoIDs = new QWidget(this);
    marcoIDs->setLayout(columnaIDs);
    marcoIDs->setFixedWidth(170);
    cuerpo->addWidget(marcoIDs);
    grilla->setModel(modelo.get());
    grilla->verticalHeader()->hide();
    grilla->verticalHeader()->setDefaultSectionSize(20);
    // Los títulos son la fila 0 de la tabla; un clic en ellos ordena.
    grilla->horizontalHeader()->hide();
    // The columns share the width evenly as the table is resized.
    grilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grilla->setToolTip("Un clic en un título ordena por esa columna");
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Títulos y unidades quedan a la vista al desplazar la tabla.
    filasFijas = new TFilasFijas(grilla, 2);
    cuerpo->addWidget(grilla, 1);
    capaIzq->addLayout(cuerpo);

    // Derecha: la gráfica "Resultados".
    grafica->setTitle("Resultados");
    grafica->legend()->hide();
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumWidth(360);

    auto* derecha = new QWidget(this);
    auto* capaDer = new QVBoxLayout(derecha);
    capaDer->setContentsMargins(0, 0, 0, 0);
    capaDer->addWidget(vista, 1);
    estadoGrafica->setObjectName("EstadoGrafica");
    estadoGrafica->setWordWrap(true);
    capaDer->addWidget(estadoGrafica);
    auto* division = new QSplitter(this);
    division->addWidget(izquierda);
    division->addWidget(derecha);
    // Both sides of the splitter grow equally.
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 1);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(division, 1);
    resize(1000, 560);

    // The signals are connected only after the tabs, radio buttons and labels have their first
    // state, so building the widgets above triggers no handler.
    connect(pestanas, &QTabBar::currentChanged, this, [this](int p) { CambiarPestana(p); });
    connect(horaFija, &QRadioButton::toggled, this, [this] { ElegirModo(); });
    connect(horas, &QComboBox::currentIndexChanged, this,
            [this](int p)
            {
                // This is ignored while the hours are filled from code, and when the combo box
                // reports index -1 after being emptied.
                if (!llenando && p >= 0)
                {
                    Ejecutar([&] { tabla.SetPasoActual(p); });
                    Dibujar();
                }
            });
    connect(variables, &QComboBox::currentTextChanged, this,
            [this](const QString& v)
            {
                // This skips the empty text the combo emits while it is cleared, and any change
                // made during LlenarVariables.
                if (!llenando && !v.isEmpty())
                {
                    Ejecutar([&] { tabla.SetVariable(v.toStdString()); });
                    Dibujar();
                }
            });
    connect(filtro, &QLineEdit::textChanged, this,
            [this](const QString& t) { filtrados->setFilterFixedString(t); });
    // A click uses the displayed text, so an ID picked from a filtered list is still the real ID.
    connect(listaIDs, &QListView::clicked, this,
            [this](const QModelIndex& i) { ElegirID(i.data().toString()); });
    // The decimals setting belongs to gui, not to tabla. Dibujar refills so the new number of
    // decimals appears in the table.
    connect(menos, &QPushButton::clicked, this,
            [this]
            {
                Ejecutar([this] { gui.DisminuirDecimales(); });
                Dibujar();
            });
    connect(mas, &QPushButton::clicked, this,
            [this]
            {
                Ejecutar([this] { gui.AumentarDecimales(); });
                Dibujar();
            });
    connect(copiar, &QPushButton::clicked, this, &TForResultado::Copiar);
    connect(buscar, &QLineEdit::returnPressed, this, &TForResultado::Buscar);
    // Row 0 holds the titles and row 1 the units. A click on a title sorts, a click on the unit
    // cell of column 1 offers other units, and clicks on other cells do nothing.
    connect(grilla, &QTableView::clicked, this,
            [this](const QModelIndex& i)
            {
                if (i.row() == 0)
                {
                    Ordenar(i.column());
                }
                else if (i.row() == 1 && i.column() == 1)
                {
                    ElegirUnidad();
                }
            });

    // Al abrir: página 0, "Hora Fija" y las variables de resultados de cada tipo.
    llenando = true;
    // Filling the hours under llenando keeps currentIndexChanged from calling SetPasoActual and
    // Dibujar for each added item.
    Ejecutar(
        [this]
        {
            tabla.PonerVariablesIniciales();
            for (const std::string& h : tabla.GetTiempos())
            {
                horas->addItem(QString::fromStdString(h));
            }
            // The stored step is clamped into the list. With 24 hours and a stored step of 30, the
            // combo shows index 23.
            horas->setCurrentIndex(
                std::clamp(tabla.GetPasoActual(), 0, std::max(0, horas->count() - 1)));
        });
    // Serie de Tiempo is offered only if tabla allows a series.
    serie->setEnabled(tabla.PermiteSerie());
    // llenando is cleared before the first draw, because Dibujar returns at once while it is set.
    llenando = false;
    CambiarPestana(0);
    // Both calls draw. The last one draws with the mode already pushed into tabla.
    ElegirModo();
}

// This body runs before the members are destroyed and before the QDialog base deletes its child
// views. modelo, a member, is freed in between, so the views must stop using it here.
TForResultado::~TForResultado()
{
    // Las vistas dejan de mirar el modelo antes de que se libere.
    filasFijas->setModel(nullptr);
    grilla->setModel(nullptr);
}

// Runs orden and turns any std::exception into an error notification. The caller then goes on with
// its next step, usually Dibujar, even after a failure.
void TForResultado::Ejecutar(const std::function<void()>& orden)
{
    try
    {
        orden();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, e.what());
    }
}

// p must be a valid index into Pestanas(). The tab is set on tabla first, so the label, variables
// and IDs below are read for the new tab.
void TForResultado::CambiarPestana(int p)
{
    Ejecutar([&] { tabla.SetPestana(p); });
    etiquetaID->setText(TTablaResultados::Pestanas()[static_cast<std::size_t>(p)].etiquetaID);
    LlenarVariables();
    LlenarIDs();
    Dibujar();
}

void TForResultado::LlenarVariables()
{
    // clear() and addItem emit currentTextChanged. llenando keeps the handler from calling
    // SetVariable with an empty or intermediate name.
    llenando = true;
    variables->clear();
    Ejecutar(
        [this]
        {
            for (const std::string& v : tabla.GetVariables())
            {
                variables->addItem(QString::fromStdString(v));
            }
            // The combo shows the variable tabla already holds for this tab, rather than the first
            // one in the list.
            variables->setCurrentText(QString::fromStdString(tabla.GetVariable()));
        });
    llenando = false;
}

// Copies the IDs of the current tab, given by GetIDs as pointers to strings, into a QStringList.
// If GetIDs throws, the list shown is empty.
void TForResultado::LlenarIDs()
{
    QStringList lista;
    Ejecutar(
        [&]
        {
            const auto& todos = tabla.GetIDs();
            lista.reserve(static_cast<qsizetype>(todos.size()));
            for (const std::string* id : todos)
            {
                lista.push_back(QString::fromStdString(*id));
            }
        });
    ids->setStringList(lista);
    // The old filter is cleared so that all of the new tab's IDs are visible.
    filtro->clear();
}

// In Hora Fija the hour selects the data and the ID list is disabled. In Serie de Tiempo the
// chosen ID picks the element and the hour combo is disabled.
void TForResultado::ElegirModo()
{
    const bool fija = horaFija->isChecked();
    horas->setEnabled(fija);
    listaIDs->setEnabled(!fija);
    filtro->setEnabled(!fija);
    tabla.SetSerie(!fija);
    Dibujar();
}

void TForResultado::ElegirID(const QString& id)
{
    // La lista marca el elegido si está a la vista con el filtro actual.
    const QModelIndexList hallados =
        filtrados->match(filtrados->index(0, 0), Qt::DisplayRole, id, 1, Qt::MatchExactly);
    // An ID hidden by the current filter is still applied to tabla, just without a highlighted
    // row.
    if (!hallados.isEmpty())
    {
        listaIDs->setCurrentIndex(hallados.front());
    }
    tabla.SetElemento(id.toStdString());
    Dibujar();
}

// Does nothing while llenando is set; otherwise it refills tabla from the current selection.
void TForResultado::Dibujar()
{
    if (llenando)
    {
        return;
    }
    // A refill loses any ordering, so the next click on the value title starts ascending again.
    columnaOrden = -1;
    // The model is refreshed and the chart redrawn even if Llenar threw, showing whatever tabla
    // then holds.
    Ejecutar([this] { tabla.Llenar(); });
    modelo->Refrescar();
    DibujarGrafica();
}

// Rebuilds the chart from scratch on each call. It uses bars, a time line or a value profile
// depending on the mode and the number of points, and sets both axis ranges with a margin.
void TForResultado::DibujarGrafica()
{
    // removeAllSeries deletes the series, but removeAxis hands each axis back to the caller. The
    // old axes are deleted here so they do not pile up on every redraw.
    grafica->removeAllSeries();
    for (QAbstractAxis* eje : grafica->axes())
    {
        grafica->removeAxis(eje);
        delete eje;
    }
    const TDatosGrafica datos = tabla.Grafica();
    // Lo que no tiene valor numérico queda fuera, dicho abajo y no en un diálogo.
    QString nota;
    // Only the first five omitted names are listed. With 7 omitted, the note names five and ends
    // with " y 2 más". With none, the note is empty and clears the label.
    if (!datos.omitidos.empty())
    {
        QStringList primeros;
        for (std::size_t i = 0; i < std::min<std::size_t>(datos.omitidos.size(), 5); ++i)
        {
            primeros << QString::fromStdString(datos.omitidos[i]);
        }
        nota =
            QString("Sin valor numérico, fuera de la gráfica: %1%2")
                .arg(primeros.join(", "))
                .arg(datos.omitidos.size() > 5 ? QString(" y %1 más").arg(datos.omitidos.size() - 5)
                                               : QString());
    }
    estadoGrafica->setText(nota);
    auto* ejeY = new QValueAxis;
    ejeY->setTitleText(QString::fromStdString(datos.tituloY));
    // %.4g keeps the labels short: 1234.567 shows as 1235, and 0.000123 stays 0.000123.
    ejeY->setLabelFormat("%.4g");
    grafica->addAxis(ejeY, Qt::AlignLeft);
    // Bars are used only in Hora Fija with between 1 and kBarrasMaximas (40) points. A series, an
    // empty set or 41 points gives a line.
    const bool barras = !tabla.GetSerie() && !datos.puntos.empty()
                        && static_cast<int>(datos.puntos.size()) <= kBarrasMaximas;
    double yMin = 0.0;
    double yMax = 0.0;
    // A series or a bar chart plots puntos. A Hora Fija line plots perfil instead.
    const std::vector<TPuntoGrafica>& dibujados =
        tabla.GetSerie() || barras ? datos.puntos : datos.perfil;
    // yMin and yMax start from the first point. With no points, both stay 0.
    for (std::size_t i = 0; i < dibujados.size(); ++i)
    {
        yMin = i == 0 ? dibujados[i].y : std::min(yMin, dibujados[i].y);
        yMax = i == 0 ? dibujados[i].y : std::max(yMax, dibujados[i].y);
    }
    // Values 10..30 give a margin of 1. All values equal to 50 give max(1, 2.5) = 2.5, and all
    // zeros give 1, so the Y axis never has zero height.
    const double margenY =
        yMax > yMin ? (yMax - yMin) * 0.05 : std::max(1.0, std::abs(yMax) * 0.05);
    if (barras)
    {
        // Pocos elementos: una barra por elemento, con su ID debajo.
        auto* ejeX = new QBarCategoryAxis;
        ejeX->setTitleText(QString::fromStdString(datos.tituloX));
        auto* conjunto = new QBarSet(QString::fromStdString(datos.tituloY));
        conjunto->setColor(Qt::blue);
        QStringList categorias;
        for (std::size_t i = 0; i < datos.puntos.size(); ++i)
        {
            // categorias must have at least as many entries as puntos.
            categorias << QString::fromStdString(datos.categorias[i]);
            *conjunto << datos.puntos[i].y;
        }
        ejeX->append(categorias);
        // Los IDs en vertical: en horizontal no caben bajo columnas estrechas.
        ejeX->setLabelsAngle(-90);
        auto* columnas = new QBarSeries;
        columnas->append(conjunto);
        grafica->addSeries(columnas);
        grafica->addAxis(ejeX, Qt::AlignBottom);
        columnas->attachAxis(ejeX);
        columnas->attachAxis(ejeY);
        // The bar axis always includes 0, so bars grow from zero. Values 10..30 give 0 to 31, and
        // values -5..-1 (margin 0.2) give -5.2 to 0.
        ejeY->setRange(std::min(0.0, yMin - margenY), std::max(0.0, yMax + margenY));
        return;
    }
    auto* ejeX = new QValueAxis;
    // In Serie de Tiempo the X title comes from the data. For the profile, it states how many
    // elements are plotted.
    ejeX->setTitleText(tabla.GetSerie()
                           ? QString::fromStdString(datos.tituloX)
                           : QString("Elementos ordenados por valor (%1)").arg(dibujados.size()));
    ejeX->setLabelFormat("%.0f");
    grafica->addAxis(ejeX, Qt::AlignBottom);
    // With nothing to plot, the empty axes stay and no range is set.
    if (dibujados.empty())
    {
        return;
    }
    // The X range is taken from the first and last points, so dibujados must be ordered by x.
    const double xMin = dibujados.front().x;
    const double xMax = dibujados.back().x;
    auto* linea = new QLineSeries;
    linea->setColor(Qt::blue);
    // Up to kPuntosConMarcas (5000) points are drawn as they are, with visible markers. Beyond
    // that they go through ReducirPorColumnas with the view width (never fewer than 800 columns),
    // and the markers are hidden.
    const bool marcas = static_cast<int>(dibujados.size()) <= kPuntosConMarcas;
    const std::vector<TPuntoGrafica> puntos =
        marcas ? dibujados
               : ReducirPorColumnas(dibujados, xMin, xMax, std::max(vista->width(), 800));
    QList<QPointF> qp;
    qp.reserve(static_cast<qsizetype>(puntos.size()));
    for (const TPuntoGrafica& p : puntos)
    {
        qp.push_back({p.x, p.y});
    }
    // replace sets all points in one call instead of appending them one by one.
    linea->replace(qp);
    linea->setPointsVisible(marcas);
    linea->setMarkerSize(3);
    grafica->addSeries(linea);
    linea->attachAxis(ejeX);
    linea->attachAxis(ejeY);
    // A single x value gets one unit on each side so the axis has width: x = 5 gives 4 to 6.
    const double margenX = xMax > xMin ? 0.0 : 1.0;
    ejeX->setRange(xMin - margenX, xMax + margenX);
    ejeY->setRange(yMin - margenY, yMax + margenY);
}

void TForResultado::Copiar()
{
    QClipboard* portapapeles = QApplication::clipboard();
    if (portapapeles == nullptr)
    {
        Notificador().Notificar(TTipoMensaje::Error,
                                "No se ha logrado exportar los datos al portapapeles");
        return;
    }
    portapapeles->setText(QString::fromStdString(tabla.TextoPortapapeles()));
}

// Asks tabla for the units of the current variable. With none, or if reading them throws, no
// question is asked.
void TForResultado::ElegirUnidad()
{
    std::vector<std::string> unidades;
    Ejecutar([&] { unidades = tabla.GetUnidades(); });
    if (unidades.empty())
    {
        return;
    }
    // The answer is an index into unidades. A cancelled question, or an index outside 0..size-1,
    // leaves the unit unchanged.
    const auto elegida = preguntas.Elegir("Unidades", unidades);
    if (!elegida || *elegida < 0 || *elegida >= static_cast<int>(unidades.size()))
    {
        return;
    }
    Ejecutar([&] { tabla.SetUnidad(unidades[static_cast<std::size_t>(*elegida)]); });
    Dibujar();
}

// tabla.Buscar returns a data row index, or a negative value when nothing matches the typed text.
void TForResultado::Buscar()
{
    const int f = tabla.Buscar(buscar->text().toStdString());
    if (f < 0)
    {
        Notificador().Notificar(TTipoMensaje::Informacion,
                                "No se encontró " + buscar->text().toStdString());
        return;
    }
    // Model rows 0 and 1 are the titles and the units, so data row f is model row f + 2. For
    // example, f = 0 selects the third row.
    const QModelIndex i = modelo->index(f + 2, 0);
    grilla->setCurrentIndex(i);
    grilla->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// Sorting applies only in Hora Fija. In Serie de Tiempo, clicks on the titles are ignored.
void TForResultado::Ordenar(int columna)
{
    if (tabla.GetSerie())
    {
        return;
    }
    if (columna == 1)
    {
        // Clicking the value title again flips the order: the first click sorts ascending, the
        // second descending, the third ascending again. Coming from another column, it restarts
        // ascending.
        ascendente = columnaOrden == 1 ? !ascendente : true;
        tabla.OrdenarPorValor(ascendente);
    }
    else
    {
        // Any column other than 1 sorts by key.
        tabla.OrdenarPorClave();
    }
    columnaOrden = columna;
    // Only the model is refreshed, not Dibujar, which would refill tabla and lose the new order.
    // The chart is left as it is.
    modelo->Refrescar();
}
