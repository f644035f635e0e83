// Ventanas de Sarvel con la plataforma offscreen: menú y estados de la ventana
// principal, el recorrido completo de la muestra (abrir, calcular, diseñar,
// comprobar, bomba, exportar, clic, imprimir), ventanas de datos y gráficas.
// Con SARVEL_CAPTURAS=<carpeta> la prueba Capturas guarda las imágenes de docs/.
#include "Archivos/ArchivoProyecto.h"
#include "Formularios/TForBomba.h"
#include "Formularios/TForCalculando.h"
#include "Formularios/TForDatosGenerales.h"
#include "Formularios/TForDisenoRed.h"
#include "Formularios/TForGrafica3D.h"
#include "Formularios/TForGraficaLaterales.h"
#include "Formularios/TForGraficaMultiples.h"
#include "Formularios/TForLaterales.h"
#include "Formularios/TForNodos.h"
#include "Formularios/TForPresentacion.h"
#include "Formularios/TForPrincipal.h"
#include "Formularios/TForSubModulo.h"
#include "Formularios/TForTuberias.h"
#include "Formularios/TGraficaTresSeries.h"
#include "Formularios/TLienzo.h"
#include "Formularios/TNotificador.h"
#include "Formularios/TReporte.h"
#include "Modelo/Riego.h"
#include "Modelo/pruebas/ProyectoTresSubmodulos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <functional>

namespace
{
// MUESTRAS is pasted in as a string literal at compile time. Most tests load this sample project,
// which has five submodules and draws eleven plan segments.
const QString MUESTRA = QStringLiteral(MUESTRAS "/riego-muestra.svl");

// Guarda los mensajes; responde las preguntas y los diálogos de archivo con
// lo que la prueba deja preparado.
class TNotificadorRegistro : public TNotificador
{
public:
    // Messages and errors are kept in order because tests compare whole lists or the last entry.
    void Mensaje(const QString& texto) override { mensajes.append(texto); }

    void Error(const QString& texto) override { errores.append(texto); }

    // Every question gets the preset answer, No unless a test changes it.
    TRespuesta Pregunta(const QString& texto) override
    {
        preguntas.append(texto);
        return respuesta;
    }

    // An empty rutaAbrir stands for the user cancelling the dialog. Each call also records the
    // filter and start folder it was given.
    QString RutaAbrir(const QString& filtro, const QString& carpeta) override
    {
        filtros.append(filtro);
        carpetas.append(carpeta);
        return rutaAbrir;
    }

    QString RutaGuardar(const QString& filtro, const QString& carpeta) override
    {
        filtros.append(filtro);
        carpetas.append(carpeta);
        return rutaGuardar;
    }

    // Filters, folders and prepared paths survive Limpiar; tests reset those by hand.
    void Limpiar()
    {
        mensajes.clear();
        errores.clear();
        preguntas.clear();
    }

    QStringList mensajes;
    QStringList errores;
    QStringList preguntas;
    TRespuesta respuesta = TRespuesta::No;
    QString rutaAbrir;
    QString rutaGuardar;
    QStringList filtros;  // de cada diálogo de archivo
    QStringList carpetas; // donde empezó cada uno
};

// qFatal aborts the whole run, so callers never receive a null action to dereference.
QAction* Accion(QWidget* w, const char* nombre)
{
    auto* a = w->findChild<QAction*>(QString::fromLatin1(nombre));
    if (!a)
        qFatal("no existe la acción %s", nombre);
    return a;
}

QLineEdit* Campo(QWidget* w, const char* nombre)
{
    auto* c = w->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    if (!c)
        qFatal("no existe el campo %s", nombre);
    return c;
}

// Dispara una acción que abre una ventana modal y, ya abierta, hace algo en
// ella (la cierra si sigue abierta).
void ConModal(QAction* accion, const std::function<void()>& enLaVentana)
{
    // The zero-delay timer is queued before the trigger. The modal dialog's exec() then runs a
    // nested event loop, so the callback fires with the dialog open. Closing the dialog afterwards
    // lets exec(), and therefore trigger(), return. Without the timer the test would block on the
    // dialog.
    QTimer::singleShot(0,
                       [enLaVentana]
                       {
                           enLaVentana();
                           if (QWidget* m = QApplication::activeModalWidget())
                               m->close();
                       });
    accion->trigger();
}

bool MenuHabilitado(QWidget* w, const char* menu)
{
    auto* m = w->findChild<QMenu*>(QString::fromLatin1(menu));
    // An action or menu that does not exist counts as disabled.
    return m && m->menuAction()->isEnabled();
}
} // namespace

class FormulariosTest : public QObject
{
    Q_OBJECT
private slots:

    // Runs before every test. It puts the default locale back to C ('.' separator), undoing the
    // Spanish locale that submoduloMaterialesYComa sets.
    void init() { QLocale::setDefault(QLocale::c()); }

    void menuInicialNuevoYEtiquetas();
    void abrirCanceladoOFallidoConservaElProyecto();
    void recorridoCompletoDeLaMuestra();
    void cancelarElCalculoNoLoDaPorExitoso();
    void guardarCambiosAntesDeNuevo();
    void guardarReabrirConservaLaBombaYLosDialogos();
    void imagenesDeLasVentanas();
    void disenoMuestraDiametrosYVelocidades();
    void tuberiasAgregaYRechazaExtremosIguales();
    void submoduloMaterialesYComa();
    void datosGeneralesErrorNoGuardaNada();
    void presentacionYNodosYLaterales();
    void graficasAcotanSusIndicesYAvisanLosExtremos();
    void capturas();
};

