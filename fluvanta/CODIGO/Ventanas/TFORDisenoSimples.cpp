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
    auto* datos = new QGroupBox(QStringLiteral("Datos de la tubería"), this);
    auto* rejilla = new QGridLayout(datos);
    txtRugosidad_ =
        CrearCampo(rejilla, 0, QStringLiteral("Rugosidad"), "txtRugosidad", "Rugosidad");
    txtLongitud_ = CrearCampo(rejilla, 1, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    txtCoefMenores_ = CrearCampo(rejilla, 2, QStringLiteral("Coeficiente de\npérdidas menores"),
                                 "txtCoefMenores");
    txtHTotal_ = CrearCampo(rejilla, 3, QStringLiteral("Cabeza total (H)"), "txtHTotal", "Cabeza");
    txtHLlegada_ =
        CrearCampo(rejilla, 4, QStringLiteral("Cabeza de llegada (z2)"), "txtHLlegada", "Cabeza");
    txtCaudal_ = CrearCampo(rejilla, 5, QStringLiteral("Caudal de diseño"), "txtCaudal", "Caudal");

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Resultado"), this);
    auto* filaTipo = new QHBoxLayout(tipo);
    rbReal_ = new QRadioButton(QStringLiteral("Real"), this);
    rbReal_->setObjectName(QStringLiteral("rbReal"));
    rbComercial_ = new QRadioButton(QStringLiteral("Comercial"), this);
    rbComercial_->setObjectName(QStringLiteral("rbComercial"));
    rbComercial_->setChecked(true);
    filaTipo->addWidget(rbReal_);
    filaTipo->addWidget(rbComercial_);
    panelReal_ = CrearPanel(QStringLiteral("Resultados para diámetro real"), "Real", real_);
    panelComercial_ =
        CrearPanel(QStringLiteral("Resultados para diámetro comercial"), "Comercial", comercial_);
    connect(rbReal_, &QRadioButton::toggled, this, [this] { MostrarPanel(); });

    auto* fluido = CrearGrupoFluido();
    paginaDiametros_ = CrearPaginasDiseno({datos, fluido}, {tipo, panelReal_, panelComercial_});
    MostrarPanel();
    Terminar();
}

QGroupBox* TFORDisenoSimples::CrearPanel(const QString& titulo,
                                         const char* sufijo,
                                         std::vector<QLineEdit*>& campos)
{
    auto* panel = new QGroupBox(titulo, this);
    auto* rejilla = new QGridLayout(panel);
    const auto nombre = [&](const char* base)
    {
        return QByteArray(base) + sufijo;
    };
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
    const auto v = LeerCampos({{txtRugosidad_, QStringLiteral("rugosidad")},
                               {txtLongitud_, QStringLiteral("longitud")},
                               {txtCoefMenores_, QStringLiteral("coeficiente de pérdidas menores")},
                               {txtHTotal_, QStringLiteral("cabeza total")},
                               {txtHLlegada_, QStringLiteral("cabeza de llegada")},
                               {txtCaudal_, QStringLiteral("caudal")},
                               {txtDensidad_, QStringLiteral("densidad")},
                               {txtViscosidad_, QStringLiteral("viscosidad")}});
    if (!v)
    {
        return;
    }
    const auto& x = *v;
    TDatosDisenoSimples datos{
        Medida(txtRugosidad_, x[0]), Medida(txtLongitud_, x[1]),   x[2],
        Medida(txtHTotal_, x[3]),    Medida(txtHLlegada_, x[4]),   Medida(txtCaudal_, x[5]),
        Medida(txtDensidad_, x[6]),  Medida(txtViscosidad_, x[7]), {}};
    TDisenoSimples::Validar(datos);
    datos.diametros = paginaDiametros_->DiametrosEnMetros();
    const auto r = programa_ == TPrograma::DisSimples
                       ? TDisenoSimples(std::move(datos)).Calcular()
                       : TDisenoSimplesAltas(std::move(datos)).Calcular();
    const QString precision = Q(entorno_.formato.Texto(UntHydraulicUtils::PRECISION_COMPROBACION));
    lblEstado_->setText(
        programa_ == TPrograma::DisSimples
            ? QStringLiteral("Iteraciones: %1; Precision: %2").arg(r.iteraciones).arg(precision)
            : QStringLiteral("Iteraciones: %1; Precisión: %2").arg(r.iteraciones).arg(precision));
    MostrarAvisos(r.avisos);
    if (!r.Exito())
    {
        MostrarFallo(real_);
        MostrarFallo(comercial_);
        entorno_.notificador.Error(QStringLiteral("Tipo de error: ") + Q(r.error));
        return;
    }
    const auto mostrar = [this](const std::vector<QLineEdit*>& campos, const TResultadoDiametro& d)
    {
        MostrarResultado(campos[0], d.diametro * 1000);
        MostrarResultado(campos[1], d.caudal * 1000);
        MostrarResultado(campos[2], d.velocidad);
        MostrarResultado(campos[3], d.perdidasFriccion);
        MostrarResultado(campos[4], d.perdidasMenores);
        MostrarResultado(campos[5], d.reynolds);
    };
    mostrar(real_, r.real);
    mostrar(comercial_, r.comercial);
}

void TFORDisenoSimples::CargarEjemplo()
{
    const bool programa4 = programa_ == TPrograma::DisSimples;
    PonerTexto(txtRugosidad_, 1.5e-4, "Metros");
    PonerTexto(txtLongitud_, programa4 ? 150 : 17, "Metros");
    PonerTexto(txtCoefMenores_, programa4 ? 3.3 : 4.3);
    PonerTexto(txtHTotal_, 2.2, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    if (programa4)
    {
        PonerTexto(txtCaudal_, 120, "Litros por segundo");
    }
    else
    {
        PonerTexto(txtCaudal_, 0.12, "Metro^3/segundo");
    }
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 999.3);
    PonerTexto(txtViscosidad_, 1.17e-3);
}
