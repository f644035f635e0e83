/*
 * Builds a small network in code, calculates it and saves map and window captures from it. The
 * network is one reservoir, six demand nodes and nine tubes. The captures are the legend map with
 * and without the pressure surface, the fixed-time results window and the controls window with a
 * given text. Three unconnected nodes are then added and the calculation is run again, with
 * notifications sent to a local register. The last recorded message is shown as a critical box.
 * GuardarMensaje builds a QMessageBox like the program's and passes it to GuardarCaptura. Order
 * matters: units are set before the calculation, and the surface flag is cleared again after its
 * capture.
 */
#include "Presentacion/Ventanas/capturas/CapturasMensajes.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "GuardarCaptura.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TForControles.h"
#include "Presentacion/Ventanas/TForResultado.h"
#include "Presentacion/Ventanas/TPreguntasQt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <iostream>

namespace
{
// Un mensaje como los que muestra el programa (TNotificadorDialogo).
void GuardarMensaje(QMessageBox::Icon icono,
                    const std::string& texto,
                    QWidget* padre,
                    const QString& carpeta,
                    const QString& nombre)
{
    // The box is never executed with exec(), so no user answer is awaited. It lives only for this
    // call, while GuardarCaptura shows, grabs and hides it.
    QMessageBox caja(icono, "Vanteo", QString::fromStdString(texto), QMessageBox::Ok, padre);
    GuardarCaptura(caja, carpeta, nombre);
}
} // namespace