void FormulariosTest::menuInicialNuevoYEtiquetas()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("SARVEL 2.01"));
    QCOMPARE(v.centralWidget()->size().height() > 0, true);
    // Before any project exists, the data menu and "Save as" are disabled and "Save" is hidden.
    QVERIFY(!MenuHabilitado(&v, "MenuDatos"));
    QVERIFY(!Accion(&v, "GuardarComo")->isEnabled());
    QVERIFY(!Accion(&v, "Guardar")->isVisible());

    Accion(&v, "Nuevo")->trigger();
    QVERIFY(MenuHabilitado(&v, "MenuDatos"));
    QVERIFY(Accion(&v, "GuardarComo")->isEnabled());
    QVERIFY(v.Lienzo()->Lista().Vacia());

    // With an empty project, the calculation only notifies and leaves network design disabled.
    Accion(&v, "CalculoSubmodulos")->trigger();
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("No hay submódulos disponibles! ")});
    QVERIFY(!Accion(&v, "DisenoRed")->isEnabled());

    // Each view and export needs a later stage than the empty project has reached; each one
    // answers with its own notice.
    Accion(&v, "GraficaLaterales")->trigger();
    QCOMPARE(n.mensajes.last(), QStringLiteral("Primero debe calcular los Submódulos!"));
    Accion(&v, "Grafica3D")->trigger();
    QCOMPARE(n.mensajes.last(), QStringLiteral("No hay Submódulos disponibles!"));
    Accion(&v, "ExportarVanteo")->trigger();
    QCOMPARE(n.mensajes.last(), QStringLiteral("Debe calcular la RED primero."));

    // Grupo "Nodo": elegir "LGH (m)" quita "ID"; elegirlo otra vez no deja ninguno.
    QAction* id = Accion(&v, "Nodo1");
    QAction* lgh = Accion(&v, "Nodo2");
    id->trigger();
    QVERIFY(id->isChecked());
    lgh->trigger();
    QVERIFY(lgh->isChecked());
    QVERIFY(!id->isChecked());
    // Triggering the checked action again unchecks it, so the group also allows no choice at all.
    lgh->trigger();
    QVERIFY(!lgh->isChecked());
    QVERIFY(!id->isChecked());
}

void FormulariosTest::abrirCanceladoOFallidoConservaElProyecto()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
    QCOMPARE(v.windowTitle(), QStringLiteral("SARVEL 2 - FLUVANTA"));
    QCOMPARE(Campo(&v, "Ruta")->text(), MUESTRA);
    QCOMPARE(v.Lienzo()->Lista().Segmentos().size(), std::size_t{11});
    const int submodulos = v.Proyecto().NumSubmodulos();
    QCOMPARE(submodulos, 5);

    // Cancelling the open dialog must leave the loaded project and its path untouched.
    n.rutaAbrir.clear(); // el usuario cancela
    Accion(&v, "Abrir")->trigger();
    QCOMPARE(v.Proyecto().NumSubmodulos(), submodulos);

    QTemporaryDir dir;
    const QString malo = dir.filePath(QStringLiteral("malo.svl"));
    QFile f(malo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A file whose UNIFORMIDAD section holds the non-numeric line "quince". Opening it must report
    // exactly one error and keep the previous project and path.
    f.write("\r\nUNIFORMIDAD\r\n15\r\nquince\r\n");
    f.close();
    n.rutaAbrir = malo;
    Accion(&v, "Abrir")->trigger();
    QCOMPARE(n.errores.size(), 1);
    QVERIFY(n.errores[0].startsWith(QStringLiteral("Error:\n")));
    QCOMPARE(v.Proyecto().NumSubmodulos(), submodulos);
    QCOMPARE(Campo(&v, "Ruta")->text(), MUESTRA);
}

