#pragma once

#include "Logica/TOyenteRed.h"
#include "Presentacion/TTablaEdicion.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TControlGUI;
class THidraObjeto;

// Lo que deja una alta o una baja: el mensaje para el usuario (vacío si fue
// bien) y los elementos nuevos, que las tablas que los admiten añaden al final.
// Las filas de los elementos quitados de la red quedan vacías (FilasVacias).
struct TResultadoEdicion
{
    std::string mensaje;
    std::vector<THidraObjeto*> nuevos;
};

// La edición de la red en tablas durante una visita a la ventana: las tablas
// de cada tipo (hechas la primera vez que se piden), las altas y bajas, que
// actúan en la red en el momento, y la grabación de las ediciones en el orden
// nodos, embalses, tubos, VRP, VBP, VCC, VPG, VRC, cheques, bombas y tanques.
// Escucha la red mientras vive: un elemento quitado o sustituido cambia su fila
// en cada tabla.
class TEdicionRed : public TOyenteRed
{
public:
    explicit TEdicionRed(TControlGUI& gui);
    ~TEdicionRed() override;
    TEdicionRed(const TEdicionRed&) = delete;
    TEdicionRed& operator=(const TEdicionRed&) = delete;

    TTablaEdicion& Tabla(const std::string& tipo);
    // La tabla si ya está hecha; nula si no.
    TTablaEdicion* TablaHecha(const std::string& tipo) const;

    // Altas. Unión: con el siguiente ID, todo 0 y el patrón "0"; queda en la
    // lista de las uniones agregadas. Tubo: entre las dos últimas uniones
    // agregadas (la última como NODO1) o, si faltan, las últimas de la red.
    TResultadoEdicion AgregarNodo();
    TResultadoEdicion AgregarEmbalse();
    TResultadoEdicion AgregarTubo();
    // En el tubo simple dado o, sin él, en un tubo nuevo (como AgregarTubo).
    TResultadoEdicion AgregarValvula(const std::string& tipo,
                                     const std::optional<std::string>& tubo);
    TResultadoEdicion AgregarBomba(const std::optional<std::string>& tubo);
    // IDs de los tubos simples (sin válvula ni bomba), para "Crear Válvula".
    std::vector<std::string> TubosSimples() const;

    // Baja del elemento de la fila de la tabla del tipo. Si la fila debe
    // desaparecer queda vacía.
    TResultadoEdicion Eliminar(const std::string& tipo, int fila);

    // Graba las tablas hechas en su orden y devuelve los mensajes de las filas que fallaron.
    std::vector<std::string> Grabar();
    int CountFilasEditadas() const;

    const std::vector<std::string>& GetUnionesAgregadas() const { return agregadas; }

    void ElementoQuitado(const THidraObjeto& elemento) override;
    void ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) override;

private:
    // Tubo nuevo entre las uniones de la regla de AgregarTubo (con ademas
    // hecho sobre él en la misma alta); su ID, o el mensaje.
    TResultadoEdicion NuevoTubo(const std::function<void(const std::string&)>& ademas,
                                const std::string& nombre);
    TResultadoEdicion NuevaUnion(bool embalse);

    TControlGUI& gui;
    std::map<std::string, std::unique_ptr<TTablaEdicion>> tablas;
    std::vector<std::string> agregadas;
};
