// Una fachada sobre sus propios controladores empieza limpia: abrir, calcular
// y destruirla dos veces seguidas da lo mismo y no toca la del programa.
#include "Aplicacion/TControladora.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"

#include <QObject>
#include <QtTest/QtTest>

#include <string>
#include <vector>

class FachadaQtTest : public QObject
{
    Q_OBJECT

private slots:
    void DosFachadasSeguidasSinReiniciarNada();
};

namespace
{
struct TCorrida
{
    int iteraciones = 0;
    int pasos = 0;
    std::string unidadInicial;  // de la carga, al crear la fachada
    std::vector<double> cargas; // N22 en régimen permanente y en cada paso
};

TCorrida Correr(bool cambiarUnidad)
{
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    TCorrida r;
    r.unidadInicial = fachada.GetUnidad("NODO", "LGH");
    if (cambiarUnidad)
    {
        // Un cambio que la segunda fachada no debe heredar.
        fachada.SetUnidad("NODO", "LGH", "Pies");
    }
    fachada.LoadFromTextFile(RED_MUESTRA);
    fachada.SetUnidad("NODO", "LGH", "Metros");
    r.iteraciones = fachada.CalcularEstatico();
    r.cargas.push_back(fachada.GetValorFromObjeto("NODO", "LGH", "N22"));
    fachada.SetDelta("03:00");
    fachada.SetDuracion("24:00");
    r.pasos = fachada.CalcularDinamico();
    for (int paso = 0; paso < r.pasos; ++paso)
    {
        fachada.SetPasoActual(paso);
        r.cargas.push_back(fachada.GetValorFromObjeto("NODO", "LGH", "N22"));
    }
    return r;
}
} // namespace

void FachadaQtTest::DosFachadasSeguidasSinReiniciarNada()
{
    const TCorrida primera = Correr(true);
    const TCorrida segunda = Correr(false);
    QCOMPARE(segunda.unidadInicial, std::string("Metros"));
    QVERIFY(primera.iteraciones >= 1);
    QCOMPARE(primera.pasos, 9);
    QCOMPARE(segunda.iteraciones, primera.iteraciones);
    QCOMPARE(segunda.pasos, primera.pasos);
    QCOMPARE(segunda.cargas, primera.cargas);
    QVERIFY(primera.cargas[0] > 20.0 && primera.cargas[0] < 60.0);
    // Cada paso da su carga (el patrón de demanda cambia a lo largo del día).
    QVERIFY(primera.cargas[1] != primera.cargas[3]);
    // La fachada del programa y sus controladores no se enteraron.
    QCOMPARE(TControlRed::GetInstance().GetRedActual().GetCountNodos(), 0);
    QCOMPARE(TControlVariable::GetInstance().GetUnidad("NODO", "LGH"), std::string("Metros"));
}

QTEST_GUILESS_MAIN(FachadaQtTest)
#include "FachadaQtTest.moc"
