/*
 * Runs the main window. It owns the single Riego project, shows its path in a read-only field and
 * draws it on a TLienzo in plan or 3D, with a floating legend. Menus lead to file handling, the
 * data dialogs, the calculations, the charts, view options and printing. The child dialogs are
 * created once and reused; each Ejecutar passes the current *riego_, so they follow the project
 * even after riego_ is replaced. Unsaved changes are found by comparing the project's file lines
 * with a snapshot taken at the last save or open. Menu items are enabled by state: Datos and
 * Cálculos once a project exists, Diseño once it is calculated, and Comprobación and Bomba once it
 * is designed.
 */
#include "Formularios/TForPrincipal.h"

#include "Archivos/ArchivoProyecto.h"
#include "Archivos/ArchivoRed.h"
#include "Formularios/TForBomba.h"
#include "Formularios/TForCalculando.h"
#include "Formularios/TForDatosGenerales.h"
#include "Formularios/TForDisenoRed.h"
#include "Formularios/TForGrafica3D.h"
#include "Formularios/TForGraficaLaterales.h"
#include "Formularios/TForGraficaMultiples.h"
#include "Formularios/TForNodos.h"
#include "Formularios/TForPresentacion.h"
#include "Formularios/TForSubModulo.h"
#include "Formularios/TForTuberias.h"
#include "Formularios/TLienzo.h"
#include "Formularios/TReporte.h"
#include "Formularios/UtilFormularios.h"
#include "Modelo/TErrorRiego.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

// These are Qt file-dialog filter strings, with entries separated by ";;".
const QString TForPrincipal::FILTRO_PROYECTO =
    QStringLiteral("Archivos de Sarvel 2 (*.svl);;Archivos Calculados de Sarvel 2 (*.sv2);;"
                   "Archivos de Texto (*.txt);;Todos los Archivos (*)");
const QString TForPrincipal::FILTRO_GUARDAR = QStringLiteral(
    "Archivos de Sarvel 2 (*.svl);;Archivos de Texto (*.txt);;Todos los Archivos (*)");
const QString TForPrincipal::FILTRO_SARVEL1 =
    QStringLiteral("Archivos de Sarvel 1 (*.txt);;Todos los Archivos (*)");
const QString TForPrincipal::FILTRO_RED =
    QStringLiteral("Archivos de Vanteo (*.vnt);;Archivos de Texto (*.txt);;Todos los Archivos (*)");

using UtilFormularios::Intentar;
using UtilFormularios::Q;

namespace
{
// Converts through UTF-16, so paths with accented or other non-ASCII characters reach
// std::filesystem unchanged.
std::filesystem::path Ruta(const QString& texto)
{
    return std::filesystem::path(texto.toStdU16String());
}

// Lo que "Calcular Cabeza Bomba" pide a quien lo usa: los avisos por el
// notificador y la pregunta en la ventana "Bomba".
class TInterlocutorVentanas : public TInterlocutorBomba
{
public:
    TInterlocutorVentanas(TNotificador& n, TForBomba& bomba)
        : n_(n)
        , bomba_(bomba)
    {
    }

    void Mensaje(const std::string& texto) override { n_.Mensaje(Q(texto)); }

