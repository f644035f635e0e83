/*
 * Spreads two kinds of work over MPI processes: evaluating genetic-design batches and running
 * named scenarios. Rank 0 leads: it sends orders with one tag and collects replies with another,
 * while Servir is the loop that answers those orders from rank 0. Messages are TPaquete byte
 * buffers whose fields must be read in exactly the order they were written, so the writer of each
 * order on one side and its reader on the other must change together. Rank 0 also keeps, in a
 * table a signal handler can reach, what each rank currently owes, so that a forced stop reports
 * the undelivered work.
 */
#include "Mpi/TRepartoMpi.h"

#include "Aplicacion/TCopiaCalculo.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "DisenoGenetico/TIndividuo.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mpi.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Sent as the first integer of every order. Servir aborts the whole run on any other value, so
// adding an order means changing both ends.
enum TOrden : long long
{
    kDisenoInicio = 1,
    kDisenoLote,
    kDisenoFin,
    kEscenarios,
    kTerminar
};

// Separate tags keep orders from rank 0 apart from replies to it, so one is never taken for the
// other.
constexpr int kEtiquetaOrden = 1;
constexpr int kEtiquetaRespuesta = 2;

// Un mensaje: enteros, reales y textos seguidos, en bytes.
class TPaquete
{
public:
    // Values are copied as raw host bytes, so they read back correctly only between ranks with the
    // same byte order and type sizes.
    void Entero(long long v) { Poner(&v, sizeof v); }

    void Real(double v) { Poner(&v, sizeof v); }

    // The length comes first and no terminator follows: "ab" takes 8 + 2 = 10 bytes.
    void Texto(const std::string& s)
    {
        Entero(static_cast<long long>(s.size()));
        Poner(s.data(), s.size());
    }

    void Reales(const std::vector<double>& v)
    {
        Entero(static_cast<long long>(v.size()));
        Poner(v.data(), v.size() * sizeof(double));
    }

    void Textos(const std::vector<std::string>& v)
    {
        Entero(static_cast<long long>(v.size()));
        for (const std::string& s : v)
        {
            Texto(s);
        }
    }

    // Reading advances the cursor; the writing calls never move it.
    long long LeerEntero()
    {
        long long v = 0;
        Tomar(&v, sizeof v);
        return v;
    }

    double LeerReal()
    {
        double v = 0.0;
        Tomar(&v, sizeof v);
        return v;
    }

    std::string LeerTexto()
    {
        // Largo checks the length against the bytes left before the string is allocated, so a
        // corrupt length throws instead of asking for a huge buffer.
        std::string s(Largo(1), '\0');
        Tomar(s.data(), s.size());
        return s;
    }

    std::vector<double> LeerReales()
    {
        std::vector<double> v(Largo(sizeof(double)));
        Tomar(v.data(), v.size() * sizeof(double));
        return v;
    }

    std::vector<std::string> LeerTextos()
    {
        // The count is bounded by the bytes left. This is a loose bound, since each string needs
        // at least its 8-byte length, but it still caps the allocation.
        std::vector<std::string> v(Largo(1));
        for (std::string& s : v)
        {
            s = LeerTexto();
        }
        return v;
    }

    // The buffer is public so Enviar and Recibir can hand it straight to MPI.
    std::vector<char> datos;

private:
    void Poner(const void* p, std::size_t n)
    {
        const char* c = static_cast<const char*>(p);
        datos.insert(datos.end(), c, c + n);
    }

    void Tomar(void* p, std::size_t n)
    {
        // pos never passes the buffer size, so this subtraction cannot wrap.
        if (n > datos.size() - pos)
        {
            throw TExcepcion("[TRepartoMpi]: mensaje incompleto entre procesos");
        }
        std::memcpy(p, datos.data() + pos, n);
        pos += n;
    }