void FormulariosTest::recorridoCompletoDeLaMuestra()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
    QVERIFY(!Accion(&v, "DisenoRed")->isEnabled());

    Accion(&v, "CalculoSubmodulos")->trigger();
    QCOMPARE(n.errores, QStringList{});
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Proceso de Cálculo Exitoso.")});
    QVERIFY(Accion(&v, "DisenoRed")->isEnabled());

    n.Limpiar();
    // QVERIFY inside a lambda returns only from the lambda; a failure is still recorded for the
    // test.
    ConModal(Accion(&v, "DisenoRed"), [&v] { QVERIFY(v.findChild<TForDisenoRed*>()->Disenar()); });
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Diseño Preliminar Finalizado.")});
    QVERIFY(Accion(&v, "Ver3D")->isChecked());
    QVERIFY(Accion(&v, "Comprobacion")->isEnabled());
    QVERIFY(Accion(&v, "CabezaBomba")->isEnabled());
    // Con la red diseñada, la vista 3D lleva las verticales punteadas.
    const auto& segmentos = v.Lienzo()->Lista().Segmentos();
    // After design, the 3D view is expected to hold exactly twelve dotted vertical segments.
    QCOMPARE(std::count_if(segmentos.begin(), segmentos.end(),
                           [](const TSegmento& s)
                           { return s.estilo == TEstiloLinea::VerticalPunteada; }),
             12);

    // Running the check switches the main window out of the 3D view.
    Accion(&v, "Comprobacion")->trigger();
    QVERIFY(!Accion(&v, "Ver3D")->isChecked());

    n.Limpiar();
    QString textoBomba;
    // The first pump run is answered "Si"; the message must start by naming submodule 3 as
    // critical.
    ConModal(Accion(&v, "CabezaBomba"),
             [&]
             {
                 auto* bomba = v.findChild<TForBomba*>();
                 QVERIFY(bomba);
                 textoBomba = bomba->findChild<QLabel*>(QStringLiteral("Texto"))->text();
                 bomba->findChild<QPushButton*>(QStringLiteral("Si"))->click();
             });
    QCOMPARE(textoBomba, QStringLiteral("Desea optimizar la bomba?"));
    QCOMPARE(n.mensajes.size(), 1);
    QVERIFY2(n.mensajes[0].startsWith(QStringLiteral("Submódulo Crítico = 3")),
             qPrintable(n.mensajes[0]));
    QVERIFY(Accion(&v, "Ver3D")->isChecked());
    n.Limpiar();
    // The second run is answered "No", and the message must report a decrease of 0 m.
    ConModal(
        Accion(&v, "CabezaBomba"),
        [&] { v.findChild<TForBomba*>()->findChild<QPushButton*>(QStringLiteral("No"))->click(); });
    QVERIFY(n.mensajes[0].endsWith(QStringLiteral("disminuir en: 0 m")));

    QTemporaryDir dir;
    // The export writes to the prepared save path; any non-empty file passes.
    n.rutaGuardar = dir.filePath(QStringLiteral("red.txt"));
    Accion(&v, "ExportarVanteo")->trigger();
    QVERIFY(QFileInfo(n.rutaGuardar).size() > 0);

    // Clic en planta: submódulo, nodo y tubo.
    Accion(&v, "Ver3D")->trigger();
    QVERIFY(!Accion(&v, "Ver3D")->isChecked());
    const TTransformacion& t = v.Lienzo()->Transformacion();
    const SubModulo& s1 = v.Proyecto().GetSubModulo(0);
    QVERIFY(
        v.ClicEn(t.Px(s1.X()), t.Py(s1.Y())).startsWith(QStringLiteral("Submódulo 1\nX = 250")));
    QVERIFY(v.ClicEn(t.Px(100), t.Py(0)).startsWith(QStringLiteral("Nodo 2\nQ = ")));
    const QString tubo = v.ClicEn(t.Px(50), t.Py(0));
    QVERIFY2(tubo.startsWith(QStringLiteral("Tubo 1\nQ = "))
                 && tubo.endsWith(QStringLiteral(" pulg")),
             qPrintable(tubo));
    // A point 200 m off the network hits nothing and gives an empty string.
    QCOMPARE(v.ClicEn(t.Px(50), t.Py(-200)), QString());

    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("red.pdf"));
    impresora.setOutputFileName(pdf);
    v.Imprimir(impresora);
    // More than 1000 bytes is taken as a PDF with drawn content.
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void FormulariosTest::cancelarElCalculoNoLoDaPorExitoso()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
    // Queued before the calculation starts. It clicks the first push button found in the progress
    // window when events are processed during the run. The result must be one error, no success
    // message, an uncalculated project and a hidden progress window.
    QTimer::singleShot(0, [&v]
                       { v.findChild<TForCalculando*>()->findChild<QPushButton*>()->click(); });
    Accion(&v, "CalculoSubmodulos")->trigger();
    QCOMPARE(n.mensajes, QStringList{});
    QCOMPARE(n.errores.size(), 1);
    QVERIFY(n.errores[0].startsWith(QStringLiteral("Error:\n")));
    QVERIFY(!v.Proyecto().Calculado());
    QVERIFY(!Accion(&v, "DisenoRed")->isEnabled());
    QVERIFY(!v.findChild<TForCalculando*>()->isVisible());
}

void FormulariosTest::guardarCambiosAntesDeNuevo()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    Accion(&v, "Nuevo")->trigger();
    // A new project that has not changed asks nothing before being replaced.
    QCOMPARE(n.preguntas, QStringList{});
    v.Proyecto().AddSubModulo(0.0015, 25.4, 0, 0, 0);
    // After a change, answering Cancelar keeps the project. Answering Si saves it to rutaGuardar
    // before clearing, which the reopen from disk confirms.
    n.respuesta = TNotificador::TRespuesta::Cancelar;
    Accion(&v, "Nuevo")->trigger();
    QCOMPARE(n.preguntas, QStringList{QStringLiteral("¿Desea guardar los cambios?")});
    QCOMPARE(v.Proyecto().NumSubmodulos(), 1);
    QTemporaryDir dir;
    n.respuesta = TNotificador::TRespuesta::Si;
    n.rutaGuardar = dir.filePath(QStringLiteral("p.svl"));
    Accion(&v, "Nuevo")->trigger();
    QCOMPARE(v.Proyecto().NumSubmodulos(), 0);
    QCOMPARE(ArchivoProyecto::Abrir(n.rutaGuardar.toStdString()).NumSubmodulos(), 1);
}

