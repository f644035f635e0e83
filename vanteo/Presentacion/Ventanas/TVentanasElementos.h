#pragma once

class TControlGUI;
class TFORMenu;

// Enciende y conecta en la ventana principal las entradas de "GRUPOS",
// "Buscador", "Editar Vertices" y "MATERIALES".
void ConectarVentanasElementos(TFORMenu& menu, TControlGUI& gui);
