/*
 * Builds the pump head and power dialog for a series system: a general page with efficiency, total
 * head, pipe count and fluid, a pipe page with one unit selector per quantity and the pipe grid,
 * and a results page with head and power. Calcular reads the fields and the grid, converts them
 * into TDatosPotSerie, runs TpotSerie, and then either shows the two results or marks both as
 * failed. The last row's lateral flow stays editable because it holds the delivered flow.
 */
#include "Ventanas/TFORProg09PotSerie.h"

#include "Nucleo/TpotSerie.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::seleccionarItem;

namespace
{
// Grid column indices in header order; here the diameter comes before the length.
enum Columna
{
    ID,
    DIAMETRO,
    LONGITUD,
    RUGOSIDAD,
    COEF_MENORES,
    CAUDAL_LATERAL
};
} // namespace

TFORProg09PotSerie::TFORProg09PotSerie(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Cálculo de Potencia: Tuberías en Serie"),
                       QStringLiteral("Cargar\nEjemplo 5.6"),
                       padre)
{
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    // Created without a unit name, so the efficiency is read as a plain percentage.
    txtEficiencia_ = CrearCampo(generales, 0, QStringLiteral("Eficiencia (%)"), "txtEficiencia");
    txtHTotal_ = CrearCampo(generales, 1, QStringLiteral("Cabeza total"), "txtHTotal", "Cabeza");
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("Número de tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    cmbDiametro_ =
        CrearUnidades(tuberias, 0, 0, QStringLiteral("Diámetro"), "cmbDiametro", "Diámetro");
    cmbLongitud_ =
        CrearUnidades(tuberias, 0, 2, QStringLiteral("Longitud"), "cmbLongitud", "Longitud");
    cmbRugosidad_ =
        CrearUnidades(tuberias, 1, 0, QStringLiteral("Rugosidad"), "cmbRugosidad", "Rugosidad");
    cmbCaudal_ =
        CrearUnidades(tuberias, 1, 2, QStringLiteral("Caudal lateral"), "cmbCaudal", "Caudal");
    tblTuberias_ = CrearTabla("tblTuberias",
                              {QStringLiteral("ID"), QStringLiteral("Diámetro"),
                               QStringLiteral("Longitud"), QStringLiteral("Rugosidad"),
                               QStringLiteral("Coef_menores"), QStringLiteral("Caudal lateral")});
    tblTuberias_->setToolTip(
        QStringLiteral("En la última tubería, el caudal lateral es el caudal que entrega"));
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    txtCabeza_ = CrearResultado(resultados, 0, QStringLiteral("Cabeza"), "txtCabeza",
                                QStringLiteral("Metros"));
    txtPotencia_ = CrearResultado(resultados, 1, QStringLiteral("Potencia"), "txtPotencia",
                                  QStringLiteral("Kilovatios"));
    resultados->setRowStretch(2, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());
    // The pipe count only resizes the grid; no cell is locked in this dialog.
    EnlazarCantidad(spnTuberias_, tblTuberias_);
    Terminar();
}

void TFORProg09PotSerie::Calcular()
{
    // The order of this list sets the indices used below: x[0] is efficiency, x[1] density, x[2]
    // viscosity and x[3] total head.
    const auto v = LeerCampos({{txtEficiencia_, QStringLiteral("Eficiencia")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")},
                               {txtHTotal_, QStringLiteral("Cabeza total")}});
    if (!v)
    {
        return;
    }
    // Each read row holds its values in this column order, each converted with its unit selector;
    // the minor-loss coefficient has no selector.
    const auto filas = LeerTabla(tblTuberias_,
                                 {{DIAMETRO, QStringLiteral("Diámetro"), cmbDiametro_},
                                  {LONGITUD, QStringLiteral("Longitud"), cmbLongitud_},
                                  {RUGOSIDAD, QStringLiteral("Rugosidad"), cmbRugosidad_},
                                  {COEF_MENORES, QStringLiteral("Coef_menores")},
                                  {CAUDAL_LATERAL, QStringLiteral("Caudal lateral"), cmbCaudal_}},
                                 [](const QString& campo, int fila)
                                 {
                                     return QStringLiteral("Error en los datos: %1 de la tubería "
                                                           "%2 no es un número")
                                         .arg(campo)
                                         .arg(fila);
                                 });
    if (!filas)
    {
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    // Efficiency is passed as typed, without Medida, because its field has no unit; the other
    // three values go through Medida with their fields' units.
    TDatosPotSerie datos{x[0],
                         Medida(txtDensidad_, x[1]),
                         Medida(txtViscosidad_, x[2]),
                         Medida(txtHTotal_, x[3]),
                         {}};
    for (const auto& f : *filas)
    {
        // Each tube gets the values in column order: diameter, length, roughness, minor-loss
        // coefficient, lateral flow.
        datos.tubos.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    const TpotSerie programa(std::move(datos));
    // If Validar throws, Calcular ends here and the results page is not brought forward.
    programa.Validar();
    const auto r = programa.Calcular();
    paginas_->setCurrentIndex(2);
    if (!r.Exito())
    {
        // Both result fields are marked as failed before the error is reported.
        MostrarFallo({txtCabeza_, txtPotencia_});
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Shown as returned, with no scaling, beside the metres and kilowatts labels.
    MostrarResultado(txtCabeza_, r.cabeza);
    MostrarResultado(txtPotencia_, r.potencia);
}

void TFORProg09PotSerie::CargarEjemplo()
{
    PonerTexto(txtEficiencia_, 75);
    PonerTexto(txtHTotal_, 31.7, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
    seleccionarItem(cmbDiametro_, QStringLiteral("Milímetros"));
    seleccionarItem(cmbLongitud_, QStringLiteral("Metros"));
    seleccionarItem(cmbRugosidad_, QStringLiteral("Metros"));
    seleccionarItem(cmbCaudal_, QStringLiteral("Litros por segundo"));
    // The grid is also resized directly, so PonerFilas finds two rows whether or not setValue
    // changed the spin box. The second row's 87 is the delivered flow, as the grid tooltip says.
    spnTuberias_->setValue(2);
    AjustarFilas(tblTuberias_, 2);
    // (D, L, ks, km, q)
    PonerFilas(tblTuberias_, {{200, 184, 0.000046, 7.1, 94}, {150, 393, 1.5e-6, 11.2, 87}});
}
