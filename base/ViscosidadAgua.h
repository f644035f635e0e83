#pragma once

// Viscosidad cinemática del agua (m²/s) para una temperatura en °C: la tabla
// cada 5 °C de 0 a 100 cuando la temperatura redondeada cae en ella, si no el
// polinomio de cuarto grado. La comparten Fluvanta y Sarvel.
double ViscosidadAgua(double temperatura);
