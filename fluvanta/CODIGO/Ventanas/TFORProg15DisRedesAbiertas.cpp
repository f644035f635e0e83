/*
 * Designs an open network fed by a reservoir, using TDialogoRedAbierta in design mode. Calcular
 * first reads the cost constant and exponent, then the network. It bundles them with the candidate
 * diameters in metres, runs TDisRedesAbiertas and shows the result through MostrarRed.
 * CargarEjemplo loads a network whose pipes carry no diameter, since the design chooses them.
 */
#include "Ventanas/TFORProg15DisRedesAbiertas.h"

#include "Nucleo/TDisRedesAbiertas.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QLineEdit>

using UtilidadesInterfaz::seleccionarItem;

TFORProg15DisRedesAbiertas::TFORProg15DisRedesAbiertas(TEntorno& entorno, QWidget* padre)
    : TDialogoRedAbierta(true,
                         entorno,
                         QStringLiteral("Diseño de Redes Abiertas"),
                         QStringLiteral("Cargar\nEjemplo 6.2"),
                         QStringLiteral("BIENVENIDO. Este programa está diseñado para realizar el "
                                        "diseño de una red abierta con un embalse alimentador"),
                         padre)
{
}

void TFORProg15DisRedesAbiertas::Calcular()
{
    // The cost values are read before the network; if either is invalid, the network is never
    // read.
    const auto costo = LeerCampos({{txtConstante_, QStringLiteral("Constante de costo")},
                                   {txtExponente_, QStringLiteral("Exponente de costo")}});
    if (!costo)
    {
        return;
    }
    auto red = LeerRed();
    if (!red)
    {
        return;
    }
    const TDisRedesAbiertas programa(
        {std::move(*red), paginaDiametros_->DiametrosEnMetros(), (*costo)[0], (*costo)[1]});
    programa.Validar();
    MostrarRed(programa.Calcular(), QStringLiteral("Número de iteraciones: "));
}

void TFORProg15DisRedesAbiertas::CargarEjemplo()
{
    Reiniciar();
    seleccionarItem(cmbCabeza_, QStringLiteral("Metros de agua"));
    seleccionarItem(cmbCaudal_, QStringLiteral("Litros por segundo"));
    SeleccionarFluido(QStringLiteral("Agua a 15ºC"));
    seleccionarItem(cmbLongitud_, QStringLiteral("Metros"));
    // Roughness is in metres here (0.0003), unlike the millimetres used in program 14's example.
    seleccionarItem(cmbRugosidad_, QStringLiteral("Metros"));
    // Nodos (embalses, q, H); tuberías a embalses (L, ks, km, H embalse,
    // caudal demandado); entre nodos (inicial, final, L, ks, km).
    CargarRed({{3, 0, 120}, {2, 0, 75}},
              {{1300, 0.0003, 3.7, 150, 1015},
               {760, 0.0003, 2.5, 90, 310},
               {540, 0.0003, 2.2, 70, 120},
               {1150, 0.0003, 4.2, 55, 330},
               {1350, 0.0005, 5.0, 38, 255}},
              {{1, 2, 2360, 0.0005, 4.5}});
}
