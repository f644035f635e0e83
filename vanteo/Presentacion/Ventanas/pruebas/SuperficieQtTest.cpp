// Pintores de la superficie y de las curvas de nivel sobre una rampa, y el
// marcador que parpadea con un reloj de prueba.
#include "Mapa/TSuperficie.h"
#include "Mapa/TTransformacion.h"
#include "Presentacion/Ventanas/ColorQt.h"
#include "Presentacion/Ventanas/TContourDrawer.h"
#include "Presentacion/Ventanas/TMyThread.h"
#include "Presentacion/Ventanas/TSurfaceDrawer.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest/QtTest>

#include <vector>

class SuperficieQtTest : public QObject
{
    Q_OBJECT

private slots:
    void SuperficieDeUnaRampa();
    void CurvasDeUnaRampa();
    void MarcadorConRelojDePrueba();
    void MarcadorSeDetieneAlCerrarElMapa();
};

namespace
{
// z = x sobre [0, 100] × [0, 50]: una rampa de izquierda a derecha.
TSuperficie Rampa(const TAjustesSuperficie& ajustes)
{
    std::vector<double> v;
    for (int j = 0; j <= 5; ++j)
    {
        for (int i = 0; i <= 10; ++i)
        {
            v.push_back(10.0 * i);
        }
    }
    return TSuperficie(TRejillaSuperficie({0, 100, 0, 50}, 10, 5, std::move(v)), ajustes);
}

// Componentes sin premultiplicar de un píxel (con el redondeo de la premultiplicación).
void Comparar(const QImage& imagen, int x, int y, QColor esperado, int alfa)
{
    const QColor c = imagen.pixelColor(x, y);
    QVERIFY2(std::abs(c.alpha() - alfa) <= 1, qPrintable(QString::number(c.alpha())));
    QVERIFY2(std::abs(c.red() - esperado.red()) <= 2 && std::abs(c.green() - esperado.green()) <= 2
                 && std::abs(c.blue() - esperado.blue()) <= 2,
             qPrintable(c.name() + " en " + QString::number(x)));
}
} // namespace

void SuperficieQtTest::SuperficieDeUnaRampa()
{
    // La vista muestra la extensión con 20 píxeles de margen: 2 px por unidad.
    const TTransformacion t = TTransformacion::Ajustar({0, 100, 0, 50}, 240, 140, 20);
    const QImage imagen = TSurfaceDrawer::Imagen(Rampa(TAjustesSuperficie{}), t, QSize(240, 140));
    QCOMPARE(imagen.size(), QSize(240, 140));
    // Transparencia 40: opacidad 153. Rojo a la izquierda, amarillo en medio, azul a la derecha.
    Comparar(imagen, 20, 70, QColor(255, 0, 0), 153);
    Comparar(imagen, 119, 70, QColor(255, 255, 0), 153);
    Comparar(imagen, 219, 70, QColor(0, 0, 255), 153);
    // A un cuarto: entre rojo y amarillo.
    Comparar(imagen, 69, 30, QColor(255, 126, 0), 153);
    // Fuera del rectángulo de la rejilla, nada.
    QCOMPARE(imagen.pixelColor(5, 70).alpha(), 0);
    QCOMPARE(imagen.pixelColor(120, 5).alpha(), 0);

    // Sin transparencia, opaca; sobre un pintor, sobre lo que ya hay.
    TAjustesSuperficie opaca;
    opaca.transparencia = 0;
    QImage lienzo(240, 140, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::white);
    {
        QPainter p(&lienzo);
        TSurfaceDrawer::Dibujar(p, Rampa(opaca), t);
    }
    Comparar(lienzo, 219, 70, QColor(0, 0, 255), 255);
    Comparar(lienzo, 5, 70, QColor(255, 255, 255), 255);

    // Con un zoom enorme la vista cae dentro de una celda: un solo color casi uniforme.
    // (50, 25) en el píxel (0, 0), mil millones de píxeles por unidad.
    const TTransformacion cerca{1e9, -1e9, -50.0 * 1e9, 25.0 * 1e9};
    const QImage lupa = TSurfaceDrawer::Imagen(Rampa(TAjustesSuperficie{}), cerca, QSize(64, 48));
    Comparar(lupa, 0, 0, QColor(255, 255, 0), 153);
    Comparar(lupa, 63, 47, QColor(255, 255, 0), 153);
}

void SuperficieQtTest::CurvasDeUnaRampa()
{
    TAjustesSuperficie ajustes;
    ajustes.niveles = 1; // una sola curva, en x = 50
    const TSuperficie s = Rampa(ajustes);
    QCOMPARE(s.GetCurvas().size(), std::size_t{1});
    QCOMPARE(s.GetCurvas()[0].etiqueta, std::string("50"));
    const TTransformacion t = TTransformacion::Ajustar({0, 100, 0, 50}, 240, 140, 20);
    QImage lienzo(240, 140, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::white);
    {
        QPainter p(&lienzo);
        TContourDrawer::Dibujar(p, s.GetCurvas(), t, false);
    }
    // La curva x = 50 cae en la columna 120 de píxeles, con el color de su
    // nivel (amarillo hacia el azul) mezclado con el blanco por el suavizado.
    QCOMPARE(t.VistaX(50), 120.0);
    int tocadas = 0;
    for (int x = 100; x < 140; ++x)
    {
        const QColor c = lienzo.pixelColor(x, 70);
        if (c != QColor(Qt::white))
        {
            ++tocadas;
            QVERIFY2(x >= 118 && x <= 121, qPrintable(QString::number(x)));
            QVERIFY(c.blue() < c.red() - 60 && c.blue() < c.green() - 60);
        }
    }
    QVERIFY(tocadas >= 1);
    QCOMPARE(lienzo.pixelColor(60, 70), QColor(Qt::white));
}

void SuperficieQtTest::MarcadorConRelojDePrueba()
{
    qint64 ahora = 5000;
    std::vector<bool> cambios;
    QObject mapa;
    TMyThread marcador(
        &mapa, [&](bool v) { cambios.push_back(v); }, 2, [&] { return ahora; });
    marcador.Iniciar();
    QVERIFY(marcador.Activo());
    std::vector<bool> visto;
    for (const qint64 ms : {0, 500, 999, 1000, 1500, 1999, 2000, 2999, 3000, 4000})
    {
        ahora = 5000 + ms;
        marcador.Comprobar();
        visto.push_back(marcador.Visible());
    }
    QCOMPARE(visto,
             (std::vector<bool>{true, true, true, false, false, false, true, true, false, true}));
    // Sólo se avisa de los cambios: encendido, apagado, encendido, apagado, encendido.
    QCOMPARE(cambios, (std::vector<bool>{true, false, true, false, true}));
}

void SuperficieQtTest::MarcadorSeDetieneAlCerrarElMapa()
{
    qint64 ahora = 0;
    int avisos = 0;
    QWidget mapa;
    mapa.show();
    auto* marcador = new TMyThread(
        &mapa, [&](bool) { ++avisos; }, 2, [&] { return ahora; });
    marcador->Iniciar();
    QCOMPARE(avisos, 1);
    // El temporizador del hilo de las ventanas comprueba el reloj por sí solo.
    ahora = 1200;
    QTRY_COMPARE_WITH_TIMEOUT(avisos, 2, 2000);
    QVERIFY(!marcador->Visible());
    mapa.close();
    QVERIFY(!marcador->Activo());
    ahora = 2200;
    QTest::qWait(300);
    QCOMPARE(avisos, 2);
}

QTEST_MAIN(SuperficieQtTest)
#include "SuperficieQtTest.moc"
