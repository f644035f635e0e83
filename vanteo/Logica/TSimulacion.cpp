/*
 * Holds the single simulation clock in minutes: start, duration, output interval and hydraulic
 * step, settable from time text or from numbers. The setters reject non-finite or negative values.
 * Duration and delta each check against the other's current value so that duration/delta + 1 stays
 * within 10 million steps. NumeroPasos and ListaHoras derive the step count and the hour labels
 * from these values.
 */
#include "Logica/TSimulacion.h"

#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"

#include <cmath>

namespace
{
constexpr int kMaxPasos = 10'000'000; // tope de seguridad para los arreglos por paso
}

TSimulacion& TSimulacion::GetInstance()
{
    // This function-local static is built on the first call.
    static TSimulacion instancia;
    return instancia;
}

std::string TSimulacion::GetTextoInicio() const
{
    return MinutosATexto(inicio);
}

std::string TSimulacion::GetTextoDuracion() const
{
    return MinutosATexto(duracion);
}

std::string TSimulacion::GetTextoDelta() const
{
    return MinutosATexto(delta);
}

void TSimulacion::SetInicio(const std::string& texto)
{
    // The text becomes whole minutes through GetTimeStringAsInteger and is then validated by the
    // numeric setter.
    SetInicio(static_cast<double>(GetTimeStringAsInteger(texto)));
}

void TSimulacion::SetDuracion(const std::string& texto)
{
    SetDuracion(static_cast<double>(GetTimeStringAsInteger(texto)));
}

void TSimulacion::SetDelta(const std::string& texto)
{
    SetDelta(static_cast<double>(GetTimeStringAsInteger(texto)));
}

void TSimulacion::SetInicio(double minutos)
{
    if (!std::isfinite(minutos) || minutos < 0)
    {
        throw TExcepcion("[TSimulacion.SetInicio] La hora de inicio no es válida");
    }
    inicio = minutos;
}

void TSimulacion::SetDuracion(double minutos)
{
    if (!std::isfinite(minutos) || minutos < 0)
    {
        throw TExcepcion("[TSimulacion.SetDuracion] La duración no es válida");
    }
    // The check uses the current delta: with delta at 60, durations up to 599,999,940 minutes
    // pass.
    if (minutos / delta + 1 > kMaxPasos)
    {
        throw TExcepcion(
            "[TSimulacion.SetDuracion] La duración da demasiados pasos para el intervalo actual");
    }
    duracion = minutos;
}

void TSimulacion::SetDelta(double minutos)
{
    // Zero is rejected because delta is used as a divisor.
    if (!std::isfinite(minutos) || minutos <= 0)
    {
        throw TExcepcion("[TSimulacion.SetDelta] El intervalo de tiempo debe ser mayor que 00:00");
    }
    if (duracion / minutos + 1 > kMaxPasos)
    {
        throw TExcepcion(
            "[TSimulacion.SetDelta] El intervalo da demasiados pasos para la duración actual");
    }
    delta = minutos;
}

void TSimulacion::SetPasoHidraulico(double minutos)
{
    if (!std::isfinite(minutos) || minutos < 0)
    {
        throw TExcepcion("[TSimulacion.SetPasoHidraulico] El paso de cálculo no es válido");
    }
    pasoHidraulico = minutos;
}

int TSimulacion::NumeroPasos() const
{
    // Both ends are counted: a duration of 1440 with a delta of 60 gives 25 steps, and a trailing
    // partial interval is dropped.
    return static_cast<int>(std::floor(duracion / delta)) + 1;
}

std::vector<std::string> TSimulacion::ListaHoras() const
{
    std::vector<std::string> horas;
    // Labels step by whole minutes from the floored start to the floored end inclusive: start 0,
    // duration 120 and delta 60 give three labels.
    const double paso = std::floor(delta);
    const double fin = std::floor(inicio + duracion);
    // A delta under one minute floors to 0, so only the start label is returned and the loop
    // cannot run forever.
    if (paso <= 0)
    {
        horas.push_back(MinutosATexto(std::floor(inicio)));
        return horas;
    }
    for (double d = std::floor(inicio); d <= fin; d += paso)
    {
        horas.push_back(MinutosATexto(d));
    }
    return horas;
}

void TSimulacion::Reiniciar()
{
    inicio = 0.0;
    duracion = 0.0;
    // The interval defaults to one hour.
    delta = 60.0;
    pasoHidraulico = 0.0;
}
