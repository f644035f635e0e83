#pragma once

#include "Comun/TGenericLista.h"
#include "Comun/TSecuenciaItems.h"

#include <vector>

// Almacén compartido por las dos clases de lista: la secuencia y los objetos
// propios que se quitaron sin liberar.
class TListaBase : public TGenericLista
{
public:
    int Count() const override { return static_cast<int>(secuencia.Tamano()); }

    std::string NextID() const override { return std::to_string(Count() + 1); }

    bool Contains(const std::string& clave) const override;

    void SaveToFile(const std::string& archivo) const override;

    TItem* En(int posicion) const override;

protected:
    void Agregar(std::size_t pos, TItem* item, std::unique_ptr<TItem> dueno);
    // Quita sin liberar: un objeto propio se guarda hasta destruir la lista.
    void QuitarSinLiberar(std::size_t pos);
    void QuitarLiberando(std::size_t pos);
    void VaciarSinLiberar();
    void CopiarDe(const TListaBase& otra, bool profunda);

    TSecuenciaItems secuencia;
    std::vector<std::unique_ptr<TItem>> retirados;
};
