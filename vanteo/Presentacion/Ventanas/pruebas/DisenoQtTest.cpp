// "Diseño Óptimo", "Crear Diametros" y el diseño genético sin pantalla, con
// una fachada propia, los archivos contestados por la prueba y los mensajes
// en un registro.
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORDisenoGenetico.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TForCrearDiam.h"
#include "Presentacion/Ventanas/TForDiseno.h"
#include "Presentacion/Ventanas/TProgressBarDisenoGenetico.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>
#include <fstream>
#include <map>

namespace
{
// Scripted answers for the dialogs. Both file prompts take the next queued path and record their
// filter; an empty queue answers `nullopt`, as if the dialog were cancelled. `Elegir` always picks
// 0, `Confirmar` always says yes, and the text and yes/no/cancel prompts always answer `nullopt`.
class TPreguntasArchivos : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string& f) override
    {
        filtros.push_back(f);
        return Sacar();
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string& f) override
    {
        filtros.push_back(f);
        return Sacar();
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
        return std::nullopt;
    }

    // A FIFO queue shared by open and save prompts. Push paths in the order the dialogs will be
    // shown.
    std::deque<std::string> archivos;
    // Every filter string passed to a file prompt, in call order. Tests check the last one.
    std::vector<std::string> filtros;

private:
    std::optional<std::string> Sacar()
    {
        if (archivos.empty())
        {
            return std::nullopt;
        }
        std::string r = archivos.front();
        archivos.pop_front();
        return r;
    }
};

// Un embalse y una malla pequeña de cuatro nudos con cinco tubos.
void RedPequena(TControladora& f)
{
    // A reservoir feeding N1, and a loop N1–N2–N4–N3–N1 where every node has demand 0.01. Pipe
    // diameters are 0.2032, 0.1524 and 0.1016 m, i.e. 8, 6 and 4 inches.
    f.AddEmbalse("E", 0, 0, 60, 60);
    f.AddNodo("N1", 100, 0, 0, 0.01);
    f.AddNodo("N2", 200, 0, 0, 0.01);
    f.AddNodo("N3", 100, 100, 0, 0.01);
    f.AddNodo("N4", 200, 100, 0, 0.01);
    f.AddTubo("T1", "E", "N1", 0.2032, 100, 0.0001, 0);
    f.AddTubo("T2", "N1", "N2", 0.1524, 100, 0.0001, 0);
    f.AddTubo("T3", "N1", "N3", 0.1524, 100, 0.0001, 0);
    f.AddTubo("T4", "N2", "N4", 0.1016, 100, 0.0001, 0);
    f.AddTubo("T5", "N3", "N4", 0.1016, 100, 0.0001, 0);
}

// Members are built in declaration order, so each one's dependencies must come first: `mensajes`
// before `instalado`, `propios` before `fachada`, and `fachada` and `ids` before `gui`.
// Destruction runs in reverse, so the registry stays installed while the GUI and facade are torn
// down.
struct TEntorno
{
    TEntorno()
    {
        // Uses the same solver name for plain hydraulic calculation and for the genetic design.
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        fachada.SetOpcionesDisenoGenetico("SPARSE_SOLVER", 7);
    }

    // The last notified message, or an empty string when nothing was reported.
    QString Ultimo() const
    {
        return mensajes.Mensajes().empty()
                   ? QString()
                   : QString::fromStdString(mensajes.Mensajes().back().texto);
    }

    // A snapshot of the five pipe diameters read through the GUI's network. Comparing snapshots
    // shows whether a design was applied.
    std::map<std::string, double> Diametros() const
    {
        std::map<std::string, double> d;
        for (const char* id : {"T1", "T2", "T3", "T4", "T5"})
        {
            d[id] = gui.GetRed().GetTubo(id)->GetDiametro();
        }
        return d;
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
    TPreguntasArchivos preguntas;
};

QStringList Textos(const QListWidget& l, bool soloMarcados)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
    {
        if (!soloMarcados || l.item(i)->checkState() == Qt::Checked)
        {
            r << l.item(i)->text();
        }
    }
    return r;
}

