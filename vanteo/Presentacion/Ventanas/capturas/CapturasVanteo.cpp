// Capturas de la ventana principal y de sus diálogos para la documentación:
//   capturas_vanteo <carpeta de salida> <red.inp> [<red de la superficie.inp>]
// Sin pantalla (QT_QPA_PLATFORM=offscreen): importa la red, calcula en régimen
// permanente, colorea los nudos por "PRESION" y guarda un PNG por ventana.
#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "GuardarCaptura.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TFORSplashScreen.h"
#include "Presentacion/Ventanas/TForEPS.h"
#include "Presentacion/Ventanas/TForElegir.h"
#include "Presentacion/Ventanas/TForGrupoZona.h"
#include "Presentacion/Ventanas/TForImportar.h"
#include "Presentacion/Ventanas/TForMarca.h"
#include "Presentacion/Ventanas/TForMaxMin.h"
#include "Presentacion/Ventanas/TForPropiedadesGraficas.h"
#include "Presentacion/Ventanas/TForSeleccionar.h"
#include "Presentacion/Ventanas/TForTiempos.h"
#include "Presentacion/Ventanas/TForVisualizar.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"
#include "Presentacion/Ventanas/capturas/Capturas3D.h"
#include "Presentacion/Ventanas/capturas/CapturasAjustes.h"
#include "Presentacion/Ventanas/capturas/CapturasCalibra.h"
#include "Presentacion/Ventanas/capturas/CapturasMensajes.h"
#include "Presentacion/Ventanas/capturas/CapturasResultados.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <QTranslator>

#include <clocale>
#include <iostream>

// Called from main with the main window as parent, right after the group-zone capture and before
// CapturarAjustes.
void CapturarEditarRed(TControlGUI& gui, QWidget* padre, const QString& carpeta);
// Ventanas de diseño (capturas/CapturasDiseno.cpp).
void CapturasDiseno(TControlGUI& gui,
                    TPreguntas& preguntas,
                    QWidget* padre,
                    const QString& carpeta);
// Ventanas de grupos, buscador, vértices, geometría, escalas y materiales.
void CapturarVentanasElementos(TControlGUI& gui,
                               TPreguntas& preguntas,
                               QWidget* padre,
                               const QString& carpeta);

