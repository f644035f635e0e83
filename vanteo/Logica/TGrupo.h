#pragma once

#include "Vertice/THidraObjeto.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Clave de orden de un grupo: su nombre y cómo sacar el valor de un miembro.
struct TClaveOrden
{
    std::string clave;
    std::function<double(const TAgrupableItem&)> valor;
};

// Conjunto con nombre de elementos de red de un tipo, sobre el que se listan,
// ordenan y cambian valores todos a la vez. Los miembros son referencias a
// objetos que el grupo no posee; quien los libera (la red) avisa antes para
// que el grupo los suelte (TControlGrupo). Un grupo es a su vez agrupable: las
// cinco operaciones se aplican a cada miembro, en el orden de los miembros.
class TGrupo : public TAgrupableItem
{
public:
    static constexpr int kRojo = 255; // rojo + 256·verde + 65536·azul

    explicit TGrupo(std::string id, std::string descripcion = "", std::string tipo = "ITEM");
    TGrupo(const TGrupo&) = delete;
    TGrupo& operator=(const TGrupo&) = delete;

    // Inserta en el orden de los IDs (detrás de los de igual ID) y devuelve la
    // posición desde 1. No comprueba duplicados.
    int Add(TAgrupableItem* item);

    // Para llenar un grupo grande: añadir al final y ordenar una vez.
    void AddAlFinal(TAgrupableItem* item) { miembros.push_back(item); }

    bool Contains(const TAgrupableItem* item) const;

    // Pone el miembro en la posición dada (desde 0; más allá, al final), sin
    // mirar el orden de los IDs: devuelve un miembro a donde estaba.
    void Insertar(std::size_t posicion, TAgrupableItem* item)
    {
        miembros.insert(miembros.begin()
                            + static_cast<std::ptrdiff_t>(std::min(posicion, miembros.size())),
                        item);
    }

    int Count() const { return static_cast<int>(miembros.size()); }

    // i desde 1: "Index debe ser mayor o igual a 1" / "Index debe ser menor que " n.
    TAgrupableItem* Get(int i) const;

    const std::vector<TAgrupableItem*>& Miembros() const { return miembros; }

    void Clear();

    // Cursor.
    void First() { cursor = 0; }

    void Next() { ++cursor; }

    void Prior() { --cursor; }

    void Last() { cursor = Count() - 1; }

    bool Eof() const { return miembros.empty() || cursor >= Count(); }

    bool Bof() const { return miembros.empty() || cursor < 0; }

    TAgrupableItem* Current() const;

    // Reordena de forma estable: "ID", "Consecutivo" y las claves de la clase
    // (ascendente por el valor de cada miembro); otra clave no cambia nada.
    void SortBy(const std::string& clave);
    // Las claves de valor de la clase, sin "ID" ni "Consecutivo".
    std::vector<std::string> GetClavesOrden() const;

    // "SUMA", "RESTA", "MULTIPLICACION", "DIVISION" o "SUSTITUCION" sobre cada
    // miembro. La división por 0 se rechaza antes de tocar ningún miembro; el
    // fallo de un miembro detiene el recorrido (los anteriores quedan cambiados).
    void AplicarOperacion(const std::string& operacion, const std::string& variable, double valor);
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor);

    void AplicarSuma(const std::string& variable, double valor) override;
    void AplicarResta(const std::string& variable, double valor) override;
    void AplicarMultiplicacion(const std::string& variable, double valor) override;
    void AplicarDivision(const std::string& variable, double valor) override;
    void AplicarSustitucion(const std::string& variable, double valor) override;

    const std::string& GetNombre() const { return nombre; }

    void SetNombre(std::string n) { nombre = std::move(n); }

    std::string GetDescripcion() const override { return descripcion; }

    void SetDescripcion(std::string d) { descripcion = std::move(d); }

    const std::string& GetTipo() const { return tipo; }

    int GetColor() const { return color; }

    void SetColor(int c) { color = c; }

    // Si un elemento puede ser miembro de un grupo de este tipo.
    bool Admite(const TAgrupableItem& item) const;

    // Los miembros en orden (copia).
    std::vector<TAgrupableItem*> GetLista() const { return miembros; }

    // Una línea "ID = <id>" por miembro.
    void SaveToFile(const std::string& archivo) const;

    // Quita (o cambia por otro) el miembro dado; devuelve si estaba.
    bool Quitar(const TAgrupableItem* item);
    bool Reemplazar(const TAgrupableItem* viejo, TAgrupableItem* nuevo);
    // Ordena los miembros por ID de forma estable.
    void OrdenarPorID();

protected:
    virtual void ClavesOrden(std::vector<TClaveOrden>& claves) const;

private:
    std::string nombre;
    std::string descripcion;
    std::vector<TAgrupableItem*> miembros;
    int cursor = -1;
    int color = kRojo;
    std::string tipo;
};

// Tipos de elemento de los grupos, con la clase de cada uno.
bool EsTipoGrupo(const std::string& tipo);
// Si el elemento es de la clase que el tipo admite ("ITEM" admite todo).
bool AdmiteTipo(const std::string& tipo, const TAgrupableItem& item);
// Grupo vacío de la clase del tipo; un tipo desconocido lanza.
std::unique_ptr<TGrupo>
CrearGrupo(const std::string& tipo, const std::string& id, const std::string& descripcion);
