/*
 * The fraction is a relaxed atomic while both texts share one mutex, so the worker writes and the
 * window reads without tearing a string.
 */
#include "Comun/TProgreso.h"

#include <cmath>

void TProgreso::Informar(double f, const std::string& t)
{
    Asegurar(std::isfinite(f) && f >= 0.0 && f <= 1.0,
             "La fracción de avance debe estar entre 0 y 1", "Comun/Progreso");
    fraccion.store(f, std::memory_order_relaxed);
    // An empty text keeps the previous one; only the fraction changes.
    if (!t.empty())
    {
        const std::lock_guard bloqueo(mutex);
        texto = t;
    }
}

std::string TProgreso::GetTexto() const
{
    const std::lock_guard bloqueo(mutex);
    return texto;
}

void TProgreso::InformarEtapa(const std::string& e)
{
    const std::lock_guard bloqueo(mutex);
    etapa = e;
}

std::string TProgreso::GetEtapa() const
{
    const std::lock_guard bloqueo(mutex);
    return etapa;
}

void TProgreso::ComprobarCancelado() const
{
    if (Cancelado())
    {
        throw ECancelado(kMensajeCancelado);
    }
}
