// Ventanas de Fluvanta: cada programa carga su ejemplo, pulsa "Calcular" y se
// comparan los campos de resultado con valores calculados aparte
// (fluvanta/CODIGO/pruebas/calculos_referencia.py resuelve cada ejemplo por
// bisección, sin los métodos de pasos del programa), escritos con 4 cifras.
#include "Nucleo/TFormato.h"
#include "Ventanas/TEntorno.h"
#include "Ventanas/TFORDisAdvertencia.h"
#include "Ventanas/TFORDisenoSimples.h"
#include "Ventanas/TFORInicioMenu.h"
#include "Ventanas/TFORInicioProgramitas.h"
#include "Ventanas/TFORProg01CompSimples.h"
#include "Ventanas/TFORProg02FactorFriccion.h"
#include "Ventanas/TFORProg03PotSimples.h"
#include "Ventanas/TFORProg06CalibSimples.h"
#include "Ventanas/TFORProg07SelBomba.h"
#include "Ventanas/TFrameAdvertenciaConfiguracionRegional.h"
#include "Ventanas/TGraficoMoody.h"
#include "Ventanas/TLanzador.h"
#include "Ventanas/TNotificador.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/TVentanasAyudaBomba.h"

#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Guarda los mensajes en vez de mostrarlos.
class TNotificadorRegistro : public TNotificador
{
public:
    // Each call appends the text instead of showing a dialog, so a test reads the lists after
    // triggering an action.
    void Error(const QString& texto) override { errores.append(texto); }

    void Aviso(const QString& texto) override { avisos.append(texto); }

    // Records the question and answers with confirmar. Tests set confirmar to false to refuse
    // closing, then back to true.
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

// Con FLUVANTA_CAPTURAS, guarda la imagen de la ventana como fluvanta-<nombre>.png.
void Capturar(QWidget* ventana, const char* nombre)
{
    const QString carpeta = qEnvironmentVariable("FLUVANTA_CAPTURAS");
    // If the variable is unset or empty, nothing is shown or saved, so ordinary runs never show
    // the window from here.
    if (carpeta.isEmpty())
        return;
    // The window is shown and given 50 ms of event processing so it is laid out and painted before
    // grab() copies it.
    ventana->show();
    QTest::qWait(50);
    // The file goes into the folder named by the variable; "moody" gives
    // <folder>/fluvanta-moody.png. A failed save fails the test.
    QVERIFY(ventana->grab().save(carpeta + QStringLiteral("/fluvanta-") + QLatin1String(nombre)
                                 + QStringLiteral(".png")));
}

QString Texto(const QWidget* ventana, const char* nombre)
{
    const auto* campo = ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    // The placeholder carries the field name, so a mistyped or missing field shows which one it
    // was in the failure output.
    return campo ? campo->text() : QStringLiteral("<no existe %1>").arg(QLatin1String(nombre));
}

void Poner(QWidget* ventana, const char* nombre, const QString& texto)
{
    auto* campo = ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    // On a missing field, QVERIFY2 fails with the field's name and returns before setText, so a
    // null field is never used.
    QVERIFY2(campo != nullptr, nombre);
    campo->setText(texto);
}

void Elegir(QWidget* ventana, const char* lista, const QString& texto)
{
    auto* combo = ventana->findChild<QComboBox*>(QString::fromLatin1(lista));
    QVERIFY2(combo != nullptr, lista);
    // setCurrentText on a non-editable combo selects the item whose text matches. With no match,
    // the selection stays as it was.
    combo->setCurrentText(texto);
}

// Compara varios campos de una vez: {nombre del campo, texto esperado}.
void Comparar(const QWidget* ventana, const std::vector<std::pair<const char*, QString>>& esperados)
{
    // The field name is appended to both sides so the failure output shows which field differs,
    // e.g. "312.5 (txtCaudal)" against "312.4 (txtCaudal)". QCOMPARE leaves Comparar at the first
    // mismatch, so later fields in the list go unchecked.
    for (const auto& [nombre, esperado] : esperados)
    {
        QCOMPARE(Texto(ventana, nombre) + QStringLiteral(" (") + QLatin1String(nombre)
                     + QStringLiteral(")"),
                 esperado + QStringLiteral(" (") + QLatin1String(nombre) + QStringLiteral(")"));
    }
}

void EjemploYCalcular(TDialogoPrograma& ventana)
{
    // The example comes first because it fills the inputs that Calcular then reads.
    QTest::mouseClick(ventana.BotonEjemplo(), Qt::LeftButton);
    QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
}
} // namespace

