#pragma once

// Paso de tiempo que se calcula. Se entrega al calculador en cada llamada: los
// cálculos no leen ningún reloj del proceso, así que dos redes pueden
// calcularse una tras otra, o a la vez en dos hilos, sin estado compartido.
struct TPasoCalculo
{
    int indice = 0;      // paso que se calcula (0 en régimen permanente)
    int numeroPasos = 1; // pasos de la corrida
    double delta = 0.0;  // minutos entre un paso y el siguiente
};
