/*
 * Hosts a Q3DSurface inside a widget. Iniciar creates it once, on first show or first Dibujar; if
 * there is no OpenGL context, it inserts a warning label and never retries. Each Mostrar replaces
 * the whole content: axis ranges and label formats, the surface series sampled from the scene's
 * grid, each non-empty mesh written as a numbered OBJ file in a temporary folder and added as a
 * custom item, and the labels. A QTimer drives rotation, and each tick asks the shared TVista3D
 * for the next camera angle; hiding stops it. Legends sit in a panel under the graph and are added
 * to exported images.
 */
#include "Presentacion/Ventanas/TGrafico3D.h"

#include "Comun/CanalesColor.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEscena3D.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/TVista3D.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/PintorLeyenda.h"

#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QCustom3DItem>
#include <QCustom3DLabel>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValue3DAxis>

#include <algorithm>
#include <cmath>
#include <filesystem>

TGrafico3D::TGrafico3D(TVista3D& vista_, QWidget* padre)
    : QWidget(padre)
    , vista(vista_)
    , reloj(new QTimer(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // La leyenda debajo del gráfico, a la derecha: sobre su ventana OpenGL no
    // se puede pintar.
    panelLeyenda = new TPanelLeyenda(this);
    capa->addWidget(panelLeyenda, 0, Qt::AlignRight);
    panelLeyenda->hide(); // hasta que haya una escena
    reloj->setObjectName("RelojRotacion");
    connect(reloj, &QTimer::timeout, this, &TGrafico3D::Paso);
    // The interval is set now so the timer is ready when rotation starts; SetRetardo raises it to
    // at least kRetardoMinimo.
    SetRetardo(vista.GetRetardo());
}

TGrafico3D::~TGrafico3D()
{
    reloj->stop();
}

bool TGrafico3D::Iniciar()
{
    // intentado makes creation one-shot: after a failed attempt, every later call returns false
    // without a second warning label.
    if (grafico != nullptr || intentado)
    {
        return grafico != nullptr;
    }
    intentado = true;
    // Held by the unique_ptr until the context check passes, so a graph without a context is
    // deleted on return.
    auto g = std::make_unique<Q3DSurface>();
    if (!g->hasContext())
    {
        // Sin OpenGL el gráfico no puede recibir series: se queda el aviso.
        aviso = new QLabel(kSinContexto, this);
        aviso->setObjectName("AvisoSinContexto");
        aviso->setAlignment(Qt::AlignCenter);
        // Inserted at position 0 with stretch 1, so the warning fills the space above the legend
        // panel.
        static_cast<QBoxLayout*>(layout())->insertWidget(0, aviso, 1);
        Notificador().Notificar(TTipoMensaje::Error, kSinContexto);
        return false;
    }
    grafico = g.release();
    contenedor = QWidget::createWindowContainer(grafico, this); // pasa a ser suyo
    contenedor->setObjectName("Grafico3D");
    contenedor->setMinimumSize(320, 240);
    contenedor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    static_cast<QBoxLayout*>(layout())->insertWidget(0, contenedor, 1);

    grafico->activeTheme()->setType(Q3DTheme::ThemeQt);
    grafico->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    grafico->setSelectionMode(QAbstract3DGraph::SelectionNone);
    grafico->axisX()->setTitle("X");
    // Qt's vertical axisY carries the scene height and is titled Z, while the depth axisZ is
    // titled Y; Mostrar places points as (x, height, y) to match.
    grafico->axisY()->setTitle("Z");
    grafico->axisZ()->setTitle("Y");
    for (QValue3DAxis* a : {grafico->axisX(), grafico->axisY(), grafico->axisZ()})
    {
        a->setLabelFormat("%.0f");
    }
    serie = new QSurface3DSeries;
    serie->setDrawMode(QSurface3DSeries::DrawSurface);
    serie->setFlatShadingEnabled(false);
    serie->setColorStyle(Q3DTheme::ColorStyleObjectGradient); // de su mínimo a su máximo
    // Stays hidden until a scene with a surface arrives.
    serie->setVisible(false);
    grafico->addSeries(serie);
    grafico->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRight);
    // Mirando un poco por debajo del centro, la caja y los rótulos del eje X
    // caben en la ventana con el zoom 100.
    grafico->scene()->activeCamera()->setTarget(QVector3D(0.0f, -0.5f, 0.0f));
    // The OBJ meshes are written here; QTemporaryDir deletes the folder and its files when
    // destroyed.
    carpeta = std::make_unique<QTemporaryDir>();
    // Applies the axis, wall and zoom state that setters may have stored before the graph existed,
    // with axis text size 12.
    SetEjes(ejes, 12);
    AplicarParedes();
    AplicarZoom();
    return true;
}

