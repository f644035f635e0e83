/*
 * Hands out numeric string IDs for new unions and pipes from two process-wide counters. Each
 * counter skips any ID the given network's graph already holds. The counters persist between calls
 * and networks until Reiniciar.
 */
#include "Comandos/TGeneradorIDs.h"

#include "Comun/Excepciones.h"
#include "Logica/TRed.h"
#include "Vertice/TGrafo.h"

TGeneradorIDs& TGeneradorIDs::GetInstance()
{
    static TGeneradorIDs instancia;
    return instancia;
}

namespace
{
// The counter is advanced before each test and stays at the returned value. For example, with
// contador 4 and IDs "5" and "6" taken, this returns "7" and leaves contador at 7.
template <class Existe> std::string Siguiente(long long& contador, Existe existe)
{
    // Acotado: cada ID ocupado es un elemento de la red.
    for (int intento = 0; intento < 100'000'000; ++intento)
    {
        const std::string id = std::to_string(++contador);
        if (!existe(id))
        {
            return id;
        }
    }
    throw TExcepcion("[TGeneradorIDs] No se encontró un identificador libre");
}
} // namespace

std::string TGeneradorIDs::SiguienteUnion(const TRed& red)
{
    return Siguiente(uniones,
                     [&](const std::string& id) { return red.GetGrafo().ExisteUnion(id); });
}

std::string TGeneradorIDs::SiguienteTubo(const TRed& red)
{
    return Siguiente(tubos, [&](const std::string& id) { return red.GetGrafo().ExisteArco(id); });
}

// After this the next generated ID of each kind starts again from "1", still skipping IDs already
// in the network.
void TGeneradorIDs::Reiniciar()
{
    uniones = 0;
    tubos = 0;
}
