/*
 * A non-modal 3D window shows the network and a node variable. Each toolbar action changes state
 * held by the GUI controller or its 3D view, then either redraws the whole scene through Dibujar
 * or pushes a single value (zoom, delay, transparency, axes) into the TGrafico3D widget. Dibujar
 * hands the graphic a callback that builds the map scene, so every redraw reads the network again.
 * A combo box lists the node variables that can be shown; picking one changes the controller's
 * node property, retitles the window and redraws. Showing the window draws it, and closing it
 * stops the rotation.
 */
#include "Presentacion/Ventanas/TFORMapa3D.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"
#include "Presentacion/Ventanas/TGrafico3D.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

// preguntasPropias owns a TPreguntasQt only when the caller passes none, and preguntas then refers
// to it. That works only because preguntasPropias is declared, and so initialised, before
// preguntas.
TFORMapa3D::TFORMapa3D(TControlGUI& gui_, TPreguntas* preguntas_, QWidget* padre)
    : QWidget(padre, Qt::Window)
    , gui(gui_)
    , preguntasPropias(preguntas_ == nullptr ? std::make_unique<TPreguntasQt>(this) : nullptr)
    , preguntas(preguntas_ == nullptr ? *preguntasPropias : *preguntas_)
    , grafico(new TGrafico3D(gui_.GetVista3D(), this))
    , variables(new QComboBox(this))
{
    setObjectName("FORMapa3D");
    setWindowTitle(kTitulo);
    resize(900, 700);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    capa->addWidget(barra);
    capa->addWidget(grafico, 1);

    // The zoom, surface, OpenGL and speed actions change this view object, which belongs to the
    // controller. The lambdas use it by reference, so the controller must outlive this window.
    TVista3D& v = gui.GetVista3D();
    connect(TGrafico3D::Orden(barra, "Zoom In", "+"), &QAction::triggered, this,
            [this, &v]
            {
                v.ZoomIn();
                // Only the new zoom is passed to the graphic; Dibujar is not called, so the scene
                // is not rebuilt.
                grafico->AplicarZoom();
            });
    connect(TGrafico3D::Orden(barra, "Zoom Out", "-"), &QAction::triggered, this,
            [this, &v]
            {
                v.ZoomOut();
                grafico->AplicarZoom();
            });
    connect(TGrafico3D::Orden(barra, "Zoom Extend", "[ ]"), &QAction::triggered, this,
            [this, &v]
            {
                v.ZoomExtend();
                grafico->AplicarZoom();
            });
    connect(TGrafico3D::Orden(barra, "XYZ", "XYZ"), &QAction::triggered, this,
            [this] { grafico->SetEjes(!grafico->GetEjes(), gui.GetAjustes().tamanoTextoEjes); });
    connect(TGrafico3D::Orden(barra, "Mostrar/Ocultar Curvas de Nivel", "Cn"), &QAction::triggered,
            this,
            [this]
            {
                // The contour lines use the same settings flag that the main window's "Cn" button
                // writes, so both windows read one value.
                gui.GetAjustes().superficie = !gui.GetAjustes().superficie;
                Dibujar();
            });
    connect(TGrafico3D::Orden(barra, "Mostrar/Ocultar Superficie", "S"), &QAction::triggered, this,
            [this, &v]
            {
                // The surface switch, unlike the contour flag, is stored on the view object.
                v.superficie = !v.superficie;
                Dibujar();
            });
    connect(TGrafico3D::Orden(barra, "Aumentar transparencia de la Superficie", "T+"),
            &QAction::triggered, this, [this] { Transparencia(true); });
    connect(TGrafico3D::Orden(barra, "Disminuir Transparencia de la superficie", "T-"),
            &QAction::triggered, this, [this] { Transparencia(false); });
    connect(TGrafico3D::Orden(barra, "Open GL/Normal", "GL"), &QAction::triggered, this,
            [this, &v]
            {
                v.AlternarOpenGL();
                grafico->SetParedes(grafico->GetParedes()); // la regla de las paredes al girar
            });
    connect(TGrafico3D::Orden(barra, "Animar Rotando a la derecha", ">>"), &QAction::triggered,
            this, [this] { grafico->Rotar(1); });
    connect(TGrafico3D::Orden(barra, "Animar Rotando a la izquierda", "<<"), &QAction::triggered,
            this, [this] { grafico->Rotar(-1); });
    connect(TGrafico3D::Orden(barra, "Detener la animación", "||"), &QAction::triggered, this,
            [this] { grafico->Detener(); });
    connect(TGrafico3D::Orden(barra, "Aumentar la Velocidad", "V+"), &QAction::triggered, this,
            [this, &v]
            {
                v.AumentarVelocidad();
                // The view steps its speed, and the graphic's rotation gets the resulting delay
                // from the view.
                grafico->SetRetardo(v.GetRetardo());
            });
    connect(TGrafico3D::Orden(barra, "Disminuir Velocidad", "V-"), &QAction::triggered, this,
            [this, &v]
            {
                v.DisminuirVelocidad();
                grafico->SetRetardo(v.GetRetardo());
            });
    grafico->OrdenLeyenda(barra);
    connect(TGrafico3D::Orden(barra, "Configuración de Colores", "Col"), &QAction::triggered, this,
            &TFORMapa3D::Colores);
    connect(TGrafico3D::Orden(barra, "Guardar imagen", "PNG"), &QAction::triggered, this,
            &TFORMapa3D::GuardarImagen);

    barra->addSeparator();
    barra->addWidget(new QLabel("Variable ", this));
    variables->setObjectName("VariablesNodo");
    const TControlVariable& cv = gui.GetFachada().GetControlVariable();
    const TGenericLista& lista = cv.GetVariablesMostrables("NODO");
    // TGenericLista positions run from 1 to Count(), not from 0.
    for (int i = 1; i <= lista.Count(); ++i)
    {
        variables->addItem(QString::fromStdString(lista.En(i)->GetID()));
    }
    // For a non-editable combo, a current variable that is not in the list leaves the selection
    // where it was.
    variables->setCurrentText(QString::fromStdString(cv.GetVariableActual("NODO")));
    barra->addWidget(variables);
    // textActivated fires only when the user picks an item, not on the setCurrentText above, so
    // filling the list does not trigger a redraw.
    connect(variables, &QComboBox::textActivated, this, &TFORMapa3D::ElegirVariable);
}

