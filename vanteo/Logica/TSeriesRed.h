#pragma once

#include "Logica/TSeriesPaso.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TRed;

// Copia de las series por paso de todos los elementos de una red (nudos, tubos
// y fuentes, en ese orden), para devolver la red a como estaba antes de una
// corrida que se cancela o falla. Los valores van seguidos en un solo almacén:
// un objeto por serie costaría varias veces lo que guarda. El almacén crece
// por bloques (no se rehace al doble al llenarse: con cientos de miles de
// elementos eso sumaría la copia vieja y la nueva).
class TSeriesRed
{
public:
    explicit TSeriesRed(const TRed& red);

    // Devuelve a cada elemento sus series. Una red con otro número de
    // elementos que al guardar no se toca y da false.
    bool Restaurar(TRed& red) const;

private:
    void Guardar(const TSeriesPaso& s);
    // Series del siguiente elemento; avanza los cursores.
    TSeriesPaso Leer(std::size_t& elemento, std::size_t& serie, std::size_t& valor) const;

    std::deque<double> valores;       // todas las series, una tras otra
    std::deque<std::uint32_t> largos; // largo de cada serie
    std::deque<std::uint8_t> cuantas; // número de series de cada elemento
    int nodos = 0;
    int tubos = 0;
    int fuentes = 0;
};
