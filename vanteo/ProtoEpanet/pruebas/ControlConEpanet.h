#pragma once

#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Logica/TControlRed.h"
#include "Logica/TPatrones.h"
#include "Logica/TSimulacion.h"
#include "ProtoEpanet/TCalculoEpanet.h"

// Control de calculadores del proceso con "EPANET" registrado (una vez) sobre
// los patrones de la red actual y los ajustes de la simulación.
inline TControlCalculoHidraulico& ControlConEpanet()
{
    static const bool registrado = []
    {
        TCalculoEpanet::Registrar(
            TControlCalculoHidraulico::Instance(),
            []() -> const TPatrones& { return TControlRed::GetInstance().GetPatrones(); },
            TSimulacion::GetInstance());
        return true;
    }();
    (void)registrado;
    return TControlCalculoHidraulico::Instance();
}
