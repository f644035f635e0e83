#pragma once

#include <memory>
#include <string>

// Objeto con clave de texto: la base de casi todo objeto del sistema
// (elementos de red, unidades, variables, grupos, escenarios, tablas...).
class TItem
{
public:
    // Lanza TExcepcion "[TItem.Init]: Imposible crear TItem sin ID" con clave vacía.
    explicit TItem(std::string id);
    TItem(const TItem& otro) = default;
    TItem& operator=(const TItem&) = delete;
    virtual ~TItem() = default;

    // Copia polimórfica: un objeto de la misma clase con la misma clave.
    virtual std::unique_ptr<TItem> Copia() const;

    // Texto de una línea que describe el objeto (por omisión, su clave).
    virtual std::string GetDescripcion() const { return id; }

    const std::string& GetID() const { return id; }

    int GetConsecutivo() const { return consecutivo; }

    void SetConsecutivo(int valor) { consecutivo = valor; }

protected:
    // Cambia la clave; sólo para subclases que renombran antes de entrar en listas.
    void CambiarID(std::string nuevo);

private:
    std::string id;
    int consecutivo = 0;
};
