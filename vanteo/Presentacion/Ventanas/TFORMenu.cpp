/*
 * The main window holds a central map view wired to the GUI controller, two toolbars, a menu bar
 * and a three-panel status bar (position or selection text, the variables shown, the current
 * time). Nearly every command follows one pattern: run the controller operation inside Ejecutar,
 * which turns a std::exception into an error notification, then call the Refrescar methods to
 * bring button states, undo text, title, status panels and the "Ver" checks back in line with the
 * controller. Map tools are checkable actions in one exclusive group; choosing one builds a tool
 * object, and map clicks go through it. Long calculations run through EjecutarConProgreso while
 * the map is marked busy. Several child windows are created once and afterwards only shown and
 * raised.
 */
#include "Presentacion/Ventanas/TFORMenu.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Comun/TTiposElemento.h"
#include "Logica/THidraulica.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/THerramientaMapa.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/PintorLeyenda.h"
#include "Presentacion/Ventanas/TFORCalibra.h"
#include "Presentacion/Ventanas/TFORCurvas.h"
#include "Presentacion/Ventanas/TFORDisenoGenetico.h"
#include "Presentacion/Ventanas/TFOREditarRed.h"
#include "Presentacion/Ventanas/TFOREditores.h"
#include "Presentacion/Ventanas/TFORMapa3D.h"
#include "Presentacion/Ventanas/TForCalidad.h"
#include "Presentacion/Ventanas/TForControles.h"
#include "Presentacion/Ventanas/TForDiseno.h"
#include "Presentacion/Ventanas/TForEPS.h"
#include "Presentacion/Ventanas/TForGrupoZona.h"
#include "Presentacion/Ventanas/TForHidraulica.h"
#include "Presentacion/Ventanas/TForImportar.h"
#include "Presentacion/Ventanas/TForMaxMin.h"
#include "Presentacion/Ventanas/TForPatrones.h"
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"
#include "Presentacion/Ventanas/TForResultado.h"
#include "Presentacion/Ventanas/TForSeleccionar.h"
#include "Presentacion/Ventanas/TForTiempos.h"
#include "Presentacion/Ventanas/TForTopografia3D.h"
#include "Presentacion/Ventanas/TForVisualizar.h"
#include "Presentacion/Ventanas/TMyThread.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"
#include "Presentacion/Ventanas/TTrabajoProgreso.h"
#include "Presentacion/Ventanas/TVentanasElementos.h"
#include "Presentacion/Ventanas/TVistaMapa.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

namespace
{
// This note is added to the tooltip of actions created as unavailable; those actions are also
// disabled.
constexpr const char* kPendiente = "\n(Esta ventana todavía no está disponible.)";

// Icono de 24 x 24 con un dibujo sencillo o un texto corto.
QIcon Icono(const QString& nombre, const QString& texto)
{
    QPixmap px(24, 24);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const QPointF c(12, 12);
    // Names with no drawing of their own fall through to the final branch, which prints the short
    // text instead.
    if (nombre == "BtnNodo")
    {
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(c, 4, 4);
    }
    else if (nombre == "BtnEmbalse")
    {
        p.setBrush(QColor(0, 128, 255));
        p.drawRect(QRectF(4, 8, 16, 8));
    }
    else if (nombre == "BtnTanque")
    {
        p.setBrush(QColor(0, 160, 160));
        const QPointF r[4] = {{12, 5}, {20, 12}, {12, 19}, {4, 12}};
        p.drawPolygon(r, 4);
    }
    else if (nombre == "BtnTubo")
    {
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        p.setBrush(Qt::black);
        const QPointF f[3] = {{20, 4}, {13, 7}, {17, 11}};
        p.drawPolygon(f, 3);
    }
    else if (nombre == "BtnValvula")
    {
        p.setBrush(Qt::white);
        const QPointF a[3] = {{12, 12}, {4, 6}, {4, 18}};
        const QPointF b[3] = {{12, 12}, {20, 6}, {20, 18}};
        p.drawPolygon(a, 3);
        p.drawPolygon(b, 3);
    }
    else if (nombre == "BtnBomba")
    {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 9, 18, 6));
        p.drawEllipse(c, 6, 6);
    }
    else if (nombre == "BtnNormal")
    {
        p.setBrush(Qt::white);
        const QPointF f[7] = {{6, 3}, {6, 19}, {10, 15}, {13, 21}, {16, 20}, {13, 14}, {18, 14}};
        p.drawPolygon(f, 7);
    }
    else if (nombre == "BtnBorrar")
    {
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
    }
    else if (nombre == "BtnZoomIn" || nombre == "BtnZoomOut")
    {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        // "Zoom Out" keeps the lens and the horizontal stroke; "Zoom In" adds the vertical stroke
        // to make a plus.
        if (nombre == "BtnZoomIn")
        {
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
        }
    }
    else
    {
        QFont f = p.font();
        // Text of three or more characters, such as "H(t)" or "XY±", uses 9-pixel type to fit 24
        // pixels; one or two characters use 12.
        f.setPixelSize(texto.size() > 2 ? 9 : 12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, texto);
    }
    return QIcon(px);
}
} // namespace

