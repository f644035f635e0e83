#include "CalculoHidraulico/TCholeskySupernodal.h"

#include "CalculoHidraulico/ESparseSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <suitesparse/cholmod.h>
#include <thread>

// Núcleos densos de BLAS y LAPACK (interfaz de Fortran, enteros de 32 bits).
extern "C"
{
    void dsyrk_(const char* uplo,
                const char* trans,
                const int* n,
                const int* k,
                const double* alpha,
                const double* a,
                const int* lda,
                const double* beta,
                double* c,
                const int* ldc);
    void dgemm_(const char* transa,
                const char* transb,
                const int* m,
                const int* n,
                const int* k,
                const double* alpha,
                const double* a,
                const int* lda,
                const double* b,
                const int* ldb,
                const double* beta,
                double* c,
                const int* ldc);
    void dtrsm_(const char* side,
                const char* uplo,
                const char* transa,
                const char* diag,
                const int* m,
                const int* n,
                const double* alpha,
                const double* a,
                const int* lda,
                double* b,
                const int* ldb);
    void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info);
}

namespace
{
using TLargo = SuiteSparse_long;

// Por debajo de este número de nudos sólo se prueba el grado mínimo: la
// disección anidada no ahorra relleno en redes pequeñas.
constexpr int kNudosDiseccion = 1000;
// Fracción de ceros que admite la amalgamación de supernodos de hasta 4, 16 y
// 48 columnas (y más), en lugar de 0.8, 0.1 y 0.05.
constexpr double kCerosAmalgamacion[3] = {0.2, 0.02, 0.01};

// Por debajo de este trabajo (Σ columnas·filas² de los supernodos) la
// factorización va en un solo hilo: abrir otro cuesta más que lo que ahorra.
constexpr double kTrabajoParalelo = 2e7;

// Por debajo de este número de multiplicaciones un bloque se calcula con bucles
// propios: la llamada a BLAS cuesta más que la cuenta.
constexpr long long kOperacionesBlas = 4096;
// En la fase de dos hilos las llamadas a BLAS pasan de una en una (véase
// TCerrojoBlas): allí sólo compensan en bloques mayores, y los medianos se
// calculan con bucles propios en paralelo (medido en una rejilla de 300 000
// nudos: un 18 % menos de tiempo de factorización que con el umbral de un hilo).
constexpr long long kOperacionesBlasParalelo = 65536;

// Umbral de BLAS según la fase: con cerrojo, la de dos hilos.
long long UmbralBlas(const std::mutex* blas)
{
    return blas ? kOperacionesBlasParalelo : kOperacionesBlas;
}

// Entorno de CHOLMOD (parámetros, trabajo y estado) para el orden y el análisis
// simbólico; se inicia y se cierra con la vida del objeto. La factorización
// numérica y la solución son propias (sin regiones paralelas de OpenMP, cuyo
// arranque por supernodo costaba un tercio de la factorización).
class TComun
{
public:
    TComun()
    {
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

// Dueño de un factor de CHOLMOD: lo libera al destruirse.
class TFactor
{
public:
    TFactor(cholmod_factor* f, cholmod_common* c)
        : p(f)
        , comun(c)
    {
    }

    ~TFactor()
    {
        if (p != nullptr)
        {
            cholmod_l_free_factor(&p, comun);
        }
    }

    TFactor(const TFactor&) = delete;
    TFactor& operator=(const TFactor&) = delete;

    cholmod_factor* get() const { return p; }

    cholmod_factor* operator->() const { return p; }

private:
    cholmod_factor* p;
    cholmod_common* comun;
};

[[noreturn]] void FalloBiblioteca(const char* etiqueta, int estado)
{
    throw ESparseSolver(std::string(etiqueta) + " :No se pudo completar el cálculo del factor "
                        + "(estado " + std::to_string(estado) + ")");
}

// Estructura del triángulo inferior con la diagonal, por columnas y filas
// ordenadas: columna j = nudo perm[j] (o j sin permutación), filas > j.
struct TEstructura
{
    std::vector<TLargo> p; // n+1 inicios de columna
    std::vector<TLargo> i; // filas (la diagonal primero)

    // Vista de CHOLMOD (sólo patrón, sin copiar) para ordenar o analizar.
    cholmod_sparse Vista(int n)
    {
        cholmod_sparse A{};
        A.nrow = static_cast<std::size_t>(n);
        A.ncol = static_cast<std::size_t>(n);
        A.nzmax = i.size();
        A.p = p.data();
        A.i = i.data();
        A.stype = -1;
        A.itype = CHOLMOD_LONG;
        A.xtype = CHOLMOD_PATTERN;
        A.dtype = CHOLMOD_DOUBLE;
        A.sorted = 1;
        A.packed = 1;
        return A;
    }
};

TEstructura LlenarEstructura(int n,
                             const std::vector<int>& xadj,
                             const std::vector<int>& adjncy,
                             const std::vector<int>* perm,
                             const std::vector<int>* invp)
{
    TEstructura A;
    A.p.resize(static_cast<std::size_t>(n) + 1);
    A.i.reserve(static_cast<std::size_t>(n) + adjncy.size() / 2);
    std::vector<TLargo> filas;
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
        A.p[uj] = static_cast<TLargo>(A.i.size());
        A.i.push_back(j);
        A.i.insert(A.i.end(), filas.begin(), filas.end());
    }
    A.p[static_cast<std::size_t>(n)] = static_cast<TLargo>(A.i.size());
    return A;
}

// Bloques densos por columnas (primer índice la fila, lda la distancia entre
// columnas).

// La BLAS de un solo hilo no admite llamadas simultáneas desde dos hilos: con
// la factorización en paralelo sus llamadas pasan de una en una (los bloques
// pequeños, la mayoría, se calculan con bucles propios sin esperar).
class TCerrojoBlas
{
public:
    explicit TCerrojoBlas(std::mutex* m_)
        : m(m_)
    {
        if (m)
        {
            m->lock();
        }
    }

