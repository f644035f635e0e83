#pragma once

#include "Logica/TAccionEnlace.h"

#include <string>
#include <vector>

class TEstadoControles;

// Premisa de una regla: un atributo de un nudo, de un enlace o del sistema
// comparado con un valor. Valores en las unidades del modelo: m, m³/s, s.
struct TPremisa
{
    enum class TConector
    {
        Si,
        Y,
        O
    };
    enum class TObjeto
    {
        Nudo, // cualquier nudo: unión, embalse o tanque
        Tanque,
        Enlace,
        Sistema
    };
    enum class TAtributo
    {
        Demanda,
        Carga,
        Presion,
        Nivel,
        TiempoLlenado,
        TiempoVaciado,
        Caudal,
        Estado,
        Ajuste,
        Tiempo,
        HoraDelDia
    };
    enum class TRelacion
    {
        Igual,
        Distinto,
        Menor,
        Mayor,
        MenorIgual,
        MayorIgual
    };
    enum class TEstado
    {
        Abierto,
        Cerrado,
        Activo
    };

    TConector conector = TConector::Si;
    TObjeto objeto = TObjeto::Nudo;
    std::string id; // vacío para el sistema
    TAtributo atributo = TAtributo::Carga;
    TRelacion relacion = TRelacion::Igual;
    double valor = 0.0;                // atributos numéricos
    TEstado estado = TEstado::Abierto; // atributo Estado

    // ventana: paso de las reglas (s); una premisa de tiempo con "=" se cumple
    // si el instante cae en la última ventana.
    bool Cumple(const TEstadoControles& estado, double ventana) const;

    bool operator==(const TPremisa&) const = default;
};

// Regla: premisas (evaluadas en orden, de izquierda a derecha, de modo que
// "A O B Y C" es "(A O B) Y C"), acciones si se cumplen, acciones si no, y una
// prioridad que decide entre reglas que mandan sobre el mismo enlace.
class TRegla
{
public:
    TRegla() = default;

    explicit TRegla(std::string id_)
        : id(std::move(id_))
    {
    }

    const std::string& GetID() const { return id; }

    const std::vector<TPremisa>& GetPremisas() const { return premisas; }

    const std::vector<TAccionEnlace>& GetAcciones() const { return acciones; }

    const std::vector<TAccionEnlace>& GetAccionesSiNo() const { return accionesSiNo; }

    double GetPrioridad() const { return prioridad; }

    bool TienePrioridad() const { return conPrioridad; }

    void AgregarPremisa(TPremisa p) { premisas.push_back(std::move(p)); }

    void AgregarAccion(TAccionEnlace a) { acciones.push_back(std::move(a)); }

    void AgregarAccionSiNo(TAccionEnlace a) { accionesSiNo.push_back(std::move(a)); }

    void SetPrioridad(double p)
    {
        prioridad = p;
        conPrioridad = true;
    }

    bool Cumple(const TEstadoControles& estado, double ventana) const;

    bool operator==(const TRegla&) const = default;

private:
    std::string id;
    std::vector<TPremisa> premisas;
    std::vector<TAccionEnlace> acciones;
    std::vector<TAccionEnlace> accionesSiNo;
    double prioridad = 0.0;
    bool conPrioridad = false;
};
