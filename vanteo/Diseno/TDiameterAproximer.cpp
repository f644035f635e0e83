/*
 * Holds three things: the active commercial diameters (kept sorted and without duplicates), the
 * designable pipes taken from a network, and named diameter sets. It moves pipe diameters between
 * commercial sizes. SetRed must run before the per-pipe operations (DiametroVecino,
 * RedondearDiametros, SiguienteComercial), because these work on the stored pipe pointers.
 * Neighbour lookups depend on the sorted active list, and every path that changes it goes through
 * SetDiametros or the sorted default list.
 */
#include "Diseno/TDiameterAproximer.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kUnidad = "Diseno/DiameterAproximer";

// Maps a diameter to an integer bucket, so values that differ only by floating-point noise compare
// equal in IndiceDiametro.
long long Clase(double d)
{
    // ⌊⌊7¹⁰·d⌋ / 4¹⁰⌋: dos diámetros en el mismo intervalo de 4¹⁰/7¹⁰ m son iguales.
    const double producto = std::floor(282475249.0 * d);
    return static_cast<long long>(std::floor(producto / 1048576.0));
}
} // namespace

const std::vector<double>& TDiameterAproximer::DiametrosPorDefecto()
{
    static const std::vector<double> v{0.0508, 0.0635, 0.0762, 0.1016, 0.1524, 0.2032, 0.254,
                                       0.3048, 0.3556, 0.4064, 0.4572, 0.508,  0.6096, 0.762,
                                       0.9144, 1.016,  1.0668, 1.2192, 1.524,  1.8288};
    return v;
}

TDiameterAproximer::TDiameterAproximer()
    : diametros(DiametrosPorDefecto())
{
}

bool TDiameterAproximer::EsDisenable(const TTubo& t)
{
    // A pipe is designable only if it is not a pump and TCalculoRed::Conduce accepts it.
    return t.ComoBomba() == nullptr && TCalculoRed::Conduce(t);
}

void TDiameterAproximer::SetRed(TRed& red)
{
    // Clearing first means each call replaces the pipes of any previous network.
    tubos.clear();
    tubos.reserve(static_cast<std::size_t>(red.GetCountTubos()));
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        if (EsDisenable(*t))
        {
            tubos.push_back(t);
        }
    }
}

void TDiameterAproximer::SetDiametros(std::vector<double> v)
{
    // An empty list is refused so that front() and back() in the neighbour lookups always exist.
    if (v.empty())
    {
        throw TExcepcion("[TDiameterAproximer.SetDiametros]:\nLa lista de diámetros comerciales "
                         "está vacía");
    }
    for (double d : v)
    {
        // Validation finishes before anything is assigned, so a list with one bad value leaves the
        // current list untouched.
        if (!std::isfinite(d) || !(d > 0.0))
        {
            throw TExcepcion("[TDiameterAproximer.SetDiametros]:\nEl diámetro comercial "
                             + (std::isfinite(d) ? FormatearNumero(d) : std::string("no finito"))
                             + " no es válido: debe ser un número mayor que 0");
        }
    }
    // Sorting and removing duplicates keeps lower_bound, upper_bound and binary_search correct.
    // For example, {0.1, 0.05, 0.1} becomes {0.05, 0.1}.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    diametros = std::move(v);
}

void TDiameterAproximer::ResetDiametros()
{
    diametros = DiametrosPorDefecto();
}

double TDiameterAproximer::GetDiametro(int i) const
{
    Asegurar(i >= 0 && i < Count(), "Index = " + std::to_string(i), kUnidad);
    return diametros[static_cast<std::size_t>(i)];
}

double TDiameterAproximer::DiametroAnterior(double d) const
{
    const auto it = std::lower_bound(diametros.begin(), diametros.end(), d);
    // lower_bound gives the first value >= d, so the element before it is the next smaller size.
    // With the defaults, 0.0762 gives 0.0635 and 0.07 gives 0.0635, while 0.0508 returns itself.
    return it == diametros.begin() ? diametros.front() : *(it - 1);
}

double TDiameterAproximer::DiametroSiguiente(double d) const
{
    const auto it = std::upper_bound(diametros.begin(), diametros.end(), d);
    // upper_bound gives the first value > d. With the defaults, 0.0762 gives 0.1016, and 1.8288
    // returns itself.
    return it == diametros.end() ? diametros.back() : *it;
}

int TDiameterAproximer::IndiceDiametro(double d) const
{
    const long long c = Clase(d);
    for (std::size_t i = 0; i < diametros.size(); ++i)
    {
        if (Clase(diametros[i]) == c)
        {
            return static_cast<int>(i);
        }
    }
    // -1 means no commercial diameter falls in the same bucket.
    return -1;
}

