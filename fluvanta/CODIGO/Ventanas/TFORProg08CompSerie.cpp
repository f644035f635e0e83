/*
 * Builds the series-pipe check dialog: a general page with total and arrival head, pipe count and
 * fluid, a pipe page with unit selectors and an editable grid, and a results page with one flow
 * per pipe. The spin box drives RehacerTabla, which resizes the grid and locks the last row's
 * lateral-flow cell. Calcular reads the fields and then the grid, converts them with the chosen
 * units into TDatosCompSerie, runs TcompSerie and writes the flows and the iteration count.
 */
#include "Ventanas/TFORProg08CompSerie.h"

#include "Nucleo/TcompSerie.h"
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

namespace
{
// Grid column indices; they follow the header order given to CrearTabla, so ID is column 0 and
// CAUDAL_LATERAL is column 5.
enum Columna
{
    ID,
    LONGITUD,
    DIAMETRO,
    RUGOSIDAD,
    COEF_MENORES,
    CAUDAL_LATERAL
};
} // namespace

TFORProg08CompSerie::TFORProg08CompSerie(TEntorno& entorno, QWidget* padre)
    : TDialogoTuberias(entorno,
                       QStringLiteral("Comprobación de Tuberías en Serie"),
                       QStringLiteral("Cargar\nEjemplo 5.1"),
                       padre)
{
    auto* generales = AgregarPagina(QStringLiteral("Datos Generales"), "paginaGenerales");
    txtHTotal_ = CrearCampo(generales, 0, QStringLiteral("Cabeza total"), "txtHTotal", "Cabeza");
    txtHLlegada_ =
        CrearCampo(generales, 1, QStringLiteral("Cabeza llegada"), "txtHLlegada", "Cabeza");
    spnTuberias_ =
        CrearCantidad(generales, 2, QStringLiteral("Número de tuberías"), "spnTuberias", 1, 100);
    generales->addWidget(CrearGrupoFluido(), 3, 0, 1, 3);
    generales->setRowStretch(4, 1);

    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    unidades_ = CrearUnidadesTubo(tuberias);
    cmbCaudal_ =
        CrearUnidades(tuberias, 1, 2, QStringLiteral("Caudal lateral"), "cmbCaudal", "Caudal");
    tblTuberias_ =
        CrearTabla("tblTuberias", {QStringLiteral("ID"), QStringLiteral("Longitud"),
                                   QStringLiteral("Diametro"), QStringLiteral("Rugosidad"),
                                   QStringLiteral("Coef. Menores"), QStringLiteral("Caudal Lat")});
    tuberias->addWidget(tblTuberias_, 2, 0, 1, 4);

    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    resultados->addWidget(new QLabel(QStringLiteral("Caudales (Litros por segundo)"), this), 0, 0);
    tblResultados_ =
        CrearTablaResultados("tblResultados", {QStringLiteral("ID"), QStringLiteral("Caudal")});
    resultados->addWidget(tblResultados_, 1, 0);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(CrearBotones());

    // Una celda que no es un número se vacía al escribirla.
    connect(tblTuberias_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item)
            {
                // The ID column is skipped and an empty cell is allowed. Clearing the text fires
                // itemChanged again, but the now empty text ends that second call, so the handler
                // does not loop.
                if (item->column() != ID && !item->text().isEmpty() && !Numero(item->text()))
                {
                    item->setText(QString());
                }
            });
    // Changing the pipe count rebuilds the grid, so the last-row lock moves with it: going from 3
    // to 4 pipes reopens row 2 and locks row 3.
    EnlazarCantidad(spnTuberias_, [this] { RehacerTabla(); });
    Terminar();
}

