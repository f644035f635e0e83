#pragma once

#include "Dibujo/Proyeccion.h"
#include "Dibujo/TListaDibujo.h"
#include "Dibujo/TTransformacion.h"

#include <string>
#include <vector>

class Riego;

// Listas de dibujo, etiquetas, textos del clic y puntos de las gráficas de un
// proyecto de riego, sin ventanas. decimal: el separador de los números que
// se muestran (el de la configuración regional).
namespace DibujoRiego
{
// Etiquetas de "Ver" / "Tubo" y "Ver" / "Nodo" (Ninguna: ningún elemento del
// grupo marcado).
enum class TEtiquetaTubo
{
    Ninguna,
    ID,
    Diametro,
    Longitud,
    Caudal,
};

enum class TEtiquetaNodo
{
    Ninguna,
    ID,
    LGH,
    Presion,
    Elevacion,
    Demanda,
};

std::string EtiquetaNodo(const Riego& riego, int posicion, TEtiquetaNodo tipo, char decimal);

std::string EtiquetaTubo(const Riego& riego, int tubo, TEtiquetaTubo tipo, char decimal);

// Vista en planta: tubos, nodos (estación, nodos de la red, terminales de los
// submódulos) y un punto oculto con la etiqueta de cada tubo en su mitad.
TListaDibujo Planta(const Riego& riego, TEtiquetaNodo nodo, TEtiquetaTubo tubo, char decimal);

// Vista en tres dimensiones de la red; con la red diseñada, también las líneas
// piezométricas y las verticales de cada nodo.
TListaDibujo Vista3D(const Riego& riego, const Proyeccion::TAngulos& angulos);

// Ángulos de giro del gráfico de un submódulo (rad).
struct TGiros
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// "Grafica 3D de los Submódulos" del submódulo k (0 ..).
TListaDibujo
Submodulo3D(const Riego& riego, int k, const Proyeccion::TAngulos& angulos, const TGiros& giros);

// Índice {lateral, nodo} del primer emisor de menor cabeza de presión del
// submódulo k, o {-1, -1} si no hay emisores.
std::pair<int, int> EmisorMenorPresion(const Riego& riego, int k);

// Texto del elemento bajo el píxel (px, py): submódulo, nodo o tubo, en ese
// orden; vacío si no hay ninguno.
std::string TextoClic(const Riego& riego,
                      const TListaDibujo& lista,
                      const TTransformacion& t,
                      double px,
                      double py,
                      char decimal);

// Puntos de las gráficas de los laterales y de los múltiples: las tres series
// "H [m]", "Z [m]" y "LGH [m]". Con "Presión" sólo se llena H; con "LGH y Z",
// Z y LGH.
struct TPuntos
{
    std::vector<std::pair<double, double>> h;
    std::vector<std::pair<double, double>> z;
    std::vector<std::pair<double, double>> lgh;
};

// Nodos del lateral l del submódulo k, en su orden (x: número del nodo).
TPuntos PuntosLateral(const Riego& riego, int k, int l, bool presion);

// El origen del submódulo k a distancia 0 y cada lateral a su distancia
// horizontal del origen.
TPuntos PuntosMultiple(const Riego& riego, int k, bool presion);

// Índice acotado a [0, cuantos): 0 si cae fuera (o si no hay ninguno).
int Acotar(int indice, int cuantos);
} // namespace DibujoRiego
