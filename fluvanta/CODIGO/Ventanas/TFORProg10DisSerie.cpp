/*
 * Builds the series-pipe design dialog, where each pipe's diameter is the unknown: general data, a
 * pipe grid without a diameter column, a page of candidate diameters, and a results page with one
 * diameter per pipe. Calcular reads the fields and the grid, sends the tubes and the candidate
 * list to TdisSerie, and shows the chosen diameters in millimetres. Loading example 5.3 also shows
 * a help button; it opens a small non-modal window once and then hides again.
 */
#include "Ventanas/TFORProg10DisSerie.h"

#include "Nucleo/TdisSerie.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::seleccionarItem;

namespace
{
// Grid column indices, in the header order passed to CrearTabla.
enum Columna
{
    ID,
    LONGITUD,
    RUGOSIDAD,
    COEF_MENORES,
    CAUDAL_LATERAL
};
} // namespace

TFORProg10DisSerie::TFORProg10DisSerie(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Diseño de Tuberías en Serie"),
                       QStringLiteral("Cargar\nEjemplo 5.3"),
                       padre)
{
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    txtHTotal_ = CrearCampo(generales, 0, QStringLiteral("Cabeza"), "txtHTotal", "Cabeza");
    txtHLlegada_ = CrearCampo(generales, 1, QStringLiteral("Llegada"), "txtHLlegada", "Cabeza");
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("Número de tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    cmbLongitud_ =
        CrearUnidades(tuberias, 0, 0, QStringLiteral("Longitud"), "cmbLongitud", "Longitud");
    cmbRugosidad_ =
        CrearUnidades(tuberias, 0, 2, QStringLiteral("Rugosidad"), "cmbRugosidad", "Rugosidad");
    cmbCaudal_ = CrearUnidades(tuberias, 1, 0, QStringLiteral("Caudal"), "cmbCaudal", "Caudal");
    tblTuberias_ =
        CrearTabla("tblTuberias",
                   {QStringLiteral("ID"), QStringLiteral("Longitud"), QStringLiteral("Rugosidad"),
                    QStringLiteral("Coef. Menores"), QStringLiteral("Caudal Lateral")});
    tblTuberias_->setToolTip(
        QStringLiteral("En la última tubería, el caudal lateral es el caudal que entrega"));
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    // The diameter page is added between the pipe page and the results page, which puts the
    // results page at index 3.
    paginaDiametros_ = new TPaginaDiametros(entorno, this);
    paginas_->addTab(paginaDiametros_, QStringLiteral("Diámetros para el diseño"));

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    resultados->addWidget(new QLabel(QStringLiteral("Diámetros (Milímetros)"), this), 0, 0);
    tblResultados_ =
        CrearTablaResultados("tblResultados", {QStringLiteral("ID"), QStringLiteral("Diámetros")});
    resultados->addWidget(tblResultados_, 1, 0);

    // Hidden until CargarEjemplo loads example 5.3.
    btnAyuda_ = new QPushButton(QStringLiteral("Ayuda del\nejemplo 5.3"), this);
    btnAyuda_->setObjectName(QStringLiteral("btnAyuda"));
    btnAyuda_->setVisible(false);
    connect(btnAyuda_, &QPushButton::clicked, this, [this] { MostrarAyuda(); });

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(btnAyuda_, 0, Qt::AlignRight);
    principal->addWidget(CrearBotones());
    EnlazarCantidad(spnTuberias_, tblTuberias_);
    Terminar();
}

void TFORProg10DisSerie::MostrarAyuda()
{
    // Parented to the dialog and opened with show(), so the window is non-modal and the dialog
    // stays usable.
    auto* ventana = new QDialog(this);
    ventana->setObjectName(QStringLiteral("ventanaAyuda53"));
    ventana->setWindowTitle(QStringLiteral("Cálculo cabeza. Ejemplo 5.3"));
    auto* columna = new QVBoxLayout(ventana);
    columna->addWidget(new QLabel(
        QStringLiteral("La cabeza disponible del ejemplo 5.3 es la diferencia entre la cabeza\n"
                       "total (35.843 m) y la cabeza de llegada (0 m). Los caudales laterales\n"
                       "salen al final de cada tubería; el de la última es el que entrega."),
        ventana));
    ventana->show();
    // Hidden after the first opening; only another CargarEjemplo shows it again.
    btnAyuda_->setVisible(false); // se muestra una sola vez por ejemplo
}

void TFORProg10DisSerie::Calcular()
{
    const auto v = LeerCampos({{txtHTotal_, QStringLiteral("Cabeza")},
                               {txtHLlegada_, QStringLiteral("Llegada")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")}});
    if (!v)
    {
        return;
    }
    // Read values follow this column order: length, roughness, minor-loss coefficient, lateral
    // flow. Each is converted with its unit selector where one is given.
    const auto filas = LeerTabla(tblTuberias_,
                                 {{LONGITUD, QStringLiteral("Longitud"), cmbLongitud_},
                                  {RUGOSIDAD, QStringLiteral("Rugosidad"), cmbRugosidad_},
                                  {COEF_MENORES, QStringLiteral("Coef. Menores")},
                                  {CAUDAL_LATERAL, QStringLiteral("Caudal Lateral"), cmbCaudal_}},
                                 [](const QString& campo, int fila)
                                 {
                                     // %1 takes the row and %2 the field name, the reverse of the
                                     // lambda's parameter order.
                                     return QStringLiteral("Error leyendo los datos de las "
                                                           "tuberías: \nTuberia %1 : %2\nNo es "
                                                           "un número")
                                         .arg(fila)
                                         .arg(campo);
                                 });
    if (!filas)
    {
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    TDatosDisSerie datos{Medida(txtHTotal_, x[0]),
                         Medida(txtHLlegada_, x[1]),
                         Medida(txtDensidad_, x[2]),
                         Medida(txtViscosidad_, x[3]),
                         {},
                         {}};
    for (const auto& f : *filas)
    {
        // No diameter is read, so each tube gets 0.0 as its first member; the candidate diameters
        // reach the calculation through datos.diametros.
        datos.tubos.push_back({0.0, f[0], f[1], f[2], f[3]});
    }
    datos.diametros = paginaDiametros_->DiametrosEnMetros();
    const TdisSerie programa(std::move(datos));
    programa.Validar();
    const auto r = programa.Calcular();
    // One result row per pipe, sized before the success check so that a failure can mark every
    // row.
    AjustarFilas(tblResultados_, tblTuberias_->rowCount());
    // Chosen by widget rather than by index, because the diameter page moves the results page to
    // the fourth tab.
    paginas_->setCurrentWidget(tblResultados_->parentWidget());
    if (!r.Exito())
    {
        MostrarFalloTabla(tblResultados_);
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Diameters in metres are shown in millimetres, so 0.2 becomes 200.
    MostrarColumna(tblResultados_, r.diametros, 1000);
}

void TFORProg10DisSerie::CargarEjemplo()
{
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
    PonerTexto(txtHTotal_, 35.843, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    seleccionarItem(cmbLongitud_, QStringLiteral("Metros"));
    seleccionarItem(cmbRugosidad_, QStringLiteral("Metros"));
    seleccionarItem(cmbCaudal_, QStringLiteral("Litros por segundo"));
    spnTuberias_->setValue(3);
    // The grid is resized directly, so PonerFilas finds three rows without relying on the spin-box
    // signal.
    AjustarFilas(tblTuberias_, 3);
    // (L, ks, km, q)
    PonerFilas(tblTuberias_,
               {{350, 1.5e-6, 7.9, 45.1}, {123, 1.5e-6, 3.3, 39.0}, {174, 1.5e-6, 3.5, 73.2}});
    // Shown only after this example is loaded, because the help text describes its 35.843 m head.
    btnAyuda_->setVisible(true);
}