// QtTest runs each private slot as a test in declaration order and calls init before each one. A
// slot ending in _data feeds rows to the slot of the same name.
class VentanasTest : public QObject
{
    Q_OBJECT

private:
    // Declaration order makes registro_ and carpeta_ exist before entorno_ is built from them.
    TNotificadorRegistro registro_;
    QTemporaryDir carpeta_;
    // The diameter file sits in the temporary folder. paginaDeDiametros saves into it, and the
    // launcher test uses the same folder as a working directory that holds no programs.
    TEntorno entorno_{
        registro_, TFormato('.'),
        QDir(carpeta_.path()).filePath(QStringLiteral("Diametros.txt")).toStdString()};

private slots:

    void init()
    {
        // Only errors and warnings are reset; preguntas and confirmar keep whatever the last test
        // left.
        registro_.errores.clear();
        registro_.avisos.clear();
    }

    void programa1()
    {
        // Bisección de hf + hm = 43.5 m: Q = 312.4299 L/s, V = 4.633696 m/s,
        // Re = 1 348 486.6, hf = 30.58141 m, hm = 12.91859 m.
        TFORProg01CompSimples ventana(entorno_);
        QCOMPARE(ventana.BotonEjemplo()->text(), QStringLiteral("Cargar\nEjemplo 2.1"));
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        // A Reynolds number of 1 348 486.6 is turbulent, so no Reynolds warning is expected.
        QVERIFY(registro_.avisos.isEmpty()); // turbulento: sin aviso de Reynolds
        // Shown values use 4 significant figures, and large numbers take a spaced exponent: 1 348
        // 486.6 gives "1.348 E6".
        Comparar(&ventana, {{"txtCaudal", "312.4"},
                            {"txtVelocidad", "4.634"},
                            {"txtReynolds", "1.348 E6"},
                            {"txtPerdidasFriccion", "30.58"},
                            {"txtPerdidasMenores", "12.92"}});
        // The status text holds the iteration count, which is not fixed, between a fixed prefix
        // and suffix.
        QVERIFY(ventana.Estado()->text().startsWith(QStringLiteral("Iteraciones: ")));
        QVERIFY(ventana.Estado()->text().endsWith(QStringLiteral(";   Precision: 1E-7;")));

        // z2 = 50 kPa (5.1 m) está por debajo de H = 40 m: válido
        Poner(&ventana, "txtHTotal", QStringLiteral("40"));
        Poner(&ventana, "txtHLlegada", QStringLiteral("50"));
        Elegir(&ventana, "cmbHLlegada", QStringLiteral("Kilopascales"));
        // Switching units after typing 50 makes the program read the value as kilopascals.
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        // The arrival head is still below the total head, so no error is expected.
        QVERIFY(registro_.errores.isEmpty());
        // z2 = 450 kPa (45.9 m) ya no
        Poner(&ventana, "txtHLlegada", QStringLiteral("450"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        // 450 kPa exceeds the total head, and this exact message must be the only error.
        QCOMPARE(registro_.errores, QStringList{QStringLiteral(
                                        "La cabeza total debe ser mayor a la cabeza de llegada")});
        registro_.errores.clear();
        // With '.' as the decimal separator, a comma decimal is not a number, and the field is
        // reported by name.
        Poner(&ventana, "txtDiametro", QStringLiteral("1,5"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores, QStringList{QStringLiteral("Error en el dato: diametro")});
    }

    void programa1ConComaDecimal()
    {
        // This test has its own notifier and a ',' environment that shares the diameter file.
        // Errors here go to registro, and registro_ stays untouched.
        TNotificadorRegistro registro;
        TEntorno entorno{registro, TFormato(','), entorno_.archivoDiametros};
        TFORProg01CompSimples ventana(entorno);
        EjemploYCalcular(ventana);
        QVERIFY(registro.errores.isEmpty());
        // Example inputs are written with the comma too, not only the results.
        QCOMPARE(Texto(&ventana, "txtRugosidad"), QStringLiteral("1,5E-6"));
        QCOMPARE(Texto(&ventana, "txtCaudal"), QStringLiteral("312,4"));
        // The spaced exponent keeps its form; only the decimal mark changes.
        QCOMPARE(Texto(&ventana, "txtReynolds"), QStringLiteral("1,348 E6"));
    }

    void programa2_data()
    {
        // The method travels as an int through the data table and is cast back to TMetodoFactor in
        // programa2.
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QString>("iteraciones");
        QTest::addColumn<QString>("titulo");
        // f de Colebrook por bisección: 0.01446034; ks/D = 1.5e-6/0.15 = 1e-5
        QTest::newRow("2a Newton") << static_cast<int>(TMetodoFactor::Newton) << "6"
                                   << "Cálculo del factor de fricción f por el método de Newton";
        // Both methods must give the same factor. Only the iteration count (6 against 4) and the
        // window title differ.
        QTest::newRow("2b Newton-Raphson")
            << static_cast<int>(TMetodoFactor::NewtonRaphson) << "4"
            << "Cálculo del factor de fricción f por el método de Newton-Raphson";
    }

    void programa2()
    {
        QFETCH(int, metodo);
        QFETCH(QString, iteraciones);
        QFETCH(QString, titulo);
        // The window takes the method from the data row and names it in its title.
        TFORProg02FactorFriccion ventana(static_cast<TMetodoFactor>(metodo), entorno_);
        QCOMPARE(ventana.windowTitle(), titulo);
        EjemploYCalcular(ventana);
        QVERIFY(registro_.errores.isEmpty());
        QCOMPARE(Texto(&ventana, "txtDensidad"), QStringLiteral("999.1"));
        // 0.01446034 to 4 significant figures gives "1.446 E-2". The relative roughness 1e-5 has
        // no decimals to show, so it appears as "1 E-5".
        Comparar(&ventana, {{"txtRugosidadRelativa", "1 E-5"},
                            {"txtFactor", "1.446 E-2"},
                            {"txtIteraciones", iteraciones}});

        // Sin salir del campo no hay corrección: falla la prueba de la semilla
        Poner(&ventana, "txtSemilla", QStringLiteral("0"));
        // setText alone does not emit editingFinished, so the seed stays 0 and the calculation
        // rejects it.
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error: El factor de fricción es siempre mayor a 0\n"
                                            "La semilla debe ser mayor a 0")});
        // Al salir del campo se corrigen los valores fuera de rango
        auto* semilla = ventana.findChild<QLineEdit*>(QStringLiteral("txtSemilla"));
        // Emitting editingFinished by hand stands for leaving the field and runs the range
        // correction: 0 becomes 0.001.
        emit semilla->editingFinished();
        QCOMPARE(semilla->text(), QStringLiteral("0.001"));
        auto* rugosidad = ventana.findChild<QLineEdit*>(QStringLiteral("txtRugosidad"));
        rugosidad->setText(QStringLiteral("-3"));
        emit rugosidad->editingFinished();
        // A negative roughness is raised to 0.
        QCOMPARE(rugosidad->text(), QStringLiteral("0"));
        auto* decimales = ventana.findChild<QLineEdit*>(QStringLiteral("txtDecimales"));
        decimales->setText(QStringLiteral("250"));
        emit decimales->editingFinished();
        // A value of 250 decimals is replaced with 1.
        QCOMPARE(decimales->text(), QStringLiteral("1"));
        registro_.errores.clear();
        // A non-integer count is not corrected without editingFinished, so the calculation must
        // report it.
        decimales->setText(QStringLiteral("2.5"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Los decimales deben ser un número entero")});
    }

    void programa3()
    {
        // f = 0.01446034; hf = f·(970/0.15)·V²/19.612 = 26.93339 m;
        // hm = 9.4·V²/19.612 = 2.707446 m; Hb = 16 + hf + hm = 45.64083 m;
        // P = 0.042·999.1·9.806·Hb = 18.78035 kW; Re = 312 444.05
        TFORProg03PotSimples ventana(entorno_);
        // Otro fluido antes del ejemplo: el ejemplo también pone sus valores
        Elegir(&ventana, "cmbFluido", QStringLiteral("Glicerina a 20ºC"));
        // A different fluid and density are set first, and the example must overwrite them.
        Poner(&ventana, "txtDensidad", QStringLiteral("1260"));
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        // After the example, the density is back to water's 999.1.
        QCOMPARE(Texto(&ventana, "txtDensidad"), QStringLiteral("999.1"));
        Comparar(&ventana, {{"txtCabeza", "45.64"},
                            {"txtPotencia", "18.78"},
                            {"txtReynolds", "3.124 E5"},
                            {"txtPerdidasFriccion", "26.93"},
                            {"txtPerdidasMenores", "2.707"}});
        // With z2 at 0, the end head falls below the start head, and the exact message is
        // expected.
        Poner(&ventana, "txtZ2", QStringLiteral("0"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error: La cabeza total en el punto dos  (Z2+H2) debe "
                                            "ser mayor a la cabeza total del punto 1(H1+Z1)")});
    }

    void programa4()
    {
        // Diámetro real exacto 287.511 mm (bisección), V = 1.848343 m/s,
        // hf = 1.625147 m, hm = 0.574853 m, Re = 453 886. Comercial 300 mm:
        // Q = 133.2218 L/s, V = 1.884703, hf = 1.602308, hm = 0.597692,
        // Re = 482 918.8.
        TFORDisenoSimples ventana(TFORDisenoSimples::TPrograma::DisSimples, entorno_);
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        // Real and commercial results are checked side by side: 287.511 mm shows as "287.5" and
        // 0.574853 m as "0.5749".
        Comparar(&ventana, {{"txtDiametroReal", "287.5"},
                            {"txtCaudalReal", "120"},
                            {"txtVelocidadReal", "1.848"},
                            {"txtPerdidasFriccionReal", "1.625"},
                            {"txtPerdidasMenoresReal", "0.5749"},
                            {"txtReynoldsReal", "4.539 E5"},
                            {"txtDiametroComercial", "300"},
                            {"txtCaudalComercial", "133.2"},
                            {"txtVelocidadComercial", "1.885"},
                            {"txtPerdidasFriccionComercial", "1.602"},
                            {"txtPerdidasMenoresComercial", "0.5977"},
                            {"txtReynoldsComercial", "4.829 E5"}});
        QVERIFY(ventana.Estado()->text().startsWith(QStringLiteral("Iteraciones: ")));
        // This status text ends without the semicolon that program 1's status uses.
        QVERIFY(ventana.Estado()->text().endsWith(QStringLiteral("; Precision: 1E-7")));

        // A minor-loss coefficient of 5000 sends the user to program 5.
        Poner(&ventana, "txtCoefMenores", QStringLiteral("5000"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Tipo de error: Debe pasar al programa 5, para diseño "
                                            "con altas pérdidas menores")});
        QCOMPARE(Texto(&ventana, "txtDiametroReal"), QStringLiteral("??????"));
        QCOMPARE(Texto(&ventana, "txtReynoldsComercial"), QStringLiteral("??????"));
    }