    ~TCerrojoBlas()
    {
        if (m)
        {
            m->unlock();
        }
    }

    TCerrojoBlas(const TCerrojoBlas&) = delete;
    TCerrojoBlas& operator=(const TCerrojoBlas&) = delete;

private:
    std::mutex* m;
};

// C(ldc) = B·B1ᵀ, con B de m×k y B1 sus primeras m1 filas; sólo el triángulo
// inferior de las m1 primeras columnas (las filas < m1) y el rectángulo de
// debajo.
void ProductoActualizacion(
    const double* B, int lda, int m, int m1, int k, double* C, int ldc, std::mutex* blas)
{
    const long long operaciones = static_cast<long long>(m) * m1 * k;
    if (operaciones >= UmbralBlas(blas))
    {
        const TCerrojoBlas cerrojo(blas);
        const double uno = 1.0;
        const double cero = 0.0;
        dsyrk_("L", "N", &m1, &k, &uno, B, &lda, &cero, C, &ldc);
        const int m3 = m - m1;
        if (m3 > 0)
        {
            dgemm_("N", "T", &m3, &m1, &k, &uno, B + m1, &lda, B, &lda, &cero, C + m1, &ldc);
        }
        return;
    }
    for (int j = 0; j < m1; ++j)
    {
        double* cj = C + static_cast<std::ptrdiff_t>(j) * ldc;
        std::fill(cj + j, cj + m, 0.0);
        for (int c = 0; c < k; ++c)
        {
            const double* bc = B + static_cast<std::ptrdiff_t>(c) * lda;
            const double a = bc[j];
            for (int i = j; i < m; ++i)
            {
                cj[i] += bc[i] * a;
            }
        }
    }
}

// Cholesky del bloque diagonal nc×nc (triángulo inferior). Devuelve −1 o la
// primera columna local cuyo pivote no es positivo, finito y mayor que umbral
// veces la diagonal de A (diagA, de la misma columna).
int CholeskyDenso(double* L, int lda, int nc, const double* diagA, double umbral, std::mutex* blas)
{
    auto pivoteValido = [&](int j, double t)
    {
        return t > umbral * diagA[j] && std::isfinite(t);
    };
    if (nc > 16)
    {
        int info = 0;
        {
            const TCerrojoBlas cerrojo(blas);
            dpotrf_("L", &nc, L, &lda, &info);
        }
        const int validas = info > 0 ? info - 1 : nc;
        for (int j = 0; j < validas; ++j)
        {
            const double ljj = L[static_cast<std::ptrdiff_t>(j) * (lda + 1)];
            if (!pivoteValido(j, ljj * ljj))
            {
                return j;
            }
        }
        return info > 0 ? info - 1 : -1;
    }
    for (int j = 0; j < nc; ++j)
    {
        double* lj = L + static_cast<std::ptrdiff_t>(j) * lda;
        for (int c = 0; c < j; ++c)
        {
            const double* lc = L + static_cast<std::ptrdiff_t>(c) * lda;
            const double a = lc[j];
            for (int i = j; i < nc; ++i)
            {
                lj[i] -= lc[i] * a;
            }
        }
        const double t = lj[j];
        if (!pivoteValido(j, t))
        {
            return j;
        }
        const double ljj = std::sqrt(t);
        lj[j] = ljj;
        for (int i = j + 1; i < nc; ++i)
        {
            lj[i] /= ljj;
        }
    }
    return -1;
}

// B := B·L⁻ᵀ, con B de m×nc (lda) y L el bloque diagonal ya factorizado.
void SustitucionBloque(const double* L, int lda, int nc, double* B, int m, std::mutex* blas)
{
    if (static_cast<long long>(m) * nc * nc >= 2 * UmbralBlas(blas))
    {
        const TCerrojoBlas cerrojo(blas);
        const double uno = 1.0;
        dtrsm_("R", "L", "T", "N", &m, &nc, &uno, L, &lda, B, &lda);
        return;
    }
    for (int j = 0; j < nc; ++j)
    {
        double* bj = B + static_cast<std::ptrdiff_t>(j) * lda;
        for (int c = 0; c < j; ++c)
        {
            const double a = L[j + static_cast<std::ptrdiff_t>(c) * lda];
            const double* bc = B + static_cast<std::ptrdiff_t>(c) * lda;
            for (int i = 0; i < m; ++i)
            {
                bj[i] -= bc[i] * a;
            }
        }
        const double ljj = L[static_cast<std::ptrdiff_t>(j) * (lda + 1)];
        for (int i = 0; i < m; ++i)
        {
            bj[i] /= ljj;
        }
    }
}
} // namespace

// Espacio de trabajo de un hilo de la factorización.
struct TTrabajoHilo
{
    std::vector<int> mapa; // fila → posición en el supernodo en curso
    std::vector<double> C; // bloque de actualización
    // Solución: lo que el hilo resta a las filas de la cima (se suma al final).
    std::vector<double> restoCima;
    int fallida = -1; // primera columna con pivote no válido
    std::exception_ptr error;
};

// Factor supernodal en el esquema habitual: el supernodo s reúne las columnas
// super[s]..super[s+1]−1, que comparten las filas filas[pi[s]..pi[s+1]) (las
// primeras son sus propias columnas); sus valores forman un bloque denso por
// columnas en x[px[s]..], con tantas filas como subíndices.
//
// En redes grandes la factorización se reparte en dos hilos: los supernodos de
// subárboles disjuntos del árbol de eliminación no se tocan entre sí; cada hilo
// factoriza un grupo de subárboles y después uno solo factoriza la cima (los
// antepasados comunes). Con el postorden cada subárbol es un intervalo
// contiguo de supernodos.
struct TCholeskySupernodal::TEstado
{
    TComun comun;
    int n = 0;
    TEstructura A;
    int nsuper = 0;
    std::vector<int> super;
    std::vector<long long> pi;
    std::vector<long long> px;
    std::vector<int> filas;
    std::vector<int> supernodoDe; // supernodo de cada columna
    std::vector<double> x;
    long long noCeros = 0;
    long long operaciones = 0;

