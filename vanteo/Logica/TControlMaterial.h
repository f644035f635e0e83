#pragma once

#include "Comun/TGenericLista.h"

#include <memory>
#include <string>

class TGenericMatrix;

// Tabla fija de materiales de tubería con su rugosidad absoluta en mm, en una
// lista ordenada por nombre (orden ordinal de bytes; los repetidos se conservan).
class TControlMaterial
{
public:
    // Instancia del proceso, creada al primer uso.
    static TControlMaterial& GetInstance();

    // Con los veinte materiales de la tabla.
    TControlMaterial();
    TControlMaterial(const TControlMaterial&) = delete;
    TControlMaterial& operator=(const TControlMaterial&) = delete;

    // Inserta en su lugar por nombre. Una rugosidad negativa o no finita lanza
    // "[TControlMaterial.AddMaterial]:\n..." y no añade nada.
    void AddMaterial(const std::string& nombre, double rugosidad);

    // Dos columnas, una fila por material en el orden de la lista: nombre y
    // rugosidad en mm escrita en la forma general de los números.
    void GetMatrizMateriales(TGenericMatrix& matriz) const;

    // Rugosidad en mm. Un nombre ausente lanza
    // "[TControlMaterial.GetRugosidad]:\nEl material <nombre> No está definido".
    double GetRugosidad(const std::string& nombre) const;

    const TGenericLista& GetMateriales() const { return *materiales; }

private:
    std::unique_ptr<TGenericLista> materiales;
};