    // Returns the answer of the "Bomba" dialog, which is shown with the figures passed in.
    bool OptimizarBomba(const TFigurasBomba& figuras) override { return bomba_.Ejecutar(figuras); }

private:
    TNotificador& n_;
    TForBomba& bomba_;
};

// Builds the legend panel. For each symbol it paints a one-mark draw list with a temporary TLienzo
// into a 20×14 pixmap.
QWidget* Leyenda(QWidget* padre)
{
    auto* panel = new QWidget(padre);
    panel->setObjectName(QStringLiteral("Convenciones"));
    panel->setAutoFillBackground(true);
    auto* capa = new QVBoxLayout(panel);
    const auto fila = [&](TSimbolo s, const QString& texto)
    {
        auto* linea = new QHBoxLayout;
        TListaDibujo l;
        l.AgregarMarca({0, 0, s, TTipoElemento::Ninguno, -1, {}});
        QPixmap icono(20, 14);
        icono.fill(Qt::white);
        {
            QPainter p(&icono);
            TLienzo auxiliar;
            auxiliar.SetLista(l, false);
            TTransformacion t(l.Extension(), 20, 14, 0);
            auxiliar.Pintar(p, 20, 14, t);
        }
        auto* imagen = new QLabel(panel);
        imagen->setPixmap(icono);
        linea->addWidget(imagen);
        linea->addWidget(new QLabel(texto, panel));
        linea->addStretch();
        capa->addLayout(linea);
    };
    fila(TSimbolo::Estacion, QStringLiteral("Estación de Bombeo"));
    fila(TSimbolo::NodoRed, QStringLiteral("Nodos"));
    fila(TSimbolo::Submodulo, QStringLiteral("Submódulos"));
    return panel;
}
} // namespace

