#pragma once

#include "Comun/TControlEstado.h"
#include "Comun/TGenericLista.h"
#include "Comun/TVariable.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Registro de variables: para cada tipo de objeto ("NODO", "TUBO"...) las
// variables que existen con su familia y unidad de presentación, las que se
// pueden editar (grupos y acciones), las que se pueden medir (series medidas) y
// las que se pueden mostrar en el estado actual de los cálculos (resultados sólo
// tras calcular). Convierte valores entre la unidad interna y la elegida.
//
// Las listas están en el orden en que se ofrecen al usuario. Las búsquedas por
// (tipo, variable) son O(1). El tipo "VERTICE" (punto de dibujo de un tubo) tiene
// sus propias X, Y, Z, siempre visibles, y no entra en la lista de tipos.
class TControlVariable
{
public:
    // Instancia del proceso, creada al primer uso sobre TControlEstado::GetInstance().
    static TControlVariable& GetInstance();

    // Registro nuevo: unidades internas, listas visibles del estado dado.
    explicit TControlVariable(TControlEstado& estado);
    ~TControlVariable();
    TControlVariable(const TControlVariable&) = delete;
    TControlVariable& operator=(const TControlVariable&) = delete;

    // Tipos de objeto del registro, en orden ("UNION", "NODO", ... "PRISMA_PLANO").
    static const std::vector<std::string>& GetTipos();

    // Fallo de tipo desconocido en todas: TExcepcion "El tipo = <t> NO esta definido".
    bool ExisteVariable(const std::string& tipo, const std::string& variable) const;

    // Fallos: "El tipo <t> NO esta definido"; variable ausente "No se encontró
    // el Item con ID = <v>".
    const std::string& GetUnidad(const std::string& tipo, const std::string& variable) const;
    const TUnidades& GetUnidades(const std::string& tipo, const std::string& variable) const;
    // Además: "La unidad <u> NO es valida para la variable <v>" (la elección no cambia).
    // Acepta el nombre de la unidad en UTF-8 o en Windows-1252.
    void SetUnidad(const std::string& tipo, const std::string& variable, std::string_view unidad);
    // Vuelve a elegir la unidad interna en todas las variables.
    void RestablecerUnidades();

    // Variable del registro (con su unidad elegida). Fallos como GetUnidad.
    const TVariable& GetVariable(const std::string& tipo, const std::string& variable) const;

    const std::string& GetVariableActual(const std::string& tipo) const;
    // Fallo: "La variable <v> NO es valida para el tipo <t>".
    void SetVariableActual(const std::string& tipo, const std::string& variable);

    // Convierten con la unidad elegida una variable visible en el estado actual;
    // una que existe pero no es visible falla con "No se encontró el Item con ID = <v>".
    double ConvertirDeSI(const std::string& tipo, const std::string& variable, double x) const;
    double ConvertirASI(const std::string& tipo, const std::string& variable, double x) const;
    // La variable visible, para convertir muchas filas sin buscarla por valor. La
    // referencia vale mientras viva el registro; deja de ser visible si cambia el estado.
    const TVariable& GetVariableMostrable(const std::string& tipo,
                                          const std::string& variable) const;

    // Listas de TVariable del tipo. Las editables y medibles son objetos propios
    // que siempre quedan en la unidad interna; las visibles apuntan al registro.
    const TGenericLista& GetVariables(const std::string& tipo) const;
    const TGenericLista& GetVariablesMostrables(const std::string& tipo) const;
    const TGenericLista& GetVariablesEditables(const std::string& tipo) const;
    const TGenericLista& GetVariablesMedibles(const std::string& tipo) const;

    // Cambios de estado: fijan los indicadores y rehacen todas las listas visibles.
    void SetCalculadoDinamico();
    void SetCalculadoEstatico();
    // Exigen resultados: sin ellos, AssertionException.
    void SetConcentracion();
    void SetEdad();
    // Red nueva: sin resultados, sin concentraciones ni edades.
    void Reset();

    const TControlEstado& GetEstado() const { return *estado; }

private:
    struct TTipo;

    TTipo& Tipo(const std::string& tipo, bool conIgual);
    const TTipo& Tipo(const std::string& tipo, bool conIgual) const;
    TVariable& Registro(const std::string& tipo, const std::string& variable);
    const TVariable& Registro(const std::string& tipo, const std::string& variable) const;
    void RehacerMostrables();

    TControlEstado* estado;
    std::unordered_map<std::string, std::unique_ptr<TTipo>> tipos;
};
