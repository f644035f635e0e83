#pragma once

#include "CalculoHidraulico/Friccion.h"

#include <span>

// Serie de cálculos de la misma red (pasos de un período extendido, cálculos
// repetidos de un diseño): el calculador guarda la solución de cada cálculo de
// la serie para el siguiente.
enum class TSerieCalculo : char
{
    Ninguna, // cálculo suelto: no parte de otro ni guarda el suyo
    Empieza, // primero de una serie: arranca como siempre y guarda su solución
    // Parte de la solución guardada del cálculo anterior de la serie (caudal
    // y estado de cada arco que siga en la vista) y guarda la suya. Si nada de
    // lo que entra cambió (arcos, nudos, demandas, cargas de las fuentes, datos
    // de los arcos, fluido y ecuación) y aquél convergió, no vuelve a calcular:
    // sus resultados son los del anterior.
    Sigue
};

// Prueba de convergencia del método del gradiente.
enum class TPruebaConvergencia : char
{
    // La de siempre: max|Q − Qant| < demanda base total/(700·arcos).
    CambioMaximo,
    // Cambio relativo de los caudales: Σ|Q − Qant| / Σ|Q| < tolerancia.
    CambioRelativo
};

struct TConvergencia
{
    TPruebaConvergencia prueba = TPruebaConvergencia::CambioMaximo;
    double tolerancia = 1e-4; // de CambioRelativo
};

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
    // Lugar del cálculo en una serie (los calculadores que no iteran lo ignoran).
    TSerieCalculo serie = TSerieCalculo::Ninguna;
    TConvergencia convergencia{};
    // Paso de una corrida por eventos (TCorridaEventos): la corrida lleva el
    // reloj y los estados de los enlaces; el calculador resuelve la vista en
    // el paso, con el nivel de cada tanque avanzado desde el paso anterior. Un
    // calculador con reloj propio (el toolkit) lo resuelve como un régimen
    // permanente en lugar de avanzar su reloj.
    bool porEventos = false;
};
