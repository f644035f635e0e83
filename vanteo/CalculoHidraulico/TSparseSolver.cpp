#include "CalculoHidraulico/TSparseSolver.h"

#include "CalculoHidraulico/ESparseSolver.h"
#include "CalculoHidraulico/TAdjacencyList.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace
{
const char* const kUnidad = "CalculoHidraulico/TSparseSolver";
// Fracción mínima de la diagonal que debe quedar en un pivote.
constexpr double kPivoteRelativoMinimo = 1e-13;
} // namespace

TSparseSolver::TSparseSolver(TOrden orden)
    : ordenamiento(orden)
{
}

void TSparseSolver::SetOrdenamiento(TOrden nuevo)
{
    if (nuevo != ordenamiento)
    {
        ordenamiento = nuevo;
        analizado = false;
    }
}

int TSparseSolver::GetNudoFallido() const
{
    return columnaFallida < 0 ? -1 : perm[static_cast<std::size_t>(columnaFallida)];
}

void TSparseSolver::InitHydraulicSystem(const TTablaIndices& indices, int n_)
{
    try
    {
        if (n_ < 1)
        {
            throw ESparseSolver("[TSparseSolver.InitHydraulicSystem] :El sistema es vacio");
        }
        if (analizado && n_ == n && indices == indicesAnalizados)
        {
            return; // misma topología: se reutiliza el análisis
        }
        analizado = false;
        factorizado = false;
        Analizar(indices, n_);
        indicesAnalizados = indices;
        n = n_;
        analizado = true;
        ++analisis;
    }
    catch (const ESparseSolver&)
    {
        throw;
    }
    catch (...)
    {
        RelanzarAnexando(" [TSparseSolver.InitHydraulicSystem]");
    }
}