    void programa5()
    {
        // Comercial 250 mm por bisección: Q = 137.0789 L/s, V = 2.792548,
        // hf = 0.490190, hm = 1.709810, Re = 596 280.6. El real sale de una
        // búsqueda con tolerancia de 0.02 m/s: cerca del exacto 234.94 mm.
        TFORDisenoSimples ventana(TFORDisenoSimples::TPrograma::DisSimplesAltas, entorno_);
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        QCOMPARE(Texto(&ventana, "txtCaudal"), QStringLiteral("0.12"));
        Comparar(&ventana, {{"txtDiametroComercial", "250"},
                            {"txtCaudalComercial", "137.1"},
                            {"txtVelocidadComercial", "2.793"},
                            {"txtPerdidasFriccionComercial", "0.4902"},
                            {"txtPerdidasMenoresComercial", "1.71"},
                            {"txtReynoldsComercial", "5.963 E5"}});
        const double real = Texto(&ventana, "txtDiametroReal").toDouble();
        // The range 232 to 238 leaves room around 234.94 for the search's tolerance.
        QVERIFY2(real > 232 && real < 238, qPrintable(Texto(&ventana, "txtDiametroReal")));
        // This window's status suffix is spelt "Precisión", unlike program 4's "Precision"; each
        // is checked as shown.
        QVERIFY(ventana.Estado()->text().endsWith(QStringLiteral("; Precisión: 1E-7")));
    }

