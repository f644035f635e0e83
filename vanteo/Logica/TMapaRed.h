#pragma once

#include "Mapa/TIndiceVersionado.h"
#include "Mapa/TVista.h"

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