// Checks the arguments and sets up Qt with the Spanish translation. It installs one message
// register for the whole run and opens the main window, then imports the first network, calculates
// it and saves the main view. After that it captures each dialog and calls the capture helpers in
// a fixed order. Exit code 2 means wrong usage, 1 means a std::exception was caught, and 0 means
// the run finished; a failed PNG save only logs to stderr.
int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4)
    {
        std::cerr << "Uso: capturas_vanteo <carpeta> <red.inp> [<red de la superficie.inp>]"
                  << std::endl;
        return 2;
    }
    QApplication aplicacion(argc, argv);
    // Los diálogos estándar de Qt en español, como en el programa.
    QTranslator traduccionQt;
    // The Spanish qtbase file is searched in Qt's translations folder. If it is not found, the
    // translator is not installed and standard dialogs keep Qt's default language.
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        QApplication::installTranslator(&traduccionQt);
    }
    // QApplication can set the C locale from the environment on Unix. Resetting only LC_NUMERIC to
    // "C" keeps '.' as the decimal separator for C-level number parsing and printing.
    std::setlocale(LC_NUMERIC, "C");
    const QString carpeta = argv[1];
    TNotificadorRegistro mensajes;
    // The register stays installed for the whole of main. Messages from the import and the first
    // calculation are collected in mensajes, and the loop below echoes them.
    const TNotificadorTemporal instalado(mensajes);
    try
    {
        // All helpers work on this single shared controller and its network. CapturasResultados
        // imports another network and CapturasMensajes starts a new one, so they come after the
        // captures that use the first network.
        TControlGUI& gui = TControlGUI::GetInstance();
        TFORMenu menu(gui);
        menu.resize(1280, 820);
        // The window is shown and events are processed before the import, so it has its final size
        // when the network is first drawn.
        menu.show();
        QApplication::processEvents();
        gui.Importar(TFuenteDatos::INP, argv[2], "", "");
        menu.Accion("BtnHidraulica")->trigger();
        gui.SetNodoProp("PRESION");
        gui.GetFachada().SetUnidad("NODO", "PRESION", "M.C.A.");
        menu.Accion("BtnAumentarDecimales")->trigger();
        menu.Accion("BtnXY")->trigger();
        menu.Redibujar();
        menu.RefrescarBotones();
        menu.RefrescarTitulo();
        QApplication::processEvents();
        if (!menu.grab().save(carpeta + "/vanteo-principal.png"))
        {
            std::cerr << "No se pudo guardar la ventana principal" << std::endl;
        }
        // Only messages recorded up to this point are echoed. Later messages stay in mensajes and
        // are not printed.
        for (const auto& m : mensajes.Mensajes())
        {
            std::cerr << m.texto << std::endl;
        }

        TPreguntasQt preguntas(&menu);
        // Unlike the other dialogs, this one gets an empty callback and no parent.
        TForTiempos tiempos(
            gui, [] {}, nullptr);
        GuardarCaptura(tiempos, carpeta, "vanteo-tiempos");
        TForImportar importar(gui, preguntas, false, &menu);
        // The same class is built twice, with false for import and true for export, and each gets
        // a different source selected before its capture.
        importar.SetFuente(1);
        GuardarCaptura(importar, carpeta, "vanteo-importar");
        TForImportar exportar(gui, preguntas, true, &menu);
        exportar.SetFuente(0);
        GuardarCaptura(exportar, carpeta, "vanteo-exportar");
        TForEPS eps(gui.GetFachada(), &menu);
        GuardarCaptura(eps, carpeta, "vanteo-periodo-extendido");
        TForVisualizar visualizar(gui, &menu);
        GuardarCaptura(visualizar, carpeta, "vanteo-visualizacion");
        TForMaxMin maxmin(gui, &menu);
        GuardarCaptura(maxmin, carpeta, "vanteo-coordenadas");
        TForPropiedadesGraficas graficas(gui, &menu);
        GuardarCaptura(graficas, carpeta, "vanteo-propiedades-graficas");
        graficas.GetPaginas()->setCurrentIndex(1); // "Red", con los colores de la superficie
        GuardarCaptura(graficas, carpeta, "vanteo-propiedades-graficas-red");
        TForSeleccionar seleccionar(gui, &menu);
        GuardarCaptura(seleccionar, carpeta, "vanteo-seleccionar");
        // TForElegir needs only a title and the option texts, not the network.
        TForElegir valvula("Insertar Válvula", {"VRP", "VBP", "VCC", "VPG", "VRC", "CHEQUE"},
                           &menu);
        GuardarCaptura(valvula, carpeta, "vanteo-insertar-valvula");
        TForElegir tanque("Tipos de Tanque", {"Tanque de entrada", "Tanque de salida"}, &menu);
        GuardarCaptura(tanque, carpeta, "vanteo-tipos-tanque");
        TForElegir accesorio("Eliminar Accesorio",
                             {"Eliminar solo el accesorio", "Eliminar el accesorio con el tubo"},
                             &menu);
        GuardarCaptura(accesorio, carpeta, "vanteo-eliminar-accesorio");
        TForMarca marca("Marca", "Depósito norte", &menu);
        GuardarCaptura(marca, carpeta, "vanteo-marca");
        TFORSplashScreen bienvenida(&menu);
        GuardarCaptura(bienvenida, carpeta, "vanteo-bienvenida");
        TForGrupoZona zona(gui, &menu);
        zona.GetID()->setText("ZONA_NORTE");
        zona.GetDescripcion()->setText("Nudos del sector norte");
        GuardarCaptura(zona, carpeta, "vanteo-grupo-zona");
        CapturarEditarRed(gui, &menu, carpeta);
        CapturarAjustes(gui.GetFachada(), preguntas, &menu, carpeta);
        CapturasDiseno(gui, preguntas, &menu, carpeta);
        CapturarVentanasElementos(gui, preguntas, &menu, carpeta);
        CapturasCalibra(gui.GetFachada(), preguntas, &menu, carpeta);
        // A fourth argument replaces the current network with the surface network. It is
        // calculated with pressure in M.C.A. and the contour action is triggered once before the
        // grab and once after it.
        if (argc == 4)
        {
            // La presión de otra red como superficie y curvas de nivel bajo la red.
            gui.Importar(TFuenteDatos::INP, argv[3], "", "");
            menu.Accion("BtnHidraulica")->trigger();
            gui.SetNodoProp("PRESION");
            gui.GetFachada().SetUnidad("NODO", "PRESION", "M.C.A.");
            menu.Accion("BtnCurvasNivel")->trigger();
            menu.RefrescarTitulo();
            menu.RefrescarEstado();
            QApplication::processEvents();
            if (!menu.grab().save(carpeta + "/vanteo-superficie-mapa.png"))
            {
                std::cerr << "No se pudo guardar el mapa con la superficie" << std::endl;
            }
            menu.Accion("BtnCurvasNivel")->trigger();
        }
        // Net3.inp is taken from the folder of the first network. For example, argv[2]
        // "/tmp/redes/a.inp" gives "/tmp/redes/Net3.inp".
        CapturasResultados(gui, menu, carpeta, QFileInfo(argv[2]).absolutePath() + "/Net3.inp");
        Capturas3D(gui, carpeta);
        CapturasMensajes(gui, menu, carpeta);
        // The canvas is cleared from the singleton controller before menu, a local of this block,
        // is destroyed at the closing brace.
        gui.SetLienzo(nullptr);
    }
    catch (const std::exception& e)
    {
        // Only std::exception is caught. Its text, as built by MensajeDe, goes to stderr and the
        // program returns 1.
        std::cerr << MensajeDe(e) << std::endl;
        return 1;
    }
    return 0;
}