    // Encadenamiento de la factorización: cabeza[s] es el primer supernodo
    // pendiente de actualizar a s; pendiente[d] la primera fila de d aún no
    // aplicada.
    std::vector<int> cabeza;
    std::vector<int> siguiente;
    std::vector<long long> pendiente;
    std::array<TTrabajoHilo, 2> hilos;

    // Reparto en dos hilos (vacío: un solo hilo).
    std::array<std::vector<int>, 2> raices; // subárboles de cada hilo
    std::vector<int> primero;               // primer supernodo del subárbol de s
    std::vector<char> enCima;               // supernodo de la cima
    std::vector<int> cima;                  // supernodos de la cima, en orden
    std::mutex cerrojoCima;                 // encadenamiento hacia la cima
    std::mutex cerrojoBlas;
    bool paraleloPermitido = true;

    void Repartir();

    bool Repartido() const { return !raices[0].empty() && !raices[1].empty(); }

    int FactorizarSupernodo(int s,
                            std::span<const double> diag,
                            std::span<const double> inferior,
                            double umbral,
                            TTrabajoHilo& trabajo,
                            bool paralelo);
};

TCholeskySupernodal::TCholeskySupernodal()
    : estado(std::make_unique<TEstado>())
{
}

TCholeskySupernodal::~TCholeskySupernodal() = default;

std::vector<int> TCholeskySupernodal::Ordenar(int n,
                                              const std::vector<int>& xadj,
                                              const std::vector<int>& adjncy,
                                              bool soloGradoMinimo)
{
    auto& c = estado->comun;
    TEstructura patron = LlenarEstructura(n, xadj, adjncy, nullptr, nullptr);
    cholmod_sparse vista = patron.Vista(n);
    c->nmethods = n >= kNudosDiseccion && !soloGradoMinimo ? 2 : 1;
    c->method[0].ordering = CHOLMOD_AMD;
    c->method[1].ordering = CHOLMOD_METIS;
    c->postorder = 1;
    c->supernodal = CHOLMOD_SIMPLICIAL; // aquí sólo interesa el orden
    TFactor simbolico(cholmod_l_analyze(&vista, c.Get()), c.Get());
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
    auto& e = *estado;
    e.n = 0;
    e.A = LlenarEstructura(n, xadj, adjncy, &perm, &invp);
    cholmod_sparse vista = e.A.Vista(n);
    // La matriz ya está en el orden nuevo: sin reordenar ni postordenar.
    c->nmethods = 1;
    c->method[0].ordering = CHOLMOD_NATURAL;
    c->postorder = 0;
    c->supernodal = CHOLMOD_SUPERNODAL;
    // Amalgamación de supernodos: con la de la biblioteca (hasta un 80 % de
    // ceros en los de pocas columnas) el factor de una rejilla de 300 000
    // nudos guardaba 14.7 millones de valores para 9.3 millones de entradas.
    // Con menos ceros admitidos guarda 11.8 millones (23 MB menos) y la
    // factorización no tarda más: los ceros también se multiplicaban.
    c->zrelax[0] = kCerosAmalgamacion[0];
    c->zrelax[1] = kCerosAmalgamacion[1];
    c->zrelax[2] = kCerosAmalgamacion[2];
    TFactor L(cholmod_l_analyze(&vista, c.Get()), c.Get());
    if (L.get() == nullptr || c->status < CHOLMOD_OK || !L->is_super)
    {
        FalloBiblioteca("[TSSMatrix.AnalisisSimbolico]", c->status);
    }
    const auto ns = static_cast<std::size_t>(L->nsuper);
    const auto* super = static_cast<const TLargo*>(L->super);
    const auto* pi = static_cast<const TLargo*>(L->pi);
    const auto* px = static_cast<const TLargo*>(L->px);
    const auto* s = static_cast<const TLargo*>(L->s);
    const auto* cuenta = static_cast<const TLargo*>(L->ColCount);
    e.nsuper = static_cast<int>(ns);
    e.super.assign(super, super + ns + 1);
    e.pi.assign(pi, pi + ns + 1);
    e.px.assign(px, px + ns + 1);
    e.filas.assign(s, s + pi[ns]);
    e.supernodoDe.resize(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < ns; ++k)
    {
        std::fill(e.supernodoDe.begin() + super[k], e.supernodoDe.begin() + super[k + 1],
                  static_cast<int>(k));
    }
    e.x.assign(L->xsize, 0.0);
    e.noCeros = 0;
    e.operaciones = 0;
    for (int j = 0; j < n; ++j)
    {
        const long long largo = cuenta[static_cast<std::size_t>(j)] - 1;
        e.noCeros += largo;
        e.operaciones += largo * (largo + 1) / 2;
    }
    // El mayor bloque de actualización: el de las filas de un supernodo.
    std::size_t mayor = 1;
    for (std::size_t k = 0; k < ns; ++k)
    {
        const auto filasS = static_cast<std::size_t>(pi[k + 1] - pi[k]);
        mayor = std::max(mayor, filasS * filasS);
    }
    for (auto& h : e.hilos)
    {
        h.C.clear();
        h.mapa.clear();
    }
    e.hilos[0].C.assign(mayor, 0.0);
    e.hilos[0].mapa.assign(static_cast<std::size_t>(n), 0);
    e.cabeza.assign(ns, -1);
    e.siguiente.assign(ns, -1);
    e.pendiente.assign(ns, 0);
    e.Repartir();
    if (e.Repartido())
    {
        e.hilos[1].C.assign(mayor, 0.0);
        e.hilos[1].mapa.assign(static_cast<std::size_t>(n), 0);
        for (auto& h : e.hilos)
        {
            h.restoCima.assign(static_cast<std::size_t>(n), 0.0);
        }
    }
    e.n = n;
}

// Elige los subárboles de cada hilo: parte de las raíces y baja por el
// subárbol más pesado hasta que los subárboles candidatos se reparten en dos
// grupos parecidos. Deja el reparto vacío si no compensa.
void TCholeskySupernodal::TEstado::Repartir()
{
    for (auto& r : raices)
    {
        r.clear();
    }
    cima.clear();
    primero.clear();
    enCima.clear();
    const auto ns = static_cast<std::size_t>(nsuper);
    if (!paraleloPermitido || std::thread::hardware_concurrency() < 2 || ns < 2)
    {
        return;
    }
    std::vector<int> padre(ns, -1);
    std::vector<double> peso(ns, 0.0); // del subárbol
    std::vector<int> tamano(ns, 0);
    primero.assign(ns, 0);
    std::vector<std::vector<int>> hijos(ns);
    double total = 0.0;
    for (std::size_t s = 0; s < ns; ++s)
    {
        const double nscol = super[s + 1] - super[s];
        const double nsrow = static_cast<double>(pi[s + 1] - pi[s]);
        peso[s] += nscol * nsrow * nsrow;
        tamano[s] += 1;
        total += nscol * nsrow * nsrow;
        if (nsrow > nscol)
        {
            const auto p = static_cast<std::size_t>(supernodoDe[static_cast<std::size_t>(
                filas[static_cast<std::size_t>(pi[s]) + static_cast<std::size_t>(nscol)])]);
            if (p <= s)
            {
                return; // sin postorden no se reparte
            }
            padre[s] = static_cast<int>(p);
            peso[p] += peso[s];
            tamano[p] += tamano[s];
            hijos[p].push_back(static_cast<int>(s));
        }
    }
    if (total < kTrabajoParalelo)
    {
        return;
    }
    for (std::size_t s = 0; s < ns; ++s)
    {
        primero[s] = static_cast<int>(s) - tamano[s] + 1;
        for (const int h : hijos[s])
        {
            if (primero[static_cast<std::size_t>(h)] < primero[s])
            {
                return; // un subárbol que no es un intervalo: sin reparto
            }
        }
    }
    std::vector<int> candidatos;
    for (std::size_t s = 0; s < ns; ++s)
    {
        if (padre[s] < 0)
        {
            candidatos.push_back(static_cast<int>(s));
        }
    }
    std::vector<int> arriba;
    std::array<double, 2> carga{};
    for (int vuelta = 0; vuelta < 256 && !candidatos.empty(); ++vuelta)
    {
        std::sort(candidatos.begin(), candidatos.end(),
                  [&](int a, int b) {
                      return peso[static_cast<std::size_t>(a)] > peso[static_cast<std::size_t>(b)];
                  });
        carga = {0.0, 0.0};
        for (auto& r : raices)
        {
            r.clear();
        }
        for (const int c : candidatos)
        {
            const std::size_t menor = carga[0] <= carga[1] ? 0 : 1;
            carga[menor] += peso[static_cast<std::size_t>(c)];
            raices[menor].push_back(c);
        }
        const double suma = carga[0] + carga[1];
        if (std::max(carga[0], carga[1]) <= 0.55 * suma)
        {
            break;
        }
        // Baja un nivel por el subárbol más pesado.
        const int mayor = candidatos.front();
        candidatos.erase(candidatos.begin());
        arriba.push_back(mayor);
        for (const int h : hijos[static_cast<std::size_t>(mayor)])
        {
            candidatos.push_back(h);
        }
    }
    const double paralelo = carga[0] + carga[1];
    if (raices[0].empty() || raices[1].empty() || std::max(carga[0], carga[1]) > 0.6 * paralelo
        || paralelo < 0.5 * total)
    {
        for (auto& r : raices)
        {
            r.clear();
        }
        return;
    }
    enCima.assign(ns, 0);
    for (const int s : arriba)
    {
        enCima[static_cast<std::size_t>(s)] = 1;
    }
    cima = std::move(arriba);
    std::sort(cima.begin(), cima.end());
    for (auto& r : raices)
    {
        std::sort(r.begin(), r.end());
    }
}

void TCholeskySupernodal::SetParalelo(bool permitido)
{
    estado->paraleloPermitido = permitido;
}

bool TCholeskySupernodal::EsParalelo() const
{
    return estado->Repartido();
}

long long TCholeskySupernodal::GetEntradasInferiores() const
{
    return static_cast<long long>(estado->A.i.size()) - estado->n;
}

long long TCholeskySupernodal::PosicionInferior(int fila, int columna) const
{
    if (columna < 0 || columna >= estado->n || fila <= columna || fila >= estado->n)
    {
        return -1;
    }
    const auto& A = estado->A;
    const auto c = static_cast<std::size_t>(columna);
    const auto inicio = A.i.begin() + A.p[c] + 1; // tras la diagonal
    const auto fin = A.i.begin() + A.p[c + 1];
    const auto it = std::lower_bound(inicio, fin, static_cast<TLargo>(fila));
    if (it == fin || *it != fila)
    {
        return -1;
    }
    // Antes de la entrada hay columna + 1 diagonales.
    return (it - A.i.begin()) - (columna + 1);
}

// Cholesky supernodal por la izquierda: cada supernodo recibe A, resta las
// actualizaciones de los supernodos anteriores que lo tocan (encadenados en
// cabeza/siguiente según su próxima fila pendiente), factoriza su bloque
// diagonal y divide el resto de su bloque.
int TCholeskySupernodal::Factorizar(std::span<const double> diag,
                                    std::span<const double> inferior,
                                    double umbral)
{
    auto& e = *estado;
    std::fill(e.cabeza.begin(), e.cabeza.end(), -1);
    for (auto& h : e.hilos)
    {
        h.fallida = -1;
        h.error = nullptr;
    }
    if (!e.Repartido())
    {
        for (int s = 0; s < e.nsuper; ++s)
        {
            const int fallida = e.FactorizarSupernodo(s, diag, inferior, umbral, e.hilos[0], false);
            if (fallida >= 0)
            {
                return fallida;
            }
        }
        return -1;
    }
    auto subarboles = [&](std::size_t h)
    {
        try
        {
            for (const int r : e.raices[h])
            {
                for (int s = e.primero[static_cast<std::size_t>(r)]; s <= r; ++s)
                {
                    const int fallida =
                        e.FactorizarSupernodo(s, diag, inferior, umbral, e.hilos[h], true);
                    if (fallida >= 0)
                    {
                        e.hilos[h].fallida = fallida;
                        return;
                    }
                }
            }
        }
        catch (...)
        {
            e.hilos[h].error = std::current_exception();
        }
    };
    {
        std::jthread segundo(subarboles, 1);
        subarboles(0);
    }
    for (const auto& h : e.hilos)
    {
        if (h.error)
        {
            std::rethrow_exception(h.error);
        }
    }
    const int f0 = e.hilos[0].fallida;
    const int f1 = e.hilos[1].fallida;
    if (f0 >= 0 || f1 >= 0)
    {
        return f0 < 0 ? f1 : (f1 < 0 ? f0 : std::min(f0, f1));
    }
    for (const int s : e.cima)
    {
        const int fallida = e.FactorizarSupernodo(s, diag, inferior, umbral, e.hilos[0], false);
        if (fallida >= 0)
        {
            return fallida;
        }
    }
    return -1;
}

// Factoriza el supernodo s: recibe A, resta las actualizaciones de los
// supernodos anteriores que lo tocan, factoriza su bloque diagonal, divide el
// resto de su bloque y se encadena a su próximo destino. Devuelve −1 o la
// columna cuyo pivote no vale.
int TCholeskySupernodal::TEstado::FactorizarSupernodo(int s,
                                                      std::span<const double> diag,
                                                      std::span<const double> inferior,
                                                      double umbral,
                                                      TTrabajoHilo& trabajo,
                                                      bool paralelo)
{
    std::mutex* blas = paralelo ? &cerrojoBlas : nullptr;
    auto enlazar = [&](int d, long long fila)
    {
        const auto t = static_cast<std::size_t>(
            supernodoDe[static_cast<std::size_t>(filas[static_cast<std::size_t>(fila)])]);
        if (paralelo && enCima[t])
        {
            const std::lock_guard<std::mutex> cerrojo(cerrojoCima);
            siguiente[static_cast<std::size_t>(d)] = cabeza[t];
            cabeza[t] = d;
            return;
        }
        siguiente[static_cast<std::size_t>(d)] = cabeza[t];
        cabeza[t] = d;
    };
    auto& mapa = trabajo.mapa;
    const auto us = static_cast<std::size_t>(s);
    const int k1 = super[us];
    const int k2 = super[us + 1];
    const int nscol = k2 - k1;
    const long long psi = pi[us];
    const int nsrow = static_cast<int>(pi[us + 1] - psi);
    double* Ls = x.data() + px[us];
    for (int k = 0; k < nsrow; ++k)
    {
        mapa[static_cast<std::size_t>(filas[static_cast<std::size_t>(psi + k)])] = k;
    }
    std::fill(Ls, Ls + static_cast<std::ptrdiff_t>(nsrow) * nscol, 0.0);
    for (int j = k1; j < k2; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        double* col = Ls + static_cast<std::ptrdiff_t>(j - k1) * nsrow;
        col[j - k1] = diag[uj];
        for (TLargo p = A.p[uj] + 1; p < A.p[uj + 1]; ++p)
        {
            col[mapa[static_cast<std::size_t>(A.i[static_cast<std::size_t>(p)])]] =
                inferior[static_cast<std::size_t>(p - j - 1)];
        }
    }
    int d = cabeza[us];
    cabeza[us] = -1;
    while (d >= 0)
    {
        const auto ud = static_cast<std::size_t>(d);
        const int dSiguiente = siguiente[ud];
        const int ndcol = super[ud + 1] - super[ud];
        const long long pdi = pi[ud];
        const long long pdend = pi[ud + 1];
        const int ndrow = static_cast<int>(pdend - pdi);
        const long long pdi1 = pdi + pendiente[ud];
        long long pdi2 = pdi1;
        while (pdi2 < pdend && filas[static_cast<std::size_t>(pdi2)] < k2)
        {
            ++pdi2;
        }
        const int ndrow1 = static_cast<int>(pdi2 - pdi1);
        const int ndrow2 = static_cast<int>(pdend - pdi1);
        const double* Ld = x.data() + px[ud] + (pdi1 - pdi);
        double* C = trabajo.C.data();
        ProductoActualizacion(Ld, ndrow, ndrow2, ndrow1, ndcol, C, ndrow2, blas);
        const int* filasD = filas.data() + pdi1;
        for (int j = 0; j < ndrow1; ++j)
        {
            double* destino = Ls + static_cast<std::ptrdiff_t>(filasD[j] - k1) * nsrow;
            const double* cj = C + static_cast<std::ptrdiff_t>(j) * ndrow2;
            for (int i = j; i < ndrow2; ++i)
            {
                destino[mapa[static_cast<std::size_t>(filasD[i])]] -= cj[i];
            }
        }
        pendiente[ud] = pdi2 - pdi;
        if (pdi2 < pdend)
        {
            enlazar(d, pdi2);
        }
        d = dSiguiente;
    }
    const int fallida = CholeskyDenso(Ls, nsrow, nscol, diag.data() + k1, umbral, blas);
    if (fallida >= 0)
    {
        return k1 + fallida;
    }
    if (nsrow > nscol)
    {
        SustitucionBloque(Ls, nsrow, nscol, Ls + nscol, nsrow - nscol, blas);
        pendiente[us] = nscol;
        enlazar(s, psi + nscol);
    }
    return -1;
}

namespace
{
// Un supernodo en L·y = b: divide sus columnas y resta su aporte a las filas
// de debajo; las filas desde 'limite' van a 'resto' en lugar de a b.
void AdelanteSupernodo(const double* Ls,
                       const int* filas,
                       int k1,
                       int nscol,
                       int nsrow,
                       std::span<double> b,
                       int limite,
                       double* resto)
{
    for (int j = 0; j < nscol; ++j)
    {
        const double* col = Ls + static_cast<std::ptrdiff_t>(j) * nsrow;
        const double yj = b[static_cast<std::size_t>(k1 + j)] / col[j];
        b[static_cast<std::size_t>(k1 + j)] = yj;
        for (int i = j + 1; i < nsrow; ++i)
        {
            const auto fila = static_cast<std::size_t>(filas[i]);
            if (filas[i] < limite)
            {
                b[fila] -= col[i] * yj;
            }
            else
            {
                resto[fila] -= col[i] * yj;
            }
        }
    }
}

// Un supernodo en Lᵀ·x = y (las filas de debajo ya tienen su x).
void AtrasSupernodo(
    const double* Ls, const int* filas, int k1, int nscol, int nsrow, std::span<double> b)
{
    for (int j = nscol - 1; j >= 0; --j)
    {
        const double* col = Ls + static_cast<std::ptrdiff_t>(j) * nsrow;
        double t = b[static_cast<std::size_t>(k1 + j)];
        for (int i = j + 1; i < nsrow; ++i)
        {
            t -= col[i] * b[static_cast<std::size_t>(filas[i])];
        }
        b[static_cast<std::size_t>(k1 + j)] = t / col[j];
    }
}
} // namespace

// Con el reparto en dos hilos, cada hilo resuelve sus subárboles: hacia
// adelante guarda aparte lo que resta a las filas de la cima (las únicas que
// comparte con el otro), que se suma antes de resolver la cima; hacia atrás la
// cima va primero y los subárboles sólo leen sus valores.
void TCholeskySupernodal::Resolver(std::span<double> b)
{
    auto& e = *estado;
    if (static_cast<int>(b.size()) != e.n)
    {
        throw ESparseSolver("[TSSMatrix.Solve] :El vector no tiene el orden del sistema");
    }
    auto bloque = [&e](int s)
    {
        const auto us = static_cast<std::size_t>(s);
        struct
        {
            const double* Ls;
            const int* filas;
            int k1, nscol, nsrow;
        } r{e.x.data() + e.px[us], e.filas.data() + e.pi[us], e.super[us],
            e.super[us + 1] - e.super[us], static_cast<int>(e.pi[us + 1] - e.pi[us])};
        return r;
    };
    if (!e.Repartido())
    {
        for (int s = 0; s < e.nsuper; ++s)
        {
            const auto k = bloque(s);
            AdelanteSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b, e.n, nullptr);
        }
        for (int s = e.nsuper - 1; s >= 0; --s)
        {
            const auto k = bloque(s);
            AtrasSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b);
        }
        return;
    }
    auto adelante = [&](std::size_t h)
    {
        double* resto = e.hilos[h].restoCima.data();
        for (const int r : e.raices[h])
        {
            // Las filas tras el subárbol de r son de la cima.
            const int limite = e.super[static_cast<std::size_t>(r) + 1];
            for (int s = e.primero[static_cast<std::size_t>(r)]; s <= r; ++s)
            {
                const auto k = bloque(s);
                AdelanteSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b, limite, resto);
            }
        }
    };
    {
        std::jthread segundo(adelante, 1);
        adelante(0);
    }
    for (const int s : e.cima)
    {
        const auto us = static_cast<std::size_t>(s);
        for (int c = e.super[us]; c < e.super[us + 1]; ++c)
        {
            const auto uc = static_cast<std::size_t>(c);
            b[uc] += e.hilos[0].restoCima[uc] + e.hilos[1].restoCima[uc];
            e.hilos[0].restoCima[uc] = 0.0;
            e.hilos[1].restoCima[uc] = 0.0;
        }
    }
    for (const int s : e.cima)
    {
        const auto k = bloque(s);
        AdelanteSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b, e.n, nullptr);
    }
    for (auto it = e.cima.rbegin(); it != e.cima.rend(); ++it)
    {
        const auto k = bloque(*it);
        AtrasSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b);
    }
    auto atras = [&](std::size_t h)
    {
        for (const int r : e.raices[h])
        {
            for (int s = r; s >= e.primero[static_cast<std::size_t>(r)]; --s)
            {
                const auto k = bloque(s);
                AtrasSupernodo(k.Ls, k.filas, k.k1, k.nscol, k.nsrow, b);
            }
        }
    };
    {
        std::jthread segundo(atras, 1);
        atras(0);
    }
}

long long TCholeskySupernodal::GetNoCeros() const
{
    return estado->noCeros;
}

long long TCholeskySupernodal::GetOperaciones() const
{
    return estado->operaciones;
}

std::size_t TCholeskySupernodal::GetSubindices() const
{
    return estado->filas.size();
}

int TCholeskySupernodal::GetSupernodos() const
{
    return estado->nsuper;
}