double TDiameterAproximer::DiametroAleatorio()
{
    return GetDiametro(generador.Indice(Count()));
}

double TDiameterAproximer::DiametroVecino(int i)
{
    Asegurar(i >= 0 && i < NumeroTubos(), "Index = " + std::to_string(i), kUnidad);
    const double r = generador.Uniforme();
    const int k = Count();
    // A pipe whose diameter is not commercial is treated as being at index 0.
    const int j = std::max(0, IndiceDiametro(tubos[static_cast<std::size_t>(i)]->GetDiametro()));
    int vecino = 0;
    // At either end, the only neighbour is taken whatever r is. Otherwise r chooses up or down
    // with equal odds.
    if (j == 0)
    {
        vecino = 1;
    }
    else if (j == k - 1)
    {
        vecino = k - 2;
    }
    else
    {
        vecino = r >= 0.5 ? j + 1 : j - 1;
    }
    Asegurar(vecino >= 0 && vecino < k, "Index = " + std::to_string(vecino), kUnidad);
    return diametros[static_cast<std::size_t>(vecino)];
}

bool TDiameterAproximer::EsDiametroMinimo(const TTubo& t) const
{
    // Exact comparison, so a non-commercial value just above the minimum does not count as
    // minimum.
    return t.GetDiametro() == DiametroMinimo();
}

void TDiameterAproximer::Reducir(TTubo& t) const
{
    t.SetDiametro(DiametroAnterior(t.GetDiametro()));
}

void TDiameterAproximer::Aumentar(TTubo& t) const
{
    t.SetDiametro(DiametroSiguiente(t.GetDiametro()));
}

void TDiameterAproximer::RedondearDiametros() const
{
    for (TTubo* t : tubos)
    {
        const double d = t->GetDiametro();
        // A commercial diameter is kept as is. Out-of-range values are clamped. Others go to the
        // nearest size, and ties go down. Example: 0.09 lies between 0.0762 and 0.1016; the
        // distances are 0.0116 up and 0.0138 down, so it becomes 0.1016.
        if (std::binary_search(diametros.begin(), diametros.end(), d))
        {
            continue;
        }
        if (d <= DiametroMinimo())
        {
            t->SetDiametro(DiametroMinimo());
            continue;
        }
        if (d >= DiametroMaximo())
        {
            t->SetDiametro(DiametroMaximo());
            continue;
        }
        const double abajo = DiametroAnterior(d);
        const double arriba = DiametroSiguiente(d);
        t->SetDiametro(arriba - d < d - abajo ? arriba : abajo);
    }
}

void TDiameterAproximer::SiguienteComercial() const
{
    for (TTubo* t : tubos)
    {
        // Each pipe moves one size up, and a pipe at the maximum stays there. A non-commercial
        // diameter goes to the next larger commercial one.
        t->SetDiametro(DiametroSiguiente(t->GetDiametro()));
    }
}

TDiameterClass* TDiameterAproximer::BuscarConjunto(const std::string& id)
{
    for (TDiameterClass& c : conjuntos)
    {
        if (c.GetID() == id)
        {
            return &c;
        }
    }
    return nullptr;
}

void TDiameterAproximer::AddConjunto(const std::string& id,
                                     const std::string& descripcion,
                                     const std::vector<double>& v)
{
    // Set IDs are unique. A repeated ID throws and adds nothing.
    if (BuscarConjunto(id) != nullptr)
    {
        throw TExcepcion("El conjunto de diametros con ID: " + id + " ya está definido");
    }
    conjuntos.emplace_back(id, descripcion, v);
}

void TDiameterAproximer::UpdateConjunto(const std::string& id,
                                        const std::string& descripcion,
                                        const std::vector<double>& v)
{
    TDiameterClass* c = BuscarConjunto(id);
    if (c == nullptr)
    {
        throw TExcepcion("El conjunto de diametros con ID: " + id + " no se encuentra definido");
    }
    c->SetDescripcion(descripcion);
    // Only the stored set changes. The active list changes only through SeleccionarConjunto.
    c->SetDiametros(v);
}

void TDiameterAproximer::SeleccionarConjunto(const std::string& id)
{
    const TDiameterClass* c = BuscarConjunto(id);
    if (c == nullptr)
    {
        throw TExcepcion("El conjunto de diametros con ID: " + id + " no se encuentra definido");
    }
    // The set goes through SetDiametros, so an empty or invalid set throws and the active list
    // stays as it was.
    SetDiametros(c->GetDiametros());
}

int TDiameterAproximer::TotalDiametrosConjuntos() const
{
    int total = 0;
    for (const TDiameterClass& c : conjuntos)
    {
        total += c.Count();
    }
    return total;
}
