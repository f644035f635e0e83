#pragma once

#include "Logica/TLectorControles.h"

class TControlVariable;
class TRed;

// Unidades de los controles que se escriben o leen en las unidades elegidas
// por el usuario: longitud la del nivel de un tanque, presión la de la
// consigna de una reductora y caudal el de la demanda de un nudo.
TUnidadesControles UnidadesDelUsuario(const TControlVariable& variables);

// Catálogo de los controles tomado de una red: el tipo de cada nudo y de cada
// enlace por su id. Las válvulas de retención son tubos (sólo abren o cierran).
// Las curvas son las dadas (las de un archivo que se lee) o, sin ellas, las de
// los controles de la red.
class TCatalogoRed : public TCatalogoControles
{
public:
    explicit TCatalogoRed(const TRed& red_,
                          const std::map<std::string, TPuntosCurva>* curvas_ = nullptr)
        : red(red_)
        , curvas(curvas_)
    {
    }

    std::optional<TNudo> Nudo(const std::string& id) const override;
    std::optional<TEnlace> Enlace(const std::string& id) const override;
    const TPuntosCurva* Curva(const std::string& id) const override;

private:
    const TRed& red;
    const std::map<std::string, TPuntosCurva>* curvas;
};