void FormulariosTest::guardarReabrirConservaLaBombaYLosDialogos()
{
    QTemporaryDir dir;
    // Works on a copy so that saving never touches the sample file.
    const QString copia = dir.filePath(QStringLiteral("muestra.svl"));
    QVERIFY(QFile::copy(MUESTRA, copia));
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(copia));
    Accion(&v, "CalculoSubmodulos")->trigger();
    ConModal(Accion(&v, "DisenoRed"), [&v] { QVERIFY(v.findChild<TForDisenoRed*>()->Disenar()); });
    ConModal(
        Accion(&v, "CabezaBomba"),
        [&] { v.findChild<TForBomba*>()->findChild<QPushButton*>(QStringLiteral("Si"))->click(); });
    const Tred& red = v.Proyecto().Red();
    const double bomba = red.CabezaFuente();

    // "Guardar como..." sin extensión: se agrega ".svl"; el diálogo empieza en
    // la carpeta del proyecto y ofrece los archivos de texto.
    n.filtros.clear();
    n.carpetas.clear();
    // Saved without an extension: only the ".svl" name must exist afterwards.
    n.rutaGuardar = dir.filePath(QStringLiteral("disenado"));
    Accion(&v, "GuardarComo")->trigger();
    const QString guardado = dir.filePath(QStringLiteral("disenado.svl"));
    QVERIFY(QFileInfo::exists(guardado));
    QVERIFY(!QFileInfo::exists(n.rutaGuardar));
    QCOMPARE(n.carpetas.last(), QFileInfo(copia).absolutePath());
    QVERIFY(n.filtros.last().contains(QStringLiteral("Archivos de Texto (*.txt)")));
    QCOMPARE(Campo(&v, "Ruta")->text(), guardado);

    // Reabierto: la bomba aceptada y las presiones del plano, sin recalcular.
    TForPrincipal w(n, false);
    w.show();
    QVERIFY(w.AbrirRuta(guardado));
    const Tred& abierta = w.Proyecto().Red();
    QVERIFY(w.Proyecto().Disenado());
    QCOMPARE(abierta.CabezaFuente(), bomba);
    // Nodes are numbered from 1 through NumNodos + NumTerminales inclusive. Each must keep its lgh
    // and a positive head above ground.
    for (int p = 1; p <= red.NumNodos() + red.NumTerminales(); ++p)
    {
        QCOMPARE(abierta.GetNodo(p).lgh, red.GetNodo(p).lgh);
        QVERIFY(abierta.GetNodo(p).lgh - abierta.GetNodo(p).z > 0.0);
    }
    QVERIFY(Accion(&w, "Comprobacion")->isEnabled());
    QVERIFY(Accion(&w, "CabezaBomba")->isEnabled());

    // Los resultados del submódulo se muestran con 3 decimales y "Aceptar" sin
    // editarlos no los redondea.
    TForSubModulo s(n);
    s.Cargar(w.Proyecto());
    auto* lista = s.findChild<QComboBox*>(QStringLiteral("Lista"));
    lista->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the test emits it to make the form load
    // submodule 0.
    emit lista->activated(0);
    const double caudal = w.Proyecto().GetSubModulo(0).Caudal();
    // The stored flow is multiplied by 1000 for display in L/s with three decimals.
    QCOMPARE(Campo(&s, "Q")->text(), QLocale().toString(caudal * 1000.0, 'f', 3));
    QVERIFY(s.Aceptar());
    // Exact equality shows that accepting unedited text does not write back the rounded value.
    QCOMPARE(w.Proyecto().GetSubModulo(0).Caudal(), caudal);

    // Abrir también empieza en la carpeta del proyecto y ofrece .txt.
    n.rutaAbrir.clear();
    // A cancelled open still records the dialog's start folder and filter, which must be the
    // project's folder.
    Accion(&w, "Abrir")->trigger();
    QCOMPARE(n.carpetas.last(), dir.path());
    QVERIFY(n.filtros.last().contains(QStringLiteral("Archivos de Texto (*.txt)")));

    // Exportar: filtro de Vanteo y extensión .vnt.
    n.rutaGuardar = dir.filePath(QStringLiteral("red"));
    Accion(&w, "ExportarVanteo")->trigger();
    QVERIFY(n.filtros.last().startsWith(QStringLiteral("Archivos de Vanteo (*.vnt)")));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("red.vnt"))).size() > 0);

    // Importar: las entradas ocultas llaman a sus lectores.
    const QString v1 = dir.filePath(QStringLiteral("v1.txt"));
    QFile f(v1);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A minimal Sarvel 1 project with one submodule and one lateral. The No answer lets any
    // question asked before importing go ahead without saving.
    f.write("\nUNIFORMIDAD\n15\n2.5819889\n0.5\n2\n0.9\n0.05\n10\n"
            "SUBMODULO 0 0 0\n25.4 0.0015 0 0\nLATERAL 5 0 0\n16 0.0015\n5 5 0\nFIN.\n");
    f.close();
    n.rutaAbrir = v1;
    n.respuesta = TNotificador::TRespuesta::No;
    Accion(&w, "ImportarSarvel1")->trigger();
    QCOMPARE(w.Proyecto().NumSubmodulos(), 1);
    QVERIFY(n.filtros.last().startsWith(QStringLiteral("Archivos de Sarvel 1 (*.txt)")));
    n.rutaAbrir = dir.filePath(QStringLiteral("red.vnt"));
    Accion(&w, "ImportarVanteo")->trigger();
    // Importing the exported network must give as many nodes as the original's nodes plus
    // terminals.
    QCOMPARE(w.Proyecto().Red().NumNodos(), red.NumNodos() + red.NumTerminales());
}