    std::size_t Largo(std::size_t tamano)
    {
        const long long n = LeerEntero();
        // Dividing instead of multiplying avoids overflow. For example, with 20 bytes left and
        // 8-byte elements, a count of at most 2 is accepted.
        if (n < 0 || static_cast<unsigned long long>(n) > (datos.size() - pos) / tamano)
        {
            throw TExcepcion("[TRepartoMpi]: mensaje incompleto entre procesos");
        }
        return static_cast<std::size_t>(n);
    }

    // The read cursor; it only moves forward.
    std::size_t pos = 0;
};

// Espera un envío o una recepción sin ocupar un núcleo: se pregunta y, si no
// terminó, se duerme un poco más cada vez, hasta 100 µs.
void Esperar(MPI_Request& pedido)
{
    int hecho = 0;
    // The pauses run 1, 2, 4, ... 64 µs and then stay at 100 µs.
    std::chrono::microseconds pausa(1);
    for (;;)
    {
        MPI_Test(&pedido, &hecho, MPI_STATUS_IGNORE);
        if (hecho != 0)
        {
            return;
        }
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, std::chrono::microseconds(100));
    }
}

void Enviar(const TPaquete& p, int destino, int etiqueta)
{
    // MPI takes the count as an int, so a larger buffer cannot be described in one send.
    if (p.datos.size() > static_cast<std::size_t>(INT_MAX))
    {
        throw TExcepcion("[TRepartoMpi]: el mensaje para el proceso de rango "
                         + std::to_string(destino) + " pasa de 2 GiB");
    }
    // Como al recibir: un envío grande espera a que el otro lo tome, y esa
    // espera no debe ocupar un núcleo.
    MPI_Request pedido = MPI_REQUEST_NULL;
    // The buffer must stay alive until the send completes; Esperar returns only then, while the
    // caller still holds p.
    MPI_Isend(p.datos.data(), static_cast<int>(p.datos.size()), MPI_BYTE, destino, etiqueta,
              MPI_COMM_WORLD, &pedido);
    Esperar(pedido);
}

// Espera el mensaje sin ocupar un núcleo: MPI_Probe de Open MPI gira sin
// soltar el procesador, y el proceso que espera quita tiempo a los hilos que
// calculan en el mismo nodo. Se pregunta y, si no hay nada, se duerme un poco
// más cada vez, hasta 100 µs.
TPaquete Recibir(int origen, int etiqueta)
{
    // Probing first gives the size, so the buffer can be sized before the message is received.
    MPI_Status estado;
    int hay = 0;
    std::chrono::microseconds pausa(1);
    for (;;)
    {
        MPI_Iprobe(origen, etiqueta, MPI_COMM_WORLD, &hay, &estado);
        if (hay != 0)
        {
            break;
        }
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, std::chrono::microseconds(100));
    }
    int n = 0;
    MPI_Get_count(&estado, MPI_BYTE, &n);
    TPaquete p;
    p.datos.resize(static_cast<std::size_t>(n));
    MPI_Request pedido = MPI_REQUEST_NULL;
    // With a fixed source and tag, and a single thread receiving, this receive takes the message
    // the probe found.
    MPI_Irecv(p.datos.data(), n, MPI_BYTE, origen, etiqueta, MPI_COMM_WORLD, &pedido);
    Esperar(pedido);
    return p;
}

// A steady clock, so only differences between calls are meaningful, and changes to the wall clock
// do not affect them.
double Segundos()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- Trabajo pendiente de cada proceso, para el aviso de fin forzado ----
// Lo lee un manejador de señal: textos de largo fijo ya escritos y marcas
// atómicas; nada se reserva ni se libera dentro del manejador.
constexpr std::size_t kLargoPendiente = 160;

// One fixed line and one flag per rank. The lines are allocated once, at startup, so the handler
// only reads memory that already exists.
struct TPendientes
{
    std::vector<std::array<char, kLargoPendiente>> texto;
    std::unique_ptr<volatile std::sig_atomic_t[]> activo;
    int procesos = 0;
};

// Una por proceso: la única forma de que un manejador de señal la alcance.
TPendientes* pendientes = nullptr;