// Starts at row 1 because row 0 of these grids holds headers such as the unit name. Missing cells
// read as empty strings.
QStringList Columna(const QTableWidget& t, int columna)
{
    QStringList r;
    for (int i = 1; i < t.rowCount(); ++i)
    {
        r << (t.item(i, columna) ? t.item(i, columna)->text() : QString());
    }
    return r;
}
} // namespace

class DisenoQtTest : public QObject
{
    Q_OBJECT

private slots:

    // El botón "Diseño" abre la ventana no modal con sus cuatro pestañas; el
    // diálogo genético existe oculto desde el arranque con "Aleatoria".
    void MenuAbreDisenoNoModal()
    {
        TEntorno e;
        TFORMenu menu(e.gui, &e.preguntas);
        QVERIFY(menu.GetDisenoGenetico() != nullptr);
        QVERIFY(!menu.GetDisenoGenetico()->isVisible());
        QVERIFY(menu.GetDisenoGenetico()->GetAleatoria()->isChecked());
        // Looks the action up by its object name, not by its visible text.
        QAction* boton = menu.Accion("BtnDiseno");
        QVERIFY(boton->isEnabled());
        QCOMPARE(boton->text(), QString("Diseño"));
        boton->trigger();
        TForDiseno* d = menu.GetDiseno();
        QVERIFY(d != nullptr && d->isVisible() && !d->isModal());
        QCOMPARE(d->windowTitle(), QString("Diseño Óptimo"));
        QCOMPARE(d->GetPestanas()->count(), 4);
        QCOMPARE(d->GetPestanas()->tabText(3), QString("Diseñar"));
        // The "Alg. Genético" button only shows the genetic dialog the menu created at startup; it
        // builds no new one.
        d->findChild<QPushButton*>("Alg. Genético")->click();
        QVERIFY(menu.GetDisenoGenetico()->isVisible());
    }

    // Superficie y costo: la flecha fuera de ±0.5 se rechaza, la aceptada se
    // confirma en por ciento; el costo de un tubo de 100 m y 0.2 m con K 0.015
    // y x 1.46, refrescado al mostrar la ventana.
    void SuperficieYCosto()
    {
        TEntorno e;
        TForDiseno d(e.gui, e.preguntas);
        QCOMPARE(d.GetEcuacion()->currentText(), QString("DARCY-WEISSBACH"));
        // 0.6 is outside ±0.5 and is rejected. -0.5 is accepted, so the limit is inclusive. The
        // confirmation shows it as -50% and the value reaches the design controller.
        d.GetFlecha()->setText("0.6");
        d.findChild<QPushButton*>("AceptarFlecha")->click();
        QCOMPARE(e.Ultimo(), QString("La flecha debe ser menor a 0.5 (50%)"));
        d.GetFlecha()->setText("-0.5");
        d.findChild<QPushButton*>("AceptarFlecha")->click();
        QCOMPARE(e.Ultimo(), QString("Flecha = -50%"));
        QCOMPARE(e.fachada.GetControlDiseno().GetFlecha(), -0.5);
        d.GetPresion()->setText("20");
        d.findChild<QPushButton*>("AceptarPresion")->click();
        QCOMPARE(e.Ultimo(), QString("Presión Mínima = 20"));

        // The network is built after the window exists. The cost field is only refreshed by
        // `d.show()`, which is why the check comes after it.
        e.fachada.AddEmbalse("E", 0, 0, 100, 100);
        e.fachada.AddNodo("N", 100, 0, 0, 0.01);
        e.fachada.AddTubo("T", "E", "N", 0.2, 100, 0.0001, 0);
        d.GetK()->setText("0.015");
        d.GetX()->setText("1.46");
        d.findChild<QPushButton*>("AceptarCosto")->click();
        QCOMPARE(e.Ultimo(), QString("Coeficiente K = 0.015\nCoeficiente X = 1.46"));
        d.show();
        // The tolerance of 0.005 allows for the cost being shown as a rounded text.
        QVERIFY2(std::abs(d.GetCosto()->text().toDouble() - 3432.38) < 0.005,
                 qPrintable(d.GetCosto()->text()));
    }

