// Capturas de las ventanas de ajustes, patrones y curvas sobre la red en uso.
#include "Presentacion/Ventanas/capturas/CapturasAjustes.h"

#include "Aplicacion/TControladora.h"
#include "GuardarCaptura.h"
#include "Logica/THidraulica.h"
#include "Presentacion/TEdicionCurvas.h"
#include "Presentacion/TEdicionPatrones.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORCurvas.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TForCalidad.h"
#include "Presentacion/Ventanas/TForHidraulica.h"
#include "Presentacion/Ventanas/TForPatrones.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <iostream>

void CapturarAjustes(TControladora& fachada,
                     TPreguntas& preguntas,
                     QWidget* padre,
                     const QString& carpeta)
{
    // The hour, physical-property and quality dialogs are each captured right after construction;
    // the last two both work on the THidraulica singleton.
    TFORHora hora("06:30", padre);
    GuardarCaptura(hora, carpeta, "vanteo-hora");
    TForHidraulica fisicas(THidraulica::Instance(), padre);
    GuardarCaptura(fisicas, carpeta, "vanteo-propiedades-fisicas");
    TForCalidad calidad(THidraulica::Instance(), padre);
    GuardarCaptura(calidad, carpeta, "vanteo-calidad");

    // Un patrón de consumo residencial de ejemplo (el de la red no se toca).
    TEdicionPatrones patrones(fachada);
    // Stays empty if Crear throws, which skips the Borrar below; if only Actualizar throws, the
    // pattern already exists and is still deleted.
    std::string id;
    try
    {
        id = patrones.Crear("Residencial (ejemplo)");
        patrones.Actualizar(id, {{"00:00", "0.6"},
                                 {"04:00", "0.4"},
                                 {"07:00", "1.4"},
                                 {"10:00", "1.2"},
                                 {"13:00", "1.3"},
                                 {"17:00", "1"},
                                 {"20:00", "1.5"},
                                 {"23:00", "0.8"}});
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << std::endl;
    }
    {
        // Scoped so the patterns window is destroyed before its sample pattern is deleted.
        TForPatrones d(fachada, preguntas, padre);
        d.resize(1000, 520);
        // Picks the last list entry (count minus one) and sets the position control to 48 before
        // the shot.
        d.Elegir(d.GetLista()->count() - 1);
        d.GetPosicion()->setValue(48);
        GuardarCaptura(d, carpeta, "vanteo-patrones");
    }
    if (!id.empty())
    {
        patrones.Borrar(id);
    }

    TFORCurvas curvas(fachada, padre);
    GuardarCaptura(curvas, carpeta, "vanteo-curvas");
    TFORCrearCurva crear(fachada, padre);
    crear.GetNombre()->setText("VRC_1");
    // Four rows of two values; Filas() reads them back below to create VRC_1 in the network, so
    // the editing window that follows lists it.
    crear.GetRejilla()->SetFilas({{"120", "10"}, {"20", "40"}, {"4", "70"}, {"0.5", "100"}});
    GuardarCaptura(crear, carpeta, "vanteo-crear-curva");
    // Not inside any try: a failure here goes to the caller, and unlike the sample pattern the
    // curve is left in the network.
    TEdicionCurvas(fachada).Crear("VRC_1", crear.GetRejilla()->Filas());
    TFOREditarCurvas editar(fachada, padre);
    // Selects the last row of the curve list, count minus one, before the editor is captured.
    editar.GetLista()->setCurrentRow(editar.GetLista()->count() - 1);
    GuardarCaptura(editar, carpeta, "vanteo-editar-curvas");
}
