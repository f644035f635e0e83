/*
 * Builds the dialog that replaces a single pipe with two in series: a design-data group and the
 * fluid group, the candidate diameter page, and four result fields. Calcular reads the design
 * fields, adds the diameters from that page in metres, runs TDiseno2Serie, and shows both
 * diameters and both lengths.
 */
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
    // CrearGrupoDiseno fills campos_, which Calcular and CargarEjemplo then use to read and write
    // the same fields.
    auto* datos = CrearGrupoDiseno(campos_);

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
    auto datos = LeerDatosDiseno(campos_);
    if (!datos)
    {
        return;
    }
    // The diameters are taken from the page on every run, so edits to the list apply to the next
    // calculation.
    datos->diametros = paginaDiametros_->DiametrosEnMetros();
    const auto r = TDiseno2Serie(std::move(*datos)).Calcular();
    if (!r.Exito())
    {
        MostrarFallo(resultados_);
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    // Diameters come back in metres and are shown in millimetres, so 0.25 becomes 250; lengths are
    // shown as returned.
    MostrarResultado(resultados_[0], r.diametro1 * 1000);
    MostrarResultado(resultados_[1], r.diametro2 * 1000);
    MostrarResultado(resultados_[2], r.longitud1);
    MostrarResultado(resultados_[3], r.longitud2);
}

void TFORProg10Dis2Serie::CargarEjemplo()
{
    PonerTexto(campos_.rugosidad, 1.5e-4, "Metros");
    PonerTexto(campos_.longitud, 150, "Metros");
    PonerTexto(campos_.coefMenores, 3.3);
    PonerTexto(campos_.cabezaTotal, 2.2, "Metros de agua");
    PonerTexto(campos_.cabezaLlegada, 0, "Metros de agua");
    PonerTexto(campos_.caudal, 120, "Litros por segundo");
    // Density and viscosity are typed after choosing Otro; the examples that pick a named water
    // never fill these two fields.
    SeleccionarFluido(QStringLiteral("Otro"));
    PonerTexto(txtDensidad_, 999.3);
    PonerTexto(txtViscosidad_, 1.17e-3);
}
