/*
 * Form for the pump a simple pipe needs. H1, Z1, H2, Z2 and the efficiency sit on the left with
 * the pipe data, and the fluid, the results and the buttons sit on the right. Calcular reads
 * twelve fields by position and builds a TPotenciaSimples from them. It then shows the head, the
 * power, the Reynolds number and both losses, or marks all five results failed and passes the
 * core's error to the notifier. CargarEjemplo fills in a worked case and selects the fluid to use.
 */
#include "Ventanas/TFORProg03PotSimples.h"

#include "Nucleo/TPotenciaSimples.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFORProg03PotSimples::TFORProg03PotSimples(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Cálculo de la potencia requerida en tuberías simples"),
                       QStringLiteral("Cargar\nEjemplo 2.2"),
                       padre)
{
    auto* energia = new QGroupBox(QStringLiteral("Datos Energía"), this);
    auto* rejillaE = new QGridLayout(energia);
    txtH1_ = CrearCampo(rejillaE, 0, QStringLiteral("H1"), "txtH1", "Presión");
    txtZ1_ = CrearCampo(rejillaE, 1, QStringLiteral("Z1"), "txtZ1", "Presión");
    txtH2_ = CrearCampo(rejillaE, 2, QStringLiteral("H2"), "txtH2", "Presión");
    txtZ2_ = CrearCampo(rejillaE, 3, QStringLiteral("Z2"), "txtZ2", "Presión");
    // The efficiency is typed as a percentage and has no unit kind, so its number reaches the core
    // unchanged.
    txtEficiencia_ = CrearCampo(rejillaE, 4, QStringLiteral("Eficiencia (%)"), "txtEficiencia");

    auto* tuberia = new QGroupBox(QStringLiteral("Datos Tubería"), this);
    auto* rejilla = new QGridLayout(tuberia);
    txtDiametro_ = CrearCampo(rejilla, 0, QStringLiteral("Diámetro"), "txtDiametro", "Diámetro");
    txtRugosidad_ =
        CrearCampo(rejilla, 1, QStringLiteral("Rugosidad"), "txtRugosidad", "Rugosidad");
    txtLongitud_ = CrearCampo(rejilla, 2, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    txtCoefMenores_ = CrearCampo(rejilla, 3, QStringLiteral("Coeficiente de\npérdidas menores"),
                                 "txtCoefMenores");
    // The flow sits in the pipe group on screen but is read last in Calcular.
    txtCaudal_ = CrearCampo(rejilla, 4, QStringLiteral("Caudal"), "txtCaudal", "Caudal");

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* rejillaR = new QGridLayout(resultados);
    txtCabeza_ = CrearResultado(rejillaR, 0, QStringLiteral("Cabeza"), "txtCabeza",
                                QStringLiteral("Metros de agua"));
    txtPotencia_ = CrearResultado(rejillaR, 1, QStringLiteral("Potencia"), "txtPotencia",
                                  QStringLiteral("Kilovatios"));
    txtReynolds_ = CrearResultado(rejillaR, 2, QStringLiteral("Número de Reynolds"), "txtReynolds");
    txtPerdidasFriccion_ = CrearResultado(rejillaR, 3, QStringLiteral("Pérdidas por fricción"),
                                          "txtPerdidasFriccion", QStringLiteral("Metros de agua"));
    txtPerdidasMenores_ = CrearResultado(rejillaR, 4, QStringLiteral("Pérdidas menores"),
                                         "txtPerdidasMenores", QStringLiteral("Metros de agua"));

    // Energy and pipe data stack on the left; the fluid, the results and the buttons stack on the
    // right.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(energia);
    izquierda->addWidget(tuberia);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(CrearGrupoFluido());
    derecha->addWidget(resultados);
    derecha->addWidget(CrearBotones());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda);
    principal->addLayout(derecha);
    Terminar();
}

void TFORProg03PotSimples::Calcular()
{
    // The status line is cleared first, so nothing from an earlier run remains beside new values
    // or a failure.
    lblEstado_->clear();
    // The read order differs from the screen order: flow is index 11, after the fluid at 9 and 10.
    // The Medida calls below follow these indices.
    const auto v = LeerCampos({{txtH1_, QStringLiteral("H1")},
                               {txtZ1_, QStringLiteral("Z1")},
                               {txtH2_, QStringLiteral("H2")},
                               {txtZ2_, QStringLiteral("Z2")},
                               {txtEficiencia_, QStringLiteral("eficiencia")},
                               {txtDiametro_, QStringLiteral("diametro")},
                               {txtRugosidad_, QStringLiteral("rugosidad")},
                               {txtLongitud_, QStringLiteral("longitud")},
                               {txtCoefMenores_, QStringLiteral("coeficiente de pérdidas menores")},
                               {txtDensidad_, QStringLiteral("densidad")},
                               {txtViscosidad_, QStringLiteral("viscosidad")},
                               {txtCaudal_, QStringLiteral("caudal")}});
    if (!v)
    {
        return;
    }
    const auto& x = *v;
    // The efficiency (x[4]) and the minor-loss coefficient (x[8]) are plain numbers. Every other
    // value is paired with its field through Medida.
    const TPotenciaSimples programa({Medida(txtH1_, x[0]), Medida(txtZ1_, x[1]),
                                     Medida(txtH2_, x[2]), Medida(txtZ2_, x[3]), x[4],
                                     Medida(txtDiametro_, x[5]), Medida(txtRugosidad_, x[6]),
                                     Medida(txtLongitud_, x[7]), x[8], Medida(txtDensidad_, x[9]),
                                     Medida(txtViscosidad_, x[10]), Medida(txtCaudal_, x[11])});
    programa.Validar();
    const auto r = programa.Calcular();
    // On failure all five result fields are marked failed and the error reaches the notifier.
    // Warnings are shown only when the run succeeds.
    if (!r.Exito())
    {
        MostrarFallo(
            {txtCabeza_, txtPotencia_, txtReynolds_, txtPerdidasFriccion_, txtPerdidasMenores_});
        entorno_.notificador.Error(UtilidadesInterfaz::Q(r.error));
        return;
    }
    MostrarAvisos(r.avisos);
    MostrarResultado(txtCabeza_, r.cabeza);
    // The core's power is divided by 1000 for a field labelled kilowatts, so 12000 shows as 12.
    MostrarResultado(txtPotencia_, r.potencia / 1000);
    MostrarResultado(txtReynolds_, r.reynolds);
    MostrarResultado(txtPerdidasFriccion_, r.perdidasFriccion);
    MostrarResultado(txtPerdidasMenores_, r.perdidasMenores);
}

void TFORProg03PotSimples::CargarEjemplo()
{
    PonerTexto(txtDiametro_, 150, "Milímetros");
    PonerTexto(txtRugosidad_, 1.5e-6, "Metros");
    PonerTexto(txtLongitud_, 970, "Metros");
    PonerTexto(txtCoefMenores_, 9.4);
    PonerTexto(txtH1_, 0, "Metros de agua");
    PonerTexto(txtZ1_, 0, "Metros de agua");
    PonerTexto(txtH2_, 0, "Metros de agua");
    PonerTexto(txtZ2_, 16, "Metros de agua");
    // The efficiency is given as 100, a percentage, not as 1.
    PonerTexto(txtEficiencia_, 100);
    PonerTexto(txtCaudal_, 42, "Litros por segundo");
    // También se refrescan densidad y viscosidad, para que el fluido que se
    // ve sea el que se calcula.
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
}
