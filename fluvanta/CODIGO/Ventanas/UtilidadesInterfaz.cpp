/*
 * Helpers that fill a unit combo box from Unidades and select an entry by its exact text, throwing
 * TErrorFluvanta when that text is absent.
 */
#include "Ventanas/UtilidadesInterfaz.h"

#include "Nucleo/Unidades.h"
#include "base/TErrorFluvanta.h"

#include <QComboBox>

namespace UtilidadesInterfaz
{
void llenarUnidades(QComboBox* lista, const char* magnitud)
{
    // Cleared first, so filling the same combo again never duplicates entries.
    lista->clear();
    for (const auto& unidad : Unidades::Lista(magnitud))
    {
        lista->addItem(Q(unidad));
    }
    lista->setCurrentIndex(Unidades::IndiceInicial(magnitud));
}

void seleccionarItem(QComboBox* lista, const QString& texto)
{
    const int indice = lista->findText(texto);
    if (indice < 0)
    {
        throw TErrorFluvanta("[seleccionarItem]: no existe la entrada " + S(texto));
    }
    lista->setCurrentIndex(indice);
}
} // namespace UtilidadesInterfaz
