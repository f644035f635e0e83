// Captura de "Editar Red" (docs/vanteo-editar-red.png): la pestaña de tubos de
// la red importada, con un diámetro editado (en negrita) y sin grabar.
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
    ventana.Pestanas()->setCurrentIndex(2); // TUBOS
    TModeloTablaRed* tubos = ventana.Modelo("TUBO");
    if (tubos->rowCount() > 3)
    {
        const QModelIndex diametro = tubos->index(3, 3);
        tubos->setData(diametro, tubos->index(2, 3).data().toString(), Qt::EditRole);
        ventana.Vista("TUBO")->setCurrentIndex(diametro);
    }
    QApplication::processEvents();
    const QString ruta = carpeta + "/vanteo-editar-red.png";
    if (!ventana.grab().save(ruta))
    {
        std::cerr << "No se pudo guardar " << ruta.toStdString() << std::endl;
    }
    ventana.reject();
}
