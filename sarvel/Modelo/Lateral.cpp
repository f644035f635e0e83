/*
 * Computes the pressure-head profile of a drip lateral whose nodes run from the manifold origin to
 * the last plant. Every geometry edit clears tubosAlDia_, so PrepararTubos rebuilds one pipe per
 * consecutive node pair only when something changed. Calcular walks from the last plant back to
 * the origin, summing emitter flow and friction loss. Ajustar repeats Calcular in a bisection
 * until the origin head matches a target. Diameter and roughness are stored in mm and converted to
 * m only inside Calcular.
 */
#include "Modelo/Lateral.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/TErrorRiego.h"
#include "base/Aritmetica.h"

#include <cmath>

namespace
{
constexpr double CABEZA_MAXIMA_AJUSTE = 1000.0; // m
constexpr double TOLERANCIA_AJUSTE = 0.01;      // m
constexpr int PASOS_AJUSTE = 200;
} // namespace

Lateral::Lateral(double rugosidad, double diametro, double z, double y, double x)
    : diametro_(diametro)
    , rugosidad_(rugosidad)
{
    // The origin node is created here, and DelUltimoNodo never removes it, so front() and back()
    // always have an element.
    nodos_.push_back(Nodo{x, y, z, 0.0});
}

void Lateral::SetDatos(double diametro, double rugosidad, double x, double y, double z)
{
    diametro_ = diametro;
    rugosidad_ = rugosidad;
    nodos_.front().x = x;
    nodos_.front().y = y;
    nodos_.front().z = z;
    tubosAlDia_ = false;
}

int Lateral::AddNodo(double z, double y, double x)
{
    nodos_.push_back(Nodo{x, y, z, 0.0});
    tubosAlDia_ = false;
    return NumNodos() - 1;
}

void Lateral::SetNodo(int i, double x, double y, double z)
{
    // Index 0 is rejected, so the origin moves only through SetDatos.
    if (i < 1 || i >= NumNodos())
    {
        throw TErrorRiego("[Lateral.SetNodo]:\nNo existe el emisor " + std::to_string(i));
    }
    auto& nodo = nodos_[static_cast<std::size_t>(i)];
    nodo.x = x;
    nodo.y = y;
    nodo.z = z;
    tubosAlDia_ = false;
}

void Lateral::DelUltimoNodo()
{
    if (nodos_.size() > 1)
    {
        nodos_.pop_back();
        tubosAlDia_ = false;
    }
}

void Lateral::PrepararTubos()
{
    if (tubosAlDia_)
    {
        return;
    }
    // n nodes give n − 1 pipes. A lateral with only its origin gets none.
    tubos_.resize(nodos_.size() - 1);
    for (std::size_t i = 0; i + 1 < nodos_.size(); ++i)
    {
        const Nodo& a = nodos_[i];
        const Nodo& b = nodos_[i + 1];
        Tubo& t = tubos_[i];
        t.desde = static_cast<int>(i);
        t.hasta = static_cast<int>(i + 1);
        t.diametro = diametro_;
        t.rugosidad = rugosidad_;
        t.longitud = HidraUtils::distancia(a.x, a.y, a.z, b.x, b.y, b.z);
    }
    tubosAlDia_ = true;
}

void Lateral::Calcular(double cabezaFinal, const TEmisores& e)
{
    PrepararTubos();
    const double D = diametro_ / 1000.0;
    const double ks = rugosidad_ / 1000.0;
    nodos_.back().h = cabezaFinal;
    double Q = 0.0;
    double qe = 0.0;
    // With only the origin the loop does not run, because i starts at 0 and 0 ≥ 1 is false.
    for (std::size_t i = nodos_.size() - 1; i >= 1; --i)
    {
        Nodo& nodo = nodos_[i];
        // A plant with a non-positive head reuses the flow of the plant just downstream. For the
        // last node that flow is 0.
        if (nodo.h > 0.0)
        {
            qe = e.ne * e.k * std::pow(nodo.h, e.x); // L/h
        }
        // Converts L/h to m³/s. For example, 4 L/h becomes about 1.11e-6 m³/s.
        Q += qe / 3.6e6;
        Tubo& t = tubos_[i - 1];
        t.caudal = Q;
        if (Q == 0.0)
        {
            t.velocidad = 0.0; // sin caudal no hay pérdida
            t.reynolds = 0.0;
            t.factor = 0.0;
            t.perdida = 0.0;
        }
        else
        {
            t.velocidad = 4.0 * Q / (HidraUtils::PI * D * D);
            t.reynolds = D * t.velocidad / e.nu;
            t.factor = HidraUtils::factorDeFriccion(D, ks, t.reynolds);
            t.perdida = Aritmetica::Finito(t.velocidad * t.velocidad * t.factor * t.longitud / D
                                           / HidraUtils::DOS_G);
        }
        // Energy balance: upstream head = downstream head + friction loss + (downstream z −
        // upstream z). For example, h = 10, loss 0.5, z = 2 and an upstream z of 3 give 9.5.
        nodos_[i - 1].h = nodo.h + t.perdida + nodo.z - nodos_[i - 1].z;
    }
    caudalEntrada_ = Q;
    cabezaEntrada_ = nodos_.front().h;
}

bool Lateral::Ajustar(double cabezaEntrada, const TEmisores& e)
{
    double bajo = 0.0;
    double alto = CABEZA_MAXIMA_AJUSTE;
    double fin = CABEZA_MAXIMA_AJUSTE / 2.0;
    for (int paso = 0; paso < PASOS_AJUSTE; ++paso)
    {
        Calcular(fin, e);
        const double d = cabezaEntrada_ - cabezaEntrada;
        if (std::fabs(d) <= TOLERANCIA_AJUSTE)
        {
            return true;
        }
        // A positive d means the origin head is too high, so this end head becomes the upper
        // bound. The search assumes the origin head rises with the end head.
        if (d > 0.0)
        {
            alto = fin;
        }
        else
        {
            bajo = fin;
        }
        const double siguiente = (bajo + alto) / 2.0;
        // Once the floating-point midpoint stops moving, further halving cannot change the result.
        if (siguiente == fin)
        {
            return false; // el intervalo ya no se puede partir
        }
        fin = siguiente;
    }
    return false;
}
