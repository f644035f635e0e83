// Ventanas de ajustes, patrones y curvas sin pantalla, sobre una fachada
// propia; los mensajes van a un registro y los archivos los da la prueba.
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/THidraulica.h"
#include "Logica/TSimulacion.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORCurvas.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TFORValor.h"
#include "Presentacion/Ventanas/TForCalidad.h"
#include "Presentacion/Ventanas/TForEPS.h"
#include "Presentacion/Ventanas/TForHidraulica.h"
#include "Presentacion/Ventanas/TForPatrones.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QDir>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <fstream>

namespace
{
// Scripted answers that replace user dialogs so the windows can run without a screen. Open and
// save requests take the next path from archivos, Elegir always picks index 0, Confirmar always
// says false, and Texto and SiNoCancelar give no answer.
class TPreguntasArchivos : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return Sacar();
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string&) override
    {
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

    bool Confirmar(const std::string&, const std::string&) override { return false; }

    std::optional<bool> SiNoCancelar(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    // A test pushes the paths before calling the method that asks for a file, and each open or
    // save request consumes one path in order.
    std::deque<std::string> archivos;

private:
    // An empty queue yields nullopt, so a request with no prepared path gets no file.
    std::optional<std::string> Sacar()
    {
        if (archivos.empty())
        {
            return std::nullopt;
        }
        std::string a = archivos.front();
        archivos.pop_front();
        return a;
    }
};

// One fresh fixture per test: the constructor starts a new network. Members are built in
// declaration order, so mensajes must precede instalado and propios must precede fachada, which
// use them. Reordering would hand them objects not yet constructed.
struct TEntorno
{
    TEntorno() { fachada.NuevaRed(); }

    // Returns the last recorded message, or an empty QString when none was recorded, so it can be
    // compared directly.
    QString Ultimo() const
    {
        return mensajes.Mensajes().empty()
                   ? QString()
                   : QString::fromStdString(mensajes.Mensajes().back().texto);
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TPreguntasArchivos preguntas;
};

// Contesta el próximo selector de hora con el texto y "Listo"; anota si se
// aceptó o si siguió abierto (y entonces lo cierra).
struct TRespuestaHora
{
    // singleShot(0) queues the lambda, which then runs inside the event loop of the modal TFORHora
    // opened by the next click. The lambda captures this, so the object must outlive that click;
    // the tests keep it in its own block. With no modal TFORHora, vista stays false. If the dialog
    // is still visible after "Listo", the text was refused and reject() closes it so the test is
    // not left blocked.
    explicit TRespuestaHora(const QString& texto)
    {
        QTimer::singleShot(0,
                           [this, texto]
                           {
                               auto* h = qobject_cast<TFORHora*>(QApplication::activeModalWidget());
                               if (h == nullptr)
                               {
                                   return;
                               }
                               vista = true;
                               h->GetCampo()->setText(texto);
                               h->GetListo()->click();
                               aceptada = !h->isVisible();
                               if (!aceptada)
                               {
                                   h->reject();
                               }
                           });
    }

    bool vista = false;
    bool aceptada = false;
};

// Contesta la próxima ventana de un valor con el texto y "Aceptar".
void ResponderValor(const QString& texto)
{
    // Same queued pattern as TRespuestaHora, without recording whether the window appeared.
    QTimer::singleShot(0,
                       [texto]
                       {
                           auto* v = qobject_cast<TFORValor*>(QApplication::activeModalWidget());
                           if (v != nullptr)
                           {
                               v->GetCampo()->setText(texto);
                               v->GetAceptar()->click();
                           }
                       });
}

// Pulsa la celda de la tabla.
void ClicCelda(QTableWidget* t, int fila, int columna)
{
    // Clicks the centre of the cell's rectangle in viewport coordinates, which is what the table's
    // mouse handling receives.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualItemRect(t->item(fila, columna)).center());
}

void Poner(QTableWidget* t, int fila, const QString& hora, const QString& valor)
{
    // The table takes ownership of the new items. Cells are written directly, without going
    // through the hour or value selectors.
    t->setItem(fila, 0, new QTableWidgetItem(hora));
    t->setItem(fila, 1, new QTableWidgetItem(valor));
}
} // namespace

// QTEST_MAIN runs each private slot as a test, and each slot builds its own TEntorno.
class AjustesPatronesQtTest : public QObject
{
    Q_OBJECT

private slots:

    // Cada campo se elige con el selector: 24:00 se rechaza ("Hora no
    // válida") y 23:59 se acepta; la duración llega a 72:00. Un intervalo
    // 00:00 no cambia los ajustes.
    void PeriodoExtendidoConSelectorDeHora()
    {
        TEntorno e;
        TForEPS eps(e.fachada);
        eps.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eps));
        // The start field is read-only, so a value can only come from the selector opened by
        // clicking it.
        QVERIFY(eps.GetInicio()->isReadOnly());
        {
            TRespuestaHora r("24:00");
            QTest::mouseClick(eps.GetInicio(), Qt::LeftButton);
            QVERIFY(r.vista);
            QVERIFY(!r.aceptada);
            QCOMPARE(e.Ultimo(), QString("Hora no válida"));
        }
        {
            TRespuestaHora r("23:59");
            QTest::mouseClick(eps.GetInicio(), Qt::LeftButton);
            QVERIFY(r.aceptada);
            QCOMPARE(eps.GetInicio()->text(), QString("23:59"));
        }
        // La duración pasa de 24:00 (corridas de varios días) hasta 999:59.
        {
            TRespuestaHora r("1000:00");
            QTest::mouseClick(eps.GetDuracion(), Qt::LeftButton);
            QVERIFY(r.vista);
            QVERIFY(!r.aceptada);
        }
        {
            TRespuestaHora r("72:00");
            QTest::mouseClick(eps.GetDuracion(), Qt::LeftButton);
            QVERIFY(r.aceptada);
            QCOMPARE(eps.GetDuracion()->text(), QString("72:00"));
        }
        // The interval is saved before trying 00:00 to show that a refused Calcular leaves it
        // unchanged.
        const double delta = e.fachada.GetSimulacion().GetDelta();
        {
            TRespuestaHora r("00:00");
            QTest::mouseClick(eps.GetIntervalo(), Qt::LeftButton);
            QVERIFY(r.aceptada);
        }
        QVERIFY(!eps.Calcular());
        QVERIFY(e.Ultimo().contains("El intervalo de tiempo debe ser mayor que 00:00"));
        QCOMPARE(e.fachada.GetSimulacion().GetInicio(), 0.0); // nada cambió
        QCOMPARE(e.fachada.GetSimulacion().GetDelta(), delta);
        eps.GetIntervalo()->setText("00:30");
        eps.findChild<QPushButton*>("CALCULAR")->click();
        QCOMPARE(eps.result(), int(QDialog::Accepted));
        // The start 23:59 is 23*60+59 = 1439 minutes. A 72:00 run at 00:30 gives 4320/30 = 144
        // intervals, hence 145 steps.
        QCOMPARE(e.fachada.GetSimulacion().GetInicio(), 1439.0);
        QCOMPARE(e.fachada.GetSimulacion().NumeroPasos(), 145);
    }

    // La ventana propone las horas que la red trae (las de [TIMES] de un
    // archivo importado, o las de la última corrida); sin duración, 12:00 y
    // 00:30.
    void PeriodoExtendidoProponeLasHorasDeLaRed()
    {
        TEntorno e;
        {
            // The inner block destroys this first window before the times are changed, so the
            // second window reads the new settings.
            TForEPS eps(e.fachada);
            QCOMPARE(eps.GetInicio()->text(), QString("00:00"));
            QCOMPARE(eps.GetDuracion()->text(), QString("12:00"));
            QCOMPARE(eps.GetIntervalo()->text(), QString("00:30"));
        }
        e.fachada.SetInicio("06:00");
        e.fachada.SetDelta("00:15");
        e.fachada.SetDuracion("168:00");
        TForEPS eps(e.fachada);
        QCOMPARE(eps.GetInicio()->text(), QString("06:00"));
        QCOMPARE(eps.GetDuracion()->text(), QString("168:00"));
        QCOMPARE(eps.GetIntervalo()->text(), QString("00:15"));
    }

    // Con 06:00 -> 1.5 y 18:00 -> 0.5 y "Minutos:" 10: la posición 72 es
    // 12:00 y 1, la 18 es 03:00 y 1.25; "Promedio" da 1; la gráfica tiene
    // los dos puntos; "CONSTANTE" no se borra ni se edita.
    void PatronesValorPromedioYGrafica()
    {
        TEntorno e;
        TForPatrones d(e.fachada, e.preguntas);
        d.show();
        // A new network has only the CONSTANTE pattern, which cannot be edited or deleted.
        QCOMPARE(d.GetLista()->count(), 1);
        QVERIFY(!d.GetPanel()->isEnabled());
        QVERIFY(d.Boton("Crear")->isEnabled());
        d.Elegir(0);
        QVERIFY(!d.GetPanel()->isEnabled());
        QVERIFY(!d.Boton("Borrar")->isEnabled());
        d.Borrar();
        QCOMPARE(e.Ultimo(), QString("No se puede Borrar el Patrón CONSTANTE"));
        QCOMPARE(d.GetLista()->count(), 1);

        d.GetNombre()->setText("Residencial");
        d.Boton("Crear")->click();
        QCOMPARE(d.GetLista()->count(), 2);
        QCOMPARE(d.GetLista()->currentItem()->text(), QString("Residencial"));
        QVERIFY(d.GetPanel()->isEnabled());
        QCOMPARE(d.GetRejilla()->rowCount(), 1);
        QVERIFY(!d.Boton("Eliminar")->isEnabled());
        QVERIFY(d.GetValor()->text().isEmpty()); // patrón vacío: sin valor
        d.Boton("Promedio")->click();
        QVERIFY(e.Ultimo().contains("no tiene multiplicadores"));

        d.Boton("Añadir")->click();
        QVERIFY(d.Boton("Eliminar")->isEnabled());
        // La hora con el selector de hora y el multiplicador con la ventana de un valor.
        {
            TRespuestaHora r("06:00");
            ClicCelda(d.GetRejilla(), 0, 0);
            QVERIFY(r.aceptada);
        }
        // The multiplier is typed with a comma and the cell keeps "1,5" as typed.
        ResponderValor("1,5");
        ClicCelda(d.GetRejilla(), 0, 1);
        QCOMPARE(d.GetRejilla()->item(0, 0)->text(), QString("06:00"));
        QCOMPARE(d.GetRejilla()->item(0, 1)->text(), QString("1,5"));
        Poner(d.GetRejilla(), 1, "18:00", "0.5");
        d.Boton("Actualizar")->click();
        QVERIFY(d.GetCambios());
        // The x axis is in hours, so 18:00 with 0.5 becomes the point (18, 0.5).
        QCOMPARE(d.GetArea()->upperSeries()->count(), 2);
        QCOMPARE(d.GetArea()->upperSeries()->at(1), QPointF(18, 0.5));

        // With 10-minute steps, position 72 is 720 minutes (12:00) and position 18 is 180 minutes
        // (03:00). The expected values match linear interpolation around the day. 12:00 is midway
        // from 1.5 at 06:00 to 0.5 at 18:00, giving 1. 03:00 is 9 of the 12 hours from 18:00 back
        // round to 06:00, giving 0.5 + 0.75 = 1.25.
        QCOMPARE(d.GetMinutos()->value(), 10);
        d.GetPosicion()->setValue(72);
        QCOMPARE(d.GetHora()->text(), QString("12:00"));
        QCOMPARE(d.GetValor()->text(), QString("1"));
        d.GetPosicion()->setValue(18);
        QCOMPARE(d.GetHora()->text(), QString("03:00"));
        QCOMPARE(d.GetValor()->text(), QString("1.25"));
        d.Boton("Promedio")->click();
        QCOMPARE(e.Ultimo(), QString("Caudal Promedio  = 1"));

        // Una hora repetida no cambia el patrón.
        Poner(d.GetRejilla(), 1, "06:00", "2");
        d.Boton("Actualizar")->click();
        QVERIFY(e.Ultimo().startsWith("[TForPatrones.ActualizarMultiplicadores]\n"));
        d.Elegir(1);
        QCOMPARE(d.GetRejilla()->item(1, 0)->text(), QString("18:00"));

        d.Boton("Asignar")->click();
        QCOMPARE(e.Ultimo(), QString("El Patrón Residencial se aplicó a todos los Nodos!"));
    }

    // Crear A y B, borrar A, crear C: IDs distintos, y tras guardar y abrir
    // B y C conservan sus multiplicadores. "Cargar" lee un archivo con CR LF.
    void PatronesCrearBorrarGuardar()
    {
        TEntorno e;
        TForPatrones d(e.fachada, e.preguntas);
        for (const char* n : {"A", "B"})
        {
            d.GetNombre()->setText(n);
            d.Crear();
        }
        d.GetNombre()->setText("B");
        d.Crear();
        // The duplicate name is refused with this exact message.
        QCOMPARE(e.Ultimo(), QString("El PAtrón ya está definido."));
        Poner(d.GetRejilla(), 0, "00:00", "2");
        d.Actualizar();
        const std::string b = d.Seleccionado();
        // Index 1 is A, after CONSTANTE at 0 and before B at 2. Deleting it leaves nothing
        // selected.
        d.Elegir(1);
        d.Borrar();
        QVERIFY(d.Seleccionado().empty());
        d.GetNombre()->setText("C");
        d.Crear();
        const std::string c = d.Seleccionado();
        // C must not take B's ID even though deleting A freed a place in the list.
        QVERIFY(c != b);

        const QString carpeta = QDir::tempPath() + "/ajustes-patrones-qt";
        QDir().mkpath(carpeta);
        const std::string patron = (carpeta + "/patron.txt").toStdString();
        // The file is written in binary so the CR LF line ends and the comma decimal reach Cargar
        // unchanged. The expected "4.5" shows the comma is read as a decimal point.
        std::ofstream(patron, std::ios::binary) << "00:00\t3\r\n12:00\t4,5\r\n";
        e.preguntas.archivos = {patron};
        d.Cargar();
        QCOMPARE(d.GetRejilla()->rowCount(), 2);
        QCOMPARE(d.GetRejilla()->item(1, 1)->text(), QString("4.5"));

        const std::string red = (carpeta + "/red.vnt").toStdString();
        e.fachada.SaveToTextFile(red);
        e.fachada.NuevaRed();
        e.fachada.LoadFromTextFile(red);
        TForPatrones leida(e.fachada, e.preguntas);
        // After the reload there are CONSTANTE, B and C. The loop checks B and C by name rather
        // than by position.
        QCOMPARE(leida.GetLista()->count(), 3);
        for (int i = 0; i < 3; ++i)
        {
            leida.Elegir(i);
            const QString nombre = leida.GetLista()->currentItem()->text();
            if (nombre == "B")
            {
                QCOMPARE(leida.GetRejilla()->rowCount(), 1);
                QCOMPARE(leida.GetRejilla()->item(0, 1)->text(), QString("2"));
            }
            else if (nombre == "C")
            {
                QCOMPARE(leida.GetRejilla()->rowCount(), 2);
                QCOMPARE(leida.GetRejilla()->item(0, 1)->text(), QString("3"));
            }
        }
        // The temporary folder is removed once the checks have passed.
        QDir(carpeta).removeRecursively();
    }

    // (2.5, 50) y (0.3, 120): el mensaje de apertura mayor que 100 y ninguna
    // curva nueva. El editor lista las curvas y guarda sólo filas válidas.
    void CurvasCrearYEditar()
    {
        TEntorno e;
        TFORCrearCurva crear(e.fachada);
        crear.GetNombre()->setText("V1");
        QTableWidget* t = crear.GetRejilla()->GetTabla();
        QVERIFY(!crear.GetRejilla()->GetQuitar()->isEnabled());
        crear.GetRejilla()->GetAnadir()->click();
        Poner(t, 0, "2.5", "50");
        Poner(t, 1, "0.3", "120");
        // 120 is above 100, so the curve is refused and only the one curve already present
        // remains. Changing the value to 100 is then accepted.
        QVERIFY(!crear.Aceptar());
        QCOMPARE(e.Ultimo(), QString("Los porcentajes de apertura deben ser menores de 100%"));
        QCOMPARE(e.fachada.GetControlRed().GetCurvas().Count(), 1);
        Poner(t, 1, "0.3", "100");
        QVERIFY(crear.Aceptar());
        QCOMPARE(e.Ultimo(), QString("La curva ha sido creada"));

        TFOREditarCurvas editar(e.fachada);
        QCOMPARE(editar.GetLista()->count(), 2);
        QVERIFY(!editar.Guardar());
        QCOMPARE(e.Ultimo(), QString("Debe seleccionar una curva"));
        // Row 0 is CONSTANTE; row 1 is V1 with its two rows.
        editar.GetLista()->setCurrentRow(0); // CONSTANTE: sin botones de filas
        QVERIFY(!editar.GetRejilla()->GetAnadir()->isEnabled());
        editar.GetLista()->setCurrentRow(1);
        QVERIFY(editar.GetRejilla()->GetAnadir()->isEnabled());
        QTableWidget* te = editar.GetRejilla()->GetTabla();
        QCOMPARE(te->rowCount(), 2);
        QCOMPARE(te->item(1, 1)->text(), QString("100"));
        Poner(te, 0, "3", "40");
        Poner(te, 1, "-1", "90");
        QVERIFY(!editar.Guardar());
        QCOMPARE(e.Ultimo(), QString("Los coeficientes de pérdidas menores deben ser positivos"));
        // Column 0 feeds Y and column 1 feeds X, with 1-based point indices. Row 0 had 2.5 in
        // column 0, so V1 still holds GetY(1) = 2.5. After the save, row 1's 90 becomes GetX(2).
        QCOMPARE(e.fachada.GetControlRed().GetCurva("V1").GetY(1), 2.5); // como estaba
        Poner(te, 1, "1", "90");
        QVERIFY(editar.Guardar());
        QCOMPARE(e.Ultimo(), QString("La curva V1 ha sido actualizada"));
        QCOMPARE(e.fachada.GetControlRed().GetCurva("V1").GetX(2), 90.0);

        // "Curvas" abre la ventana elegida y se cierra tras ella.
        TFORCurvas curvas(e.fachada);
        curvas.show();
        // The queued lambda answers the modal creation window opened by the click below. Only the
        // name V2 is filled in before Aceptar.
        QTimer::singleShot(0,
                           []
                           {
                               auto* c =
                                   qobject_cast<TFORCrearCurva*>(QApplication::activeModalWidget());
                               if (c != nullptr)
                               {
                                   c->GetNombre()->setText("V2");
                                   c->findChild<QPushButton*>("Aceptar")->click();
                               }
                           });
        curvas.findChild<QPushButton*>("Crear una curva")->click();
        QCOMPARE(curvas.result(), int(QDialog::Accepted));
        QVERIFY(!curvas.isVisible());
        QVERIFY(curvas.GetCambios());
        QCOMPARE(e.fachada.GetControlRed().GetCurvas().Count(), 3);
    }

    // "Propiedades Físicas" es una sola ventana no modal; gravedad 0 se
    // rechaza sin cambiar nada. "Reset" de calidad vuelve a los valores por
    // omisión.
    void PropiedadesFisicasYCalidad()
    {
        TEntorno e;
        // THidraulica is one instance for the whole process. Gravity and temperature are saved
        // first, and gravity is restored at the end so other tests see the original value.
        THidraulica& h = THidraulica::Instance();
        const double g0 = h.GetGravedad();
        const double t0 = h.GetTemperatura();
        TGeneradorIDs ids;
        TControlGUI gui(e.fachada, ids);
        TFORMenu menu(gui, &e.preguntas);
        QVERIFY(menu.Accion("BtnPatrones")->isEnabled());
        QVERIFY(menu.Accion("BtnCurvasValvula")->isEnabled());
        QVERIFY(menu.Accion("Propiedades de Calidad del Agua")->isEnabled());
        menu.Accion("Propiedades Físicas")->trigger();
        TForHidraulica* f = menu.GetHidraulica();
        QVERIFY(f != nullptr && f->isVisible() && !f->isModal());
        // A second trigger returns the same window, and only one TForHidraulica child exists.
        menu.Accion("Propiedades Físicas")->trigger();
        QCOMPARE(menu.GetHidraulica(), f);
        QCOMPARE(menu.findChildren<TForHidraulica*>().size(), qsizetype(1));
        QVERIFY(f->GetViscosidad()->isReadOnly());

        f->GetGravedad()->setText("0");
        f->GetTemperatura()->setText("30");
        f->findChild<QPushButton*>("Aceptar")->click();
        // The rejected gravity also keeps temperature 30 from being applied, and the window stays
        // open.
        QCOMPARE(e.Ultimo(), QString("La gravedad debe ser mayor que 0"));
        QVERIFY(f->isVisible());
        QCOMPARE(h.GetGravedad(), g0);
        QCOMPARE(h.GetTemperatura(), t0);
        f->GetGravedad()->setText("9.8");
        f->GetTemperatura()->setText("101");
        // A temperature of 101 is refused with gravity still unchanged. Restoring t0 lets the next
        // Aceptar apply 9.8 and close the window.
        QVERIFY(!f->Aceptar());
        QCOMPARE(h.GetGravedad(), g0);
        f->GetTemperatura()->setText(QString::number(t0));
        f->findChild<QPushButton*>("Aceptar")->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(h.GetGravedad(), 9.8);
        h.SetGravedad(g0); // las propiedades del agua son del proceso

        TForCalidad calidad(h);
        calidad.Campo(1)->setText("0.8");
        QVERIFY(calidad.Aceptar());
        QCOMPARE(h.GetKb(), 0.8);
        // Reset sets the stored Kb back to 0.55 and also updates the field text.
        calidad.findChild<QPushButton*>("Reset")->click();
        QCOMPARE(h.GetKb(), 0.55);
        QCOMPARE(calidad.Campo(1)->text(), QString("0.55"));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(AjustesPatronesQtTest)
#include "AjustesPatronesQtTest.moc"
