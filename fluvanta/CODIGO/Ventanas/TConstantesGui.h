#pragma once

#include <QFont>

// Letra común de los botones del lanzador: azul, de trazo manual cuando está
// instalada y si no la que el sistema ofrezca.
namespace TConstantesGui
{
// Se crea la primera vez que se pide (con la aplicación ya creada).
const QFont& Fuente();

// Color de esa letra.
QColor Color();
} // namespace TConstantesGui
