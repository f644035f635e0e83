#include "CalculoHidraulico/TCholeskySupernodal.h"

#include "CalculoHidraulico/ESparseSolver.h"

#include <algorithm>
#include <cmath>
#include <omp.h>
#include <string>
#include <suitesparse/cholmod.h>

namespace
{
using TLargo = SuiteSparse_long;

// Por debajo de este número de nudos sólo se prueba el grado mínimo: la
// disección anidada no ahorra relleno en redes pequeñas.
constexpr int kNudosDiseccion = 1000;

// Entorno de CHOLMOD (parámetros, trabajo y estado); se inicia y se cierra con
// la vida del objeto.
class TComun
{
public:
    TComun()
    {
        // CHOLMOD abre un equipo de hilos OpenMP por supernodo para limpiar y
        // copiar bloques; abrirlos cuesta más de lo que ahorran (un 30 % más de
        // procesador en una rejilla de 300 000 nudos, y mucho más en una máquina
        // cargada). La aplicación no usa OpenMP en ningún otro sitio: todas las
        // regiones paralelas se ejecutan en serie.
        omp_set_max_active_levels(0);
        cholmod_l_start(&c);
        c.print = 0; // sin mensajes por la salida de errores
        c.error_handler = nullptr;
    }

    ~TComun() { cholmod_l_finish(&c); }

    TComun(const TComun&) = delete;
    TComun& operator=(const TComun&) = delete;

    cholmod_common* Get() { return &c; }

    cholmod_common* operator->() { return &c; }

private:
    cholmod_common c{};
};

// Dueño de un objeto de CHOLMOD (factor, matriz dispersa o densa): lo libera con
// su función al destruirse o al sustituirse.
template <class T, int (*Liberar)(T**, cholmod_common*)> class TManejador
{
public:
    explicit TManejador(cholmod_common* c)
        : comun(c)
    {
    }

    ~TManejador() { Reiniciar(); }

    TManejador(const TManejador&) = delete;
    TManejador& operator=(const TManejador&) = delete;

    void Reiniciar(T* nuevo = nullptr)
    {
        if (p != nullptr)
        {
            Liberar(&p, comun);
        }
        p = nuevo;
    }

    T* get() const { return p; }

    T* operator->() const { return p; }

    // Para las funciones que reutilizan o reasignan el objeto.
    T** Direccion() { return &p; }

private:
    cholmod_common* comun;
    T* p = nullptr;
};

using TFactor = TManejador<cholmod_factor, cholmod_l_free_factor>;
using TDispersa = TManejador<cholmod_sparse, cholmod_l_free_sparse>;
using TDensa = TManejador<cholmod_dense, cholmod_l_free_dense>;

[[noreturn]] void FalloBiblioteca(const char* etiqueta, int estado)
{
    throw ESparseSolver(std::string(etiqueta) + " :No se pudo completar el cálculo del factor "
                        + "(estado " + std::to_string(estado) + ")");
}

// Triángulo inferior del grafo con la diagonal, por columnas y filas
// ordenadas: columna j = nudo perm[j] (o j sin permutación), filas > j.
void LlenarEstructura(cholmod_sparse& A,
                      int n,
                      const std::vector<int>& xadj,
                      const std::vector<int>& adjncy,
                      const std::vector<int>* perm,
                      const std::vector<int>* invp)
{
    auto* Ap = static_cast<TLargo*>(A.p);
    auto* Ai = static_cast<TLargo*>(A.i);
    std::vector<TLargo> filas;
    TLargo k = 0;
    for (int j = 0; j < n; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        const int original = perm ? (*perm)[uj] : j;
        filas.clear();
        for (int e = xadj[static_cast<std::size_t>(original)];
             e < xadj[static_cast<std::size_t>(original) + 1]; ++e)
        {
            const int vecino = adjncy[static_cast<std::size_t>(e)];
            const int i = invp ? (*invp)[static_cast<std::size_t>(vecino)] : vecino;
            if (i > j)
            {
                filas.push_back(i);
            }
        }
        std::sort(filas.begin(), filas.end());
        filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
        Ap[uj] = k;
        Ai[static_cast<std::size_t>(k++)] = j;
        for (const TLargo i : filas)
        {
            Ai[static_cast<std::size_t>(k++)] = i;
        }
    }
    Ap[static_cast<std::size_t>(n)] = k;
}

// Entradas del triángulo inferior con la diagonal (cota superior: cuenta los
// vecinos repetidos).
TLargo CotaEntradas(int n, const std::vector<int>& adjncy)
{
    return static_cast<TLargo>(n) + static_cast<TLargo>(adjncy.size()) / 2 + 1;
}
} // namespace

