// Ventanas de los programas 8 a 15: cada una carga su ejemplo, pulsa
// "Calcular" y se comparan los resultados mostrados con valores calculados
// aparte (fluvanta/CODIGO/pruebas/calculos_series_redes.py: Colebrook y
// pérdidas por bisección, paralelos por bisección de la pérdida común, redes
// por Newton completo sobre todas las cabezas).
#include "Nucleo/TFormato.h"
#include "Ventanas/TEntorno.h"
#include "Ventanas/TFORDisAdvertencia.h"
#include "Ventanas/TFORInicioProgramitas.h"
#include "Ventanas/TFORProg08CompSerie.h"
#include "Ventanas/TFORProg09PotSerie.h"
#include "Ventanas/TFORProg10Dis2Serie.h"
#include "Ventanas/TFORProg10DisSerie.h"
#include "Ventanas/TFORProg11CompParalelo.h"
#include "Ventanas/TFORProg12PotParalelo.h"
#include "Ventanas/TFORProg13DisParalelo.h"
#include "Ventanas/TFORProg14CompRedesAbiertas.h"
#include "Ventanas/TFORProg15DisRedesAbiertas.h"
#include "Ventanas/TForMenuSeleccionDisSerie.h"
#include "Ventanas/TNotificador.h"
#include "base/TextoNumerico.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace
{
// Test double for the notifier. Errors, warnings and questions are appended to public lists that
// each test reads after a click. Confirmar answers with the value of confirmar, which starts as
// true.
class TNotificadorRegistro : public TNotificador
{
public:
    void Error(const QString& texto) override { errores.append(texto); }

    void Aviso(const QString& texto) override { avisos.append(texto); }

    // The question text is kept before answering, so a test can check both how many questions were
    // asked and what they said.
    bool Confirmar(const QString& texto) override
    {
        preguntas.append(texto);
        return confirmar;
    }

    QStringList preguntas;
    bool confirmar = true;

    QStringList errores;
    QStringList avisos;
};

// Looks the table up by object name among all descendants of the window. It returns null when no
// table has that name, and PonerCelda uses the result without checking.
QTableWidget* Tabla(const QWidget* ventana, const char* nombre)
{
    return ventana->findChild<QTableWidget*>(QString::fromLatin1(nombre));
}

// A missing table or an empty slot gives the placeholder "<vacía>" instead of null, so a
// comparison fails with readable text rather than a crash. An existing item with empty text yields
// an empty string, which the check on the last pipe's lateral relies on.
QString Celda(const QWidget* ventana, const char* tabla, int fila, int columna)
{
    const auto* t = Tabla(ventana, tabla);
    const auto* item = t ? t->item(fila, columna) : nullptr;
    return item ? item->text() : QStringLiteral("<vacía>");
}

// Same lookup for line edits. An unknown name gives "<no existe>", which never matches an expected
// value.
QString Texto(const QWidget* ventana, const char* nombre)
{
    const auto* campo = ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    return campo ? campo->text() : QStringLiteral("<no existe>");
}

// Compara un texto mostrado (4 cifras) con un valor y su tolerancia.
bool Cerca(const QString& texto, double esperado, double tolerancia)
{
    const auto valor = TextoNumerico::TextoAReal(texto.toStdString(), '.');
    return valor && std::fabs(*valor - esperado) <= tolerancia;
}

// This is a macro rather than a function, so QVERIFY2 returns from the test itself on failure. The
// message prints the shown text and the expected value, e.g. "100.6 frente a 100.58759".
#define VERIFICAR_CERCA(texto, esperado, tolerancia)                                               \
    QVERIFY2(Cerca(texto, esperado, tolerancia),                                                   \
             qPrintable(QStringLiteral("%1 frente a %2").arg(texto).arg(esperado)))

// Order matters here: the example button fills the inputs, and only then does Calcular have data
// to read.
void EjemploYCalcular(TDialogoPrograma& ventana)
{
    QTest::mouseClick(ventana.BotonEjemplo(), Qt::LeftButton);
    QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
}

// Writes the number with up to 15 significant digits, so 0.1 goes in as "0.1" and 2000 as "2000".
// The new item replaces any previous one in that cell, and the table takes ownership of it.
void PonerCelda(QWidget* ventana, const char* tabla, int fila, int columna, double valor)
{
    auto* t = Tabla(ventana, tabla);
    t->setItem(fila, columna, new QTableWidgetItem(QString::number(valor, 'g', 15)));
}
} // namespace

