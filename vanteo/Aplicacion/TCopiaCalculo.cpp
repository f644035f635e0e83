/*
 * Builds, inside this process, a private copy of a network from its .vnt text so calculations can
 * run on it without touching the program's own network. The constructor writes the text to a
 * temporary file, loads it into a new TControladora built on its own TControladoresPropios, and
 * sets the requested calculator and friction equation. Both the destructor and a failed
 * construction drop the facade before its controllers, then put back the shared hydraulic
 * properties and the clock's step count and current step. PrepararEscenarios must run before
 * CorrerEscenario, whose series come back as a flat list of doubles that RestaurarSeries writes
 * into a network with the same elements in the same order.
 */
#include "Aplicacion/TCopiaCalculo.h"

#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TCalculoRed.h"
#include "Comun/Excepciones.h"
#include "Comun/TNotificador.h"
#include "DisenoGenetico/TEvaluadorLocal.h"
#include "Logica/ICalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Un archivo temporal propio del proceso, borrado al salir del ámbito.
class TArchivoTemporal
{
public:
    // The name joins the process id with a per-process atomic counter, so copies made at the same
    // time in one or several processes get distinct files, e.g. vanteo_copia_4120_0.vnt, then
    // vanteo_copia_4120_1.vnt.
    TArchivoTemporal()
    {
        static std::atomic<int> contador{0};
        ruta = fs::temp_directory_path()
               / ("vanteo_copia_" + std::to_string(::getpid()) + "_"
                  + std::to_string(contador.fetch_add(1)) + ".vnt");
    }

    // The error_code overload keeps the destructor from throwing, including when the file was
    // never created.
    ~TArchivoTemporal()
    {
        std::error_code ec;
        fs::remove(ruta, ec);
    }

    TArchivoTemporal(const TArchivoTemporal&) = delete;
    TArchivoTemporal& operator=(const TArchivoTemporal&) = delete;

    std::string Ruta() const { return ruta.string(); }

private:
    fs::path ruta;
};

// La red "0" de la copia preparada para los cálculos permanentes de una
// corrida genética, con su evaluador en este proceso.
class TEvaluadorCopia : public IEvaluadorDiseno
{
public:
    // Throws if any design tube is missing from the copy. It then prepares devices and the static
    // state, and sets the flow at step 0 to 0 on every tube that does not conduct before the view
    // is taken.
    TEvaluadorCopia(TRed& red,
                    TControlCalculoHidraulico& hidraulico,
                    const std::vector<std::string>& ids,
                    int hilos)
    {
        for (const std::string& id : ids)
        {
            TTubo* t = red.GetTubo(id);
            if (t == nullptr)
            {
                throw TExcepcion("[TCopiaCalculo.CrearEvaluadorDiseno]:\nEl tubo " + id
                                 + " del diseño no está en la copia de la red");
            }
            tubos.push_back(t);
        }
        TCalculoRed::PrepararDispositivos(red);
        TPreparacionSimulacion(red).PrepararEstatico();
        for (int i = 1; i <= red.GetCountTubos(); ++i)
        {
            TTubo* t = red.GetTubo(i);
            if (!TCalculoRed::Conduce(*t))
            {
                t->SetCaudalEn(0, 0.0);
            }
        }
        vista = TCalculoRed::Vista(red);
        local = std::make_unique<TEvaluadorLocal>(red, vista, tubos, hidraulico, hilos);
    }

    void Evaluar(const std::vector<TIndividuo*>& lote, int generacion) override
    {
        local->Evaluar(lote, generacion);
    }

    int GetHilos() const override { return local->GetHilos(); }

    long long GetEvaluacionesFuera() const override { return local->GetEvaluacionesFuera(); }

    int GetFallido() const override { return local->GetFallido(); }

private:
    std::vector<TTubo*> tubos;
    TRedCalculo vista;
    std::unique_ptr<TEvaluadorLocal> local;
};

// Visits nodes, then tubes, then sources, each by position from 1. AplanarSeries and
// RestaurarSeries rely on this fixed order to pair values with elements.
template <class F> void PorElemento(TRed& red, F f)
{
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        f(*red.GetNodo(i));
    }
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        f(*red.GetTubo(i));
    }
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        f(*red.GetFuente(i));
    }
}
} // namespace

// The shared hydraulic properties, step count and current step are captured here so that Restaurar
// can put them back after the copy has changed them.
TCopiaCalculo::TCopiaCalculo(const TEncargoRed& encargo)
    : hidraulicaAntes(THidraulica::Instance())
    , pasosAntes(TControlTime::Instance().GetNumeroPasos())
    , pasoAntes(TControlTime::Instance().GetPasoActual())
    , controladores(std::make_unique<TControladoresPropios>())
    , fachada(std::make_unique<TControladora>(controladores->Referencias()))
{
    try
    {
        // The temporary file only has to last until LoadFromTextFile has read it, and it is
        // removed when the try block ends.
        const TArchivoTemporal archivo;
        {
            std::ofstream salida(archivo.Ruta(), std::ios::binary);
            salida.write(encargo.documento.data(),
                         static_cast<std::streamsize>(encargo.documento.size()));
            if (!salida)
            {
                throw TExcepcion("No se pudo escribir la copia de la red en " + archivo.Ruta());
            }
        }
        fachada->LoadFromTextFile(archivo.Ruta());
        fachada->SetCalculadorHidraulico(encargo.calculador);
        fachada->SetEcuacionFriccion(encargo.ecuacion);
    }
    catch (...)
    {
        // The facade holds references into the controllers, so it goes first. The shared state is
        // then restored and the exception rethrown with the tag.
        fachada.reset();
        controladores.reset();
        Restaurar();
        RelanzarConEtiqueta("[TCopiaCalculo]");
    }
}