struct TCholeskySupernodal::TEstado
{
    TComun comun;
    TDispersa A{comun.Get()};
    TFactor L{comun.Get()};
    TDensa X{comun.Get()}; // trabajo de la solución, reutilizado entre pasadas
    TDensa Y{comun.Get()};
    TDensa E{comun.Get()};
    int n = 0;
};

TCholeskySupernodal::TCholeskySupernodal()
    : estado(std::make_unique<TEstado>())
{
}

TCholeskySupernodal::~TCholeskySupernodal() = default;

std::vector<int>
TCholeskySupernodal::Ordenar(int n, const std::vector<int>& xadj, const std::vector<int>& adjncy)
{
    auto& c = estado->comun;
    TDispersa patron(c.Get());
    patron.Reiniciar(cholmod_l_allocate_sparse(
        static_cast<std::size_t>(n), static_cast<std::size_t>(n),
        static_cast<std::size_t>(CotaEntradas(n, adjncy)), 1, 1, -1, CHOLMOD_PATTERN, c.Get()));
    if (patron.get() == nullptr)
    {
        FalloBiblioteca("[TSSMatrix.Ordenar]", c->status);
    }
    LlenarEstructura(*patron.get(), n, xadj, adjncy, nullptr, nullptr);
    c->nmethods = n >= kNudosDiseccion ? 2 : 1;
    c->method[0].ordering = CHOLMOD_AMD;
    c->method[1].ordering = CHOLMOD_METIS;
    c->postorder = 1;
    c->supernodal = CHOLMOD_SIMPLICIAL; // aquí sólo interesa el orden
    TFactor simbolico(c.Get());
    simbolico.Reiniciar(cholmod_l_analyze(patron.get(), c.Get()));
    if (simbolico.get() == nullptr || c->status < CHOLMOD_OK)
    {
        throw ESparseSolver("[TSSMatrix.Ordenar] :No se pudo calcular el orden de "
                            "eliminación de la matriz");
    }
    const auto* p = static_cast<const TLargo*>(simbolico->Perm);
    std::vector<int> perm(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < perm.size(); ++k)
    {
        perm[k] = static_cast<int>(p[k]);
    }
    return perm;
}

void TCholeskySupernodal::Analizar(int n,
                                   const std::vector<int>& xadj,
                                   const std::vector<int>& adjncy,
                                   const std::vector<int>& perm,
                                   const std::vector<int>& invp)
{
    auto& c = estado->comun;
    estado->L.Reiniciar();
    estado->A.Reiniciar(cholmod_l_allocate_sparse(
        static_cast<std::size_t>(n), static_cast<std::size_t>(n),
        static_cast<std::size_t>(CotaEntradas(n, adjncy)), 1, 1, -1, CHOLMOD_REAL, c.Get()));
    if (estado->A.get() == nullptr)
    {
        FalloBiblioteca("[TSSMatrix.AnalisisSimbolico]", c->status);
    }
    LlenarEstructura(*estado->A.get(), n, xadj, adjncy, &perm, &invp);
    // La matriz ya está en el orden nuevo: sin reordenar ni postordenar.
    c->nmethods = 1;
    c->method[0].ordering = CHOLMOD_NATURAL;
    c->postorder = 0;
    c->supernodal = CHOLMOD_SUPERNODAL;
    estado->L.Reiniciar(cholmod_l_analyze(estado->A.get(), c.Get()));
    if (estado->L.get() == nullptr || c->status < CHOLMOD_OK)
    {
        FalloBiblioteca("[TSSMatrix.AnalisisSimbolico]", c->status);
    }
    estado->n = n;
}

long long TCholeskySupernodal::GetEntradasInferiores() const
{
    const auto* Ap = static_cast<const TLargo*>(estado->A->p);
    return Ap[static_cast<std::size_t>(estado->n)] - estado->n;
}

