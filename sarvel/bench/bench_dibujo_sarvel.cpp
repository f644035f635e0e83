// Banco de medida del dibujo de Sarvel (plataforma offscreen): construcción y
// pintura de la planta de redes de 200, 2 000 y 20 000 tubos y de la gráfica
// 3D de un submódulo de 100 laterales × 200 plantas. Imprime tiempos y el
// tamaño de cada lista; los tiempos deben crecer de forma lineal.
#include "Dibujo/DibujoRiego.h"
#include "Formularios/TLienzo.h"
#include "Modelo/Riego.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace
{
double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Pinta la lista en una imagen del tamaño de la ventana principal.
double Pintar(const TListaDibujo& lista)
{
    TLienzo lienzo;
    lienzo.SetLista(lista, false);
    QImage imagen(790, 560, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    const auto inicio = std::chrono::steady_clock::now();
    {
        QPainter p(&imagen);
        lienzo.Pintar(p, imagen.width(), imagen.height(),
                      TTransformacion(lista.Extension(), imagen.width(), imagen.height()));
    }
    return Segundos(inicio);
}

void Planta(int tubos)
{
    // Árbol binario de nodos; de cada nodo salvo la estación cuelga un
    // submódulo: tubos = 2·(N - 1).
    Riego r;
    const int N = tubos / 2 + 1;
    for (int i = 1; i < N; ++i)
        r.AddSubModulo(0.0015, 25.4, 0.0, 10.0 * i + 5.0, 7.0 * (i % 97));
    for (int i = 1; i <= N; ++i)
        r.AddNodoRed(i, i == 1 ? 1 : 0, 0.0, 10.0 * i, 7.0 * (i % 97) + 3.0);
    for (int i = 2; i <= N; ++i)
    {
        r.AddTuboRed(i / 2, i, 0.0, 0.0015, 4);
        r.AddTuboRed(i, N + i - 1, 0.0, 0.0015, 4);
    }
    r.UnirSubmodulos();
    auto inicio = std::chrono::steady_clock::now();
    const TListaDibujo lista = DibujoRiego::Planta(r, DibujoRiego::TEtiquetaNodo::ID,
                                                   DibujoRiego::TEtiquetaTubo::Diametro, '.');
    const double construir = Segundos(inicio);
    const double pintar = Pintar(lista);
    inicio = std::chrono::steady_clock::now();
    const TListaDibujo tres = DibujoRiego::Vista3D(r, {});
    const double construir3D = Segundos(inicio);
    const double pintar3D = Pintar(tres);
    std::printf("Planta de %6d tubos: %zu segmentos, %zu marcas; construir %.4f s, pintar %.4f s; "
                "vista 3D: construir %.4f s, pintar %.4f s\n",
                r.Red().NumTubos(), lista.Segmentos().size(), lista.Marcas().size(), construir,
                pintar, construir3D, pintar3D);
}

void Submodulo3D(int laterales, int plantasPorLateral)
{
    Riego r;
    TGeneracion g;
    g.laterales = laterales;
    g.plantas = laterales * plantasPorLateral;
    g.separacionPlantas = 2.0;
    g.diametroMultiple = 101.6;
    r.GenerarSubmodulo(g, false);
    auto inicio = std::chrono::steady_clock::now();
    r.CalcularSubmodulos();
    const double calcular = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    const TListaDibujo lista = DibujoRiego::Submodulo3D(r, 0, {}, {});
    const double construir = Segundos(inicio);
    const double pintar = Pintar(lista);
    std::printf("Gráfica 3D de un submódulo de %d × %d: %zu segmentos; cálculo %.3f s, construir "
                "%.4f s, pintar %.4f s\n",
                laterales, plantasPorLateral, lista.Segmentos().size(), calcular, construir,
                pintar);
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const int tubos : {200, 2000, 20000})
        Planta(tubos);
    Submodulo3D(25, 200);
    Submodulo3D(50, 200);
    Submodulo3D(100, 200);
    return 0;
}
