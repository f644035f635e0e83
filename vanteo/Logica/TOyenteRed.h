#pragma once

class THidraObjeto;

// Quien guarda referencias a elementos de una red sin poseerlos (los grupos).
// La red avisa antes de liberar un elemento o de sustituirlo por otro del
// mismo ID (un tubo convertido en válvula o bomba, o devuelto a tubo simple).
class TOyenteRed
{
public:
    virtual ~TOyenteRed() = default;
    // El elemento se va a liberar.
    virtual void ElementoQuitado(const THidraObjeto& elemento) = 0;
    // viejo se va a liberar y nuevo ocupa su lugar.
    virtual void ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) = 0;
};