// The flag is cleared before the line is overwritten and set again afterwards, so the handler
// either skips the rank or reads a finished line. Lines longer than 159 characters are cut.
void Marcar(int rango, const std::string& que)
{
    if (pendientes == nullptr || rango >= pendientes->procesos)
    {
        return;
    }
    auto& t = pendientes->texto[static_cast<std::size_t>(rango)];
    const std::string linea = "  rango " + std::to_string(rango) + ": " + que + "\n";
    const std::size_t n = std::min(linea.size(), t.size() - 1);
    pendientes->activo[static_cast<std::size_t>(rango)] = 0;
    std::memcpy(t.data(), linea.data(), n);
    t[n] = '\0';
    pendientes->activo[static_cast<std::size_t>(rango)] = 1;
}

// Called once the rank's reply has arrived, so its work stops counting as pending.
void Desmarcar(int rango)
{
    if (pendientes != nullptr && rango < pendientes->procesos)
    {
        pendientes->activo[static_cast<std::size_t>(rango)] = 0;
    }
}

// write is used because the handler may only make async-signal-safe calls; a failed write is
// ignored.
void Escribir(const char* s)
{
    const ssize_t r = ::write(STDERR_FILENO, s, std::strlen(s));
    (void)r;
}

// Only ranks 1 and up are listed; rank 0's own share is not tracked. Lines that were never written
// are empty, because the table starts zeroed. _exit returns 128 plus the signal number (SIGTERM,
// 15, gives 143) and skips destructors and atexit handlers.
extern "C" void AlTerminarRango0(int senal)
{
    Escribir("Vanteo: la corrida repartida se interrumpió porque un proceso terminó antes de "
             "entregar su parte (mpirun la da por terminada).\n");
    if (pendientes != nullptr)
    {
        bool alguno = false;
        for (int r = 1; r < pendientes->procesos; ++r)
        {
            if (pendientes->activo[static_cast<std::size_t>(r)] != 0)
            {
                if (!alguno)
                {
                    Escribir("Trabajo sin entregar:\n");
                    alguno = true;
                }
                Escribir(pendientes->texto[static_cast<std::size_t>(r)].data());
            }
        }
        if (!alguno)
        {
            Escribir("Ningún proceso tenía trabajo sin entregar; lo último que se repartió:\n");
            for (int r = 1; r < pendientes->procesos; ++r)
            {
                Escribir(pendientes->texto[static_cast<std::size_t>(r)].data());
            }
        }
    }
    ::_exit(128 + senal);
}

// The numbers are already 1-based. For example, (3, 4, 7) gives "individuos 3 a 6 de la generación
// 7".
std::string Individuos(int primero, int cantidad, int generacion)
{
    return cantidad == 1 ? "individuo " + std::to_string(primero) + " de la generación "
                               + std::to_string(generacion)
                         : "individuos " + std::to_string(primero) + " a "
                               + std::to_string(primero + cantidad - 1) + " de la generación "
                               + std::to_string(generacion);
}

std::string ListaEscenarios(const std::vector<std::string>& ids)
{
    std::string s = ids.size() == 1 ? "escenario " : "escenarios ";
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        s += (i > 0 ? ", " : "") + ids[i];
    }
    return s;
}

// The field order must match LeerEncargoRed.
void PonerEncargoRed(TPaquete& p, const TEncargoRed& e)
{
    p.Texto(e.documento);
    p.Texto(e.calculador);
    p.Texto(e.ecuacion);
}

void LeerEncargoRed(TPaquete& p, TEncargoRed& e)
{
    e.documento = p.LeerTexto();
    e.calculador = p.LeerTexto();
    e.ecuacion = p.LeerTexto();
}

// Reparte n individuos entre los procesos en tramos seguidos: el rango r
// recibe [Inicio(r), Inicio(r + 1)).
int Inicio(int r, int n, int procesos)
{
    const int base = n / procesos;
    const int resto = n % procesos;
    return r * base + std::min(r, resto);
}

