// Piezas comunes de los diálogos sin pantalla: el selector de hora, la
// ventana de un valor, la rejilla como matriz, el trabajo con progreso, las
// filas fijas de una tabla y las leyendas de las imágenes.
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Persistencia/TRAMMMatrix.h"
#include "Presentacion/Ventanas/PintorLeyenda.h"
#include "Presentacion/Ventanas/TFORHora.h"
#include "Presentacion/Ventanas/TFORValor.h"
#include "Presentacion/Ventanas/TFilasFijas.h"
#include "Presentacion/Ventanas/TForElegir.h"
#include "Presentacion/Ventanas/TGridMatrix.h"
#include "Presentacion/Ventanas/TTrabajoProgreso.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

// Each test slot runs between init and cleanup. Every slot except the first two reads what it
// reports from the message registry `mensajes`, which init installs as the notifier. cleanup puts
// the previous notifier back so nothing leaks into the next slot.
class ComunesQtTest : public QObject
{
    Q_OBJECT

private slots:

    // Las dos primeras filas (títulos y unidades) siguen arriba al bajar por
    // la tabla, y un clic en ellas es un clic en la tabla.
    void FilasFijasAlDesplazar()
    {
        // 500 rows in a 200-pixel-high view leave enough room to scroll that row 0 ends up well
        // out of sight, which is what `rowAt(0) > 100` checks.
        QStandardItemModel modelo(500, 2);
        for (int f = 0; f < modelo.rowCount(); ++f)
        {
            modelo.setItem(f, 0, new QStandardItem(QString::number(f)));
        }
        QTableView tabla;
        tabla.setModel(&modelo);
        // Asks for two fixed rows. These are the header rows (titles and units) that must stay on
        // top of the scrolled body.
        auto* fijas = new TFilasFijas(&tabla, 2);
        tabla.resize(300, 200);
        tabla.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabla));
        tabla.scrollToBottom();
        // Runs pending events after the scroll so the fixed rows have been repositioned before
        // their geometry is read.
        QApplication::processEvents();
        QVERIFY(tabla.rowAt(0) > 100); // la tabla bajó
        QVERIFY(fijas->isVisible());
        // The overlay sits exactly at the viewport's top edge. Its height is the sum of the first
        // two row heights, and its column widths follow the table's.
        QCOMPARE(fijas->geometry().top(), tabla.viewport()->geometry().top());
        QCOMPARE(fijas->height(), tabla.rowHeight(0) + tabla.rowHeight(1));
        QCOMPARE(fijas->rowAt(0), 0);
        QCOMPARE(fijas->columnWidth(0), tabla.columnWidth(0));
        QSignalSpy clics(&tabla, &QTableView::clicked);
        // Clicks the centre of fixed row 1. The spy then has to see one `clicked` signal on the
        // underlying table, with index row 1.
        QTest::mouseClick(fijas->viewport(), Qt::LeftButton, {},
                          fijas->visualRect(modelo.index(1, 0)).center());
        QCOMPARE(clics.size(), 1);
        QCOMPARE(clics.front().front().value<QModelIndex>().row(), 1);
    }

    // Las imágenes guardadas llevan la leyenda abajo a la derecha (sin
    // leyendas, la imagen queda igual); el PNG se escribe entero o nada.
    void LeyendasEnLasImagenes()
    {
        // The colour function sends the low half of the range (`t < 0.5`) to 255, which
        // `ColorAQColor` turns into pure red, and the high half to 16711680, pure blue. That is
        // why the legend box is searched for both colours.
        const TLeyendaMapa l = TLeyendaMapa::Crear(
            "Nudos: Presión (m.c.a.)", 10.0, 50.0,
            [](double t) { return t < 0.5 ? 255 : 16711680; },
            [](double v) { return QString::number(v).toStdString(); }, 1.0);
        QCOMPARE(l.clases.size(), std::size_t(TLeyendaMapa::kClases));
        QImage blanca(400, 300, QImage::Format_ARGB32);
        blanca.fill(Qt::white);
        // An empty legend list must give back the same image, pixel for pixel.
        QCOMPARE(ConLeyendas(blanca, {}), blanca);
        const QImage con = ConLeyendas(blanca, {l});
        const QSize t = TamanoLeyendas({l});
        QVERIFY(t.width() > 100 && t.height() > 20);
        // The legend box is anchored 8 pixels from the right and bottom edges. For this 400×300
        // image its left edge is 392 minus the legend width and its top is 292 minus its height.
        const QRect caja(400 - 8 - t.width(), 300 - 8 - t.height(), t.width(), t.height());
        int rojos = 0;
        int azules = 0;
        for (int y = caja.top(); y <= caja.bottom(); ++y)
        {
            for (int x = caja.left(); x <= caja.right(); ++x)
            {
                const QColor c = con.pixelColor(x, y);
                rojos += c == QColor(255, 0, 0) ? 1 : 0;
                azules += c == QColor(0, 0, 255) ? 1 : 0;
            }
        }
        QVERIFY(rojos > 50 && azules > 50);
        // A pixel two pixels above and left of the box stays white, so the legend does not spill
        // outside the computed rectangle.
        QCOMPARE(con.pixelColor(caja.left() - 2, caja.top() - 2), QColor(Qt::white));

        QTemporaryDir carpeta;
        const std::string archivo = carpeta.filePath("mapa.png").toStdString();
        GuardarPNG(con, archivo);
        // The image is reloaded and converted back to ARGB32 before comparing, so PNG round-trips
        // are checked pixel-for-pixel.
        QCOMPARE(QImage(QString::fromStdString(archivo)).convertToFormat(QImage::Format_ARGB32),
                 con);
        const std::string mala = carpeta.filePath("no/existe.png").toStdString();
        // A path into a folder that does not exist must throw `std::runtime_error`. The folder
        // listing afterwards proves no stray file was left behind.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, GuardarPNG(con, mala));
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"mapa.png"});
    }

    // Runs before every test slot. It empties the registry and saves whichever notifier was
    // installed before.
    void init()
    {
        mensajes.Limpiar();
        anterior = InstalarNotificador(&mensajes);
    }

    void cleanup() { InstalarNotificador(anterior); }

    // "Tipos de Tanque" muestra el dibujo de cada clase (distintos entre sí);
    // otra elección sólo los textos.
    void ElegirConDibujosDeTanque()
    {
        // With the title "Tipos de Tanque" each radio button gets a drawing of width
        // `kAnchoDibujo`, and the two drawings must differ. Any other title, like "Insertar
        // Válvula" below, gives buttons without icons.
        TForElegir tanques("Tipos de Tanque", {"Tanque de entrada", "Tanque de salida"});
        const auto botones = tanques.findChildren<QRadioButton*>();
        QCOMPARE(botones.size(), 2);
        QImage dibujos[2];
        for (int i = 0; i < 2; ++i)
        {
            QVERIFY(!botones[i]->icon().isNull());
            dibujos[i] = botones[i]->icon().pixmap(botones[i]->iconSize()).toImage();
            QCOMPARE(dibujos[i].width(), TForElegir::kAnchoDibujo);
        }
        QVERIFY(dibujos[0] != dibujos[1]);
        // The first option starts checked. `GetEleccion` follows the checked button.
        QCOMPARE(tanques.GetEleccion(), 0);
        botones[1]->setChecked(true);
        QCOMPARE(tanques.GetEleccion(), 1);

        TForElegir otra("Insertar Válvula", {"VRP", "VCC"});
        for (QRadioButton* b : otra.findChildren<QRadioButton*>())
        {
            QVERIFY(b->icon().isNull());
        }
    }

    // A minute count of -1 marks a text that must be rejected. Accepted times map to
    // hours·60+minutes, e.g. "23:59" gives 23·60+59 = 1439.
    void HoraDelDia_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("minutos");
        QTest::newRow("medianoche") << "00:00" << 0;
        QTest::newRow("última") << "23:59" << 1439;
        QTest::newRow("24 horas") << "24:00" << -1;
        QTest::newRow("minutos 60") << "10:60" << -1;
        QTest::newRow("incompleta") << "1:" << -1;
        QTest::newRow("vacía") << ":" << -1;
    }

    void HoraDelDia()
    {
        QFETCH(QString, texto);
        QFETCH(int, minutos);
        TFORHora hora(texto);
        // `Listo` validates the text. The dialog result is Accepted exactly when the text is
        // valid.
        const bool aceptada = hora.Listo();
        QCOMPARE(aceptada, minutos >= 0);
        QCOMPARE(hora.result() == QDialog::Accepted, aceptada);
        if (aceptada)
        {
            QCOMPARE(*TFORHora::MinutosDelDia(hora.Texto()), minutos);
            QVERIFY(mensajes.Mensajes().empty());
        }
        else
        {
            // A rejected hour produces exactly one message, "Hora no válida". An accepted one
            // produces none.
            QCOMPARE(mensajes.Mensajes().size(), size_t{1});
            QCOMPARE(mensajes.Mensajes()[0].texto, std::string("Hora no válida"));
        }
    }

    void HoraMascara()
    {
        TFORHora hora("07:30");
        // The mask "99:99" allows only digits in both fields. Values such as "24:00" or "10:60"
        // therefore get past the mask and must be caught by `Listo`.
        QCOMPARE(hora.GetCampo()->inputMask(), QString("99:99"));
        QCOMPARE(hora.Texto(), QString("07:30"));
        QCOMPARE(hora.windowTitle(), QString("Hora:"));
    }

    void ValorRechazaYConserva()
    {
        // Non-numeric text is refused with "Valor No válido". The text stays in the field and
        // `Valor` stays empty, so the user can correct it.
        TFORValor valor("abc");
        QVERIFY(!valor.Aceptar());
        QCOMPARE(mensajes.Mensajes().back().texto, std::string("Valor No válido"));
        QVERIFY(valor.result() != QDialog::Accepted);
        QCOMPARE(valor.Texto(), QString("abc"));
        QVERIFY(!valor.Valor());

        // A comma decimal separator is accepted: "0,0025" reads as 0.0025.
        valor.GetCampo()->setText("0,0025");
        QVERIFY(valor.Aceptar());
        QCOMPARE(*valor.Valor(), 0.0025);
    }

    void ValorRegla()
    {
        TFORValor longitud("-0.001");
        // The rule returns `nullopt` to accept, or the message to show. The 1e-8 tolerance is what
        // lets 0 pass (0 + 1e-8 > 0) while -0.001 fails.
        longitud.SetRegla(
            [](double v) -> std::optional<std::string>
            {
                if (v + 1e-8 > 0)
                {
                    return std::nullopt;
                }
                return std::string("La longitud es inferior a la longitud minima posible");
            });
        QVERIFY(!longitud.Aceptar());
        QCOMPARE(mensajes.Mensajes().back().texto,
                 std::string("La longitud es inferior a la longitud minima posible"));
        longitud.GetCampo()->setText("0");
        QVERIFY(longitud.Aceptar());
    }

    void RejillaVaciaEsFin()
    {
        // With the default of one fixed column, a 3-column grid reports `ColCount` 2. An empty
        // grid is at Eof before and after `First`, and reading a value there throws.
        QTableWidget tabla(0, 3);
        TGridMatrix m(tabla);
        QVERIFY(m.Eof());
        m.First();
        QVERIFY(m.Eof());
        QCOMPARE(m.RowCount(), 0);
        QCOMPARE(m.ColCount(), 2);
        QVERIFY_THROWS_EXCEPTION(std::exception, m.GetValue(1));
    }

    void RejillaRecorreYCopia()
    {
        // Row and column 0 of the source hold the key ("ID1".."ID3"). Data rows are numbered 1..3.
        TRAMMMatrix origen;
        origen.SetColCount(2);
        origen.SetRowCount(3);
        for (int r = 1; r <= 3; ++r)
        {
            origen.SetValue(0, r, "ID" + std::to_string(r));
            origen.SetValue(1, r, std::to_string(r * 10));
            origen.SetValue(2, r, std::to_string(r * 100));
        }
        QTableWidget tabla;
        TGridMatrix m(tabla);
        // `Assign` sizes the grid to the source: 3 rows by 3 columns. It leaves the fixed key
        // column empty.
        m.Assign(origen);
        QCOMPARE(tabla.rowCount(), 3);
        QCOMPARE(tabla.columnCount(), 3);
        // La columna fija (la clave) no se copia.
        QVERIFY(tabla.item(0, 0) == nullptr);

        std::vector<std::string> leidos;
        int vueltas = 0;
        // The `vueltas < 10` cap keeps the loop finite even if Eof never becomes true.
        for (m.First(); !m.Eof() && vueltas < 10; m.Next(), ++vueltas)
        {
            leidos.push_back(m.GetValue(1) + "/" + m.GetValue(2));
        }
        std::string unidos;
        for (const std::string& l : leidos)
        {
            unidos += l + " ";
        }
        QCOMPARE(unidos, std::string("10/100 20/200 30/300 "));
        // En la última fila se queda seleccionada.
        QCOMPARE(tabla.currentRow(), 2);

        // With zero fixed columns all three columns count. Row 2 and value 2 land on the cell
        // `Assign` filled with 20: the second row, second grid column.
        TGridMatrix sinFijas(tabla, 0);
        QCOMPARE(sinFijas.ColCount(), 3);
        sinFijas.SetRow(2);
        QCOMPARE(sinFijas.GetValue(2), std::string("20"));
    }

    void TrabajoTermina()
    {
        TProgreso progreso;
        int vistos = 0;
        // The job runs while the second callback is invoked during the wait. The returned
        // `exception_ptr` is null when the job finishes without throwing.
        const std::exception_ptr fallo = EjecutarConProgreso(
            nullptr, "Prueba", "Trabajando...", progreso,
            [&]
            {
                for (int i = 1; i <= 5; ++i)
                {
                    // Reports fractions 0.2, 0.4 … 1.0, so the last stored fraction is exactly
                    // 1.0.
                    progreso.Informar(i / 5.0, "Paso " + std::to_string(i));
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            },
            [&] { ++vistos; });
        QVERIFY(!fallo);
        QVERIFY(vistos > 0);
        QCOMPARE(progreso.GetFraccion(), 1.0);
    }

    void TrabajoCanceladoNoCongela()
    {
        TProgreso progreso;
        // Un temporizador de la interfaz sigue disparando durante la corrida.
        int latidos = 0;
        // A 5 ms interface timer counts heartbeats. The count only grows if the event loop keeps
        // running while the job is in progress.
        QTimer latido;
        connect(&latido, &QTimer::timeout, this, [&] { ++latidos; });
        latido.start(5);
        std::atomic<int> pasos{0};
        const std::exception_ptr fallo = EjecutarConProgreso(
            nullptr, "Prueba", "Trabajando...", progreso,
            [&]
            {
                // Without cancellation the loop would take about 100000 × 2 ms = 200 s. `pasos <
                // 100000` proves it stopped early.
                for (int i = 0; i < 100000; ++i)
                {
                    // After `Cancelar` this call throws `ECancelado`. The exception reaches the
                    // caller through the returned `exception_ptr`.
                    progreso.ComprobarCancelado();
                    ++pasos;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            },
            [&]
            {
                // Cancels only after more than five heartbeats, which also proves the timer fired
                // during the run.
                if (latidos > 5)
                {
                    progreso.Cancelar();
                }
            });
        latido.stop();
        QVERIFY(fallo != nullptr);
        QVERIFY(latidos > 5);
        QVERIFY(pasos < 100000);
        try
        {
            // The exception is rethrown to check its type and that its text is
            // `kMensajeCancelado`.
            std::rethrow_exception(fallo);
        }
        catch (const ECancelado& e)
        {
            QCOMPARE(std::string(e.what()), std::string(TProgreso::kMensajeCancelado));
        }
    }

private:
    // Collects every message sent while a slot runs. `anterior` holds the notifier to restore in
    // cleanup.
    TNotificadorRegistro mensajes;
    TNotificador* anterior = nullptr;
};

// Builds the application object and runs every private slot. The moc include is required because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ComunesQtTest)
#include "ComunesQtTest.moc"
