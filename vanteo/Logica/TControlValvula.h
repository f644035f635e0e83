#pragma once

#include <memory>
#include <string>

class TGrafo;
class TValvula;
struct TParametrosValvula;

// Fábrica de válvulas por código de tipo ("VRP", "VCC", "VPG", "VRC", "CHEQUE", "VBP", "VSP").
class TControlValvula
{
public:
    static TControlValvula& Instance();

    static bool EsTipoValido(const std::string& tipo);

    // Nudos iguales: "[TControLValvula.CrearValvula]\nLos ID deben ser diferentes";
    // un tipo desconocido: "[TControLValvula.CrearValvula]\nEl tipo de válvula <tipo> no es
    // válido".
    std::unique_ptr<TValvula>
    CrearValvula(const std::string& tipo, TGrafo& grafo, const TParametrosValvula& p) const;
};