void FormulariosTest::disenoMuestraDiametrosYVelocidades()
{
    // The design form is driven directly with a model project, without the main window.
    Riego r = ProyectoTresSubmodulos();
    r.CalcularSubmodulos();
    TNotificadorRegistro n;
    TForDisenoRed d(n);
    d.Cargar(r);
    const QLocale l;
    // The default maximum velocity is 2, shown with two decimals in the C locale set by init.
    QCOMPARE(Campo(&d, "VelocidadMaxima")->text(), l.toString(2.0, 'f', 2));
    auto* tabla = d.findChild<QTableWidget*>(QStringLiteral("Tubos"));
    QCOMPARE(tabla->rowCount(), 0);
    // This pump head must reappear in the report as "Cabeza en la estación de bombeo: 45".
    Campo(&d, "Hbomba")->setText(QStringLiteral("45"));
    QVERIFY(d.Disenar());
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Diseño Preliminar Finalizado.")});
    QCOMPARE(tabla->rowCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        // Column 3 holds the diameter and must match the model exactly. Column 5 holds the
        // velocity, which must stay within the 2 m/s limit.
        QCOMPARE(l.toDouble(tabla->item(i, 3)->text()), r.Red().GetTubo(i).diametro);
        const double v = l.toDouble(tabla->item(i, 5)->text());
        QVERIFY2(v > 0.0 && v <= 2.0, qPrintable(tabla->item(i, 5)->text()));
    }
    // El reporte lleva las cifras de cada submódulo y de cada tubo, y se
    // imprime a PDF.
    const QString html = TReporte::Html(r);
    for (const char* texto : {"Variación de caudal (%)", "Uniformidad (%)", "Velocidad (m/s)",
                              "Cabeza en la estación de bombeo: 45", "Laterales"})
        QVERIFY2(html.contains(QString::fromUtf8(texto)), texto);
    // The report must show tube 0's velocity with two decimals, and submodule 2's flow variation
    // as a percentage with one decimal.
    QVERIFY(html.contains(l.toString(r.Red().Velocidad(0), 'f', 2)));
    QVERIFY(html.contains(l.toString(100.0 * r.FigurasSubmodulo(2).variacion, 'f', 1)));
    QVERIFY(!html.contains(QStringLiteral("nan")));
    QTemporaryDir dir;
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("reporte.pdf")));
    TReporte::Imprimir(r, pdf);
    QVERIFY(QFileInfo(pdf.outputFileName()).size() > 2000);

    // Un límite imposible se rechaza nombrando el campo.
    Campo(&d, "VelocidadMaxima")->setText(QStringLiteral("0"));
    QVERIFY(!d.Disenar());
    QVERIFY(n.errores.last().contains(QStringLiteral("velocidad máxima")));
}

void FormulariosTest::imagenesDeLasVentanas()
{
    TForPresentacion p;
    const QLabel* imagen = p.findChild<QLabel*>(QStringLiteral("Imagen"));
    QVERIFY(imagen);
    // The images come from the resource registered by IniciarImagenes; the width check rules out
    // an empty placeholder.
    QVERIFY(!imagen->pixmap().isNull());
    QVERIFY(imagen->pixmap().width() > 100);
    TNotificadorRegistro n;
    TForDisenoRed d(n);
    const QLabel* dibujo = d.findChild<QLabel*>(QStringLiteral("Dibujo"));
    QVERIFY(dibujo);
    QVERIFY(!dibujo->pixmap().isNull());
}

void FormulariosTest::tuberiasAgregaYRechazaExtremosIguales()
{
    TNotificadorRegistro n;
    TForTuberias w(n);
    Riego r;
    r.AddNodoRed(1, 1, 10, 0, 0);
    r.AddNodoRed(2, 0, 9, 0, 50);
    w.Cargar(r);
    // Both ends are chosen by list position: end 1 is the first node and end 2 the second.
    w.ElegirExtremo(1, 0);
    w.ElegirExtremo(2, 1);
    Campo(&w, "Diametro")->setText(QStringLiteral("4"));
    Campo(&w, "Rugosidad")->setText(QStringLiteral("0.0015"));
    Campo(&w, "Km")->setText(QStringLiteral("0"));
    QVERIFY(w.Agregar());
    auto* lista = w.findChild<QComboBox*>(QStringLiteral("Lista"));
    QCOMPARE(lista->count(), 1);
    // The item text carries two spaces. After adding, the list is left with nothing selected.
    QCOMPARE(lista->itemText(0), QStringLiteral("Tubo  1"));
    QCOMPARE(lista->currentText(), QString());
    QCOMPARE(Campo(&w, "Total")->text(), QStringLiteral("1"));
    // Guardado y leído: 4 pulgadas y 0.0015 mm, como se escribieron.
    QTemporaryDir dir;
    const auto ruta = dir.filePath(QStringLiteral("t.svl")).toStdString();
    ArchivoProyecto::Guardar(r, ruta);
    const Riego leido = ArchivoProyecto::Abrir(ruta);
    QCOMPARE(leido.Red().GetTubo(0).diametro, 4.0);
    QCOMPARE(leido.Red().GetTubo(0).rugosidad, 0.0015);

    // Both ends now point to the same node, so Agregar must fail, add no tube and report one
    // error.
    w.ElegirExtremo(1, 1);
    w.ElegirExtremo(2, 1);
    Campo(&w, "Diametro")->setText(QStringLiteral("4"));
    Campo(&w, "Rugosidad")->setText(QStringLiteral("0.0015"));
    Campo(&w, "Km")->setText(QStringLiteral("0"));
    QVERIFY(!w.Agregar());
    QCOMPARE(r.Red().NumTubos(), 1);
    QCOMPARE(n.errores.size(), 1);
    QVERIFY(n.errores[0].startsWith(QStringLiteral("Error :   \nLos dos extremos")));

    // With nothing selected, Eliminar only asks for a selection.
    QVERIFY(!w.Eliminar());
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Seleccione un Tubo para eliminar!")});
}

