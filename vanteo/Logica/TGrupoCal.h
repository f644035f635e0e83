#pragma once

#include "Comun/TItem.h"

#include <string>
#include <unordered_set>
#include <vector>

class TControlGrupo;
class TGrupo;

// Grupo de un escenario tal como el usuario lo define: por enumeración, por una
// condición o por una operación de conjuntos. Al construir los grupos del
// escenario se convierte en un TGrupo de su registro, al que queda ligado (no
// propio) hasta la construcción siguiente.
class TGrupoCal : public TItem
{
public:
    TGrupoCal(std::string id, std::string tipo, std::string descripcion);

    // "Enumerado", "Condición" u "Operación".
    virtual std::string GetClase() const = 0;
    // Crea el grupo en el registro y se liga a él.
    virtual void Construir(TControlGrupo& registro) = 0;

    const std::string& GetTipo() const { return tipo; }

    std::string GetDescripcion() const override { return descripcion; }

    void SetDescripcion(std::string d) { descripcion = std::move(d); }

    TGrupo* GetGrupo() const { return grupo; }

protected:
    void Ligar(TGrupo* g) { grupo = g; }

    std::string tipo;

private:
    std::string descripcion;
    TGrupo* grupo = nullptr;
};

class TGrupoEnumerado : public TGrupoCal
{
public:
    using TGrupoCal::TGrupoCal;

    std::string GetClase() const override { return "Enumerado"; }

    void Construir(TControlGrupo& registro) override;

    // "El elemento <id> ya está en la lista" si ya es miembro.
    void AddElemento(const std::string& id);
    // Sustituye los miembros; con un repetido lanza sin cambiar nada.
    void SetElementos(const std::vector<std::string>& ids);

    const std::vector<std::string>& GetElementos() const { return elementos; }

private:
    std::vector<std::string> elementos;
    std::unordered_set<std::string> presentes;
};

class TGrupoCondicion : public TGrupoCal
{
public:
    // valor2 < valor1 es un contrato roto.
    TGrupoCondicion(std::string id,
                    std::string tipo,
                    std::string descripcion,
                    std::string variable,
                    std::string operador,
                    double valor1,
                    double valor2);

    std::string GetClase() const override { return "Condición"; }

    void Construir(TControlGrupo& registro) override;
    void Modificar(std::string variable, std::string operador, double valor1, double valor2);

    const std::string& GetVariable() const { return variable; }

    const std::string& GetOperador() const { return operador; }

    double GetValor1() const { return valor1; }

    double GetValor2() const { return valor2; }

private:
    std::string variable;
    std::string operador;
    double valor1;
    double valor2;
};

class TGrupoOperacion : public TGrupoCal
{
public:
    TGrupoOperacion(std::string id,
                    std::string tipo,
                    std::string descripcion,
                    std::string grupo1,
                    std::string grupo2,
                    std::string operacion);

    std::string GetClase() const override { return "Operación"; }

    void Construir(TControlGrupo& registro) override;
    void Modificar(std::string grupo1, std::string grupo2, std::string operacion);

    const std::string& GetGrupo1() const { return grupo1; }

    const std::string& GetGrupo2() const { return grupo2; }

    const std::string& GetOperacion() const { return operacion; }

private:
    std::string grupo1;
    std::string grupo2;
    std::string operacion;
};
