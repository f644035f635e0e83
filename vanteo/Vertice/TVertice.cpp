#include "Vertice/TVertice.h"

#include "Comun/Excepciones.h"

namespace
{
constexpr const char* kUnidad = "Vertice/Vertice";
}

TVertice::TVertice(std::string id, TGrafo* owner, std::string tuboID_, double x, double y, double z)
    : TUnion(std::move(id), owner, x, y, z)
    , tuboID(std::move(tuboID_))
{
}

double TVertice::GetValorVariable(const std::string& variable) const
{
    const double* c = Coordenada(variable);
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida en TVertice", kUnidad);
    return *c;
}

double TVertice::GetValorVariableEn(const std::string& variable, int) const
{
    return GetValorVariable(variable);
}

void TVertice::SetValorVariable(const std::string& variable, double valor)
{
    double* c = Coordenada(variable);
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida en TVertice", kUnidad);
    *c = valor;
}
