#include "Ventanas/TFORProg10Dis2Serie.h"

#include "Nucleo/TDiseno2Serie.h"
#include "Ventanas/TPaginaDiametros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

TFORProg10Dis2Serie::TFORProg10Dis2Serie(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Cambio de una tubería simple por dos en serie"),
                       QStringLiteral("Cargar\nEjemplo 2.3"),
                       padre)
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

    auto* panel = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* rejillaResultados = new QGridLayout(panel);
    resultados_ = {CrearResultado(rejillaResultados, 0, QStringLiteral("Diámetro 1"),
                                  "txtDiametro1", QStringLiteral("Milímetros")),
                   CrearResultado(rejillaResultados, 1, QStringLiteral("Diámetro 2"),
                                  "txtDiametro2", QStringLiteral("Milímetros")),
                   CrearResultado(rejillaResultados, 2, QStringLiteral("Longitud 1"),
                                  "txtLongitud1", QStringLiteral("Metros")),
                   CrearResultado(rejillaResultados, 3, QStringLiteral("Longitud 2"),
                                  "txtLongitud2", QStringLiteral("Metros"))};

    auto* fluido = CrearGrupoFluido();
    paginaDiametros_ = CrearPaginasDiseno({datos, fluido}, {panel});
    Terminar();
}

void TFORProg10Dis2Serie::Calcular()
{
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
    const auto r = TDiseno2Serie(std::move(datos)).Calcular();
    if (!r.Exito())
    {
        MostrarFallo(resultados_);
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    MostrarResultado(resultados_[0], r.diametro1 * 1000);
    MostrarResultado(resultados_[1], r.diametro2 * 1000);
    MostrarResultado(resultados_[2], r.longitud1);
    MostrarResultado(resultados_[3], r.longitud2);
}

void TFORProg10Dis2Serie::CargarEjemplo()
{
    PonerTexto(txtRugosidad_, 1.5e-4, "Metros");
    PonerTexto(txtLongitud_, 150, "Metros");
    PonerTexto(txtCoefMenores_, 3.3);
    PonerTexto(txtHTotal_, 2.2, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    PonerTexto(txtCaudal_, 120, "Litros por segundo");
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 999.3);
    PonerTexto(txtViscosidad_, 1.17e-3);
}
