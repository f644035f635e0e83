/*
 * Supplies the launcher button font, built once on the first call and then shared by reference,
 * plus a fixed blue colour.
 */
#include "Ventanas/TConstantesGui.h"

#include <QColor>

namespace TConstantesGui
{
const QFont& Fuente()
{
    static const QFont fuente = []
    {
        QFont f;
        // Qt uses the first of these families that is installed.
        f.setFamilies({QStringLiteral("Kristen ITC"), QStringLiteral("Comic Neue"),
                       QStringLiteral("Comic Sans MS"), QStringLiteral("DejaVu Sans")});
        f.setPointSize(11);
        return f;
    }();
    return fuente;
}

QColor Color()
{
    return Qt::blue;
}
} // namespace TConstantesGui
