#pragma once

#include <QString>

class QPrinter;
class Riego;

// Reporte de diseño imprimible: título, datos del proyecto, tablas de
// submódulos (ley del emisor, caudales y cabezas extremos, variación de
// caudal y uniformidad), de laterales y de tubos de la red (diámetro, caudal,
// velocidad y pérdida) y la cabeza de la bomba. Números con el separador
// decimal regional y unidades fijas por columna.
namespace TReporte
{
QString Html(const Riego& riego);

// Imprime el reporte (en papel o en PDF, según la impresora).
void Imprimir(const Riego& riego, QPrinter& impresora);
} // namespace TReporte
