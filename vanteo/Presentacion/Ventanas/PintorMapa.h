#pragma once

#include "Presentacion/TPlanDibujo.h"

class QPainter;

// Pinta un plan del mapa: los tubos por lotes de color, las puntas de flecha,
// nudos (círculos), embalses (rectángulos de 10 x 5), tanques (rombos de
// 8 x 6), válvulas (dos triángulos) y bombas (disco y rectángulo) en blanco con
// borde negro, y los rótulos en negro sobre blanco. No decide nada: todo está
// en el plan.
void PintarPlan(QPainter& pintor, const TPlanDibujo& plan);

// El borrador rojo de un tubo o polígono en curso.
void PintarBorrador(QPainter& pintor, const TPlanDibujo& plan);
