// Banco de medida de las superficies y zonas del mapa: la rejilla por el
// inverso de la distancia (25 × 25 intervalos, 676 muestras) con 1 000,
// 100 000 y 300 000 puntos de datos; las 20 curvas de nivel de esa rejilla y
// de una de 200 × 200; la superficie de la cota de una red de
// 300 000 nudos por la fachada (lectura de la matriz del mapa, rejilla y
// curvas) y su reutilización; y el grupo de la zona de un polígono de 50
// vértices sobre esos 300 000 nudos. Imprime tiempos, memoria máxima y una
// firma (suma de las muestras, miembros). Los tiempos son informativos:
// dependen de la carga de la máquina.

#include "Aplicacion/TControladora.h"
#include "Aplicacion/TSuperficieRed.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Logica/TSeleccionZona.h"
#include "Mapa/TCurvasNivel.h"
#include "Mapa/TEcuacion3D_Gravitacional.h"
#include "Mapa/TPoligono.h"
#include "Mapa/TSuperficie.h"
#include "bench/Medidas.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
using bench::MemoriaMaximaMB;
using bench::Reloj;
using bench::Segundos;

template <class F> double Medir(const char* que, F&& f)
{
    const auto t0 = Reloj::now();
    f();
    const double s = Segundos(t0);
    std::printf("  %-52s %8.3f s\n", que, s);
    return s;
}

// Valor suave de la posición: una loma y un valle sobre un plano inclinado.
double Cota(double x, double y)
{
    return 50.0 + 0.002 * x + 20.0 * std::sin(x / 900.0) * std::cos(y / 1300.0);
}

// n puntos pseudoaleatorios (congruencial lineal, siempre los mismos) en un
// cuadrado de 6 km.
std::vector<TPuntoDato> Puntos(int n)
{
    std::uint64_t s = 12345;
    const auto azar = [&s]
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    };
    std::vector<TPuntoDato> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
    {
        const double x = 6000.0 * azar();
        const double y = 6000.0 * azar();
        r.push_back({x, y, Cota(x, y)});
    }
    return r;
}

double Suma(const TRejillaSuperficie& r)
{
    return std::accumulate(r.GetValores().begin(), r.GetValores().end(), 0.0);
}
} // namespace

int main()
{
    const TAjustesSuperficie ajustes;
    std::printf("Rejilla de %d × %d intervalos por el inverso de la distancia (p = 2):\n",
                ajustes.intervalosX, ajustes.intervalosY);
    double firma = 0.0;
    for (const int n : {1000, 100000, 300000})
    {
        TEcuacion3D_Gravitacional e(Puntos(n));
        e.SetRectangulo({0, 6000, 0, 6000});
        TRejillaSuperficie* hecha = nullptr;
        std::vector<TRejillaSuperficie> guardada;
        const std::string que = "rejilla con " + std::to_string(n) + " puntos";
        const double s = Medir(que.c_str(),
                               [&]
                               {
                                   guardada.push_back(TRejillaSuperficie::Muestrear(
                                       e, ajustes.intervalosX, ajustes.intervalosY));
                                   hecha = &guardada.back();
                               });
        std::printf("  %-52s %8.2f ns\n", "  por término (muestra × punto)", 1e9 * s / (676.0 * n));
        firma += Suma(*hecha);
        if (n == 300000)
        {
            std::vector<TCurvaNivel> curvas;
            Medir("20 curvas de nivel de la rejilla de 26 × 26",
                  [&] { curvas = TCurvasNivel::Calcular(*hecha, ajustes); });
            std::size_t puntos = 0;
            for (const TCurvaNivel& c : curvas)
            {
                puntos += c.puntos.size();
            }
            std::printf("    %zu poligonales, %zu puntos\n", curvas.size(), puntos);
        }
    }
    {
        // Curvas de una rejilla fina: el coste crece con las celdas.
        std::vector<double> v;
        const int m = 200;
        for (int j = 0; j <= m; ++j)
        {
            for (int i = 0; i <= m; ++i)
            {
                v.push_back(Cota(30.0 * i, 30.0 * j));
            }
        }
        const TRejillaSuperficie fina({0, 6000, 0, 6000}, m, m, std::move(v));
        TAjustesSuperficie a = ajustes;
        a.intervalosX = a.intervalosY = m;
        std::vector<TCurvaNivel> curvas;
        Medir("20 curvas de nivel de una rejilla de 201 × 201",
              [&] { curvas = TCurvasNivel::Calcular(fina, a); });
        std::printf("    %zu poligonales\n", curvas.size());
    }

    // Red de 300 000 nudos (600 × 500, cada 10 m) en una fachada propia.
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
    TControladoresPropios propios;
    TControladora c(propios.Referencias());
    TRed& red = c.GetControlRed().GetRedActual();
    const int columnas = 600, filas = 500;
    Medir("red de 300 000 nudos",
          [&]
          {
              for (int i = 0; i < filas; ++i)
              {
                  for (int j = 0; j < columnas; ++j)
                  {
                      const double x = 10.0 * j, y = 10.0 * i;
                      red.AddNodo(std::to_string(i * columnas + j + 1), x, y, Cota(x, y), 0.0);
                  }
              }
          });
    std::vector<TPuntoDato> datos;
    Medir("puntos de datos de la matriz del mapa (300 000)",
          [&]
          {
              datos = TSuperficieRed::PuntosDatos(c.GetControlRed(),
                                                  propios.Referencias().variables, "Z", false)
                          .puntos;
          });
    std::shared_ptr<const TSuperficie> superficie;
    Medir("superficie de la cota por la fachada (todo)",
          [&] { superficie = c.CalcularSuperficie("Z", ajustes); });
    std::shared_ptr<const TSuperficie> otra;
    Medir("la misma superficie otra vez (sin cambios)",
          [&] { otra = c.CalcularSuperficie("Z", ajustes); });
    std::printf("    reutilizada: %s\n", otra == superficie ? "sí" : "no");
    firma += Suma(superficie->GetRejilla());

    // Polígono de 50 vértices: una estrella irregular en el centro de la red.
    std::vector<TVerticeVO> vertices;
    for (int k = 0; k <= 50; ++k)
    {
        const double a = 2.0 * std::numbers::pi * (k % 50) / 50.0;
        const double radio = (k % 2 == 0 ? 2000.0 : 1400.0) + 100.0 * (k % 7);
        vertices.emplace_back(std::to_string(k + 1), 3000.0 + radio * std::cos(a),
                              2500.0 + radio * std::sin(a));
    }
    const TPoligono poligono(std::move(vertices));
    std::size_t dentro = 0;
    Medir("zona: nudos dentro del polígono de 50 vértices",
          [&]
          {
              dentro =
                  TSeleccionZona::Elementos(red, propios.Referencias().variables, poligono, "NODO")
                      .size();
          });
    c.SetPoligonoZona(poligono);
    Medir("zona: CrearGrupoZona (selección y grupo)",
          [&] { c.CrearGrupoZona("ZONA", "banco", "NODO"); });
    const int miembros = c.GetControlGrupo().GetGrupo("ZONA").Count();
    std::printf("    %zu nudos dentro, %d miembros\n", dentro, miembros);
    std::printf("  firma %.6f %d\n", firma, miembros);
    std::printf("Memoria máxima: %ld MB\n", MemoriaMaximaMB());
    return 0;
}
