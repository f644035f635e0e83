#pragma once

#include <string>
#include <vector>

// Lo que se dibuja, en coordenadas del mundo (m, ya proyectadas en las vistas
// en tres dimensiones): segmentos, marcas y textos, cada uno con un estilo que
// la ventana traduce a colores y trazos. El dibujo se hace por lotes de estilo.
enum class TEstiloLinea
{
    Tubo,             // azul, 2 px
    Piezometrica,     // rojo, 1 px
    VerticalPunteada, // rojo punteado
    Multiple,         // rojo, 2 px
    MultipleH,        // azul, 1 px
    Lateral,          // verde, 1 px
    LateralH,         // azul, 1 px
    VerticalAzul,     // azul, 1 px
};

enum class TSimbolo
{
    Estacion,      // círculo rojo de 6
    NodoRed,       // círculo amarillo de 4
    Submodulo,     // rectángulo azul de 10 × 5
    PuntoRojo,     // círculo rojo pequeño (cota piezométrica)
    Entrada,       // entrada del submódulo, punto grande
    EmisorCritico, // emisor de menor presión
    Oculto,        // sólo lleva una etiqueta (punto medio de un tubo)
};

// Qué es una marca, para el clic: el submódulo k (0 ..), el nodo en una
// posición (1 ..) o el tubo i (0 ..).
enum class TTipoElemento
{
    Ninguno,
    Submodulo,
    Nodo,
    Tubo,
};

struct TSegmento
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    TEstiloLinea estilo = TEstiloLinea::Tubo;
    int elemento = -1; // tubo de la red, para el clic
};

struct TMarca
{
    double x = 0.0;
    double y = 0.0;
    TSimbolo simbolo = TSimbolo::NodoRed;
    TTipoElemento tipo = TTipoElemento::Ninguno;
    int elemento = -1;
    std::string etiqueta; // vacía: sin etiqueta
};

struct TExtension
{
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    bool vacia = true;

    void Agregar(double x, double y);
};

class TListaDibujo
{
public:
    void AgregarSegmento(const TSegmento& s);

    void AgregarMarca(TMarca m);

    const std::vector<TSegmento>& Segmentos() const { return segmentos_; }

    const std::vector<TMarca>& Marcas() const { return marcas_; }

    const TExtension& Extension() const { return extension_; }

    bool Vacia() const { return segmentos_.empty() && marcas_.empty(); }

    void Reservar(std::size_t segmentos, std::size_t marcas);

private:
    std::vector<TSegmento> segmentos_;
    std::vector<TMarca> marcas_;
    TExtension extension_;
};
