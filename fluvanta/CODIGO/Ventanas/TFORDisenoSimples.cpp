/*
 * Window for the two simple-pipe design programs, which differ in title, status text, example data
 * and the calculator used. The constructor builds the design and fluid groups, a Real/Comercial
 * choice and two result panels of six fields each, and adds them to the pages along with the
 * diameter page. Calcular reads the fields, adds the diameters from that page, runs the chosen
 * calculator and fills both panels; the radio choice only decides which panel is visible.
 */
#include "Ventanas/TFORDisenoSimples.h"

#include "Nucleo/TDisenoSimples.h"
#include "Nucleo/TDisenoSimplesAltas.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using UtilidadesInterfaz::Q;

TFORDisenoSimples::TFORDisenoSimples(TPrograma programa, TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(
        entorno,
        programa == TPrograma::DisSimples
            ? QStringLiteral("Diseño de Tuberías Simples")
            : QStringLiteral("Diseño de Tuberías Simples con Altas Pérdidas Menores"),
        QStringLiteral("Cargar\nEjemplo 2.3"),
        padre)
    , programa_(programa)
{
    auto* datos = CrearGrupoDiseno(campos_);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Resultado"), this);
    auto* filaTipo = new QHBoxLayout(tipo);
    rbReal_ = new QRadioButton(QStringLiteral("Real"), this);
    rbReal_->setObjectName(QStringLiteral("rbReal"));
    rbComercial_ = new QRadioButton(QStringLiteral("Comercial"), this);
    rbComercial_->setObjectName(QStringLiteral("rbComercial"));
    // Comercial is checked by default, so the commercial panel is the one shown first.
    rbComercial_->setChecked(true);
    filaTipo->addWidget(rbReal_);
    filaTipo->addWidget(rbComercial_);
    panelReal_ = CrearPanel(QStringLiteral("Resultados para diámetro real"), "Real", real_);
    panelComercial_ =
        CrearPanel(QStringLiteral("Resultados para diámetro comercial"), "Comercial", comercial_);
    // One connection is enough: the two buttons are exclusive, so rbReal_ emits toggled both when
    // it becomes checked and when it loses the check to rbComercial_.
    connect(rbReal_, &QRadioButton::toggled, this, [this] { MostrarPanel(); });

    auto* fluido = CrearGrupoFluido();
    paginaDiametros_ = CrearPaginasDiseno({datos, fluido}, {tipo, panelReal_, panelComercial_});
    // Called directly because setChecked ran before the connection existed, so no signal has set
    // the initial visibility.
    MostrarPanel();
    Terminar();
}

QGroupBox* TFORDisenoSimples::CrearPanel(const QString& titulo,
                                         const char* sufijo,
                                         std::vector<QLineEdit*>& campos)
{
    auto* panel = new QGroupBox(titulo, this);
    auto* rejilla = new QGridLayout(panel);
    // Object names are the base plus the suffix, e.g. "txtDiametro" + "Real" gives
    // "txtDiametroReal", which keeps the two panels' fields distinct.
    const auto nombre = [&](const char* base)
    {
        return QByteArray(base) + sufijo;
    };
    // Calcular writes campos[0] to campos[5] by index, so the order of this vector must not
    // change; the Reynolds field has no unit.
    campos = {
        CrearResultado(rejilla, 0, QStringLiteral("Diámetro"), nombre("txtDiametro"),
                       QStringLiteral("Milímetros")),
        CrearResultado(rejilla, 1, QStringLiteral("Caudal"), nombre("txtCaudal"),
                       QStringLiteral("Litros por segundo")),
        CrearResultado(rejilla, 2, QStringLiteral("Velocidad"), nombre("txtVelocidad"),
                       QStringLiteral("Metros / Segundo")),
        CrearResultado(rejilla, 3, QStringLiteral("Pérdidas por fricción"),
                       nombre("txtPerdidasFriccion"), QStringLiteral("Metros de agua")),
        CrearResultado(rejilla, 4, QStringLiteral("Pérdidas menores"), nombre("txtPerdidasMenores"),
                       QStringLiteral("Metros de agua")),
        CrearResultado(rejilla, 5, QStringLiteral("Número de Reynolds"), nombre("txtReynolds"))};
    return panel;
}

void TFORDisenoSimples::MostrarPanel()
{
    panelReal_->setVisible(rbReal_->isChecked());
    panelComercial_->setVisible(!rbReal_->isChecked());
}

void TFORDisenoSimples::Calcular()
{
    lblEstado_->clear();
    auto datos = LeerDatosDiseno(campos_);
    if (!datos)
    {
        return;
    }
    // The diameters come from the diameter page, in metres, and overwrite this member of the data
    // that was read.
    datos->diametros = paginaDiametros_->DiametrosEnMetros();
    const auto r = programa_ == TPrograma::DisSimples
                       ? TDisenoSimples(std::move(*datos)).Calcular()
                       : TDisenoSimplesAltas(std::move(*datos)).Calcular();
    const QString precision = Q(entorno_.formato.Texto(UntHydraulicUtils::PRECISION_COMPROBACION));
    lblEstado_->setText(
        programa_ == TPrograma::DisSimples
            ? QStringLiteral("Iteraciones: %1; Precision: %2").arg(r.iteraciones).arg(precision)
            : QStringLiteral("Iteraciones: %1; Precisión: %2").arg(r.iteraciones).arg(precision));
    MostrarAvisos(r.avisos);
    // On failure both panels get the failure mark, since either may be visible, and no result
    // values are written.
    if (!r.Exito())
    {
        MostrarFallo(real_);
        MostrarFallo(comercial_);
        entorno_.notificador.Error(QStringLiteral("Tipo de error: ") + Q(r.error));
        return;
    }
    // Scales to the panel units: metres to millimetres and m³/s to L/s, both ×1000. For example, a
    // diameter of 0.3 shows 300 and a flow of 0.12 shows 120.
    const auto mostrar = [this](const std::vector<QLineEdit*>& campos, const TResultadoDiametro& d)
    {
        MostrarResultado(campos[0], d.diametro * 1000);
        MostrarResultado(campos[1], d.caudal * 1000);
        MostrarResultado(campos[2], d.velocidad);
        MostrarResultado(campos[3], d.perdidasFriccion);
        MostrarResultado(campos[4], d.perdidasMenores);
        MostrarResultado(campos[5], d.reynolds);
    };
    // Both panels are filled even though one is hidden, so switching the radio choice shows
    // results without recalculating.
    mostrar(real_, r.real);
    mostrar(comercial_, r.comercial);
}

void TFORDisenoSimples::CargarEjemplo()
{
    // The same flow is given as 120 L/s for program 4 and as 0.12 m³/s for program 5, which also
    // uses length 17 and coefficient 4.3.
    const bool programa4 = programa_ == TPrograma::DisSimples;
    PonerTexto(campos_.rugosidad, 1.5e-4, "Metros");
    PonerTexto(campos_.longitud, programa4 ? 150 : 17, "Metros");
    PonerTexto(campos_.coefMenores, programa4 ? 3.3 : 4.3);
    PonerTexto(campos_.cabezaTotal, 2.2, "Metros de agua");
    PonerTexto(campos_.cabezaLlegada, 0, "Metros de agua");
    if (programa4)
    {
        PonerTexto(campos_.caudal, 120, "Litros por segundo");
    }
    else
    {
        PonerTexto(campos_.caudal, 0.12, "Metro^3/segundo");
    }
    // The fluid is set to "Otro" before density and viscosity are written.
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 999.3);
    PonerTexto(txtViscosidad_, 1.17e-3);
}