    // La lista marcada, la copia a la rejilla, el cambio de unidad y
    // "Aceptar Diámetros" con la lista ordenada.
    void DiametrosComerciales()
    {
        TEntorno e;
        TForDiseno d(e.gui, e.preguntas);
        // Defaults are 10 rows, unit "Pulgadas", and 20 commercial diameters all checked, the
        // first being "2".
        QCOMPARE(d.GetNumero()->value(), 10);
        QCOMPARE(d.GetRejilla()->item(0, 1)->text(), QString("Pulgadas"));
        QCOMPARE(d.GetLista()->count(), 20);
        QCOMPARE(Textos(*d.GetLista(), true).size(), 20);
        QCOMPARE(d.GetLista()->item(0)->text(), QString("2"));
        QCOMPARE(d.GetConjuntos()->item(0)->text(), QString("DETERMINADOS"));
        d.findChild<QPushButton*>("Invertir Selección")->click();
        QCOMPARE(Textos(*d.GetLista(), true).size(), 0);
        // Items are checked out of order (2, then 0). The copy still follows list order and gives
        // "2","3" with row numbers 1, 2, and the row count drops to 2.
        d.GetLista()->item(2)->setCheckState(Qt::Checked);
        d.GetLista()->item(0)->setCheckState(Qt::Checked);
        d.findChild<QPushButton*>("Copiar Selección")->click();
        QCOMPARE(d.GetNumero()->value(), 2);
        QCOMPARE(Columna(*d.GetRejilla(), 0), QStringList({"1", "2"}));
        QCOMPARE(Columna(*d.GetRejilla(), 1), QStringList({"2", "3"}));
        // Switching to millimetres converts the grid and the list: 2 in × 25.4 = 50.8 and 3 in ×
        // 25.4 = 76.2.
        d.GetMilimetros()->setChecked(true);
        QCOMPARE(d.GetRejilla()->item(0, 1)->text(), QString("Milímetros"));
        QCOMPARE(Columna(*d.GetRejilla(), 1), QStringList({"50.8", "76.2"}));
        QCOMPARE(d.GetLista()->item(0)->text(), QString("50.8"));
        // Factor 2 gives 101.6 and 152.4. Row 1 is then overwritten with 300, so after acceptance
        // the list is sorted as "152.4", "300".
        d.GetFactor()->setText("2");
        d.findChild<QPushButton*>("Multiplicar")->click();
        d.GetRejilla()->item(1, 1)->setText("300");
        d.findChild<QPushButton*>("Aceptar Diámetros")->click();
        QCOMPARE(e.Ultimo(), QString("Diámetros Definidos!"));
        QCOMPARE(Textos(*d.GetLista(), false), QStringList({"152.4", "300"}));
        d.findChild<QPushButton*>("Diámetros Predeterminados")->click();
        QCOMPARE(d.GetLista()->count(), 20);
    }