TForPrincipal::TForPrincipal(TNotificador& notificador, bool presentacion, QWidget* padre)
    : QMainWindow(padre)
    , notificador_(notificador)
    , riego_(std::make_unique<Riego>())
    , presentacion_(presentacion)
{
    setWindowTitle(QStringLiteral("SARVEL 2.01"));
    auto* central = new QWidget(this);
    auto* capa = new QVBoxLayout(central);
    capa->setContentsMargins(2, 2, 2, 2);
    ruta_ = new QLineEdit(central);
    ruta_->setObjectName(QStringLiteral("Ruta"));
    ruta_->setReadOnly(true);
    capa->addWidget(ruta_);

    auto* controles = new QHBoxLayout;
    botonX_ = new QPushButton(QStringLiteral("X"), central);
    botonY_ = new QPushButton(QStringLiteral("Y"), central);
    vista3D_ = new QComboBox(central);
    vista3D_->setObjectName(QStringLiteral("Vista3D"));
    vista3D_->setPlaceholderText(QStringLiteral("Vista 3D"));
    for (const char* nombre : Proyeccion::NOMBRES_ISOMETRICOS)
        vista3D_->addItem(QString::fromUtf8(nombre));
    vista3D_->setCurrentIndex(-1);
    controles->addWidget(botonX_);
    controles->addWidget(botonY_);
    controles->addWidget(vista3D_);
    controles->addStretch();
    capa->addLayout(controles);

    lienzo_ = new TLienzo(central);
    lienzo_->setObjectName(QStringLiteral("Grafica"));
    capa->addWidget(lienzo_, 1);
    // The legend is a child of the canvas, so it floats over the drawing at (8, 8). It stays
    // hidden until "Convenciones" is checked.
    convenciones_ = Leyenda(lienzo_);
    convenciones_->move(8, 8);
    convenciones_->adjustSize();
    convenciones_->hide();
    setCentralWidget(central);

    connect(botonX_, &QPushButton::clicked, this,
            [this]
            {
                // PI/12 adds 15° to alfa per click. The angles accumulate until a preset view
                // replaces them.
                angulos_.alfa += Proyeccion::PI / 12.0;
                Dibujar3D();
            });
    connect(botonY_, &QPushButton::clicked, this,
            [this]
            {
                // Same 15° step, applied to beta.
                angulos_.beta += Proyeccion::PI / 12.0;
                Dibujar3D();
            });
    connect(vista3D_, &QComboBox::activated, this,
            [this](int i)
            {
                // A preset replaces both angles.
                angulos_ = Proyeccion::Isometrico(i);
                Dibujar3D();
            });
    connect(lienzo_, &TLienzo::Clic, this, [this](double x, double y) { ClicEn(x, y); });

    // The dialogs live as long as the window, so indices they remember, such as the current
    // submodule, carry over between openings.
    calculando_ = new TForCalculando(this);
    datosGenerales_ = new TForDatosGenerales(notificador_, this);
    submodulo_ = new TForSubModulo(notificador_, this);
    nodos_ = new TForNodos(notificador_, this);
    tuberias_ = new TForTuberias(notificador_, this);
    diseno_ = new TForDisenoRed(notificador_, this);
    laterales_ = new TForGraficaLaterales(notificador_, this);
    multiples_ = new TForGraficaMultiples(notificador_, this);
    grafica3D_ = new TForGrafica3D(notificador_, this);

    // CrearMenu must run first, because Mostrar3D uses the "3D" action. MarcarGuardado then
    // snapshots the empty project, so a fresh window does not count as changed.
    CrearMenu();
    Mostrar3D(false);
    MarcarGuardado();

    // 790 × 616 de área de cliente, fija y centrada.
    setFixedSize(790, 616 + menuBar()->sizeHint().height());
    // Centres the window on the primary screen when there is one.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

TForPrincipal::~TForPrincipal() = default;

// Gives each action an object name, so the action can be found by name.
QAction* TForPrincipal::Accion(QMenu* menu, const QString& texto, const char* nombre)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

void TForPrincipal::CrearMenu()
{
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("MenuArchivo"));
    connect(Accion(archivo, QStringLiteral("Nuevo"), "Nuevo"), &QAction::triggered, this,
            &TForPrincipal::Nuevo);
    connect(Accion(archivo, QStringLiteral("Abrir"), "Abrir"), &QAction::triggered, this,
            &TForPrincipal::Abrir);
    aGuardar_ = Accion(archivo, QStringLiteral("Guardar"), "Guardar");
    // Kept out of the menu, but its enabled state is still updated as projects are opened and
    // saved.
    aGuardar_->setVisible(false);
    aGuardar_->setEnabled(false);
    connect(aGuardar_, &QAction::triggered, this,
            [this]
            {
                // Does nothing when the project has no file name.
                if (!riego_->NombreArchivo().empty())
                    GuardarRuta(Q(riego_->NombreArchivo()));
            });
    aGuardarComo_ = Accion(archivo, QStringLiteral("Guardar como..."), "GuardarComo");
    aGuardarComo_->setEnabled(false);
    connect(aGuardarComo_, &QAction::triggered, this, &TForPrincipal::GuardarComo);
    QMenu* importar = archivo->addMenu(QStringLiteral("Importar"));
    importar->menuAction()->setVisible(false);
    connect(Accion(importar, QStringLiteral("archivo de Sarvel 1"), "ImportarSarvel1"),
            &QAction::triggered, this,
            [this] { Importar(FILTRO_SARVEL1, &ArchivoProyecto::ImportarVersion1); });
    connect(Accion(importar, QStringLiteral("archivo de Vanteo"), "ImportarVanteo"),
            &QAction::triggered, this, [this] { Importar(FILTRO_RED, &ArchivoRed::Importar); });
    QMenu* exportar = archivo->addMenu(QStringLiteral("Exportar"));
    connect(Accion(exportar, QStringLiteral("a Vanteo"), "ExportarVanteo"), &QAction::triggered,
            this, &TForPrincipal::ExportarVanteo);
    exportar->addAction(QStringLiteral("a Sarvel 1"))->setEnabled(false);
    archivo->addAction(QStringLiteral("Salvar Reporte"))->setVisible(false);
    archivo->addSeparator();
    connect(Accion(archivo, QStringLiteral("Salir"), "Salir"), &QAction::triggered, this,
            &QWidget::close);

    mDatos_ = menuBar()->addMenu(QStringLiteral("Datos"));
    mDatos_->setObjectName(QStringLiteral("MenuDatos"));
    connect(Accion(mDatos_, QStringLiteral("Uniformidad"), "Uniformidad"), &QAction::triggered,
            this,
            [this]
            {
                // Each data dialog runs modally; the canvas is redrawn afterwards so it shows the
                // edits.
                datosGenerales_->Ejecutar(*riego_);
                Redibujar();
            });
    connect(Accion(mDatos_, QStringLiteral("Submódulos"), "DatosSubmodulos"), &QAction::triggered,
            this,
            [this]
            {
                submodulo_->Ejecutar(*riego_);
                Redibujar();
            });
    QMenu* redes = mDatos_->addMenu(QStringLiteral("Redes"));
    connect(Accion(redes, QStringLiteral("Nodos"), "Nodos"), &QAction::triggered, this,
            [this]
            {
                nodos_->Ejecutar(*riego_);
                Redibujar();
            });
    connect(Accion(redes, QStringLiteral("Tuberías"), "Tuberias"), &QAction::triggered, this,
            [this]
            {
                tuberias_->Ejecutar(*riego_);
                Redibujar();
            });
    // Datos stays disabled until Nuevo, Abrir or Importar succeeds.
    mDatos_->menuAction()->setEnabled(false);

    mCalculos_ = menuBar()->addMenu(QStringLiteral("Cálculos"));
    mCalculos_->setObjectName(QStringLiteral("MenuCalculos"));
    connect(Accion(mCalculos_, QStringLiteral("Submódulos"), "CalculoSubmodulos"),
            &QAction::triggered, this, &TForPrincipal::CalcularSubmodulos);
    aDiseno_ = Accion(mCalculos_, QStringLiteral("Diseño de Red"), "DisenoRed");
    connect(aDiseno_, &QAction::triggered, this, &TForPrincipal::DisenoRed);
    aComprobar_ = Accion(mCalculos_, QStringLiteral("Comprobación de Diseño"), "Comprobacion");
    connect(aComprobar_, &QAction::triggered, this, &TForPrincipal::ComprobarDiseno);
    aBomba_ = Accion(mCalculos_, QStringLiteral("Calcular Cabeza Bomba"), "CabezaBomba");
    connect(aBomba_, &QAction::triggered, this, &TForPrincipal::CabezaBomba);
    // These three stay off until the project state allows them; Nuevo, Importar, AbrirRuta,
    // CalcularSubmodulos and DisenoRed turn them on.
    aDiseno_->setEnabled(false);
    aComprobar_->setEnabled(false);
    aBomba_->setEnabled(false);
    mCalculos_->menuAction()->setEnabled(false);

    QMenu* graficas = menuBar()->addMenu(QStringLiteral("Gráficas"));
    connect(Accion(graficas, QStringLiteral("Laterales"), "GraficaLaterales"), &QAction::triggered,
            this, &TForPrincipal::GraficaLaterales);
    connect(Accion(graficas, QStringLiteral("Múltiples"), "GraficaMultiples"), &QAction::triggered,
            this, &TForPrincipal::GraficaMultiples);
    connect(Accion(graficas, QStringLiteral("Gráfica 3D"), "Grafica3D"), &QAction::triggered, this,
            &TForPrincipal::Grafica3D);

    QMenu* ver = menuBar()->addMenu(QStringLiteral("Ver"));
    a3D_ = Accion(ver, QStringLiteral("3D"), "Ver3D");
    a3D_->setCheckable(true);
    connect(a3D_, &QAction::triggered, this, &TForPrincipal::Alternar3D);
    aCoordenadas_ = Accion(ver, QStringLiteral("Coordenadas"), "Coordenadas");
    aCoordenadas_->setCheckable(true);
    connect(aCoordenadas_, &QAction::triggered, this, &TForPrincipal::AlternarCoordenadas);
    aConvenciones_ = Accion(ver, QStringLiteral("Convenciones"), "VerConvenciones");
    aConvenciones_->setCheckable(true);
    connect(aConvenciones_, &QAction::triggered, this, &TForPrincipal::AlternarConvenciones);

    // Builds one check group per submenu. ExclusiveOptional allows one option or none. Each action
    // stores its 1-based position, so 0 can mean "no label" in DibujarPlanta. For example, "Caudal
    // (lts/s)" stores 4.
    const auto grupo = [&](const QString& titulo, const char* prefijo, const QStringList& textos)
    {
        QMenu* menu = ver->addMenu(titulo);
        auto* g = new QActionGroup(this);
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int i = 0; i < textos.size(); ++i)
        {
            QAction* a = menu->addAction(textos[i]);
            a->setObjectName(QString::fromLatin1(prefijo) + QString::number(i + 1));
            a->setCheckable(true);
            a->setData(i + 1);
            g->addAction(a);
        }
        // Any choice in either group redraws the plan.
        connect(g, &QActionGroup::triggered, this, [this] { DibujarPlanta(); });
        return g;
    };
    gTubo_ = grupo(QStringLiteral("Tubo"), "Tubo",
                   {QStringLiteral("ID"), QStringLiteral("Diametro (Pulg)"),
                    QStringLiteral("Longitud (M)"), QStringLiteral("Caudal (lts/s)")});
    gNodo_ =
        grupo(QStringLiteral("Nodo"), "Nodo",
              {QStringLiteral("ID"), QStringLiteral("LGH (m)"), QStringLiteral("Presión (m.c.a.)"),
               QStringLiteral("Elevación (m)"), QStringLiteral("Demandas (lts/s)")});

    QMenu* imprimir = menuBar()->addMenu(QStringLiteral("Imprimir"));
    connect(Accion(imprimir, QStringLiteral("Red"), "ImprimirRed"), &QAction::triggered, this,
            &TForPrincipal::ImprimirRed);
    connect(Accion(imprimir, QStringLiteral("Reporte de diseño"), "ImprimirReporte"),
            &QAction::triggered, this,
            [this]
            {
                // The report is printed only when the print dialog is accepted.
                QPrinter impresora;
                QPrintDialog dialogo(&impresora, this);
                if (dialogo.exec() == QDialog::Accepted)
                    TReporte::Imprimir(*riego_, impresora);
            });

    // Adds menus that are present but hidden, with no actions.
    for (const char* oculto : {"Resultados", "Bomba", "Opciones", "Ayuda"})
        menuBar()->addMenu(QString::fromUtf8(oculto))->menuAction()->setVisible(false);
}

