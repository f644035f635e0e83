// La ventana "CALIBRA" y sus ventanas sin pantalla, sobre una fachada propia:
// escenarios, grupos, acciones, series medidas, la corrida de los escenarios
// y sus curvas, y lo que queda actual al cerrar.
#include "Aplicacion/TControladora.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Logica/TCalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSerie.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORAcciones.h"
#include "Presentacion/Ventanas/TFORCalibra.h"
#include "Presentacion/Ventanas/TFORCorrerEscenarios.h"
#include "Presentacion/Ventanas/TFORGrupoCon.h"
#include "Presentacion/Ventanas/TFORGrupoEnu.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TFORNuevoEscenario.h"
#include "Presentacion/Ventanas/TFORSerieMedicion.h"
#include "Presentacion/Ventanas/TForTextProgress.h"

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <fstream>
#include <functional>

namespace
{
// Scripted answers for every question the windows ask. Both file prompts return whatever path a
// test put in archivo. Elegir always picks index 0. Texto always returns no text. Confirmar always
// says yes. SiNoCancelar answers "no" rather than cancelling.
class TPreguntasPrueba : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return archivo;
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string&) override
    {
        return archivo;
    }

    std::optional<int> Elegir(const std::string&, const std::vector<std::string>&) override
    {
        return 0;
    }

    std::optional<std::string> Texto(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    bool Confirmar(const std::string&, const std::string&) override { return true; }

    std::optional<bool> SiNoCancelar(const std::string&, const std::string&) override
    {
        return false;
    }

    // Empty by default, so ArchivoAbrir and ArchivoGuardar return no path until a test assigns
    // one, as the series tests do before CargarSeries.
    std::optional<std::string> archivo;
};

// Fachada propia con un embalse y una cadena de cuatro nudos (N12, N40, C,
// D); Accesorios() añade válvula, bomba, tanque, vértice y marca.
struct TEntorno
{
    // Builds a reservoir R feeding the chain N12–N40–C–D through pipes P1 to P4 in network "0".
    // The window is created only after that network is filled.
    TEntorno()
    {
        c.NuevaRed();
        TRed& r = c.GetControlRed().GetRed("0");
        r.AddEmbalse("R", 0, 0, 0, 100);
        r.AddNodo("N12", 100, 0, 0, 0.01);
        r.AddNodo("N40", 200, 0, 0, 0.01);
        r.AddNodo("C", 300, 0, 0, 0.001);
        r.AddNodo("D", 400, 0, 0, 0.001);
        r.AddTubo("P1", "R", "N12", 0.2, 1000, 1e-4, 0);
        r.AddTubo("P2", "N12", "N40", 0.15, 1000, 1e-4, 0);
        r.AddTubo("P3", "N40", "C", 0.2, 100, 1e-4, 0);
        r.AddTubo("P4", "C", "D", 0.2, 100, 1e-4, 0);
        ventana = std::make_unique<TFORCalibra>(c, preguntas);
        // Replaces the modal run of every dialog the window opens. Each dialog goes to the next
        // queued handler in first-in, first-out order. With the queue empty it returns Rejected,
        // so an unplanned dialog is declined instead of waiting for a user.
        ventana->SetAbridor(
            [this](QDialog& d)
            {
                if (manejadores.empty())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                // The handler is taken out of the queue before it runs, so a dialog opened from
                // inside it receives the following handler, not the same one again.
                auto m = std::move(manejadores.front());
                manejadores.pop_front();
                return m(d);
            });
    }

    // The calibration interface of the controladora, used to set up and inspect scenarios without
    // going through the window.
    ICalibra& Cal() { return c.GetCalibra(); }