void FormulariosTest::submoduloMaterialesYComa()
{
    // The Spanish locale uses ',' as decimal separator; init restores C for the next test.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    TNotificadorRegistro n;
    TForSubModulo w(n);
    Riego r;
    w.Cargar(r);
    auto* material = w.findChild<QComboBox*>(QStringLiteral("Material"));
    QLineEdit* rugosidad = Campo(&w, "Rugosidad");
    QCOMPARE(rugosidad->text(), QStringLiteral("0,0015"));
    QVERIFY(rugosidad->isReadOnly());
    QCOMPARE(Campo(&w, "Diametro")->text(), QStringLiteral("25,4"));

    // activated is emitted by hand because setCurrentIndex does not emit it. "Otro" must empty the
    // roughness field and make it editable; a fixed material refills it read-only.
    material->setCurrentIndex(material->findText(QStringLiteral("Otro")));
    emit material->activated(material->currentIndex());
    QCOMPARE(rugosidad->text(), QString());
    QVERIFY(!rugosidad->isReadOnly());
    material->setCurrentIndex(material->findText(QStringLiteral("Hierro Dúctil")));
    emit material->activated(material->currentIndex());
    QCOMPARE(rugosidad->text(), QStringLiteral("0,25"));
    QVERIFY(rugosidad->isReadOnly());

    // Los valores por omisión se leen de vuelta con ",".
    QVERIFY(w.Agregar());
    QCOMPARE(r.NumSubmodulos(), 1);
    QCOMPARE(r.GetSubModulo(0).Rugosidad(), 0.25);
    QCOMPARE(r.GetSubModulo(0).Diametro(), 25.4);
    Campo(&w, "NumLaterales")->setText(QStringLiteral("2"));
    Campo(&w, "NumPlantas")->setText(QStringLiteral("10"));
    // Generar adds one submodule with the requested laterals. Zero laterals is rejected and adds
    // nothing.
    QVERIFY(w.Generar(false));
    QCOMPARE(r.NumSubmodulos(), 2);
    QCOMPARE(r.GetSubModulo(1).NumLaterales(), 2);
    Campo(&w, "NumLaterales")->setText(QStringLiteral("0"));
    QVERIFY(!w.Generar(false));
    QCOMPARE(r.NumSubmodulos(), 2);
    QVERIFY(n.errores.last().startsWith(
        QStringLiteral("Error:\nEl número de laterales debe ser al menos 1")));
}

void FormulariosTest::datosGeneralesErrorNoGuardaNada()
{
    TNotificadorRegistro n;
    TForDatosGenerales w(n);
    Riego r;
    w.Cargar(r);
    QCOMPARE(Campo(&w, "Hm")->text(), QStringLiteral("15"));
    // One valid field and one invalid field: Aceptar must fail without storing Hm either.
    Campo(&w, "Hm")->setText(QStringLiteral("20"));
    Campo(&w, "Ne")->setText(QStringLiteral("dos"));
    QVERIFY(!w.Aceptar());
    QCOMPARE(r.Hm(), 15.0);
    QVERIFY(n.errores[0].startsWith(
        QStringLiteral("Error 1:   \n'dos' no es un número entero válido")));
    Campo(&w, "Ne")->setText(QStringLiteral("3"));
    QVERIFY(w.Aceptar());
    QCOMPARE(r.Hm(), 20.0);
    QCOMPARE(r.Ne(), 3);
    // La ley del emisor en uso y el caudal y la cabeza mínimos, al día.
    const QString emisor = w.findChild<QLabel*>(QStringLiteral("Emisor"))->text();
    // The label must show K with four decimals and Hmin with two, in the current locale.
    QVERIFY2(emisor.contains(QLocale().toString(r.K(), 'f', 4))
                 && emisor.contains(QLocale().toString(r.Hmin(), 'f', 2)),
             qPrintable(emisor));
}

