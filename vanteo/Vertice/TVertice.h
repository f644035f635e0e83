#pragma once

#include "Vertice/TUnion.h"

#include <string>

// Punto intermedio de dibujo de un tubo. Vive en el grafo de vértices, nunca
// en el grafo hidráulico; sólo responde a "X", "Y", "Z".
class TVertice : public TUnion
{
public:
    TVertice(std::string id, TGrafo* owner, std::string tuboID, double x, double y, double z);

    const std::string& GetTuboID() const { return tuboID; }

    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

private:
    std::string tuboID;
};