// ---- Evaluación de una corrida genética repartida ----
class TEvaluadorMpi : public IEvaluadorDiseno
{
public:
    // The order goes out before rank 0 builds its own copy, so all ranks prepare at the same time.
    // Every reply is read even after a failure, so none is left waiting for a later order.
    TEvaluadorMpi(int procesos_, const TEncargoDiseno& e)
        : procesos(procesos_)
    {
        TPaquete p;
        p.Entero(kDisenoInicio);
        PonerEncargoRed(p, e);
        p.Textos(e.idsTubos);
        p.Entero(e.hilos);
        for (int r = 1; r < procesos; ++r)
        {
            Enviar(p, r, kEtiquetaOrden);
            Marcar(r, "la copia de la red para el diseño genético");
        }
        std::string fallo;
        try
        {
            copia = std::make_unique<TCopiaCalculo>(e);
            local = copia->CrearEvaluadorDiseno(e.idsTubos, e.hilos);
            // Starts with the local thread count; each successful rank adds its own, giving the
            // total.
            hilos = local->GetHilos();
        }
        catch (const std::exception& x)
        {
            fallo = "El proceso de rango 0 no pudo preparar su copia de la red:\n" + MensajeDe(x);
        }
        for (int r = 1; r < procesos; ++r)
        {
            TPaquete q = Recibir(r, kEtiquetaRespuesta);
            Desmarcar(r);
            // A reply is status 0 followed by a thread count, or a nonzero status followed by the
            // error text.
            if (q.LeerEntero() == 0)
            {
                hilos += static_cast<int>(q.LeerEntero());
            }
            else if (fallo.empty())
            {
                fallo = "El proceso de rango " + std::to_string(r)
                        + " no pudo preparar su copia de la red:\n" + q.LeerTexto();
            }
        }
        if (!fallo.empty())
        {
            // The destructor does not run when a constructor throws, so the workers must be told
            // to drop their copies here.
            Terminar();
            throw TExcepcion("[TRepartoMpi.CrearEvaluadorDiseno]:\n" + fallo);
        }
    }

    // Setting VANTEO_MPI_TIEMPOS prints the average exchange time per generation.
    ~TEvaluadorMpi() override
    {
        Terminar();
        if (std::getenv("VANTEO_MPI_TIEMPOS") != nullptr && generaciones > 0)
        {
            std::fprintf(stderr,
                         "Vanteo: %d procesos; intercambio por generación: %.3f ms (%lld "
                         "individuos evaluados)\n",
                         procesos, 1000.0 * intercambio / generaciones, evaluaciones);
        }
    }

    TEvaluadorMpi(const TEvaluadorMpi&) = delete;
    TEvaluadorMpi& operator=(const TEvaluadorMpi&) = delete;

