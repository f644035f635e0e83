/*
 * Maps a valve type code to the matching TValvula subclass, built on the given graph and
 * parameters. Any failure leaves with the CrearValvula label added, including a failure thrown by
 * a valve constructor.
 */
#include "Logica/TControlValvula.h"

#include "Comun/Excepciones.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TValvula.h"

TControlValvula& TControlValvula::Instance()
{
    static TControlValvula instancia;
    return instancia;
}

bool TControlValvula::EsTipoValido(const std::string& tipo)
{
    return EsCodigoValvula(tipo);
}

std::unique_ptr<TValvula> TControlValvula::CrearValvula(const std::string& tipo,
                                                        TGrafo& grafo,
                                                        const TParametrosValvula& p) const
{
    try
    {
        // This is checked before the type, so equal nodes together with an unknown type report the
        // node error.
        if (p.nodoInicial == p.nodoFinal)
        {
            throw TExcepcion("Los ID deben ser diferentes");
        }
        if (tipo == "VRP")
        {
            return std::make_unique<TValvulaReductoraPresion>(grafo, p);
        }
        if (tipo == "VCC")
        {
            return std::make_unique<TValvulaControlCaudal>(grafo, p);
        }
        if (tipo == "VPG")
        {
            return std::make_unique<TValvulaPropositoGeneral>(grafo, p);
        }
        if (tipo == "VRC")
        {
            return std::make_unique<TValvulaRegulacion>(grafo, p);
        }
        if (tipo == "CHEQUE")
        {
            return std::make_unique<TValvulaCheque>(grafo, p);
        }
        if (tipo == "VBP")
        {
            return std::make_unique<TValvulaReguladoraPresion>(grafo, p);
        }
        if (tipo == "VSP")
        {
            return std::make_unique<TValvulaSostenedoraPresion>(grafo, p);
        }
        // Codes are compared exactly, so a lowercase "vrp" falls through to this line.
        throw TExcepcion("El tipo de válvula " + tipo + " no es válido");
    }
    catch (...)
    {
        // Rethrows whatever was caught with the method label attached. This covers both messages
        // above and constructor errors alike.
        RelanzarConEtiqueta("[TControLValvula.CrearValvula]");
    }
}
