/*
 * Builds the dialog that designs a new pipe laid parallel to an existing one. The inputs are
 * heads, demanded and current flows, lengths, roughnesses, the existing diameter and minor-loss
 * coefficients, with a page of candidate diameters. Calcular reads the thirteen fields in a fixed
 * order and adds the candidate diameters in metres. It runs TdisenoParalelo and shows the chosen
 * commercial diameter, the two flows and the final head. CargarEjemplo fills in a worked case.
 */
#include "Ventanas/TFORProg13DisParalelo.h"

#include "Nucleo/TdisenoParalelo.h"
#include "Ventanas/TPaginaDiametros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

TFORProg13DisParalelo::TFORProg13DisParalelo(TEntorno& entorno, QWidget* padre)
    : TDialogoPrograma(entorno,
                       QStringLiteral("Diseño: Tuberías en Paralelo"),
                       QStringLiteral("Cargar\nEjemplo 5.7"),
                       padre)
{
    auto* generales = new QGroupBox(QStringLiteral("Datos generales"), this);
    auto* g = new QGridLayout(generales);
    // Both heads use the "Cabeza" unit kind; the example enters them in metres of water.
    txtHTotal_ = CrearCampo(g, 0, QStringLiteral("Cabeza total"), "txtHTotal", "Cabeza");
    txtHLlegada_ = CrearCampo(g, 1, QStringLiteral("Cabeza de llegada"), "txtHLlegada", "Cabeza");
    txtCaudalDemandado_ =
        CrearCampo(g, 2, QStringLiteral("Caudal demandado"), "txtCaudalDemandado", "Caudal");
    txtCaudalActual_ =
        CrearCampo(g, 3, QStringLiteral("Caudal actual"), "txtCaudalActual", "Caudal");

    auto* tubos = new QGroupBox(QStringLiteral("Tuberías"), this);
    auto* t = new QGridLayout(tubos);
    txtLongitudNueva_ =
        CrearCampo(t, 0, QStringLiteral("Longitud del tubo nuevo"), "txtLongitudNueva", "Longitud");
    txtLongitudExistente_ = CrearCampo(t, 1, QStringLiteral("Longitud del tubo existente"),
                                       "txtLongitudExistente", "Longitud");
    txtRugosidadNueva_ = CrearCampo(t, 2, QStringLiteral("Rugosidad del tubo nuevo"),
                                    "txtRugosidadNueva", "Rugosidad");
    txtRugosidadExistente_ = CrearCampo(t, 3, QStringLiteral("Rugosidad del tubo existente"),
                                        "txtRugosidadExistente", "Rugosidad");
    txtDiametroExistente_ = CrearCampo(t, 4, QStringLiteral("Diámetro del tubo existente"),
                                       "txtDiametroExistente", "Diámetro");
    // The coefficient fields take no unit kind, so Calcular passes x[11] and x[12] bare instead of
    // through Medida.
    txtCoefNueva_ = CrearCampo(t, 5, QStringLiteral("Coef. de pérdidas menores del tubo nuevo"),
                               "txtCoefNueva");
    txtCoefExistente_ = CrearCampo(
        t, 6, QStringLiteral("Coef. de pérdidas menores del tubo existente"), "txtCoefExistente");

    auto* panel = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* r = new QGridLayout(panel);
    // The result fields are indexed 0 to 3 by Calcular: new diameter, new pipe flow, existing pipe
    // flow, downstream head.
    resultados_ = {CrearResultado(r, 0, QStringLiteral("Diámetro comercial de la tubería nueva"),
                                  "txtDiametroNueva", QStringLiteral("Milímetros")),
                   CrearResultado(r, 1, QStringLiteral("Caudal de la tubería nueva"),
                                  "txtCaudalNueva", QStringLiteral("Litros por segundo")),
                   CrearResultado(r, 2, QStringLiteral("Caudal de la tubería existente"),
                                  "txtCaudalExistente", QStringLiteral("Litros por segundo")),
                   CrearResultado(r, 3, QStringLiteral("Cabeza final aguas abajo"),
                                  "txtCabezaFinal", QStringLiteral("Metros"))};

    auto* fluido = CrearGrupoFluido();
    // The first list holds the general data and fluid groups, and the second holds the pipes and
    // results groups; the returned diameter page supplies the candidate list to Calcular.
    paginaDiametros_ = CrearPaginasDiseno({generales, fluido}, {tubos, panel});
    Terminar();
}

