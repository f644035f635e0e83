/*
 * Keeps points in the order they were added and reads them by 1-based position. Interpolates
 * linearly along consecutive pairs, and also offers a shared CONSTANTE instance.
 */
#include "Logica/TCurva.h"

#include "Comun/Excepciones.h"

#include <algorithm>

TCurva& TCurva::Constante()
{
    static TCurva constante("CONSTANTE");
    return constante;
}

void TCurva::AgregarPunto(const std::string& id_, double x, double y)
{
    // Points are not sorted or checked for duplicates; each stays where it was added.
    puntos.push_back({id_, x, y});
}

void TCurva::GetPunto(int i, double& x, double& y) const
{
    x = GetX(i);
    y = GetY(i);
}

double TCurva::GetX(int i) const
{
    Asegurar(i >= 1 && i <= NumeroPuntos(), "Punto fuera de la curva " + GetID(), "Logica/Curva");
    return puntos[static_cast<std::size_t>(i - 1)].x;
}

double TCurva::GetY(int i) const
{
    Asegurar(i >= 1 && i <= NumeroPuntos(), "Punto fuera de la curva " + GetID(), "Logica/Curva");
    return puntos[static_cast<std::size_t>(i - 1)].y;
}

double TCurva::Interpolar(double x) const
{
    if (puntos.empty())
    {
        return 0.0;
    }
    if (puntos.size() == 1 || x == puntos.front().x)
    {
        return puntos.front().y;
    }
    for (std::size_t i = 1; i < puntos.size(); ++i)
    {
        const Punto& a = puntos[i - 1];
        const Punto& b = puntos[i];
        if (x == b.x)
        {
            return b.y;
        }
        // The strict bounds skip segments whose two x values are equal, so the division below
        // never has a zero denominator. Points (0,0) and (10,5) with x = 4 give 2.
        if (x > std::min(a.x, b.x) && x < std::max(a.x, b.x))
        {
            return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        }
    }
    // Fuera de la curva: por el lado del último punto, su valor; si no, el del primero.
    const Punto& primero = puntos.front();
    const Punto& ultimo = puntos.back();
    const bool creciente = ultimo.x >= primero.x;
    // With points (10,5) and (0,0) the curve runs downward, so x = −3 passes the last point and
    // returns 0.
    const bool pasaUltimo = creciente ? x > ultimo.x : x < ultimo.x;
    return pasaUltimo ? ultimo.y : primero.y;
}