    // "Crear Diametros" crea el conjunto A; exportado en milímetros como
    // "sets.txt" escribe "sets.txt.txt" y otra ventana lo importa.
    void CrearExportarEImportarConjuntos()
    {
        QTemporaryDir carpeta;
        TEntorno e;
        TForDiseno d(e.gui, e.preguntas);
        {
            // Scoped so the dialog is destroyed before the design window refreshes.
            TForCrearDiam crear(d.GetOpciones(), false, &d);
            QCOMPARE(crear.windowTitle(), QString("Crear Conjuntos de Diametros"));
            QCOMPARE(crear.GetNumero()->value(), 5);
            QCOMPARE(crear.GetUnidad()->currentText(), QString("Milimetros"));
            crear.GetNombre()->setText("A");
            crear.GetDescripcion()->setText("tubos PVC");
            QVERIFY(!crear.Aceptar());
            QCOMPARE(e.Ultimo(), QString("No ingreso todos los diametros"));
            crear.GetNumero()->setValue(2);
            crear.GetRejilla()->item(1, 1)->setText("200");
            crear.GetRejilla()->item(2, 1)->setText("100");
            QVERIFY(crear.Aceptar());
        }
        d.Refrescar();
        QCOMPARE(Textos(*d.GetConjuntos(), false), QStringList({"DETERMINADOS", "A"}));
        // The design window is in inches, so set A shows 100/25.4 ≈ 3.937 and 200/25.4 ≈ 7.874.
        // The diameters are also sorted ascending.
        d.ElegirConjunto(1);
        QCOMPARE(Textos(*d.GetLista(), false),
                 QStringList({"3.93700787401575", "7.8740157480315"}));
        {
            TForCrearDiam editar(d.GetOpciones(), true, &d);
            QCOMPARE(editar.windowTitle(), QString("Editar Conjuntos de Diametros"));
            QCOMPARE(editar.GetDescripcion()->text(), QString("tubos PVC"));
            QCOMPARE(Columna(*editar.GetRejilla(), 1), QStringList({"100", "200"}));
            // Index 1 of the unit box converts the grid to inches in place.
            editar.GetUnidad()->setCurrentIndex(1);
            QCOMPARE(Columna(*editar.GetRejilla(), 1),
                     QStringList({"3.93700787401575", "7.8740157480315"}));
        }

        d.GetMilimetros()->setChecked(true);
        const QString nombre = carpeta.filePath("sets.txt");
        e.preguntas.archivos.push_back(nombre.toStdString());
        // The export appends ".txt" even though the chosen name already ends in it. It writes
        // name, description, unit and each diameter on CRLF lines, followed by a blank line.
        d.findChild<QPushButton*>("Exportar Diametros")->click();
        QCOMPARE(e.preguntas.filtros.back(), std::string("Archivos de Diametros (*.txt)"));
        QFile escrito(nombre + ".txt");
        QVERIFY(escrito.open(QIODevice::ReadOnly));
        QCOMPARE(escrito.readAll(),
                 QByteArray("A\r\ntubos PVC\r\nMilimetros\r\n100\r\n200\r\n\r\n"));
        QVERIFY(!QFile::exists(nombre));

        TEntorno otro;
        TForDiseno d2(otro.gui, otro.preguntas);
        // A fresh environment imports the file. The stored diameters are in metres (100 mm becomes
        // 0.1), and only the one user set counts in `GetConjuntos`.
        otro.preguntas.archivos.push_back((nombre + ".txt").toStdString());
        d2.findChild<QPushButton*>("Importar Diametros")->click();
        QCOMPARE(Textos(*d2.GetConjuntos(), false), QStringList({"DETERMINADOS", "A"}));
        const auto& c = otro.fachada.GetControlDiseno().GetConjuntos();
        QCOMPARE(c.size(), std::size_t(1));
        QCOMPARE(c[0].GetDescripcion(), std::string("tubos PVC"));
        QCOMPARE(c[0].GetDiametros(), std::vector<double>({0.1, 0.2}));
    }

    // Población menor que diez se rechaza; 50 individuos y una generación
    // hacen 216 cálculos y dejan diez filas; aplicar el rango 1 pone su costo
    // en "Costo Constructivo Actual".
    void DisenoGeneticoYAplicarElMejor()
    {
        TEntorno e;
        TFORMenu menu(e.gui, &e.preguntas);
        RedPequena(e.fachada);
        menu.Accion("BtnDiseno")->trigger();
        TFORDisenoGenetico& g = *menu.GetDisenoGenetico();
        QCOMPARE(g.windowTitle(), QString("Diseño Óptimo con Algoritmos Genéticos"));
        QVERIFY(!g.GetCoeficiente()->isEnabled());
        // "Escalada" enables the coefficient field. The test then switches back to "Sin Escalar"
        // before running.
        g.GetEscalada()->setChecked(true);
        QVERIFY(g.GetCoeficiente()->isEnabled());
        g.GetSinEscalar()->setChecked(true);
        g.GetPoblacion()->setText("5");
        // A population of 5 is below the minimum of 10. `Disenar` returns false and reports the
        // rule.
        QVERIFY(!g.Disenar());
        QCOMPARE(e.Ultimo(), QString("La población debe ser mayor o igual a 10"));

        const auto antes = e.Diametros();
        g.GetPoblacion()->setText("50");
        g.GetGeneraciones()->setText("1");
        QVERIFY(g.Disenar());
        QVERIFY2(e.Ultimo().startsWith("Número de Simulaciones Hidráulicas = 216\n"),
                 qPrintable(e.Ultimo()));
        QCOMPARE(g.GetBarra()->value(), 100);
        // La barra va de 0 a 100 con la parte entera de 100·x; x fuera de [0, 1] es un fallo.
        TProgressBarDisenoGenetico barra;
        QProgressBar control;
        barra.SetControl(&control);
        barra.SetProgreso(0.999);
        QCOMPARE(control.value(), 99);
        QVERIFY_THROWS_EXCEPTION(AssertionException, barra.SetProgreso(1.5));
        QCOMPARE(control.value(), 99);
        barra.Reset();
        QCOMPARE(control.value(), 0);
        // Designing alone leaves the network diameters unchanged; only "Aplicar" writes them.
        QCOMPARE(e.Diametros(), antes);
        QTableWidget& t = *g.GetTabla();
        QCOMPARE(t.rowCount(), 10);
        QCOMPARE(t.columnCount(), 4);
        QCOMPARE(t.horizontalHeaderItem(1)->text(), QString("Costo Constructivo (Pesos)"));
        QCOMPARE(t.item(0, 0)->text(), QString("1"));
        const QString costo1 = t.item(0, 1)->text();

        // Clears the cost field first, so the comparison proves "Aplicar" refreshed it with rank
        // 1's cost.
        menu.findChild<TForDiseno*>()->GetCosto()->clear();
        g.findChild<QPushButton*>("Aplicar")->click();
        QCOMPARE(menu.GetDiseno()->GetCosto()->text(), costo1);
        QVERIFY(e.Diametros() != antes);
    }