void FormulariosTest::presentacionYNodosYLaterales()
{
    TNotificadorRegistro n;
    {
        // La presentación sale una vez, modal, al mostrar la ventana principal.
        TForPrincipal v(n, true);
        QString titulo;
        // Fires 50 ms after show(), once the presentation is running modally. QTRY_COMPARE keeps
        // processing events until the title matches or its timeout expires.
        QTimer::singleShot(50,
                           [&titulo]
                           {
                               if (QWidget* m = QApplication::activeModalWidget())
                               {
                                   titulo = m->windowTitle();
                                   m->findChild<QPushButton*>()->click();
                               }
                           });
        v.show();
        QTRY_COMPARE(titulo, QStringLiteral("Sarvel 2.01"));
    }

    Riego r;
    TForNodos w(n);
    w.Cargar(r);
    QVERIFY(!w.Eliminar());
    QCOMPARE(n.mensajes.last(), QStringLiteral("No hay Nodos para eliminar!"));
    Campo(&w, "ID")->setText(QStringLiteral("17"));
    Campo(&w, "X")->setText(QStringLiteral("1"));
    Campo(&w, "Y")->setText(QStringLiteral("2"));
    // An invalid Z must block the whole node, so the network stays empty.
    Campo(&w, "Z")->setText(QStringLiteral("x"));
    QVERIFY(!w.Agregar());
    QVERIFY(
        n.errores.last().startsWith(QStringLiteral("Error :   \n'x' no es un número real válido")));
    QCOMPARE(r.Red().NumNodos(), 0);
    Campo(&w, "Z")->setText(QStringLiteral("3"));
    QVERIFY(w.Agregar());
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("Lista"))->itemText(0),
             QStringLiteral("Nodo  17"));
    QCOMPARE(Campo(&w, "Total")->text(), QStringLiteral("1"));

    // Laterales: un lateral nuevo, dos emisores y sus coordenadas desde la grilla.
    r.AddSubModulo(0.0015, 25.4, 0, 0, 0);
    TForLaterales l(n);
    l.Cargar(r, 0);
    QVERIFY(l.Agregar());
    // The new lateral is selected before emitters are added to it.
    l.Elegir(0);
    QVERIFY(l.AgregarEmisor());
    QVERIFY(l.AgregarEmisor());
    auto* grilla = l.findChild<QTableWidget*>(QStringLiteral("Emisores"));
    QCOMPARE(grilla->rowCount(), 2);
    // The test expects grid row 1, column 1, to land in node 2's X once accepted.
    grilla->item(1, 1)->setText(QStringLiteral("5"));
    QVERIFY(l.Aceptar());
    QCOMPARE(r.GetSubModulo(0).GetLateral(0).Nodos()[2].x, 5.0);
    // Removing an emitter must leave the lateral with two nodes.
    QVERIFY(l.EliminarEmisor());
    QCOMPARE(r.GetSubModulo(0).GetLateral(0).NumNodos(), 2);
}

