// La ventana principal sin pantalla: botones y paneles, clics sintéticos en el
// mapa, abrir, calcular y la ventana "Tiempos", con un controlador y una
// fachada propios y las preguntas contestadas por la prueba.
#include "Presentacion/Ventanas/TFORMenu.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFOREditores.h"
#include "Presentacion/Ventanas/TFORSplashScreen.h"
#include "Presentacion/Ventanas/TForControles.h"
#include "Presentacion/Ventanas/TForGrupoZona.h"
#include "Presentacion/Ventanas/TForImportar.h"
#include "Presentacion/Ventanas/TForMaxMin.h"
#include "Presentacion/Ventanas/TForTiempos.h"
#include "Presentacion/Ventanas/TMyThread.h"
#include "Presentacion/Ventanas/TVistaMapa.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>

namespace
{
// Las preguntas de la ventana: abre y guarda los archivos preparados, elige la
// primera opción y, si se le pide un texto, da "Marca".
struct TPreguntasPrueba : TPreguntasFijas
{
    TPreguntasPrueba()
    {
        eleccion = 0;
        texto = "Marca";
    }
};

struct TEntorno
{
    TEntorno()
    {
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        ventana.resize(1000, 700);
        ventana.show();
        expuesta = QTest::qWaitForWindowExposed(&ventana);
    }

    QPoint Pixel(double x, double y) const
    {
        const TPuntoVista p = gui.GetTransformacion().AVista(x, y);
        return QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }

    void Clic(double x, double y)
    {
        QTest::mouseClick(ventana.GetMapa(), Qt::LeftButton, {}, Pixel(x, y));
    }

    // Contesta "GRUPO POR ZONA" (abierta al pulsar la herramienta del
    // polígono): cada paso llena los campos y pulsa "CREAR" o "CANCELAR".
    struct TPasoZona
    {
        QString id;
        QString descripcion;
        QString tipo;
        bool cancelar = false;
    };

    void ElegirPoligono(const std::vector<TPasoZona>& pasos)
    {
        QTimer::singleShot(
            0,
            [this, pasos]
            {
                auto* d = qobject_cast<TForGrupoZona*>(QApplication::activeModalWidget());
                if (d == nullptr)
                {
                    return;
                }
                for (const TPasoZona& p : pasos)
                {
                    d->GetID()->setText(p.id);
                    d->GetDescripcion()->setText(p.descripcion);
                    d->GetTipo()->setCurrentText(p.tipo);
                    d->findChild<QPushButton*>(p.cancelar ? "CANCELAR" : "CREAR")->click();
                    avisosZona.push_back(
                        d->isVisible() ? QString::fromStdString(mensajes.Mensajes().back().texto)
                                       : QString());
                }
            });
        ventana.Accion("BtnPoligono")->trigger();
    }

    bool expuesta = false;
    std::vector<QString> avisosZona;
    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
    TPreguntasPrueba preguntas;
    TFORMenu ventana{gui, &preguntas};
};
} // namespace

class TFORMenuTest : public QObject
{
    Q_OBJECT

private slots:

    // Los patrones de un .inp se leen con la biblioteca de cálculo propia.
    void initTestCase() { setenv(TBibliotecaEpanet::kVariableEntorno, VANTEO_END_PRUEBA, 1); }

