// Imágenes de las ventanas de los programas, vacías y con su ejemplo
// calculado, página por página. Con FLUVANTA_CAPTURAS=<carpeta> se guardan
// allí junto con "ventanas.txt": el orden del tabulador de cada ventana y los
// mensajes que da al calcular sin datos y con una celda que no es un número.
// Sin la variable sólo se comprueba que cada ventana se dibuja.
//
//   FLUVANTA_CAPTURAS=/tmp/capturas QT_QPA_PLATFORM=offscreen pruebas/fluvanta_capturas_pruebas
//
// Dos pasadas con el mismo binario de Qt dan archivos iguales byte a byte
// mientras no cambie lo que se ve. fluvanta-serie, fluvanta-paralelo y
// fluvanta-red-abierta son las imágenes de docs/.
#include "Nucleo/TFactorFriccion.h"
#include "Nucleo/TFormato.h"
#include "Ventanas/TEntorno.h"
#include "Ventanas/TFORDisenoSimples.h"
#include "Ventanas/TFORProg01CompSimples.h"
#include "Ventanas/TFORProg02FactorFriccion.h"
#include "Ventanas/TFORProg03PotSimples.h"
#include "Ventanas/TFORProg08CompSerie.h"
#include "Ventanas/TFORProg09PotSerie.h"
#include "Ventanas/TFORProg10Dis2Serie.h"
#include "Ventanas/TFORProg10DisSerie.h"
#include "Ventanas/TFORProg11CompParalelo.h"
#include "Ventanas/TFORProg12PotParalelo.h"
#include "Ventanas/TFORProg13DisParalelo.h"
#include "Ventanas/TFORProg14CompRedesAbiertas.h"
#include "Ventanas/TFORProg15DisRedesAbiertas.h"
#include "Ventanas/TNotificador.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace
{
// Records each message with its kind as a prefix instead of showing a box, so clicking Calcular
// never waits on a dialog and the text can go into the report.
class TNotificadorRegistro : public TNotificador
{
public:
    void Error(const QString& texto) override
    {
        mensajes.append(QStringLiteral("Error: ") + texto);
    }

    void Aviso(const QString& texto) override
    {
        mensajes.append(QStringLiteral("Aviso: ") + texto);
    }

    bool Confirmar(const QString& texto) override
    {
        mensajes.append(QStringLiteral("Pregunta: ") + texto);
        // Every question is answered yes, so actions that ask for confirmation always run to the
        // end.
        return true;
    }

    QStringList mensajes;
};

// Los widgets que reciben el foco con el tabulador, en su orden.
QStringList OrdenTabulador(QWidget* ventana)
{
    QStringList orden;
    // Walks the focus chain from the window until it comes back to it; the 10000-step cap ends the
    // loop if the chain never returns.
    QWidget* w = ventana->nextInFocusChain();
    for (int paso = 0; w != ventana && paso < 10000; ++paso, w = w->nextInFocusChain())
    {
        // Lists only widgets that accept Tab focus, each as its class name and objectName; unnamed
        // widgets show just the class.
        if ((w->focusPolicy() & Qt::TabFocus) != 0)
        {
            orden.append(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                         + w->objectName());
        }
    }
    return orden;
}
} // namespace

class CapturasTest : public QObject
{
    Q_OBJECT

private:
    // Declared before entorno_, as is carpetaDiametros_, because members are built in declaration
    // order and entorno_ takes a reference to this one and a path inside the other.
    TNotificadorRegistro registro_;
    // The diameters file goes in a temporary folder removed along with the test object, so no
    // saved groups exist when a run starts.
    QTemporaryDir carpetaDiametros_;
    TEntorno entorno_{
        registro_, TFormato('.'),
        QDir(carpetaDiametros_.path()).filePath(QStringLiteral("Diametros.txt")).toStdString()};
    // Empty when FLUVANTA_CAPTURAS is unset; images are then only grabbed and checked, never
    // written.
    QString carpeta_ = qEnvironmentVariable("FLUVANTA_CAPTURAS");
    QStringList informe_;