char TForPrincipal::Decimal() const
{
    return UtilFormularios::Decimal();
}

// Does extra work only on the first show.
void TForPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    if (presentacion_)
    {
        // Deferred with a zero-delay timer, so the main window is on screen before the modal
        // presentation opens. The plan is drawn after the presentation closes.
        QTimer::singleShot(0, this,
                           [this]
                           {
                               TForPresentacion presentacion(this);
                               presentacion.exec();
                               DibujarPlanta();
                           });
    }
    else
        DibujarPlanta();
}

void TForPrincipal::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (!ConfirmarCambios())
    {
        e->ignore();
        return;
    }
    e->accept();
}

void TForPrincipal::MarcarGuardado()
{
    // The snapshot is the project's full file text.
    guardado_ = ArchivoProyecto::Lineas(*riego_);
}

bool TForPrincipal::Cambiado() const
{
    // Any edit that changes the file text counts as a change. An edit changed back to its old
    // value does not.
    return ArchivoProyecto::Lineas(*riego_) != guardado_;
}

// Returns true when the caller may go on. With "Si" and no file name, the user is asked for a path
// and ".svl" is added when it has no extension. An empty path means the save dialog was dismissed,
// so false is returned and the caller stops.
bool TForPrincipal::ConfirmarCambios()
{
    if (!Cambiado())
        return true;
    switch (notificador_.Pregunta(QStringLiteral("¿Desea guardar los cambios?")))
    {
        case TNotificador::TRespuesta::Si:
        {
            if (!riego_->NombreArchivo().empty())
                return GuardarRuta(Q(riego_->NombreArchivo()));
            const QString ruta = ConExtension(notificador_.RutaGuardar(FILTRO_GUARDAR, Carpeta()),
                                              QStringLiteral("svl"));
            return !ruta.isEmpty() && GuardarRuta(ruta);
        }
        case TNotificador::TRespuesta::No:
            return true;
        case TNotificador::TRespuesta::Cancelar:
            break;
    }
    return false;
}

