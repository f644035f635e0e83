/*
 * Builds small networks in code for the calculator tests. TRedPrueba owns a TGrafo and a
 * TRedCalculo view, and each Embalse, Nodo and Tubo call adds one element to the graph and records
 * its pointer in the matching list of the view: fuentes, nodos or arcos. Rejilla uses these calls
 * to lay out a square grid, adding both reservoirs and every node before any pipe that names them
 * by id.
 */
#pragma once

// Redes pequeñas construidas en código para las pruebas de los calculadores.
#include "CalculoHidraulico/TRedCalculo.h"
#include "Comun/TListFactory.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Vertice/TGrafo.h"

#include <memory>
#include <string>

class TRedPrueba
{
public:
    TRedPrueba()
        : grafo(TListaOrdenadaFactory::GetInstance())
    {
    }

    TEmbalse& Embalse(const std::string& id, double carga)
    {
        // The element is moved into grafo, which keeps ownership; the cast assumes AddUnion hands
        // back the element just added, and vista only borrows the pointer.
        auto* e = static_cast<TEmbalse*>(
            grafo.AddUnion(std::make_unique<TEmbalse>(id, &grafo, 0.0, 0.0, 0.0, carga)));
        vista.fuentes.push_back(e);
        return *e;
    }

    TNodo& Nodo(const std::string& id, double demanda, double cota = 0.0)
    {
        auto* n = static_cast<TNodo*>(
            grafo.AddUnion(std::make_unique<TNodo>(id, &grafo, 0.0, 0.0, cota, demanda)));
        // Gives the node a single step and sets its step-0 value to 1.0, so it can be used in a
        // one-step calculation without a time series.
        n->SetNumeroPasos(1);
        n->SetDemandaEn(0, 1.0);
        vista.nodos.push_back(n);
        return *n;
    }

    // Tubo de diámetro d (m), longitud l (m) y rugosidad ks (m).
    TTubo& Tubo(const std::string& id,
                const std::string& ini,
                const std::string& fin,
                double d,
                double l,
                double ks = 1e-4)
    {
        auto* t = static_cast<TTubo*>(grafo.AddArco(std::make_unique<TTubo>(id, grafo, ini, fin)));
        t->SetValores(d, l, ks, 0.0);
        t->SetNumeroPasos(1);
        vista.arcos.push_back(t);
        return *t;
    }

    // vista points into elements owned by grafo, so its lists are valid only while this object
    // lives.
    TGrafo grafo;
    TRedCalculo vista;
};

// Rejilla lado × lado de nudos con demanda, alimentada por dos embalses en
// esquinas opuestas; cada tres nudos uno lleva un emisor si se pide.
inline std::unique_ptr<TRedPrueba> Rejilla(int lado, bool conEmisores)
{
    auto red = std::make_unique<TRedPrueba>();
    red->Embalse("E1", 60.0);
    red->Embalse("E2", 55.0);
    auto id = [](int f, int c)
    {
        return "N" + std::to_string(f) + "_" + std::to_string(c);
    };
    int k = 0;
    for (int f = 0; f < lado; ++f)
    {
        for (int c = 0; c < lado; ++c, ++k)
        {
            // Demand cycles through four values and elevation through three, e.g. k = 5 gives
            // demand 0.0025 and elevation 4.0; emitters fall on k = 1, 4, 7, … with coefficient
            // 0.002 at odd k and 0.001 at even k.
            TNodo& n = red->Nodo(id(f, c), 0.002 + 0.0005 * (k % 4), 2.0 * (k % 3));
            if (conEmisores && k % 3 == 1)
            {
                n.SetCoeficienteEmisor(0.001 * (1 + k % 2));
                n.SetExponenteEmisor(0.5);
            }
        }
    }
    red->Tubo("TE1", "E1", id(0, 0), 0.3, 200.0);
    red->Tubo("TE2", id(lado - 1, lado - 1), "E2", 0.25, 150.0);
    int t = 0;
    for (int f = 0; f < lado; ++f)
    {
        for (int c = 0; c < lado; ++c)
        {
            // Diameter cycles 0.1, 0.15, 0.2 with the shared pipe counter t, and horizontal
            // lengths run from 100 to 140, so neighbouring pipes differ.
            const double d = 0.1 + 0.05 * (t % 3);
            if (c + 1 < lado)
            {
                const double l = 100.0 + 10.0 * (t % 5);
                red->Tubo("T" + std::to_string(t), id(f, c), id(f, c + 1), d, l);
                ++t;
            }
            if (f + 1 < lado)
            {
                // Algunos tubos en sentido contrario al del flujo esperado.
                const bool alReves = (t % 4) == 0;
                red->Tubo("T" + std::to_string(t), alReves ? id(f + 1, c) : id(f, c),
                          alReves ? id(f, c) : id(f + 1, c), d, 120.0);
                ++t;
            }
        }
    }
    return red;
}