    // The slices go out before rank 0 computes its own slice [0, Inicio(1)), so all ranks work at
    // the same time. A rank with an empty slice gets no order, and no reply is awaited from it,
    // which keeps sends and receives paired.
    void Evaluar(const std::vector<TIndividuo*>& lote, int generacion) override
    {
        const double t0 = Segundos();
        const int n = static_cast<int>(lote.size());
        for (int r = 1; r < procesos; ++r)
        {
            const int a = Inicio(r, n, procesos);
            const int b = Inicio(r + 1, n, procesos);
            if (b == a)
            {
                continue;
            }
            TPaquete p;
            p.Entero(kDisenoLote);
            p.Entero(b - a);
            for (int i = a; i < b; ++i)
            {
                // Only diameters travel. The worker reads as many per individual as there were
                // tube ids in kDisenoInicio, so each individual must have exactly that many
                // alleles.
                for (const TAlelo& alelo : lote[static_cast<std::size_t>(i)]->GetAlelos())
                {
                    p.Real(alelo.diametro);
                }
            }
            Enviar(p, r, kEtiquetaOrden);
            Marcar(r, Individuos(a + 1, b - a, generacion));
        }

        // La parte propia: el primer tramo.
        fallido = -1;
        std::string fallo;
        int rangoFallo = 0;
        const double t1 = Segundos();
        {
            // Rank 0's slice starts at 0, so GetFallido on the local evaluator is already an index
            // into the whole batch.
            std::vector<TIndividuo*> propio(lote.begin(), lote.begin() + Inicio(1, n, procesos));
            try
            {
                local->Evaluar(propio, generacion);
            }
            catch (const std::exception& x)
            {
                fallido = local->GetFallido();
                fallo = MensajeDe(x);
            }
        }
        // The slowest rank's compute time. Subtracting it from the elapsed time leaves the time
        // spent exchanging messages.
        double calculoMaximo = Segundos() - t1;

        // Las demás, en orden de rango: el primer fallo es el del primer
        // individuo que falló, como en la evaluación en serie.
        for (int r = 1; r < procesos; ++r)
        {
            const int a = Inicio(r, n, procesos);
            const int b = Inicio(r + 1, n, procesos);
            if (b == a)
            {
                continue;
            }
            // Replies are read even after a failure, so no stale reply is left for the next batch.
            TPaquete q = Recibir(r, kEtiquetaRespuesta);
            Desmarcar(r);
            const long long estado = q.LeerEntero();
            // The layout is status, seconds, warnings, then either one phenotype per individual or
            // the failed offset and its text. It must match Servir's writer.
            calculoMaximo = std::max(calculoMaximo, q.LeerReal());
            for (const std::string& aviso : q.LeerTextos())
            {
                Notificador().Notificar(TTipoMensaje::Aviso, aviso);
            }
            if (estado == 0)
            {
                for (int i = a; i < b; ++i)
                {
                    lote[static_cast<std::size_t>(i)]->SetFenotipo(q.LeerReales());
                }
                evaluaciones += b - a;
            }
            else
            {
                // The worker reports an offset within its slice; adding a turns it into a batch
                // index.
                const int f = a + static_cast<int>(q.LeerEntero());
                std::string texto = q.LeerTexto();
                if (fallo.empty())
                {
                    fallido = f;
                    fallo = std::move(texto);
                    rangoFallo = r;
                }
            }
        }
        if (fallo.empty())
        {
            // Rank 0's slice counts only when nothing failed, while other slices count for each
            // successful reply.
            evaluaciones += Inicio(1, n, procesos);
        }
        intercambio += (Segundos() - t0) - calculoMaximo;
        // Several calls with the same generation number count as one generation.
        if (generacion != ultimaGeneracion)
        {
            ultimaGeneracion = generacion;
            ++generaciones;
        }
        if (!fallo.empty())
        {
            // fallido + 1 gives a 1-based number; a negative fallido blames the whole batch.
            throw TExcepcion(
                "[TRepartoMpi.Evaluar]:\nFalló el cálculo del "
                + (fallido >= 0 ? Individuos(fallido + 1, 1, generacion)
                                : "lote de la generación " + std::to_string(generacion))
                + " en el proceso de rango " + std::to_string(rangoFallo) + ":\n" + fallo);
        }
    }

    int GetHilos() const override { return hilos; }

    long long GetEvaluacionesFuera() const override { return evaluaciones; }

    int GetFallido() const override { return fallido; }

private:
    // Guarded so the constructor's failure path and the destructor send kDisenoFin only once.
    void Terminar()
    {
        if (terminado)
        {
            return;
        }
        terminado = true;
        TPaquete p;
        p.Entero(kDisenoFin);
        for (int r = 1; r < procesos; ++r)
        {
            Enviar(p, r, kEtiquetaOrden);
        }
    }

    int procesos = 1;
    // Threads over all ranks, not just rank 0.
    int hilos = 0;
    std::unique_ptr<TCopiaCalculo> copia;
    std::unique_ptr<IEvaluadorDiseno> local;
    bool terminado = false;
    int fallido = -1;
    long long evaluaciones = 0;
    double intercambio = 0.0;
    int generaciones = 0;
    // -1 so the first call counts as a new generation.
    int ultimaGeneracion = -1;
};

// Resultados de escenarios en un mensaje.
void PonerResultado(TPaquete& p, const TResultadoEscenario& r)
{
    // The field order must match LeerResultado.
    p.Texto(r.escenario);
    p.Reales(r.series);
    p.Textos(r.avisos);
    p.Texto(r.error);
}