void TForPrincipal::Nuevo()
{
    if (!ConfirmarCambios())
        return;
    // Replaces the project. Child dialogs switch to the new one on their next Ejecutar.
    riego_ = std::make_unique<Riego>();
    mDatos_->menuAction()->setEnabled(true);
    aGuardarComo_->setEnabled(true);
    // También "Cálculos": un proyecto nuevo se puede calcular sin guardarlo antes.
    mCalculos_->menuAction()->setEnabled(true);
    // A new project has no file name yet, so only "Guardar como..." is enabled.
    aGuardar_->setEnabled(false);
    aDiseno_->setEnabled(false);
    aComprobar_->setEnabled(false);
    aBomba_->setEnabled(false);
    redDisenada_ = false;
    ruta_->clear();
    MarcarGuardado();
    Mostrar3D(false);
    // Clears the canvas after Mostrar3D(false), so the window starts empty whatever the plan
    // drawing produced.
    lienzo_->SetLista(TListaDibujo{});
}

void TForPrincipal::Abrir()
{
    if (!ConfirmarCambios())
        return;
    const QString ruta = notificador_.RutaAbrir(FILTRO_PROYECTO, Carpeta());
    if (ruta.isEmpty())
        return; // el proyecto actual se queda
    AbrirRuta(ruta);
}

