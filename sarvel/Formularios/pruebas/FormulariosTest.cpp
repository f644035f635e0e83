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
#include "Formularios/TForPrincipal.h"
#include "Formularios/TForSubModulo.h"
#include "Formularios/TForTuberias.h"
#include "Formularios/TGraficaTresSeries.h"
#include "Formularios/TLienzo.h"
#include "Formularios/TNotificador.h"
#include "Modelo/Riego.h"

#include <QAction>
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
#include <QtCharts/QLineSeries>

#include <functional>

namespace
{
const QString MUESTRA = QStringLiteral(MUESTRAS "/riego-muestra.svl");

// Guarda los mensajes; responde las preguntas y los diálogos de archivo con
// lo que la prueba deja preparado.
class TNotificadorRegistro : public TNotificador
{
public:
    void Mensaje(const QString& texto) override { mensajes.append(texto); }

    void Error(const QString& texto) override { errores.append(texto); }

    TRespuesta Pregunta(const QString& texto) override
    {
        preguntas.append(texto);
        return respuesta;
    }

    QString RutaAbrir(const QString&) override { return rutaAbrir; }

    QString RutaGuardar(const QString&) override { return rutaGuardar; }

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
};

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
    return m && m->menuAction()->isEnabled();
}
} // namespace

class FormulariosTest : public QObject
{
    Q_OBJECT
private slots:

    void init() { QLocale::setDefault(QLocale::c()); }

    void menuInicialNuevoYEtiquetas();
    void abrirCanceladoOFallidoConservaElProyecto();
    void recorridoCompletoDeLaMuestra();
    void cancelarElCalculoNoLoDaPorExitoso();
    void guardarCambiosAntesDeNuevo();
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
    QVERIFY(!MenuHabilitado(&v, "MenuDatos"));
    QVERIFY(!Accion(&v, "GuardarComo")->isEnabled());
    QVERIFY(!Accion(&v, "Guardar")->isVisible());

    Accion(&v, "Nuevo")->trigger();
    QVERIFY(MenuHabilitado(&v, "MenuDatos"));
    QVERIFY(Accion(&v, "GuardarComo")->isEnabled());
    QVERIFY(v.Lienzo()->Lista().Vacia());

