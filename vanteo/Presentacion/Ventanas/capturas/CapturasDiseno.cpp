// Capturas de las ventanas de diseño: "Diseño Óptimo" (sus cuatro pestañas),
// "Crear Diametros" y el diseño genético tras una corrida corta.
#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "GuardarCaptura.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORDisenoGenetico.h"
#include "Presentacion/Ventanas/TForCrearDiam.h"
#include "Presentacion/Ventanas/TForDiseno.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <iostream>

void CapturasDiseno(TControlGUI& gui, TPreguntas& preguntas, QWidget* padre, const QString& carpeta)
{
    // A failure at any step skips the remaining design captures and is printed below.
    try
    {
        TForDiseno diseno(gui, preguntas, padre);
        // Saves a PVC set of six diameters in the design options before Refrescar, so the tabs
        // show it.
        diseno.GetOpciones().GuardarConjunto(true, "PVC", "Tubos de PVC",
                                             {"63", "90", "110", "160", "200", "250"}, false);
        diseno.Refrescar();
        const char* nombres[4] = {"vanteo-diseno-superficie", "vanteo-diseno-costo",
                                  "vanteo-diseno-diametros", "vanteo-diseno-disenar"};
        for (int i = 0; i < 4; ++i)
        {
            diseno.GetPestanas()->setCurrentIndex(i);
            // Only on the diameters tab (index 2): items from index 6 on are unchecked, leaving at
            // most the first six checked, and CopiarSeleccion runs on that selection.
            if (i == 2)
            {
                for (int j = 6; j < diseno.GetLista()->count(); ++j)
                {
                    diseno.GetLista()->item(j)->setCheckState(Qt::Unchecked);
                }
                diseno.CopiarSeleccion();
            }
            GuardarCaptura(diseno, carpeta, nombres[i]);
        }

        // Uses the same options object as the design window.
        TForCrearDiam crear(diseno.GetOpciones(), false, padre);
        crear.GetNombre()->setText("HD");
        crear.GetDescripcion()->setText("Polietileno de alta densidad");
        crear.GetNumero()->setValue(4);
        const char* valores[4] = {"75", "90", "110", "125"};
        for (int i = 0; i < 4; ++i)
        {
            // Rows 1 to 4 of column 1 receive the four values; row 0 is left as it is.
            crear.GetRejilla()->item(i + 1, 1)->setText(valores[i]);
        }
        GuardarCaptura(crear, carpeta, "vanteo-crear-diametros");

        TFORDisenoGenetico genetico(gui, padre);
        genetico.GetGeneraciones()->setText("5");
        // Shown before Disenar runs; five generations keep the run short.
        genetico.show();
        genetico.Disenar();
        GuardarCaptura(genetico, carpeta, "vanteo-diseno-genetico");
    }
    catch (const std::exception& e)
    {
        std::cerr << MensajeDe(e) << std::endl;
    }
}
