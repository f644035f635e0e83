#pragma once

#include "Comun/TItem.h"

#include <string>

class TGrupo;

// Acción de un escenario: una operación ("SUMA", "RESTA", "MULTIPLICACION",
// "DIVISION" o "SUSTITUCION") con un valor (en SI) sobre una variable de cada
// miembro de un grupo del escenario.
class TAccion : public TItem
{
public:
    TAccion(std::string id,
            std::string grupo,
            std::string variable,
            std::string operador,
            double valor);

    // "AL Grupo <g> :<operador> <valor> a <variable>".
    std::string GetDescripcion() const override;
    void Modificar(std::string grupo, std::string variable, std::string operador, double valor);
    // Aplica la operación al grupo; un fallo sale como "\n<causa>[TAccion.Ejecutar]:".
    void Ejecutar(TGrupo& grupo) const;

    const std::string& GetGrupo() const { return grupo; }

    const std::string& GetVariable() const { return variable; }

    const std::string& GetOperador() const { return operador; }

    double GetValor() const { return valor; }

private:
    std::string grupo;
    std::string variable;
    std::string operador;
    double valor;
};