// QtTest runs each private slot as a test case and calls init before every one. All cases share
// the same notifier, temporary folder and environment.
class RedesVentanasTest : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so registro_ and carpeta_ exist before entorno_'s
    // initializer uses them. Moving entorno_ above them would hand it an unbuilt notifier and
    // folder.
    TNotificadorRegistro registro_;
    QTemporaryDir carpeta_;
    // The diameter file path lies inside the temporary folder, which QTemporaryDir deletes when
    // the test object is destroyed.
    TEntorno entorno_{
        registro_, TFormato('.'),
        QDir(carpeta_.path()).filePath(QStringLiteral("Diametros.txt")).toStdString()};

    // The failure message lists every recorded error, one per line.
    void SinErrores()
    {
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
    }

private slots:

    // Resets only errors and warnings. Recorded questions and the confirmar answer carry over
    // between tests.
    void init()
    {
        registro_.errores.clear();
        registro_.avisos.clear();
    }

    void programa8()
    {
        // Q1 = 397.007 L/s (suma de pérdidas = 28.5 m); los demás restan
        // los laterales 60, 74 y 60 L/s.
        TFORProg08CompSerie ventana(entorno_);
        QCOMPARE(ventana.BotonEjemplo()->text(), QStringLiteral("Cargar\nEjemplo 5.1"));
        EjemploYCalcular(ventana);
        SinErrores();
        // Each downstream pipe loses the previous lateral: 397 − 60 = 337, 337 − 74 = 263, 263 −
        // 60 = 203.
        const char* esperados[] = {"397", "337", "263", "203"};
        for (int f = 0; f < 4; ++f)
        {
            QCOMPARE(Celda(&ventana, "tblResultados", f, 1), QString::fromLatin1(esperados[f]));
        }
        // La última tubería no tiene caudal lateral.
        QCOMPARE(Celda(&ventana, "tblTuberias", 3, 5), QString());

        // Laterales que se comen el caudal: "??????" y el mensaje.
        PonerCelda(&ventana, "tblTuberias", 1, 5, 2000);
        // Recalculating with a 2000 lateral on the second pipe must fail.
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        // Exactly one error is expected. Only its first line is fixed; the rest of the message is
        // not checked.
        QCOMPARE(registro_.errores.size(), 1);
        QVERIFY(registro_.errores[0].startsWith(QStringLiteral("Error al calcular\n")));
        QCOMPARE(Celda(&ventana, "tblResultados", 0, 1), QStringLiteral("??????"));
    }

    void programa9()
    {
        // Hb = 31.7 m + pérdidas = 122.131407 m; P = 288.765644 kW.
        TFORProg09PotSerie ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        // Results are shown with 4 significant figures: 122.131407 becomes "122.1" and 288.765644
        // becomes "288.8".
        QCOMPARE(Texto(&ventana, "txtCabeza"), QStringLiteral("122.1"));
        QCOMPARE(Texto(&ventana, "txtPotencia"), QStringLiteral("288.8"));
        // A zero efficiency must be rejected while the data are read, with the field name in the
        // message and nothing else reported.
        ventana.findChild<QLineEdit*>(QStringLiteral("txtEficiencia"))->setText("0");
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error al leer los datos: Eficiencia\nError en la "
                                            "eficiencia")});
    }

    void programa10()
    {
        // 250, 200 y 200 mm: primera pasada 250, 250, 200; el sobrante de
        // 15.65 m deja bajar la segunda tubería.
        TFORProg10DisSerie ventana(entorno_);
        // Before any example is loaded, the help button is hidden.
        QVERIFY(!ventana.BotonAyuda()->isVisibleTo(&ventana));
        EjemploYCalcular(ventana);
        SinErrores();
        QCOMPARE(Celda(&ventana, "tblResultados", 0, 1), QStringLiteral("250"));
        QCOMPARE(Celda(&ventana, "tblResultados", 1, 1), QStringLiteral("200"));
        QCOMPARE(Celda(&ventana, "tblResultados", 2, 1), QStringLiteral("200"));
        // La ayuda del ejemplo se muestra una vez.
        QVERIFY(ventana.BotonAyuda()->isVisibleTo(&ventana));
        // Clicking help creates a dialog that is found as a child of the window by object name,
        // and the button is hidden again.
        QTest::mouseClick(ventana.BotonAyuda(), Qt::LeftButton);
        auto* ayuda = ventana.findChild<QDialog*>(QStringLiteral("ventanaAyuda53"));
        QVERIFY(ayuda != nullptr);
        QCOMPARE(ayuda->windowTitle(), QStringLiteral("Cálculo cabeza. Ejemplo 5.3"));
        QVERIFY(!ventana.BotonAyuda()->isVisibleTo(&ventana));

        // Un caudal que ningún diámetro de la lista lleva: mensaje, no cuelgue.
        PonerCelda(&ventana, "tblTuberias", 2, 4, 50000);
        // Recalculating with 50000 in that cell must end in one clear message rather than a search
        // with no end.
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error resolviendo el problema\nNo hay un diámetro que "
                                            "pueda transportar ese caudal.")});
        QCOMPARE(Celda(&ventana, "tblResultados", 0, 1), QStringLiteral("??????"));
    }

    void programa10DosDiametros()
    {
        // Diseño continuo 287.5 mm: 300 y 250 mm; L1 = 125.9648 m.
        TFORProg10Dis2Serie ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        QCOMPARE(Texto(&ventana, "txtDiametro1"), QStringLiteral("300"));
        QCOMPARE(Texto(&ventana, "txtDiametro2"), QStringLiteral("250"));
        // 125.9648 m to 4 significant figures gives 126.0, which is shown without the trailing
        // zero as "126".
        QCOMPARE(Texto(&ventana, "txtLongitud1"), QStringLiteral("126"));
        VERIFICAR_CERCA(Texto(&ventana, "txtLongitud2"), 24.035, 0.02);
    }

    void programa11()
    {
        // Cada tubería con 26.4 m: 100.58759 y 259.26989 L/s.
        TFORProg11CompParalelo ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        QCOMPARE(Celda(&ventana, "tblResultados", 0, 1), QStringLiteral("100.6"));
        QCOMPARE(Celda(&ventana, "tblResultados", 1, 1), QStringLiteral("259.3"));
        // The total is the sum of the branches: 100.58759 + 259.26989 = 359.85748, shown as
        // "359.9".
        QCOMPARE(Texto(&ventana, "txtCaudalTotal"), QStringLiteral("359.9"));
    }

    void programa12()
    {
        // Pérdida común por bisección: 271.8958, 94.0521 y 94.0521 L/s;
        // H2 = 100.877 m del fluido y 850.71 kPa (tolerancia de 0.1 L/s en
        // la suma del programa).
        TFORProg12PotParalelo ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        // The three branches add up to 271.8958 + 94.0521 + 94.0521 = 460.0 L/s. Only the first
        // branch gets a tolerance; the two equal ones are compared as text.
        VERIFICAR_CERCA(Celda(&ventana, "tblResultados", 0, 1), 271.9, 0.1);
        QCOMPARE(Celda(&ventana, "tblResultados", 1, 1), QStringLiteral("94.05"));
        QCOMPARE(Celda(&ventana, "tblResultados", 2, 1), QStringLiteral("94.05"));
        VERIFICAR_CERCA(Texto(&ventana, "txtAltura"), 100.877, 0.01);
        VERIFICAR_CERCA(Texto(&ventana, "txtPresion"), 850.714, 0.06);
    }

    void programa13()
    {
        // Nueva de 250 mm; 93.34 y 130.86 L/s; H2 = 0.5805 m.
        TFORProg13DisParalelo ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        // The new pipe is a commercial diameter and is compared as exact text. Flows and final
        // head are compared numerically.
        QCOMPARE(Texto(&ventana, "txtDiametroNueva"), QStringLiteral("250"));
        VERIFICAR_CERCA(Texto(&ventana, "txtCaudalNueva"), 93.343, 0.02);
        VERIFICAR_CERCA(Texto(&ventana, "txtCaudalExistente"), 130.857, 0.1);
        VERIFICAR_CERCA(Texto(&ventana, "txtCabezaFinal"), 0.5805, 0.001);
    }

    void programa14()
    {
        TFORProg14CompRedesAbiertas ventana(entorno_);
        // Before any calculation the status bar holds the welcome text. After a successful
        // calculation it shows the iteration count instead.
        QVERIFY(ventana.Barra()->currentMessage().startsWith(QStringLiteral("BIENVENIDO.")));
        EjemploYCalcular(ventana);
        SinErrores();
        // Newton completo: H1 = 36.19461 m, H2 = 22.89657 m.
        VERIFICAR_CERCA(Celda(&ventana, "tblCabezas", 0, 1), 36.195, 0.01);
        VERIFICAR_CERCA(Celda(&ventana, "tblCabezas", 1, 1), 22.897, 0.01);
        // Each tblTramos row names its start in column 0 and its end in column 1, with a numeric
        // value in column 2. Row 0 starts at reservoir 3, and row 5 joins the two nodes.
        QCOMPARE(Celda(&ventana, "tblTramos", 0, 0), QStringLiteral("Embalse 3"));
        QCOMPARE(Celda(&ventana, "tblTramos", 0, 1), QStringLiteral("Nodo 1"));
        VERIFICAR_CERCA(Celda(&ventana, "tblTramos", 0, 2), 384.737, 0.3);
        QCOMPARE(Celda(&ventana, "tblTramos", 5, 0), QStringLiteral("Nodo 1"));
        QCOMPARE(Celda(&ventana, "tblTramos", 5, 1), QStringLiteral("Nodo 2"));
        VERIFICAR_CERCA(Celda(&ventana, "tblTramos", 5, 2), 229.632, 0.3);
        QVERIFY(ventana.Barra()->currentMessage().startsWith(
            QStringLiteral("Número de Iteraciones: ")));

        // El alimentador por debajo del nodo 1.
        PonerCelda(&ventana, "tblNodos", 0, 3, 50);
        // With column 3 of the first node set to 50, the data check must stop the calculation
        // before solving.
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral(
                     "El embalse alimentador debe estar encima del nodo con el que conecta")});

        // "Nueva Comprobación" deja la ventana como al abrirla.
        QTest::mouseClick(ventana.BotonNueva(), Qt::LeftButton);
        // After "Nueva", the node grid is back to one row and the reservoir grid is empty.
        QCOMPARE(Tabla(&ventana, "tblNodos")->rowCount(), 1);
        QCOMPARE(Tabla(&ventana, "tblEmbalses")->rowCount(), 0);
        // Sin el número de embalses no se pasa a las tuberías.
        registro_.errores.clear();
        // Going to the pipes page without the reservoir count is refused. The tab widget stays on
        // page 0, and exactly one error is recorded, counted from the cleared list.
        ventana.Paginas()->setCurrentIndex(1);
        QCOMPARE(ventana.Paginas()->currentIndex(), 0);
        QCOMPARE(registro_.errores.size(), 1);
    }

    void programa14RedPropia()
    {
        // Red de 7 nodos y 12 tuberías (ver calculos_series_redes.py,
        // red_propia), tecleada en las rejillas con sus unidades.
        TFORProg14CompRedesAbiertas ventana(entorno_);
        // The spin box value sets how many rows tblNodos has. The data below fill rows 0 to 6.
        ventana.findChild<QSpinBox*>(QStringLiteral("spnNodos"))->setValue(7);
        const double nodos[7][3] = {{2, 20, 80}, {0, 15, 70}, {1, 10, 60}, {0, 25, 65},
                                    {1, 10, 55}, {1, 15, 50}, {1, 10, 45}};
        for (int k = 0; k < 7; ++k)
        {
            for (int c = 0; c < 3; ++c)
            {
                // Column 0 is left to the window; the three values per node go into columns 1 to
                // 3.
                PonerCelda(&ventana, "tblNodos", k, c + 1, nodos[k][c]);
            }
        }
        ventana.Paginas()->setCurrentIndex(1); // rehace la rejilla de embalses
        // There are six reservoir rows, the sum of the first value entered for each node: 2 + 0 +
        // 1 + 0 + 1 + 1 + 1 = 6.
        QCOMPARE(Tabla(&ventana, "tblEmbalses")->rowCount(), 6);
        QCOMPARE(Celda(&ventana, "tblEmbalses", 5, 0), QStringLiteral("7"));
        QCOMPARE(Celda(&ventana, "tblEmbalses", 5, 1), QStringLiteral("13"));
        // (D mm, L m, ks mm, km, H embalse m)
        const double embalses[6][5] = {{600, 1200, 0.1, 2.0, 100}, {200, 400, 0.1, 1.0, 60},
                                       {250, 500, 0.1, 1.5, 40},   {200, 600, 0.1, 1.2, 45},
                                       {200, 700, 0.1, 0.8, 30},   {150, 350, 0.1, 1.1, 35}};
        for (int f = 0; f < 6; ++f)
        {
            for (int c = 0; c < 5; ++c)
            {
                // Columns 0 and 1 are filled by the window, as the checks on the last row show, so
                // input starts at column 2.
                PonerCelda(&ventana, "tblEmbalses", f, c + 2, embalses[f][c]);
            }
        }
        // The remaining six of the twelve pipes join node to node and get their own grid.
        QCOMPARE(Tabla(&ventana, "tblTubosNodos")->rowCount(), 6);
        const double tubos[6][6] = {{1, 2, 450, 900, 0.1, 1.0}, {2, 3, 300, 650, 0.1, 0.5},
                                    {1, 4, 300, 800, 0.1, 0.7}, {2, 5, 350, 700, 0.1, 0.6},
                                    {4, 6, 300, 500, 0.1, 0.4}, {5, 7, 200, 450, 0.1, 0.9}};
        for (int f = 0; f < 6; ++f)
        {
            for (int c = 0; c < 6; ++c)
            {
                PonerCelda(&ventana, "tblTubosNodos", f, c, tubos[f][c]);
            }
        }
        // The ks values above were typed as 0.1, so the roughness unit must be millimetres before
        // calculating.
        ventana.findChild<QComboBox*>(QStringLiteral("cmbRugosidad"))
            ->setCurrentText(QStringLiteral("Milímetros"));
        ventana.findChild<QComboBox*>(QStringLiteral("cmbFluido"))
            ->setCurrentText(QStringLiteral("Agua a 15ºC"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        SinErrores();
        const double cabezas[] = {90.44077, 80.53931, 66.19358, 79.20441,
                                  74.39596, 74.18729, 63.3038};
        for (int k = 0; k < 7; ++k)
        {
            // Every node's head must lie within 0.02 m of its reference.
            VERIFICAR_CERCA(Celda(&ventana, "tblCabezas", k, 1), cabezas[k], 0.02);
        }
        // There are twelve result rows, one per pipe. The first and last are checked with a
        // tolerance of 1.0.
        VERIFICAR_CERCA(Celda(&ventana, "tblTramos", 0, 2), 704.88, 1.0);
        VERIFICAR_CERCA(Celda(&ventana, "tblTramos", 11, 2), 72.276, 1.0);
    }

    void programa15()
    {
        // Diámetros 600, 350, 200, 500 y 400 mm a los embalses y 500 mm
        // entre nodos; H = 117.877 y 62.067 m; costo 886 040.76.
        TFORProg15DisRedesAbiertas ventana(entorno_);
        EjemploYCalcular(ventana);
        SinErrores();
        // Column 2 of tblTramos holds one commercial diameter per pipe, compared as exact text.
        const char* diametros[] = {"600", "350", "200", "500", "400", "500"};
        for (int f = 0; f < 6; ++f)
        {
            QCOMPARE(Celda(&ventana, "tblTramos", f, 2), QString::fromLatin1(diametros[f]));
        }
        VERIFICAR_CERCA(Celda(&ventana, "tblCabezas", 0, 1), 117.877, 0.05);
        VERIFICAR_CERCA(Celda(&ventana, "tblCabezas", 1, 1), 62.067, 0.01);
        // The cost text is compared exactly, including the currency prefix and the space used as
        // the thousands separator.
        QCOMPARE(Texto(&ventana, "txtCosto"), QStringLiteral("US$886 040.76"));
        QVERIFY(ventana.Barra()->currentMessage().startsWith(
            QStringLiteral("Número de iteraciones: ")));
    }

    void menuAbreLosProgramas()
    {
        // The checks below find opened windows and warnings as children of this menu.
        TFORInicioProgramitas menu(entorno_, nullptr);
        // Comprobación y potencia: abiertas directamente; 11 y 12, modales.
        QVERIFY(qobject_cast<TFORProg08CompSerie*>(menu.Abrir(QStringLiteral("8"))));
        QVERIFY(qobject_cast<TFORProg09PotSerie*>(menu.Abrir(QStringLiteral("9"))));
        QVERIFY(qobject_cast<TFORProg14CompRedesAbiertas*>(menu.Abrir(QStringLiteral("14"))));
        for (const char* numero : {"11", "12"})
        {
            auto* ventana = menu.Abrir(QString::fromLatin1(numero));
            QVERIFY(ventana->isVisible());
            QVERIFY(ventana->isModal());
            // Each modal window is closed before the next one is opened.
            ventana->close();
        }
        // Diseño: la ventana espera a la advertencia.
        for (const char* numero : {"10", "13", "15"})
        {
            // Design programs come back hidden until their warning is accepted.
            auto* ventana = menu.Abrir(QString::fromLatin1(numero));
            QVERIFY(!ventana->isVisible());
            // The newest warning is taken as the last child found, which is the one created by
            // this Abrir.
            auto* advertencia = menu.findChildren<TFORDisAdvertencia*>().last();
            QCOMPARE(advertencia->VentanaDiseno(), ventana);
            QTest::mouseClick(advertencia->findChild<QPushButton*>(QStringLiteral("btnContinuar")),
                              Qt::LeftButton);
            // Clicking Continuar on that warning shows the window it holds.
            QVERIFY(ventana->isVisible());
        }
        // La selección de diseño abre los dos programas 10.
        auto* seleccion = menu.findChild<TForMenuSeleccionDisSerie*>();
        QVERIFY(seleccion != nullptr);
        QTest::mouseClick(seleccion->findChild<QPushButton*>(QStringLiteral("btnDisenoSerie")),
                          Qt::LeftButton);
        QTest::mouseClick(seleccion->findChild<QPushButton*>(QStringLiteral("btnDosDiametros")),
                          Qt::LeftButton);
        // Both serie design windows must be visible after the two selection buttons are clicked.
        QVERIFY(menu.findChild<TFORProg10DisSerie*>()->isVisible());
        QVERIFY(menu.findChild<TFORProg10Dis2Serie*>()->isVisible());
    }
};

// QTEST_MAIN builds main around the test object. The moc include supplies the Q_OBJECT code for a
// class defined in this .cpp file.
QTEST_MAIN(RedesVentanasTest)
#include "RedesVentanasTest.moc"
