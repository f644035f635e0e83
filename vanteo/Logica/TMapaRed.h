#pragma once

#include "Comun/TTiposElemento.h"
#include "Mapa/TIndiceVersionado.h"
#include "Mapa/TVista.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class TRed;

// Lo que se dibuja de una red en una vista: posiciones (desde 1) en las listas
// de la red, cada grupo en el orden de su lista. Un elemento está en la vista
// cuando su caja (su punto, o la de su poligonal) corta la parte del mundo que
// cubre la vista; uno con coordenadas no finitas no se dibuja.
struct TListaDibujo
{
    std::vector<int> nodos;   // lista de nudos, con el nivel de detalle de la vista
    std::vector<int> fuentes; // lista de fuentes (embalses y tanques), todas
    std::vector<int> tubos;   // lista de tubos (válvulas y bombas incluidas), con nivel de detalle
    std::vector<int> valvulas; // lista de válvulas, todas las de la vista
    std::vector<int> bombas;   // lista de bombas, todas las de la vista
    std::vector<int> marcas;   // lista de marcas cuyo punto cae en la vista
    bool adelgazada = false;   // el nivel de detalle dejó fuera nudos o tubos
};

// Qué prefiere un clic cuando alcanza varios elementos. Las clases van por
// rangos: gana el rango menor; dentro de un rango, el más cercano; a igual
// distancia, el primero en su lista. Una clase sin rango no se elige. Una
// válvula o una bomba también es un tubo: si su clase no tiene rango, o lo
// tiene peor que el de los tubos, cuenta como tubo (y un empate se decide en
// la lista de tubos). Las marcas sólo cuentan si se piden.
class TPrioridadClic
{
public:
    TPrioridadClic() { rangos.fill(-1); }

    // Un rango más, detrás de los ya dados, con estas clases.
    TPrioridadClic& Luego(std::initializer_list<TTipoElemento> tipos);
    // Un rango más con todas las clases de válvula.
    TPrioridadClic& LuegoValvulas();

    TPrioridadClic& ConMarcas()
    {
        marcas = true;
        return *this;
    }

    // Rango de la clase (0 el mejor) o -1 si no cuenta.
    int Rango(TTipoElemento tipo) const { return rangos[static_cast<std::size_t>(tipo)]; }

    bool Marcas() const { return marcas; }

    // "Seleccionar Objeto": bomba; válvulas, clase a clase en el orden de la
    // tabla de clases; tubo; nudo; embalse o tanque; marca.
    static TPrioridadClic Seleccion();
    // "Eliminar Objetos": válvula de cualquier clase; bomba; tubo; nudo;
    // embalse o tanque; marca.
    static TPrioridadClic Borrado();

private:
    std::array<int, kCantidadTiposElemento> rangos{};
    int siguiente = 0;
    bool marcas = false;
};

// Lo que alcanza un clic: un elemento de la red (su clase, su ID y su
// posición, desde 1, en la lista de su familia: nudos, fuentes, válvulas,
// bombas o tubos), una marca (su posición en la lista de marcas) o nada.
struct TElementoMapa
{
    std::optional<TTipoElemento> tipo;
    std::string id;
    int posicion = -1;
    int marca = -1;

    bool Vacio() const { return !tipo && marca == -1; }
};

// El mapa de una red sin ventanas: búsquedas de la vista, lista de dibujo y
// clases de color. Usa los índices espaciales del grafo (uniones), del grafo
// de vértices (poligonales de los tubos) y los suyos de las listas de nudos y
// de fuentes, que tienen su propio orden; todos se rehacen solos cuando la red
// cambia (altas, bajas, movimientos), así que nunca dan un elemento liberado
// ni una posición vieja. Las marcas (pocas) se recorren.
class TMapaRed
{
public:
    explicit TMapaRed(const TRed& red);
    TMapaRed(const TMapaRed&) = delete;
    TMapaRed& operator=(const TMapaRed&) = delete;

    // Posición del primer nudo (fuente) en el orden de su lista cuyo punto en la
    // vista está a no más de tolerancia del punto dado, o -1: lo mismo que
    // recorrer la lista, en O(log n) por clic.
    int BuscarNodo(const TTransformacion& t, double tolerancia, TPuntoVista p) const;
    int BuscarFuente(const TTransformacion& t, double tolerancia, TPuntoVista p) const;

    // Lo que hay bajo el punto de la vista, con una sola consulta por índice.
    // Cuenta lo que está a no más de tolerancia píxeles: los nudos y las
    // fuentes por su punto, los tubos por su poligonal (ini, vértices, fin) y
    // las marcas por su rótulo vertical, a no más del doble. Una unión a la
    // distancia tapa los tubos, y una unión o un tubo tapan las marcas, aunque
    // su clase no cuente. Sin caja de búsqueda (transformación no invertible,
    // punto o tolerancia no finitos) no alcanza nada.
    TElementoMapa ElementoEn(const TTransformacion& t,
                             double tolerancia,
                             TPuntoVista p,
                             const TPrioridadClic& prioridad) const;

    // Lanza TExcepcion "[TMapaRed.GetListaDibujo]" con una vista no válida.
    TListaDibujo GetListaDibujo(const TVista& vista) const;

    // Clase de color (TClasesColor) de cada elemento del tipo "NODO", "EMBALSE"
    // o "TUBO" (éstos por el valor absoluto), en el orden de su lista, con el
    // valor de la variable en SI y los cortes de la escala en SI.
    std::vector<int> GetClasesColor(const std::string& tipo,
                                    const std::string& variable,
                                    const std::vector<double>& cortesSI) const;

private:
    const TIndiceEspacial& IndiceNodos() const;
    const TIndiceEspacial& IndiceFuentes() const;

    const TRed& red;
    TIndiceVersionado indiceNodos;
    TIndiceVersionado indiceFuentes;
};