long long TCholeskySupernodal::PosicionInferior(int fila, int columna) const
{
    if (columna < 0 || columna >= estado->n || fila <= columna || fila >= estado->n)
    {
        return -1;
    }
    const auto* Ap = static_cast<const TLargo*>(estado->A->p);
    const auto* Ai = static_cast<const TLargo*>(estado->A->i);
    const auto c = static_cast<std::size_t>(columna);
    const TLargo* inicio = Ai + Ap[c] + 1; // tras la diagonal
    const TLargo* fin = Ai + Ap[c + 1];
    const TLargo* it = std::lower_bound(inicio, fin, static_cast<TLargo>(fila));
    if (it == fin || *it != fila)
    {
        return -1;
    }
    // Antes de la entrada hay columna + 1 diagonales.
    return (it - Ai) - (columna + 1);
}

int TCholeskySupernodal::Factorizar(std::span<const double> diag,
                                    std::span<const double> inferior,
                                    double umbral)
{
    auto& c = estado->comun;
    cholmod_sparse& A = *estado->A.get();
    cholmod_factor& L = *estado->L.get();
    const int n = estado->n;
    const auto* Ap = static_cast<const TLargo*>(A.p);
    auto* Ax = static_cast<double*>(A.x);
    for (int j = 0; j < n; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        Ax[Ap[uj]] = diag[uj];
        for (TLargo k = Ap[uj] + 1; k < Ap[uj + 1]; ++k)
        {
            Ax[k] = inferior[static_cast<std::size_t>(k - j - 1)];
        }
    }
    cholmod_l_factorize(&A, &L, c.Get());
    if (c->status < CHOLMOD_OK)
    {
        FalloBiblioteca("[TSSMatrix.NumericalFactorization]", c->status);
    }
    // Un pivote que se anula hasta el redondeo frente a su diagonal es el de
    // una matriz singular. Los pivotes de las columnas desde L.minor no valen.
    const int hasta = static_cast<int>(std::min<TLargo>(static_cast<TLargo>(L.minor), n));
    const auto* super = static_cast<const TLargo*>(L.super);
    const auto* pi = static_cast<const TLargo*>(L.pi);
    const auto* px = static_cast<const TLargo*>(L.px);
    const auto* x = static_cast<const double*>(L.x);
    for (std::size_t s = 0; s < L.nsuper; ++s)
    {
        const TLargo k1 = super[s];
        const TLargo filas = pi[s + 1] - pi[s];
        for (TLargo j = k1; j < super[s + 1] && j < hasta; ++j)
        {
            const double ljj = x[px[s] + (j - k1) * (filas + 1)];
            const double t = ljj * ljj;
            if (!(t > umbral * diag[static_cast<std::size_t>(j)]) || !std::isfinite(t))
            {
                return static_cast<int>(j);
            }
        }
    }
    return hasta < n ? hasta : -1;
}

void TCholeskySupernodal::Resolver(std::span<double> b)
{
    auto& c = estado->comun;
    cholmod_dense B{};
    B.nrow = b.size();
    B.ncol = 1;
    B.nzmax = b.size();
    B.d = b.size();
    B.x = b.data();
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    const int ok = cholmod_l_solve2(CHOLMOD_A, estado->L.get(), &B, nullptr, estado->X.Direccion(),
                                    nullptr, estado->Y.Direccion(), estado->E.Direccion(), c.Get());
    if (ok == 0 || c->status < CHOLMOD_OK)
    {
        FalloBiblioteca("[TSSMatrix.Solve]", c->status);
    }
    const auto* x = static_cast<const double*>(estado->X->x);
    std::copy(x, x + b.size(), b.begin());
}

long long TCholeskySupernodal::GetNoCeros() const
{
    const auto* cuenta = static_cast<const TLargo*>(estado->L->ColCount);
    long long total = 0;
    for (int j = 0; j < estado->n; ++j)
    {
        total += cuenta[static_cast<std::size_t>(j)] - 1;
    }
    return total;
}

long long TCholeskySupernodal::GetOperaciones() const
{
    const auto* cuenta = static_cast<const TLargo*>(estado->L->ColCount);
    long long total = 0;
    for (int j = 0; j < estado->n; ++j)
    {
        const long long largo = cuenta[static_cast<std::size_t>(j)] - 1;
        total += largo * (largo + 1) / 2;
    }
    return total;
}

std::size_t TCholeskySupernodal::GetSubindices() const
{
    return estado->L->ssize;
}

int TCholeskySupernodal::GetSupernodos() const
{
    return static_cast<int>(estado->L->nsuper);
}
