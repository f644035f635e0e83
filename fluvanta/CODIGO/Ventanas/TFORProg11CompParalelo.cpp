/*
 * Builds the parallel-pipe check dialog: general data with both heads, pipe count and fluid, a
 * pipe grid with length, diameter, roughness and minor-loss coefficient, and a results page with
 * one flow per pipe plus the total flow. Calcular reads the fields and the grid, runs
 * TcompParalelo, and fills both the table and the total. If Validar throws, the pipe page is
 * brought forward first. This dialog has no lateral-flow column.
 */
#include "Ventanas/TFORProg11CompParalelo.h"

#include "Nucleo/TcompParalelo.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::seleccionarItem;

TFORProg11CompParalelo::TFORProg11CompParalelo(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Comprobación: Tuberías en Paralelo"),
                       QStringLiteral("Cargar\nEjemplo 5.5"),
                       padre)
{
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    txtHTotal_ = CrearCampo(generales, 0, QStringLiteral("Cabeza total"), "txtHTotal", "Cabeza");
    txtHLlegada_ =
        CrearCampo(generales, 1, QStringLiteral("Cabeza de llegada"), "txtHLlegada", "Cabeza");
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("Número de tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    unidades_ = CrearUnidadesTubo(tuberias);
    // ID sits in column 0, followed by the four pipe values in this header order.
    tblTuberias_ =
        CrearTabla("tblTuberias",
                   {QStringLiteral("ID"), QStringLiteral("Longitud"), QStringLiteral("Diametro"),
                    QStringLiteral("Rugosidad"), QStringLiteral("Coef. Menores")});
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    resultados->addWidget(new QLabel(QStringLiteral("Caudales (Litros por segundo)"), this), 0, 0,
                          1, 3);
    tblResultados_ =
        CrearTablaResultados("tblResultados", {QStringLiteral("ID"), QStringLiteral("Caudal")});
    resultados->addWidget(tblResultados_, 1, 0, 1, 3);
    txtCaudalTotal_ = CrearResultado(resultados, 2, QStringLiteral("Caudal total"),
                                     "txtCaudalTotal", QStringLiteral("Litros por segundo"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());
    EnlazarCantidad(spnTuberias_, tblTuberias_);
    Terminar();
}

void TFORProg11CompParalelo::Calcular()
{
    const auto v = LeerCampos({{txtHTotal_, QStringLiteral("Cabeza total")},
                               {txtHLlegada_, QStringLiteral("Cabeza de llegada")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")}});
    if (!v)
    {
        return;
    }
    // MensajeTuberia builds the error text for a cell that is not a number; on failure the pipe
    // page comes to the front.
    const auto filas = LeerTabla(
        tblTuberias_, ColumnasTubo(unidades_, QStringLiteral("Coef. Menores")), MensajeTuberia);
    if (!filas)
    {
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    TDatosCompParalelo datos{Medida(txtHTotal_, x[0]),
                             Medida(txtHLlegada_, x[1]),
                             Medida(txtDensidad_, x[2]),
                             Medida(txtViscosidad_, x[3]),
                             {}};
    for (const auto& f : *filas)
    {
        // The four read values go into each tube in the order the columns were read.
        datos.tubos.push_back({f[0], f[1], f[2], f[3]});
    }
    const TcompParalelo programa(std::move(datos));
    // The exception is rethrown after switching to the pipe page, so the caller of Calcular still
    // receives it while the user already sees the pipe data.
    try
    {
        programa.Validar();
    }
    catch (const std::exception&)
    {
        paginas_->setCurrentIndex(1); // la página de las tuberías al frente
        throw;
    }
    const auto r = programa.Calcular();
    // One result row per pipe, sized before the success check so that a failure can mark every
    // row.
    AjustarFilas(tblResultados_, tblTuberias_->rowCount());
    paginas_->setCurrentIndex(2);
    if (!r.Exito())
    {
        MostrarFalloTabla(tblResultados_);
        // The total field is marked as failed together with the table.
        MostrarFallo({txtCaudalTotal_});
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Flows and the total are scaled by 1000 to litres per second, so a total of 0.12 shows as
    // 120.
    MostrarColumna(tblResultados_, r.caudales, 1000);
    MostrarResultado(txtCaudalTotal_, r.caudalTotal * 1000);
}

void TFORProg11CompParalelo::CargarEjemplo()
{
    PonerTexto(txtHTotal_, 26.4, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 20ºC"));
    seleccionarItem(unidades_.longitud, QStringLiteral("Metros"));
    seleccionarItem(unidades_.diametro, QStringLiteral("Milímetros"));
    seleccionarItem(unidades_.rugosidad, QStringLiteral("Metros"));
    spnTuberias_->setValue(2);
    // Resizes the grid directly, so PonerFilas finds two rows without relying on the spin-box
    // signal. Both pipes are 627 m long and differ only in diameter and roughness.
    AjustarFilas(tblTuberias_, 2);
    // (L, D, ks, km)
    PonerFilas(tblTuberias_, {{627, 200, 1.5e-6, 10.6}, {627, 300, 3e-5, 10.6}});
}