    void programa6YDiagramaDeMoody()
    {
        // V = 3.289202, hm = 16.4·V²/19.62 = 9.043280, hf = 22.95672,
        // f = D·19.62·hf/(V²L) = 0.01784230, Re = 3 459 202,
        // ks = 3.7 D (10^(-1/(2√f)) - 2.51/(Re√f)) = 0.777873 mm, ks/D = 6.482e-4
        TFORProg06CalibSimples ventana(entorno_);
        // The Moody chart starts with 18 curves and no marked point.
        QCOMPARE(ventana.Grafico()->CantidadCurvas(), 18);
        QVERIFY(ventana.Grafico()->PuntoMarcado().isEmpty());
        // El eje de f lleva valores redondos (no sólo 0.01 y 0.1) y las curvas
        // su rugosidad relativa a la derecha.
        const auto ejesY = ventana.Grafico()->chart()->axes(Qt::Vertical);
        // There are two vertical axes: the f values and the relative-roughness labels of the
        // curves.
        QCOMPARE(ejesY.size(), 2);
        for (const QAbstractAxis* eje : ejesY)
        {
            const auto* categorias = qobject_cast<const QCategoryAxis*>(eje);
            QVERIFY(categorias != nullptr);
            // Each axis needs at least 8 category labels; the axis title goes into the failure
            // message.
            QVERIFY2(categorias->count() >= 8, qPrintable(categorias->titleText()));
        }
        QVERIFY(qobject_cast<QCategoryAxis*>(ejesY[0])->categoriesLabels().contains(
            QStringLiteral("0.02")));
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        // 0.777873 mm shows as "0.7779".
        QCOMPARE(Texto(&ventana, "txtResultado"), QStringLiteral("0.7779"));
        QCOMPARE(ventana.findChild<QLabel*>(QStringLiteral("lblKsD"))->text(),
                 QStringLiteral("Ks/D = 6.482 E-4"));
        const auto punto = ventana.Grafico()->PuntoMarcado();
        // One point is marked at (Re, f) = (3 459 202, 0.0178423), within 1 on Re and 1e-7 on f.
        QCOMPARE(punto.size(), 1);
        QVERIFY(qAbs(punto[0].x() - 3459202) < 1);
        QVERIFY(qAbs(punto[0].y() - 0.0178423) < 1e-7);
        // The Moody button switches the tab widget to page 1.
        QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("btnMoody")),
                          Qt::LeftButton);
        QCOMPARE(ventana.Paginas()->currentIndex(), 1);
        Capturar(&ventana, "moody");

        // With H = 5 m, below hm = 9.04 m, no positive friction factor exists.
        Poner(&ventana, "txtHtotal", QStringLiteral("5")); // hm = 9.04 m > H
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error calculando la rugosidad .\n [CalcularKs] Revise "
                                            "los datos de entrada. Factor de fricción negativo")});
        // This field's failure text has ten question marks, not six.
        QCOMPARE(Texto(&ventana, "txtResultado"), QStringLiteral("??????????"));
        registro_.errores.clear();
        Poner(&ventana, "txtLongitud", QStringLiteral("dos"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        // Only the first line of the message is fixed; section takes the text before the first
        // newline.
        QCOMPARE(registro_.errores.value(0).section('\n', 0, 0),
                 QStringLiteral("Error al leer los datos: No se encuentra Longitud"));
    }

    void programa7()
    {
        // Cruce de H = -490.84 Q² + 71.592 Q + 86.802 con el sistema (bisección):
        // Q = 247.2814 L/s, V = 1.259394 m/s, H = 74.49144 m, hf = 2.050126 m,
        // hm = 35.34131 m
        TFORProg07SelBomba ventana(entorno_);
        EjemploYCalcular(ventana);
        QVERIFY2(registro_.errores.isEmpty(), qPrintable(registro_.errores.join('\n')));
        Comparar(&ventana, {{"txtResCaudal", "247.3"},
                            {"txtResVelocidad", "1.259"},
                            {"txtResAltura", "74.49"},
                            {"txtResPerdidasFriccion", "2.05"},
                            {"txtResPerdidasMenores", "35.34"}});
        // A negative roughness must be rejected before solving.
        Poner(&ventana, "txtRugosidad", QStringLiteral("-1"));
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        QCOMPARE(registro_.errores,
                 QStringList{QStringLiteral("Error: La rugosidad debe ser mayor o igual a 0")});
        registro_.errores.clear();
        // A valid roughness is restored first, so only the pump error is left.
        Poner(&ventana, "txtRugosidad", QStringLiteral("0.00003"));
        Poner(&ventana, "txtC", QStringLiteral("30")); // bomba más débil que el desnivel
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        // Exactly one error is expected, and only its start is fixed.
        QCOMPARE(registro_.errores.size(), 1);
        QVERIFY(registro_.errores[0].startsWith(QStringLiteral("La bomba no alcanza")));
        QCOMPARE(Texto(&ventana, "txtResCaudal"), QStringLiteral("??????"));
    }

    void paginaDeDiametros()
    {
        TPaginaDiametros pagina(entorno_);
        // The default list has 21 diameters in metres, starting at 0.02.
        QCOMPARE(pagina.DiametrosEnMetros().size(), 21u);
        QCOMPARE(pagina.DiametrosEnMetros().front(), 0.02);
        pagina.PonerModo(TPaginaDiametros::TModo::Especificar);
        // Two rows are requested and only the first is filled, so the second stays empty.
        pagina.findChild<QSpinBox*>(QStringLiteral("spnCantidad"))->setValue(2);
        auto* rejilla = pagina.findChild<QTableWidget*>(QStringLiteral("tblDiametros"));
        rejilla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("100")));
        // Celda vacía: vale 0 y se rechaza al guardar y al usar la lista
        pagina.GuardarComo(QStringLiteral("PVC"));
        // Saving with the empty cell fails with one error.
        QCOMPARE(registro_.errores.size(), 1);
        QVERIFY(
            registro_.errores[0].startsWith(QStringLiteral("Error al guardar los diámetros\n")));
        // Reading the list with that zero value throws instead of returning it.
        QVERIFY_THROWS_EXCEPTION(std::exception, pagina.DiametrosEnMetros());
        rejilla->setItem(1, 0, new QTableWidgetItem(QStringLiteral("50")));
        registro_.errores.clear();
        // With both cells filled, the group saves without error.
        pagina.GuardarComo(QStringLiteral("PVC"));
        QVERIFY(registro_.errores.isEmpty());
        // Saved-groups mode lists the single group saved as "PVC".
        pagina.PonerModo(TPaginaDiametros::TModo::Guardados);
        auto* lista = pagina.findChild<QListWidget*>(QStringLiteral("lstGrupos"));
        QCOMPARE(lista->count(), 1);
        lista->item(0)->setSelected(true);
        pagina.CargarSeleccionados();
        // 50 y 100 mm se usan como 0.05 y 0.1 m
        QCOMPARE(pagina.DiametrosEnMetros(), (EstructuraVector{0.05, 0.1}));
        // Deleting the selected group empties the list.
        pagina.EliminarSeleccionados();
        QCOMPARE(lista->count(), 0);
    }

    void lanzadorBuscaEnLibrerias()
    {
        // Candidate order is the working folder's librerias, then the program folder's librerias,
        // then the program folder itself.
        QCOMPARE(TLanzador::Candidatos(QStringLiteral("vanteo"), QStringLiteral("/trabajo"),
                                       QStringLiteral("/opt/fluvanta")),
                 (QStringList{QStringLiteral("/trabajo/librerias/vanteo"),
                              QStringLiteral("/opt/fluvanta/librerias/vanteo"),
                              QStringLiteral("/opt/fluvanta/vanteo")}));
        // With both folders equal, the repeated librerias path appears once, leaving two
        // candidates.
        QCOMPARE(TLanzador::Candidatos(QStringLiteral("sarvel"), QStringLiteral("/a"),
                                       QStringLiteral("/a")),
                 (QStringList{QStringLiteral("/a/librerias/sarvel"), QStringLiteral("/a/sarvel")}));
        // Sin el programa en ninguna carpeta: se avisa en vez de callar
        const QString anterior = QDir::currentPath();
        // The temporary folder holds neither program, so the launch below must fail.
        QDir::setCurrent(carpeta_.path());
        TFORInicioMenu inicio(entorno_);
        // Before the menu is shown, the Vanteo button counts as hidden; showing the menu makes it
        // visible.
        QVERIFY(!inicio.Boton("btnVanteo")->isVisibleTo(&inicio));
        inicio.show();
        inicio.activateWindow();
        // The test waits for activation before reading visibility and clicking.
        QVERIFY(QTest::qWaitForWindowActive(&inicio));
        QVERIFY(inicio.Boton("btnVanteo")->isVisible());
        QTest::mouseClick(inicio.Boton("btnSarvel"), Qt::LeftButton);
        // The working folder is restored before the checks, since a failing QCOMPARE returns at
        // once and would otherwise leave it changed for later tests.
        QDir::setCurrent(anterior);
        QCOMPARE(registro_.errores.size(), 1);
        // The error must mention the librerias folder that was searched.
        QVERIFY(registro_.errores[0].contains(QStringLiteral("librerias")));
    }

    void escapeNoCierraYCerrarConProgramasPregunta()
    {
        TFORInicioMenu inicio(entorno_);
        inicio.show();
        inicio.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&inicio));
        // Escape must not close the menu.
        QTest::keyClick(&inicio, Qt::Key_Escape);
        QVERIFY(inicio.isVisible());

        // Sin programas abiertos se cierra sin preguntar.
        QVERIFY(inicio.close());
        QVERIFY(registro_.preguntas.isEmpty());
        inicio.show();
        // A child programs menu counts as one open program.
        auto* programas = new TFORInicioProgramitas(entorno_, &inicio);
        programas->show();
        QCOMPARE(inicio.ProgramasAbiertos(), 1);
        registro_.confirmar = false;
        // With confirmar false, the close is refused and the menu stays.
        QVERIFY(!inicio.close());
        QVERIFY(inicio.isVisible());
        QCOMPARE(registro_.preguntas.size(), 1);
        QVERIFY(registro_.preguntas[0].contains(QStringLiteral("programas abiertos")));
        // Cancelar pregunta igual.
        QTest::mouseClick(inicio.Boton("btnCancelar"), Qt::LeftButton);
        QVERIFY(inicio.isVisible());
        registro_.confirmar = true;
        // Confirming lets close() succeed and hides the menu.
        QVERIFY(inicio.close());
        QVERIFY(!inicio.isVisible());
    }

    void lanzadorEncuentraLosProgramasJuntoAFluvanta()
    {
        // En la carpeta bin de la compilación están los tres programas: Sarvel y
        // Vanteo se encuentran junto a la prueba sin enlaces en "librerias".
        QTemporaryDir bin;
        // A small shell script named sarvel is written into its own temporary bin folder.
        const QString programa = bin.filePath(QStringLiteral("sarvel"));
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes the folder it runs in to a file next to itself, named sarvel plus
        // ".carpeta".
        f.write("#!/bin/sh\npwd > \"$0.carpeta\"\n");
        f.close();
        // The owner execute bit makes the script runnable.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        // Arranca en la carpeta de trabajo del usuario, no en la del programa.
        QVERIFY(TLanzador::Lanzar(QStringLiteral("sarvel"), carpeta_.path(), bin.path()));
        const QString marca = programa + QStringLiteral(".carpeta");
        // The launched process runs on its own, so the test polls for up to 10 seconds until the
        // marker file has content.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marca).size() > 0, 10000);
        QFile leida(marca);
        QVERIFY(leida.open(QIODevice::ReadOnly));
        // The marker must name the working folder passed to Lanzar, in canonical form, not the bin
        // folder.
        QCOMPARE(QString::fromUtf8(leida.readAll()).trimmed(),
                 QFileInfo(carpeta_.path()).canonicalFilePath());
        // There is no vanteo in the bin folder, so Lanzar returns false.
        QVERIFY(!TLanzador::Lanzar(QStringLiteral("vanteo"), carpeta_.path(), bin.path()));
    }

    void menuDeProgramas()
    {
        TFORInicioProgramitas menu(entorno_, nullptr);
        for (const char* numero : {"8", "9", "10", "11", "12", "13", "14", "15"})
        {
            // The buttons for programs 8 to 15 must all be enabled.
            QVERIFY(menu.Boton(QString::fromLatin1(numero))->isEnabled());
        }
        auto* comprobacion = menu.Abrir(QStringLiteral("1"));
        QVERIFY(qobject_cast<TFORProg01CompSimples*>(comprobacion) != nullptr);
        QVERIFY(comprobacion->isVisible());
        // Closing hides the window, which stays a child of the menu and is found exactly once
        // below.
        comprobacion->close(); // cerrar oculta; la libera el menú
        QVERIFY(menu.findChildren<TFORProg01CompSimples*>().size() == 1);

        // Dos clics en un programa de diseño: dos advertencias, cada una con
        // su propia ventana, que aparece solo con su "Continuar".
        QTest::mouseClick(menu.Boton(QStringLiteral("4")), Qt::LeftButton);
        QTest::mouseClick(menu.Boton(QStringLiteral("4")), Qt::LeftButton);
        const auto advertencias = menu.findChildren<TFORDisAdvertencia*>();
        QCOMPARE(advertencias.size(), 2);
        auto* primera = advertencias[0]->VentanaDiseno();
        auto* segunda = advertencias[1]->VentanaDiseno();
        // Each warning holds its own window.
        QVERIFY(primera != segunda);
        QVERIFY(!primera->isVisible() && !segunda->isVisible());
        // Continuing the second warning shows only its window and hides that warning, while the
        // first pair stays hidden.
        QTest::mouseClick(advertencias[1]->findChild<QPushButton*>(QStringLiteral("btnContinuar")),
                          Qt::LeftButton);
        QVERIFY(segunda->isVisible());
        QVERIFY(!primera->isVisible());
        QVERIFY(!advertencias[1]->isVisible());
        Capturar(advertencias[0], "advertencia");
        TFORAyudaPuntoFuncionamiento ayuda(nullptr);
        Capturar(&ayuda, "bomba-ayuda");
    }

    void franjaRegionalParpadea()
    {
        // With ',' as the separator, the label names the comma.
        TFrameAdvertenciaConfiguracionRegional franja(QLatin1Char(','), nullptr);
        QVERIFY(franja.findChild<QLabel*>(QStringLiteral("lblSeparador"))
                    ->text()
                    .contains(QStringLiteral("la coma")));
        QList<bool> ciclo;
        for (int i = 0; i < 8; ++i)
        {
            franja.Tic();
            // Encendida is read after every Tic.
            ciclo.append(franja.Encendida());
        }
        // The cycle is four ticks long: on for three, off for one, repeated twice over eight
        // ticks.
        QCOMPARE(ciclo, (QList<bool>{true, true, true, false, true, true, true, false}));
    }
};

// QTEST_MAIN builds main around the test object. The moc include supplies the Q_OBJECT code for a
// class defined in this .cpp file.
QTEST_MAIN(VentanasTest)
#include "VentanasTest.moc"