TResultadoEscenario LeerResultado(TPaquete& p)
{
    TResultadoEscenario r;
    r.escenario = p.LeerTexto();
    r.series = p.LeerReales();
    r.avisos = p.LeerTextos();
    r.error = p.LeerTexto();
    return r;
}

// Los escenarios que corre un rango: uno de cada tantos como procesos.
std::vector<std::size_t> Propios(int rango, int procesos, std::size_t n)
{
    std::vector<std::size_t> v;
    for (std::size_t k = static_cast<std::size_t>(rango); k < n;
         k += static_cast<std::size_t>(procesos))
    {
        v.push_back(k);
    }
    return v;
}

// Builds a fresh copy and prepares it once per call. The results come back in the order of ids.
std::vector<TResultadoEscenario> CorrerEnCopia(const TEncargoEscenarios& e,
                                               const std::vector<std::string>& ids)
{
    TCopiaCalculo copia(e);
    copia.PrepararEscenarios(e.inicio, e.duracion, e.delta);
    std::vector<TResultadoEscenario> v;
    for (const std::string& id : ids)
    {
        v.push_back(copia.CorrerEscenario(id));
    }
    return v;
}
} // namespace

// If the shared-memory split gives no communicator, procesosNodo keeps its previous value. The
// signal handlers are installed only on rank 0, the only rank that tracks pending work.
TRepartoMpi::TRepartoMpi()
{
    MPI_Comm_rank(MPI_COMM_WORLD, &rango);
    MPI_Comm_size(MPI_COMM_WORLD, &procesos);
    MPI_Comm nodo = MPI_COMM_NULL;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rango, MPI_INFO_NULL, &nodo);
    if (nodo != MPI_COMM_NULL)
    {
        MPI_Comm_size(nodo, &procesosNodo);
        MPI_Comm_free(&nodo);
    }
    if (rango == 0)
    {
        static TPendientes registro;
        registro.procesos = procesos;
        // The lines start zeroed, that is empty, and they are never reallocated later.
        registro.texto.assign(static_cast<std::size_t>(procesos), {});
        registro.activo =
            std::make_unique<volatile std::sig_atomic_t[]>(static_cast<std::size_t>(procesos));
        pendientes = &registro;
        // mpirun termina con SIGTERM los procesos que quedan cuando uno cae.
        std::signal(SIGTERM, AlTerminarRango0);
        std::signal(SIGINT, AlTerminarRango0);
        std::signal(SIGHUP, AlTerminarRango0);
    }
}

// Only rank 0 gives orders; kTerminar makes each Servir loop return.
TRepartoMpi::~TRepartoMpi()
{
    if (rango != 0)
    {
        return;
    }
    TPaquete p;
    p.Entero(kTerminar);
    for (int r = 1; r < procesos; ++r)
    {
        Enviar(p, r, kEtiquetaOrden);
    }
}

// For example, 32 cores and 4 processes per node give 8 threads each. If the core count reads as
// 0, each process still gets at least 1.
std::unique_ptr<IEvaluadorDiseno> TRepartoMpi::CrearEvaluadorDiseno(const TEncargoDiseno& e)
{
    // Hilos por omisión: los núcleos del nodo entre sus procesos, para no
    // tener más hilos que núcleos cuando hay varios procesos por nodo.
    if (e.hilos > 0)
    {
        return std::make_unique<TEvaluadorMpi>(procesos, e);
    }
    TEncargoDiseno repartido = e;
    const int nucleos = static_cast<int>(std::thread::hardware_concurrency());
    repartido.hilos = std::max(1, nucleos / std::max(1, procesosNodo));
    return std::make_unique<TEvaluadorMpi>(procesos, repartido);
}