void TGrafico3D::Mostrar(const TEscena3D& e)
{
    if (grafico == nullptr)
    {
        return;
    }
    grafico->removeCustomItems();
    // Sus mallas ya no se usan.
    for (const QString& viejo : archivos)
    {
        QFile::remove(viejo);
    }
    archivos.clear();
    const double x1 = e.GetAncho();
    const double z1 = e.GetLargo();
    const double h0 = e.GetAlturaMin();
    const double h1 = e.GetAlturaMax();
    // For example, width 500, length 300 and heights 10 to 40 give X 0..500, Z 0..300 and Y
    // 10..40.
    grafico->axisX()->setRange(0.0f, float(x1));
    grafico->axisZ()->setRange(0.0f, float(z1));
    grafico->axisY()->setRange(float(h0), float(h1));
    // Rótulos con los decimales que distinguen sus marcas (una red plana no
    // rotula "0 0 0 1 1 1").
    grafico->axisX()->setLabelFormat(QString::fromStdString(TVista3D::FormatoEje(0.0, x1)));
    grafico->axisZ()->setLabelFormat(QString::fromStdString(TVista3D::FormatoEje(0.0, z1)));
    grafico->axisY()->setLabelFormat(QString::fromStdString(TVista3D::FormatoEje(h0, h1)));
    panelLeyenda->SetLeyendas(e.GetLeyendas());
    panelLeyenda->setVisible(leyenda && !e.GetLeyendas().empty());

    // Superficie: la rejilla muestreada, fila por fila de y.
    if (const TSuperficie* s = e.GetSuperficie())
    {
        const TRejillaSuperficie& r = s->GetRejilla();
        auto* datos = new QSurfaceDataArray;
        // Rows run from 0 to Ny inclusive and points from 0 to Nx inclusive; for example, Nx = Ny
        // = 10 gives 11 rows of 11 points.
        datos->reserve(r.GetNy() + 1);
        for (int j = 0; j <= r.GetNy(); ++j)
        {
            auto* fila = new QSurfaceDataRow(r.GetNx() + 1);
            for (int i = 0; i <= r.GetNx(); ++i)
            {
                (*fila)[i].setPosition(
                    QVector3D(float(r.X(i)), float(r.Valor(i, j)), float(r.Y(j))));
            }
            datos->append(fila);
        }
        // The proxy takes ownership of the array and its rows.
        serie->dataProxy()->resetArray(datos);
        serie->setVisible(true);
        const TAjustesSuperficie& a = s->GetAjustes();
        // The gradient colours change only when a surface exists; otherwise the previous colours
        // remain and SetTransparencia rebuilds the gradient from them.
        colores[0] = a.colorInicio;
        colores[1] = a.colorMedio;
        colores[2] = a.colorFin;
    }
    else
    {
        // An empty array replaces the previous surface data instead of leaving it hidden.
        serie->dataProxy()->resetArray(new QSurfaceDataArray);
        serie->setVisible(false);
    }
    SetTransparencia(e.GetTransparencia());

    // Mallas: una por clase, con la textura de la paleta.
    QImage textura(e.GetAnchoTextura(), 1, QImage::Format_RGB32);
    for (int i = 0; i < textura.width(); ++i)
    {
        textura.setPixelColor(i, 0, ColorAQColor(e.ColorTexel(i)));
    }
    // Meshes are centred in the box and scaled to its extents; width 500, length 300 and heights
    // 10 to 40 give centre (250, 25, 150) and scale (500, 30, 300).
    const QVector3D centro(float(x1 / 2.0), float((h0 + h1) / 2.0), float(z1 / 2.0));
    const QVector3D escala(float(x1), float(h1 - h0), float(z1));

    // These hold references to the scene's meshes, which outlive this call because e does.
    const struct
    {
        const TMalla3D& malla;
        const char* nombre;
    } mallas[] = {
        {e.GetMallaTubos(), "tubos"}, {e.GetMallaCurvas(), "curvas"}, {e.GetMallaNudos(), "nudos"}};

    for (const auto& m : mallas)
    {
        if (m.malla.Vacia())
        {
            continue;
        }
        // Un nombre nuevo por dibujo: el gráfico guarda las mallas por archivo.
        const QString archivo =
            carpeta->filePath(QString("%1-%2.obj").arg(m.nombre).arg(++numeroMallas));
        e.EscribirOBJ(m.malla, archivo.toStdString());
        // Recorded so the next Mostrar deletes the file.
        archivos.push_back(archivo);
        auto* item = new QCustom3DItem;
        item->setMeshFile(archivo);
        item->setTextureImage(textura);
        item->setScalingAbsolute(false);
        item->setScaling(escala);
        item->setPosition(centro);
        item->setShadowCasting(false);
        grafico->addCustomItem(item); // pasa a ser del gráfico
    }
    for (const TEscena3D::TRotulo& r : e.GetRotulos())
    {
        auto* l = new QCustom3DLabel;
        l->setText(QString::fromStdString(r.texto));
        l->setPosition(QVector3D(float(r.punto.x), float(r.punto.y), float(r.punto.z)));
        l->setFacingCamera(true);
        l->setBorderEnabled(false);
        l->setScaling(QVector3D(1.0f, 1.0f, 1.0f));
        grafico->addCustomItem(l);
    }
}

