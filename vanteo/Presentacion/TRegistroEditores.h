#pragma once

#include <functional>
#include <map>
#include <string>

// Editores de propiedades de los elementos por tipo ("BOMBA", "VRP", "VBP",
// "VCC", "VPG", "VRC", "CHEQUE", "TUBO", "NODO", "TANQUE", "EMBALSE"): la
// herramienta de selección abre por aquí el editor del elemento pulsado. Las
// ventanas de propiedades se registran al crearse; sin editor registrado el
// tipo y el ID van a la barra de estado.
class TRegistroEditores
{
public:
    // Abre el editor del elemento; devuelve si hay que redibujar el mapa.
    using TEditor = std::function<bool(const std::string& id)>;

    void Registrar(const std::string& tipo, TEditor editor);
    bool Tiene(const std::string& tipo) const;
    // Lanza "[TRegistroEditores.Abrir]" si el tipo no tiene editor.
    bool Abrir(const std::string& tipo, const std::string& id) const;

private:
    std::map<std::string, TEditor> editores;
};
