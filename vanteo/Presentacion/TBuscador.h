#pragma once

#include "Presentacion/TControlGUI.h"

#include <string>
#include <vector>

// Lo que hace el buscador de elementos sin ventanas: los IDs de cada tipo en
// el orden de los IDs del programa, la posición en el mapa del elemento
// elegido y los ajustes del marcador que la señala en el mapa.
class TBuscador
{
public:
    static constexpr double kSinPosicion = -1e8;

    explicit TBuscador(TControlGUI& gui);

    // "TUBO", "NODO", "EMBALSE", "TANQUE", "BOMBA", "VALVULA", "VERTICE".
    static const std::vector<std::string>& GetTipos();
    // Formas ("Circulo"...) y colores básicos ("Azul"...) con su número.
    static const std::vector<std::string>& GetFormas();
    static const std::vector<std::pair<std::string, TColor>>& GetColores();

    // Los IDs del tipo, ordenados una vez.
    std::vector<std::string> GetIDs(const std::string& tipo) const;
    // Posición del elemento en las unidades del mapa: la suya; la del vértice
    // del medio (⌊n/2⌋ + 1 de n) en tubos, válvulas y bombas con vértices; el
    // punto medio de sus extremos si no tienen.
    TPuntoVista Ubicar(const std::string& tipo, const std::string& id) const;

    // Estado de partida: tipo "TUBO", sin posición, marcador por omisión, y
    // señala el primer tubo.
    void Abrir();
    // Lista el tipo y señala su primer elemento (lista vacía: sin marcador).
    void ElegirTipo(const std::string& tipo);
    // Señala el elemento de la fila (desde 0) de la lista.
    void Elegir(int fila);

    void SetForma(int forma) { ajustes.forma = forma; }

    void SetCentro(TColor c) { ajustes.centro = c; }

    void SetExterior(TColor c) { ajustes.exterior = c; }

    void SetGradiente(bool g) { ajustes.gradiente = g; }

    // "Aceptar": sólo con una posición señalada. Un tiempo no vacío k (entero
    // mayor que 0) pone el periodo en 2k segundos; después vuelve a mostrar el
    // marcador con todos los ajustes. Un tiempo no válido lanza sin cambiar nada.
    void Aceptar(const std::string& tiempo);
    // Al cerrar: el marcador se apaga.
    void Cerrar();

    const std::string& GetTipo() const { return tipo; }

    const std::vector<std::string>& GetLista() const { return ids; }

    bool HayPosicion() const { return posicion.x != kSinPosicion; }

    TPuntoVista GetPosicion() const { return posicion; }

    const TMarcador& GetAjustes() const { return ajustes; }

private:
    void Senalar(const std::string& id);

    TControlGUI& gui;
    std::string tipo = "TUBO";
    std::vector<std::string> ids;
    TPuntoVista posicion{kSinPosicion, kSinPosicion};
    TMarcador ajustes;
};