TCopiaCalculo::~TCopiaCalculo()
{
    fachada.reset();
    controladores.reset();
    Restaurar();
}

void TCopiaCalculo::Restaurar()
{
    THidraulica::Instance() = hidraulicaAntes;
    TControlTime& reloj = TControlTime::Instance();
    reloj.SetNumeroPasos(pasosAntes);
    reloj.SetPasoActual(pasoAntes);
}

// Produces the text the constructor expects in encargo.documento, by writing the facade's network
// through EscribirCopia to a temporary file and reading the bytes back.
std::string TCopiaCalculo::Documento(const TControladora& f)
{
    const TArchivoTemporal archivo;
    f.EscribirCopia(archivo.Ruta());
    std::ifstream entrada(archivo.Ruta(), std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    if (!entrada)
    {
        throw TExcepcion("[TCopiaCalculo.Documento]:\nNo se pudo leer " + archivo.Ruta());
    }
    return texto.str();
}

std::unique_ptr<IEvaluadorDiseno>
TCopiaCalculo::CrearEvaluadorDiseno(const std::vector<std::string>& idsTubos, int hilos)
{
    // Network "0" of the copy, the one loaded from the document.
    TRed& red = fachada->GetControlRed().GetRed("0");
    return std::make_unique<TEvaluadorCopia>(red, controladores->Referencias().calculador, idsTubos,
                                             hilos);
}

// Sets the three times and runs the scenario actions once; CorrerEscenario is then called per
// scenario.
void TCopiaCalculo::PrepararEscenarios(const std::string& inicio,
                                       const std::string& duracion,
                                       const std::string& delta)
{
    fachada->SetInicio(inicio);
    fachada->SetDuracion(duracion);
    fachada->SetDelta(delta);
    fachada->GetCalibra().CorrerEscenarios();
}

TResultadoEscenario TCopiaCalculo::CorrerEscenario(const std::string& escenario)
{
    TResultadoEscenario r;
    r.escenario = escenario;
    // While TNotificadorTemporal is installed, notices go to this local register. The inner block
    // ends the installation before the messages are copied.
    TNotificadorRegistro avisos;
    {
        const TNotificadorTemporal instalado(avisos);
        try
        {
            fachada->GetCalibra().SetEscenarioActual(escenario);
            fachada->CalcularDinamico();
        }
        catch (const std::exception& e)
        {
            // An exception becomes r.error instead of propagating, and the series are still
            // flattened, so results already calculated are returned along with the error, as with
            // the tank-level warning.
            r.error = MensajeDe(e);
        }
    }
    for (const auto& m : avisos.Mensajes())
    {
        r.avisos.push_back(m.texto);
    }
    r.series = AplanarSeries(fachada->GetControlRed().GetRedActual());
    return r;
}

// For each element: its number of series, then each series' length followed by its values. A node
// with series {a,b,c} and {d} gives 2, 3, a, b, c, 1, d.
std::vector<double> TCopiaCalculo::AplanarSeries(const TRed& red)
{
    std::vector<double> v;
    PorElemento(const_cast<TRed&>(red),
                [&v](const auto& elemento)
                {
                    const TSeriesPaso s = elemento.GuardarSeries();
                    v.push_back(static_cast<double>(s.size()));
                    for (const std::vector<double>& serie : s)
                    {
                        v.push_back(static_cast<double>(serie.size()));
                        v.insert(v.end(), serie.begin(), serie.end());
                    }
                });
    return v;
}

void TCopiaCalculo::RestaurarSeries(TRed& red, const std::vector<double>& v)
{
    const char* etiqueta = "[TCopiaCalculo.RestaurarSeries]:\nLas series recibidas no corresponden "
                           "a los elementos de la red";
    std::size_t k = 0;
    // Rejects reading past the end. !(v[k] >= 0.0) also rejects a NaN count as well as a negative
    // one.
    const auto leer = [&]() -> std::size_t
    {
        if (k >= v.size() || !(v[k] >= 0.0))
        {
            throw TExcepcion(etiqueta);
        }
        return static_cast<std::size_t>(v[k++]);
    };
    PorElemento(red,
                [&](auto& elemento)
                {
                    TSeriesPaso s(leer());
                    for (std::vector<double>& serie : s)
                    {
                        const std::size_t n = leer();
                        // Compares the length with the values still left before copying, so the
                        // slice never runs past the end of v.
                        if (n > v.size() - k)
                        {
                            throw TExcepcion(etiqueta);
                        }
                        serie.assign(v.begin() + static_cast<std::ptrdiff_t>(k),
                                     v.begin() + static_cast<std::ptrdiff_t>(k + n));
                        k += n;
                    }
                    // An element sent with zero series is left as it was.
                    if (!s.empty())
                    {
                        elemento.RestaurarSeries(std::move(s));
                    }
                });
    // Values left over mean the sender had more elements than this network, which is rejected too.
    if (k != v.size())
    {
        throw TExcepcion(etiqueta);
    }
}