void TFORProg08CompSerie::RehacerTabla()
{
    AjustarFilas(tblTuberias_, spnTuberias_->value());
    for (int f = 0; f < tblTuberias_->rowCount(); ++f)
    {
        // The cell is rewritten with its own text, so a row just added by AjustarFilas also has an
        // item while text already typed is kept; item() below is dereferenced without a null
        // check.
        PonerCelda(tblTuberias_, f, CAUDAL_LATERAL, Celda(tblTuberias_, f, CAUDAL_LATERAL));
        auto* lateral = tblTuberias_->item(f, CAUDAL_LATERAL);
        const bool ultima = f + 1 == tblTuberias_->rowCount();
        // Only the last row's lateral flow is read-only and cleared: with 4 pipes, rows 0 to 2
        // stay editable and row 3 is emptied.
        lateral->setFlags(ultima ? Qt::ItemIsEnabled
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        if (ultima)
        {
            lateral->setText(QString());
        }
    }
}

void TFORProg08CompSerie::Calcular()
{
    // Cleared first, so a failed read does not leave the iteration count of an earlier run on
    // screen.
    lblEstado_->clear();
    const auto v = LeerCampos({{txtHTotal_, QStringLiteral("Cabeza total")},
                               {txtHLlegada_, QStringLiteral("Cabeza llegada")},
                               {txtDensidad_, QStringLiteral("Densidad")},
                               {txtViscosidad_, QStringLiteral("Viscosidad")}});
    if (!v)
    {
        return;
    }
    // Rebuilt before reading, so the last row's lateral cell is empty and the row count matches
    // the spin box.
    RehacerTabla();
    auto columnas = ColumnasTubo(unidades_, QStringLiteral("Coef. Menores"));
    // The lateral-flow column is appended after the shared pipe columns, so it is the last value
    // of each read row, f[4] below.
    columnas.push_back({CAUDAL_LATERAL, QStringLiteral("Caudal Lat"), cmbCaudal_, true});
    const auto filas = LeerTabla(
        tblTuberias_, columnas,
        [](const QString& campo, int fila)
        {
            return QStringLiteral("Error al leer los datos de tuberías: %1\nEl dato de la "
                                  "tuberìa %2 no es un número")
                .arg(campo)
                .arg(fila);
        });
    if (!filas)
    {
        paginas_->setCurrentIndex(1);
        return;
    }
    const auto& x = *v;
    TDatosCompSerie datos{Medida(txtHTotal_, x[0]),
                          Medida(txtHLlegada_, x[1]),
                          Medida(txtDensidad_, x[2]),
                          Medida(txtViscosidad_, x[3]),
                          {}};
    for (const auto& f : *filas)
    {
        // The first two read values go into the tube in swapped order; the rest keep the column
        // order.
        datos.tubos.push_back({f[1], f[0], f[2], f[3], f[4]});
    }
    const TcompSerie programa(std::move(datos));
    // If Validar throws, Calcular stops here, before the results page is resized or shown.
    programa.Validar();
    const auto r = programa.Calcular();
    lblEstado_->setText(QStringLiteral("Iteraciones: %1").arg(r.iteraciones));
    // One result row per pipe, sized before the success check so that a failure can mark every
    // row.
    AjustarFilas(tblResultados_, tblTuberias_->rowCount());
    paginas_->setCurrentIndex(2);
    if (!r.Exito())
    {
        MostrarFalloTabla(tblResultados_);
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Flows are scaled by 1000 to match the litres-per-second heading, so 0.06 becomes 60.
    MostrarColumna(tblResultados_, r.caudales, 1000);
}

void TFORProg08CompSerie::CargarEjemplo()
{
    PonerTexto(txtHTotal_, 28.5, "Metros de agua");
    PonerTexto(txtHLlegada_, 0, "Metros de agua");
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
    UtilidadesInterfaz::seleccionarItem(unidades_.diametro, QStringLiteral("Milímetros"));
    UtilidadesInterfaz::seleccionarItem(unidades_.longitud, QStringLiteral("Metros"));
    UtilidadesInterfaz::seleccionarItem(unidades_.rugosidad, QStringLiteral("Metros"));
    UtilidadesInterfaz::seleccionarItem(cmbCaudal_, QStringLiteral("Litros por segundo"));
    // If the count is already 4, setValue may emit no change, so RehacerTabla is called directly
    // before PonerFilas. The fourth row carries no lateral value because its cell is locked.
    spnTuberias_->setValue(4);
    RehacerTabla();
    // (L, D, ks, km, q); la última no tiene lateral
    PonerFilas(tblTuberias_, {{423, 600, 0.0003, 4.2, 60},
                              {174, 500, 1.5e-6, 3.4, 74},
                              {373, 300, 1.5e-6, 5.3, 60},
                              {121, 250, 1.5e-6, 7.5}});
}