    void Guardar(QWidget* ventana, const QString& nombre)
    {
        // A null pixmap fails the test, with or without an output folder.
        const QPixmap imagen = ventana->grab();
        QVERIFY(!imagen.isNull());
        if (!carpeta_.isEmpty())
        {
            QVERIFY(imagen.save(carpeta_ + QStringLiteral("/fluvanta-") + nombre
                                + QStringLiteral(".png")));
        }
    }

    // Cada página de la ventana (o la ventana entera si no tiene páginas).
    void GuardarPaginas(TDialogoPrograma& ventana, const QString& nombre)
    {
        // Only the first QTabWidget found is paged through.
        auto* paginas = ventana.findChild<QTabWidget*>();
        if (paginas == nullptr)
        {
            // The short wait lets pending layout and paint events run before the grab.
            QTest::qWait(20);
            Guardar(&ventana, nombre);
            return;
        }
        const int actual = paginas->currentIndex();
        for (int i = 0; i < paginas->count(); ++i)
        {
            paginas->setCurrentIndex(i);
            QTest::qWait(20);
            Guardar(&ventana, nombre + QStringLiteral("-p%1").arg(i));
        }
        // Restores the starting page, so the form is left as it was before its pages were
        // captured.
        paginas->setCurrentIndex(actual);
    }

    void Capturar(const QString& nombre,
                  const std::function<std::unique_ptr<TDialogoPrograma>()>& crear,
                  const std::function<void(TDialogoPrograma&)>& extra = {})
    {
        auto ventana = crear();
        ventana->show();
        // Waits until the window is actually shown, so sizes and grabs are final.
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        informe_.append(QStringLiteral("== ") + nombre
                        + QStringLiteral(" (%1x%2)").arg(ventana->width()).arg(ventana->height()));
        informe_.append(OrdenTabulador(ventana.get()));
        GuardarPaginas(*ventana, nombre + QStringLiteral("-vacia"));
        // Cleared before each click so the report gets only that click's messages: first the
        // errors of an empty form, then those of the worked example.
        registro_.mensajes.clear();
        QTest::mouseClick(ventana->BotonCalcular(), Qt::LeftButton);
        informe_.append(registro_.mensajes);
        registro_.mensajes.clear();
        // Ejemplo fills the form and Calcular computes it, so the -ejemplo captures show results.
        QTest::mouseClick(ventana->BotonEjemplo(), Qt::LeftButton);
        QTest::mouseClick(ventana->BotonCalcular(), Qt::LeftButton);
        informe_.append(registro_.mensajes);
        GuardarPaginas(*ventana, nombre + QStringLiteral("-ejemplo"));
        if (extra)
        {
            extra(*ventana);
            GuardarPaginas(*ventana, nombre + QStringLiteral("-extra"));
        }
        // Una celda de la rejilla de tuberías que no es un número.
        if (auto* tabla = ventana->findChild<QTableWidget*>(QStringLiteral("tblTuberias")))
        {
            registro_.mensajes.clear();
            // Column 0 is skipped; each other cell of row 0 in turn is set to "x", calculated and
            // restored, so every message comes from a single bad cell among the example data.
            for (int c = 1; c < tabla->columnCount(); ++c)
            {
                // A cell with no item is restored as empty text.
                const QString antes = tabla->item(0, c) ? tabla->item(0, c)->text() : QString();
                tabla->setItem(0, c, new QTableWidgetItem(QStringLiteral("x")));
                QTest::mouseClick(ventana->BotonCalcular(), Qt::LeftButton);
                tabla->setItem(0, c, new QTableWidgetItem(antes));
            }
            informe_.append(registro_.mensajes);
        }
    }