// Uses the folder of the current project file, or the working directory when the project has no
// name.
QString TForPrincipal::Carpeta() const
{
    if (!riego_->NombreArchivo().empty())
        return QFileInfo(Q(riego_->NombreArchivo())).absolutePath();
    return QDir::currentPath();
}

// "datos" becomes "datos.svl", while "datos.txt" is kept. An empty path stays empty, so callers
// can still detect a dismissed dialog.
QString TForPrincipal::ConExtension(const QString& ruta, const QString& extension)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).suffix().isEmpty())
        return ruta;
    return ruta + QLatin1Char('.') + extension;
}

void TForPrincipal::Importar(const QString& filtro, Riego (*leer)(const std::filesystem::path&))
{
    if (!ConfirmarCambios())
        return;
    const QString ruta = notificador_.RutaAbrir(filtro, Carpeta());
    if (ruta.isEmpty())
        return;
    // riego_ is assigned only after leer returns, so if it throws, the current project is kept.
    if (!Intentar(notificador_, "Error:\n",
                  [&] { riego_ = std::make_unique<Riego>(leer(Ruta(ruta))); }))
        return;
    // Lo importado es un proyecto nuevo: se guarda con "Guardar como...".
    riego_->SetNombreArchivo({});
    // guardado_ is not refreshed here, so the imported project is compared with the previous
    // snapshot and usually counts as unsaved.
    aGuardar_->setEnabled(false);
    aGuardarComo_->setEnabled(true);
    mDatos_->menuAction()->setEnabled(true);
    mCalculos_->menuAction()->setEnabled(true);
    // Design and the later steps follow the state of the imported project.
    aDiseno_->setEnabled(riego_->Calculado());
    redDisenada_ = riego_->Disenado();
    aComprobar_->setEnabled(redDisenada_);
    aBomba_->setEnabled(redDisenada_);
    ruta_->clear();
    Mostrar3D(false);
    DibujarPlanta();
}

bool TForPrincipal::AbrirRuta(const QString& ruta)
{
    if (!Intentar(notificador_, "Error:\n",
                  [&]
                  {
                      // La lectura ya une los submódulos y restaura el estado guardado.
                      riego_ = std::make_unique<Riego>(ArchivoProyecto::Abrir(Ruta(ruta)));
                  }))
        return false;
    aGuardar_->setEnabled(true);
    aGuardarComo_->setEnabled(true);
    mDatos_->menuAction()->setEnabled(true);
    mCalculos_->menuAction()->setEnabled(true);
    aDiseno_->setEnabled(riego_->Calculado());
    redDisenada_ = riego_->Disenado();
    aComprobar_->setEnabled(redDisenada_);
    aBomba_->setEnabled(redDisenada_);
    // Also stores the opened path and a new snapshot, so the project starts as unchanged.
    setWindowTitle(QStringLiteral("SARVEL 2 - FLUVANTA"));
    ruta_->setText(ruta);
    MarcarGuardado();
    Mostrar3D(false);
    DibujarPlanta();
    return true;
}