void TSparseSolver::Analizar(const TTablaIndices& indices, int nn)
{
    const int nt = indices.NumeroArcos();
    Asegurar(static_cast<int>(indices.fin.size()) == nt, "Tabla de índices inconsistente", kUnidad);
    // Grafo nudo–nudo de la matriz: cada par de nudos unidos una sola vez
    // aunque haya arcos en paralelo, directamente en xadj/adjncy con los
    // vecinos de cada nudo en orden creciente. Una lista de adyacencia vacía
    // rechaza los índices no válidos con sus mensajes.
    TAdjacencyList validacion;
    std::vector<std::pair<int, int>> pares;
    pares.reserve(static_cast<std::size_t>(nt));
    for (int i = 0; i < nt; ++i)
    {
        const int s = indices.ini[static_cast<std::size_t>(i)];
        const int e = indices.fin[static_cast<std::size_t>(i)];
        if (s < -1 || e < -1)
        {
            validacion.Add(std::min(s, e), {}); // lanza: índice negativo
        }
        if (s >= nn || e >= nn)
        {
            validacion.GetListaDeNodo(std::max(s, e)); // lanza: índice fuera de rango
        }
        if (s >= 0 && e >= 0 && s != e)
        {
            pares.emplace_back(std::min(s, e), std::max(s, e));
        }
    }
    std::sort(pares.begin(), pares.end());
    pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
    std::vector<int> xadj(static_cast<std::size_t>(nn) + 1, 0);
    for (const auto& [a, b] : pares)
    {
        ++xadj[static_cast<std::size_t>(a) + 1];
        ++xadj[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(nn); ++j)
    {
        xadj[j + 1] += xadj[j];
    }
    std::vector<int> adjncy(pares.size() * 2);
    {
        // Los pares van en orden (menor, mayor): cada nudo recibe primero sus
        // vecinos menores y luego los mayores, todos crecientes.
        std::vector<int> siguiente(xadj.begin(), xadj.end() - 1);
        for (const auto& [a, b] : pares)
        {
            adjncy[static_cast<std::size_t>(siguiente[static_cast<std::size_t>(a)]++)] = b;
            adjncy[static_cast<std::size_t>(siguiente[static_cast<std::size_t>(b)]++)] = a;
        }
    }
    std::vector<std::pair<int, int>>().swap(pares);
    n = nn;
    columnaFallida = -1;
    Ordenar(xadj, adjncy);
    factor.Analizar(nn, xadj, adjncy, perm, invp);
    diag.assign(static_cast<std::size_t>(nn), 0.0);
    inferior.assign(static_cast<std::size_t>(factor.GetEntradasInferiores()), 0.0);
    // Destino de cada arco en A.
    iniNuevo.assign(static_cast<std::size_t>(nt), -1);
    finNuevo.assign(static_cast<std::size_t>(nt), -1);
    posicionInferior.assign(static_cast<std::size_t>(nt), -1);
    for (int i = 0; i < nt; ++i)
    {
        const auto ui = static_cast<std::size_t>(i);
        const int s = indices.ini[ui];
        const int e = indices.fin[ui];
        if (s >= 0 && s == e)
        {
            continue; // un arco con los dos extremos en el mismo nudo no aporta
        }
        const int a = s >= 0 ? invp[static_cast<std::size_t>(s)] : -1;
        const int b = e >= 0 ? invp[static_cast<std::size_t>(e)] : -1;
        iniNuevo[ui] = a;
        finNuevo[ui] = b;
        if (a >= 0 && b >= 0)
        {
            // Cabe en un int: la parte inferior no tiene más entradas que arcos.
            posicionInferior[ui] =
                static_cast<int>(factor.PosicionInferior(std::max(a, b), std::min(a, b)));
            Asegurar(posicionInferior[ui] >= 0, "Arco fuera de la estructura del factor", kUnidad);
        }
    }
    trabajo.assign(static_cast<std::size_t>(nn), 0.0);
}

// Orden de relleno reducido sobre el grafo completo de la matriz (grado mínimo
// aproximado o disección anidada, el de menos relleno), o la identidad; sin
// arcos entre nudos la matriz es diagonal y se queda en la identidad.
void TSparseSolver::Ordenar(const std::vector<int>& xadj, const std::vector<int>& adjncy)
{
    const auto un = static_cast<std::size_t>(n);
    if (ordenamiento == TOrden::MinimoGrado && !adjncy.empty())
    {
        perm = factor.Ordenar(n, xadj, adjncy);
    }
    else
    {
        perm.resize(un);
        std::iota(perm.begin(), perm.end(), 0);
    }
    invp.resize(un);
    for (int k = 0; k < n; ++k)
    {
        invp[static_cast<std::size_t>(perm[static_cast<std::size_t>(k)])] = k;
    }
}

void TSparseSolver::SolveSystem(std::span<const double> D,
                                std::span<const double> F,
                                std::span<const double> E,
                                std::span<double> H)
{
    try
    {
        Resolver(D, F, E, H);
    }
    catch (...)
    {
        RelanzarAnexando(" [TSparseSolver.SolveSystem] ");
    }
}

void TSparseSolver::Resolver(std::span<const double> D,
                             std::span<const double> F,
                             std::span<const double> E,
                             std::span<double> H)
{
    Asegurar(analizado, "Sistema sin análisis previo", kUnidad);
    const auto un = static_cast<std::size_t>(n);
    Asegurar(D.size() == iniNuevo.size() && F.size() == un && E.size() == un && H.size() == un,
             "Vectores de tamaño distinto al sistema", kUnidad);
    std::fill(diag.begin(), diag.end(), 0.0);
    std::fill(inferior.begin(), inferior.end(), 0.0);
    // Ensamblado numérico por arcos, en el orden de los arcos.
    for (std::size_t i = 0; i < D.size(); ++i)
    {
        const double d = D[i];
        if (iniNuevo[i] >= 0)
        {
            diag[static_cast<std::size_t>(iniNuevo[i])] += d;
        }
        if (finNuevo[i] >= 0)
        {
            diag[static_cast<std::size_t>(finNuevo[i])] += d;
        }
        if (posicionInferior[i] >= 0)
        {
            inferior[static_cast<std::size_t>(posicionInferior[i])] -= d;
        }
    }
    for (std::size_t j = 0; j < un; ++j)
    {
        diag[static_cast<std::size_t>(invp[j])] += E[j];
    }
    factorizado = false;
    Factorizar();
    factorizado = true;
    Sustituir(F, H);
}

void TSparseSolver::ResolverConFactor(std::span<const double> F, std::span<double> H)
{
    try
    {
        Asegurar(factorizado, "Sistema sin factorización previa", kUnidad);
        Asegurar(F.size() == static_cast<std::size_t>(n) && H.size() == static_cast<std::size_t>(n),
                 "Vectores de tamaño distinto al sistema", kUnidad);
        Sustituir(F, H);
    }
    catch (...)
    {
        RelanzarAnexando(" [TSparseSolver.SolveSystem] ");
    }
}

void TSparseSolver::Sustituir(std::span<const double> F, std::span<double> H)
{
    const auto un = static_cast<std::size_t>(n);
    for (std::size_t j = 0; j < un; ++j)
    {
        trabajo[static_cast<std::size_t>(invp[j])] = -static_cast<double>(F[j]);
    }
    factor.Resolver(trabajo);
    for (std::size_t j = 0; j < un; ++j)
    {
        const double h = static_cast<double>(trabajo[static_cast<std::size_t>(invp[j])]);
        if (!std::isfinite(h))
        {
            throw ESparseSolver(
                "[TSparseSolver.SolveSystem] :La solución del sistema no es finita");
        }
        H[j] = h;
    }
}

// Las etiquetas de los mensajes son las de la factorización numérica de siempre.
void TSparseSolver::Factorizar()
{
    try
    {
        columnaFallida = factor.Factorizar(diag, inferior, kPivoteRelativoMinimo);
        if (columnaFallida >= 0)
        {
            throw ESparseSolver(
                "[TSSMatrix.NumericalFactorization] :La matriz no es positivamente definida");
        }
    }
    catch (...)
    {
        RelanzarAnexando(" [TSSMatrix.NumericalFactorization] ");
    }
}
