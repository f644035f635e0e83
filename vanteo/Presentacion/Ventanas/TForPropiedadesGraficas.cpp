/*
 * Builds the graphic-properties dialog with a gradient page and a network page of spin boxes and
 * color buttons, all seeded from the map settings held by TControlGUI. Controls are found again by
 * object name, which is their label text, so Aplicar depends on those names matching the ones
 * created here. Nothing is written until Aceptar; Aplicar passes the node, arrow and pipe sizes to
 * SetPropiedadesGraficas and writes the rest straight into the settings, and the dialog closes
 * only when that succeeds. Questions go to the TPreguntas given, or when none is given, to one the
 * dialog owns.
 */
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"

#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TPaginaDegrade.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// With a null preguntas_ the dialog makes its own TPreguntasQt, and both the gradient page and
// Preguntas() use that one.
TForPropiedadesGraficas::TForPropiedadesGraficas(TControlGUI& gui_,
                                                 QWidget* padre,
                                                 TPreguntas* preguntas_)
    : QDialog(padre)
    , gui(gui_)
    , preguntasPropias(preguntas_ == nullptr ? std::make_unique<TPreguntasQt>(this) : nullptr)
    , preguntas(preguntas_)
    , paginas(new QTabWidget(this))
    , degrade(new TPaginaDegrade(gui_, preguntas_ == nullptr ? *preguntasPropias : *preguntas_))
{
    setWindowTitle("Configuración de Propiedades Gráficas");
    const TAjustesMapa& a = gui.GetAjustes();
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas);
    paginas->addTab(degrade, "Degradé");
    auto* red = new QWidget;
    auto* capa = new QVBoxLayout(red);
    paginas->addTab(red, "Red");
    paginas->setCurrentIndex(0);
    // Each call adds one group box with a form row per (label, value, maximum); the label is also
    // the spin box's object name, and every box starts its range at -1.
    const auto grupo =
        [&](const char* titulo, std::initializer_list<std::tuple<const char*, int, int>> campos)
    {
        auto* caja = new QGroupBox(titulo, red);
        auto* f = new QFormLayout(caja);
        for (const auto& [nombre, valor, maximo] : campos)
        {
            auto* s = new QSpinBox(caja);
            s->setObjectName(nombre);
            s->setRange(-1, maximo);
            s->setValue(valor);
            f->addRow(nombre, s);
        }
        capa->addWidget(caja);
    };
    grupo("Red", {{"Tamaño de los Nodos", a.tamanoNodo, 50},
                  {"Alto de las flechas", a.altoFlecha, 50},
                  {"Ancho de las flechas", a.anchoFlecha, 50},
                  {"Grosor de los tubos", a.grosorTubo, 20},
                  {"Tamaño del texto de los ejes", a.tamanoTextoEjes, 72}});
    grupo("Curvas y superficie", {{"Niveles de las curvas", a.nivelesContorno, 200},
                                  {"Intervalos en X", a.intervalosX, 500},
                                  {"Intervalos en Y", a.intervalosY, 500},
                                  {"Transparencia", a.transparencia, 100}});
    // Colores del principio, la mitad y el final de los valores de la
    // superficie y las curvas: un botón con la muestra abre la ventana de color.
    auto* caja = red->findChildren<QGroupBox*>().back();
    auto* formulario = static_cast<QFormLayout*>(caja->layout());
    for (const auto& [nombre, valor] :
         {std::pair{"Color inicial", a.colorInicio}, std::pair{"Color medio", a.colorMedio},
          std::pair{"Color final", a.colorFin}})
    {
        auto* b = new QPushButton(caja);
        b->setObjectName(nombre);
        b->setMinimumWidth(60);
        PintarColor(b, valor);
        formulario->addRow(nombre, b);
        // A click asks for a color starting from the button's current one; a cancelled answer
        // keeps the old color.
        connect(b, &QPushButton::clicked, this,
                [this, b, titulo = std::string(nombre)]
                {
                    if (const auto c = Preguntas().Color(titulo, ColorDe(b)))
                    {
                        PintarColor(b, *c);
                    }
                });
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    principal->addWidget(botones);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                // When Aplicar fails the dialog stays open with the user's entries.
                if (Aplicar())
                {
                    accept();
                }
            });
}

TForPropiedadesGraficas::~TForPropiedadesGraficas() = default;

TPreguntas& TForPropiedadesGraficas::Preguntas()
{
    // Uses the given questions when there are any, otherwise the dialog's own.
    return preguntas != nullptr ? *preguntas : *preguntasPropias;
}

QPushButton* TForPropiedadesGraficas::BotonColor(const QString& nombre) const
{
    return findChild<QPushButton*>(nombre);
}

TColor TForPropiedadesGraficas::ColorDe(const QPushButton* boton)
{
    // Reads the dynamic "color" property that PintarColor stores alongside the background style.
    return boton->property("color").value<TColor>();
}

void TForPropiedadesGraficas::PintarColor(QPushButton* boton, TColor c)
{
    boton->setProperty("color", QVariant::fromValue(c));
    boton->setStyleSheet("background-color: " + ColorAQColor(c).name() + ";");
}

QSpinBox* TForPropiedadesGraficas::Campo(const QString& nombre) const
{
    return findChild<QSpinBox*>(nombre);
}

bool TForPropiedadesGraficas::Aplicar()
{
    try
    {
        // The sizes go unclamped to SetPropiedadesGraficas; if it throws, none of the settings
        // below are written.
        gui.SetPropiedadesGraficas(
            Campo("Tamaño de los Nodos")->value(), Campo("Alto de las flechas")->value(),
            Campo("Ancho de las flechas")->value(), Campo("Grosor de los tubos")->value());
        TAjustesMapa& a = gui.GetAjustes();
        // Text size, contour levels and intervals are raised to at least 1 and transparency is
        // held to 0..100, so a -1 from the spin boxes never reaches the settings.
        a.tamanoTextoEjes = std::max(1, Campo("Tamaño del texto de los ejes")->value());
        a.nivelesContorno = std::max(1, Campo("Niveles de las curvas")->value());
        a.intervalosX = std::max(1, Campo("Intervalos en X")->value());
        a.intervalosY = std::max(1, Campo("Intervalos en Y")->value());
        a.transparencia = std::clamp(Campo("Transparencia")->value(), 0, 100);
        a.colorInicio = ColorDe(BotonColor("Color inicial"));
        a.colorMedio = ColorDe(BotonColor("Color medio"));
        a.colorFin = ColorDe(BotonColor("Color final"));
        return true;
    }
    catch (const std::exception& e)
    {
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