    Accion(&v, "CalculoSubmodulos")->trigger();
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("No hay submódulos disponibles! ")});
    QVERIFY(!Accion(&v, "DisenoRed")->isEnabled());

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

    n.rutaAbrir.clear(); // el usuario cancela
    Accion(&v, "Abrir")->trigger();
    QCOMPARE(v.Proyecto().NumSubmodulos(), submodulos);

    QTemporaryDir dir;
    const QString malo = dir.filePath(QStringLiteral("malo.svl"));
    QFile f(malo);
    QVERIFY(f.open(QIODevice::WriteOnly));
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
    ConModal(Accion(&v, "DisenoRed"), [&v] { QVERIFY(v.findChild<TForDisenoRed*>()->Disenar()); });
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Diseño Preliminar Finalizado.")});
    QVERIFY(Accion(&v, "Ver3D")->isChecked());
    QVERIFY(Accion(&v, "Comprobacion")->isEnabled());
    QVERIFY(Accion(&v, "CabezaBomba")->isEnabled());
    // Con la red diseñada, la vista 3D lleva las verticales punteadas.
    const auto& segmentos = v.Lienzo()->Lista().Segmentos();
    QCOMPARE(std::count_if(segmentos.begin(), segmentos.end(),
                           [](const TSegmento& s)
                           { return s.estilo == TEstiloLinea::VerticalPunteada; }),
             12);

    Accion(&v, "Comprobacion")->trigger();
    QVERIFY(!Accion(&v, "Ver3D")->isChecked());

    n.Limpiar();
    QString textoBomba;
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
    ConModal(
        Accion(&v, "CabezaBomba"),
        [&] { v.findChild<TForBomba*>()->findChild<QPushButton*>(QStringLiteral("No"))->click(); });
    QVERIFY(n.mensajes[0].endsWith(QStringLiteral("disminuir en: 0 m")));

    QTemporaryDir dir;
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
    QCOMPARE(v.ClicEn(t.Px(50), t.Py(-200)), QString());

    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("red.pdf"));
    impresora.setOutputFileName(pdf);
    v.Imprimir(impresora);
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void FormulariosTest::cancelarElCalculoNoLoDaPorExitoso()
{
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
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
    QCOMPARE(n.preguntas, QStringList{});
    v.Proyecto().AddSubModulo(0.0015, 25.4, 0, 0, 0);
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

void FormulariosTest::tuberiasAgregaYRechazaExtremosIguales()
{
    TNotificadorRegistro n;
    TForTuberias w(n);
    Riego r;
    r.AddNodoRed(1, 1, 10, 0, 0);
    r.AddNodoRed(2, 0, 9, 0, 50);
    w.Cargar(r);
    w.ElegirExtremo(1, 0);
    w.ElegirExtremo(2, 1);
    Campo(&w, "Diametro")->setText(QStringLiteral("4"));
    Campo(&w, "Rugosidad")->setText(QStringLiteral("0.0015"));
    Campo(&w, "Km")->setText(QStringLiteral("0"));
    QVERIFY(w.Agregar());
    auto* lista = w.findChild<QComboBox*>(QStringLiteral("Lista"));
    QCOMPARE(lista->count(), 1);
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

    w.ElegirExtremo(1, 1);
    w.ElegirExtremo(2, 1);
    Campo(&w, "Diametro")->setText(QStringLiteral("4"));
    Campo(&w, "Rugosidad")->setText(QStringLiteral("0.0015"));
    Campo(&w, "Km")->setText(QStringLiteral("0"));
    QVERIFY(!w.Agregar());
    QCOMPARE(r.Red().NumTubos(), 1);
    QCOMPARE(n.errores.size(), 1);
    QVERIFY(n.errores[0].startsWith(QStringLiteral("Error :   \nException\n")));

    QVERIFY(!w.Eliminar());
    QCOMPARE(n.mensajes, QStringList{QStringLiteral("Seleccione un Tubo para eliminar!")});
}

void FormulariosTest::submoduloMaterialesYComa()
{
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
    QVERIFY(w.Generar(false));
    QCOMPARE(r.NumSubmodulos(), 2);
    QCOMPARE(r.GetSubModulo(1).NumLaterales(), 2);
    Campo(&w, "NumLaterales")->setText(QStringLiteral("0"));
    QVERIFY(!w.Generar(false));
    QCOMPARE(r.NumSubmodulos(), 2);
    QVERIFY(n.errores.last().startsWith(QStringLiteral("Error:\nException\n")));
}

void FormulariosTest::datosGeneralesErrorNoGuardaNada()
{
    TNotificadorRegistro n;
    TForDatosGenerales w(n);
    Riego r;
    w.Cargar(r);
    QCOMPARE(Campo(&w, "Hm")->text(), QStringLiteral("15"));
    Campo(&w, "Hm")->setText(QStringLiteral("20"));
    Campo(&w, "Ne")->setText(QStringLiteral("dos"));
    QVERIFY(!w.Aceptar());
    QCOMPARE(r.Hm(), 15.0);
    QVERIFY(n.errores[0].startsWith(QStringLiteral("Error 1:   \nEConvertError\n")));
    Campo(&w, "Ne")->setText(QStringLiteral("3"));
    QVERIFY(w.Aceptar());
    QCOMPARE(r.Hm(), 20.0);
    QCOMPARE(r.Ne(), 3);
}

void FormulariosTest::presentacionYNodosYLaterales()
{
    TNotificadorRegistro n;
    {
        // La presentación sale una vez, modal, al mostrar la ventana principal.
        TForPrincipal v(n, true);
        QString titulo;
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
    Campo(&w, "Z")->setText(QStringLiteral("x"));
    QVERIFY(!w.Agregar());
    QVERIFY(n.errores.last().startsWith(QStringLiteral("Error :   \nEConvertError\n")));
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
    l.Elegir(0);
    QVERIFY(l.AgregarEmisor());
    QVERIFY(l.AgregarEmisor());
    auto* grilla = l.findChild<QTableWidget*>(QStringLiteral("Emisores"));
    QCOMPARE(grilla->rowCount(), 2);
    grilla->item(1, 1)->setText(QStringLiteral("5"));
    QVERIFY(l.Aceptar());
    QCOMPARE(r.GetSubModulo(0).GetLateral(0).Nodos()[2].x, 5.0);
    QVERIFY(l.EliminarEmisor());
    QCOMPARE(r.GetSubModulo(0).GetLateral(0).NumNodos(), 2);
}

void FormulariosTest::graficasAcotanSusIndicesYAvisanLosExtremos()
{
    TNotificadorRegistro n;
    Riego r = ArchivoProyecto::Abrir(MUESTRA.toStdString());
    r.CalcularSubmodulos();
    r.SetResultadoSubmodulo(0, 0.0005, 20.0);

    TForGraficaMultiples m(n);
    m.Cargar(r);
    QCOMPARE(Campo(&m, "Q")->text(), QStringLiteral("1800"));
    QCOMPARE(Campo(&m, "H")->text(), QStringLiteral("20"));
    QCOMPARE(m.Grafica()->SerieH()->count(), 13);
    m.Submodulo(-1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al primer Submodulo"));

    TForGraficaLaterales l(n);
    l.Cargar(r);
    QCOMPARE(l.Grafica()->SerieH()->count(), 41);
    l.LateralSiguiente(-1);
    QCOMPARE(n.mensajes.last(), QStringLiteral("Ya se llegó al primer lateral"));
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
    g.Isometrico(2);
    g.Girar(+1);
    QCOMPARE(g.findChild<QComboBox*>(QStringLiteral("Vista"))->currentIndex(), -1);
    g.Cargar(otro);
    QCOMPARE(g.SubmoduloActual(), 0);
}

void FormulariosTest::capturas()
{
    // Imágenes de la documentación; sin SARVEL_CAPTURAS sólo se comprueba que
    // cada ventana se dibuja.
    const QString carpeta = qEnvironmentVariable("SARVEL_CAPTURAS");
    const auto guardar = [&carpeta](QWidget* w, const char* nombre)
    {
        const QPixmap imagen = w->grab();
        QVERIFY(!imagen.isNull());
        if (!carpeta.isEmpty())
            QVERIFY(imagen.save(carpeta + QStringLiteral("/sarvel-") + QLatin1String(nombre)
                                + QStringLiteral(".png")));
    };
    TNotificadorRegistro n;
    TForPrincipal v(n, false);
    v.show();
    QVERIFY(v.AbrirRuta(MUESTRA));
    Accion(&v, "Nodo1")->trigger();
    Accion(&v, "Tubo2")->trigger();
    Accion(&v, "VerConvenciones")->trigger();
    QTest::qWait(50);
    guardar(&v, "planta");
    Accion(&v, "CalculoSubmodulos")->trigger();
    ConModal(Accion(&v, "DisenoRed"), [&v] { v.findChild<TForDisenoRed*>()->Disenar(); });
    Accion(&v, "VerConvenciones")->trigger();
    QTest::qWait(50);
    guardar(&v, "3d");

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
    m.show();
    QTest::qWait(50);
    guardar(&m, "multiples");
    TForGrafica3D g(n);
    g.Cargar(v.Proyecto());
    g.show();
    QTest::qWait(50);
    guardar(&g, "grafica3d");

    v.Proyecto().BuscarSubmoduloCritico();
    TForBomba b;
    b.Cargar(v.Proyecto().FigurasBomba());
    b.show();
    QTest::qWait(50);
    guardar(&b, "bomba");
}

QTEST_MAIN(FormulariosTest)
#include "FormulariosTest.moc"
