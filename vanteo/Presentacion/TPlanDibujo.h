#pragma once

#include "Comun/CanalesColor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Lo que hay que pintar del mapa en una vista, ya en píxeles y agrupado por
// color, en el orden de dibujo: tubos, nudos, embalses, tanques, válvulas,
// bombas y rótulos. La ventana sólo lo recorre con su pintor.
struct TPlanDibujo
{
    struct TTrazo
    {
        float x1, y1, x2, y2;
    };

    // Trazos de un color y un grosor.
    struct TLoteLineas
    {
        TColor color = 0;
        int grosor = 1;
        std::vector<TTrazo> trazos;
    };

    // Puntas de flecha de un color: tres vértices por punta.
    struct TLoteFlechas
    {
        TColor color = 0;
        std::vector<float> vertices; // x0, y0, x1, y1, x2, y2 por punta
    };

    enum class TForma
    {
        Circulo,    // nudos: diámetro tamano
        Rectangulo, // embalses: 10 x 5
        Rombo,      // tanques: 8 x 6
    };

    struct TLotePuntos
    {
        TColor color = 0;
        TForma forma = TForma::Circulo;
        std::vector<float> xy; // centros
    };

    struct TSimbolo
    {
        float x, y;
        bool bomba; // si no, válvula
    };

    struct TRotulo
    {
        float x, y;
        std::string texto;
    };

    std::vector<TLoteLineas> lineas;
    std::vector<TLoteFlechas> flechas;
    std::vector<TLotePuntos> puntos;
    std::vector<TSimbolo> simbolos;
    int tamanoNodo = 4;
    int tamanoSimbolo = 5;
    std::vector<TRotulo> rotulos;
    // Un trazo rojo del borrador de un tubo o polígono en curso.
    std::vector<TTrazo> borrador;

    // Firma: elementos pintados y suma de sus colores.
    std::size_t elementos = 0;
    std::uint64_t sumaColores = 0;
    // El nivel de detalle dejó fuera elementos, puntas o rótulos.
    bool adelgazado = false;
};