    // Lo que las copias de los escenarios no llevan.
    void Accesorios()
    {
        TRed& r = c.GetControlRed().GetRed("0");
        // Each call here works on network "0", the base, after the window already exists.
        r.AddValvula("VRP", "P3");
        r.AddBomba("P4", {30, 0.001, 25, 0.01, 15, 0.02});
        TTanque* k = r.AddTanque("K", "SALIDA", "0", "0", 500, 0, 10);
        k->SetGeometria(std::make_unique<TGeometriaCilindro>("K", 10, 5));
        // The levels keep overflow 4 above maximum 3.5, which is above minimum 0.5.
        k->SetNivelDesbordamiento(4);
        k->SetNivelMax(3.5);
        k->SetNivelMin(0.5);
        // P5 joins the end of the chain D to tank K.
        r.AddTubo("P5", "D", "K", 0.2, 100, 1e-4, 0);
        r.AddVertice("V1", "P2", 150, 10, 0);
        r.AddMarca("M1", "Marca", 50, 50);
    }

    // Substring search over every notification recorded by avisos since the environment was built.
    // A message from any earlier step in the same test also counts.
    bool HayMensaje(const QString& texto) const
    {
        for (const auto& m : avisos.Mensajes())
        {
            if (QString::fromStdString(m.texto).contains(texto))
            {
                return true;
            }
        }
        return false;
    }

    // Archivo de series: N12 y N40, una hora cada 5 minutos en todo el día.
    std::string ArchivoSeries()
    {
        const std::string ruta = dir.filePath("series.txt").toStdString();
        std::ofstream f(ruta);
        for (const char* nodo : {"N12", "N40"})
        {
            // Minutes run from 0 to 1435 in steps of 5, so each node gets 288 rows ending at
            // 23:55.
            for (int m = 0; m < 1440; m += 5)
            {
                // Only the first row of a block carries the node ID; later rows start with a tab.
                // Hours are not padded and minutes are, so m = 65 gives "1:05". The value is 30 −
                // m/1440, so m = 720 gives 29.5.
                f << (m == 0 ? nodo : "") << '\t' << m / 60 << ':' << (m % 60 < 10 ? "0" : "")
                  << m % 60 << '\t' << 30.0 - m / 1440.0 << "\r\n";
            }
            // ";---" closes each node's block, so the file holds the N12 block followed by the N40
            // block.
            f << ";---\r\n";
        }
        return ruta;
    }

    // Members are built in declaration order: c needs propios, and guarda needs avisos, before
    // them. ventana is declared last, so it is destroyed first, while c, preguntas and manejadores
    // still exist.
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    TPreguntasPrueba preguntas;
    QTemporaryDir dir;
    // Handlers consumed in order by the abridor set in the constructor. Each test pushes one per
    // dialog it expects.
    std::deque<std::function<int(QDialog&)>> manejadores;
    std::unique_ptr<TFORCalibra> ventana;
};

// Assumes every series in the chart is a QLineSeries. The index must be within g->series().
QLineSeries* Serie(QChart* g, int i)
{
    return static_cast<QLineSeries*>(g->series().at(i));
}
} // namespace

class CalibraQtTest : public QObject
{
    Q_OBJECT

private slots:

    void NuevoEscenarioMuestraElIDYQuedaActual()
    {
        TEntorno e;
        // A fresh window lists only the base scenario, shown as "Escenario_Base".
        QCOMPARE(e.ventana->windowTitle(), QString("CALIBRA"));
        QCOMPARE(e.ventana->GetCmbEscenario()->count(), 1);
        QCOMPARE(e.ventana->GetNombre()->text(), QString("Escenario_Base"));
        QString idMostrado;
        e.manejadores.push_back(
            [&](QDialog& d)
            {
                auto& n = dynamic_cast<TFORNuevoEscenario&>(d);
                idMostrado = n.GetID()->text();
                // Vacíos: se avisa y la ventana no se da por aceptada.
                n.GetNombre()->setText("  ");
                n.GetDescripcion()->setText("desc");
                if (n.Aceptar())
                {
                    return static_cast<int>(QDialog::Accepted);
                }
                n.GetNombre()->setText("Rugoso\tmas");
                n.GetDescripcion()->setText("línea 1\nlínea 2");
                return static_cast<int>(n.Aceptar() ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->NuevoEscenario();
        // The proposed ID is the next one after base "0".
        QCOMPARE(idMostrado, QString("1"));
        QVERIFY(e.HayMensaje("El campo \"Nombre\" no puede estar vacío"));
        QCOMPARE(e.ventana->GetCmbEscenario()->count(), 2);
        QCOMPARE(e.ventana->GetCmbEscenario()->itemText(0), QString("0"));
        QCOMPARE(e.ventana->GetCmbEscenario()->currentText(), QString("1"));
        QCOMPARE(e.Cal().GetEscenarioActual(), std::string("1"));
        // The tab in the name and the newline in the description come back as single spaces.
        QCOMPARE(e.ventana->GetNombre()->text(), QString("Rugoso mas"));
        QCOMPARE(e.Cal().GetDatosEscenario("1").second, std::string("línea 1 línea 2"));
        QCOMPARE(e.ventana->GetCheckListBoxEscenarios()->count(), 2);
    }

    void GruposEnumeradoYCondicion()
    {
        TEntorno e;
        // With no group type chosen, no dialog opens and only the warning is recorded.
        e.ventana->NuevoGrupo();
        QVERIFY(e.HayMensaje("Debe seleccionar un tipo de Grupo"));

        e.ventana->GetOpcionGrupo(0)->setChecked(true);
        // Los nudos en el orden de la lista de la red, sin N40.
        QStringList sinN40;
        e.manejadores.push_back(
            [&sinN40](QDialog& d)
            {
                // Of the network's elements, the list holds only the four nodes N12, N40, C and D;
                // reservoir R is not one of them. That is why "Invertir" from zero marks gives
                // four.
                auto& g = dynamic_cast<TFORNuevoGrupoEnu&>(d);
                // Una lista nueva sin marcas; "Invertir" marca todos los nudos.
                if (g.GetModelo().GetMarcas().GetNumMarcados() != 0)
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                g.GetBoton("Invertir")->click();
                const TMarcasElementos& m = g.GetModelo().GetMarcas();
                if (m.GetNumMarcados() != 4 || g.GetSeleccion().size() != 4)
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                for (int i = 0; i < m.Count(); ++i)
                {
                    if (m.GetID(i) == "N40")
                    {
                        // CambiarFila toggles one row, so N40 is unmarked here. The other three
                        // IDs are collected in list order to compare with the stored members.
                        g.CambiarFila(i);
                    }
                    else
                    {
                        sinN40.append(QString::fromStdString(m.GetID(i)));
                    }
                }
                g.Confirmar();
                return g.result();
            });
        e.ventana->NuevoGrupo();
        QCOMPARE(e.ventana->GetGrdGrupos()->rowCount(), 1);
        // Row columns: 0 holds the group ID, 1 its name (passed to GetElementosGrupo), and 3 its
        // element type.
        QCOMPARE(e.ventana->GetGrdGrupos()->item(0, 0)->text(), QString("1"));
        const QString enu = e.ventana->GetGrdGrupos()->item(0, 1)->text();
        QCOMPARE(e.ventana->GetGrdGrupos()->item(0, 3)->text(), QString("NODO"));
        QCOMPARE(sinN40.size(), 3);
        std::vector<std::string> esperados;
        for (const QString& id : sinN40)
        {
            esperados.push_back(id.toStdString());
        }
        QCOMPARE(e.Cal().GetElementosGrupo("0", enu.toStdString()), esperados);

        // La edición marca los miembros y, tras "Modificar", guarda los nuevos.
        e.manejadores.push_back(
            [&sinN40](QDialog& d)
            {
                auto& g = dynamic_cast<TFOREditarGrupoEnu&>(d);
                // The edit dialog opens with the saved members marked and its grid disabled until
                // Modificar is pressed.
                if (g.GetSeleccion() != sinN40 || g.GetRejilla()->isEnabled())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                g.Modificar();
                // "Ninguno" clears every mark, then N40 is toggled on, leaving it as the only
                // member.
                g.GetBoton("Ninguno")->click();
                const TMarcasElementos& m = g.GetModelo().GetMarcas();
                for (int i = 0; i < m.Count(); ++i)
                {
                    if (m.GetID(i) == "N40")
                    {
                        g.CambiarFila(i);
                    }
                }
                g.Confirmar();
                return g.result();
            });
        e.ventana->EditarGrupo(0);
        QCOMPARE(e.Cal().GetElementosGrupo("0", enu.toStdString()),
                 (std::vector<std::string>{"N40"}));

        // Condición: un operando oculta "Valor 2" y VALOR2 = VALOR1; "ENTRE" 5 y 3 no.
        e.ventana->GetOpcionGrupo(1)->setChecked(true);
        e.manejadores.push_back(
            [](QDialog& d)
            {
                auto& g = dynamic_cast<TFORNuevoGrupoCon&>(d);
                g.GetTipo()->setCurrentText("TUBO");
                g.GetVariable()->setCurrentText("DIAMETRO");
                g.GetOperador()->setCurrentText("ENTRE");
                g.GetValor1()->setText("5");
                g.GetValor2()->setText("3");
                // "ENTRE" with 5 and 3 must be refused, since 5 > 3, while "Valor 2" is still
                // visible.
                if (g.Confirmar() || g.GetValor2()->isHidden())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                g.GetOperador()->setCurrentText("MENOR");
                if (!g.GetValor2()->isHidden())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                g.GetValor1()->setText("0.18");
                return static_cast<int>(g.Confirmar() ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->NuevoGrupo();
        QVERIFY(e.HayMensaje("El valor1 debe ser menor o igual al valor2"));
        QCOMPARE(e.ventana->GetGrdGrupos()->rowCount(), 2);
        const TDatosCondicion con = e.Cal().GetGrupoCondicion(
            "0", e.ventana->GetGrdGrupos()->item(1, 1)->text().toStdString());
        QCOMPARE(con.valor1, 0.18);
        // For a one-operand operator, the stored valor2 equals valor1, so both are 0.18.
        QCOMPARE(con.valor2, 0.18);
        QCOMPARE(con.variable, std::string("DIAMETRO"));
    }

    void AccionConvierteSoloSumaRestaYSustitucion()
    {
        TEntorno e;
        e.Cal().AddGrupoEnumerado("0", "G", "TUBO", "tubos", std::vector<std::string>{"P1"});
        // Roughness is shown in millimetres, while the stored value is compared in column 5.
        e.c.SetUnidad("TUBO", "RUGOSIDAD", "Milimetros");
        // Actions are added to the scenario on display, here the base "0".
        e.ventana->MostrarEscenario("0");
        for (const char* op : {"SUMA", "MULTIPLICACION"})
        {
            e.manejadores.push_back(
                [op](QDialog& d)
                {
                    auto& a = dynamic_cast<TFORAcciones&>(d);
                    a.GetGrupo()->setCurrentText("G");
                    a.GetVariable()->setCurrentText("RUGOSIDAD");
                    a.GetOperador()->setCurrentText(op);
                    a.GetValor()->setText(std::string(op) == "SUMA" ? "2" : "1.2");
                    return static_cast<int>(a.Confirmar() ? QDialog::Accepted : QDialog::Rejected);
                });
            e.ventana->NuevaAccion();
        }
        QCOMPARE(e.ventana->GetGrdAcciones()->rowCount(), 2);
        // The sum of 2 mm is stored converted, as 0.002, while the multiplication factor 1.2 has
        // no unit and stays 1.2.
        QCOMPARE(e.ventana->GetGrdAcciones()->item(0, 5)->text(), QString("0.002"));
        QCOMPARE(e.ventana->GetGrdAcciones()->item(1, 5)->text(), QString("1.2"));

        // La edición muestra el valor guardado y guarda lo escrito tal cual.
        QString mostrado;
        e.manejadores.push_back(
            [&](QDialog& d)
            {
                // Editing shows the stored 0.002, keeps the field disabled until Modificar, and
                // rejects non-numeric text.
                auto& a = dynamic_cast<TForEditarAccion&>(d);
                mostrado = a.GetValor()->text();
                if (a.GetValor()->isEnabled())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                a.Modificar();
                a.GetValor()->setText("abc");
                if (a.Confirmar())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                a.GetValor()->setText("0.003");
                return static_cast<int>(a.Confirmar() ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->EditarAccion(0);
        QCOMPARE(mostrado, QString("0.002"));
        QVERIFY(e.HayMensaje("no es un valor numérico válido"));
        // The edited value is saved as typed, 0.003, with no millimetre conversion, unlike a new
        // action.
        QCOMPARE(e.ventana->GetGrdAcciones()->item(0, 5)->text(), QString("0.003"));
    }

    void SeriesMedidasEnElArbolYElGrafico()
    {
        TEntorno e;
        const std::string ruta = e.dir.filePath("n12.txt").toStdString();
        {
            std::ofstream f(ruta);
            // Three N12 readings 15 minutes apart, in the same tab and CRLF layout as
            // ArchivoSeries.
            f << "N12\t0:00\t31.5\r\n\t0:15\t31.2\r\n\t0:30\t30.8\r\n";
        }
        e.preguntas.archivo = ruta;
        e.manejadores.push_back(
            [](QDialog& d)
            {
                auto& s = dynamic_cast<TFORSerieMedicion&>(d);
                // The description starts as "."; once cleared, Cargar must fail and record the
                // empty-field warning.
                if (s.GetDescripcion()->text() != ".")
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                s.GetDescripcion()->clear();
                if (s.Cargar())
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                s.GetDescripcion()->setText("Presiones\tde campo");
                s.GetTipo()->setCurrentText("NODO");
                s.GetVariable()->setCurrentText("PRESION");
                // Abrir takes its path from preguntas.archivo, set above.
                s.Abrir();
                return static_cast<int>(s.Cargar() ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->CargarSeries();
        QVERIFY(e.HayMensaje("El campo \"Descripción\" no puede estar vacío"));
        QTreeWidget* arbol = e.ventana->GetArbolSeries();
        // The tree has three top-level items, the first of them "NODO". Each leaf is named
        // "ID:VARIABLE".
        QCOMPARE(arbol->topLevelItemCount(), 3);
        QCOMPARE(arbol->topLevelItem(0)->text(0), QString("NODO"));
        QCOMPARE(arbol->topLevelItem(0)->childCount(), 1);
        QTreeWidgetItem* hoja = arbol->topLevelItem(0)->child(0);
        QCOMPARE(hoja->text(0), QString("N12:PRESION"));
        // The loaded node also appears under the results tree.
        QCOMPARE(e.ventana->GetArbolResultados()->topLevelItem(0)->childCount(), 1);
        e.ventana->ElegirSerieMediciones(hoja);
        QChart* g = e.ventana->GetGraficoMediciones();
        QCOMPARE(g->series().size(), 1);
        const QList<QPointF> p = Serie(g, 0)->points();
        // Times become hours on the x axis: 0:15 is 0.25 and 0:30 is 0.5.
        QCOMPARE(p, (QList<QPointF>{{0, 31.5}, {0.25, 31.2}, {0.5, 30.8}}));
        QCOMPARE(Serie(g, 0)->pen().width(), 2);
        QVERIFY(!g->legend()->markers(Serie(g, 0)).first()->isVisible());
        QCOMPARE(e.c.GetCalibraPropia().GetControlSeries().GetSeries().front()->GetDescripcion(),
                 std::string("Presiones de campo"));
    }

    void CorridaCurvasYCierreVuelvenAlBase()
    {
        TEntorno e;
        for (double f : {2.0, 0.5})
        {
            // std::to_string(2.0) is "2.000000", so the names are "E2.0" and "E0.5". Their IDs
            // become "1" and "2". Each scenario multiplies the roughness of P1 and P2 by its
            // factor.
            const std::string s = e.Cal().NuevoEscenario("E" + std::to_string(f).substr(0, 3), ".");
            e.Cal().AddGrupoEnumerado(s, "G", "TUBO", "", std::vector<std::string>{"P1", "P2"});
            e.Cal().AddAccion(s, "G", "RUGOSIDAD", "MULTIPLICACION", f);
        }
        e.preguntas.archivo = e.ArchivoSeries();
        e.manejadores.push_back(
            [](QDialog& d)
            {
                auto& s = dynamic_cast<TFORSerieMedicion&>(d);
                // Only the variable is set; the type and the "." description keep their defaults.
                s.GetVariable()->setCurrentText("PRESION");
                s.Abrir();
                return static_cast<int>(s.Cargar() ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->CargarSeries();
        // Both nodes of the series file, N12 and N40, get a leaf under the results tree.
        QCOMPARE(e.ventana->GetArbolResultados()->topLevelItem(0)->childCount(), 2);
        TEntorno* pe = &e;
        e.manejadores.push_back(
            [pe](QDialog& d)
            {
                auto& r = dynamic_cast<TFORCorrerEscenarios&>(d);
                QListWidget* l = r.GetEscenarios();
                // All three scenarios (base plus two) must be listed, checked and not
                // user-checkable.
                bool todos = l->count() == 3;
                for (int i = 0; i < l->count(); ++i)
                {
                    todos = todos && l->item(i)->checkState() == Qt::Checked
                            && !(l->item(i)->flags() & Qt::ItemIsUserCheckable);
                }
                // The defaults come from the loaded series: 0:00 to 23:55 in 5-minute steps.
                if (!todos || r.GetHoraInicial()->text() != "00:00"
                    || r.GetDuracion()->text() != "23:55" || r.GetDelta()->text() != "00:05")
                {
                    return static_cast<int>(QDialog::Rejected);
                }
                const bool bien = r.Correr();
                (void)pe;
                return static_cast<int>(bien ? QDialog::Accepted : QDialog::Rejected);
            });
        e.ventana->CorrerEscenarios();
        // A successful run records no notification. On failure, the first message becomes the
        // test's error text.
        QVERIFY2(e.avisos.Mensajes().empty(),
                 e.avisos.Mensajes().empty() ? "" : e.avisos.Mensajes().front().texto.c_str());
        // Terminada la corrida, su ventana de avance se cierra con lo último que mostró.
        QVERIFY(!e.ventana->GetAvance().isVisible());
        // The last scenario run is "2" and the last hour is the end of the period, 23:55.
        QCOMPARE(e.ventana->GetAvance().GetEscenario()->text(), QString("Corriendo Escenario: 2"));
        QCOMPARE(e.ventana->GetAvance().GetHora()->text(), QString("23:55"));

        QTreeWidgetItem* hoja = e.ventana->GetArbolResultados()->topLevelItem(0)->child(1);
        QCOMPARE(hoja->text(0), QString("N40:PRESION"));
        e.ventana->ElegirSerieResultados(hoja);
        QChart* g = e.ventana->GetGraficoResultados();
        // Four curves each hold 288 points, one per 5-minute step from 00:00 to 23:55. Index 2 is
        // E2.0, and checkbox i drives series i + 1, so series 0 belongs to no checkbox.
        QCOMPARE(g->series().size(), 4);
        for (int i = 0; i < 4; ++i)
        {
            QCOMPARE(Serie(g, i)->count(), 288);
        }
        QCOMPARE(Serie(g, 2)->name(), QString("E2.0"));
        // Cada curva con el color de su escenario y dos píxeles de ancho.
        QVERIFY(Serie(g, 1)->pen().color() != Serie(g, 2)->pen().color());
        QCOMPARE(Serie(g, 3)->pen().width(), 2);
        // Más rugosidad, menos presión.
        QVERIFY(Serie(g, 2)->at(0).y() < Serie(g, 3)->at(0).y());
        QListWidget* marcas = e.ventana->GetCheckListBoxEscenarios();
        QCOMPARE(marcas->count(), 3);
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(marcas->item(i)->checkState(), Qt::Checked);
        }
        // Unchecking the third scenario hides only its curve, series 3. The others stay visible
        // and it reappears when checked again.
        marcas->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!Serie(g, 3)->isVisible());
        QVERIFY(Serie(g, 2)->isVisible() && Serie(g, 0)->isVisible());
        marcas->item(2)->setCheckState(Qt::Checked);
        QVERIFY(Serie(g, 3)->isVisible());
    }

    void CerrarVuelveAlBaseYGuardarNoPierdeNada()
    {
        TEntorno e;
        e.Accesorios();
        // The new scenarios get IDs "1" and "2", copies made after the accessories were added.
        e.Cal().NuevoEscenario("Uno", "primero");
        e.Cal().NuevoEscenario("Dos", "segundo");
        // Con un escenario a la vista, cerrar deja el base y su red como actuales:
        // guardar y volver a abrir conserva válvula, bomba, tanque, vértice y marca.
        e.ventana->MostrarEscenario("2");
        // Showing a scenario makes its network, with the same ID, the current one.
        QCOMPARE(e.c.GetControlRed().GetRedActual().GetID(), std::string("2"));
        // The window is shown and then closed, as a user would; closing returns both scenario and
        // network to "0".
        e.ventana->show();
        e.ventana->close();
        QCOMPARE(e.Cal().GetEscenarioActual(), std::string("0"));
        QCOMPARE(e.c.GetControlRed().GetRedActual().GetID(), std::string("0"));
        const std::string archivo = e.dir.filePath("red.vnt").toStdString();
        // A save and reload of the base network must keep every accessory and all three scenarios.
        e.c.SaveToTextFile(archivo);
        e.c.LoadFromTextFile(archivo);
        const TRed& r = e.c.GetControlRed().GetRedActual();
        QCOMPARE(r.GetCountValvulas(), 1);
        QCOMPARE(r.GetCountBombas(), 1);
        QCOMPARE(r.GetCountTanques(), 1);
        QCOMPARE(r.GetCountVertices(), 1);
        QCOMPARE(r.GetCountMarcas(), 1);
        QCOMPARE(e.Cal().GetNumEscenarios(), 3);
    }

    void HorasDeLaCorridaYPatronVacio()
    {
        TEntorno e;
        // A run dialog with its own progress window and no CALIBRA window.
        TForTextProgress avance;
        TFORCorrerEscenarios r(e.c, avance);
        // A known window position fixes where the hour picker is expected to open.
        r.move(100, 50);
        r.show();
        // El selector se abre a (12, 40) de la esquina del campo, desde la posición
        // de la ventana; sólo una hora confirmada cambia el campo.
        QPoint donde;
        QString respuesta = "12:30";
        r.SetAbridor(
            [&](QDialog& d)
            {
                auto& h = dynamic_cast<TFORHora&>(d);
                donde = h.pos();
                h.GetCampo()->setText(respuesta);
                return static_cast<int>(h.Listo() ? QDialog::Accepted : QDialog::Rejected);
            });
        // Clicking the duration field opens the picker through the abridor set above.
        QTest::mouseClick(r.GetDuracion(), Qt::LeftButton);
        QCOMPARE(r.GetDuracion()->text(), QString("12:30"));
        // Expected picker position: window position, plus the field's offset inside the window,
        // plus (12, 40).
        QCOMPARE(donde, r.pos() + r.GetDuracion()->mapTo(&r, QPoint(0, 0)) + QPoint(12, 40));
        // An invalid hour: Listo fails, the delta field keeps 00:05 and a warning is recorded.
        respuesta = "25:00";
        r.ElegirHora(*r.GetDelta());
        QCOMPARE(r.GetDelta()->text(), QString("00:05"));
        QVERIFY(e.HayMensaje("Hora no válida"));

        // A pattern with no values stops Correr before any run, so the current scenario stays the
        // base.
        e.c.GetControlRed().GetPatrones().AgregarPatron("1", "vacío");
        QVERIFY(!r.Correr());
        QVERIFY(e.HayMensaje("HAY PATRONES SIN VALORES ASOCIADOS"));
        QCOMPARE(e.Cal().GetEscenarioActual(), std::string("0"));
    }
};

// Creates the Qt application and runs each private slot of CalibraQtTest as a test.
QTEST_MAIN(CalibraQtTest)
#include "CalibraQtTest.moc"
