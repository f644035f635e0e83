#pragma once

#include "Comun/TListaBase.h"

// Lista ordenada: puede mantener sus objetos ordenados por clave (orden
// ordinal de bytes) y buscarlos por bisección. Cursor desde 0 (-1 sin fijar)
// y un contador de los objetos añadidos que sella Consecutivo.
class TListaOrdenadaAdapter : public TListaBase
{
public:
    TListaOrdenadaAdapter() = default;
    // Copia de otra lista ordenada (profunda o de referencias); otra clase falla.
    TListaOrdenadaAdapter(const TGenericLista& otra, bool profunda);

    bool IsSorted() const override { return ordenada; }

    void SetSorted(bool valor) override;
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

    int GetPosition() const override { return cursor + 1; }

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
    void Anadir(TItem* item, std::unique_ptr<TItem> dueno, bool sellar);
    std::size_t PosicionOrdenada(const std::string& clave) const;
    std::size_t PosicionBuscada(const std::string& clave) const; // Tamano() si no está

    bool HayActual() const { return cursor >= 0 && cursor < Count(); }

    void CursorTrasQuitar();

    bool ordenada = false;
    int cursor = -1;
    int contador = 0;
};