bool TForPrincipal::GuardarRuta(const QString& ruta)
{
    if (!Intentar(notificador_, "Error:\n", [&] { ArchivoProyecto::Guardar(*riego_, Ruta(ruta)); }))
        return false;
    // Enables "Guardar" and stores a new snapshot, so the project counts as unchanged until the
    // next edit.
    aGuardar_->setEnabled(true);
    ruta_->setText(ruta);
    MarcarGuardado();
    return true;
}

void TForPrincipal::GuardarComo()
{
    const QString ruta =
        ConExtension(notificador_.RutaGuardar(FILTRO_GUARDAR, Carpeta()), QStringLiteral("svl"));
    if (!ruta.isEmpty())
        GuardarRuta(ruta);
}

void TForPrincipal::ExportarVanteo()
{
    // Export needs a calculated project and stops with a message otherwise.
    if (!riego_->Calculado())
    {
        notificador_.Mensaje(QStringLiteral("Debe calcular la RED primero."));
        return;
    }
    const QString ruta =
        ConExtension(notificador_.RutaGuardar(FILTRO_RED, Carpeta()), QStringLiteral("vnt"));
    if (ruta.isEmpty())
        return;
    Intentar(notificador_, "Error:\n", [&] { ArchivoRed::Exportar(*riego_, Ruta(ruta)); });
}

void TForPrincipal::CalcularSubmodulos()
{
    if (riego_->NumSubmodulos() == 0)
    {
        notificador_.Mensaje(QStringLiteral("No hay submódulos disponibles! "));
        return;
    }
    // The calculation runs synchronously. calculando_ is passed to Riego, and the rest of the
    // window is disabled until the calculation returns.
    calculando_->Empezar();
    calculando_->show();
    // Mientras se calcula sólo responde "Calculando..." (su "Cancelar").
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
    QString error;
    try
    {
        riego_->CalcularSubmodulos(calculando_);
        riego_->UnirSubmodulos();
    }
    catch (const std::exception& e)
    {
        // The exception is only stored, so the window is re-enabled before the error is shown.
        error = Q(MensajeError("Error:\n", e));
    }
    calculando_->hide();
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    // Set from Calculado even after a failure, so a failed run cannot leave "Diseño de Red"
    // enabled.
    aDiseno_->setEnabled(riego_->Calculado());
    // No success message when the calculation threw or the project did not end up calculated; the
    // second case is silent.
    if (!error.isEmpty() || !riego_->Calculado())
    {
        if (!error.isEmpty())
            notificador_.Error(error);
        return;
    }
    notificador_.Mensaje(QStringLiteral("Proceso de Cálculo Exitoso."));
    Redibujar();
}

void TForPrincipal::DisenoRed()
{
    // Exceptions from the design dialog are reported. The design state is read afterwards whatever
    // the outcome, and the view switches to 3D.
    Intentar(notificador_, "Error:   \n", [&] { diseno_->Ejecutar(*riego_); });
    redDisenada_ = riego_->Disenado();
    aComprobar_->setEnabled(redDisenada_);
    aBomba_->setEnabled(redDisenada_);
    Mostrar3D(true);
}

void TForPrincipal::ComprobarDiseno()
{
    // After the check the view goes back to the plan.
    Intentar(notificador_, "Error:\n", [&] { riego_->ComprobarDiseno(); });
    Mostrar3D(false);
}

void TForPrincipal::CabezaBomba()
{
    // The pump dialog exists only for this call. The interlocutor sends Riego's messages to the
    // notifier and its optimisation question to that dialog.
    TForBomba bomba(this);
    TInterlocutorVentanas interlocutor(notificador_, bomba);
    Intentar(notificador_, "Error:\n",
             [&] { riego_->CalcularCabezaBomba(interlocutor, Decimal()); });
    Mostrar3D(true);
}

