/*
 * Window for checking a simple pipe. The constructor lays out a group of six data fields, the
 * fluid group and five read-only results. Calcular turns the typed values into a
 * TComprobacionSimples run, whose answer fills the results and the status line. Calcular reads the
 * fields through LeerCampos in a fixed order and picks the values by that position, so the list
 * and the indices below must change together. CargarEjemplo only fills the inputs and picks the
 * fluid, without calculating.
 */
#include "Ventanas/TFORProg01CompSimples.h"

#include "Nucleo/TComprobacionSimples.h"
#include "Nucleo/UntHydraulicUtils.h"
#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TextoNumerico.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFORProg01CompSimples::TFORProg01CompSimples(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Comprobación de Tuberías Simples"),
                       QStringLiteral("Cargar\nEjemplo 2.1"),
                       padre)
{
    auto* datos = new QGroupBox(QStringLiteral("Datos de la tubería"), this);
    auto* rejilla = new QGridLayout(datos);
    txtDiametro_ = CrearCampo(rejilla, 0, QStringLiteral("Diámetro"), "txtDiametro", "Diámetro");
    txtRugosidad_ =
        CrearCampo(rejilla, 1, QStringLiteral("Rugosidad"), "txtRugosidad", "Rugosidad");
    txtLongitud_ = CrearCampo(rejilla, 2, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    // The minor-loss coefficient has no units. It gets no unit kind here, and Calcular passes its
    // number to the core as read, without Medida.
    txtCoefMenores_ = CrearCampo(rejilla, 3, QStringLiteral("Coeficiente de\npérdidas menores"),
                                 "txtCoefMenores");
    // Both heads use the pressure unit kind, so the example can give them in metres of water.
    txtHTotal_ =
        CrearCampo(rejilla, 4, QStringLiteral("Cabeza inicial total (H)"), "txtHTotal", "Presión");
    txtHLlegada_ = CrearCampo(rejilla, 5, QStringLiteral("Cabeza final de llegada (z2)"),
                              "txtHLlegada", "Presión");

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* rejillaR = new QGridLayout(resultados);
    txtCaudal_ = CrearResultado(rejillaR, 0, QStringLiteral("Caudal"), "txtCaudal",
                                QStringLiteral("Litros por segundo"));
    txtVelocidad_ = CrearResultado(rejillaR, 1, QStringLiteral("Velocidad"), "txtVelocidad",
                                   QStringLiteral("Metros / Segundo"));
    txtReynolds_ = CrearResultado(rejillaR, 2, QStringLiteral("Número de Reynolds"), "txtReynolds");
    txtPerdidasFriccion_ = CrearResultado(rejillaR, 3, QStringLiteral("Pérdidas por fricción"),
                                          "txtPerdidasFriccion", QStringLiteral("Metros de agua"));
    txtPerdidasMenores_ = CrearResultado(rejillaR, 4, QStringLiteral("Pérdidas menores"),
                                         "txtPerdidasMenores", QStringLiteral("Metros de agua"));

    // Inputs and fluid stack on the left. On the right the results sit at the top, and the stretch
    // pushes the buttons to the bottom.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    izquierda->addWidget(CrearGrupoFluido());
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(resultados);
    derecha->addStretch();
    derecha->addWidget(CrearBotones());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda);
    principal->addLayout(derecha);
    Terminar();
}

void TFORProg01CompSimples::Calcular()
{
    // The status line is cleared first, so a failed read or a failed run never leaves the previous
    // iteration count showing.
    lblEstado_->clear();
    // Values come back in the order listed, from index 0 (diameter) to index 7 (viscosity), and
    // the Medida calls below rely on that order.
    const auto v = LeerCampos({{txtDiametro_, QStringLiteral("diametro")},
                               {txtRugosidad_, QStringLiteral("rugosidad")},
                               {txtLongitud_, QStringLiteral("longitud")},
                               {txtCoefMenores_, QStringLiteral("Coeficiente de pérdidas menores")},
                               {txtHTotal_, QStringLiteral("cabeza inicial total")},
                               {txtHLlegada_, QStringLiteral("cabeza final llegada")},
                               {txtDensidad_, QStringLiteral("densidad")},
                               {txtViscosidad_, QStringLiteral("viscosidad")}});
    // Nothing usable was read, so return with the result fields untouched.
    if (!v)
    {
        return;
    }
    // Each value with units is paired with the field it came from through Medida; (*v)[3], the
    // coefficient, goes in bare.
    const TComprobacionSimples programa(
        {Medida(txtDiametro_, (*v)[0]), Medida(txtRugosidad_, (*v)[1]),
         Medida(txtLongitud_, (*v)[2]), (*v)[3], Medida(txtHTotal_, (*v)[4]),
         Medida(txtHLlegada_, (*v)[5]), Medida(txtDensidad_, (*v)[6]),
         Medida(txtViscosidad_, (*v)[7])});
    programa.Validar();
    const auto r = programa.Calcular();
    // The five result fields are gathered so that a failure can mark them all at once.
    const std::vector<QLineEdit*> campos{txtCaudal_, txtVelocidad_, txtReynolds_,
                                         txtPerdidasFriccion_, txtPerdidasMenores_};
    // On failure the results are marked failed and the core's error text goes to the notifier.
    // Warnings are shown only when the run succeeds.
    if (!r.Exito())
    {
        MostrarFallo(campos);
        entorno_.notificador.Error(UtilidadesInterfaz::Q(r.error));
        return;
    }
    MostrarAvisos(r.avisos);
    // The core's flow is multiplied by 1000 for a field labelled litres per second, so 0.042 shows
    // as 42.
    MostrarResultado(txtCaudal_, r.caudal * 1000);
    MostrarResultado(txtVelocidad_, r.velocidad);
    MostrarResultado(txtReynolds_, r.reynolds);
    MostrarResultado(txtPerdidasFriccion_, r.perdidasFriccion);
    MostrarResultado(txtPerdidasMenores_, r.perdidasMenores);
    // The status line shows the iteration count and the fixed precision constant, formatted by the
    // environment's number format.
    lblEstado_->setText(QStringLiteral("Iteraciones: %1;   Precision: %2;")
                            .arg(r.iteraciones)
                            .arg(UtilidadesInterfaz::Q(entorno_.formato.Texto(
                                UntHydraulicUtils::PRECISION_COMPROBACION))));
}

void TFORProg01CompSimples::CargarEjemplo()
{
    // Each value carries its own unit name, so the diameter is given in millimetres while the
    // rugosity is given in metres.
    PonerTexto(txtDiametro_, 293, "Milímetros");
    PonerTexto(txtRugosidad_, 1.5e-6, "Metros");
    PonerTexto(txtLongitud_, 730, "Metros");
    PonerTexto(txtCoefMenores_, 11.8);
    PonerTexto(txtHTotal_, 43.5, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 20ºC"));
}