// Sends every share, runs rank 0's own, then collects. Results keep each scenario's position in
// e.escenarios.
std::vector<TResultadoEscenario> TRepartoMpi::CorrerEscenarios(const TEncargoEscenarios& e)
{
    const std::size_t n = e.escenarios.size();
    for (int r = 1; r < procesos; ++r)
    {
        std::vector<std::string> ids;
        for (std::size_t k : Propios(r, procesos, n))
        {
            ids.push_back(e.escenarios[k]);
        }
        if (ids.empty())
        {
            continue;
        }
        TPaquete p;
        p.Entero(kEscenarios);
        PonerEncargoRed(p, e);
        p.Texto(e.inicio);
        p.Texto(e.duracion);
        p.Texto(e.delta);
        p.Textos(ids);
        Enviar(p, r, kEtiquetaOrden);
        Marcar(r, ListaEscenarios(ids));
    }

    std::vector<TResultadoEscenario> resultados(n);
    std::string fallo;
    {
        std::vector<std::string> ids;
        const std::vector<std::size_t> propios = Propios(0, procesos, n);
        for (std::size_t k : propios)
        {
            ids.push_back(e.escenarios[k]);
        }
        try
        {
            std::vector<TResultadoEscenario> v = CorrerEnCopia(e, ids);
            for (std::size_t i = 0; i < propios.size(); ++i)
            {
                resultados[propios[i]] = std::move(v[i]);
            }
        }
        catch (const std::exception& x)
        {
            // Any exception from CorrerEnCopia, including one raised while running a scenario, is
            // reported as a preparation failure.
            fallo = "El proceso de rango 0 no pudo preparar su copia de la red:\n" + MensajeDe(x);
        }
    }
    for (int r = 1; r < procesos; ++r)
    {
        const std::vector<std::size_t> suyos = Propios(r, procesos, n);
        if (suyos.empty())
        {
            continue;
        }
        TPaquete q = Recibir(r, kEtiquetaRespuesta);
        Desmarcar(r);
        // A nonzero status means the rank lost its whole share. The loop still goes on, so the
        // other ranks' replies are drained.
        if (q.LeerEntero() != 0)
        {
            std::string texto = q.LeerTexto();
            if (fallo.empty())
            {
                fallo = "El proceso de rango " + std::to_string(r)
                        + " no pudo preparar su copia de la red:\n" + texto;
            }
            continue;
        }
        // The worker ran its ids in Propios order, so its results come back in the same order as
        // suyos.
        for (std::size_t k : suyos)
        {
            TResultadoEscenario res = LeerResultado(q);
            if (!res.error.empty())
            {
                // An error in one scenario does not throw; it is returned with the rank that ran
                // it.
                res.error = "[TRepartoMpi.CorrerEscenarios]:\nFalló el escenario " + res.escenario
                            + " en el proceso de rango " + std::to_string(r) + ":\n" + res.error;
            }
            resultados[k] = std::move(res);
        }
    }
    // The throw comes only after every reply has been read.
    if (!fallo.empty())
    {
        throw TExcepcion("[TRepartoMpi.CorrerEscenarios]:\n" + fallo);
    }
    for (const std::size_t k : Propios(0, procesos, n))
    {
        TResultadoEscenario& res = resultados[k];
        if (!res.error.empty())
        {
            res.error = "[TRepartoMpi.CorrerEscenarios]:\nFalló el escenario " + res.escenario
                        + " en el proceso de rango 0:\n" + res.error;
        }
    }
    return resultados;
}

