/*
 * Edits the geometry of one tank of the network: either a prism (height, width, length) or a
 * cylinder (height, diameter), with a unit chooser beside each number. The constructor builds both
 * panels from the two field tables, then Mostrar loads the tank's current type and values. After
 * that, the radio buttons only swap which panel is visible. Widgets are found again by object
 * name, so the table names tie NuevoCampo, Campo, Unidad, Mostrar and Aplicar together. On
 * "Aceptar", Aplicar stores the chosen units, checks the numbers of the visible panel and writes
 * them to the network; the dialog closes only if that succeeded.
 */
#include "Presentacion/Ventanas/TFORGeometria.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TUnidades.h"
#include "Logica/TControlRed.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Presentacion/TControlGUI.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// Nombre del campo, clave de su unidad y mensaje de un valor no válido.
struct TDefCampo
{
    // Suffix of the "campo"/"unidad" object names; it must differ across both tables, which is why
    // the two heights are "AltoPrisma" and "AltoCilindro" although both show the label "Alto".
    const char* nombre;
    const char* etiqueta;
    // Together with variable, the key pair used to list the units, preselect the current one and
    // store the chosen one.
    const char* tipo;
    const char* variable;
    // Text thrown by Aplicar when this field holds the first invalid number.
    const char* mensaje;
};

// Order matters: Aplicar pushes values in table order, so valores[0] is the height, [1] the width
// and [2] the length.
constexpr TDefCampo kCamposPrisma[] = {
    {"AltoPrisma", "Alto", "PRISMA_PLANO", "ALTURA", "El valor de alto del prisma no es válido"},
    {"Ancho", "Ancho", "PRISMA_PLANO", "ANCHO", "El valor del ancho del prisma no es válido"},
    {"Largo", "Largo", "PRISMA_PLANO", "LARGO", "El valor del largo del prisma no es válido"},
};

// Same rule for the cylinder: valores[0] is the height and [1] the diameter.
constexpr TDefCampo kCamposCilindro[] = {
    {"AltoCilindro", "Alto", "CILINDRO", "ALTURA", "El valor del alto del cilindro no es válido"},
    {"Diametro", "Diametro", "CILINDRO", "DIAMETRO",
     "El valor del diámetro del cilindro no es válido"},
};

// Looks up the tank by id in the GUI's network and returns its geometry, which GetTipoGeometria
// uses to decide which panel to load.
const TGenericGeometriaTanque& Geometria(TControlGUI& gui, const std::string& id)
{
    return gui.GetRed().GetTanque(id)->GetGeometria();
}
} // namespace

