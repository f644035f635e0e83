#pragma once

#include "Mapa/TTransformacion.h"

// Distancia del punto p al segmento a-b (la perpendicular si su pie cae dentro,
// si no la distancia al extremo más cercano). Es la prueba exacta de las
// búsquedas de arcos y marcas: el índice espacial sólo reduce los candidatos.
double DistanciaASegmento(TPuntoVista p, TPuntoVista a, TPuntoVista b);