void FormulariosTest::graficasAcotanSusIndicesYAvisanLosExtremos()
{
    TNotificadorRegistro n;
    Riego r = ArchivoProyecto::Abrir(MUESTRA.toStdString());
    r.CalcularSubmodulos();
    // Overrides submodule 0's results with 0.0005 and 20, which the form must show as 0.500 L/s
    // and 20.
    r.SetResultadoSubmodulo(0, 0.0005, 20.0);

    TForGraficaMultiples m(n);
    m.Cargar(r);
    // 0.5 L/s en lts/s, como en las demás ventanas (no 1800 L/h).
    QCOMPARE(Campo(&m, "Q")->text(), QLocale().toString(0.5, 'f', 3));
    QCOMPARE(Campo(&m, "H")->text(), QStringLiteral("20"));
    QCOMPARE(m.Grafica()->SerieH()->count(), 13);
    // "3D": cada serie con puntos lleva su cinta con profundidad; los datos
    // de las series no cambian y las cintas siguen al modo. Las series sin
    // puntos no se ven (ni dejan marcas).
    QVERIFY(m.Grafica()->Cintas().empty());
    QVERIFY(!m.Grafica()->SerieLGH()->isVisible());
    const auto puntosH = m.Grafica()->SerieH()->points();
    // With 3D on, only H has points, so one ribbon appears. The LGH and Z mode hides H and gives
    // two ribbons.
    m.findChild<QCheckBox*>(QStringLiteral("TresD"))->setChecked(true);
    QCOMPARE(m.Grafica()->Cintas().size(), std::size_t{1});
    m.findChild<QRadioButton*>(QStringLiteral("LGHyZ"))->setChecked(true);
    QVERIFY(!m.Grafica()->SerieH()->isVisible());
    const auto& cintas = m.Grafica()->Cintas();
    QCOMPARE(cintas.size(), std::size_t{2});
    for (const QAreaSeries* c : cintas)
    {
        QCOMPARE(c->upperSeries()->count(), c->lowerSeries()->count());
        QVERIFY(c->upperSeries()->count() > 0);
        // Each ribbon's lower edge is shifted right and up from its upper edge, which draws the
        // depth.
        QVERIFY(c->lowerSeries()->at(0).x() > c->upperSeries()->at(0).x());
        QVERIFY(c->lowerSeries()->at(0).y() > c->upperSeries()->at(0).y());
    }
    // Each ribbon adds one series to the chart: 5 with two ribbons, 3 with none.
    QCOMPARE(m.Grafica()->Grafica()->series().size(), 5);
    m.findChild<QRadioButton*>(QStringLiteral("Presion"))->setChecked(true);
    // The H points must be the same as before 3D and the mode changes.
    QCOMPARE(m.Grafica()->SerieH()->points(), puntosH);
    m.findChild<QCheckBox*>(QStringLiteral("TresD"))->setChecked(false);
    QVERIFY(m.Grafica()->Cintas().empty());
    QCOMPARE(m.Grafica()->Grafica()->series().size(), 3);
    m.Submodulo(-1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al primer Submodulo"));

    TForGraficaLaterales l(n);
    l.Cargar(r);
    QCOMPARE(l.Grafica()->SerieH()->count(), 41);
    l.LateralSiguiente(-1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al primer lateral"));
    // Four steps reach the fifth and last submodule, and the fifth step warns. Eleven steps then
    // reach the twelfth lateral, after which a step warns.
    for (int i = 0; i < 4; ++i)
        l.Submodulo(+1);
    l.Submodulo(+1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al último Submodulo"));
    for (int i = 0; i < 11; ++i)
        l.LateralSiguiente(+1);
    l.LateralSiguiente(+1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al último Lateral"));
    QCOMPARE(l.SubmoduloActual(), 4);
    QCOMPARE(l.LateralActual(), 11);

    // Se borra el submódulo mostrado (y otros) y se vuelve a abrir la gráfica.
    Riego otro;
    otro.AddSubModulo(0.0015, 25.4, 0, 0, 0);
    // Reloading with a single submodule that has no laterals must reset both indices to 0 and
    // empty the series.
    l.Cargar(otro);
    QCOMPARE(l.SubmoduloActual(), 0);
    QCOMPARE(l.LateralActual(), 0);
    QCOMPARE(l.Grafica()->SerieH()->count(), 0);
    l.LateralSiguiente(+1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al último Lateral"));

    TForGrafica3D g(n);
    g.Cargar(r);
    QVERIFY(!g.Lienzo()->Lista().Vacia());
    g.Submodulo(-1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Este es el primer submódulo!"));
    // Rotating after choosing an isometric view leaves the view list with no entry selected.
    g.Isometrico(2);
    g.Girar(+1);
    QCOMPARE(g.findChild<QComboBox*>(QStringLiteral("Vista"))->currentIndex(), -1);
    // Reloading with a smaller project must reset the shown submodule to 0.
    g.Cargar(otro);
    QCOMPARE(g.SubmoduloActual(), 0);
}

void FormulariosTest::capturas()
{
    // Imágenes de la documentación; sin SARVEL_CAPTURAS sólo se comprueba que
    // cada ventana se dibuja.
    const QString carpeta = qEnvironmentVariable("SARVEL_CAPTURAS");
    // QVERIFY inside the lambda returns from the lambda only; an empty grab is still recorded as a
    // failure.
    const auto guardar = [&carpeta](QWidget* w, const char* nombre)
    {
        const QPixmap imagen = w->grab();
        QVERIFY(!imagen.isNull());
        if (!carpeta.isEmpty())
            QVERIFY(imagen.save(carpeta + QStringLiteral("/sarvel-") + QLatin1String(nombre)
                                + QStringLiteral(".png")));
    };
    TForPresentacion p;
    p.show();
    // The short wait lets the window lay out and paint before it is grabbed.
    QTest::qWait(50);
    guardar(&p, "presentacion");

    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
    // Turns on node ID labels, the second tube label and the conventions so the plan capture shows
    // them.
    Accion(&v, "Nodo1")->trigger();
    Accion(&v, "Tubo2")->trigger();
    Accion(&v, "VerConvenciones")->trigger();
    QTest::qWait(50);
    guardar(&v, "planta");
    Accion(&v, "CalculoSubmodulos")->trigger();
    ConModal(Accion(&v, "DisenoRed"),
             [&]
             {
                 auto* d = v.findChild<TForDisenoRed*>();
                 d->Disenar();
                 QTest::qWait(50);
                 guardar(d, "diseno");
             });
    // After design the main window is in the 3D view, so this capture is saved as "3d".
    Accion(&v, "VerConvenciones")->trigger();
    QTest::qWait(50);
    guardar(&v, "3d");

    TForDatosGenerales dg(n);
    dg.Cargar(v.Proyecto());
    dg.show();
    QTest::qWait(50);
    guardar(&dg, "datos");

    TForSubModulo s(n);
    s.Cargar(v.Proyecto());
    auto* lista = s.findChild<QComboBox*>(QStringLiteral("Lista"));
    lista->setCurrentIndex(0);
    emit lista->activated(0);
    s.show();
    QTest::qWait(50);
    guardar(&s, "submodulo");

    TForGraficaLaterales l(n);
    l.Cargar(v.Proyecto());
    l.show();
    QTest::qWait(50);
    guardar(&l, "laterales");
    TForGraficaMultiples m(n);
    m.Cargar(v.Proyecto());
    m.findChild<QRadioButton*>(QStringLiteral("LGHyZ"))->setChecked(true);
    m.findChild<QCheckBox*>(QStringLiteral("TresD"))->setChecked(true);
    m.show();
    QTest::qWait(50);
    guardar(&m, "multiples");
    TForGrafica3D g(n);
    g.Cargar(v.Proyecto());
    g.show();
    QTest::qWait(50);
    guardar(&g, "grafica3d");

    // Called before FigurasBomba is read for the pump dialog.
    v.Proyecto().BuscarSubmoduloCritico();
    TForBomba b;
    b.Cargar(v.Proyecto().FigurasBomba());
    b.show();
    QTest::qWait(50);
    guardar(&b, "bomba");
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FormulariosTest)
#include "FormulariosTest.moc"
