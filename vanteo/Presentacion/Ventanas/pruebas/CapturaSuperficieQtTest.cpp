// Modena tras un cálculo permanente, con la superficie y las curvas de nivel de
// la presión pintadas sobre tubos y nudos tal como las pintará el mapa: la
// captura de la documentación (VANTEO_CAPTURA_SUPERFICIE=<archivo.png>).
#include "Aplicacion/TControladora.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TVariable.h"
#include "Logica/TControlRed.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Mapa/TSuperficie.h"
#include "Mapa/TTransformacion.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TContourDrawer.h"
#include "Presentacion/Ventanas/TSurfaceDrawer.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest/QtTest>

#include <string>

// The single slot builds the sheet, checks that the surface covers the network's centre and, when
// asked, saves it as PNG.
class CapturaSuperficieQtTest : public QObject
{
    Q_OBJECT

private slots:
    void PresionDeModena();
};

namespace
{
// Walks the list with its own cursor, bounded by the Count read before starting, and calls f only
// on items that cast to T. The cursor is left wherever the loop stopped.
template <class T, class F> void Recorrer(TGenericLista& lista, F&& f)
{
    const int n = lista.Count();
    lista.First();
    for (int i = 0; i < n && !lista.Eof(); ++i, lista.Next())
    {
        if (auto* e = dynamic_cast<T*>(lista.Current()))
        {
            f(*e);
        }
    }
}

// Fixed format with one decimal, so 12.345 becomes "12.3".
QString Numero(double v)
{
    return QString::number(v, 'f', 1);
}
} // namespace