TFORMenu::TFORMenu(TControlGUI& gui_, TPreguntas* preguntas_, QWidget* padre)
    : QMainWindow(padre)
    , gui(gui_)
    , preguntasPropias(preguntas_ == nullptr ? std::make_unique<TPreguntasQt>(this) : nullptr)
    , preguntas(preguntas_ == nullptr ? *preguntasPropias : *preguntas_)
    , mapa(new TVistaMapa(gui_, this))
    , herramientas(new QActionGroup(this))
{
    setObjectName("FORMenu");
    setMinimumSize(740, 360);
    setCentralWidget(mapa);
    // The controller draws on this map. The destructor sets it back to null, so the controller is
    // never left pointing at a destroyed widget.
    gui.SetLienzo(mapa);
    const char* nombresPaneles[3] = {"Panel0", "Panel1", "Panel2"};
    // Panel 0 shows the position or selection, panel 1 the variables shown and panel 2 the time.
    // The widths are fixed so the text does not shift the layout.
    const int anchos[3] = {250, 650, 88};
    for (int i = 0; i < 3; ++i)
    {
        paneles[i] = new QLabel(this);
        paneles[i]->setObjectName(nombresPaneles[i]);
        paneles[i]->setFixedWidth(anchos[i]);
        // El de las coordenadas cede su sitio a las pistas de los botones
        // mientras se muestran (si no, se pintan encima).
        if (i == 0)
        {
            statusBar()->addWidget(paneles[i]);
        }
        else
        {
            statusBar()->addPermanentWidget(paneles[i]);
        }
    }
    statusBar()->setObjectName("StatusBar1");
    // The bars and menus must exist before RefrescarBotones and ElegirHerramienta below. Those
    // look actions up by name, and RefrescarBotones dereferences the result without a check.
    CrearBarras();
    CrearMenu();
    RegistrarVentanasPropiedades(gui, this);
    ConectarVentanasElementos(*this, gui);
    connect(mapa, &TVistaMapa::Clic, this, &TFORMenu::ClicMapa);
    connect(mapa, &TVistaMapa::Movido, this, &TFORMenu::MovidoMapa);
    // A drag on the map zooms only when a tool exists and allows it. With no tool, dragging never
    // zooms.
    mapa->SetPermiteZoom([this] { return herramienta && herramienta->PermiteZoomArrastre(); });
    // Points can be dragged only while "Seleccionar Objeto" is the checked tool.
    mapa->SetPermiteMover(
        [this]
        {
            const QAction* normal = Accion("BtnNormal");
            return normal != nullptr && normal->isChecked();
        });
    // A dragged point changes the network, so the title and the undo entry are refreshed.
    connect(mapa, &TVistaMapa::PuntoMovido, this,
            [this]
            {
                RefrescarTitulo();
                RefrescarDeshacer();
            });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TFORMenu::Escape);
    // The time window gets a redraw callback, so choosing a step repaints the map. It is created
    // hidden and reused by MostrarTiempos.
    tiempos = new TForTiempos(
        gui, [this] { Redibujar(); }, this);
    tiempos->hide();
    disenoGenetico = new TFORDisenoGenetico(gui, this);
    disenoGenetico->GetAleatoria()->setChecked(true);
    // The genetic design window marks the map busy, or idle again, through this callback.
    disenoGenetico->SetMarcarOcupado([this](bool ocupado) { mapa->SetOcupado(ocupado); });
    disenoGenetico->hide();
    // "Topografía 3D" existe desde el arranque, oculta; su gráfico se crea al mostrarla.
    topografia = new TForTopografia3D(gui, &preguntas, this);
    topografia->hide();

    // The window starts with an empty network. Then the select tool is chosen and every derived
    // display is refreshed.
    Ejecutar([this] { gui.NuevaRed(); });
    ElegirHerramienta("BtnNormal");
    RefrescarBotones();
    RefrescarTitulo();
    RefrescarEstado();
    resize(1100, 700);
    if (const QScreen* pantalla = QApplication::primaryScreen())
    {
        // The window is centred in the available area of the primary screen, when there is one.
        move(pantalla->availableGeometry().center() - rect().center());
    }
}

void TFORMenu::VerTopografia()
{
    // Al mostrarse se dibuja; si ya se veía, se redibuja.
    if (topografia->isVisible())
    {
        topografia->Dibujar();
    }
    topografia->show();
    topografia->raise();
}

void TFORMenu::VerMapa3D()
{
    // The window is created on first use and kept as a child; later calls reuse it.
    if (mapa3D == nullptr)
    {
        mapa3D = new TFORMapa3D(gui, &preguntas, this);
    }
    // show() on a window that is already visible sends no show event, so an explicit redraw is
    // needed here.
    if (mapa3D->isVisible())
    {
        mapa3D->Dibujar();
    }
    mapa3D->show();
    mapa3D->raise();
}

TFORMenu::~TFORMenu()
{
    gui.SetLienzo(nullptr);
}

