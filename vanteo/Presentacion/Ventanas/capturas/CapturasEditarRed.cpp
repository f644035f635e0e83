// Captura de "Editar Red" (docs/vanteo-editar-red.png): la pestaña de tubos de
// la red importada, con un diámetro editado (en negrita) y sin grabar, y el
// aviso de un nudo que no se pudo eliminar en la línea de estado.
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFOREditarRed.h"
#include "Presentacion/Ventanas/TModeloTablaRed.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>
#include <QTableView>

#include <iostream>

void CapturarEditarRed(TControlGUI& gui, QWidget* padre, const QString& carpeta)
{
    TFOREditarRed ventana(gui, padre);
    ventana.resize(980, 560);
    ventana.show();
    // Un nudo con tubos no se elimina: el aviso queda en la línea de estado.
    ventana.Vista("NODO")->setCurrentIndex(ventana.Modelo("NODO")->index(1, 0));
    ventana.Eliminar("NODO");
    ventana.Pestanas()->setCurrentIndex(2); // TUBOS
    TModeloTablaRed* tubos = ventana.Modelo("TUBO");
    if (tubos->rowCount() > 3)
    {
        tubos->setData(tubos->index(3, 3), "10", Qt::EditRole);
        ventana.Vista("TUBO")->setCurrentIndex(tubos->index(1, 0));
    }
    QApplication::processEvents();
    const QString ruta = carpeta + "/vanteo-editar-red.png";
    if (!ventana.grab().save(ruta))
    {
        std::cerr << "No se pudo guardar " << ruta.toStdString() << std::endl;
    }
    ventana.reject();
}
