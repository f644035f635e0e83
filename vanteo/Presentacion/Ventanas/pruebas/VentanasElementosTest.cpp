// Ventanas de grupos, buscador, vértices, geometría de tanques, escalas de
// colores y materiales sin pantalla, cada prueba con su fachada propia y los
// mensajes en un registro.
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORGeometria.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace
{
struct TEntorno
{
    TEntorno() { gui.NuevaRed(); }

    QString UltimoMensaje() const
    {
        return mensajes.Mensajes().empty()
                   ? QString()
                   : QString::fromStdString(mensajes.Mensajes().back().texto);
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado{mensajes};
    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
};
} // namespace

class VentanasElementosTest : public QObject
{
    Q_OBJECT

private slots:

    // Un cilindro pasa a prisma 2 x 3 x 4; un alto 0 se rechaza y la ventana
    // sigue abierta con la geometría de antes.
    void GeometriaDeTanque()
    {
        TEntorno e;
        e.fachada.AddTanque("T1", "ENTRADA", 0, 0, 10);
        TControlRed& red = e.fachada.GetControlRed();
        red.SetCilindro("T1", 5, 6);
        {
            TFORGeometria g(e.gui, "T1");
            QVERIFY(g.Cilindrico()->isChecked());
            QCOMPARE(g.Campo("Diametro")->text(), QString("5"));
            QCOMPARE(g.Campo("AltoCilindro")->text(), QString("6"));
            QVERIFY(g.Campo("Ancho")->text().isEmpty());
            g.show();
            QVERIFY(!g.Campo("Ancho")->isVisible());
            g.Prismatico()->setChecked(true);
            QVERIFY(g.Campo("Ancho")->isVisible() && !g.Campo("Diametro")->isVisible());
            g.Campo("AltoPrisma")->setText("0");
            g.Campo("Ancho")->setText("3");
            g.Campo("Largo")->setText("4");
            QVERIFY(!g.Aplicar());
            QCOMPARE(e.UltimoMensaje(), QString("El valor de alto del prisma no es válido"));
            QCOMPARE(QString::fromStdString(g.GetTipoGeometria()), QString("CILINDRO"));
            g.Campo("AltoPrisma")->setText("2");
            g.Campo("Largo")->setText("x");
            QVERIFY(!g.Aplicar());
            QCOMPARE(e.UltimoMensaje(), QString("El valor del largo del prisma no es válido"));
            g.Campo("Largo")->setText("4");
            QVERIFY(g.Aplicar());
            QCOMPARE(QString::fromStdString(g.GetTipoGeometria()), QString("PRISMA_PLANO"));
        }
        QCOMPARE(red.GetAlturaPrisma("T1"), 2.0);
        QCOMPARE(red.GetAnchoPrisma("T1"), 3.0);
        QCOMPARE(red.GetLargoPrisma("T1"), 4.0);
        // El número se lee en la unidad elegida a su lado, que queda como la actual.
        TFORGeometria g(e.gui, "T1");
        QVERIFY(g.Prismatico()->isChecked());
        QVERIFY(g.Unidad("Largo")->count() > 1);
        const QString otra = g.Unidad("Largo")->itemText(1);
        g.Unidad("Largo")->setCurrentIndex(1);
        g.Campo("AltoPrisma")->setText("0");
        QVERIFY(!g.Aplicar());
        QCOMPARE(QString::fromStdString(e.fachada.GetUnidad("PRISMA_PLANO", "LARGO")), otra);
    }
};

QTEST_MAIN(VentanasElementosTest)
#include "VentanasElementosTest.moc"
