/*
 * Builds simple link controls through three factories and decides when each one acts. Time
 * controls compare the run time or the time of day with a stored instant. Node controls read a
 * tank level or a node pressure from a TEstadoControles. ProximoInstante gives the next instant a
 * time control fires.
 */
#include "Logica/TControlSimple.h"

#include "Logica/TEstadoControles.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kDia = 86400.0;
}

TControlSimple TControlSimple::AlTiempo(TAccionEnlace accion, double segundos)
{
    TControlSimple c(std::move(accion), TCondicion::Tiempo);
    c.tiempo = segundos;
    return c;
}

TControlSimple TControlSimple::ALaHora(TAccionEnlace accion, double segundosDelDia)
{
    TControlSimple c(std::move(accion), TCondicion::HoraDelDia);
    // Folds the hour into one day: 90000 s becomes 3600 s, which is 01:00 on every day.
    c.tiempo = std::fmod(segundosDelDia, kDia);
    return c;
}

TControlSimple TControlSimple::PorNudo(
    TAccionEnlace accion, std::string nudo, bool nudoEsTanque, bool sobre, double valor)
{
    TControlSimple c(std::move(accion), sobre ? TCondicion::NudoSobre : TCondicion::NudoBajo);
    c.nudo = std::move(nudo);
    c.nudoEsTanque = nudoEsTanque;
    c.valor = valor;
    return c;
}

bool TControlSimple::ActuaEn(double t, double horaDelDia, double tolerancia) const
{
    switch (condicion)
    {
        case TCondicion::Tiempo:
            return std::fabs(t - tiempo) <= tolerancia;
        case TCondicion::HoraDelDia:
        {
            // Distancia en el círculo del día: 23:59:59.9 está a 0.1 s de 00:00.
            const double d =
                std::fabs(std::fmod(horaDelDia - tiempo + 1.5 * kDia, kDia) - 0.5 * kDia);
            return d <= tolerancia;
        }
        default:
            return false;
    }
}

bool TControlSimple::Cumple(const TEstadoControles& estado, double tolerancia) const
{
    if (EsDeTiempo())
    {
        // Time controls never meet a node condition here; ActuaEn is the method that answers for
        // them.
        return false;
    }
    const double actual = nudoEsTanque ? estado.NivelTanque(nudo) : estado.PresionNodo(nudo);
    return condicion == TCondicion::NudoSobre ? actual >= valor - tolerancia
                                              : actual <= valor + tolerancia;
}

double TControlSimple::ProximoInstante(double t, double horaDelDia) const
{
    constexpr double kNunca = std::numeric_limits<double>::infinity();
    switch (condicion)
    {
        case TCondicion::Tiempo:
            return tiempo > t ? tiempo : kNunca;
        case TCondicion::HoraDelDia:
        {
            double falta = tiempo - horaDelDia;
            // Zero counts as already past, so a clock control at exactly the current hour is next
            // due one full day later, and the result stays after t.
            if (falta <= 0.0)
            {
                falta += kDia;
            }
            return t + falta;
        }
        default:
            return kNunca;
    }
}
