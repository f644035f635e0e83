#pragma once

#include "Logica/TAccionEnlace.h"

#include <string>

class TEstadoControles;

// Control simple de un enlace: su acción se cumple a un tiempo de la corrida,
// a una hora del día (cada día) o cuando un nudo pasa por encima o por debajo
// de un valor (el nivel de un tanque; la presión de cualquier otro nudo).
// Tiempos en segundos; niveles y presiones en m.
class TControlSimple
{
public:
    enum class TCondicion
    {
        Tiempo,     // AT TIME: segundos desde el comienzo de la corrida
        HoraDelDia, // AT CLOCKTIME: segundos desde la medianoche, cada día
        NudoSobre,  // IF NODE ... ABOVE
        NudoBajo    // IF NODE ... BELOW
    };

    static TControlSimple AlTiempo(TAccionEnlace accion, double segundos);
    static TControlSimple ALaHora(TAccionEnlace accion, double segundosDelDia);
    // nudoEsTanque: el valor es un nivel sobre el fondo; si no, una presión.
    static TControlSimple
    PorNudo(TAccionEnlace accion, std::string nudo, bool nudoEsTanque, bool sobre, double valor);

    const TAccionEnlace& GetAccion() const { return accion; }

    TCondicion GetCondicion() const { return condicion; }

    double GetTiempo() const { return tiempo; }

    const std::string& GetNudo() const { return nudo; }

    bool NudoEsTanque() const { return nudoEsTanque; }

    double GetValor() const { return valor; }

    bool EsDeTiempo() const
    {
        return condicion == TCondicion::Tiempo || condicion == TCondicion::HoraDelDia;
    }

    // Si un control de tiempo actúa en el instante t (segundos de corrida) con
    // la hora del día dada; la tolerancia absorbe el redondeo de los pasos.
    bool ActuaEn(double t, double horaDelDia, double tolerancia = 0.5) const;
    // Si la condición de un control de nudo se cumple en el estado dado: el
    // valor alcanzado (con la tolerancia) ya cuenta.
    bool Cumple(const TEstadoControles& estado, double tolerancia = 1e-6) const;
    // Próximo instante (segundos de corrida) posterior a t en que actúa un
    // control de tiempo; horaDelDia es la hora del día en t. Infinito si no
    // vuelve a actuar o si no es de tiempo.
    double ProximoInstante(double t, double horaDelDia) const;

    bool operator==(const TControlSimple&) const = default;

private:
    TControlSimple(TAccionEnlace accion_, TCondicion condicion_)
        : accion(std::move(accion_))
        , condicion(condicion_)
    {
    }

    TAccionEnlace accion;
    TCondicion condicion;
    double tiempo = 0.0;
    std::string nudo;
    bool nudoEsTanque = false;
    double valor = 0.0;
};
