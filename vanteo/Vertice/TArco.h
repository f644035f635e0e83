#pragma once

#include "Vertice/THidraObjeto.h"

#include <string>

class TGrafo;
class TUnion;

// Conexión dirigida entre dos uniones del mismo grafo.
//
// Al crearse se conecta a sus dos extremos; al destruirse se suelta de ellos.
// Un arco cerrado no cuenta en ninguna consulta de vecindad ni recorrido.
class TArco : public THidraObjeto
{
public:
    // Las dos uniones deben ser del grafo dueño y distintas; si no, lanza sin
    // haber conectado nada ("Union de otro Grafo ...", "Arco con Igual Union
    // Inicial y Final: ...").
    TArco(std::string id, TUnion& ini, TUnion& fin, TGrafo& owner);
    ~TArco() override;

    TUnion* GetUnionIni() const { return ini; }

    TUnion* GetUnionFin() const { return fin; }

    TGrafo* GetOwner() const { return owner; }

    bool IsAbierto() const { return abierto; }

    void SetAbierto(bool a) { abierto = a; }

    // true: el flujo va de ini a fin.
    bool GetSentido() const { return sentido; }

    void SetSentido(bool s) { sentido = s; }

    // Cambia los dos extremos; valida ambos antes de tocar nada.
    void SetUniones(TUnion& nuevaIni, TUnion& nuevaFin);
    void SetUnionIni(TUnion& u);
    void SetUnionFin(TUnion& u);
    // Suelta el arco de sus dos uniones.
    void Desconectar();

    // Aportación del arco a las sumas de los recorridos (0 en un arco desnudo).
    virtual double GetValor() const { return 0.0; }

    // Un arco desnudo no tiene variables: todo nombre es un contrato roto.
    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

protected:
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;

private:
    friend class TUnion;
    // La unión u se destruye: el extremo que la apunta queda vacío.
    void SoltarExtremo(const TUnion* u) noexcept;
    // Suelta el arco de sus extremos sin lanzar (destrucción).
    void SoltarDeUniones() noexcept;
    void ComprobarDelGrafo(const TUnion& u, const std::string& texto) const;

    // Las marcas primero: caben en el relleno del final de la base.
    bool sentido = true;
    bool abierto = true;
    TUnion* ini = nullptr;
    TUnion* fin = nullptr;
    TGrafo* owner;
};