void TFORProg13DisParalelo::Calcular()
{
    // The thirteen values come back in this order and are read by position in the struct below, so
    // reordering one list means reordering the other.
    const auto v = LeerCampos(
        {{txtHTotal_, QStringLiteral("Cabeza total")},
         {txtHLlegada_, QStringLiteral("Cabeza de llegada")},
         {txtDensidad_, QStringLiteral("Densidad")},
         {txtViscosidad_, QStringLiteral("Viscosidad")},
         {txtCaudalDemandado_, QStringLiteral("Caudal demandado")},
         {txtCaudalActual_, QStringLiteral("Caudal actual")},
         {txtLongitudNueva_, QStringLiteral("Longitud del tubo nuevo")},
         {txtLongitudExistente_, QStringLiteral("Longitud del tubo existente")},
         {txtRugosidadNueva_, QStringLiteral("Rugosidad del tubo nuevo")},
         {txtRugosidadExistente_, QStringLiteral("Rugosidad del tubo existente")},
         {txtDiametroExistente_, QStringLiteral("Diàmetro del tubo existente")},
         {txtCoefNueva_, QStringLiteral("Coeficiente de pèrdidas menores del tubo nuevo")},
         {txtCoefExistente_,
          QStringLiteral("Coeficiente de pèrdidas menores del tubo existente")}});
    if (!v)
    {
        return;
    }
    const auto& x = *v;
    // Eleven measured values go through Medida with their fields, the two coefficients go in as
    // plain numbers, and the last member is the candidate diameter list in metres.
    TDatosDisenoParalelo datos{Medida(txtHTotal_, x[0]),
                               Medida(txtHLlegada_, x[1]),
                               Medida(txtDensidad_, x[2]),
                               Medida(txtViscosidad_, x[3]),
                               Medida(txtCaudalDemandado_, x[4]),
                               Medida(txtCaudalActual_, x[5]),
                               Medida(txtLongitudNueva_, x[6]),
                               Medida(txtLongitudExistente_, x[7]),
                               Medida(txtRugosidadNueva_, x[8]),
                               Medida(txtRugosidadExistente_, x[9]),
                               Medida(txtDiametroExistente_, x[10]),
                               x[11],
                               x[12],
                               paginaDiametros_->DiametrosEnMetros()};
    const TdisenoParalelo programa(std::move(datos));
    programa.Validar();
    const auto r = programa.Calcular();
    if (!r.Exito())
    {
        // On failure all four result fields are marked together, so none shows a stale number.
        MostrarFallo(resultados_);
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // The diameter goes from metres to millimetres and the flows to litres per second (×1000); the
    // head is shown in metres unscaled.
    MostrarResultado(resultados_[0], r.diametroNueva * 1000);
    MostrarResultado(resultados_[1], r.caudalNueva * 1000);
    MostrarResultado(resultados_[2], r.caudalExistente * 1000);
    MostrarResultado(resultados_[3], r.cabezaAbajo);
}

void TFORProg13DisParalelo::CargarEjemplo()
{
    // Example heads are 2.7 and 0.5 metres of water; the flows are 224.2 demanded against 138.5
    // currently carried, in litres per second.
    PonerTexto(txtHTotal_, 2.7, "Metros de agua");
    PonerTexto(txtHLlegada_, 0.5, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
    PonerTexto(txtCaudalDemandado_, 224.2, "Litros por segundo");
    PonerTexto(txtCaudalActual_, 138.5, "Litros por segundo");
    PonerTexto(txtLongitudNueva_, 150, "Metros");
    PonerTexto(txtLongitudExistente_, 150, "Metros");
    // The roughnesses differ a hundredfold, 1.5e-6 m for the new pipe and 1.5e-4 m for the
    // existing one, with both lengths at 150 m.
    PonerTexto(txtRugosidadNueva_, 1.5e-6, "Metros");
    PonerTexto(txtRugosidadExistente_, 1.5e-4, "Metros");
    PonerTexto(txtDiametroExistente_, 300, "Milímetros");
    PonerTexto(txtCoefNueva_, 3.3);
    PonerTexto(txtCoefExistente_, 3.3);
}