    // Durante la corrida la interfaz sigue viva (un reloj de la prueba
    // dispara); "Cancelar" la termina en la evaluación siguiente, la red
    // vuelve a sus diámetros y la tabla guarda las generaciones terminadas.
    void CancelarDisenoGenetico()
    {
        TEntorno e;
        RedPequena(e.fachada);
        TFORDisenoGenetico g(e.gui);
        g.show();
        // Generaciones largas frente a los relojes: la ventana muestra la
        // última terminada.
        g.GetPoblacion()->setText("1000");
        g.GetGeneraciones()->setText("100000");
        const auto antes = e.Diametros();
        int disparos = 0;
        bool cancelado = false;
        int vista = 0; // la generación terminada que mostraba la ventana al cancelar
        QElapsedTimer tiempo;
        tiempo.start();
        QTimer reloj;
        QObject::connect(
            &reloj, &QTimer::timeout,
            [&]
            {
                ++disparos;
                auto* dialogo = g.findChild<QProgressDialog*>();
                // "Generación g de 100000" tras la generación g.
                const bool segunda = dialogo != nullptr
                                     && dialogo->labelText().startsWith("Generación ")
                                     && !dialogo->labelText().startsWith("Generación 1 ");
                // Clicks once: at a generation past the first, or after 120 s as a fallback. In
                // the fallback `cancelado` stays false, so the test fails instead of hanging.
                if (!cancelado && dialogo != nullptr && (segunda || tiempo.elapsed() > 120000))
                {
                    cancelado = segunda;
                    // The second word of the label is the generation number, e.g. "Generación 3 de
                    // 100000" gives 3.
                    vista = dialogo->labelText().section(' ', 1, 1).toInt();
                    dialogo->findChild<QPushButton*>()->click(); // "Cancelar"
                }
            });
        reloj.start(20);
        // A cancelled run makes `Disenar` return false.
        QVERIFY(!g.Disenar());
        reloj.stop();
        QVERIFY(cancelado);
        QVERIFY(disparos >= 3);
        // A lo sumo la generación en curso al cancelar llega a terminar.
        const int terminadas = e.fachada.GetControlDisenoGenetico().GetGeneracionesTerminadas();
        // The generation in progress at the click may still finish, so the count is `vista` or
        // `vista + 1`.
        QVERIFY2(terminadas >= vista && terminadas <= vista + 1,
                 qPrintable(QString("%1 / %2").arg(terminadas).arg(vista)));
        QVERIFY2(e.Ultimo().contains("Cálculo cancelado por el usuario"), qPrintable(e.Ultimo()));
        // Cancelling restores the original diameters. The table keeps 10 filled rows from the
        // generations already completed.
        QCOMPARE(e.Diametros(), antes);
        QCOMPARE(g.GetTabla()->rowCount(), 10);
        QVERIFY(!g.GetTabla()->item(0, 1)->text().isEmpty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DisenoQtTest)
#include "DisenoQtTest.moc"