void TGrafico3D::SetTransparencia(int transparencia)
{
    if (serie == nullptr)
    {
        return;
    }
    TAjustesSuperficie a;
    // Transparency is clamped to 0..100, and TAjustesSuperficie::Opacidad turns it into alpha.
    a.transparencia = std::clamp(transparencia, 0, 100);
    const int alfa = a.Opacidad();
    // The three colours sit at stops 0, 0.5 and 1; with the object-gradient style, they span the
    // surface from its lowest to its highest value.
    QLinearGradient g(0, 0, 1, 100);
    for (int k = 0; k < 3; ++k)
    {
        QColor c = ColorAQColor(colores[k]);
        c.setAlpha(alfa);
        g.setColorAt(0.5 * k, c);
    }
    serie->setBaseGradient(g);
}

void TGrafico3D::AplicarZoom()
{
    if (grafico != nullptr)
    {
        // The camera zoom takes the view's whole-number zoom.
        grafico->scene()->activeCamera()->setZoomLevel(float(vista.GetZoomEntero()));
    }
}

void TGrafico3D::SetEjes(bool visibles, int tamanoTexto)
{
    ejes = visibles;
    if (grafico == nullptr)
    {
        return;
    }
    Q3DTheme* t = grafico->activeTheme();
    QFont letra = t->font();
    // For example, size 12 gives 30 points; sizes below 1 count as 1, giving 2.5 points.
    letra.setPointSizeF(std::max(1, tamanoTexto) * 2.5);
    t->setFont(letra);
    // Hidden axes keep their labels but draw them transparent.
    t->setLabelTextColor(visibles ? QColor(Qt::black) : QColor(Qt::transparent));
    t->setLabelBackgroundEnabled(false);
    t->setLabelBorderEnabled(false);
    for (QValue3DAxis* a : {grafico->axisX(), grafico->axisY(), grafico->axisZ()})
    {
        a->setTitleVisible(visibles);
    }
}

void TGrafico3D::SetLeyenda(bool visible)
{
    leyenda = visible;
    // Uses the same rule as Mostrar: the panel is visible only with the option on and at least one
    // legend present.
    panelLeyenda->setVisible(leyenda && !panelLeyenda->GetLeyendas().empty());
}

QAction* TGrafico3D::OrdenLeyenda(QToolBar* barra)
{
    QAction* a = Orden(barra, "Mostrar/Ocultar la Leyenda de Colores", "Ley");
    a->setCheckable(true);
    a->setChecked(leyenda);
    connect(a, &QAction::toggled, this, &TGrafico3D::SetLeyenda);
    return a;
}

void TGrafico3D::SetParedes(bool visibles)
{
    paredes = visibles;
    AplicarParedes();
}

void TGrafico3D::AplicarParedes()
{
    if (grafico == nullptr)
    {
        return;
    }
    // While rotating, the view decides from the normal setting; otherwise the setting is used as
    // is.
    const bool ver = vista.Rotando() ? vista.GetParedesAlRotar(paredes) : paredes;
    grafico->activeTheme()->setBackgroundEnabled(ver);
    grafico->activeTheme()->setGridEnabled(ver);
}

