/*
 * Window for choosing a pump and pipe pair. The energy, pipe and pump-coefficient groups sit on
 * the left; the fluid, five results, a help button and the buttons sit on the right. Calcular
 * reads thirteen fields by position into a TSeleccionBomba. It writes the flow, velocity, head and
 * both losses into resultados_, whose order the indices 0 to 4 rely on. Two buttons open help
 * windows with this dialog as parent. A failed read also marks the results failed, not only a
 * failed run.
 */
#include "Ventanas/TFORProg07SelBomba.h"

#include "Nucleo/TSeleccionBomba.h"
#include "Ventanas/TVentanasAyudaBomba.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFORProg07SelBomba::TFORProg07SelBomba(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Selección Óptima Bomba - Tubería"),
                       QStringLiteral("Cargar\nEjemplo 4.4"),
                       padre)
{
    auto* energia = new QGroupBox(QStringLiteral("Datos Energía"), this);
    auto* rejillaE = new QGridLayout(energia);
    // All four energy values use the head unit kind, so the example gives them in metres of water.
    txtH1_ = CrearCampo(rejillaE, 0, QStringLiteral("H1"), "txtH1", "Cabeza");
    txtZ1_ = CrearCampo(rejillaE, 1, QStringLiteral("Z1"), "txtZ1", "Cabeza");
    txtH2_ = CrearCampo(rejillaE, 2, QStringLiteral("H2"), "txtH2", "Cabeza");
    txtZ2_ = CrearCampo(rejillaE, 3, QStringLiteral("Z2"), "txtZ2", "Cabeza");

    auto* tuberia = new QGroupBox(QStringLiteral("Datos Tubería"), this);
    auto* rejillaT = new QGridLayout(tuberia);
    txtDiametro_ = CrearCampo(rejillaT, 0, QStringLiteral("Diámetro"), "txtDiametro", "Diámetro");
    txtRugosidad_ =
        CrearCampo(rejillaT, 1, QStringLiteral("Rugosidad"), "txtRugosidad", "Rugosidad");
    txtLongitud_ = CrearCampo(rejillaT, 2, QStringLiteral("Longitud"), "txtLongitud", "Longitud");
    txtCoefMenores_ = CrearCampo(rejillaT, 3, QStringLiteral("Coeficiente de\npérdidas menores"),
                                 "txtCoefMenores");

    auto* bomba =
        new QGroupBox(QStringLiteral("Datos de la curva característica de la Bomba"), this);
    auto* rejillaB = new QGridLayout(bomba);
    // A, B and C each have their own unit kind; the example gives them in s²/m⁵, s/m² and metres.
    txtA_ = CrearCampo(rejillaB, 0, QStringLiteral("A"), "txtA", "Bomba A");
    txtB_ = CrearCampo(rejillaB, 1, QStringLiteral("B"), "txtB", "Bomba B");
    txtC_ = CrearCampo(rejillaB, 2, QStringLiteral("C"), "txtC", "Bomba C");
    auto* btnCoeficientes = new QPushButton(QStringLiteral("?"), this);
    btnCoeficientes->setObjectName(QStringLiteral("btnCoeficientes"));
    btnCoeficientes->setToolTip(QStringLiteral("¿Què es A, B y C?"));
    btnCoeficientes->setFixedWidth(24);
    // The "?" button spans the three coefficient rows in a fourth column.
    rejillaB->addWidget(btnCoeficientes, 0, 3, 3, 1);

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* rejillaR = new QGridLayout(resultados);
    // The result fields follow the fixed order flow, velocity, head, friction losses, minor
    // losses, and Calcular writes resultados_[0] to [4] in that order.
    resultados_ = {CrearResultado(rejillaR, 0, QStringLiteral("Caudal"), "txtResCaudal",
                                  QStringLiteral("Litros por segunto")),
                   CrearResultado(rejillaR, 1, QStringLiteral("Velocidad"), "txtResVelocidad",
                                  QStringLiteral("Metros / Segundo")),
                   CrearResultado(rejillaR, 2, QStringLiteral("Altura"), "txtResAltura",
                                  QStringLiteral("Metros de agua")),
                   CrearResultado(rejillaR, 3, QStringLiteral("Pérdidas por fricción"),
                                  "txtResPerdidasFriccion", QStringLiteral("Metros de agua")),
                   CrearResultado(rejillaR, 4, QStringLiteral("Pérdidas menores"),
                                  "txtResPerdidasMenores", QStringLiteral("Metros de agua"))};

    auto* btnAyuda = new QPushButton(QStringLiteral("Ayuda"), this);
    btnAyuda->setObjectName(QStringLiteral("btnAyuda"));

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(energia);
    izquierda->addWidget(tuberia);
    izquierda->addWidget(bomba);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(CrearGrupoFluido());
    derecha->addWidget(resultados);
    derecha->addStretch();
    derecha->addWidget(btnAyuda);
    derecha->addWidget(CrearBotones());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda);
    principal->addLayout(derecha);
    connect(btnAyuda, &QPushButton::clicked, this, [this] { AbrirAyuda(); });
    connect(btnCoeficientes, &QPushButton::clicked, this, [this] { AbrirCoeficientes(); });
    Terminar();
}

