/*
 * Drawing point of a pipe that stores its pipe ID and answers only to "X", "Y" and "Z", with
 * assertion messages naming TVertice.
 */
#include "Vertice/TVertice.h"

#include "Comun/Excepciones.h"

namespace
{
constexpr const char* kUnidad = "Vertice/Vertice";
}

TVertice::TVertice(
    std::string id_, TGrafo* owner_, std::string tuboID_, double x_, double y_, double z_)
    : TUnion(std::move(id_), owner_, x_, y_, z_)
    , tuboID(std::move(tuboID_))
{
}

double TVertice::GetValorVariable(const std::string& variable) const
{
    const double* c = Coordenada(variable);
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida en TVertice", kUnidad);
    return *c;
}

// The time index is ignored, as for unions.
double TVertice::GetValorVariableEn(const std::string& variable, int) const
{
    return GetValorVariable(variable);
}

// Goes through the non-const lookup, so writing X or Y notifies the owning graph.
void TVertice::SetValorVariable(const std::string& variable, double valor_)
{
    double* c = Coordenada(variable);
    Asegurar(c != nullptr, "La variable " + variable + " NO esta definida en TVertice", kUnidad);
    *c = valor_;
}
