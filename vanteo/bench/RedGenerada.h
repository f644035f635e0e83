#pragma once

// Red generada de los bancos del archivo de red y de las bases de datos: una
// malla de filas × columnas nudos (tubos horizontales en cada fila y verticales
// cada diez columnas, un embalse, un tanque, válvulas, una bomba, patrones,
// emisores, vértices y marcas) con unidades que no son las internas, y una
// firma de lo leído para ver que la carga devolvió la misma red.
#include "Comun/NumeroTexto.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Persistencia/TDocumentoRed.h"
#include "bench/Medidas.h"

#include <string>
#include <vector>

namespace bench
{
inline void Generar(TDocumentoRed& d, int filas, int columnas)
{
    d.unidades.SetUnidad("UNION", "X", "Pies");
    d.unidades.SetUnidad("NODO", "DEMANDA_BASE", "Lps");
    d.unidades.SetUnidad("TUBO", "DIAMETRO", "Milimetros");
    d.patrones->AgregarPatron("P1", "Residencial");
    for (int h = 0; h < 24; ++h)
    {
        d.patrones->AgregarMultiplicador("P1", std::to_string(h + 1), 0.5 + 0.05 * h,
                                         static_cast<double>(60 * h));
    }
    TRed& r = *d.red;
    r.AddEmbalse("E1", -100.0, 0.0, 80.0, 120.0);
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            TNodo* n = r.AddNodo(Nudo(i, j), 10.0 * j, 10.0 * i, 20.0 + 0.001 * (i + j),
                                 0.0001 + 1e-7 * ((i * 7 + j) % 13));
            if ((i + j) % 3 == 0)
            {
                n->SetPatron("P1");
            }
            if ((i + j) % 101 == 0)
            {
                n->SetCoeficienteEmisor(0.0002);
            }
        }
    }
    TTanque* k = r.AddTanque("K1", "SALIDA", "0", "P1", 10.0 * columnas, 0.0, 30.0);
    k->SetNivelDesbordamiento(5.0);
    k->SetNivelMax(4.5);
    k->SetLGHEn(0, 33.0);
    r.AddTubo("TE", "E1", Nudo(0, 0), 0.5, 100.0, 0.00015, 0.0);
    r.AddTubo("TK", Nudo(0, columnas - 1), "K1", 0.3, 50.0, 0.00015, 0.0);
    int tubos = 0;
    std::vector<std::string> horizontales;
    for (int i = 0; i < filas; ++i)
    {
        for (int j = 0; j < columnas; ++j)
        {
            if (j + 1 < columnas)
            {
                horizontales.push_back("H" + std::to_string(++tubos));
                r.AddTubo(horizontales.back(), Nudo(i, j), Nudo(i, j + 1), 0.15, 10.0, 0.00015,
                          0.0);
            }
            if (i + 1 < filas && j % 10 == 0)
            {
                r.AddTubo("V" + std::to_string(++tubos), Nudo(i, j), Nudo(i + 1, j), 0.2, 10.0,
                          0.00015, 0.0);
            }
        }
    }
    // Un tubo de cada mil pasa a válvula; uno a bomba; vértices y marcas.
    const char* tipos[] = {"VRP", "VBP", "VCC", "VPG", "CHEQUE"};
    for (std::size_t v = 1; v * 1000 < horizontales.size(); ++v)
    {
        r.AddValvula(tipos[v % 5], horizontales[v * 1000]);
    }
    r.AddBomba(horizontales[0], {40.0, 0.0, 30.0, 0.05, 10.0, 0.1});
    for (int v = 1; v <= 10000 && static_cast<std::size_t>(2 + 3 * v) < horizontales.size(); ++v)
    {
        r.AddVertice("VX" + std::to_string(v), horizontales[static_cast<std::size_t>(2 + 3 * v)],
                     1.0 * v, 2.0 * v, 0.0);
    }
    for (int m = 1; m <= 100; ++m)
    {
        r.AddMarca("M" + std::to_string(m), "Etiqueta " + std::to_string(m), 5.0 * m, 5.0 * m);
    }
}

// Firma de una red: cuentas y sumas de valores internos.
inline std::string Firma(const TDocumentoRed& d)
{
    const TRed& r = *d.red;
    double demandas = 0.0;
    double x = 0.0;
    for (int i = 1; i <= r.GetCountNodos(); ++i)
    {
        demandas += r.GetNodo(i)->GetDemandaBase();
        x += r.GetNodo(i)->GetX();
    }
    double diametros = 0.0;
    for (int i = 1; i <= r.GetCountTubos(); ++i)
    {
        diametros += r.GetTubo(i)->GetDiametro();
    }
    return std::to_string(r.GetCountNodos()) + " nudos, " + std::to_string(r.GetCountTubos())
           + " arcos (" + std::to_string(r.GetCountValvulas()) + " válvulas), "
           + std::to_string(r.GetCountVertices()) + " vértices; suma de demandas "
           + FormatearNumero(demandas) + " m3/s, de X " + FormatearNumero(x) + " m, de diámetros "
           + FormatearNumero(diametros) + " m";
}
} // namespace bench
