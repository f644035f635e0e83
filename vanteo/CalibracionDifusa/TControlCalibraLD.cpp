/*
 * Builds the fuzzy-calibration controller. The process instance binds to the network, hydraulic
 * and variable controllers. The constructor fills the five list slots from the sorted-list
 * factory. GetLista maps 1-based indices onto those slots and throws outside 1 to 5.
 */
#include "CalibracionDifusa/TControlCalibraLD.h"

#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Logica/TControlRed.h"

#include <string>

TControlCalibraLD& TControlCalibraLD::GetInstance()
{
    // Function-local static built on first call, holding references to the three process
    // controllers.
    static TControlCalibraLD instancia(TControlRed::GetInstance(),
                                       TControlCalculoHidraulico::Instance(),
                                       TControlVariable::GetInstance());
    return instancia;
}

TControlCalibraLD::TControlCalibraLD(TControlRed& red_,
                                     TControlCalculoHidraulico& calculador_,
                                     TControlVariable& variables_)
    : red(red_)
    , calculador(calculador_)
    , variables(variables_)
{
    for (auto& l : listas)
    {
        l = TListaOrdenadaFactory::GetInstance().NewList();
    }
}

TControlCalibraLD::~TControlCalibraLD() = default;

TGenericLista& TControlCalibraLD::GetLista(int i)
{
    // Only 1 to 5 pass; for example i = 0 or 6 throws with the index in the message.
    if (i < 1 || i > static_cast<int>(listas.size()))
    {
        throw TExcepcion("[TControlCalibraLD.GetLista]: Index(" + std::to_string(i)
                         + ") Fuera del rango.");
    }
    return *listas[static_cast<std::size_t>(i - 1)];
}
