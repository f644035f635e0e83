#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>

// Operaciones aritméticas que los grupos aplican a una variable de cada miembro.
enum class TOperacionGrupo
{
    Suma,
    Resta,
    Multiplicacion,
    Division,
    Sustitucion
};

// Objeto que puede pertenecer a grupos: acepta las cinco operaciones sobre una
// variable con nombre.
class TAgrupableItem : public TItem
{
public:
    using TItem::TItem;

    virtual void AplicarSuma(const std::string& variable, double valor) = 0;
    virtual void AplicarResta(const std::string& variable, double valor) = 0;
    virtual void AplicarMultiplicacion(const std::string& variable, double valor) = 0;
    virtual void AplicarDivision(const std::string& variable, double valor) = 0;
    virtual void AplicarSustitucion(const std::string& variable, double valor) = 0;
};

// Todo objeto hidráulico: lee y escribe cualquier magnitud por su nombre de
// variable, en unidades SI.
//
// Los elementos no se copian: no hay copia profunda de elementos (Copia lanza);
// para llevar un elemento a otra red se usa el Clonar de cada clase.
class THidraObjeto : public TAgrupableItem
{
public:
    using TAgrupableItem::TAgrupableItem;
    THidraObjeto(const THidraObjeto&) = delete;
    THidraObjeto& operator=(const THidraObjeto&) = delete;

    // Lanza TExcepcion: los elementos de red no se copian.
    std::unique_ptr<TItem> Copia() const override;

    // Valor de la variable en el paso de tiempo actual.
    virtual double GetValorVariable(const std::string& variable) const = 0;
    // Valor de la variable en el paso de tiempo dado.
    virtual double GetValorVariableEn(const std::string& variable, int indiceTiempo) const = 0;
    // Escribe la variable (las magnitudes por paso, en el paso actual).
    virtual void SetValorVariable(const std::string& variable, double valor) = 0;

    void AplicarSuma(const std::string& variable, double valor) override
    {
        AplicarOperacion(TOperacionGrupo::Suma, variable, valor);
    }

    void AplicarResta(const std::string& variable, double valor) override
    {
        AplicarOperacion(TOperacionGrupo::Resta, variable, valor);
    }

    void AplicarMultiplicacion(const std::string& variable, double valor) override
    {
        AplicarOperacion(TOperacionGrupo::Multiplicacion, variable, valor);
    }

    void AplicarDivision(const std::string& variable, double valor) override
    {
        AplicarOperacion(TOperacionGrupo::Division, variable, valor);
    }

    void AplicarSustitucion(const std::string& variable, double valor) override
    {
        AplicarOperacion(TOperacionGrupo::Sustitucion, variable, valor);
    }

protected:
    // Las cinco operaciones de grupo pasan por aquí; cada elemento decide qué
    // variables cambian y qué mensajes da.
    virtual void
    AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) = 0;
};

// Nombre de la operación tal como aparece en las etiquetas ("AplicarSuma", ...).
const char* NombreOperacion(TOperacionGrupo op);

// Resultado de aplicar la operación a un valor; la división por 0 la rechaza
// quien llama (con su propio mensaje).
double ResultadoOperacion(TOperacionGrupo op, double actual, double valor);