TFORGeometria::TFORGeometria(TControlGUI& gui_, std::string tanqueID, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , tanque(std::move(tanqueID))
    , prismatico(new QRadioButton("Prismático"))
    , cilindrico(new QRadioButton("Cilíndrico"))
    , panelPrisma(new QWidget(this))
    , panelCilindro(new QWidget(this))
{
    setWindowTitle("Geometría");
    auto* capa = new QVBoxLayout(this);
    auto* grupo = new QGroupBox("Tipo de geometría", this);
    auto* opciones = new QHBoxLayout(grupo);
    opciones->addWidget(prismatico);
    opciones->addWidget(cilindrico);
    // Only an initial default; Mostrar below replaces it with the tank's real type.
    prismatico->setChecked(true);
    capa->addWidget(grupo);

    auto* formaPrisma = new QFormLayout(panelPrisma);
    for (const TDefCampo& c : kCamposPrisma)
    {
        formaPrisma->addRow(c.etiqueta, NuevoCampo(c.nombre, c.tipo, c.variable, panelPrisma));
    }
    auto* formaCilindro = new QFormLayout(panelCilindro);
    for (const TDefCampo& c : kCamposCilindro)
    {
        formaCilindro->addRow(c.etiqueta, NuevoCampo(c.nombre, c.tipo, c.variable, panelCilindro));
    }
    capa->addWidget(panelPrisma);
    capa->addWidget(panelCilindro);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    capa->addWidget(botones);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(botones, &QDialogButtonBox::accepted, this,
            [this]
            {
                if (Aplicar())
                {
                    accept();
                }
            });
    // Only prismatico is connected: the two buttons are sibling radio buttons in one group box, so
    // checking either one also toggles prismatico.
    connect(prismatico, &QRadioButton::toggled, this, &TFORGeometria::CambiarOpcion);
    // Runs after every field exists, since Mostrar finds the line edits by name.
    Mostrar();
}

QWidget* TFORGeometria::NuevoCampo(const QString& nombre,
                                   const char* tipo,
                                   const char* variable,
                                   QWidget* padre)
{
    auto* fila = new QWidget(padre);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* campo = new QLineEdit(fila);
    // The prefixes let Campo and Unidad reach this widget later through findChild on the dialog,
    // which searches all descendants, including those inside the panels.
    campo->setObjectName("campo" + nombre);
    auto* unidad = new QComboBox(fila);
    unidad->setObjectName("unidad" + nombre);
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    const TUnidades& unidades = v.GetUnidades(tipo, variable);
    // The unit list is 1-based: indexes 1 through Count inclusive.
    for (int i = 1; i <= unidades.Count(); ++i)
    {
        unidad->addItem(QString::fromStdString(unidades.En(i)->GetID()));
    }
    // Preselects the unit currently in use for this key pair.
    unidad->setCurrentText(QString::fromStdString(v.GetUnidad(tipo, variable)));
    capa->addWidget(campo, 1);
    capa->addWidget(unidad);
    return fila;
}

QLineEdit* TFORGeometria::Campo(const QString& nombre) const
{
    return findChild<QLineEdit*>("campo" + nombre);
}

QComboBox* TFORGeometria::Unidad(const QString& nombre) const
{
    return findChild<QComboBox*>("unidad" + nombre);
}

std::string TFORGeometria::GetTipoGeometria() const
{
    return Geometria(gui, tanque).GetTipo();
}

void TFORGeometria::Mostrar()
{
    TControlRed& red = gui.GetFachada().GetControlRed();
    // Any type other than "CILINDRO" is treated as a prism. Only the fields of that type are
    // filled, so the other panel starts empty.
    const bool cilindro = GetTipoGeometria() == "CILINDRO";
    if (cilindro)
    {
        cilindrico->setChecked(true);
        Campo("AltoCilindro")
            ->setText(QString::fromStdString(FormatearNumero(red.GetAlturaCilindro(tanque))));
        Campo("Diametro")
            ->setText(QString::fromStdString(FormatearNumero(red.GetDiametroCilindro(tanque))));
    }
    else
    {
        prismatico->setChecked(true);
        Campo("AltoPrisma")
            ->setText(QString::fromStdString(FormatearNumero(red.GetAlturaPrisma(tanque))));
        Campo("Ancho")->setText(
            QString::fromStdString(FormatearNumero(red.GetAnchoPrisma(tanque))));
        Campo("Largo")->setText(
            QString::fromStdString(FormatearNumero(red.GetLargoPrisma(tanque))));
    }
    // Needed because setChecked may not change the state (for example, prism already checked), and
    // then toggled is not emitted.
    CambiarOpcion();
}

void TFORGeometria::CambiarOpcion()
{
    panelPrisma->setVisible(prismatico->isChecked());
    panelCilindro->setVisible(!prismatico->isChecked());
}

bool TFORGeometria::Aplicar()
{
    const bool prisma = prismatico->isChecked();
    try
    {
        // Las unidades elegidas quedan aunque un número no valga.
        TControladora& f = gui.GetFachada();
        // Local to each call, so numbers from an earlier failed attempt never remain.
        std::vector<double> valores;
        const auto leer = [&](const auto& campos)
        {
            for (const TDefCampo& c : campos)
            {
                f.SetUnidad(c.tipo, c.variable, Unidad(c.nombre)->currentText().toStdString());
            }
            for (const TDefCampo& c : campos)
            {
                const auto x = IntentarLeerNumero(Campo(c.nombre)->text().trimmed().toStdString());
                // Rejects text that does not parse, infinities, NaN and anything not above zero.
                // For example, "0" or "-3" in Ancho throws that field's message and stops at the
                // first bad field.
                if (!x || !std::isfinite(*x) || *x <= 0.0)
                {
                    throw TExcepcion(c.mensaje);
                }
                valores.push_back(*x);
            }
        };
        TControlRed& red = f.GetControlRed();
        if (prisma)
        {
            leer(kCamposPrisma);
            // SetPrisma takes length, width, height: with height 2, width 3 and length 5, valores
            // is {2, 3, 5} and the call passes 5, 3, 2.
            red.SetPrisma(tanque, valores[2], valores[1], valores[0]);
        }
        else
        {
            leer(kCamposCilindro);
            // SetCilindro takes diameter then height: height 4 and diameter 1.5 give valores {4,
            // 1.5}, and the call passes 1.5, 4.
            red.SetCilindro(tanque, valores[1], valores[0]);
        }
        // Reached only when the network accepted the values.
        gui.MarcarModificada();
        return true;
    }
    catch (const std::exception& e)
    {
        // Any failure, from parsing or from the network, is shown. Returning false keeps the
        // dialog open, because the Ok handler only calls accept on true.
        Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        return false;
    }
}
