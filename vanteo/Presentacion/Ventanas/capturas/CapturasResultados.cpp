#include "Presentacion/Ventanas/capturas/CapturasResultados.h"

#include "Aplicacion/TControladora.h"
#include "GuardarCaptura.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFOREditores.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TForResultado.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

#include <iostream>

void CapturasResultados(TControlGUI& gui,
                        TFORMenu& menu,
                        const QString& carpeta,
                        const QString& red)
{
    gui.Importar(TFuenteDatos::INP, red.toStdString(), "", "");
    gui.GetFachada().SetInicio("00:00");
    gui.GetFachada().SetDuracion("24:00");
    gui.GetFachada().SetDelta("01:00");
    menu.CorrerDinamico();
    menu.Redibujar();
    TPreguntasQt preguntas(&menu);

    // La presión del nudo 15 a lo largo del día.
    TForResultado resultados(gui, preguntas, &menu);
    resultados.resize(1100, 600);
    resultados.Variables()->setCurrentText("PRESION");
    resultados.Serie()->click();
    resultados.FiltroIDs()->setText("15");
    resultados.ElegirID("15");
    GuardarCaptura(resultados, carpeta, "vanteo-resultados");

    // Ventanas de propiedades: la bomba del lago con su curva, un nudo, un tubo y una
    // válvula reductora puesta en el tubo 101 (sólo en esta copia de la red).
    TFOREditarBomba bomba(gui, "10", &menu);
    GuardarCaptura(bomba, carpeta, "vanteo-editar-bomba");
    TFOReditarNodo nodo(gui, "15", &menu);
    GuardarCaptura(nodo, carpeta, "vanteo-editar-nodo");
    TFOReditarTubo tubo(gui, "111", &menu);
    GuardarCaptura(tubo, carpeta, "vanteo-editar-tubo");
    gui.GetFachada().AddValvula("VRP", "101");
    TFOREditarVRP valvula(gui, "101", &menu);
    GuardarCaptura(valvula, carpeta, "vanteo-editar-valvula");
}
