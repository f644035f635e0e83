/*
 * Sets up a calibration on the open network and captures the calibration window and its dialogs.
 * Capturar adds two demand scenarios with condition groups and actions, an enumerated group in
 * scenario "1", runs the calibration, writes a synthetic measured series for the node whose
 * pressure varies most, and imports it. Only then does it walk through the TFORCalibra pages and
 * each child dialog, saving each one, since the series and results trees depend on that run and
 * import. CapturasCalibra reports any exception and always makes scenario "0" current again.
 */
#include "Presentacion/Ventanas/capturas/CapturasCalibra.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TGenericLista.h"
#include "GuardarCaptura.h"
#include "Logica/ICalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Presentacion/Ventanas/TFORAcciones.h"
#include "Presentacion/Ventanas/TFORCalibra.h"
#include "Presentacion/Ventanas/TFORCorrerEscenarios.h"
#include "Presentacion/Ventanas/TFORGrupoCon.h"
#include "Presentacion/Ventanas/TFORGrupoEnu.h"
#include "Presentacion/Ventanas/TFORGrupoOpe.h"
#include "Presentacion/Ventanas/TFORNuevoEscenario.h"
#include "Presentacion/Ventanas/TFORSerieMedicion.h"
#include "Presentacion/Ventanas/TForTextProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>
#include <fstream>
#include <iostream>

