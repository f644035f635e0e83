/*
 * Builds a three-page dialog that splits a total flow among parallel pipes and reports the
 * downstream head and pressure. Calcular reads the general fields and the pipe table, packs them
 * into TDatosPotenciaParalelo, and runs TpotenciaParalelo. It then writes the per-pipe flows and
 * the rounded head and pressure to the results page, or marks every output as failed.
 * CargarEjemplo fills the fields, unit selectors and table with a three-pipe case.
 */
#include "Ventanas/TFORProg12PotParalelo.h"

#include "Nucleo/HidraUtils.h"
#include "Nucleo/TpotenciaParalelo.h"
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

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::seleccionarItem;

TFORProg12PotParalelo::TFORProg12PotParalelo(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Cálculo de Potencia: Tuberías en Paralelo"),
                       QStringLiteral("Cargar\nEjemplo 5.6"),
                       padre)
{
    // Pages are added as general data, pipes, results; Calcular relies on this order when it calls
    // setCurrentIndex(1) to show the pipe table and setCurrentIndex(2) to show the results.
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    auto* arriba = new QGroupBox(QStringLiteral("Presión Aguas Arriba"), this);
    auto* rejillaArriba = new QGridLayout(arriba);
    txtHArriba_ =
        CrearCampo(rejillaArriba, 0, QStringLiteral("Altura total"), "txtHArriba", "Cabeza");
    generales->addWidget(arriba, 0, 0, 1, 3);
    txtCaudalTotal_ =
        CrearCampo(generales, 1, QStringLiteral("Caudal Total"), "txtCaudalTotal", "Caudal");
    // The spin box allows 1 to 100 pipes; EnlazarCantidad below ties it to the pipe table once
    // both exist.
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("# de Tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    // The unit selectors belong to the pipes page; Calcular passes them to ColumnasTubo so the
    // table columns are read in the chosen units.
    unidades_ = CrearUnidadesTubo(tuberias);
    // The ID column is not among the four values per row that Calcular reads; those are length,
    // diameter, roughness and minor-loss coefficient, in that order.
    tblTuberias_ =
        CrearTabla("tblTuberias",
                   {QStringLiteral("ID"), QStringLiteral("Longitud"), QStringLiteral("Diametro"),
                    QStringLiteral("Rugosidad"), QStringLiteral("Coef. menores")});
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    resultados->addWidget(
        new QLabel(QStringLiteral("Caudales de cada tubería\n(Litros por segundo)"), this), 0, 0, 1,
        3);
    tblResultados_ =
        CrearTablaResultados("tblResultados", {QStringLiteral("ID"), QStringLiteral("Caudal")});
    resultados->addWidget(tblResultados_, 1, 0, 1, 3);
    auto* abajo = new QGroupBox(QStringLiteral("Presión aguas abajo"), this);
    auto* rejillaAbajo = new QGridLayout(abajo);
    txtAltura_ = CrearResultado(rejillaAbajo, 0, QStringLiteral("Altura ="), "txtAltura",
                                QStringLiteral("Metros"));
    txtPresion_ = CrearResultado(rejillaAbajo, 1, QStringLiteral("Presión ="), "txtPresion",
                                 QStringLiteral("Kilopascales"));
    resultados->addWidget(abajo, 2, 0, 1, 3);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());
    EnlazarCantidad(spnTuberias_, tblTuberias_);
    Terminar();
}

void TFORProg12PotParalelo::Calcular()
{
    // The values come back in this list's order, so x[0] is the upstream head and x[3] the total
    // flow; an empty result means a field failed and nothing is computed.
    const auto v = LeerCampos({{txtHArriba_, QStringLiteral("Altura total")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")},
                               {txtCaudalTotal_, QStringLiteral("Caudal Total")}});
    if (!v)
    {
        return;
    }
    const auto filas = LeerTabla(
        tblTuberias_, ColumnasTubo(unidades_, QStringLiteral("Coef. menores")), MensajeTuberia);
    if (!filas)
    {
        // A bad pipe row switches to the pipes tab so the user sees the table that needs
        // correcting.
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    // The fields follow the struct's member order; the pipe list starts empty and is filled from
    // the table rows below.
    TDatosPotenciaParalelo datos{Medida(txtHArriba_, x[0]),
                                 Medida(txtDensidad_, x[1]),
                                 Medida(txtViscosidad_, x[2]),
                                 Medida(txtCaudalTotal_, x[3]),
                                 {}};
    for (const auto& f : *filas)
    {
        // Each row becomes one pipe as (L, D, ks, km), the same order as the example rows.
        datos.tubos.push_back({f[0], f[1], f[2], f[3]});
    }
    const TpotenciaParalelo programa(std::move(datos));
    programa.Validar();
    const auto r = programa.Calcular();
    // The results table is sized to the pipe count before either outcome, so the failure marks and
    // the flows both land on one row per pipe.
    AjustarFilas(tblResultados_, tblTuberias_->rowCount());
    paginas_->setCurrentIndex(2);
    // On failure the table and both downstream fields are marked and the solver's message is
    // shown; the results tab stays current.
    if (!r.Exito())
    {
        MostrarFalloTabla(tblResultados_);
        MostrarFallo({txtAltura_, txtPresion_});
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Flows are multiplied by 1000 to match the "Litros por segundo" label; for example, 0.2
    // becomes 200.
    MostrarColumna(tblResultados_, r.caudales, 1000);
    // Altura y presión a dos decimales.
    txtAltura_->setText(
        Q(entorno_.formato.Texto(HidraUtils::redondearDecimales(2, r.cabezaAbajo))));
    txtPresion_->setText(
        Q(entorno_.formato.Texto(HidraUtils::redondearDecimales(2, r.presionAbajo))));
}

void TFORProg12PotParalelo::CargarEjemplo()
{
    // The upstream head is entered in kilopascals, and "Otro" is chosen so that the density and
    // viscosity can be typed by hand.
    PonerTexto(txtHArriba_, 875, "Kilopascales");
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 860);
    PonerTexto(txtViscosidad_, 7.19e-3);
    PonerTexto(txtCaudalTotal_, 460, "Litros por segundo");
    seleccionarItem(unidades_.longitud, QStringLiteral("Metros"));
    seleccionarItem(unidades_.diametro, QStringLiteral("Milímetros"));
    seleccionarItem(unidades_.rugosidad, QStringLiteral("Milímetros"));
    spnTuberias_->setValue(3);
    // The table is sized to three rows directly, so PonerFilas has one row for each of the three
    // tuples.
    AjustarFilas(tblTuberias_, 3);
    // (L, D, ks, km)
    PonerFilas(tblTuberias_,
               {{278, 450, 0.046, 7.7}, {312, 300, 0.046, 9.4}, {312, 300, 0.046, 9.4}});
}