    template <typename T>
    static std::function<std::unique_ptr<TDialogoPrograma>()> Crear(TEntorno& e)
    {
        // Captures the environment by reference; entorno_ outlives every window built here.
        return [&e]
        {
            return std::make_unique<T>(e);
        };
    }

private slots:

    void capturas()
    {
        // Checks the rbReal option before the extra captures of prog04 and prog05.
        const auto real = [](TDialogoPrograma& v)
        {
            v.findChild<QRadioButton*>(QStringLiteral("rbReal"))->setChecked(true);
        };
        Capturar(QStringLiteral("prog01"), Crear<TFORProg01CompSimples>(entorno_));
        Capturar(QStringLiteral("prog02-newton"),
                 [this] {
                     return std::make_unique<TFORProg02FactorFriccion>(TMetodoFactor::Newton,
                                                                       entorno_);
                 });
        Capturar(QStringLiteral("prog02-raphson"),
                 [this] {
                     return std::make_unique<TFORProg02FactorFriccion>(TMetodoFactor::NewtonRaphson,
                                                                       entorno_);
                 });
        Capturar(QStringLiteral("prog03"), Crear<TFORProg03PotSimples>(entorno_));
        Capturar(
            QStringLiteral("prog04"),
            [this] {
                return std::make_unique<TFORDisenoSimples>(TFORDisenoSimples::TPrograma::DisSimples,
                                                           entorno_);
            },
            real);
        Capturar(
            QStringLiteral("prog05"),
            [this]
            {
                return std::make_unique<TFORDisenoSimples>(
                    TFORDisenoSimples::TPrograma::DisSimplesAltas, entorno_);
            },
            real);
        Capturar(QStringLiteral("prog08"), Crear<TFORProg08CompSerie>(entorno_));
        Capturar(QStringLiteral("prog09"), Crear<TFORProg09PotSerie>(entorno_));
        Capturar(QStringLiteral("prog10"), Crear<TFORProg10DisSerie>(entorno_));
        Capturar(QStringLiteral("prog10-dos"), Crear<TFORProg10Dis2Serie>(entorno_));
        Capturar(QStringLiteral("prog11"), Crear<TFORProg11CompParalelo>(entorno_));
        Capturar(QStringLiteral("prog12"), Crear<TFORProg12PotParalelo>(entorno_));
        Capturar(QStringLiteral("prog13"), Crear<TFORProg13DisParalelo>(entorno_));
        Capturar(QStringLiteral("prog14"), Crear<TFORProg14CompRedesAbiertas>(entorno_));
        Capturar(QStringLiteral("prog15"), Crear<TFORProg15DisRedesAbiertas>(entorno_));
        // The copies and the report are written only when an output folder was given.
        if (!carpeta_.isEmpty())
        {
            // Las de docs/ son páginas de resultados de tres ejemplos.
            const std::pair<const char*, const char*> documentos[] = {
                {"prog08-ejemplo-p2", "serie"},
                {"prog12-ejemplo-p2", "paralelo"},
                {"prog15-ejemplo-p3", "red-abierta"}};
            for (const auto& [origen, destino] : documentos)
            {
                const QString nuevo = carpeta_ + QStringLiteral("/fluvanta-")
                                      + QLatin1String(destino) + QStringLiteral(".png");
                // Removed first because QFile::copy does not overwrite an existing file, which
                // would make the check fail on a second run.
                QFile::remove(nuevo);
                QVERIFY(QFile::copy(carpeta_ + QStringLiteral("/fluvanta-") + QLatin1String(origen)
                                        + QStringLiteral(".png"),
                                    nuevo));
            }
            QFile archivo(carpeta_ + QStringLiteral("/ventanas.txt"));
            QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Joins the report one entry per line, ending with a newline, and truncates any
            // earlier report.
            archivo.write(informe_.join(QLatin1Char('\n')).toUtf8() + '\n');
        }
    }
};

// Creates the application and runs each private slot, here only capturas.
QTEST_MAIN(CapturasTest)
#include "CapturasTest.moc"
