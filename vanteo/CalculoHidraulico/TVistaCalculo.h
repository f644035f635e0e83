#pragma once

#include "CalculoHidraulico/TRedCalculo.h"

#include <string>

class TRed;
class TTubo;

// Lo que entra en un cálculo: la red sin los arcos que no conducen (tubos,
// válvulas y bombas cerrados y reguladoras al 0 %) ni los nudos que esos arcos
// separan de toda fuente. Los elementos no se quitan de la red ni cambian de
// estado: sólo quedan fuera de la vista. Sólo se rechaza una red que no es
// conexa por todos sus arcos, abiertos o cerrados.
class TVistaCalculo
{
public:
    explicit TVistaCalculo(TRed& red);
    // Con la vista ya hecha (TCalculoRed::Vista de la misma red).
    TVistaCalculo(TRed& red, TRedCalculo vista);

    const TRedCalculo& Red() const { return vista; }

    // Comprobaciones previas a un cálculo. Devuelve false y el mensaje del
    // primer problema (con la precedencia de siempre); una geometría de tanque
    // no válida lanza con su mensaje.
    bool Verificar(std::string& mensaje) const;

private:
    TRed& red;
    TRedCalculo vista;
};