void TForPrincipal::GraficaLaterales()
{
    // The lateral and manifold charts need a calculated project; the 3D chart below needs only at
    // least one submodule.
    if (!riego_->Calculado())
    {
        notificador_.Mensaje(QStringLiteral("Primero debe calcular los Submódulos!"));
        return;
    }
    laterales_->Ejecutar(*riego_);
}

void TForPrincipal::GraficaMultiples()
{
    if (!riego_->Calculado())
    {
        notificador_.Mensaje(QStringLiteral("Primero debe calcular los Submódulos!"));
        return;
    }
    multiples_->Ejecutar(*riego_);
}

void TForPrincipal::Grafica3D()
{
    if (riego_->NumSubmodulos() == 0)
    {
        notificador_.Mensaje(QStringLiteral("No hay Submódulos disponibles!"));
        return;
    }
    grafica3D_->Ejecutar(*riego_);
}

void TForPrincipal::Mostrar3D(bool si)
{
    // Keeps the "3D" check mark, the rotation buttons and the preset list in line with the view
    // being drawn.
    a3D_->setChecked(si);
    botonX_->setVisible(si);
    botonY_->setVisible(si);
    vista3D_->setVisible(si);
    if (si)
    {
        // The 3D view turns the coordinate axes and their check mark off.
        aCoordenadas_->setChecked(false);
        lienzo_->SetEjes(false);
        Dibujar3D();
    }
    else
        DibujarPlanta();
}

void TForPrincipal::Alternar3D()
{
    // La acción ya cambió su marca: se dibuja la vista que quedó marcada.
    Mostrar3D(a3D_->isChecked());
}

void TForPrincipal::AlternarCoordenadas()
{
    lienzo_->SetEjes(aCoordenadas_->isChecked());
    // Toggling the coordinates always leaves the 3D view for the plan.
    Mostrar3D(false);
}

void TForPrincipal::AlternarConvenciones()
{
    convenciones_->setVisible(aConvenciones_->isChecked());
}

void TForPrincipal::DibujarPlanta()
{
    // Does nothing in 3D, so group changes made while in 3D take effect on the next plan drawing.
    if (a3D_->isChecked())
        return;
    const auto elegido = [](QActionGroup* g)
    {
        const QAction* a = g->checkedAction();
        // Gives 0 when nothing in the group is checked. For example, a checked "Presión (m.c.a.)"
        // gives 3, which is cast to TEtiquetaNodo.
        return a ? a->data().toInt() : 0;
    };
    lienzo_->SetLista(
        DibujoRiego::Planta(*riego_, static_cast<DibujoRiego::TEtiquetaNodo>(elegido(gNodo_)),
                            static_cast<DibujoRiego::TEtiquetaTubo>(elegido(gTubo_)), Decimal()));
}

void TForPrincipal::Dibujar3D()
{
    lienzo_->SetLista(DibujoRiego::Vista3D(*riego_, angulos_));
}

void TForPrincipal::Redibujar()
{
    if (a3D_->isChecked())
        Dibujar3D();
    else
        DibujarPlanta();
}

QString TForPrincipal::ClicEn(double px, double py)
{
    // Looks up the clicked point in the list currently drawn, using the canvas's current
    // transformation. An empty text means nothing was hit and no message is shown.
    const QString texto = Q(DibujoRiego::TextoClic(*riego_, lienzo_->Lista(),
                                                   lienzo_->Transformacion(), px, py, Decimal()));
    if (!texto.isEmpty())
        notificador_.Mensaje(texto);
    return texto;
}

void TForPrincipal::Imprimir(QPrinter& impresora)
{
    QPainter p(&impresora);
    const QRect area = p.viewport();
    // Fits the canvas's current list, plan or 3D, into the printer viewport and paints it with the
    // same painting code as the screen.
    const TTransformacion t(lienzo_->Lista().Extension(), area.width(), area.height(), 40);
    lienzo_->Pintar(p, area.width(), area.height(), t);
}

void TForPrincipal::ImprimirRed()
{
    // High resolution, so the network prints at the printer's own resolution.
    QPrinter impresora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() == QDialog::Accepted)
        Imprimir(impresora);
}
