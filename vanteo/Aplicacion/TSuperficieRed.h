#pragma once

#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TExtension.h"
#include "Mapa/TGenericEcuacion.h"

#include <memory>
#include <string>
#include <vector>

class TControlRed;
class TControlVariable;
class TSuperficie;

// Superficie y curvas de nivel de una variable de los nudos sobre el mapa de
// la red: elige los puntos de datos y el interpolador y guarda la última
// superficie, que se rehace sólo cuando cambian los datos (valores, unidades,
// extensión), la variable o los ajustes; un paneo o un clic la reutilizan.
class TSuperficieRed
{
public:
    struct TDatos
    {
        std::vector<TPuntoDato> puntos;
        TExtension rectangulo;
    };

    // Puntos de datos, en las unidades del mapa: cada nudo de la matriz del
    // mapa (X, Y y el valor), los embalses si la variable es visible para ellos
    // y no es "PRESION", y los tanques si es visible para ellos. Un valor no
    // finito ("Infinito", o vacío) o una posición no finita dejan fuera al
    // elemento. El rectángulo es la extensión de la red; relativa (vistas en
    // 3D) lleva los puntos y el rectángulo a la esquina inferior izquierda de
    // la extensión. Un texto de la matriz que no es un número lanza TExcepcion
    // "Error al leer la Matrix de uniones" con la causa.
    static TDatos PuntosDatos(const TControlRed& red,
                              const TControlVariable& variables,
                              const std::string& variable,
                              bool relativa);

    // Con 100 puntos o más, el inverso de la distancia (p = 2); con menos, la
    // matriz de distancias.
    static std::unique_ptr<TGenericEcuacion> CrearEcuacion(std::vector<TPuntoDato> puntos);

    // La superficie de la variable; la misma (el mismo objeto) mientras nada
    // cambie. Un fallo de lectura lanza "Error al leer la Matrix de uniones\n"
    // y cualquier otro "No se pudieron dibujar las curvas de superficie\n", cada
    // uno seguido de la causa; la superficie guardada no cambia.
    std::shared_ptr<const TSuperficie> Calcular(const TControlRed& red,
                                                const TControlVariable& variables,
                                                const std::string& variable,
                                                const TAjustesSuperficie& ajustes,
                                                bool relativa);

private:
    // Una por vista: la del plano y la relativa de las vistas en 3D, para que
    // alternar entre ellas no vuelva a muestrear.
    struct TGuardada
    {
        TDatos datos;
        TAjustesSuperficie ajustes;
        std::shared_ptr<const TSuperficie> superficie;
    };

    TGuardada guardadas[2];
};