// The copy, the evaluator and the gene count live from kDisenoInicio until the next kDisenoInicio
// or kDisenoFin. Every order except kTerminar and kDisenoFin gets exactly one reply.
void TRepartoMpi::Servir()
{
    std::unique_ptr<TCopiaCalculo> copia;
    std::unique_ptr<IEvaluadorDiseno> evaluador;
    int genes = 0;
    for (;;)
    {
        TPaquete p = Recibir(0, kEtiquetaOrden);
        const long long orden = p.LeerEntero();
        if (orden == kTerminar)
        {
            return;
        }
        if (orden == kDisenoFin)
        {
            evaluador.reset();
            copia.reset();
            continue;
        }
        TPaquete q;
        if (orden == kDisenoInicio)
        {
            // The previous copy is released before the new one is built.
            evaluador.reset();
            copia.reset();
            TEncargoDiseno e;
            LeerEncargoRed(p, e);
            e.idsTubos = p.LeerTextos();
            e.hilos = static_cast<int>(p.LeerEntero());
            // Used when lote messages are parsed, since they carry only diameters.
            genes = static_cast<int>(e.idsTubos.size());
            try
            {
                copia = std::make_unique<TCopiaCalculo>(e);
                evaluador = copia->CrearEvaluadorDiseno(e.idsTubos, e.hilos);
                q.Entero(0);
                q.Entero(evaluador->GetHilos());
            }
            catch (const std::exception& x)
            {
                evaluador.reset();
                copia.reset();
                q.Entero(1);
                q.Texto(MensajeDe(x));
            }
        }
        else if (orden == kDisenoLote)
        {
            const auto cantidad = static_cast<std::size_t>(p.LeerEntero());
            std::vector<TIndividuo> individuos;
            individuos.reserve(cantidad);
            for (std::size_t i = 0; i < cantidad; ++i)
            {
                std::vector<TAlelo> alelos(static_cast<std::size_t>(genes));
                for (TAlelo& a : alelos)
                {
                    a.diametro = p.LeerReal();
                }
                individuos.emplace_back(0, std::move(alelos));
            }
            // Pointers are taken only after every emplace_back, and the reserve already rules out
            // reallocation.
            std::vector<TIndividuo*> lote;
            for (TIndividuo& ind : individuos)
            {
                lote.push_back(&ind);
            }
            TNotificadorRegistro avisos;
            std::string fallo;
            int fallido = 0;
            const double t0 = Segundos();
            {
                // Whatever avisos holds afterwards goes back to rank 0, which notifies it as
                // warnings.
                const TNotificadorTemporal instalado(avisos);
                try
                {
                    if (!evaluador)
                    {
                        throw TExcepcion("El proceso no tiene copia de la red");
                    }
                    // Generation 0 is passed here; rank 0 adds the real generation to its own
                    // messages.
                    evaluador->Evaluar(lote, 0);
                }
                catch (const std::exception& x)
                {
                    fallo = MensajeDe(x);
                    // An offset within this slice, at least 0; rank 0 adds the slice start.
                    fallido = evaluador ? std::max(0, evaluador->GetFallido()) : 0;
                }
            }
            q.Entero(fallo.empty() ? 0 : 1);
            q.Real(Segundos() - t0);
            std::vector<std::string> textos;
            for (const auto& m : avisos.Mensajes())
            {
                textos.push_back(m.texto);
            }
            q.Textos(textos);
            if (fallo.empty())
            {
                for (const TIndividuo& ind : individuos)
                {
                    q.Reales(ind.GetFenotipo());
                }
            }
            else
            {
                q.Entero(fallido);
                q.Texto(fallo);
            }
        }
        else if (orden == kEscenarios)
        {
            TEncargoEscenarios e;
            LeerEncargoRed(p, e);
            e.inicio = p.LeerTexto();
            e.duracion = p.LeerTexto();
            e.delta = p.LeerTexto();
            const std::vector<std::string> ids = p.LeerTextos();
            try
            {
                const std::vector<TResultadoEscenario> v = CorrerEnCopia(e, ids);
                q.Entero(0);
                for (const TResultadoEscenario& r : v)
                {
                    PonerResultado(q, r);
                }
            }
            catch (const std::exception& x)
            {
                // Resetting q drops any results written before the exception, so the reply carries
                // only the status and the text.
                q = TPaquete();
                q.Entero(1);
                q.Texto(MensajeDe(x));
            }
        }
        else
        {
            // Una orden desconocida rompe el protocolo: mejor terminar todo.
            std::fprintf(stderr, "Vanteo (rango %d): orden desconocida %lld\n", rango, orden);
            MPI_Abort(MPI_COMM_WORLD, 3);
        }
        Enviar(q, 0, kEtiquetaRespuesta);
    }
}
