#pragma once

#include "CalculoHidraulico/Friccion.h"

#include <span>

// Paso de tiempo que se calcula y fluido con que se calcula. Se entrega al
// calculador en cada llamada: los cálculos no leen ningún reloj ni ninguna
// propiedad del agua del proceso, así que dos redes pueden calcularse una tras
// otra, o a la vez en dos hilos, sin estado compartido.
struct TPasoCalculo
{
    int indice = 0;      // paso que se calcula (0 en régimen permanente)
    int numeroPasos = 1; // pasos de la corrida
    double delta = 0.0;  // minutos entre un paso y el siguiente
    TFluido fluido{};    // viscosidad, gravedad y densidad relativa
    // Arranque en caliente: caudal de partida de cada arco de la vista (m³/s,
    // en su orden), p. ej. los del paso anterior; vacío, el arranque de
    // siempre (1 pie/s). Los datos son de quien llama y deben vivir durante el
    // cálculo. Los calculadores que no iteran lo ignoran.
    std::span<const double> caudalesIniciales{};
};