void CapturaSuperficieQtTest::PresionDeModena()
{
    // REDES_PRUEBA is a build-time directory. Without Modena.inp the test is skipped, not failed.
    const std::string archivo = std::string(REDES_PRUEBA) + "/Modena.inp";
    if (!QFile::exists(QString::fromStdString(archivo)))
    {
        QSKIP("No está ../shared/networks/Modena.inp");
    }
    // The log and guarda are set up before the controladora, so notifications during import and
    // calculation reach avisos.
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    TControladoresPropios propios;
    TControladora c(propios.Referencias());
    c.ImportarINP(archivo);
    // The surface is computed from the pressures of this static calculation.
    c.CalcularEstatico();
    c.SetUnidad("NODO", "PRESION", "M.C.A.");
    const auto superficie = c.CalcularSuperficie("PRESION", TAjustesSuperficie{});
    QVERIFY(superficie != nullptr);
    const TRejillaSuperficie& rejilla = superficie->GetRejilla();
    QVERIFY(rejilla.GetMaximo() > rejilla.GetMinimo());
    // At least 20 contour lines, matching the count named in the title.
    QVERIFY(superficie->GetCurvas().size() >= 20);

    // Lámina: título arriba, mapa a la izquierda, escala a la derecha.
    const int ancho = 1400, alto = 1000, titulo = 56, escala = 170;
    QImage lamina(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    lamina.fill(Qt::white);
    // The grid's rectangle is fitted into the 1230 × 944 area left of the scale, with a 24-pixel
    // margin. It is then moved down 56 pixels to clear the title.
    TTransformacion t =
        TTransformacion::Ajustar(rejilla.GetRectangulo(), ancho - escala, alto - titulo, 24);
    t.desplazamientoY += titulo;

    const TControlVariable& variables = propios.Referencias().variables;
    // Coordinates are converted from SI into the displayed X/Y units before the transform, as the
    // map does.
    const TVariable& vx = variables.GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables.GetVariableMostrable("UNION", "Y");
    const auto punto = [&](double x, double y)
    {
        const TPuntoVista v = t.AVista(vx.ConvertirDeSI(x), vy.ConvertirDeSI(y));
        return QPointF(v.x, v.y);
    };
    TRed& red = c.GetControlRed().GetRedActual();
    {
        // The painter lives only inside this block, so painting is finished before pixels are read
        // and the image is saved.
        QPainter p(&lamina);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Debajo, la red: tubos en gris, nudos como puntos y embalses como cuadrados.
        p.setPen(QPen(QColor(90, 90, 90), 1.0));
        // Drawing order matters: the network goes first so the surface and contours are painted
        // over it.
        Recorrer<TTubo>(red.GetListaTubos(),
                        [&](const TTubo& tubo)
                        {
                            p.drawLine(
                                punto(tubo.GetUnionIni()->GetX(), tubo.GetUnionIni()->GetY()),
                                punto(tubo.GetUnionFin()->GetX(), tubo.GetUnionFin()->GetY()));
                        });
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        Recorrer<TNodo>(red.GetListaNodos(), [&](const TNodo& n)
                        { p.drawEllipse(punto(n.GetX(), n.GetY()), 1.8, 1.8); });
        Recorrer<TFuente>(red.GetListaFuentes(),
                          [&](const TFuente& f)
                          {
                              const QPointF q = punto(f.GetX(), f.GetY());
                              p.drawRect(QRectF(q.x() - 5, q.y() - 4, 10, 8));
                          });
        // Encima, la superficie y las curvas, con la transformación del mapa.
        TSurfaceDrawer::Dibujar(p, *superficie, t);
        TContourDrawer::Dibujar(p, superficie->GetCurvas(), t);

        QFont fuente = p.font();
        fuente.setPointSizeF(13);
        fuente.setBold(true);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(QRectF(16, 8, ancho - 32, titulo - 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Modena: presión en los nudos (M.C.A.) tras el cálculo "
                                     "permanente — superficie y 20 curvas de nivel"));
        // Escala de la superficie: del mínimo (abajo) al máximo (arriba).
        const QRectF barra(ancho - escala + 40, titulo + 60, 28, alto - titulo - 160);
        // The gradient runs from bottom to top, so stop 0, the minimum colour, sits at the bottom.
        QLinearGradient degradado(barra.bottomLeft(), barra.topLeft());
        const TAjustesSuperficie& a = superficie->GetAjustes();
        // Eleven stops, k/10 from 0 to 1, each with the surface's own opacity.
        for (int k = 0; k <= 10; ++k)
        {
            QColor color = ColorAQColor(a.Color(k / 10.0));
            color.setAlpha(a.Opacidad());
            degradado.setColorAt(k / 10.0, color);
        }
        p.setBrush(degradado);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(barra);
        fuente.setBold(false);
        fuente.setPointSizeF(10);
        p.setFont(fuente);
        // Five ticks spread evenly. With a minimum of 20 and a maximum of 60, they read 20.0,
        // 30.0, 40.0, 50.0 and 60.0 from bottom to top.
        for (int k = 0; k <= 4; ++k)
        {
            const double v =
                rejilla.GetMinimo() + k * (rejilla.GetMaximo() - rejilla.GetMinimo()) / 4.0;
            const double y = barra.bottom() - k * barra.height() / 4.0;
            p.drawLine(QPointF(barra.right(), y), QPointF(barra.right() + 6, y));
            p.drawText(QPointF(barra.right() + 10, y + 5), Numero(v));
        }
        p.drawText(QPointF(barra.left() - 10, barra.top() - 16), QString::fromUtf8("M.C.A."));
    }
    // La superficie cubre el centro de la red.
    const TExtension& r = rejilla.GetRectangulo();
    // The centre of the grid rectangle, mapped to the sheet, must not be plain white.
    const TPuntoVista centro = t.AVista((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
    QVERIFY(lamina.pixelColor(static_cast<int>(centro.x), static_cast<int>(centro.y))
            != QColor(Qt::white));
    // The image is written only when the variable names a file; otherwise the test just checks the
    // drawing.
    const QByteArray destino = qgetenv("VANTEO_CAPTURA_SUPERFICIE");
    if (!destino.isEmpty())
    {
        // Sin canal alfa y con la mayor compresión: la documentación pesa menos.
        QVERIFY(lamina.convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromLocal8Bit(destino), "PNG", 0));
    }
}

QTEST_MAIN(CapturaSuperficieQtTest)
#include "CapturaSuperficieQtTest.moc"