// Only exceptions derived from std::exception are caught and notified; others propagate. Refresh
// calls placed after Ejecutar still run after a caught failure.
template <class F> void TFORMenu::Ejecutar(F&& orden)
{
    try
    {
        orden();
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

// An action is found by object name or by visible text, so menu entries without an object name can
// be found by their caption. The first match wins, and nullptr means no match.
QAction* TFORMenu::Accion(const QString& nombre) const
{
    for (QAction* a : findChildren<QAction*>())
    {
        if (a->objectName() == nombre || a->text() == nombre)
        {
            return a;
        }
    }
    return nullptr;
}

QAction* TFORMenu::Boton(QToolBar* barra,
                         const QString& nombre,
                         const QString& pista,
                         const QString& texto,
                         bool disponible)
{
    // The icon is chosen from the object name, and the short text also becomes the action's text.
    QAction* a = barra->addAction(Icono(nombre, texto), texto);
    a->setObjectName(nombre);
    // The status bar hint stays plain, while the tooltip of an unavailable action adds the pending
    // note.
    a->setToolTip(disponible ? pista : pista + kPendiente);
    a->setStatusTip(pista);
    a->setEnabled(disponible);
    return a;
}

void TFORMenu::CrearBarras()
{
    QToolBar* b1 = addToolBar("ToolBar1");
    b1->setObjectName("ToolBar1");
    b1->setIconSize(QSize(24, 24));
    connect(Boton(b1, "BtnNuevo", "Nuevo", "Nu"), &QAction::triggered, this, &TFORMenu::Nuevo);
    connect(Boton(b1, "BtnAbrir", "Abrir Archivo", "Ab"), &QAction::triggered, this,
            &TFORMenu::Abrir);
    connect(Boton(b1, "BtnSalvar", "Guardar Red", "Gu"), &QAction::triggered, this,
            &TFORMenu::Guardar);
    connect(Boton(b1, "BtnImportar", "Importar Modelo", "Im"), &QAction::triggered, this,
            [this] { ImportarExportar(false); });
    connect(Boton(b1, "BtnExportar", "Exportar Modelo", "Ex"), &QAction::triggered, this,
            [this] { ImportarExportar(true); });
    // "Editar Red": las altas y bajas quedan aunque se cancele, así que se redibuja siempre.
    const auto editarRed = [this]
    {
        TFOREditarRed d(gui, this);
        d.exec();
        RefrescarBotones();
        Redibujar();
    };
    connect(Boton(b1, "BtnEditar", "Editar Propiedades", "Ed"), &QAction::triggered, this,
            editarRed);
    connect(Boton(b1, "BtnVisualizar", "Propiedades Visuales", "PV"), &QAction::triggered, this,
            &TFORMenu::Visualizar);
    connect(Boton(b1, "BtnPatrones", "Definir Patrones", "Pt"), &QAction::triggered, this,
            &TFORMenu::Patrones);
    connect(Boton(b1, "BtnCurvasValvula", "Curvas de válvulas", "Cv"), &QAction::triggered, this,
            &TFORMenu::Curvas);
    connect(Boton(b1, "BtnHidraulica", "Calcular Hidráulica Estado Estable", "H"),
            &QAction::triggered, this, &TFORMenu::CalcularEstatico);
    connect(Boton(b1, "BtnHidraulicaEPS", "Calcular hidráulica Periodo Extendido", "H(t)"),
            &QAction::triggered, this, &TFORMenu::CalcularDinamico);
    connect(Boton(b1, "BtnCalidad", "Calcular Concentraciones en los Nodos de la Red", "C"),
            &QAction::triggered, this, [this] { CalcularCalidad(false); });
    connect(Boton(b1, "BtnEdad", "Calcular la Edad del Agua en los Nodos de la Red", "E"),
            &QAction::triggered, this, [this] { CalcularCalidad(true); });
    connect(Boton(b1, "BtnResultados", "Tabla de Resultados", "Tb"), &QAction::triggered, this,
            &TFORMenu::Tabla);
    connect(Boton(b1, "BtnTimes", "Seleccionar Hora", "Hr"), &QAction::triggered, this,
            &TFORMenu::MostrarTiempos);
    b1->addSeparator();
    // In an exclusive group, checking one tool unchecks the tool checked before.
    herramientas->setExclusive(true);

    const struct
    {
        const char* nombre;
        const char* pista;
        const char* texto;
        bool disponible;
    } botones[] = {
        {"BtnNormal", "Seleccionar Objeto", "", true},
        {"BtnNodo", "Insertar Nodo", "", true},
        {"BtnEmbalse", "Insertar Embalse", "", true},
        {"BtnTanque", "Insertar Tanque", "", true},
        {"BtnTubo", "Insertar Tubo", "", true},
        {"BtnValvula", "Insertar Válvula", "", true},
        {"BtnBomba", "Insertar bomba", "", true},
        {"BtnBorrar", "Eliminar Objetos", "", true},
        {"BtnPoligono", "Seleccionar varios objetos", "Pol", true},
        {"BtnLabel", "Insertar marca", "A", true},
        {"BtnZoomIn", "Aumentar", "", true},
        {"BtnZoomOut", "Disminuir", "", true},
    };

    for (const auto& b : botones)
    {
        // Each tool is checkable and joins the exclusive group. Triggering it builds the tool
        // through ElegirHerramienta, with the name captured by value.
        QAction* a = Boton(b1, b.nombre, b.pista, b.texto, b.disponible);
        a->setCheckable(true);
        herramientas->addAction(a);
        const QString nombre = b.nombre;
        connect(a, &QAction::triggered, this, [this, nombre] { ElegirHerramienta(nombre); });
    }
    b1->addSeparator();
    connect(Boton(b1, "BtnCalibra", "Calibración Manual", "Cal"), &QAction::triggered, this,
            [this]
            {
                TFORCalibra calibra(gui.GetFachada(), preguntas, this);
                calibra.exec();
                // Manual calibration can change the network and its results, so the map and
                // buttons are refreshed after the dialog closes, whatever its outcome.
                Redibujar();
                RefrescarBotones();
            });
    QAction* fondo = Boton(b1, "BtnCargarFondo", "Cargar archivo de Fondo", "F");
    // The background action is hidden from the toolbar but stays connected.
    fondo->setVisible(false);
    connect(fondo, &QAction::triggered, this, &TFORMenu::CargarFondo);

    // The second toolbar starts on a new row.
    addToolBarBreak();
    QToolBar* b2 = addToolBar("ToolBar2");
    b2->setObjectName("ToolBar2");
    b2->setIconSize(QSize(24, 24));
    QAction* xy = Boton(b2, "BtnXY", "Ver/Ocultar Ejes", "XY");
    xy->setCheckable(true);
    // The XY button changes only the map's axes, not controller state.
    connect(xy, &QAction::toggled, this, [this](bool v) { mapa->SetEjesVisibles(v); });
    QAction* curvas =
        Boton(b2, "BtnCurvasNivel", "Mostrar/Ocultar Curvas de Propiedades de Nodo", "Cn");
    curvas->setCheckable(true);
    connect(curvas, &QAction::toggled, this,
            [this](bool v)
            {
                // "Cn" writes the settings flag that the 3D window also toggles, then redraws the
                // network.
                gui.GetAjustes().superficie = v;
                Redibujar();
            });
    QAction* leyenda = Boton(b2, "BtnLeyenda", "Mostrar/Ocultar la Leyenda de Colores", "Ley");
    leyenda->setCheckable(true);
    // The legend button starts from the stored setting; toggling it only repaints the map, because
    // the legend does not need the network redrawn.
    leyenda->setChecked(gui.GetAjustes().leyenda);
    connect(leyenda, &QAction::toggled, this,
            [this](bool v)
            {
                gui.GetAjustes().leyenda = v;
                mapa->Repintar();
            });
    connect(Boton(b2, "BtnTopografia", "Ver  Topografía 3D", "3D"), &QAction::triggered, this,
            &TFORMenu::VerTopografia);
    connect(
        Boton(b2, "BtnGraficas3D", "Vista en 3D de la Red y las Propiedades de los Nodos", "R3"),
        &QAction::triggered, this, &TFORMenu::VerMapa3D);
    Boton(b2, "BtnGrupos", "Definir Grupos y Aplicar funciones sobre sus elementos", "G", false);
    Boton(b2, "BtnRugosidades",
          "Consulte la lista de las Rugosidades de los Materiales Predefinidos", "Ru", false);
    // "Ajustar ejes" and "Mantener Proporción" are mutually exclusive. RefrescarBotones sets them
    // again from the controller's proportion state.
    auto* ejes = new QActionGroup(this);
    QAction* ajustar = Boton(b2, "BtnAjustarPantalla", "Ajustar ejes", "[ ]");
    QAction* proporcion = Boton(b2, "BtnMantenerProporcion", "Mantener Proporción", "1:1");
    for (QAction* a : {ajustar, proporcion})
    {
        a->setCheckable(true);
        ejes->addAction(a);
    }
    ajustar->setChecked(true);
    connect(ajustar, &QAction::triggered, this,
            [this]
            {
                gui.AjustarEjes();
                mapa->Repintar();
            });
    connect(proporcion, &QAction::triggered, this,
            [this]
            {
                gui.MantenerProporcion();
                mapa->Repintar();
            });
    connect(Boton(b2, "BtnMaxMin", "Definir las coordenadas X y Y.", "XY±"), &QAction::triggered,
            this, &TFORMenu::MaxMin);
    connect(Boton(b2, "BtnDisminuirDecimales", "Disminuir Decimales", ".0-"), &QAction::triggered,
            this,
            [this]
            {
                gui.DisminuirDecimales();
                Redibujar();
            });
    connect(Boton(b2, "BtnAumentarDecimales", "Aumentar Decimales", ".0+"), &QAction::triggered,
            this,
            [this]
            {
                gui.AumentarDecimales();
                Redibujar();
            });
    connect(Boton(b2, "BtnColores", "Configuración de Propiedades Gráficas", "Gr"),
            &QAction::triggered, this, &TFORMenu::PropiedadesGraficas);
    connect(Boton(b2, "BtnCalcularCosto", "Calcula la suma de los costos de las tuberías de la red",
                  "$"),
            &QAction::triggered, this, &TFORMenu::Costo);
    Boton(b2, "BtnBrowser", "Buscador de Elementos", "Bu", false);
    Boton(b2, "BtnVertice", "Editar Vértices", "V", false);
    // Icono con "Dis" (cabe en 24 píxeles); el botón se llama "Diseño".
    QAction* botonDiseno = Boton(b2, "BtnDiseno", "Opciones de Diseño", "Dis");
    botonDiseno->setText("Diseño");
    connect(botonDiseno, &QAction::triggered, this, &TFORMenu::Diseno);
    QAction* seleccionar = Boton(b2, "BtnSeleccionar", "Seleccionar Elementos", "Sel");
    seleccionar->setVisible(false);
    connect(seleccionar, &QAction::triggered, this, &TFORMenu::SeleccionarElementos);
}

void TFORMenu::CrearMenu()
{
    QMenu* archivo = menuBar()->addMenu("Archivo");
    connect(archivo->addAction("Nuevo"), &QAction::triggered, this, &TFORMenu::Nuevo);
    connect(archivo->addAction("Abrir"), &QAction::triggered, this, &TFORMenu::Abrir);
    connect(archivo->addAction("Salvar"), &QAction::triggered, this, &TFORMenu::Guardar);
    connect(archivo->addAction("Salvar Como"), &QAction::triggered, this, &TFORMenu::GuardarComo);
    connect(archivo->addAction("Importar..."), &QAction::triggered, this,
            [this] { ImportarExportar(false); });
    connect(archivo->addAction("Exportar"), &QAction::triggered, this,
            [this] { ImportarExportar(true); });
    connect(archivo->addAction("Guardar Imagen del Mapa..."), &QAction::triggered, this,
            &TFORMenu::GuardarImagenMapa);
    archivo->addSeparator();
    connect(archivo->addAction("Salir"), &QAction::triggered, this, &QWidget::close);

    QMenu* editar = menuBar()->addMenu("Editar");
    QAction* deshacer = editar->addAction("Deshacer");
    deshacer->setObjectName("MenuDeshacer");
    // Undo uses the platform's standard shortcut.
    deshacer->setShortcut(QKeySequence::Undo);
    connect(deshacer, &QAction::triggered, this, [this] { DeshacerRehacer(false); });
    QAction* rehacer = editar->addAction("Rehacer");
    rehacer->setObjectName("MenuRehacer");
    // Ctrl+Y comes first, followed by the platform's redo bindings not already listed, so no key
    // is registered twice. For example, if the redo bindings were Ctrl+Y and Ctrl+Shift+Z, the
    // list would end as Ctrl+Y, Ctrl+Shift+Z.
    QList<QKeySequence> teclasRehacer{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
    {
        if (!teclasRehacer.contains(k))
        {
            teclasRehacer.append(k);
        }
    }
    rehacer->setShortcuts(teclasRehacer);
    connect(rehacer, &QAction::triggered, this, [this] { DeshacerRehacer(true); });
    // The Undo and Redo entries get their text and enabled state every time the menu opens, as
    // well as after edits.
    connect(editar, &QMenu::aboutToShow, this, &TFORMenu::RefrescarDeshacer);
    editar->addSeparator();
    connect(editar->addAction("Red de Tuberías"), &QAction::triggered, this,
            [this]
            {
                // This is the same handling as the "Editar Propiedades" button: the map is redrawn
                // even after a cancel.
                TFOREditarRed d(gui, this);
                d.exec();
                RefrescarBotones();
                Redibujar();
            });

    QAction* controles = editar->addAction("Controles y Reglas");
    controles->setObjectName("MenuControles");
    controles->setToolTip("Controles simples y reglas de operación del período extendido");
    connect(controles, &QAction::triggered, this, &TFORMenu::Controles);

    QMenu* ver = menuBar()->addMenu("Ver");

    const struct
    {
        const char* submenu;
        const char* tipo;
        std::vector<std::pair<const char*, const char*>> items;
    } grupos[] = {
        {"Nodos", "NODO", {{"X", "X"}, {"Y", "Y"}, {"Z", "Z"}, {"Demanda Base", "DEMANDA_BASE"}}},
        {"Embalses", "EMBALSE", {{"X", "X"}, {"Y", "Y"}, {"Z", "Z"}, {"LGH", "LGH"}}},
        {"Tubos",
         "TUBO",
         {{"Longitud", "LONGITUD"},
          {"Diámetro", "DIAMETRO"},
          {"Rugosidad", "RUGOSIDAD"},
          {"C. Pérdidas Menores", "COEF_MENORES"}}},
    };

    for (const auto& g : grupos)
    {
        QMenu* sub = ver->addMenu(g.submenu);
        auto* radio = new QActionGroup(this);
        // Ninguno marcado cuando la variable mostrada no está en el menú.
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (const auto& [texto, variable] : g.items)
        {
            QAction* a = sub->addAction(texto);
            // The object name is "Ver", then the type, then the variable, for example "VerNODOZ".
            // RefrescarMenuVer matches these names against the controller's current variables.
            a->setObjectName(QString("Ver") + g.tipo + variable);
            a->setCheckable(true);
            menuVer.push_back(a);
            radio->addAction(a);
            const std::string tipo = g.tipo;
            const std::string var = variable;
            // Type and variable are copied into std::string, so the lambda keeps its own values.
            connect(a, &QAction::triggered, this, [this, tipo, var] { VerVariable(tipo, var); });
        }
    }

    QMenu* resultados = menuBar()->addMenu("Resultados");
    connect(resultados->addAction("Tabla"), &QAction::triggered, this, &TFORMenu::Tabla);

    QMenu* opciones = menuBar()->addMenu("Opciones");
    connect(opciones->addAction("Propiedades Físicas"), &QAction::triggered, this,
            &TFORMenu::PropiedadesFisicas);
    connect(opciones->addAction("Propiedades de Calidad del Agua"), &QAction::triggered, this,
            &TFORMenu::PropiedadesCalidad);
    for (QMenu* m : {archivo, editar, ver, resultados, opciones})
    {
        // This makes item tooltips, such as the one on "Controles y Reglas", visible in the menus.
        m->setToolTipsVisible(true);
    }
}

void TFORMenu::Redibujar()
{
    Ejecutar([this] { gui.DibujarRed(); });
    // The status panels are refreshed even when drawing failed.
    RefrescarEstado();
}

void TFORMenu::RefrescarBotones()
{
    // The controller decides which result-related buttons are enabled, for example "Tabla" only
    // once results exist.
    const TEstadoBotones b = gui.GetEstadoBotones();
    Accion("BtnCalidad")->setEnabled(b.calidad);
    Accion("BtnEdad")->setEnabled(b.edad);
    Accion("BtnResultados")->setEnabled(b.resultados);
    Accion("BtnTimes")->setEnabled(b.tiempos);
    RefrescarDeshacer();
    // "1:1" como está la vista (abrir una red vuelve a ajustar los ejes).
    const bool proporcion = gui.GetMantenerProporcion();
    Accion("BtnMantenerProporcion")->setChecked(proporcion);
    Accion("BtnAjustarPantalla")->setChecked(!proporcion);
    // The time window, when it exists, also refreshes its own list of steps.
    if (tiempos != nullptr)
    {
        tiempos->Refrescar();
    }
}

void TFORMenu::RefrescarDeshacer()
{
    const TPilaDeshacer& pila = gui.GetDeshacer();
    const auto texto = [](const char* accion, const std::string& nombre)
    {
        // An empty name leaves just the verb. For example, "Deshacer" with "Mover" gives "Deshacer
        // Mover", while an empty name gives "Deshacer".
        return QString(accion) + (nombre.empty() ? "" : " " + QString::fromStdString(nombre));
    };
    if (QAction* a = Accion("MenuDeshacer"))
    {
        a->setEnabled(pila.PuedeDeshacer());
        a->setText(texto("Deshacer", pila.NombreDeshacer()));
    }
    if (QAction* a = Accion("MenuRehacer"))
    {
        a->setEnabled(pila.PuedeRehacer());
        a->setText(texto("Rehacer", pila.NombreRehacer()));
    }
}

void TFORMenu::DeshacerRehacer(bool rehacer)
{
    Ejecutar(
        [&]
        {
            const std::string nombre = rehacer ? gui.Rehacer() : gui.Deshacer();
            // Panel 0 is written only if the controller did not throw. Everything below is
            // refreshed in either case.
            paneles[0]->setText(QString(rehacer ? "Rehecho: " : "Deshecho: ")
                                + QString::fromStdString(nombre));
        });
    RefrescarBotones();
    RefrescarTitulo();
    RefrescarEstado();
    mapa->Repintar();
}

void TFORMenu::RefrescarTitulo()
{
    setWindowTitle(QString::fromStdString(gui.GetTitulo()));
}

void TFORMenu::RefrescarEstado()
{
    Ejecutar(
        [this]
        {
            paneles[1]->setText(QString::fromStdString(gui.GetTextoVariables()));
            paneles[2]->setText(QString::fromStdString(gui.GetTextoTiempo()));
            // The "Ver" checks are refreshed inside the same guard, so a failure reading the texts
            // skips them.
            RefrescarMenuVer();
        });
}

void TFORMenu::RefrescarMenuVer()
{
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // These are the object names the current variable of each type would have. An action is
    // checked only if its name equals one of them, so a variable missing from the menu leaves its
    // submenu with nothing checked.
    const QString actual[3] = {
        QString::fromStdString("VerNODO" + v.GetVariableActual("NODO")),
        QString::fromStdString("VerEMBALSE" + v.GetVariableActual("EMBALSE")),
        QString::fromStdString("VerTUBO" + v.GetVariableActual("TUBO"))};
    for (QAction* a : menuVer)
    {
        a->setChecked(a->objectName() == actual[0] || a->objectName() == actual[1]
                      || a->objectName() == actual[2]);
    }
}

void TFORMenu::ElegirHerramienta(const QString& nombre)
{
    QAction* a = Accion(nombre);
    // setChecked emits toggled, not triggered, so checking the action from code does not call this
    // method again.
    if (a != nullptr && !a->isChecked())
    {
        a->setChecked(true);
    }
    if (nombre == "BtnPoligono")
    {
        // Los datos del grupo se piden antes del primer vértice; sin ellos la
        // herramienta vuelve a "Seleccionar Objeto".
        TForGrupoZona zona(gui, this);
        // If the dialog is cancelled, the method recurses with the select tool and returns; the
        // polygon tool is never built.
        if (zona.exec() != QDialog::Accepted)
        {
            ElegirHerramienta("BtnNormal");
            return;
        }
    }
    if (nombre == "BtnValvula")
    {
        const std::vector<std::string>& clases = CodigosValvula();
        // e is an index into clases. Cancelling the choice keeps the previous valve type.
        if (const auto e = preguntas.Elegir("Insertar Válvula", clases))
        {
            gui.GetEdicion().tipoValvula = clases[static_cast<std::size_t>(*e)];
        }
    }
    // The new tool replaces the previous one, including when the name is chosen again.
    herramienta = CrearHerramienta(nombre.toStdString(), gui, preguntas);
    // A tool that draws starts a drawing in the controller, and the map repaints to show it.
    if (herramienta && herramienta->Dibuja())
    {
        gui.EmpezarDibujo();
        mapa->update();
    }
    if (nombre == "BtnBorrar")
    {
        Notificador().Notificar(TTipoMensaje::Informacion, "Este modo le permite Borrar Elementos");
    }
}

void TFORMenu::ClicMapa(QPoint pixel)
{
    // The selection text is cleared first, so a non-empty value afterwards means this click
    // selected something. Otherwise panel 0 keeps the position set by MovidoMapa.
    gui.SetTextoSeleccion({});
    MovidoMapa(pixel);
    // This calls the free function ClicMapa, not this method, and the tool passed to it can be
    // null.
    Ejecutar([&] { ::ClicMapa(gui, herramienta.get(), {double(pixel.x()), double(pixel.y())}); });
    if (!gui.GetTextoSeleccion().empty())
    {
        paneles[0]->setText(QString::fromStdString(gui.GetTextoSeleccion()));
    }
    if (herramienta && herramienta->Terminada())
    {
        // A tool that reports it has finished gives way to the select tool.
        ElegirHerramienta("BtnNormal");
    }
    RefrescarBotones();
    RefrescarTitulo();
    mapa->update();
}

void TFORMenu::MovidoMapa(QPoint pixel)
{
    paneles[0]->setText(
        QString::fromStdString(gui.GetTextoPosicion({double(pixel.x()), double(pixel.y())})));
    RefrescarEstado();
}

void TFORMenu::Escape()
{
    // Escape first abandons a drawing in progress; it closes the window only when nothing is being
    // drawn.
    if (gui.Dibujando())
    {
        gui.AbandonarDibujo();
        return;
    }
    // porEscape is true only during this close() call, so closeEvent can tell that Escape caused
    // it.
    porEscape = true;
    close();
    porEscape = false;
}

void TFORMenu::closeEvent(QCloseEvent* evento)
{
    // An Escape on an unmodified network asks for confirmation. Otherwise PermiteDescartar
    // decides; for example, a close from the title bar with nothing modified passes through.
    if (porEscape && !gui.GetModificada()
        && !preguntas.Confirmar("Vanteo 2007", "¿Desea salir de Vanteo?"))
    {
        evento->ignore();
        return;
    }
    bool seguir = true;
    Ejecutar([&] { seguir = gui.PermiteDescartar(preguntas); });
    if (!seguir)
    {
        evento->ignore();
        return;
    }
    if (tiempos != nullptr)
    {
        tiempos->close();
    }
    // The blink timer is stopped before the close is accepted.
    mapa->GetParpadeo()->Detener();
    evento->accept();
}

void TFORMenu::AbrirArchivo(const std::string& archivo)
{
    // "Abrir con" de un gestor de archivos pasa también archivos EPANET: se importan.
    const std::string extension = std::filesystem::path(archivo).extension().string();
    // The extension is compared without case, so ".INP" is also imported rather than opened.
    if (QString::fromStdString(extension).compare(".inp", Qt::CaseInsensitive) == 0)
    {
        Ejecutar([&] { gui.Importar(TFuenteDatos::INP, archivo, "", ""); });
    }
    else
    {
        Ejecutar([&] { gui.Abrir(archivo); });
    }
    if (QAction* a = Accion("BtnAjustarPantalla"))
    {
        // Opening a network checks the fit-axes button. RefrescarBotones below then sets both axis
        // buttons from the controller state.
        a->setChecked(true);
    }
    RefrescarBotones();
    RefrescarTitulo();
    RefrescarEstado();
}

void TFORMenu::Nuevo()
{
    if (!gui.PermiteDescartar(preguntas))
    {
        return;
    }
    Ejecutar([this] { gui.NuevaRed(); });
    RefrescarBotones();
    RefrescarTitulo();
    RefrescarEstado();
}

void TFORMenu::Abrir()
{
    bool seguir = true;
    Ejecutar([&] { seguir = gui.PermiteDescartar(preguntas); });
    if (!seguir)
    {
        return;
    }
    // No value means the file dialog was cancelled.
    const auto archivo = preguntas.ArchivoAbrir("Abrir Archivo", TControlGUI::kFiltroVNT);
    if (archivo)
    {
        AbrirArchivo(*archivo);
    }
}

void TFORMenu::Guardar()
{
    Ejecutar([this] { gui.Guardar(preguntas); });
    RefrescarTitulo();
}

void TFORMenu::GuardarImagenMapa()
{
    const std::optional<std::string> archivo =
        preguntas.ArchivoGuardar("Guardar imagen", "Imagen PNG (*.png)");
    // A cancelled dialog or an empty name ends here without saving.
    if (!archivo || archivo->empty())
    {
        return;
    }
    Ejecutar([&] { GuardarPNG(mapa->Imagen(), TControlGUI::ConExtension(*archivo, "png")); });
}

void TFORMenu::GuardarComo()
{
    Ejecutar([this] { gui.GuardarComo(preguntas); });
    RefrescarTitulo();
}

void TFORMenu::ImportarExportar(bool exportar)
{
    // Only import replaces the network, so only import asks before discarding it.
    if (!exportar)
    {
        bool seguir = true;
        Ejecutar([&] { seguir = gui.PermiteDescartar(preguntas); });
        if (!seguir)
        {
            return;
        }
    }
    TForImportar d(gui, preguntas, exportar, this);
    d.exec();
    // Either direction can change the network, the file or the title, so everything is refreshed
    // and the map repainted.
    RefrescarBotones();
    RefrescarTitulo();
    RefrescarEstado();
    mapa->Repintar();
}

void TFORMenu::CalcularEstatico()
{
    // Fuera del hilo de la ventana, como el período extendido: el mapa sigue
    // respondiendo y "Cancelar" deja los resultados de antes.
    TProgreso progreso;
    std::optional<TResultadoCalculo> resultado;
    // The map is set back to not busy after both success and failure, because EjecutarConProgreso
    // returns the exception instead of throwing it.
    mapa->SetOcupado(true);
    const std::exception_ptr fallo = EjecutarConProgreso(
        this, "Cálculo Hidráulico", "Calculando la hidráulica en estado estable...", progreso,
        [&] { resultado = gui.CalcularEstatico(&progreso); });
    mapa->SetOcupado(false);
    MostrarResultadoCalculo(fallo, resultado);
    RefrescarBotones();
    Redibujar();
}

void TFORMenu::MostrarResultadoCalculo(const std::exception_ptr& fallo,
                                       const std::optional<TResultadoCalculo>& resultado)
{
    // Una red no conexa: qué uniones, y resaltadas en el mapa.
    const auto desconectadas = [this](const std::string& texto)
    {
        // Only messages containing that phrase get the list of unions added. When marking fails or
        // returns nothing, the text is left as it was.
        if (texto.find("Hay Uniones Desconectadas") == std::string::npos)
        {
            return texto;
        }
        std::optional<std::string> cuales;
        Ejecutar([&] { cuales = gui.MarcarUnionesDesconectadas(); });
        return cuales ? texto + "\n\n" + *cuales : texto;
    };
    // Nothing more is shown when NotificarFallo reports a failure or there is no result.
    if (NotificarFallo(fallo, desconectadas) || !resultado)
    {
        return;
    }
    // Warnings are posted first, then the main message with its own type.
    for (const std::string& a : resultado->avisos)
    {
        Notificador().Notificar(TTipoMensaje::Aviso, a);
    }
    Notificador().Notificar(resultado->tipo, resultado->texto);
}

void TFORMenu::CalcularDinamico()
{
    // Patterns are checked twice: once before the period dialog and again after it is accepted,
    // each time with its own notice.
    if (const auto aviso = gui.GetAvisoSinPatrones())
    {
        Notificador().Notificar(TTipoMensaje::Aviso, *aviso);
        return;
    }
    TForEPS eps(gui.GetFachada(), this);
    if (eps.exec() != QDialog::Accepted)
    {
        return;
    }
    if (const auto aviso = gui.GetAvisoPatronesVacios())
    {
        Notificador().Notificar(TTipoMensaje::Aviso, *aviso);
        return;
    }
    CorrerDinamico();
}

void TFORMenu::CorrerDinamico()
{
    TProgreso progreso;
    std::optional<TResultadoCalculo> resultado;
    mapa->SetOcupado(true);
    const std::exception_ptr fallo = EjecutarConProgreso(
        this, "Simulación de Periodo Extendido", "Calculando el período extendido...", progreso,
        [&] { resultado = gui.CalcularDinamico(&progreso); });
    mapa->SetOcupado(false);
    // The buttons are refreshed before the messages and again after the time step changes.
    RefrescarBotones();
    MostrarResultadoCalculo(fallo, resultado);
    // Step 0 is selected only when no exception came back.
    if (!fallo)
    {
        Ejecutar([this] { gui.SetPasoActual(0); });
    }
    RefrescarBotones();
    Redibujar();
}

void TFORMenu::CalcularCalidad(bool edad)
{
    Ejecutar(
        [&]
        {
            const TResultadoCalculo r = gui.CalcularCalidad(edad);
            // The result message is posted inside the guard, so a throw replaces it with the
            // error; the map is redrawn in either case.
            Notificador().Notificar(r.tipo, r.texto);
        });
    Redibujar();
}

void TFORMenu::Tabla()
{
    // When the controller gives a notice, it is shown instead of the table.
    if (const auto aviso = gui.GetAvisoTabla())
    {
        Notificador().Notificar(TTipoMensaje::Informacion, *aviso);
        return;
    }
    TForResultado resultados(gui, preguntas, this);
    resultados.exec();
    // Las variables elegidas quedan como las del mapa.
    Redibujar();
}

void TFORMenu::MostrarTiempos()
{
    // The time window is refreshed before it is shown, so it lists the current steps.
    tiempos->Refrescar();
    tiempos->show();
    tiempos->raise();
}

void TFORMenu::VerVariable(const std::string& tipo, const std::string& variable)
{
    Ejecutar(
        [&]
        {
            // Any type other than "NODO" or "EMBALSE" is treated as "TUBO", which matches the
            // three "Ver" groups.
            if (tipo == "NODO")
            {
                gui.SetNodoProp(variable);
            }
            else if (tipo == "EMBALSE")
            {
                gui.SetEmbalseProp(variable);
            }
            else
            {
                gui.SetTuboProp(variable);
            }
        });
    Redibujar();
}

void TFORMenu::Visualizar()
{
    TForVisualizar d(gui, this);
    // The map is redrawn only when the dialog is accepted.
    if (d.exec() == QDialog::Accepted)
    {
        Redibujar();
    }
}

void TFORMenu::MaxMin()
{
    TForMaxMin d(gui, this);
    d.exec();
    // Unlike the other dialogs, the coordinate dialog triggers a redraw even when cancelled.
    Redibujar();
}

void TFORMenu::PropiedadesGraficas()
{
    TForPropiedadesGraficas d(gui, this, &preguntas);
    if (d.exec() == QDialog::Accepted)
    {
        Redibujar();
    }
}

void TFORMenu::SeleccionarElementos()
{
    // While the special highlight is active, the button clears it and fits the axes instead of
    // opening the dialog, and it checks "Ajustar ejes" to match.
    if (gui.GetAjustes().resaltarEspecial)
    {
        gui.AjustarEjes();
        Accion("BtnAjustarPantalla")->setChecked(true);
        gui.QuitarResalte();
        Redibujar();
        return;
    }
    TForSeleccionar d(gui, this);
    if (d.exec() == QDialog::Accepted)
    {
        Redibujar();
    }
}

void TFORMenu::CargarFondo()
{
    const auto archivo =
        preguntas.ArchivoAbrir("Cargar archivo de Fondo", "Archivos de Mapa de Bits (*.bmp)");
    if (archivo)
    {
        // The chosen bitmap is loaded into a QPixmap and handed to the map as its background.
        mapa->SetFondo(QPixmap(QString::fromStdString(*archivo)));
    }
}

void TFORMenu::Costo()
{
    Ejecutar(
        [this]
        {
            Notificador().Notificar(
                TTipoMensaje::Informacion,
                "Costo = "
                    + FormatearNumero(RedondearDecimales(2, gui.GetFachada().GetCostoRed())));
        });
}

void TFORMenu::Patrones()
{
    TForPatrones d(gui.GetFachada(), preguntas, this);
    d.exec();
    // The patterns dialog edits the facade directly. The network is marked modified only when the
    // dialog reports changes.
    if (d.GetCambios())
    {
        gui.MarcarModificada();
        RefrescarBotones();
    }
}

void TFORMenu::Curvas()
{
    TFORCurvas d(gui.GetFachada(), this);
    d.exec();
    if (d.GetCambios())
    {
        gui.MarcarModificada();
        RefrescarBotones();
    }
}

void TFORMenu::Controles()
{
    TForControles d(gui, this);
    d.exec();
    // Controls and rules can change the network, so the buttons and the title are refreshed after
    // the dialog.
    RefrescarBotones();
    RefrescarTitulo();
}

void TFORMenu::PropiedadesFisicas()
{
    // Una sola ventana, no modal, para todo el programa; las propiedades del
    // agua son las del proceso, que leen los cálculos de toda fachada.
    if (hidraulica == nullptr)
    {
        hidraulica = new TForHidraulica(THidraulica::Instance(), this);
    }
    // Later calls bring the same window forward instead of creating a new one.
    hidraulica->show();
    hidraulica->raise();
    hidraulica->activateWindow();
}

void TFORMenu::PropiedadesCalidad()
{
    TForCalidad d(THidraulica::Instance(), this);
    // The quality dialog is modal and works on the same process-wide instance; no redraw follows.
    d.exec();
}

void TFORMenu::Diseno()
{
    if (diseno == nullptr)
    {
        diseno = new TForDiseno(gui, preguntas, this);
        // Both callbacks are installed only when the design window is first created. The genetic
        // window's apply callback is therefore set here, the first time "Diseño" opens.
        diseno->SetAbrirGenetico(
            [this]
            {
                disenoGenetico->show();
                disenoGenetico->raise();
            });
        disenoGenetico->SetAlAplicar(
            [this]
            {
                // The design window's cost is refreshed only if that window exists; the buttons,
                // title and map are refreshed in every case.
                if (diseno != nullptr)
                {
                    diseno->RefrescarCosto();
                }
                RefrescarBotones();
                RefrescarTitulo();
                Redibujar();
            });
    }
    diseno->show();
    diseno->raise();
    diseno->activateWindow();
}