namespace
{
// El nudo cuya presión más varía en el escenario base.
std::string NudoMasVariable(TControladora& f)
{
    // Nodes of the network of scenario "0"; the list is indexed from 1 to Count.
    const auto nudos = f.GetControlRed().GetRed("0").GetListaHidraObjetos("NODO");
    std::string mejor;
    // Starting at -1 lets a node with a flat series (range 0) still win; a node with no points
    // gives hi - lo = -2e300 and never wins, so with no nodes or only empty series the result is
    // an empty id.
    double rango = -1;
    for (int i = 1; i <= nudos->Count(); ++i)
    {
        const std::string id = nudos->En(i)->GetID();
        double lo = 1e300;
        double hi = -1e300;
        for (const auto& p : f.GetCalibra().GetSerieTiempoEscenario("0", "NODO", "PRESION", id))
        {
            lo = std::min(lo, p.valor);
            hi = std::max(hi, p.valor);
        }
        if (hi - lo > rango)
        {
            rango = hi - lo;
            mejor = id;
        }
    }
    return mejor;
}

void Capturar(TControladora& f, TPreguntas& preguntas, QWidget* padre, const QString& carpeta)
{
    ICalibra& cal = f.GetCalibra();

    struct
    {
        const char* nombre;
        double factor;
    } const escenarios[] = {{"Demanda alta", 1.15}, {"Demanda baja", 0.85}};

    for (const auto& e : escenarios)
    {
        // Each scenario gets two condition groups, all nodes for base demand and pipes with
        // DIAMETRO MENOR 0.2, and two actions: base demand times the factor (1.15 or 0.85) and
        // roughness times 1.2.
        const std::string s = cal.NuevoEscenario(e.nombre, "Demandas por un factor");
        const std::string g = cal.GetIdNuevoGrupoCondicion(s);
        cal.AddGrupoCondicion(s, g, "NODO", "DEMANDA_BASE", "TODOS", 0, 0);
        const std::string t = cal.GetIdNuevoGrupoCondicion(s);
        cal.AddGrupoCondicion(s, t, "TUBO", "DIAMETRO", "MENOR", 0.2, 0.2);
        cal.AddAccion(s, g, "DEMANDA_BASE", "MULTIPLICACION", e.factor);
        cal.AddAccion(s, t, "RUGOSIDAD", "MULTIPLICACION", 1.2);
    }
    const auto nudos = f.GetControlRed().GetRed("0").GetListaHidraObjetos("NODO");
    std::vector<std::string> primeros;
    // At most the first six nodes, or all of them if the network has fewer.
    for (int i = 1; i <= std::min(6, nudos->Count()); ++i)
    {
        primeros.push_back(nudos->En(i)->GetID());
    }
    // The windows below open groups by the fixed ids GrupoEnu1_Esc1, GrupoCon1_Esc1,
    // GrupoCon2_Esc1 and GrupoOpe1_Esc1, so these must match the ids generated for scenario "1".
    cal.AddGrupoEnumerado("1", cal.GetIdNuevoGrupoEnumerado("1"), "NODO", "Nudos del sector",
                          primeros);
    // Sin los controles que no se importan, Net3 llena un tanque hacia las 06:00.
    f.CorrerCalibracion("00:00", "05:55", "00:05");

    // Una serie "medida": la presión calculada del base cada 15 minutos, con ruido.
    const std::string nudo = NudoMasVariable(f);
    const std::string archivo = QDir::temp().filePath("vanteo-serie-captura.txt").toStdString();
    {
        std::ofstream s(archivo, std::ios::binary);
        const auto puntos = cal.GetSerieTiempoEscenario("0", "NODO", "PRESION", nudo);
        // Every third point; with the run's 00:05 step that gives the 15-minute spacing.
        for (std::size_t i = 0; i < puntos.size(); i += 3)
        {
            // Rounded minutes, e.g. 1.25 h gives 75, written as 1:15.
            const int m = static_cast<int>(std::lround(puntos[i].horas * 60));
            // The node id goes only on the first line; later lines start with a tab. The noise
            // stays within 3%: for i = 3, sin(2.1) is about 0.863, scaling the value by about
            // 1.026. Lines end in CRLF, which binary mode writes unchanged.
            s << (i == 0 ? nudo : "") << '\t' << m / 60 << ':' << (m % 60 < 10 ? "0" : "") << m % 60
              << '\t' << puntos[i].valor * (1.0 + 0.03 * std::sin(0.7 * i)) << "\r\n";
        }
    }
    // La importación deja "Inicios.txt" en la carpeta actual: que sea la temporal.
    const QString actual = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    f.ImportarSeries(archivo, "Presiones de campo", "NODO", "PRESION");
    QDir::setCurrent(actual);
    // The temporary series file is removed once it has been imported.
    std::remove(archivo.c_str());

    TFORCalibra calibra(f, preguntas, padre);
    calibra.MostrarEscenario("1");
    GuardarCaptura(calibra, carpeta, "vanteo-calibra-grupos");
    calibra.GetPaginasEscenario()->setCurrentIndex(1);
    GuardarCaptura(calibra, carpeta, "vanteo-calibra-acciones");
    calibra.GetPaginas()->setCurrentIndex(1);
    // The measurements tree was filled by the import above; its first series leaf is made current
    // and its handler called directly before the shot.
    QTreeWidgetItem* hoja = calibra.GetArbolSeries()->topLevelItem(0)->child(0);
    calibra.GetArbolSeries()->setCurrentItem(hoja);
    calibra.ElegirSerieMediciones(hoja);
    GuardarCaptura(calibra, carpeta, "vanteo-calibra-mediciones");
    calibra.GetPaginas()->setCurrentIndex(2);
    // The results tree shows the calibration run; its first leaf is selected the same way.
    hoja = calibra.GetArbolResultados()->topLevelItem(0)->child(0);
    calibra.GetArbolResultados()->setCurrentItem(hoja);
    calibra.ElegirSerieResultados(hoja);
    GuardarCaptura(calibra, carpeta, "vanteo-calibra-resultados");

    // Each dialog from here on is parented to the calibration window.
    TFORNuevoEscenario nuevo(cal, &calibra);
    nuevo.GetNombre()->setText("Rugosidad envejecida");
    nuevo.GetDescripcion()->setText("Tubos de hierro con 20 años");
    GuardarCaptura(nuevo, carpeta, "vanteo-nuevo-escenario");
    TFORNuevoGrupoEnu enu(f, &calibra);
    enu.GetDescripcion()->setText("Nudos del sector");
    // Rows 0, 2 and 3 are toggled so the shot shows a partial selection.
    for (int fila : {0, 2, 3})
    {
        enu.CambiarFila(fila);
    }
    GuardarCaptura(enu, carpeta, "vanteo-nuevo-grupo-enumerado");
    TFOREditarGrupoEnu editarEnu(f, "GrupoEnu1_Esc1", &calibra);
    GuardarCaptura(editarEnu, carpeta, "vanteo-editar-grupo-enumerado");
    TFORNuevoGrupoCon con(cal, &calibra);
    con.GetOperador()->setCurrentText("ENTRE");
    con.GetValor1()->setText("0.1");
    con.GetValor2()->setText("0.3");
    GuardarCaptura(con, carpeta, "vanteo-nuevo-grupo-condicion");
    TForEditarGrupoCon editarCon(cal, "GrupoCon2_Esc1", &calibra);
    GuardarCaptura(editarCon, carpeta, "vanteo-editar-grupo-condicion");
    TFORNuevoGrupoOpe ope(cal, &calibra);
    GuardarCaptura(ope, carpeta, "vanteo-nuevo-grupo-operacion");
    // The operation group is added to scenario "1" before its editor opens it by id; DIFERENCIA
    // combines the first condition group and the enumerated group.
    cal.AddGrupoOperacion("1", cal.GetIdNuevoGrupoOperacion("1"), "GrupoCon1_Esc1",
                          "GrupoEnu1_Esc1", "DIFERENCIA");
    TFOREditarGrupoOpe editarOpe(cal, "GrupoOpe1_Esc1", &calibra);
    GuardarCaptura(editarOpe, carpeta, "vanteo-editar-grupo-operacion");
    TFORAcciones accion(cal, f.GetControlVariable(), &calibra);
    accion.GetValor()->setText("0.5");
    GuardarCaptura(accion, carpeta, "vanteo-nueva-accion");
    TForEditarAccion editarAccion(cal, f.GetControlVariable(),
                                  cal.GetAcciones("1").front()->GetID(), &calibra);
    GuardarCaptura(editarAccion, carpeta, "vanteo-editar-accion");
    TFORSerieMedicion serie(f, preguntas, &calibra);
    serie.GetArchivo()->setText("mediciones/presiones.txt");
    GuardarCaptura(serie, carpeta, "vanteo-cargar-series");
    // Shares the calibration window's progress window, which is then filled with sample text and
    // captured on its own.
    TFORCorrerEscenarios correr(f, calibra.GetAvance(), &calibra);
    GuardarCaptura(correr, carpeta, "vanteo-correr-escenarios");
    calibra.GetAvance().Actualizar("Corriendo Escenario: 2", "Hora 17:35");
    GuardarCaptura(calibra.GetAvance(), carpeta, "vanteo-progreso-escenarios");
    calibra.close();
}
} // namespace

void CapturasCalibra(TControladora& f,
                     TPreguntas& preguntas,
                     QWidget* padre,
                     const QString& carpeta)
{
    // Un fallo aquí no detiene las demás capturas.
    try
    {
        Capturar(f, preguntas, padre, carpeta);
    }
    catch (const std::exception& e)
    {
        std::cerr << "Capturas de la calibración: " << MensajeDe(e) << std::endl;
    }
    // Runs after success or failure so scenario "0" is current again.
    f.GetCalibra().SetEscenarioActual("0");
}
