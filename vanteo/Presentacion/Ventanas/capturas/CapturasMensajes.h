#pragma once

#include <QString>

class TControlGUI;
class TFORMenu;

// Capturas sobre una red pequeña con IDs de texto: el mapa con su leyenda, la
// gráfica de "Hora Fija" con los IDs como categorías, "Controles y Reglas" con
// un error, el mensaje de las uniones desconectadas (y el mapa que las
// resalta) y un diálogo estándar de Qt en español.
void CapturasMensajes(TControlGUI& gui, TFORMenu& menu, const QString& carpeta);
