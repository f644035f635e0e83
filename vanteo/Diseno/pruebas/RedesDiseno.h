#pragma once

// Redes pequeñas de las pruebas del diseño, construidas en código, y un juego
// de controladores propio (variables, cálculo y diseño).
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Diseno/TControlDiseno.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<TRed> RedVacia()
{
    return std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance());
}

// Embalse E (carga dada, cota 0) y un árbol: E-N1 (500 m), N1-N2 (400 m),
// N1-N3 (300 m); N1 y N2 a 10 m, N3 a 5 m; demandas en m³/s.
inline std::unique_ptr<TRed> RedArbol(double carga, double diametro, double demanda = 0.01)
{
    auto red = RedVacia();
    red->AddEmbalse("E", 0, 0, 0, carga);
    red->AddNodo("N1", 500, 0, 10, demanda);
    red->AddNodo("N2", 900, 0, 10, demanda);
    red->AddNodo("N3", 500, 300, 5, demanda / 2);
    red->AddTubo("T1", "E", "N1", diametro, 500, 1e-4, 0);
    red->AddTubo("T2", "N1", "N2", diametro, 400, 1e-4, 0);
    red->AddTubo("T3", "N1", "N3", diametro, 300, 1e-4, 0);
    return red;
}

inline std::vector<double> Diametros(const TRed& red)
{
    std::vector<double> v;
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        v.push_back(red.GetTubo(i)->GetDiametro());
    }
    return v;
}

inline std::vector<double> Demandas(const TRed& red)
{
    std::vector<double> v;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        v.push_back(red.GetNodo(i)->GetDemandaBase());
    }
    return v;
}

// Un cálculo permanente simple de la red (paso 0), sin dispositivos.
inline void CalcularRed(TControlCalculoHidraulico& control, TRed& red)
{
    TPreparacionSimulacion(red).PrepararEstatico();
    control.Calcular(0, TCalculoRed::Vista(red));
}

struct TControladoresDiseno
{
    TControlEstado estado;
    TControlVariable variables{estado};
    TControlCalculoHidraulico calculo;
    TControlDiseno diseno{calculo, THidraulica::Instance(), variables};
};
