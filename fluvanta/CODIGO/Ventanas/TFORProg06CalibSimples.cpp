/*
 * Calibration window. From a measured flow, a diameter, a length, a total head, a minor-loss
 * coefficient and a fluid, it finds the pipe's absolute roughness and marks the matching point on
 * a Moody diagram in a second tab. Calcular reads its seven fields itself rather than through
 * LeerCampos, throwing TErrorFluvanta at the first unreadable one. It then validates and runs
 * TCalibracionSimples and updates the result, the chart point and the Ks/D label. The chart, the
 * label and its blue marker change only after a successful run.
 */
#include "Ventanas/TFORProg06CalibSimples.h"

#include "Nucleo/TCalibracionSimples.h"
#include "Ventanas/TGraficoMoody.h"
#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TErrorFluvanta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::Q;

TFORProg06CalibSimples::TFORProg06CalibSimples(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Calibraciòn De Tuberías Simples"),
                       QStringLiteral("Cargar\nEjemplo 6.1"),
                       padre)
{
    auto* datos = new QGroupBox(QStringLiteral("Datos"), this);
    auto* rejilla = new QGridLayout(datos);
    txtCaudal_ = CrearCampo(rejilla, 0, QStringLiteral("Caudal"), "txtCaudal", "Caudal");
    txtDiametro_ = CrearCampo(rejilla, 1, QStringLiteral("Diámetro"), "txtDiametro", "Diámetro");
    txtLongitud_ = CrearCampo(rejilla, 2, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    txtHtotal_ = CrearCampo(rejilla, 3, QStringLiteral("Cabeza total"), "txtHtotal", "Cabeza");
    txtCoefMenores_ = CrearCampo(rejilla, 4, QStringLiteral("Coeficiente de\npérdidas menores"),
                                 "txtCoefMenores");

    auto* resultado = new QGroupBox(QStringLiteral("RESULTADO"), this);
    auto* rejillaR = new QGridLayout(resultado);
    txtResultado_ = CrearResultado(rejillaR, 0, QStringLiteral("Rugosidad absoluta (Ks)"),
                                   "txtResultado", QStringLiteral("Milímetros"));
    // The button spans all three columns of the result grid, under the roughness row.
    auto* btnMoody = new QPushButton(QStringLiteral("Ver Diagrama de Moody"), this);
    btnMoody->setObjectName(QStringLiteral("btnMoody"));
    rejillaR->addWidget(btnMoody, 1, 0, 1, 3);

    auto* paginaDatos = new QWidget(this);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    izquierda->addWidget(resultado);
    auto* filaDatos = new QHBoxLayout(paginaDatos);
    filaDatos->addLayout(izquierda);
    filaDatos->addWidget(CrearGrupoFluido(), 0, Qt::AlignTop);

    auto* paginaMoody = new QWidget(this);
    auto* columnaMoody = new QVBoxLayout(paginaMoody);
    auto* filaEtiqueta = new QHBoxLayout;
    // A 10-pixel blue square beside the Ks/D label, hidden until the first successful calculation.
    lblMarcador_ = new QLabel(this);
    lblMarcador_->setFixedSize(10, 10);
    lblMarcador_->setStyleSheet(QStringLiteral("QLabel { background: blue; }"));
    lblMarcador_->setVisible(false);
    lblKsD_ = new QLabel(this);
    lblKsD_->setObjectName(QStringLiteral("lblKsD"));
    filaEtiqueta->addWidget(lblMarcador_);
    filaEtiqueta->addWidget(lblKsD_);
    filaEtiqueta->addStretch();
    grafico_ = new TGraficoMoody(this);
    grafico_->setMinimumSize(640, 440);
    columnaMoody->addLayout(filaEtiqueta);
    columnaMoody->addWidget(grafico_);

    // The data page is added first and the Moody page second, so index 1 is the chart page that
    // btnMoody opens.
    paginas_ = new QTabWidget(this);
    paginas_->addTab(paginaDatos, QStringLiteral("Calibración"));
    paginas_->addTab(paginaMoody, QStringLiteral("Diagrama de Moody"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());
    connect(btnMoody, &QPushButton::clicked, this, [this] { paginas_->setCurrentIndex(1); });
    Terminar();
}

void TFORProg06CalibSimples::Calcular()
{
    lblEstado_->clear();
    // Lectura en orden; cada nombre aparece en el mensaje si su texto no es un número.
    const std::vector<std::pair<QLineEdit*, const char*>> campos{
        {txtCaudal_, "Caudal"},           {txtDiametro_, "Diámetro"},
        {txtLongitud_, "Longitud"},       {txtHtotal_, "Cabeza"},
        {txtDensidad_, "Densidad"},       {txtViscosidad_, "Viscosidad"},
        {txtCoefMenores_, "Coef_menores"}};
    std::vector<double> x;
    // The loop stops at the first field that is not a number. The exception carries that field's
    // name and its text, and no result is changed.
    for (const auto& [campo, nombre] : campos)
    {
        const auto valor = Numero(campo->text());
        if (!valor)
        {
            throw TErrorFluvanta(std::string("Error al leer los datos: No se encuentra ") + nombre
                                 + "\n'" + UtilidadesInterfaz::S(campo->text())
                                 + "' no es un valor real válido");
        }
        x.push_back(*valor);
    }
    // x follows the order of campos. The coefficient is last (x[6]) and is the only value not
    // passed through Medida.
    const TDatosCalibracionSimples datos{Medida(txtCaudal_, x[0]),
                                         Medida(txtDiametro_, x[1]),
                                         Medida(txtLongitud_, x[2]),
                                         Medida(txtHtotal_, x[3]),
                                         Medida(txtDensidad_, x[4]),
                                         Medida(txtViscosidad_, x[5]),
                                         x[6]};
    // Validar is static and runs on the data before the calibration object is built.
    TCalibracionSimples::Validar(datos);
    const TCalibracionSimples calibracion(datos);
    double ks = 0;
    // A failing calculation fills the result field with question marks and rethrows, so the error
    // still reaches whoever called Calcular. The chart and the Ks/D label keep their previous
    // state.
    try
    {
        ks = calibracion.Calcular();
    }
    catch (const TErrorFluvanta&)
    {
        MostrarFallo({txtResultado_}, QStringLiteral("??????????"));
        throw;
    }
    // ks is multiplied by 1000 for the millimetre field, and Ks/D divides ks by the diameter's
    // SI() value. For example, ks 0.0003 with a 1.2 m diameter shows 0.3 mm and Ks/D 0.00025.
    MostrarResultado(txtResultado_, ks * 1000);
    // The Moody point comes from the calibration's own Reynolds number and friction factor, not
    // from the values on screen.
    grafico_->MarcarPunto(calibracion.CalcularReynolds(), calibracion.CalcularFfriccion());
    lblKsD_->setText(QStringLiteral("Ks/D = ")
                     + Q(entorno_.formato.FormatoCifras(4, ks / datos.diametro.SI())));
    lblMarcador_->setVisible(true);
}

void TFORProg06CalibSimples::CargarEjemplo()
{
    // The example has no rugosity input, since roughness is the unknown here; the length is given
    // in kilometres.
    PonerTexto(txtDiametro_, 1200, "Milímetros");
    PonerTexto(txtLongitud_, 2.8, "Kilómetros");
    PonerTexto(txtCoefMenores_, 16.4);
    PonerTexto(txtCaudal_, 3.72, "Metro^3/segundo");
    PonerTexto(txtHtotal_, 32, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
}
