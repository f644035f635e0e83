#pragma once

#include "Comun/TGenericLista.h"
#include "Mapa/Geometria.h"
#include "Mapa/TIndiceVersionado.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TArco;
class TGenericListFactory;
class TGeneric_ARI_Calculator;
class TUnion;

// Sentido de un recorrido ordenado por el flujo.
enum class TSentidoRecorrido
{
    AguasAbajo, // cada unión después de todas las de aguas arriba
    AguasArriba // cada unión después de todas las de aguas abajo
};

// Grafo de uniones y arcos: dueño de ambos, en listas ordenadas por ID.
//
// Invariantes: un arco del grafo tiene sus dos extremos en el grafo y
// distintos; una unión sólo se borra sin arcos; una alta fallida deja el grafo
// como estaba; el grafo sólo libera elementos al borrarlos o al destruirse.
class TGrafo
{
public:
    // Las listas se crean ordenadas con la fábrica dada (que debe ser de listas
    // ordenadas para que el recorrido salga en orden de ID).
    explicit TGrafo(const TGenericListFactory& fabrica);
    virtual ~TGrafo();
    TGrafo(const TGrafo&) = delete;
    TGrafo& operator=(const TGrafo&) = delete;

    // Altas: el grafo pasa a ser el dueño. Si fallan, el elemento se destruye y
    // el grafo no cambia.
    TUnion* AddUnion(std::unique_ptr<TUnion> u);
    TArco* AddArco(std::unique_ptr<TArco> a);
    // Bajas: liberan el elemento (un arco se suelta de sus uniones).
    void DelUnion(const std::string& id);
    void DelArco(const std::string& id);
    // Bajas sin liberar (para volver a dar de alta el mismo objeto): la unión
    // debe estar sin arcos; el arco sale suelto de sus uniones.
    std::unique_ptr<TUnion> ExtraerUnion(const std::string& id);
    std::unique_ptr<TArco> ExtraerArco(const std::string& id);

    // Búsquedas por ID (UnionNotFound / ArcoNotFound cuando falta).
    TUnion* GetUnion(const std::string& id) const;
    TArco* GetArco(const std::string& id) const;
    bool ExisteUnion(const std::string& id) const;
    bool ExisteArco(const std::string& id) const;

    // Recorrido con el cursor de cada lista.
    void FirstArco();
    void NextArco();
    bool EOFArco() const;
    TArco* GetArco() const;
    void FirstUnion();
    void NextUnion();
    bool EOFUnion() const;
    TUnion* GetUnion() const;

    int GetCountArcos() const;
    int GetcountUniones() const;

    TGenericLista& GetListaArcos() const { return *arcos; }

    TGenericLista& GetListaUniones() const { return *uniones; }

    // Arco de la posición n (desde 1), nulo fuera de rango.
    TArco* GetArcoPorIndice(int n) const;
    // true cuando la unión no tiene arcos.
    bool EstaAislada(const std::string& id) const;

    const TGenericListFactory& GetFactory() const { return fabrica; }

    // Vectores contiguos de uniones y arcos en el orden de las listas; se
    // rehacen sólo cuando cambia la topología. Para los bucles calientes.
    const std::vector<TUnion*>& Uniones() const;
    const std::vector<TArco*>& Arcos() const;

    // Evaluación ordenada por el flujo desde las fuentes: cada unión se calcula
    // después de todas las de aguas arriba (o abajo). Un ciclo de sentidos lanza
    // PilaException "... ya está en la Pila.". Iterativo: no hay recursión.
    void CalcularGrafo(const std::vector<TUnion*>& fuentes,
                       TGeneric_ARI_Calculator& calculador,
                       TSentidoRecorrido sentido = TSentidoRecorrido::AguasAbajo);
    // Toda unión alcanzable desde una fuente por arcos abiertos se calcula una vez.
    void CalcularGrafoNoDirigido(const std::vector<TUnion*>& fuentes,
                                 TGeneric_ARI_Calculator& calculador);

    // Búsquedas de la vista: posición (desde 1) del primer elemento a una
    // distancia <= tolerancia del punto, o -1. enUnion indica si el punto
    // cae además sobre una unión. El resultado es el de recorrer la lista en
    // orden; los índices espaciales sólo eligen los candidatos.
    int BuscarUnion(const TTransformacion& t, double tolerancia, TPuntoVista punto) const;
    virtual int BuscarArco(const TTransformacion& t,
                           double tolerancia,
                           TPuntoVista punto,
                           bool* enUnion = nullptr) const;

    // Índices espaciales de las uniones (puntos) y de los arcos (tramo recto
    // ini-fin), id = posición en Uniones() / Arcos(). Se rehacen solos tras
    // altas, bajas, movimientos o cambios de extremos.
    const TIndiceEspacial& IndiceUniones() const;
    const TIndiceEspacial& IndiceArcos() const;

    // Contadores de cambios: de altas y bajas (GetVersion) y de posiciones de
    // uniones y extremos de arcos (GetVersionGeometria). Las uniones y los
    // arcos avisan con GeometriaModificada.
    std::uint64_t GetVersion() const { return version; }

    std::uint64_t GetVersionGeometria() const { return versionGeometria; }

    void GeometriaModificada() { ++versionGeometria; }

protected:
    void Modificado() { ++version; }

private:
    const TGenericListFactory& fabrica;
    std::unique_ptr<TGenericLista> uniones; // propias, ordenadas por ID
    std::unique_ptr<TGenericLista> arcos;   // propios, ordenados por ID
    std::uint64_t version = 0;
    std::uint64_t versionGeometria = 0;
    TIndiceVersionado indiceUniones;
    TIndiceVersionado indiceArcos;
    mutable std::uint64_t versionUniones = UINT64_MAX;
    mutable std::uint64_t versionArcos = UINT64_MAX;
    mutable std::vector<TUnion*> cacheUniones;
    mutable std::vector<TArco*> cacheArcos;
};
