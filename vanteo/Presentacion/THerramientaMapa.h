#pragma once

#include "Mapa/TTransformacion.h"

#include <memory>
#include <string>

class TControlGUI;
class TPreguntas;

// Herramientas de edición del mapa: cada una decide qué hace un clic. Las
// búsquedas van en píxeles del lienzo (tolerancia 5 píxeles al insertar y
// borrar, el tamaño de los nudos al seleccionar); las preguntas al usuario
// pasan por TPreguntas. Un fallo se relanza con el mensaje de la herramienta
// ("No se pudo crear el nodo"...) y la causa.
class THerramientaMapa
{
public:
    THerramientaMapa(TControlGUI& gui_, TPreguntas& preguntas_)
        : gui(gui_)
        , preguntas(preguntas_)
    {
    }

    virtual ~THerramientaMapa() = default;
    THerramientaMapa(const THerramientaMapa&) = delete;
    THerramientaMapa& operator=(const THerramientaMapa&) = delete;

    // Actúa sobre un clic en el píxel dado. Devuelve si hay que redibujar el mapa.
    virtual bool Clic(TPuntoVista pixel) = 0;

    // Si un clic fallido redibuja el mapa (casi todas).
    virtual bool RedibujaTrasFallo() const { return true; }

    // El arrastre del ratón acerca el mapa con esta herramienta.
    virtual bool PermiteZoomArrastre() const { return false; }

    // Si la herramienta dibuja por tramos (tubo, válvula, bomba, polígono):
    // al pulsarla empieza un dibujo nuevo.
    virtual bool Dibuja() const { return false; }

    // Si la herramienta acabó su trabajo y la ventana vuelve a "Seleccionar
    // Objeto" (el polígono de zona cerrado).
    virtual bool Terminada() const { return false; }

protected:
    TControlGUI& gui;
    TPreguntas& preguntas;
};

// Las once herramientas, por el nombre de su botón: "BtnNormal", "BtnNodo",
// "BtnEmbalse", "BtnTanque", "BtnTubo", "BtnValvula", "BtnBomba", "BtnBorrar",
// "BtnPoligono", "BtnLabel", "BtnZoomIn", "BtnZoomOut" (nula para un nombre desconocido).
std::unique_ptr<THerramientaMapa>
CrearHerramienta(const std::string& boton, TControlGUI& gui, TPreguntas& preguntas);

// Un clic sobre el mapa con la herramienta dada (nula: ninguna pulsada, que es
// "[TFORMenu.DrawNetMouseDown]\nEstado No Definido."). Redibuja el mapa tras el
// clic, aun si falló, salvo en los casos en que la herramienta no lo hace; el
// fallo se relanza para la ventana.
void ClicMapa(TControlGUI& gui, THerramientaMapa* herramienta, TPuntoVista pixel);