void TGrafico3D::Rotar(int sentido)
{
    // If the view stops rotating here, the timer keeps running until the next Paso sees that and
    // stops it.
    vista.Rotar(sentido);
    AplicarParedes();
    SetRetardo(vista.GetRetardo());
    if (vista.Rotando() && grafico != nullptr)
    {
        reloj->start();
    }
}

void TGrafico3D::Detener()
{
    reloj->stop();
    vista.Detener();
    AplicarParedes();
}

bool TGrafico3D::Rotando() const
{
    // Reports the timer, so it is false without a graph even if the view is rotating.
    return reloj->isActive();
}

void TGrafico3D::SetRetardo(int ms)
{
    // For example, 0 or 5 ms become 10 ms.
    reloj->setInterval(std::max(ms, kRetardoMinimo));
}

double TGrafico3D::GetAngulo() const
{
    return grafico != nullptr ? grafico->scene()->activeCamera()->xRotation() : 0.0;
}

int TGrafico3D::GetObjetos() const
{
    // The single surface series plus every custom item (meshes and labels).
    return grafico != nullptr ? int(grafico->seriesList().size() + grafico->customItems().size())
                              : 0;
}

void TGrafico3D::Paso()
{
    // Also stops the timer when the view has stopped rotating, which covers a stop made through
    // Rotar.
    if (grafico == nullptr || !vista.Rotando())
    {
        reloj->stop();
        return;
    }
    Q3DCamera* c = grafico->scene()->activeCamera();
    // The view computes the next angle from the camera's current one.
    c->setXRotation(float(vista.Paso(c->xRotation())));
}

QImage TGrafico3D::Imagen(QSize tamano) const
{
    if (grafico == nullptr)
    {
        return {};
    }
    // An invalid size renders at the graph's current size.
    const QImage imagen = grafico->renderToImage(0, tamano.isValid() ? tamano : grafico->size());
    // The legends are drawn onto the image only when the legend option is on.
    return leyenda ? ConLeyendas(imagen, panelLeyenda->GetLeyendas()) : imagen;
}

void TGrafico3D::GuardarImagen(const std::string& archivo) const
{
    GuardarPNG(Imagen(), archivo);
}

void TGrafico3D::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The graph is created on the first show; later calls return immediately.
    Iniciar();
}

void TGrafico3D::hideEvent(QHideEvent* evento)
{
    Detener();
    QWidget::hideEvent(evento);
}

QAction* TGrafico3D::Orden(QToolBar* barra, const QString& texto, const QString& corto)
{
    // Las órdenes de nombre inglés muestran su pista en español.
    static const std::pair<const char*, const char*> pistas[] = {
        {"Zoom In", "Acercar"},
        {"Zoom Out", "Alejar"},
        {"Zoom Extend", "Ver toda la red"},
        {"Zoom Ext", "Ver toda la red"},
        {"XYZ", "Mostrar/Ocultar Ejes"},
        {"Open GL/Normal", "Dibujar con OpenGL o sin él"},
        {"OpenGL Si/No", "OpenGL sí/no"}};
    QString pista = texto;
    // Exact matches only; any other text is used as its own tooltip.
    for (const auto& [nombre, espanol] : pistas)
    {
        if (texto == nombre)
        {
            pista = espanol;
        }
    }
    QAction* a = barra->addAction(corto);
    a->setToolTip(pista);
    a->setObjectName(texto);
    return a;
}

void TGrafico3D::Dibujar(const std::function<TEscena3D()>& escena, int tamanoTextoEjes)
{
    // A failed start has already been notified by Iniciar.
    if (!Iniciar())
    {
        return;
    }
    try
    {
        Mostrar(escena());
        // The axes are reapplied with the requested text size, keeping their current visibility.
        SetEjes(GetEjes(), tamanoTextoEjes);
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}

void TGrafico3D::GuardarImagenComo(TPreguntas& preguntas) const
{
    const std::optional<std::string> archivo =
        preguntas.ArchivoGuardar("Guardar imagen", "Imagen PNG (*.png)");
    // Cancelling or giving an empty name does nothing.
    if (!archivo || archivo->empty())
    {
        return;
    }
    try
    {
        GuardarImagen(TControlGUI::ConExtension(*archivo, "png"));
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
    }
}
