/*
 * Window showing the 3D topography scene. A TGrafico3D draws from the vista member, and toolbar
 * actions zoom through vista, toggle axes, walls and OpenGL, start or stop rotation and save an
 * image. The scene is requested from gui each time the window is shown, and closing the window
 * stops any rotation.
 */
#include "Presentacion/Ventanas/TForTopografia3D.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/Ventanas/TGrafico3D.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

// When no TPreguntas is given, a TPreguntasQt owned by this window is created and preguntas refers
// to it. This relies on preguntasPropias being initialized before preguntas.
TForTopografia3D::TForTopografia3D(TControlGUI& gui_, TPreguntas* preguntas_, QWidget* padre)
    : QWidget(padre, Qt::Window)
    , gui(gui_)
    , preguntasPropias(preguntas_ == nullptr ? std::make_unique<TPreguntasQt>(this) : nullptr)
    , preguntas(preguntas_ == nullptr ? *preguntasPropias : *preguntas_)
    , grafico(nullptr)
{
    setObjectName("ForTopografia3D");
    setWindowTitle(kTitulo);
    resize(900, 700);
    vista.SetSiempreUnGrado(true);
    grafico = new TGrafico3D(vista, this);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    capa->addWidget(barra);
    capa->addWidget(grafico, 1);

    // Zoom changes are made on vista and appear only after grafico->AplicarZoom().
    connect(TGrafico3D::Orden(barra, "Zoom In", "+"), &QAction::triggered, this,
            [this]
            {
                vista.ZoomIn();
                grafico->AplicarZoom();
            });
    connect(TGrafico3D::Orden(barra, "Zoom Out", "-"), &QAction::triggered, this,
            [this]
            {
                vista.ZoomOut();
                grafico->AplicarZoom();
            });
    connect(TGrafico3D::Orden(barra, "Zoom Ext", "[ ]"), &QAction::triggered, this,
            [this]
            {
                vista.ZoomExtend();
                grafico->AplicarZoom();
            });
    // Toggling the axes passes the axis text size from the current settings.
    connect(TGrafico3D::Orden(barra, "Mostrar/Ocultar Ejes", "XYZ"), &QAction::triggered, this,
            [this] { grafico->SetEjes(!grafico->GetEjes(), gui.GetAjustes().tamanoTextoEjes); });
    connect(TGrafico3D::Orden(barra, "Mostrar/Ocultar Paredes", "Par"), &QAction::triggered, this,
            [this] { grafico->SetParedes(!grafico->GetParedes()); });
    connect(TGrafico3D::Orden(barra, "OpenGL Si/No", "GL"), &QAction::triggered, this,
            [this] { vista.AlternarOpenGL(); });
    connect(TGrafico3D::Orden(barra, "Animar Rotando a la derecha", ">>"), &QAction::triggered,
            this, [this] { grafico->Rotar(1); });
    connect(TGrafico3D::Orden(barra, "Animar Rotando a la izquierda", "<<"), &QAction::triggered,
            this, [this] { grafico->Rotar(-1); });
    connect(TGrafico3D::Orden(barra, "Detener la animación", "||"), &QAction::triggered, this,
            [this] { grafico->Detener(); });
    grafico->OrdenLeyenda(barra);
    connect(TGrafico3D::Orden(barra, "Guardar imagen", "PNG"), &QAction::triggered, this,
            &TForTopografia3D::GuardarImagen);
}

TForTopografia3D::~TForTopografia3D() = default;

// Returns the child action whose object name equals texto, or nullptr if there is none.
QAction* TForTopografia3D::Accion(const QString& texto) const
{
    return findChild<QAction*>(texto);
}

// Passes a callable that builds the topography scene from gui, rather than a built scene, together
// with the axis text size.
void TForTopografia3D::Dibujar()
{
    grafico->Dibujar([this] { return gui.Escena3D(TEscena3D::TModo::Topografia); },
                     gui.GetAjustes().tamanoTextoEjes);
}

void TForTopografia3D::GuardarImagen()
{
    grafico->GuardarImagenComo(preguntas);
}

// The base handler runs first. Drawing on every show picks up data changed while the window was
// hidden.
void TForTopografia3D::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    Dibujar();
}

void TForTopografia3D::closeEvent(QCloseEvent* evento)
{
    // Rotation is stopped before the window closes.
    grafico->Detener();
    QWidget::closeEvent(evento);
}