void CapturasMensajes(TControlGUI& gui, TFORMenu& menu, const QString& carpeta)
{
    TControladora& f = gui.GetFachada();
    // Starting from a new network keeps nodes and tubes from the earlier captures out of this one.
    gui.NuevaRed();
    // Unidades por omisión (la red anterior pudo dejar otras), demandas y
    // caudales en L/s y presiones en m.c.a.
    TControlVariable::GetInstance().RestablecerUnidades();
    f.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
    f.SetUnidad("NODO", "PRESION", "M.C.A.");
    f.SetUnidad("TUBO", "CAUDAL", "Lps");
    // Un depósito que abastece seis barrios por una malla pequeña.
    f.AddEmbalse("Deposito", 0, 600, 0, 60);

    // Each entry's fields go to AddNodo in the order id, x, y, z, q. Norte, Centro and Hospital
    // form a loop with Deposito feeding Norte.
    const struct
    {
        const char* id;
        double x, y, z, q;
    } nudos[] = {{"Norte", 200, 600, 12, 4},    {"Centro", 400, 400, 8, 6},
                 {"Hospital", 600, 600, 15, 3}, {"Escuela", 200, 200, 5, 2},
                 {"Mercado", 600, 200, 9, 5},   {"Sur", 400, 0, 3, 4}};

    for (const auto& n : nudos)
    {
        f.AddNodo(n.id, n.x, n.y, n.z, n.q);
    }
    // Each row is the tube ID, its start node and its end node. Every tube gets the same trailing
    // arguments 0.15, 300, 0.0001 and 0. All nine join nodes added above, so each node is
    // reachable from Deposito.
    const char* tramos[][3] = {
        {"T1", "Deposito", "Norte"},   {"T2", "Norte", "Centro"},   {"T3", "Norte", "Hospital"},
        {"T4", "Centro", "Hospital"},  {"T5", "Centro", "Escuela"}, {"T6", "Centro", "Mercado"},
        {"T7", "Hospital", "Mercado"}, {"T8", "Escuela", "Sur"},    {"T9", "Mercado", "Sur"}};
    for (const auto& t : tramos)
    {
        f.AddTubo(t[0], t[1], t[2], 0.15, 300, 0.0001, 0);
    }
    // The calculation runs before the node and tube properties are chosen and the map is redrawn.
    // processEvents then lets the pending paint happen before grab().
    menu.Accion("BtnHidraulica")->trigger();
    gui.SetNodoProp("PRESION");
    gui.SetTuboProp("CAUDAL");
    menu.Redibujar();
    menu.RefrescarBotones();
    QApplication::processEvents();
    // A failed save is only reported on standard error, and the run goes on to the next capture.
    if (!menu.grab().save(carpeta + "/vanteo-leyenda.png"))
    {
        std::cerr << "No se pudo guardar el mapa con la leyenda" << std::endl;
    }
    // La superficie y las curvas de la presión bajo la red, con su leyenda.
    gui.GetAjustes().superficie = true;
    menu.Redibujar();
    QApplication::processEvents();
    if (!menu.grab().save(carpeta + "/vanteo-leyenda-curvas.png"))
    {
        std::cerr << "No se pudo guardar el mapa con las curvas y su leyenda" << std::endl;
    }
    // The flag is cleared and the map redrawn, so the later grabs of menu show the map without the
    // surface.
    gui.GetAjustes().superficie = false;
    menu.Redibujar();

    TPreguntasQt preguntas(&menu);
    TForResultado resultados(gui, preguntas, &menu);
    resultados.resize(1100, 600);
    resultados.Variables()->setCurrentText("PRESION");
    GuardarCaptura(resultados, carpeta, "vanteo-resultados-hora-fija");

    TForControles controles(gui, &menu);
    // The text names T12, which is not among the T1 to T9 built above. Aplicar() runs before the
    // capture so the window shows the result of applying this text.
    controles.GetTexto()->setPlainText("[CONTROLS]\n"
                                       "LINK T3 CLOSED AT TIME 6:00\n"
                                       "LINK T3 OPEN AT CLOCKTIME 8 PM\n"
                                       "LINK T12 CLOSED IF NODE Sur BELOW 20\n"
                                       "\n"
                                       "[RULES]\n"
                                       "RULE NOCHE\n"
                                       "IF SYSTEM CLOCKTIME >= 11 PM\n"
                                       "THEN PIPE T7 STATUS = CLOSED\n"
                                       "PRIORITY alta\n");
    controles.Aplicar();
    GuardarCaptura(controles, carpeta, "vanteo-controles");

    // Una unión sin tubos y dos unidas sólo entre sí.
    f.AddNodo("Aislado", 700, 400, 10, 1);
    f.AddNodo("Isla1", 0, 100, 4, 1);
    f.AddNodo("Isla2", 100, 0, 4, 1);
    f.AddTubo("T10", "Isla1", "Isla2", 0.1, 150, 0.0001, 0);
    TNotificadorRegistro mensajes;
    {
        // The inner block keeps the install to this one calculation, and mensajes receives the
        // notifications raised during it.
        const TNotificadorTemporal instalado(mensajes);
        menu.Accion("BtnHidraulica")->trigger();
    }
    // Only the last recorded message becomes the critical box. If nothing was recorded, that
    // capture is skipped but the map is still grabbed.
    if (!mensajes.Mensajes().empty())
    {
        GuardarMensaje(QMessageBox::Critical, mensajes.Mensajes().back().texto, &menu, carpeta,
                       "vanteo-desconectadas");
    }
    QApplication::processEvents();
    if (!menu.grab().save(carpeta + "/vanteo-desconectadas-mapa.png"))
    {
        std::cerr << "No se pudo guardar el mapa con las uniones desconectadas" << std::endl;
    }
    // The cancellation text is fixed here; no calculation is cancelled.
    GuardarMensaje(QMessageBox::Information, "Cálculo cancelado por el usuario", &menu, carpeta,
                   "vanteo-cancelado");

    // Un diálogo estándar de Qt: sus botones vienen de la traducción de Qt.
    QMessageBox pregunta(QMessageBox::Question, "Vanteo 2007",
                         "La red ha cambiado. ¿Desea guardar los cambios?",
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &menu);
    // The Yes, No and Cancel captions come from the qtbase translation that main installs when it
    // is found. Without it they keep Qt's default captions.
    GuardarCaptura(pregunta, carpeta, "vanteo-dialogo-estandar");
}