// Each click creates a new help window, so several can be open at once.
void TFORProg07SelBomba::AbrirAyuda()
{
    (new TFORAyudaPuntoFuncionamiento(this))->show(); // se libera al cerrarse
}

void TFORProg07SelBomba::AbrirCoeficientes()
{
    (new TFORCoeficientesBomba(this))->show(); // se libera al cerrarse
}

void TFORProg07SelBomba::Calcular()
{
    // The status line is cleared first, so no earlier text stays beside new values or a failure.
    lblEstado_->clear();
    // Index order: energy 0 to 3, pipe 4 to 7, fluid 8 and 9, pump 10 to 12. Only the coefficient
    // at index 7 goes in without Medida.
    const auto v = LeerCampos({{txtH1_, QStringLiteral("H1")},
                               {txtZ1_, QStringLiteral("Z1")},
                               {txtH2_, QStringLiteral("H2")},
                               {txtZ2_, QStringLiteral("Z2")},
                               {txtDiametro_, QStringLiteral("diámetro")},
                               {txtRugosidad_, QStringLiteral("rugosidad")},
                               {txtLongitud_, QStringLiteral("longitud")},
                               {txtCoefMenores_, QStringLiteral("coeficiente de pérdidas menores")},
                               {txtDensidad_, QStringLiteral("densidad")},
                               {txtViscosidad_, QStringLiteral("viscosidad")},
                               {txtA_, QStringLiteral("parámetro A de la bomba")},
                               {txtB_, QStringLiteral("parámetro B de la bomba")},
                               {txtC_, QStringLiteral("parámetro C de la bomba")}});
    // If any field fails to read, the results are marked failed before returning, so old values do
    // not stay next to the bad input.
    if (!v)
    {
        MostrarFallo(resultados_);
        return;
    }
    const auto& x = *v;
    const TSeleccionBomba programa(
        {Medida(txtH1_, x[0]), Medida(txtZ1_, x[1]), Medida(txtH2_, x[2]), Medida(txtZ2_, x[3]),
         Medida(txtDiametro_, x[4]), Medida(txtRugosidad_, x[5]), Medida(txtLongitud_, x[6]), x[7],
         Medida(txtDensidad_, x[8]), Medida(txtViscosidad_, x[9]), Medida(txtA_, x[10]),
         Medida(txtB_, x[11]), Medida(txtC_, x[12])});
    programa.Validar();
    const auto r = programa.Calcular();
    // On a core failure the results are marked failed and the error text reaches the notifier. No
    // MostrarAvisos call is made in this program.
    if (!r.Exito())
    {
        MostrarFallo(resultados_);
        entorno_.notificador.Error(UtilidadesInterfaz::Q(r.error));
        return;
    }
    // The flow is multiplied by 1000 for the litres-per-second field, so 0.25 shows as 250.
    MostrarResultado(resultados_[0], r.caudal * 1000);
    MostrarResultado(resultados_[1], r.velocidad);
    MostrarResultado(resultados_[2], r.altura);
    MostrarResultado(resultados_[3], r.perdidasFriccion);
    MostrarResultado(resultados_[4], r.perdidasMenores);
}

void TFORProg07SelBomba::CargarEjemplo()
{
    // In Example 4.4 every energy value is zero except Z2 = 37.1 m, and the minor-loss coefficient
    // of 437 has no unit.
    PonerTexto(txtH1_, 0, "Metros de agua");
    PonerTexto(txtZ1_, 0, "Metros de agua");
    PonerTexto(txtH2_, 0, "Metros de agua");
    PonerTexto(txtZ2_, 37.1, "Metros de agua");
    PonerTexto(txtDiametro_, 500, "Milímetros");
    PonerTexto(txtLongitud_, 935.3, "Metros");
    PonerTexto(txtRugosidad_, 0.00003, "Metros");
    PonerTexto(txtCoefMenores_, 437);
    PonerTexto(txtA_, -490.84, "Segundo^2/metro^5");
    PonerTexto(txtB_, 71.592, "Segundo/metro^2");
    PonerTexto(txtC_, 86.802, "Metros");
    SeleccionarFluido(QStringLiteral("Agua a 20ºC"));
}