TFORMapa3D::~TFORMapa3D() = default;

QAction* TFORMapa3D::Accion(const QString& texto) const
{
    return findChild<QAction*>(texto);
}

void TFORMapa3D::Dibujar()
{
    grafico->Dibujar([this] { return gui.Escena3D(TEscena3D::TModo::Mapa); },
                     gui.GetAjustes().tamanoTextoEjes);
}

void TFORMapa3D::Transparencia(bool aumentar)
{
    int& t = gui.GetAjustes().transparencia;
    // The static helpers change the settings value in place and report whether it changed. The
    // graphic is updated only on a change.
    const bool cambio =
        aumentar ? TVista3D::AumentarTransparencia(t) : TVista3D::DisminuirTransparencia(t);
    if (cambio)
    {
        grafico->SetTransparencia(t);
    }
}

void TFORMapa3D::ElegirVariable(const QString& variable)
{
    try
    {
        // When the controller rejects the variable, the error is shown, and the title and drawing
        // stay as they were.
        gui.SetNodoProp(variable.toStdString());
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return;
    }
    // The title becomes the controller's text for the variables now shown.
    setWindowTitle(QString::fromStdString(gui.GetTextoVariables()));
    Dibujar();
}

void TFORMapa3D::Colores()
{
    TForPropiedadesGraficas d(gui, this);
    // Only an accepted colour dialog redraws; cancelling leaves the scene as it is.
    if (d.exec() == QDialog::Accepted)
    {
        Dibujar();
    }
}

void TFORMapa3D::GuardarImagen()
{
    grafico->GuardarImagenComo(preguntas);
}

void TFORMapa3D::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Drawing on every show means a window reopened after being hidden picks up changes made to
    // the network in the meantime.
    Dibujar();
}

void TFORMapa3D::closeEvent(QCloseEvent* evento)
{
    // The rotation is stopped before the base close, so its timer does not keep turning a hidden
    // window.
    grafico->Detener();
    QWidget::closeEvent(evento);
}