    void VentanaBotonesYPaneles()
    {
        TEntorno e;
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
        QVERIFY(e.ventana.minimumWidth() == 740 && e.ventana.minimumHeight() == 360);
        for (const char* nombre : {"BtnNuevo", "BtnAbrir", "BtnSalvar", "BtnHidraulica",
                                   "BtnNormal", "BtnZoomOut", "BtnXY", "BtnDiseno"})
        {
            QVERIFY2(e.ventana.Accion(nombre) != nullptr, nombre);
        }
        QVERIFY(e.ventana.Accion("BtnNormal")->isChecked());
        QVERIFY(!e.ventana.Accion("BtnCalidad")->isEnabled());
        QVERIFY(!e.ventana.Accion("BtnTimes")->isEnabled());
        // Las vistas en 3D están desde el arranque.
        QVERIFY(e.ventana.Accion("BtnTopografia")->isEnabled());
        QCOMPARE(e.ventana.Panel(0)->width(), 250);
        QCOMPARE(e.ventana.Panel(1)->width(), 650);
        QCOMPARE(e.ventana.Panel(2)->width(), 88);
        QCOMPARE(e.ventana.Panel(1)->text(),
                 QString("NODO.DEMANDA_BASE(m^3/s)  ::  EMBALSE.LGH(Metros)  ::  "
                         "TUBO.DIAMETRO(Metros)"));
        QCOMPARE(e.ventana.Panel(2)->text(), QString("00:00"));
        // "Ver" marca la variable mostrada de cada tipo, la elija quien la elija.
        const auto marcadas = [&]
        {
            QStringList m;
            for (QAction* a : e.ventana.findChildren<QAction*>())
            {
                if (a->objectName().startsWith("Ver") && a->isChecked())
                {
                    m << a->objectName();
                }
            }
            m.sort();
            return m;
        };
        QCOMPARE(marcadas(),
                 QStringList({"VerEMBALSELGH", "VerNODODEMANDA_BASE", "VerTUBODIAMETRO"}));
        e.ventana.Accion("VerNODOZ")->trigger();
        e.gui.SetTuboProp("LONGITUD");
        e.ventana.Redibujar();
        QCOMPARE(marcadas(), QStringList({"VerEMBALSELGH", "VerNODOZ", "VerTUBOLONGITUD"}));
        // "Tabla" sin resultados.
        e.ventana.Accion("Tabla")->trigger();
        QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                 QString("Hay que calcular la Hidráulica de la red para ver los resultados"));
    }

    // Clics sintéticos: dos nudos, un tubo con un vértice; el puntero escribe
    // la posición en el primer panel.
    void ClicsEnElMapa()
    {
        TEntorno e;
        e.gui.SetExtensionVista({0, 1000, 0, 1000});
        e.ventana.GetMapa()->Repintar();
        e.ventana.Accion("BtnNodo")->trigger();
        e.Clic(100, 100);
        e.Clic(900, 900);
        QCOMPARE(e.gui.GetRed().GetCountNodos(), 2);
        e.ventana.Accion("BtnTubo")->trigger();
        e.Clic(100, 100);
        e.Clic(500, 200);
        e.Clic(900, 900);
        QCOMPARE(e.gui.GetRed().GetCountTubos(), 1);
        QCOMPARE(e.gui.GetRed().GetCountVertices(), 1);
        const QPoint puntero = e.Pixel(250, 750);
        QTest::mouseMove(e.ventana.GetMapa(), puntero);
        QCOMPARE(e.ventana.Panel(0)->text(), QString::fromStdString(e.gui.GetTextoPosicion(
                                                 {double(puntero.x()), double(puntero.y())})));
        QVERIFY(e.ventana.Panel(0)->text().startsWith("[X = 25"));
        // Esc abandona el tubo a medias antes de cerrar nada.
        e.Clic(100, 100);
        QVERIFY(e.gui.Dibujando());
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(!e.gui.Dibujando());
        QVERIFY(e.ventana.isVisible());
        // Con cambios, Esc pregunta si se guardan; cancelar no cierra.
        e.ventana.Accion("BtnNormal")->trigger();
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(e.ventana.isVisible());
        QCOMPARE(QString::fromStdString(e.preguntas.hechas.back()), QString("Vanteo 2007"));
        // La imagen del mapa tiene algo pintado además del blanco.
        const QImage img = e.ventana.GetMapa()->Imagen();
        bool pintado = false;
        for (int y = 0; y < img.height() && !pintado; y += 2)
        {
            for (int x = 0; x < img.width() && !pintado; x += 2)
            {
                pintado = img.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY(pintado);
    }

    // "GRUPO POR ZONA" y el polígono: los textos que faltan o repiten un ID se
    // avisan con la ventana abierta; el clic a menos de 10 unidades del primer
    // vértice cierra la zona, hace el grupo con los nudos de dentro y vuelve a
    // "Seleccionar Objeto"; hasta entonces los clics sólo suman vértices.
    void ZonaConElPoligono()
    {
        TEntorno e;
        e.gui.SetExtensionVista({-20, 100, -20, 100});
        e.ventana.GetMapa()->Repintar();
        e.ventana.Accion("BtnNodo")->trigger();
        e.Clic(5, 5);
        e.Clic(15, 5);
        QCOMPARE(e.gui.GetRed().GetCountNodos(), 2);

        e.ElegirPoligono(
            {{"", "zona", "NODO"}, {"Z1", "", "NODO"}, {"Z1", "Zona de prueba", "NODO"}});
        QCOMPARE(e.avisosZona, (std::vector<QString>{"No ingreso ninguna ID",
                                                     "No ingreso la Descripción", QString()}));
        QVERIFY(e.ventana.Accion("BtnPoligono")->isChecked());
        for (const auto& [x, y] :
             std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        {
            e.Clic(x, y);
        }
        QVERIFY(e.gui.Dibujando());
        QCOMPARE(e.gui.GetPuntosBorrador().size(), std::size_t(4));
        QVERIFY(!e.fachada.GetControlGrupo().ExisteGrupo("Z1"));
        e.Clic(1, 1);
        QCOMPARE(e.fachada.GetElementosGrupo("Z1"), std::vector<std::string>{"1"});
        QVERIFY(e.gui.GetPoligonoCerrado().has_value());
        QCOMPARE(e.gui.GetPoligonoCerrado()->GetVertices().size(), std::size_t(5));
        QVERIFY(e.ventana.Accion("BtnNormal")->isChecked());
        QVERIFY(!e.gui.Dibujando());

        // Un ID que ya existe, y "CANCELAR" devuelve la herramienta normal.
        e.avisosZona.clear();
        e.ElegirPoligono({{"Z1", "otra", "TUBO"}, {"", "", "NODO", true}});
        QCOMPARE(e.avisosZona, (std::vector<QString>{"El ID que ingreso ya existe", QString()}));
        QVERIFY(e.ventana.Accion("BtnNormal")->isChecked());

        // "EMBALSE" se ofrece pero la zona lo rechaza al cerrar: el aviso, sin grupo.
        e.avisosZona.clear();
        e.ElegirPoligono({{"Z2", "embalses", "EMBALSE"}});
        for (const auto& [x, y] :
             std::vector<std::pair<double, double>>{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {1, 1}})
        {
            e.Clic(x, y);
        }
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .endsWith("Tipo no definido"));
        QVERIFY(!e.fachada.GetControlGrupo().ExisteGrupo("Z2"));
        QVERIFY(e.ventana.Accion("BtnNormal")->isChecked());
    }

    // "Mostrar/Ocultar Curvas de Propiedades de Nodo": la superficie se calcula
    // al cambiar los datos o la variable, nunca en un clic o un desplazamiento;
    // dos nudos en el mismo sitio con menos de 100 dan el aviso y la red se
    // dibuja igual.
    void SuperficieYCurvasEnElMapa()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        e.ventana.Accion("BtnHidraulica")->trigger();
        const QImage sin = e.ventana.GetMapa()->Imagen();
        QVERIFY(!e.gui.GetSuperficie());
        e.ventana.Accion("BtnCurvasNivel")->trigger();
        const auto superficie = e.gui.GetSuperficie();
        QVERIFY(superficie);
        QVERIFY(!superficie->GetCurvas().empty());
        QVERIFY(e.ventana.GetMapa()->Imagen() != sin);
        // Un clic en vacío y un desplazamiento redibujan con la misma superficie.
        e.Clic(-1e6, -1e6);
        QTest::mousePress(e.ventana.GetMapa(), Qt::MiddleButton, {}, QPoint(300, 300));
        QTest::mouseRelease(e.ventana.GetMapa(), Qt::MiddleButton, {}, QPoint(340, 320));
        e.ventana.Redibujar();
        QCOMPARE(e.gui.GetSuperficie().get(), superficie.get());
        // Otra variable: otra superficie.
        e.ventana.Accion("VerNODOZ")->trigger();
        QVERIFY(e.gui.GetSuperficie());
        QVERIFY(e.gui.GetSuperficie().get() != superficie.get());
        e.ventana.Accion("BtnCurvasNivel")->trigger();
        QVERIFY(!e.gui.GetSuperficie());

        TEntorno f;
        f.fachada.AddNodo("1", 0, 0, 10, 0.001);
        f.fachada.AddNodo("2", 100, 0, 20, 0.002);
        f.fachada.AddNodo("3", 0, 100, 30, 0.003);
        f.fachada.AddNodo("4", 0, 100, 40, 0.004);
        f.ventana.Accion("BtnCurvasNivel")->trigger();
        QVERIFY(QString::fromStdString(f.mensajes.Mensajes().back().texto)
                    .startsWith("No se pudieron dibujar las curvas de superficie"));
        QVERIFY(!f.gui.GetSuperficie());
        QVERIFY_THROWS_NO_EXCEPTION(f.gui.GetModelo().GetColorNodo(4));
        QVERIFY(f.ventana.GetMapa()->Imagen().pixel(f.Pixel(100, 0)) != qRgb(255, 255, 255));
    }

    // El marcador parpadea con el reloj del mapa y se detiene al cerrar.
    void MarcadorParpadea()
    {
        TEntorno e;
        e.gui.SetExtensionVista({0, 1000, 0, 1000});
        e.ventana.GetMapa()->Repintar();
        e.gui.MostrarMarcador(500, 500);
        QVERIFY(e.ventana.GetMapa()->GetParpadeo()->Activo());
        QVERIFY(e.ventana.GetMapa()->GetMarcadorVisible());
        const QPoint c = e.Pixel(500, 500);
        QVERIFY(e.ventana.GetMapa()->grab().toImage().pixel(c) != qRgb(255, 255, 255));
        e.gui.OcultarMarcador();
        QVERIFY(!e.ventana.GetMapa()->GetParpadeo()->Activo());
        e.gui.MostrarMarcador(500, 500);
        e.preguntas.confirmar = true;
        e.ventana.close();
        QVERIFY(!e.ventana.GetMapa()->GetParpadeo()->Activo());
    }

    // La rueda muestra enseguida la imagen guardada escalada y la rehace al parar.
    void RuedaMuestraLaImagenEscalada()
    {
        TEntorno e;
        e.gui.SetExtensionVista({0, 1000, 0, 1000});
        e.ventana.GetMapa()->Repintar();
        e.ventana.Accion("BtnNodo")->trigger();
        e.Clic(500, 500);
        e.ventana.GetMapa()->grab();
        const double antes = e.gui.GetEjes().GetRango().Ancho();
        const QPointF p(e.Pixel(500, 500));
        QWheelEvent rueda(p, e.ventana.GetMapa()->mapToGlobal(p), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(e.ventana.GetMapa(), &rueda);
        QVERIFY(e.gui.GetEjes().GetRango().Ancho() < antes);
        QVERIFY(e.ventana.GetMapa()->GetEscalaPendiente());
        QTRY_VERIFY(!e.ventana.GetMapa()->GetEscalaPendiente());
    }

    // Sin cambios, Esc pide confirmación antes de cerrar.
    void EscapePideConfirmacion()
    {
        TEntorno e;
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(e.ventana.isVisible());
        e.preguntas.confirmar = true;
        QTest::keyClick(&e.ventana, Qt::Key_Escape);
        QVERIFY(!e.ventana.isVisible());
    }

    // Abrir, período extendido de 00:00 a 12:00 cada 00:30 y "Tiempos" con 25 horas.
    void AbrirCalcularYTiempos()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007 - red-muestra.vnt"));
        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("CALCULO EXITOSO"));
        QVERIFY(e.ventana.Accion("BtnCalidad")->isEnabled());
        QVERIFY(!e.ventana.Accion("BtnTimes")->isEnabled());
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 1);

        e.fachada.SetInicio("00:00");
        e.fachada.SetDuracion("12:00");
        e.fachada.SetDelta("00:30");
        e.ventana.CorrerDinamico();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("CALCULO EXITOSO\nNúmero de Simulaciones = 25"));
        QVERIFY(e.ventana.Accion("BtnTimes")->isEnabled());
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 25);
        e.ventana.GetTiempos()->GetLista()->setCurrentRow(4);
        QCOMPARE(e.ventana.Panel(2)->text().isEmpty(), false);
        QCOMPARE(QString::fromStdString(e.gui.GetTextoTiempo()), QString("02:00"));

        // "Nuevo" deja "Tiempos" con "00:00".
        e.ventana.Accion("BtnNuevo")->trigger();
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 1);
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
    }

    // Tras un cálculo, un nudo nuevo en el mapa deja los resultados sin mostrar
    // (botones como al abrir); la corrida siguiente los vuelve a dar.
    void UnCambioDejaLosResultadosSinMostrar()
    {
        TEntorno e;
        QVERIFY(e.expuesta);
        e.ventana.AbrirArchivo(RED_MUESTRA);
        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        e.ventana.Accion("BtnNodo")->trigger();
        e.Clic(100, 100);
        QVERIFY(e.gui.GetModificada());
        for (const char* b : {"BtnResultados", "BtnCalidad", "BtnEdad", "BtnTimes"})
        {
            QVERIFY2(!e.ventana.Accion(b)->isEnabled(), b);
        }
        QVERIFY(e.gui.GetAvisoTabla().has_value());
    }

    // "vanteo red.inp" importa el archivo EPANET; un archivo vacío o binario no
    // reemplaza la red y lo dice con su nombre.
    void ArgumentoInpYArchivosQueNoSonRedes()
    {
        TEntorno e;
        e.ventana.AbrirArchivo(std::string(REDES_PRUEBA) + "/Net1.inp");
        QCOMPARE(e.gui.GetRed().GetCountNodos(), 9);
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));

        const QString carpeta = QDir::temp().filePath(
            QStringLiteral("vanteo_menu_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(carpeta);

        const struct
        {
            const char* nombre;
            QByteArray contenido;
            const char* causa;
        } casos[] = {
            {"vacio.vnt", QByteArray(), "está vacío: no es un archivo de red"},
            {"binario.vnt",
             QByteArray("\x7f"
                        "ELF\x02\x01\x01\0\0\0",
                        10),
             "no es un archivo de red"},
        };

        for (const auto& caso : casos)
        {
            const QString ruta = carpeta + "/" + caso.nombre;
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(caso.contenido);
            f.close();
            e.ventana.AbrirArchivo(ruta.toStdString());
            const QString texto = QString::fromStdString(e.mensajes.Mensajes().back().texto);
            QVERIFY2(texto.startsWith("No se pudo abrir el archivo "), qPrintable(texto));
            QVERIFY2(texto.contains(QString("\"%1\" %2").arg(caso.nombre, caso.causa)),
                     qPrintable(texto));
            QCOMPARE(e.gui.GetRed().GetCountNodos(), 9);
        }
        QDir(carpeta).removeRecursively();
    }

    // Un día de trabajo con Net3: importar, colorear por presión, calcular en
    // estado estable y en período extendido, cancelar una segunda corrida (los
    // resultados son los de la primera), editar un tubo a -1 (rechazado) y a
    // 300 mm, arrastrar una unión y deshacerlo, guardar, abrir y comparar.
    void UnDiaDeTrabajoConNet3()
    {
        TEntorno e;
        QVERIFY(e.expuesta);
        e.ventana.AbrirArchivo(std::string(REDES_PRUEBA) + "/Net3.inp");
        // La red en uso (otra tras "Nuevo" o abrir).
        const auto red = [&]() -> const TRed&
        {
            return e.gui.GetRed();
        };
        QCOMPARE(red().GetCountNodos(), 92);

        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY2(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                     .startsWith("CALCULO EXITOSO"),
                 e.mensajes.Mensajes().back().texto.c_str());
        // Lo que elige "Opciones de Visualización" para los nudos.
        e.gui.SetNodoProp("PRESION");
        QCOMPARE(e.fachada.GetControlVariable().GetVariableActual("NODO"), std::string("PRESION"));

        // Los resultados de cada paso, de uniones y tubos.
        const auto resultados = [&]
        {
            std::vector<TSeriesPaso> r;
            for (int i = 1; i <= red().GetCountNodos(); ++i)
            {
                r.push_back(red().GetNodo(i)->GuardarSeries());
            }
            for (int i = 1; i <= red().GetCountTubos(); ++i)
            {
                r.push_back(red().GetTubo(i)->GuardarSeries());
            }
            return r;
        };
        e.fachada.SetInicio("00:00");
        e.fachada.SetDuracion("24:00");
        e.fachada.SetDelta("01:00");
        e.ventana.CorrerDinamico();
        QVERIFY2(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                     .startsWith("CALCULO EXITOSO\nNúmero de Simulaciones = 25"),
                 e.mensajes.Mensajes().back().texto.c_str());
        const auto primera = resultados();
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 25);

        // Una corrida larga cancelada en cuanto empieza: un aviso de
        // información y todo como lo dejó la primera.
        e.fachada.SetDuracion("200:00");
        e.fachada.SetDelta("00:01");
        bool cancelada = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* d = e.ventana.findChild<QProgressDialog*>())
                               {
                                   // El botón "Cancelar", como el usuario.
                                   d->findChild<QPushButton*>()->click();
                                   cancelada = true;
                               }
                           });
        QElapsedTimer segundos;
        segundos.start();
        e.ventana.CorrerDinamico();
        QVERIFY(cancelada);
        QCOMPARE(e.mensajes.Mensajes().back().tipo, TTipoMensaje::Informacion);
        QVERIFY2(e.mensajes.Mensajes().back().texto.find(TProgreso::kMensajeCancelado)
                     != std::string::npos,
                 e.mensajes.Mensajes().back().texto.c_str());
        QVERIFY2(segundos.elapsed() < 20000, "la cancelación no se atendió a tiempo");
        QVERIFY(resultados() == primera);
        QCOMPARE(e.ventana.GetTiempos()->GetLista()->count(), 25);
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        QCOMPARE(e.fachada.GetControlVariable().GetVariableActual("NODO"), std::string("PRESION"));

        // Diámetro -1 rechazado sin cambiar nada; 300 mm escrito.
        const std::string tubo = red().GetTubo(1)->GetID();
        const double antes = red().GetTubo(1)->GetDiametro();
        // 300 mm en la unidad de diámetro que muestra la ventana.
        const QString mm300 = QString::number(
            0.3 / e.fachada.GetControlVariable().ConvertirASI("TUBO", "DIAMETRO", 1.0), 'g', 17);
        for (const auto& [valor, rechazado] :
             {std::pair{QString("-1"), true}, std::pair{mm300, false}})
        {
            const std::size_t mensajes = e.mensajes.Mensajes().size();
            TFOReditarTubo d(e.gui, tubo, &e.ventana);
            d.SetValor("DIAMETRO", valor);
            d.Aceptar();
            QCOMPARE(e.mensajes.Mensajes().size() > mensajes, rechazado);
            if (rechazado)
            {
                QCOMPARE(e.mensajes.Mensajes().back().tipo, TTipoMensaje::Error);
                QVERIFY(e.mensajes.Mensajes().back().texto.find("diámetro") != std::string::npos);
            }
            QVERIFY(std::abs(red().GetTubo(1)->GetDiametro() - (rechazado ? antes : 0.3)) < 1e-12);
        }
        // Los datos cambiaron: los resultados ya no se muestran.
        QVERIFY(!e.gui.GetEstadoBotones().resultados);

        // La unión más cerca del centro del mapa, arrastrada y devuelta con Ctrl+Z.
        const QPoint centro = e.ventana.GetMapa()->rect().center();
        int elegido = 1;
        for (int i = 1; i <= red().GetCountNodos(); ++i)
        {
            const TNodo* n = red().GetNodo(i);
            const TNodo* m = red().GetNodo(elegido);
            if ((e.Pixel(n->GetX(), n->GetY()) - centro).manhattanLength()
                < (e.Pixel(m->GetX(), m->GetY()) - centro).manhattanLength())
            {
                elegido = i;
            }
        }
        const TNodo* nudo = red().GetNodo(elegido);
        const double x0 = nudo->GetX();
        const double y0 = nudo->GetY();
        const QPoint desde = e.Pixel(x0, y0);
        QTest::mousePress(e.ventana.GetMapa(), Qt::LeftButton, {}, desde);
        QTest::mouseMove(e.ventana.GetMapa(), desde + QPoint(15, 10));
        QTest::mouseMove(e.ventana.GetMapa(), desde + QPoint(30, 20));
        QTest::mouseRelease(e.ventana.GetMapa(), Qt::LeftButton, {}, desde + QPoint(30, 20));
        QVERIFY(nudo->GetX() != x0);
        QVERIFY(e.ventana.Accion("MenuDeshacer")->isEnabled());
        e.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.ventana));
        QTest::keyClick(&e.ventana, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(nudo->GetX(), x0);
        QCOMPARE(nudo->GetY(), y0);
        QVERIFY(e.ventana.Accion("MenuRehacer")->isEnabled());

        // Lo que define la red, para compararla tras guardar y abrir.
        const auto datos = [&]
        {
            std::vector<std::pair<std::string, std::vector<double>>> r;
            for (int i = 1; i <= red().GetCountNodos(); ++i)
            {
                const TNodo* n = red().GetNodo(i);
                r.push_back({n->GetID(), {n->GetX(), n->GetY(), n->GetZ(), n->GetDemandaBase()}});
            }
            for (int i = 1; i <= red().GetCountTubos(); ++i)
            {
                const TTubo* t = red().GetTubo(i);
                r.push_back(
                    {t->GetID() + " " + t->GetUnionIni()->GetID() + " " + t->GetUnionFin()->GetID(),
                     {t->GetDiametro(), t->GetLongitud(), t->GetRugosidad()}});
            }
            return r;
        };
        const auto guardados = datos();
        const QString carpeta = QDir::temp().filePath(
            QStringLiteral("vanteo_dia_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(carpeta);
        const QString ruta = carpeta + "/net3.vnt";
        e.preguntas.archivos = {ruta.toStdString()};
        e.ventana.Accion("BtnSalvar")->trigger();
        QVERIFY(QFile::exists(ruta));
        QVERIFY(!e.gui.GetModificada());

        e.ventana.Accion("BtnNuevo")->trigger();
        QCOMPARE(red().GetCountNodos(), 0);
        e.ventana.AbrirArchivo(ruta.toStdString());
        QCOMPARE(red().GetCountNodos(), 92);
        // Los mismos elementos con los mismos valores (el archivo los escribe
        // con los decimales de la red).
        const auto abiertos = datos();
        QCOMPARE(abiertos.size(), guardados.size());
        for (std::size_t i = 0; i < abiertos.size(); ++i)
        {
            QCOMPARE(abiertos[i].first, guardados[i].first);
            for (std::size_t k = 0; k < abiertos[i].second.size(); ++k)
            {
                const double a = abiertos[i].second[k];
                const double b = guardados[i].second[k];
                QVERIFY2(std::abs(a - b) <= 1e-3 * std::max(1.0, std::abs(b)),
                         qPrintable(QString::fromStdString(abiertos[i].first)));
            }
        }
        QVERIFY(!e.ventana.Accion("MenuDeshacer")->isEnabled());
        QDir(carpeta).removeRecursively();
    }

    // "Controles y Reglas" desde "Editar": un texto con errores lista cada uno
    // con su línea y no cambia la red; uno válido pasa a la red y la marca.
    void ControlesYReglas()
    {
        TEntorno e;
        e.ventana.AbrirArchivo(RED_MUESTRA);
        QAction* menu = e.ventana.Accion("MenuControles");
        QVERIFY(menu != nullptr);
        bool abierta = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* d =
                                   qobject_cast<TForControles*>(QApplication::activeModalWidget());
                               abierta = d != nullptr;
                               if (d != nullptr)
                               {
                                   d->accept();
                               }
                           });
        menu->trigger();
        QVERIFY(abierta);

        TForControles d(e.gui, &e.ventana);
        QVERIFY(d.GetTexto()->toPlainText().contains("[CONTROLS]"));
        d.GetTexto()->setPlainText("[CONTROLS]\n"
                                   "LINK T1 CLOSED AT TIME 6\n"
                                   "LINK T99 OPEN AT TIME 7\n"
                                   "LINK T1 OPEN AT TIME seis\n");
        QVERIFY(!d.Aplicar());
        QCOMPARE(d.GetErrores()->count(), 2);
        QVERIFY(d.GetErrores()->item(0)->text().startsWith("Línea 3: "));
        QVERIFY(d.GetErrores()->item(1)->text().startsWith("Línea 4: "));
        QCOMPARE(d.GetTexto()->textCursor().blockNumber(), 2);
        QVERIFY(e.gui.GetRed().GetControles().Vacio());
        QVERIFY(!e.gui.GetModificada());

        d.GetTexto()->setPlainText("[CONTROLS]\nLINK T1 CLOSED AT TIME 6\n");
        QVERIFY(d.Aplicar());
        QCOMPARE(d.GetErrores()->count(), 0);
        QCOMPARE(e.gui.GetRed().GetControles().Controles().size(), std::size_t(1));
        QVERIFY(e.gui.GetModificada());
    }

    // Con "Seleccionar Objeto", arrastrar un nudo lo lleva a donde se suelta
    // (sólo el dibujo: los resultados siguen); un clic sin arrastre no lo mueve.
    void ArrastrarUnNudo()
    {
        TEntorno e;
        QVERIFY(e.expuesta);
        e.ventana.AbrirArchivo(RED_MUESTRA);
        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        const TNodo* nudo = e.gui.GetRed().GetNodo("N22");
        const QPoint desde = e.Pixel(nudo->GetX(), nudo->GetY());
        // El clic sin arrastre abre las propiedades de la unión (se cierran).
        bool editor = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* d =
                                   qobject_cast<TFOReditarNodo*>(QApplication::activeModalWidget());
                               editor = d != nullptr;
                               if (d != nullptr)
                               {
                                   d->reject();
                               }
                           });
        QTest::mouseClick(e.ventana.GetMapa(), Qt::LeftButton, {}, desde);
        QVERIFY(editor);
        QCOMPARE(e.gui.GetRed().GetNodo("N22")->GetX(), 200.0);
        QVERIFY(!e.gui.GetModificada());

        const QPoint hasta = desde + QPoint(40, 25);
        QTest::mousePress(e.ventana.GetMapa(), Qt::LeftButton, {}, desde);
        QTest::mouseMove(e.ventana.GetMapa(), desde + QPoint(20, 12));
        QTest::mouseMove(e.ventana.GetMapa(), hasta);
        QTest::mouseRelease(e.ventana.GetMapa(), Qt::LeftButton, {}, hasta);
        const TPuntoVista esperado = e.gui.AMapa({double(hasta.x()), double(hasta.y())});
        QVERIFY(std::abs(e.gui.GetRed().GetNodo("N22")->GetX() - esperado.x) < 1e-6);
        QVERIFY(std::abs(e.gui.GetRed().GetNodo("N22")->GetY() - esperado.y) < 1e-6);
        QVERIFY(e.gui.GetModificada());
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
    }

    // Con "Seleccionar Objeto", arrastrar un vértice de un tubo lo lleva a
    // donde se suelta: sólo el dibujo (la longitud y los resultados siguen),
    // Ctrl+Z lo devuelve, Ctrl+Y lo vuelve a llevar y el archivo guardado
    // tiene sus nuevas coordenadas.
    void ArrastrarUnVertice()
    {
        TEntorno e;
        QVERIFY(e.expuesta);
        e.ventana.AbrirArchivo(std::string(REDES_PRUEBA) + "/Anytown.inp");
        e.ventana.Accion("BtnHidraulica")->trigger();
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        // El vértice de la red en uso (otra tras abrir).
        const auto vertice = [&]() -> const TVertice&
        {
            const auto& vs = e.gui.GetRed().GetGrafoVertices().GetVerticesDeArco("62");
            return *vs.at(0);
        };
        const std::string id = vertice().GetID();
        const double x0 = vertice().GetX();
        const double y0 = vertice().GetY();
        const double longitud = e.gui.GetRed().GetTubo("62")->GetLongitud();
        const TPuntoVista p = e.gui.GetTransformacionSI().AVista(x0, y0);
        const QPoint desde(int(std::lround(p.x)), int(std::lround(p.y)));
        QVERIFY(e.ventana.GetMapa()->rect().contains(desde));
        QCOMPARE(e.gui.UnionEn({double(desde.x()), double(desde.y())}), std::string());
        QCOMPARE(e.gui.VerticeEn({double(desde.x()), double(desde.y())}), id);

        const QPoint hasta = desde + QPoint(-45, 30);
        QTest::mousePress(e.ventana.GetMapa(), Qt::LeftButton, {}, desde);
        QTest::mouseMove(e.ventana.GetMapa(), desde + QPoint(-20, 12));
        QTest::mouseMove(e.ventana.GetMapa(), hasta);
        QTest::mouseRelease(e.ventana.GetMapa(), Qt::LeftButton, {}, hasta);
        const TPuntoVista movido =
            e.gui.GetTransformacionSI().AMundo({double(hasta.x()), double(hasta.y())});
        QVERIFY(std::abs(vertice().GetX() - movido.x) < 1e-6);
        QVERIFY(std::abs(vertice().GetY() - movido.y) < 1e-6);
        QVERIFY(std::abs(movido.x - x0) > 1.0 && std::abs(movido.y - y0) > 1.0);
        QCOMPARE(e.gui.GetRed().GetTubo("62")->GetLongitud(), longitud);
        QVERIFY(e.gui.GetModificada());
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        QCOMPARE(e.ventana.Accion("MenuDeshacer")->text(),
                 QString::fromStdString("Deshacer Mover Vértice " + id + " del Tubo 62"));
        // Ya no está donde se pulsó: allí no queda nada que arrastrar.
        QCOMPARE(e.gui.VerticeEn({double(desde.x()), double(desde.y())}), std::string());
        QCOMPARE(e.gui.VerticeEn({double(hasta.x()), double(hasta.y())}), id);

        e.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.ventana));
        QTest::keyClick(&e.ventana, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(vertice().GetX(), x0);
        QCOMPARE(vertice().GetY(), y0);
        QVERIFY(e.ventana.Accion("BtnResultados")->isEnabled());
        QTest::keyClick(&e.ventana, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(std::abs(vertice().GetX() - movido.x) < 1e-6);
        QVERIFY(std::abs(vertice().GetY() - movido.y) < 1e-6);
        QVERIFY(!e.ventana.Accion("MenuRehacer")->isEnabled());

        const QString carpeta = QDir::temp().filePath(
            QStringLiteral("vanteo_vertice_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(carpeta);
        const QString ruta = carpeta + "/anytown.vnt";
        e.preguntas.archivos = {ruta.toStdString()};
        e.ventana.Accion("BtnSalvar")->trigger();
        QVERIFY(!e.gui.GetModificada());
        e.ventana.AbrirArchivo(ruta.toStdString());
        QCOMPARE(e.gui.GetRed().GetCountVertices(), 2);
        QCOMPARE(vertice().GetID(), id);
        QVERIFY(std::abs(vertice().GetX() - movido.x) <= 1e-3 * std::max(1.0, std::abs(movido.x)));
        QVERIFY(std::abs(vertice().GetY() - movido.y) <= 1e-3 * std::max(1.0, std::abs(movido.y)));
        QVERIFY(!e.ventana.Accion("MenuDeshacer")->isEnabled());
        QDir(carpeta).removeRecursively();
    }

    // "$" da la suma de los costos de los tubos de la capa de diseño, con dos
    // decimales, también con otros coeficientes de costo.
    void CostoDeLaRed()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        QAction* costo = e.ventana.Accion("BtnCalcularCosto");
        QVERIFY(costo->isEnabled());
        QVERIFY(!costo->toolTip().contains("disponible"));
        for (const auto& [k, x] : {std::pair{0.015, 1.46}, std::pair{2.5, 1.1}})
        {
            e.fachada.SetCoeficientesCosto(k, x);
            costo->trigger();
            const double esperado = e.fachada.CostoRed();
            QVERIFY(esperado > 0.0);
            QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                     QString::fromStdString("Costo = "
                                            + FormatearNumero(RedondearDecimales(2, esperado))));
            // Con dos decimales, no con todas las cifras del double.
            const std::string texto = e.mensajes.Mensajes().back().texto;
            const std::size_t punto = texto.find('.');
            QVERIFY(punto == std::string::npos || texto.size() - punto - 1 <= 2);
        }
    }

    // Un archivo dañado: el mensaje, la red como estaba y "Guardar Red" pide nombre.
    void AperturaFallida()
    {
        TEntorno e;
        e.preguntas.archivos = {std::string(RED_MUESTRA)};
        e.ventana.Accion("BtnAbrir")->trigger();
        const int nodos = e.gui.GetRed().GetCountNodos();
        e.preguntas.archivos = {std::string(DATOS_PRUEBA) + "/no-existe.vnt"};
        e.ventana.Accion("BtnAbrir")->trigger();
        QVERIFY(QString::fromStdString(e.mensajes.Mensajes().back().texto)
                    .startsWith("No se pudo abrir el archivo "));
        QCOMPARE(e.gui.GetRed().GetCountNodos(), nodos);
        QCOMPARE(e.ventana.windowTitle(), QString("Vanteo 2007"));
        e.preguntas.hechas.clear();
        e.ventana.Accion("BtnSalvar")->trigger();
        QCOMPARE(e.preguntas.hechas.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(e.preguntas.hechas[0]), QString("Guardar Red"));
    }

    // Diálogos: sin fuente, "IMPORTAR" avisa; coordenadas con mínimo no menor
    // que el máximo se rechazan.
    void Dialogos()
    {
        TEntorno e;
        TForImportar importar(e.gui, e.preguntas, false, &e.ventana);
        QVERIFY(!importar.Ejecutar());
        QCOMPARE(QString::fromStdString(e.mensajes.Mensajes().back().texto),
                 QString("Hay que seleccionar la fuente de los Datos"));
        TForMaxMin maxmin(e.gui, &e.ventana);
        maxmin.Campo(0)->setText("500");
        maxmin.Campo(1)->setText("100");
        QVERIFY(!maxmin.Aplicar());
        maxmin.Campo(1)->setText("1500");
        QVERIFY(maxmin.Aplicar());
        QCOMPARE(e.gui.GetEjes().GetRango().xMax, 1500.0);
        // La bienvenida es modal y se cierra sola.
        TFORSplashScreen bienvenida(nullptr, 50);
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(bienvenida.exec(), int(QDialog::Accepted));
        QVERIFY(reloj.elapsed() < 5000);
    }
};

QTEST_MAIN(TFORMenuTest)
#include "TFORMenuTest.moc"
