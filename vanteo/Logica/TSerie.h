#pragma once

#include "Comun/TItem.h"

#include <string>
#include <vector>

// Un valor medido: hora del día en minutos (0 <= tiempo < 1440) y valor en la
// unidad en que se muestra la variable. Su clave es su posición en la serie.
class TValorItem : public TItem
{
public:
    // Una hora fuera del día es un contrato roto (Logica/ValorItem).
    TValorItem(std::string id, int tiempo, double valor);

    int GetTiempo() const { return tiempo; }

    double GetValor() const { return valor; }

private:
    int tiempo;
    double valor;
};

// Una serie medida: un día de valores de una variable en un elemento, en el
// orden en que se añadieron (no por hora).
class TSerie : public TItem
{
public:
    TSerie(std::string id,
           std::string descripcion,
           std::string tipo,
           std::string variable,
           std::string objeto);

    std::string GetDescripcion() const override { return descripcion; }

    const std::string& GetTipo() const { return tipo; }

    const std::string& GetVariable() const { return variable; }

    const std::string& GetObjeto() const { return objeto; }

    const std::vector<TValorItem>& GetValores() const { return valores; }

    void AddValor(int tiempo, double valor);

private:
    std::string descripcion;
    std::string tipo;
    std::string variable;
    std::string objeto;
    std::vector<TValorItem> valores;
};
