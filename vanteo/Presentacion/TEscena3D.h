#pragma once

#include "Comun/CanalesColor.h"
#include "Mapa/TExtension.h"
#include "Presentacion/TAjustesMapa.h"
#include "Presentacion/TLeyendaMapa.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TControlVariable;
class TModeloMapa;
class TRed;
class TSuperficie;

// Punto de una vista en 3D: x = X − xmín, y la altura, z = Y − ymín.
struct TPunto3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Malla de triángulos con un color de la paleta por triángulo, en coordenadas
// normalizadas del gráfico (−1 … 1 en cada eje cubre el intervalo del eje).
struct TMalla3D
{
    struct TTriangulo
    {
        std::uint32_t v[3];
        std::uint32_t normal;
        std::uint32_t color; // posición en la paleta
    };

    std::vector<float> vertices; // x, y, z
    std::vector<float> normales; // x, y, z
    std::vector<TTriangulo> triangulos;

    bool Vacia() const { return triangulos.empty(); }

    std::size_t GetVertices() const { return vertices.size() / 3; }
};

// Lo que muestran las dos vistas en 3D de la red, sin ventanas: los nudos y
// embalses (o tanques) como puntos, los tubos por sus vértices, con los
// colores del mapa (TModeloMapa), y, en el mapa en 3D, la rejilla de la
// superficie o sus curvas de nivel. En el mapa la red queda plana (altura 0) y
// la superficie se levanta con el valor de la variable; en la topografía cada
// nudo, vértice y extremo de tubo va a su cota Z. Las coordenadas son relativas
// a la esquina inferior izquierda de la extensión de la red.
//
// Nudos, tubos y curvas son tres mallas, cada una con todos sus elementos, con
// una paleta común de a lo sumo kMaxColores colores: el costo es lineal en el
// número de elementos y el gráfico recibe tres objetos, no uno por elemento.
class TEscena3D
{
public:
    enum class TModo
    {
        Mapa,
        Topografia
    };

    struct TRotulo
    {
        TPunto3D punto;
        std::string texto;
    };

    static constexpr std::size_t kMaxColores = 1024;
    // Puntos (nudos y fuentes) y tramos (tubos y curvas) que entran en las
    // mallas: por encima se toma uno de cada k (la escena queda adelgazada).
    static constexpr std::size_t kMaxPuntosMalla = 8000;
    static constexpr std::size_t kMaxTramosMalla = 16000;
    // Más rótulos que éstos no se dibujan en 3D.
    static constexpr std::size_t kMaxRotulos = 500;
    // Texeles por color en la textura de la paleta.
    static constexpr int kTexelesPorColor = 4;
    // Medio lado de un nudo y radio de un tubo o curva, normalizados.
    static constexpr double kRadioNudo = 0.015;
    static constexpr double kRadioTubo = 0.0035;

    // La extensión de la red en las unidades del mapa (las de "X" e "Y" de
    // las uniones, como las alturas las de "Z"). El modelo ya actualizado con
    // la red y los ajustes; colorEscala da el
    // color de una fracción en la escala actual (los tubos la usan siempre,
    // como en el mapa en 3D, aunque el mapa no los coloree). superficie (relativa a
    // la extensión, o nula) sólo cuenta en el mapa: como superficie si
    // conSuperficie, si no como curvas de nivel si los ajustes las muestran.
    static TEscena3D Construir(const TRed& red,
                               const TControlVariable& variables,
                               const TExtension& extension,
                               const TModeloMapa& modelo,
                               const std::function<TColor(double)>& colorEscala,
                               const TAjustesMapa& ajustes,
                               TModo modo,
                               std::shared_ptr<const TSuperficie> superficie,
                               bool conSuperficie);

    TModo GetModo() const { return modo; }

    // Extensión de la red (unidades del mapa) y sus lados (1 si no tiene).
    const TExtension& GetExtension() const { return extension; }

    double GetAncho() const { return ancho; }

    double GetLargo() const { return largo; }

    // Intervalo del eje de las alturas: las alturas de la red y de la
    // superficie o curvas, con un lado de al menos 1.
    double GetAlturaMin() const { return alturaMin; }

    double GetAlturaMax() const { return alturaMax; }

    // Por posición en las listas de la red (desde 0).
    const std::vector<TPunto3D>& GetNudos() const { return nudos; }

    const std::vector<TPunto3D>& GetFuentes() const { return fuentes; }

    // Tramos de los tubos (entre extremos y vértices): dos puntos cada uno.
    std::size_t GetTramos() const { return tramos; }

    // Por posición de los tubos (desde 0): su color en la escala.
    const std::vector<TColor>& GetColoresTubos() const { return coloresTubos; }

    // Las mallas no llevan todos los elementos (ver kMaxPuntosMalla).
    bool GetAdelgazada() const { return adelgazada; }

    const TMalla3D& GetMallaNudos() const { return mallaNudos; }

    const TMalla3D& GetMallaTubos() const { return mallaTubos; }

    const TMalla3D& GetMallaCurvas() const { return mallaCurvas; }

    const std::vector<TColor>& GetPaleta() const { return paleta; }

    // Leyendas de los colores que muestra la escena (las pone quien la
    // construye con las escalas del mapa).
    const std::vector<TLeyendaMapa>& GetLeyendas() const { return leyendas; }

    void SetLeyendas(std::vector<TLeyendaMapa> l) { leyendas = std::move(l); }

    const std::vector<TRotulo>& GetRotulos() const { return rotulos; }

    // La superficie a mostrar como superficie (nula si no).
    const TSuperficie* GetSuperficie() const { return superficie.get(); }

    // Transparencia (por ciento) de la superficie.
    int GetTransparencia() const { return transparencia; }

    // Ancho de la textura de la paleta (potencia de 2) y su color en el texel i.
    int GetAnchoTextura() const;
    TColor ColorTexel(int i) const;

    // Escribe una malla como Wavefront OBJ (vértices, coordenadas de textura
    // de la paleta, normales y caras) en un temporal que luego se renombra,
    // con la profundidad como la espera el gráfico: z al revés.
    // Lanza TExcepcion "[TEscena3D.EscribirOBJ]" si no puede.
    void EscribirOBJ(const TMalla3D& malla, const std::filesystem::path& archivo) const;

    // Coordenadas normalizadas de un punto de la escena.
    float NX(double x) const;
    float NY(double altura) const;
    float NZ(double z) const;

private:
    std::uint32_t IndiceColor(TColor c) const;
    void AgregarNudo(TMalla3D& m, const TPunto3D& p, TColor c) const;
    void AgregarTramo(TMalla3D& m, const TPunto3D& a, const TPunto3D& b, TColor c) const;

    TModo modo = TModo::Mapa;
    TExtension extension;
    double ancho = 1.0;
    double largo = 1.0;
    double alturaMin = 0.0;
    double alturaMax = 1.0;
    std::vector<TPunto3D> nudos;
    std::vector<TPunto3D> fuentes;
    std::size_t tramos = 0;
    std::vector<TColor> coloresTubos;
    bool adelgazada = false;
    TMalla3D mallaNudos;
    TMalla3D mallaTubos;
    TMalla3D mallaCurvas;
    std::vector<TColor> paleta;
    std::vector<TLeyendaMapa> leyendas;
    // Color → posición en la paleta; con más de kMaxColores colores distintos
    // se cuantizan los canales.
    std::vector<std::pair<TColor, std::uint32_t>> indicePaleta;
    bool cuantizar = false;
    std::vector<TRotulo> rotulos;
    std::shared_ptr<const TSuperficie> superficie;
    int transparencia = 40;
};
