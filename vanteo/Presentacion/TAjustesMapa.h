#pragma once

#include "Comun/CanalesColor.h"
#include "Mapa/TExtension.h"

// Ajustes de la vista del mapa, con sus valores al arrancar el programa. Viven
// mientras el programa corre: no se guardan en el archivo de red.
struct TAjustesMapa
{
    // Colorear por la variable mostrada de cada tipo (si no, negro o el resalte).
    bool colorearNodos = true;
    bool colorearFuentes = true; // embalses y tanques
    bool colorearTubos = true;
    // Rótulos de cada tipo (los tanques siguen a los embalses).
    bool rotulosNodos = false;
    bool rotulosFuentes = true;
    bool rotulosTubos = false;
    // Los rótulos muestran el ID en lugar del valor.
    bool rotuloID = false;
    // Resaltar en rojo los miembros del grupo "GRUPO_ESPECIAL".
    bool resaltarEspecial = false;
    // Superficie o curvas de las propiedades de los nudos.
    bool superficie = false;
    // Leyenda de los colores de nudos y tubos sobre el mapa (y en sus imágenes).
    bool leyenda = true;

    int tamanoNodo = 4; // píxeles; también la tolerancia de la selección
    int tamanoSimbolo = 5;
    int anchoFlecha = 7;
    int altoFlecha = 6;
    int grosorTubo = 1;
    int tamanoTextoEjes = 12;

    int nivelesContorno = 20;
    int intervalosX = 25;
    int intervalosY = 25;
    int transparencia = 40;
    TColor colorInicio = 255;
    TColor colorMedio = 65535;
    TColor colorFin = 16711680;
    // Color detrás del mapa (blanco).
    TColor colorFondo = 16777215;

    // Valores con que empieza un tubo (o una válvula) dibujado en el mapa, en
    // metros; su longitud es la dibujada.
    double diametroNuevo = 0.3;
    double rugosidadNueva = 0.0001;

    // Extensión de la vista (unidades del mapa): esquinas de los puntos de extensión.
    TExtension extensionVista{0.0, 1000.0, 0.0, 1000.0};
};
