/*
 * Checks an open network fed by a reservoir. The whole layout comes from TDialogoRedAbierta in
 * check mode. Calcular reads the network, runs TCompRedesAbiertas and hands the result to
 * MostrarRed with an iteration-count label. CargarEjemplo resets the form, picks units and loads a
 * two-node network.
 */
#include "Ventanas/TFORProg14CompRedesAbiertas.h"

#include "Nucleo/TCompRedesAbiertas.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>

using UtilidadesInterfaz::seleccionarItem;

TFORProg14CompRedesAbiertas::TFORProg14CompRedesAbiertas(TEntorno& entorno, QWidget* padre)
    : TDialogoRedAbierta(false,
                         entorno,
                         QStringLiteral("Comprobación de Redes Abiertas"),
                         QStringLiteral("Cargar\nEjemplo 6.1"),
                         QStringLiteral("BIENVENIDO. Este programa está diseñado para comprobar el "
                                        "diseño de una red abierta con un embalse alimentador"),
                         padre)
{
}

void TFORProg14CompRedesAbiertas::Calcular()
{
    auto red = LeerRed();
    if (!red)
    {
        // If the network cannot be read, nothing is computed.
        return;
    }
    const TCompRedesAbiertas programa(std::move(*red));
    programa.Validar();
    MostrarRed(programa.Calcular(), QStringLiteral("Número de Iteraciones: "));
}

void TFORProg14CompRedesAbiertas::CargarEjemplo()
{
    // The form is reset first, then the units are chosen, so that CargarRed's numbers are read in
    // metres, millimetres and litres per second.
    Reiniciar();
    seleccionarItem(cmbCabeza_, QStringLiteral("Metros de agua"));
    seleccionarItem(cmbCaudal_, QStringLiteral("Litros por segundo"));
    SeleccionarFluido(QStringLiteral("Agua a 20ºC"));
    seleccionarItem(cmbDiametro_, QStringLiteral("Milímetros"));
    seleccionarItem(cmbLongitud_, QStringLiteral("Metros"));
    seleccionarItem(cmbRugosidad_, QStringLiteral("Milímetros"));
    // Nodos (embalses, q, H); tuberías a embalses (D, L, ks, km, H embalse);
    // entre nodos (inicial, final, D, L, ks, km).
    CargarRed({{3, 120, 35}, {2, 100, 20}},
              {{450, 800, 0.03, 0, 43},
               {150, 600, 0.03, 0, 34},
               {150, 700, 0.03, 0, 30},
               {150, 300, 0.03, 0, 12},
               {150, 200, 0.03, 0, 0}},
              {{1, 2, 300, 550, 0.03, 0}});
}
