#pragma once

#include "Comun/TListaBase.h"

// Lista de anexión: guarda los objetos en orden de llegada. Cursor desde 1
// (-1 sin fijar, 0 antes del primero, Count()+1 pasado el último).
class TAppendListAdapter : public TListaBase
{
public:
    TAppendListAdapter() = default;
    // Copia de otra lista de anexión (profunda o de referencias); otra clase falla.
    TAppendListAdapter(const TGenericLista& otra, bool profunda);

    bool IsSorted() const override { return false; }

    void SetSorted(bool) override {}

    void Add(TItem* item) override;
    void Add(std::unique_ptr<TItem> item) override;
    void Delete() override;
    void DeleteAt(int posicion) override;
    int Remove() override;
    int RemoveAt(int posicion) override;
    std::unique_ptr<TItem> Extraer() override;
    TItem* MoveTo(int posicion) override;
    TItem* Current() override;
    TItem* Find(const std::string& clave) override;
    TItem* Locate(const TItem& item) override;
    void Insert(TItem* item) override;
    void Insert(std::unique_ptr<TItem> item) override;

    int GetPosition() const override { return cursor; }

    TItem* BuscarSiguiente(const std::string& clave) override;
    TItem* BuscarAnterior(const std::string& clave) override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    void Last() override;
    void Prior() override;
    bool Bof() const override;
    void Clear() override;
    void Liberar() override;

private:
    void Anadir(TItem* item, std::unique_ptr<TItem> dueno);
    void Insertar(TItem* item, std::unique_ptr<TItem> dueno);

    bool HayActual() const { return cursor >= 1 && cursor <= Count(); }

    void ComprobarQuitable() const;
    void CursorTrasQuitar();

    int cursor = -1;
};
