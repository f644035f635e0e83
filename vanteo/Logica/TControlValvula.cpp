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
                                                        const std::string& id,
                                                        TGrafo& grafo,
                                                        double km,
                                                        double rugosidad,
                                                        double longitud,
                                                        double diametro,
                                                        double cota,
                                                        double posicion,
                                                        const std::string& ini,
                                                        const std::string& fin) const
{
    try
    {
        if (ini == fin)
        {
            throw TExcepcion("Los ID deben ser diferentes");
        }
        if (tipo == "VRP")
        {
            return std::make_unique<TValvulaReductoraPresion>(id, grafo, ini, fin, km, rugosidad,
                                                              longitud, diametro, cota, posicion);
        }
        if (tipo == "VCC")
        {
            return std::make_unique<TValvulaControlCaudal>(id, grafo, ini, fin, km, rugosidad,
                                                           longitud, diametro, cota, posicion);
        }
        if (tipo == "VPG")
        {
            return std::make_unique<TValvulaPropositoGeneral>(id, grafo, ini, fin, km, rugosidad,
                                                              longitud, diametro, cota, posicion);
        }
        if (tipo == "VRC")
        {
            return std::make_unique<TValvulaRegulacion>(id, grafo, ini, fin, km, rugosidad,
                                                        longitud, diametro, cota, posicion);
        }
        if (tipo == "CHEQUE")
        {
            return std::make_unique<TValvulaCheque>(id, grafo, ini, fin, km, rugosidad, longitud,
                                                    diametro, cota, posicion);
        }
        if (tipo == "VBP")
        {
            return std::make_unique<TValvulaReguladoraPresion>(id, grafo, ini, fin, km, rugosidad,
                                                               longitud, diametro, cota, posicion);
        }
        if (tipo == "VSP")
        {
            return std::make_unique<TValvulaSostenedoraPresion>(id, grafo, ini, fin, km, rugosidad,
                                                                longitud, diametro, cota, posicion);
        }
        throw TExcepcion("El tipo de válvula " + tipo + " no es válido");
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControLValvula.CrearValvula]");
    }
}
