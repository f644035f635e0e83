/*
 * Holds a submodule's manifold origin and pipe data together with its laterals, and computes the
 * submodule's entry flow and head by walking the laterals from last to first. The last lateral is
 * solved with the given end head. Each earlier lateral is adjusted to the manifold head built up
 * at its junction, and the flow of every lateral downstream feeds the friction loss of each
 * manifold segment. Results stay in caudal_, cabeza_ and cabezaFinal_ until another Calcular or
 * SetResultado overwrites them.
 */
#include "Modelo/SubModulo.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/TErrorRiego.h"

#include <string>

SubModulo::SubModulo(double rugosidad, double diametro, double z, double y, double x)
    : x_(x)
    , y_(y)
    , z_(z)
    , diametro_(diametro)
    , rugosidad_(rugosidad)
{
}

void SubModulo::SetDatos(double rugosidad, double diametro, double z, double y, double x)
{
    x_ = x;
    y_ = y;
    z_ = z;
    diametro_ = diametro;
    rugosidad_ = rugosidad;
}

Lateral& SubModulo::GetLateral(int i)
{
    if (i < 0 || i >= NumLaterales())
    {
        throw TErrorRiego("[SubModulo.GetLateral]:\nNo existe el lateral " + std::to_string(i + 1));
    }
    return laterales_[static_cast<std::size_t>(i)];
}

const Lateral& SubModulo::GetLateral(int i) const
{
    // Delegates to the non-const overload so the bounds check and its message exist once; that
    // overload only reads here.
    return const_cast<SubModulo*>(this)->GetLateral(i);
}

int SubModulo::AddLateral(double rugosidad, double diametro, double z, double y, double x)
{
    laterales_.emplace_back(rugosidad, diametro, z, y, x);
    return NumLaterales() - 1;
}

void SubModulo::DelLateral(int i)
{
    // Called only for its bounds check, so a bad index throws before erase touches the vector.
    GetLateral(i);
    laterales_.erase(laterales_.begin() + i);
}

void SubModulo::SetResultado(double caudal, double cabeza)
{
    caudal_ = caudal;
    cabeza_ = cabeza;
}

int SubModulo::Calcular(double cabezaFinal, const TEmisores& e)
{
    if (laterales_.empty())
    {
        return -1;
    }
    // Diameter and roughness are stored in mm; the friction loss works in metres.
    const double Dm = diametro_ / 1000.0;
    const double ksm = rugosidad_ / 1000.0;
    double H = 0.0;
    double Qm = 0.0;
    int fallido = -1;
    // Going backwards means Qm already holds this lateral's flow plus all downstream ones when its
    // manifold segment is charged.
    for (int j = NumLaterales() - 1; j >= 0; --j)
    {
        Lateral& lateral = laterales_[static_cast<std::size_t>(j)];
        if (j == NumLaterales() - 1)
        {
            lateral.Calcular(cabezaFinal, e);
            H = lateral.CabezaEntrada();
        }
        else if (!lateral.Ajustar(H, e) && fallido < 0)
        {
            fallido = j;
        }
        Qm += lateral.CaudalEntrada();
        const Nodo& o = lateral.Origen();
        // The segment runs from this lateral's origin back to the previous lateral's origin, or to
        // the submodule origin when j is 0.
        const double xa = j > 0 ? laterales_[static_cast<std::size_t>(j - 1)].Origen().x : x_;
        const double ya = j > 0 ? laterales_[static_cast<std::size_t>(j - 1)].Origen().y : y_;
        const double za = j > 0 ? laterales_[static_cast<std::size_t>(j - 1)].Origen().z : z_;
        const double L = HidraUtils::distancia(o.x, o.y, o.z, xa, ya, za);
        // The head upstream is the friction loss plus the rise o.z - za; a lateral origin at z = 2
        // with the upstream point at z = 0 adds 2 m.
        H += HidraUtils::perdidaFriccion(Dm, ksm, L, Qm, e.nu) + o.z - za;
    }
    cabeza_ = H;
    caudal_ = Qm;
    cabezaFinal_ = cabezaFinal;
    return fallido;
}

SubModulo::TCritico SubModulo::NodoCritico() const
{
    TCritico critico;
    bool primero = true;
    for (int j = 0; j < NumLaterales(); ++j)
    {
        const auto& nodos = laterales_[static_cast<std::size_t>(j)].Nodos();
        for (std::size_t i = 0; i < nodos.size(); ++i)
        {
            // Using <= lets a tie replace the current pick, so the last node with the lowest head
            // wins.
            if (primero || nodos[i].h <= critico.cabeza)
            {
                critico = TCritico{j, static_cast<int>(i), nodos[i].h};
                primero = false;
            }
        }
    }
    return critico;
}
