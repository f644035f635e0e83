#pragma once

#include "Vertice/THidraObjeto.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TArco;
class TGrafo;

// Punto de la red (nudo, embalse, tanque, vértice de tubo) con sus arcos.
//
// La lista de arcos de la unión no los posee: sigue el orden en que se
// conectaron y los arcos se quitan por identidad, nunca por clave.
class TUnion : public THidraObjeto
{
public:
    // Lanza NullOwnerAssignment "El Owner es Null" sin grafo dueño.
    TUnion(std::string id, TGrafo* owner, double x, double y, double z);
    ~TUnion() override;

    TGrafo* GetOwner() const { return owner; }

    // Conexión con los arcos (ver TArco: un arco se suelta limpiando primero su
    // extremo y avisando después a la unión).
    // ArcoFromOtherGrafo "El Arco es de otro Grafo." / ArcoNotPointUnion "El Arco No apunta al
    // Union."
    void AddArco(TArco& arco);
    // ArcoNotFound "No se encontro el Arco con ID = <id>" / ArcoConnected "El arco apunta a la
    // Union".
    void DelArco(TArco& arco);

    int CountArcos() const { return static_cast<int>(arcos.size()); }

    void FirstArco() { cursorArco = 0; }

    void NextArco();

    bool EOFArco() const { return cursorArco >= arcos.size(); }

    // Arco bajo el cursor propio; EmptyListaArcos "Lista de Arcos Vacia. " fuera de la lista.
    TArco* GetArco() const;

    const std::vector<TArco*>& GetListaArcos() const { return arcos; }

    // Coordenadas, m.
    void GetValores(double& x_, double& y_, double& z_) const;
    void UpDateValores(double x_, double y_, double z_);

    double GetX() const { return x; }

    double GetY() const { return y; }

    double GetZ() const { return z; }

    // Mover X o Y avisa al grafo (sus índices espaciales se rehacen).
    void SetX(double v)
    {
        x = v;
        Movida();
    }

    void SetY(double v)
    {
        y = v;
        Movida();
    }

    void SetZ(double v) { z = v; }

    bool IsMarcada() const { return marcada; }

    void SetMarcada(bool m) { marcada = m; }

    bool IsActivo() const { return activo; }

    void SetActivo(bool a) { activo = a; }

    // Valor de trabajo de los recorridos y calculadores.
    virtual double GetValor() const { return valor; }

    void SetValor(double v) { valor = v; }

    // Vecindad. Aguas arriba/abajo según el sentido de cada arco; sólo cuentan
    // los arcos abiertos (salvo en GetCaudalEntrante).
    std::vector<TArco*> GetArcosEntrantes() const;
    std::vector<TArco*> GetArcosSalientes() const;
    std::vector<TUnion*> GetUnionesPadre() const;
    std::vector<TUnion*> GetUnionesHijas() const;
    std::vector<TArco*> GetArcosAbiertos() const;
    std::vector<TUnion*> GetUnionesVecinas() const;
    std::vector<TUnion*> GetVecinasNoMarcadas() const;
    // Suma de |GetValor| de los arcos que traen flujo, abiertos o cerrados.
    double GetCaudalEntrante() const;

    // Variables "X", "Y", "Z"; otro nombre es un contrato roto (AssertionException).
    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

    // ID, NumArcos, X, Y, Z, Valor, Marcada, Activo separados por tabuladores.
    std::string GetDescripcion() const override;

protected:
    // Operaciones de grupo sobre "X", "Y", "Z" (tipo "UNION").
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;

    // Puntero a la coordenada de ese nombre, o nulo. La forma no constante es
    // la de escribir: para "X" e "Y" avisa de que la unión se mueve.
    double* Coordenada(const std::string& variable);
    const double* Coordenada(const std::string& variable) const;

private:
    friend class TArco;
    void Movida();
    // Quita el arco de la lista sin comprobaciones (destrucción del arco).
    void Soltar(const TArco* arco) noexcept;

    std::vector<TArco*> arcos;    // no propios, en orden de conexión
    std::uint32_t cursorArco = 0; // junto a las marcas: una unión pesa 8 bytes menos
    bool marcada = false;
    bool activo = true;
    double valor = 0.0;
    double x; // m
    double y; // m
    double z; // m
    TGrafo* owner;
};
