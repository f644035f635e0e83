#pragma once

#include <string>
#include <vector>

// Conjunto de diámetros comerciales con nombre (su ID), guardado con la red:
// los diámetros en metros en el orden en que se dieron.
class TDiameterClass
{
public:
    TDiameterClass(std::string id_, std::string descripcion_, std::vector<double> diametros_)
        : id(std::move(id_))
        , descripcion(std::move(descripcion_))
        , diametros(std::move(diametros_))
    {
    }

    const std::string& GetID() const { return id; }

    const std::string& GetDescripcion() const { return descripcion; }

    void SetDescripcion(std::string d) { descripcion = std::move(d); }

    std::vector<double> GetDiametros() const { return diametros; }

    void SetDiametros(std::vector<double> d) { diametros = std::move(d); }

    int Count() const { return static_cast<int>(diametros.size()); }

private:
    std::string id;
    std::string descripcion;
    std::vector<double> diametros;
};
