/*
 * Implements the application facade that callers go through to edit, calculate, design, report on,
 * load and save a water network. It holds references to one set of controllers: either the
 * process-wide singletons gathered by TControladores::DelProceso, or a private set owned by
 * TControladoresPropios, and forwards most calls to them. Loading reads into a separate
 * TDocumentoRed and checks groups, series and scenarios on throw-away objects before replacing the
 * network in use; whatever the program does not own is kept to be written back. Static,
 * extended-period and design runs snapshot the visible results in TResultadosAntes and put them
 * back when a run is cancelled or fails. When an IReparto is set, calibration scenarios and
 * genetic-design evaluation are handed to other processes as a full network document.
 */
#include "Aplicacion/TControladora.h"

#include "Aplicacion/IReparto.h"
#include "Aplicacion/TCopiaCalculo.h"
#include "Aplicacion/TSuperficieRed.h"
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "CalculoHidraulico/TVistaCalculo.h"
#include "CalibracionDifusa/TAG_Fugas.h"
#include "CalibracionDifusa/TControlCalibraLD.h"
#include "CalibracionDifusa/TControl_AG_Fugas.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Logica/TBomba.h"
#include "Logica/TCalibra.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlColor.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlMaterial.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TControlValvula.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSeleccionZona.h"
#include "Logica/TSeriesRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Mapa/TPoligono.h"
#include "Mapa/TSuperficie.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TRAMMMatrix.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace
{
// Comprobaciones previas sobre la vista de cálculo: "" o el mensaje del fallo.
std::string Verificador(TRed& r)
{
    // Builds a fresh calculation view of the network and checks it; an empty string means the
    // check passed. It is handed to TCalculoRed::CalcularDinamico as the checker.
    std::string mensaje;
    return TVistaCalculo(r).Verificar(mensaje) ? std::string() : mensaje;
}

// La misma comprobación sobre la vista que el cálculo ya hizo.
std::string VerificadorConVista(TRed& r, const TRedCalculo& vista)
{
    // Checks the view the static calculation already built instead of building a second one from
    // the network.
    std::string mensaje;
    return TVistaCalculo(r, vista).Verificar(mensaje) ? std::string() : mensaje;
}

// Los grupos del archivo en el registro dado (sobre la red que éste mira). Los
// IDs de grupos especiales no se guardan nunca: si un archivo los trae, se saltan.
void CargarGrupos(TControlGrupo& registro, const std::vector<TGrupoArchivo>& leidos)
{
    // Any failure while adding groups is re-thrown with a label naming the groups; groups added
    // before the failing one stay in the registry.
    try
    {
        for (const TGrupoArchivo& g : leidos)
        {
            if (!TControlGrupo::EsIDReservado(g.id))
            {
                registro.NewGrupoPorElementos(g.id, "", g.elementos, g.tipo);
            }
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("Error cargando grupos");
    }
}

// Los grupos del usuario de los tipos que el archivo admite, con sus miembros en orden.
std::vector<TGrupoArchivo> GruposParaArchivo(const TControlGrupo& registro)
{
    // Only user groups of these six types are written to the file; a group of any other type is
    // left out.
    static const char* const kTipos[] = {"TUBO", "NODO", "EMBALSE", "VALVULA", "BOMBA", "TANQUE"};
    std::vector<TGrupoArchivo> r;
    for (const TGrupo* g : registro.GetGrupos())
    {
        if (std::find(std::begin(kTipos), std::end(kTipos), g->GetTipo()) == std::end(kTipos))
        {
            continue;
        }
        TGrupoArchivo a{g->GetID(), g->GetTipo(), {}};
        a.elementos.reserve(g->Miembros().size());
        for (const TAgrupableItem* m : g->Miembros())
        {
            a.elementos.push_back(m->GetID());
        }
        r.push_back(std::move(a));
    }
    return r;
}

// Antes de leer un archivo de red: uno vacío (o sólo con blancos) o con bytes
// nulos (un binario, u otro formato) no es un archivo de red, y se dice con su
// nombre en vez de mostrar lo que el lector no entendió. Uno que no se puede
// abrir sigue al lector, que da su propio mensaje.
void ComprobarArchivoDeRed(const std::string& archivo)
{
    // Opened in binary so the check sees the raw bytes, with no newline translation.
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada)
    {
        return;
    }
    // At most the first 64 KiB are examined. The buffer is cut to what was read, so a 100-byte
    // file leaves a 100-character string; without the resize, its zero padding would make every
    // short file look binary.
    std::string inicio(64 * 1024, '\0');
    entrada.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
    inicio.resize(static_cast<std::size_t>(entrada.gcount()));
    const std::string nombre = std::filesystem::path(archivo).filename().string();
    // An empty file reads zero bytes and also reaches this branch, because find_first_not_of on an
    // empty string gives npos.
    if (inicio.find_first_not_of(" \t\r\n") == std::string::npos)
    {
        throw TExcepcion("El archivo \"" + nombre + "\" está vacío: no es un archivo de red");
    }
    if (inicio.find('\0') != std::string::npos)
    {
        throw TExcepcion("El archivo \"" + nombre + "\" no es un archivo de red");
    }
}

// Lo que se ve de los resultados antes de una corrida (estado, variables
// mostradas, horas de la simulación, pasos y series por paso de la red en
// uso): una corrida cancelada o fallida lo deja todo como estaba.
class TResultadosAntes
{
public:
    // mostrados: los ajustes de la simulación con que se calcularon los
    // resultados que se ven (sus horas); sin ellos, los actuales.
    TResultadosAntes(TControlRed& red_,
                     TControlVariable& variables_,
                     TSimulacion& simulacion_,
                     std::optional<std::array<double, 3>>& mostrados_)
        : red(red_)
        , variables(variables_)
        , simulacion(simulacion_)
        , calculado(variables_.GetEstado().IsCalculado())
        , dinamico(variables_.GetEstado().IsDinamico())
        , concentracion(variables_.GetEstado().IsConcentracion())
        , edad(variables_.GetEstado().IsEdad())
        , mostrados(mostrados_)
        , mostradosAntes(mostrados_)
        , inicio(calculado && mostrados_ ? (*mostrados_)[0] : simulacion_.GetInicio())
        , duracion(calculado && mostrados_ ? (*mostrados_)[1] : simulacion_.GetDuracion())
        , delta(calculado && mostrados_ ? (*mostrados_)[2] : simulacion_.GetDelta())
        , pasos(red_.GetPasosMostrados())
        , paso(red_.GetPasoActual())
    {
        // Saves the current variable of every type, so the selection made in the windows can be
        // put back after the run.
        for (const std::string& tipo : TControlVariable::GetTipos())
        {
            actuales.emplace_back(tipo, variables.GetVariableActual(tipo));
        }
        // Sin resultados no hay series que mostrar: nada que guardar.
        if (calculado)
        {
            // Snapshot of the per-step series of the network in use when this object is built;
            // Restaurar writes it back into the network current at that time.
            series.emplace(red.GetRedActual());
        }
    }

    // Dentro de un catch: no lanza (la causa del fallo es la que se informa).
    void Restaurar() noexcept
    {
        try
        {
            // Reset clears every calculated flag, then the flags are set again in order: first the
            // kind of run, static or dynamic, then concentration and age on top of it.
            variables.Reset();
            if (calculado)
            {
                if (dinamico)
                {
                    variables.SetCalculadoDinamico();
                }
                else
                {
                    variables.SetCalculadoEstatico();
                }
                if (concentracion)
                {
                    variables.SetConcentracion();
                }
                if (edad)
                {
                    variables.SetEdad();
                }
            }
            for (const auto& [tipo, variable] : actuales)
            {
                try
                {
                    // A variable that is no longer visible throws here; only that type keeps what
                    // Reset left, and the loop goes on with the rest.
                    variables.SetVariableActual(tipo, variable);
                }
                catch (const std::exception&)
                {
                    // La variable ya no es de las visibles: queda la que hay.
                }
            }
            // Duración 0 primero: el intervalo de antes no choca con la duración
            // de la corrida.
            simulacion.SetInicio(inicio);
            simulacion.SetDuracion(0.0);
            simulacion.SetDelta(delta);
            simulacion.SetDuracion(duracion);
            // Writes through the reference, so the facade's ajustesMostrados goes back to its
            // earlier value, including back to empty.
            mostrados = mostradosAntes;
            // Una red que cambió de elementos entretanto no se toca.
            if (series)
            {
                series->Restaurar(red.GetRedActual());
            }
            // The step count and current step go back last, after the simulation settings and the
            // series.
            red.SetPasosMostrados(pasos);
            red.SetPasoActual(paso);
        }
        catch (...)
        {
            // Lo que no se pudo devolver queda como lo dejó la corrida.
        }
    }

private:
    TControlRed& red;
    TControlVariable& variables;
    TSimulacion& simulacion;
    // State flags read at construction, before the run changes them.
    bool calculado;
    bool dinamico;
    bool concentracion;
    bool edad;
    // Reference to the facade's displayed settings, so Restaurar can assign them; mostradosAntes
    // is the copy taken at construction.
    std::optional<std::array<double, 3>>& mostrados;
    std::optional<std::array<double, 3>> mostradosAntes;
    // Taken from the displayed settings only when there were results and those settings were
    // recorded, otherwise from the simulation: results computed with a step of 60 that the user
    // has since changed to 30 get 60 back.
    double inicio;
    double duracion;
    double delta;
    // Number of steps shown and the step on view when the run began.
    int pasos;
    int paso;
    std::vector<std::pair<std::string, std::string>> actuales;
    // Empty when nothing had been calculated, so Restaurar leaves the series alone.
    std::optional<TSeriesRed> series;
};
} // namespace

// Function-local statics are initialised only once, so the group registry is created on the first
// call only, hooked into the network control through SetGrupos, and reused by every later call.
TControladores TControladores::DelProceso()
{
    // El registro de grupos del programa: uno, atado al control de la red del proceso.
    static TControlGrupo& grupos = []() -> TControlGrupo&
    {
        TControlRed& r = TControlRed::GetInstance();
        // The lambda holds r by reference; r is the process-wide network control, whose lifetime
        // matches the registry's, so the current network is always read through it.
        static TControlGrupo g([&r]() -> TRed& { return r.GetRedActual(); },
                               TControlVariable::GetInstance());
        r.SetGrupos(&g);
        return g;
    }();
    // Los elementos de una lista entre llaves se evalúan en orden: éste es el
    // orden en que nacen los controladores del proceso.
    return TControladores{TControlRed::GetInstance(),
                          TControlVariable::GetInstance(),
                          TControlCalculoHidraulico::Instance(),
                          TSimulacion::GetInstance(),
                          TControlDinamico::Instance(),
                          TDao::GetInstance(),
                          THidraulica::Instance(),
                          TControlCalibraLD::GetInstance(),
                          TControlColor::GetInstance(),
                          TAG_Fugas::GetInstance(),
                          TControl_AG_Fugas::GetInstance(),
                          TControlMaterial::GetInstance(),
                          grupos};
}

// Each controller is built after the ones it takes by reference: variables after estado, red after
// variables and simulacion, calibraLD after red, calculador and variables. Members are initialised
// in declaration order, so that order has to match. Hydraulics and the time control stay
// process-wide.
TControladoresPropios::TControladoresPropios()
    : estado(std::make_unique<TControlEstado>())
    , variables(std::make_unique<TControlVariable>(*estado))
    , simulacion(std::make_unique<TSimulacion>())
    , red(std::make_unique<TControlRed>(
          *variables, TControlTime::Instance(), *simulacion, THidraulica::Instance()))
    , grupos(std::make_unique<TControlGrupo>(
          [r = red.get()]() -> TRed& { return r->GetRedActual(); }, *variables))
    , calculador(std::make_unique<TControlCalculoHidraulico>())
    , dinamico(std::make_unique<TControlDinamico>(*simulacion))
    , dao(std::make_unique<TDao>())
    , calibraLD(std::make_unique<TControlCalibraLD>(*red, *calculador, *variables))
    , colores(std::make_unique<TControlColor>())
    , fugas(std::make_unique<TAG_Fugas>())
    , agFugas(std::make_unique<TControl_AG_Fugas>())
    , materiales(std::make_unique<TControlMaterial>())
{
    // The group registry is built from red, so it can only be handed back to red once both exist.
    red->SetGrupos(grupos.get());
}

TControladoresPropios::~TControladoresPropios() = default;

// The references point into objects owned by this instance and are valid only while it lives;
// hydraulics is the process singleton, as in DelProceso.
TControladores TControladoresPropios::Referencias() const
{
    return TControladores{*red,
                          *variables,
                          *calculador,
                          *simulacion,
                          *dinamico,
                          *dao,
                          THidraulica::Instance(),
                          *calibraLD,
                          *colores,
                          *fugas,
                          *agFugas,
                          *materiales,
                          *grupos};
}

TControladora& TControladora::GetInstance()
{
    // Built on the first call from the process-wide controllers; every later call returns the same
    // facade.
    static TControladora instancia(TControladores::DelProceso());
    return instancia;
}

// The start directory is recorded once here, so RutaPlantilla keeps looking in it even if the
// current directory changes later.
TControladora::TControladora(const TControladores& c)
    : directorioInicio(std::filesystem::current_path().string())
    , red(c.red)
    , grupos(c.grupos)
    , variables(c.variables)
    , calculador(c.calculador)
    , simulacion(c.simulacion)
    , dinamico(c.dinamico)
    , dao(c.dao)
    , hidraulica(c.hidraulica)
    , calibraLD(c.calibraLD)
    , colores(c.colores)
    , fugas(c.fugas)
    , agFugas(c.agFugas)
    , materiales(c.materiales)
{
    // Los cálculos llevan el fluido de estas propiedades del agua, y los
    // elementos informan con la ecuación que se elija para calcular.
    calculador.SetHidraulica(&hidraulica);
    // El escenario base se liga a la red "0" que el control de la red ya tiene.
    calibra = std::make_unique<TCalibra>(red, variables);
    // El control de la red ya nace con una red "0" vacía, patrones y curvas; no
    // se reinicia aquí para no borrar lo que alguien haya hecho antes con él.
    TControlRed& controlRed = red;
    // The EPANET calculator gets a lambda rather than the patterns themselves, so each calculation
    // reads the patterns the network control holds at that moment, including after a new file has
    // been loaded.
    TCalculoEpanet::Registrar(
        calculador, [&controlRed]() -> const TPatrones& { return controlRed.GetPatrones(); },
        simulacion);
    // The genetic design takes the design controller by reference, so it is created second; the
    // network then uses the design's cost calculator until the destructor detaches it.
    diseno = std::make_unique<TControlDiseno>(calculador, hidraulica, variables);
    disenoGenetico = std::make_unique<TControlDisenoGenetico>(calculador, *diseno);
    red.SetCalculadorCosto(&diseno->GetCalculadorCosto());
}

TControladora::~TControladora()
{
    // The pointer is cleared only if it is still this facade's, so a cost calculator installed by
    // another facade on a shared network control is left in place.
    if (red.GetCalculadorCosto() == &diseno->GetCalculadorCosto())
    {
        red.SetCalculadorCosto(nullptr);
    }
}

void TControladora::MostrarResultados()
{
    // Records how many steps are shown and the hours they were computed with; TResultadosAntes
    // reads these settings to know the hours of the results on view.
    red.SetPasosMostrados(simulacion.NumeroPasos());
    ajustesMostrados = {simulacion.GetInicio(), simulacion.GetDuracion(), simulacion.GetDelta()};
}

void TControladora::NuevaRed()
{
    // Drops the remainder kept from the last file, so a later save does not write back parts of a
    // network that is no longer loaded.
    restoDocumento.reset();
    calculador.Liberar();
    diseno->SetConjuntos({});
    red.NuevaRed();
    calibra->Reset();
}

ICalibra& TControladora::GetCalibra() const
{
    return *calibra;
}

int TControladora::ImportarSeries(const std::string& archivo,
                                  const std::string& descripcion,
                                  const std::string& tipo,
                                  const std::string& variable)
{
    try
    {
        // Any failure in the import comes back labelled with this method's name.
        return calibra->GetControlSeries().ImportarSeries(archivo, descripcion, tipo, variable);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.ImportarSeries]");
    }
}

void TControladora::CorrerCalibracion(const std::string& inicio,
                                      const std::string& duracion,
                                      const std::string& delta,
                                      TProgreso* progreso)
{
    TControlEscenario& escenarios = calibra->GetControlEscenario();

    // Salga como salga, el escenario base y su red quedan como actuales.
    struct TVolverAlBase
    {
        TControlEscenario& e;

        ~TVolverAlBase()
        {
            try
            {
                // Runs on every exit, normal or exceptional, so after a failed scenario the base
                // scenario is still the current one.
                e.SetEscenarioActual("0");
            }
            catch (...)
            {
                // El base existe siempre; nada que hacer si no.
            }
        }
    } volver{escenarios};

    // Las mismas comprobaciones que el período extendido de la ventana
    // principal: un patrón sin multiplicadores no se puede recorrer.
    const TPatrones& patrones = red.GetPatrones();
    // Checked before any setting changes, so a network with an empty pattern throws and leaves the
    // hours untouched.
    if (patrones.Count() > 0 && patrones.MinimoMultiplicadores() <= 0)
    {
        throw TExcepcion("[TControladora.CorrerCalibracion]:\nHAY PATRONES SIN VALORES ASOCIADOS");
    }
    // The hours are set before either path runs, so the local scenarios and the distributed ones
    // both see the same settings.
    SetInicio(inicio);
    SetDuracion(duracion);
    SetDelta(delta);
    escenarios.CorrerEscenarios();
    const auto lista = escenarios.GetEscenarios();
    // With a distributor set, the hours are already applied and the scenario list read above is
    // not used: the distributed method rebuilds its own list.
    if (reparto != nullptr)
    {
        CorrerCalibracionRepartida(inicio, duracion, delta, progreso);
        return;
    }
    // Each scenario becomes current and runs its extended period; progress is i/n before each run,
    // so the third of four reports 0.5. The first scenario that throws ends the loop.
    for (std::size_t i = 0; i < lista.size(); ++i)
    {
        ComprobarCancelado(progreso);
        const std::string& id = lista[i]->GetID();
        escenarios.SetEscenarioActual(id);
        InformarProgreso(progreso, static_cast<double>(i) / static_cast<double>(lista.size()),
                         "Corriendo Escenario: " + id);
        if (progreso != nullptr)
        {
            progreso->InformarEtapa("Corriendo Escenario: " + id);
        }
        CalcularDinamico(progreso);
    }
    InformarProgreso(progreso, 1.0, "");
}

void TControladora::CorrerCalibracionRepartida(const std::string& inicio,
                                               const std::string& duracion,
                                               const std::string& delta,
                                               TProgreso* progreso)
{
    TControlEscenario& escenarios = calibra->GetControlEscenario();
    TEncargoEscenarios e;
    // The whole network document, so every process calculates on exactly the same network.
    e.documento = TCopiaCalculo::Documento(*this);
    e.calculador = calculador.GetCalculadoraActual();
    e.ecuacion = GetEcuacionFriccion();
    e.inicio = inicio;
    e.duracion = duracion;
    e.delta = delta;
    for (const TEscenario* s : escenarios.GetEscenarios())
    {
        e.escenarios.push_back(s->GetID());
    }
    ComprobarCancelado(progreso);
    InformarProgreso(progreso, 0.0, "Corriendo los escenarios repartidos");
    // A single progress report is given before this call; there is no report per scenario until
    // all results have come back.
    const std::vector<TResultadoEscenario> resultados = reparto->CorrerEscenarios(e);
    // Los resultados llegan en el orden de los escenarios; como en la corrida
    // en serie, el primero que falló termina la corrida con su mensaje.
    for (const TResultadoEscenario& r : resultados)
    {
        // Each result is loaded into its own scenario's network, marked as a dynamic result and
        // shown. Warnings are notified before the error test, so a failed scenario's warnings
        // still reach the user, and results after it are discarded.
        escenarios.SetEscenarioActual(r.escenario);
        TCopiaCalculo::RestaurarSeries(red.GetRedActual(), r.series);
        variables.SetCalculadoDinamico();
        MostrarResultados();
        for (const std::string& aviso : r.avisos)
        {
            Notificador().Notificar(TTipoMensaje::Aviso, aviso);
        }
        if (!r.error.empty())
        {
            throw TExcepcion(r.error);
        }
    }
    InformarProgreso(progreso, 1.0, "");
}

void TControladora::AddNodo(const std::string& id, double x, double y, double z, double demandaBase)
{
    red.AddNodo(id, x, y, z, demandaBase);
}

void TControladora::AddEmbalse(const std::string& id, double x, double y, double z, double lgh)
{
    red.AddEmbalse(id, x, y, z, lgh);
}

void TControladora::AddTubo(const std::string& id,
                            const std::string& nodo1,
                            const std::string& nodo2,
                            double diametro,
                            double longitud,
                            double rugosidad,
                            double coefMenores)
{
    red.AddTubo(id, nodo1, nodo2, diametro, longitud, rugosidad, coefMenores);
}

void TControladora::UpDateNodo(
    const std::string& id, const std::string& patron, double x, double y, double z, double demanda)
{
    red.UpDateNodo(id, patron, x, y, z, demanda);
}

void TControladora::UpdateEmbalse(
    const std::string& id, double x, double y, double z, double lgh, double concentracion)
{
    red.UpdateEmbalse(id, x, y, z, lgh, concentracion);
}

void TControladora::UpDateTubo(const std::string& id,
                               const std::string& nodo1,
                               const std::string& nodo2,
                               double diametro,
                               double longitud,
                               double rugosidad,
                               double coefMenores,
                               const std::string& estado)
{
    red.UpDateTubo(id, false, nodo1, nodo2, diametro, longitud, rugosidad, coefMenores, estado);
}

void TControladora::DeleteObjeto(const std::string& id, const std::string& tipo)
{
    // Deletes from the current network, which may be a scenario's and not network "0".
    red.GetRedActual().DeleteObjeto(id, tipo);
}

double TControladora::GetValorFromObjeto(const std::string& tipo,
                                         const std::string& variable,
                                         const std::string& id) const
{
    // The value comes back converted to the display unit of the variable.
    return red.GetValorConvertido(tipo, variable, id);
}

void TControladora::SetValorFromObjeto(const std::string& tipo,
                                       const std::string& variable,
                                       double valor,
                                       const std::string& id)
{
    red.SetValorConvertido(tipo, variable, valor, id);
}

void TControladora::SetUnidad(const std::string& tipo,
                              const std::string& variable,
                              const std::string& unidad)
{
    variables.SetUnidad(tipo, variable, unidad);
}

void TControladora::SetVariableActual(const std::string& tipo, const std::string& variable)
{
    variables.SetVariableActual(tipo, variable);
}

void TControladora::CalcularTrazadorDesde(const std::string& id)
{
    // The quality calculation takes the process hydraulics; both construction paths hand the
    // facade that same object.
    TCalidadRed(red.GetRedActual(), THidraulica::Instance()).CalcularTrazadorDesde(id);
}

std::string TControladora::ReporteProcedencia(const std::string& id)
{
    return TCalidadRed(red.GetRedActual(), THidraulica::Instance()).ReporteProcedencia(id);
}

void TControladora::CalcularTrazadorInverso(const std::string& id)
{
    TCalidadRed(red.GetRedActual(), THidraulica::Instance()).CalcularTrazadorInverso(id);
}

std::vector<std::string> TControladora::GetCaminoMaximoCaudal(const std::string& id)
{
    return red.GetCaminoMaximoCaudal(id);
}

const std::string& TControladora::GetUnidad(const std::string& tipo,
                                            const std::string& variable) const
{
    return variables.GetUnidad(tipo, variable);
}

void TControladora::LoadFromTextFile(const std::string& archivo)
{
    // Tras una apertura fallida no queda archivo actual: guardar no pisará el del usuario.
    archivoActual.clear();
    try
    {
        // Runs before the reader, so an empty or binary file is reported by name instead of by a
        // parse error.
        ComprobarArchivoDeRed(archivo);
        // Se lee entero en un documento aparte; sólo si todo salió bien se pone en uso.
        PonerEnUso(dao.CargarRed(archivo));
        // Set only after PonerEnUso returns, so after a failure the current file stays cleared.
        archivoActual = archivo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.LoadFromTextFile]");
    }
}

void TControladora::PonerEnUso(std::unique_ptr<TDocumentoRed> documento)
{
    // Grupos, series y escenarios se comprueban en objetos aparte, sobre la red
    // leída, antes de poner nada en uso.
    {
        TRed& leida = *documento->red;
        // Trial objects read the loaded network and tables, not the ones in use; a bad group,
        // series or scenario throws here while the current network is still untouched.
        TControlGrupo prueba([&leida]() -> TRed& { return leida; }, variables);
        CargarGrupos(prueba, documento->grupos);
        TControlSeries series;
        series.LeerTablas(documento->tablasTexto);
        // A throw-away network control for the scenario check; it shares variables, simulation and
        // hydraulics with the facade.
        TControlRed redPrueba(variables, TControlTime::Instance(), simulacion, hidraulica);
        TControlEscenario escenarios(redPrueba, variables);
        escenarios.LeerTablas(documento->tablasTexto);
    }
    // Only after the trial reads is the network in use cleared. Units and settings are copied
    // before the network is adopted, and groups are loaded after it, because the registry reads
    // the current network through red.
    red.NuevaRed();
    calculador.Liberar();
    documento->CopiarUnidadesA(variables);
    documento->CopiarAjustesA(hidraulica, simulacion);
    red.AdoptarRed(std::move(documento->red), std::move(documento->patrones),
                   std::move(documento->curvas));
    CargarGrupos(grupos, documento->grupos);
    // Groups, tables and diameter sets are cleared once handed over, so the remainder kept below
    // holds only what the program does not own.
    documento->grupos.clear();
    // Tras la lectura quedan actuales el escenario base y la red "0".
    calibra->Reset();
    calibra->GetControlSeries().LeerTablas(documento->tablasTexto);
    calibra->GetControlEscenario().LeerTablas(documento->tablasTexto);
    documento->tablasTexto.clear();
    std::vector<TDiameterClass> conjuntos;
    for (TConjuntoDiametros& c : documento->diametros)
    {
        conjuntos.emplace_back(c.id, c.descripcion, std::move(c.diametros));
    }
    diseno->SetConjuntos(std::move(conjuntos));
    documento->diametros.clear();
    // Lo que aún no tiene dueño en el programa se guarda para escribirlo de
    // vuelta tal cual.
    restoDocumento = std::move(documento);
}

TContenidoRed TControladora::Contenido(std::vector<TGrupoArchivo>& gruposArchivo,
                                       TTablasTexto& tablas) const
{
    // The caller's vectors and tables are filled here and must outlive the returned content, which
    // points into them; the diameter sets live in a member, valid until the next call. Network "0"
    // is always the one written.
    gruposArchivo = GruposParaArchivo(grupos);
    tablas.clear();
    calibra->GetControlSeries().EscribirTablas(tablas);
    calibra->GetControlEscenario().EscribirTablas(tablas);
    conjuntosArchivo.clear();
    for (const TDiameterClass& c : diseno->GetConjuntos())
    {
        conjuntosArchivo.push_back({c.GetID(), c.GetDescripcion(), c.GetDiametros()});
    }
    return TContenidoRed{red.GetRed("0"), red.GetPatrones(), red.GetCurvas(),
                         variables,       hidraulica,        simulacion,
                         &gruposArchivo,  &conjuntosArchivo, &tablas};
}

std::string TControladora::RutaPlantilla(const std::string& nombre) const
{
    namespace fs = std::filesystem;
    // Looks for the template in the start directory first, then beside the executable found
    // through /proc/self/exe. When neither exists, the start-directory path is returned, so the
    // caller's error names that path.
    const fs::path enInicio = fs::path(directorioInicio) / nombre;
    std::error_code ec;
    if (fs::exists(enInicio, ec))
    {
        return enInicio.string();
    }
    // The error_code overloads do not throw; if the link cannot be read, ec is set and the
    // executable's directory is skipped.
    const fs::path ejecutable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        const fs::path junto = ejecutable.parent_path() / nombre;
        if (fs::exists(junto, ec))
        {
            return junto.string();
        }
    }
    return enInicio.string();
}

void TControladora::AbrirAccess(const std::string& archivo,
                                const std::string& usuario,
                                const std::string& clave)
{
    // Tras abrir una base de datos no hay archivo de red actual.
    archivoActual.clear();
    try
    {
        PonerEnUso(dao.CargarRedAccess(archivo, usuario, clave));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.AbrirAccess]");
    }
}

void TControladora::AbrirInterBase(const std::string& archivo,
                                   const std::string& usuario,
                                   const std::string& clave)
{
    // As with Access, opening a database leaves no current network file.
    archivoActual.clear();
    try
    {
        PonerEnUso(dao.CargarRedInterBase(archivo, usuario, clave));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.AbrirInterBase]");
    }
}

void TControladora::SalvarAccess(const std::string& archivo,
                                 const std::string& usuario,
                                 const std::string& clave)
{
    try
    {
        std::vector<TGrupoArchivo> gruposArchivo;
        TTablasTexto tablas;
        // The template is looked up by RutaPlantilla; the content writes network "0" with the
        // groups, tables and diameter sets gathered by Contenido.
        dao.SaveToAccessDB(archivo, RutaPlantilla("VanteoAcD.dll"), usuario, clave,
                           Contenido(gruposArchivo, tablas));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.SalvarAccess]");
    }
}

void TControladora::SalvarInterBase(const std::string& archivo,
                                    const std::string& usuario,
                                    const std::string& clave)
{
    try
    {
        std::vector<TGrupoArchivo> gruposArchivo;
        TTablasTexto tablas;
        dao.SaveToInterBaseDB(archivo, RutaPlantilla("VanteoIbD.dll"), usuario, clave,
                              Contenido(gruposArchivo, tablas));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.SalvarInterBase]");
    }
}

void TControladora::ImportarINP(const std::string& archivo)
{
    // The kept remainder and the calculator's state are dropped before reading, as when opening
    // any other source.
    archivoActual.clear();
    restoDocumento.reset();
    calculador.Liberar();
    // La ecuación y el fluido del archivo rigen los cálculos que siguen, como
    // los eligió su autor.
    const TOpcionesInp opciones = TIntercambioInp(red, variables, simulacion).ImportarINP(archivo);
    // The import's equation and fluid are applied only after ImportarINP returns; if it throws,
    // the earlier equation and fluid stay.
    calculador.SetEcuacion(opciones.ecuacion);
    hidraulica.SetViscosidad(opciones.viscosidad);
    hidraulica.SetDensidadRelativa(opciones.densidadRelativa);
    calibra->Reset();
}

void TControladora::ExportarINP(const std::string& archivo) const
{
    // Se exporta la red "0" aunque el escenario actual sea otro.
    const std::string actual = red.GetRedActual().GetID();
    // The current network is switched to "0" only for the export and restored on both the normal
    // and the exceptional path, so the caller's scenario stays current.
    red.SetRedActual("0");
    try
    {
        TIntercambioInp(red, variables, simulacion).ExportarINP(archivo);
    }
    catch (...)
    {
        red.SetRedActual(actual);
        throw;
    }
    red.SetRedActual(actual);
}

void TControladora::SaveToTextFile(const std::string& archivo)
{
    std::vector<TGrupoArchivo> gruposArchivo;
    TTablasTexto tablas;
    dao.SaveToTextFile(archivo, Contenido(gruposArchivo, tablas));
    archivoActual = archivo;
}

void TControladora::EscribirCopia(const std::string& archivo) const
{
    std::vector<TGrupoArchivo> gruposArchivo;
    TTablasTexto tablas;
    dao.SaveToTextFile(archivo, Contenido(gruposArchivo, tablas));
}

void TControladora::SetReparto(IReparto* r)
{
    // Setting nullptr removes the evaluator factory, so every genetic design is evaluated in this
    // process again.
    reparto = r;
    if (reparto == nullptr)
    {
        disenoGenetico->SetFabricaEvaluador({});
        return;
    }
    // Sólo la red "0" viaja en el archivo de red: sobre la red de un escenario
    // el diseño se evalúa aquí.
    disenoGenetico->SetFabricaEvaluador(
        [this](const std::vector<std::string>& ids, int hilos) -> std::unique_ptr<IEvaluadorDiseno>
        {
            // The distributor is tested again when each evaluator is created; a nullptr result
            // means this process evaluates.
            if (reparto == nullptr || red.GetRedActual().GetID() != "0")
            {
                return nullptr;
            }
            TEncargoDiseno e;
            // The document is built each time an evaluator is created, so it reflects the network
            // as it is when that genetic run starts.
            e.documento = TCopiaCalculo::Documento(*this);
            e.calculador = calculador.GetCalculadoraActual();
            e.ecuacion = GetEcuacionFriccion();
            e.idsTubos = ids;
            e.hilos = hilos;
            return reparto->CrearEvaluadorDiseno(e);
        });
}

int TControladora::CalcularDinamico(TProgreso* progreso)
{
    // Los resultados quedan disponibles si la corrida llega al final (aunque
    // avise de un tanque fuera de sus límites); cancelada o fallida, todo
    // vuelve a como estaba antes.
    struct TMarcarResultados
    {
        TControlVariable& variables;
        TControladora& fachada;

        ~TMarcarResultados()
        {
            variables.SetCalculadoDinamico();
            fachada.MostrarResultados();
        }
    };

    // Snapshot taken before the run touches anything.
    TResultadosAntes antes(red, variables, simulacion, ajustesMostrados);
    try
    {
        try
        {
            TRed& r = red.GetRedActual();
            // Its destructor runs on every exit from this block, including exceptions, so a failed
            // run is first marked and shown and then undone by Restaurar in the handler below.
            const TMarcarResultados marcar{variables, *this};
            TCalculoRed calculo(calculador, dinamico);
            // Reset before the run, so a run that throws leaves 0 instead of the count from a
            // previous run.
            calculosDinamico = 0;
            const int n = calculo.CalcularDinamico(r, red.GetPatrones(), Verificador, progreso);
            calculosDinamico = calculo.GetCalculos();
            return n;
        }
        catch (const ENivel&)
        {
            // ENivel leaves without Restaurar, so the results of that run stay marked and shown.
            throw;
        }
        catch (...)
        {
            antes.Restaurar();
            throw;
        }
    }
    catch (...)
    {
        // Every exception that leaves the run, ENivel included, is re-thrown with this label.
        RelanzarConEtiqueta("[TControladora.CalcularDinamico]");
    }
}

void TControladora::SetCalculadorHidraulico(const std::string& nombre)
{
    calculador.SetCalculator(nombre);
}

void TControladora::SetEcuacionFriccion(const std::string& nombre)
{
    calculador.SetEcuacion(nombre);
}

bool TControladora::VerificarRed(std::string& mensaje)
{
    return TVistaCalculo(red.GetRedActual()).Verificar(mensaje);
}

void TControladora::DescartarResultados()
{
    // With nothing calculated there is nothing to discard, and the current step stays as it is.
    if (!variables.GetEstado().IsCalculado())
    {
        return;
    }
    variables.Reset();
    red.SetPasoActual(0);
}

bool TControladora::GetConvergio() const
{
    return calculador.GetConvergio();
}

int TControladora::CalcularEstatico(TProgreso* progreso)
{
    // Snapshot taken before the cancellation check and the run.
    TResultadosAntes antes(red, variables, simulacion, ajustesMostrados);
    try
    {
        {
            struct TMostrarAlSalir
            {
                TControladora& fachada;

                // Destroyed at the end of the inner block, before the handler runs, so on failure
                // the results are shown first and Restaurar then puts back the earlier step count
                // and settings.
                ~TMostrarAlSalir() { fachada.MostrarResultados(); }
            } mostrar{*this};

            ComprobarCancelado(progreso);

            // El calculador atiende la cancelación en cada pasada.
            struct TCancelacionEnPasadas
            {
                TGenericCalculoHidraulico& calculadora;

                // Declared after the display guard, so it is destroyed first and the calculator
                // stops holding a pointer to the progress object before this method returns.
                ~TCancelacionEnPasadas() { calculadora.SetProgreso(nullptr); }
            } cancelacion{calculador.GetCalculadora()};

            cancelacion.calculadora.SetProgreso(progreso);
            TCalculoRed calculo(calculador, dinamico);
            const int iteraciones =
                calculo.CalcularEstatico(red.GetRedActual(), VerificadorConVista);
            // Una cancelación pedida durante el cálculo deja los resultados de antes.
            ComprobarCancelado(progreso);
            // Marked as a static result only after the second cancellation check, so a run
            // cancelled while calculating never marks its results.
            variables.SetCalculadoEstatico();
            return iteraciones;
        }
    }
    catch (...)
    {
        antes.Restaurar();
        RelanzarConEtiqueta("[TControladora.CalcularEstatico]");
    }
}

// ---- Diseño ----

template <class F> int TControladora::Disenar(const char* etiqueta, F procedimiento)
{
    // Cancelado o fallido, el diseño devuelve diámetros y demandas; aquí vuelven
    // los resultados que se veían.
    std::optional<TResultadosAntes> antes;
    try
    {
        std::string mensaje;
        // Checked before the snapshot; when the check fails antes stays empty and there is nothing
        // to restore.
        if (!VerificarRed(mensaje))
        {
            throw TExcepcion(mensaje);
        }
        antes.emplace(red, variables, simulacion, ajustesMostrados);

        struct TMostrarAlSalir
        {
            TControladora& fachada;

            ~TMostrarAlSalir() { fachada.MostrarResultados(); }
        } mostrar{*this};

        // Los recorridos del diseño leen el paso actual: el 0 de su cálculo.
        red.SetPasoActual(0);
        const int n = procedimiento(red.GetRedActual());
        // Design results count as a static calculation.
        variables.SetCalculadoEstatico();
        return n;
    }
    catch (...)
    {
        if (antes)
        {
            antes->Restaurar();
        }
        RelanzarConEtiqueta(etiqueta);
    }
}

int TControladora::DisenoRapido(TProgreso* progreso)
{
    return Disenar("[TControladora.DisenoRapido]",
                   [&](TRed& r) { return diseno->DisenoRapido(r, progreso); });
}

int TControladora::DisenoSOP(TProgreso* progreso)
{
    return Disenar("[TControladora.DisenoSOP]",
                   [&](TRed& r) { return diseno->DisenoSOP(r, progreso); });
}

int TControladora::DisenoPresion(int tipo, TProgreso* progreso)
{
    // Only types 1 to 5 are accepted, so the default branch below is reached only by type 5.
    Asegurar(tipo >= 1 && tipo <= 5,
             "[TControladora.DisenoPresion] Tipo de diseño no válido: " + std::to_string(tipo),
             "Aplicacion/Controladora");
    return Disenar("[TControladora.DisenoPresion]",
                   [&](TRed& r)
                   {
                       switch (tipo)
                       {
                           case 1:
                               return diseno->DisenoPresionDisminuir(r, progreso);
                           case 2:
                               return diseno->DisenoPresionAumentar(r, progreso);
                           case 3:
                               return diseno->DisenoRedondear(r);
                           case 4:
                               return diseno->DisenoPresionAleatorio(r, progreso);
                           default:
                               return diseno->DisenoAleatorioRapido(r, progreso);
                       }
                   });
}

void TControladora::DisenarPorCodigo(long long codigo)
{
    diseno->DisenarPorCodigo(red.GetRedActual(), codigo);
}

long long TControladora::GetCodigoMaximo()
{
    return diseno->GetCodigoMaximo(red.GetRedActual());
}

double TControladora::CostoRed()
{
    return diseno->CostoRed(red.GetRedActual());
}

void TControladora::SetCoeficientesCosto(double coeficiente, double exponente)
{
    // Los dos o ninguno.
    TCosto prueba;
    // Both values are tried on a scratch cost object first; if either setter throws, the design's
    // coefficient and exponent both stay as they were.
    prueba.SetCoeficiente(coeficiente);
    prueba.SetExponente(exponente);
    diseno->SetCoeficienteCosto(coeficiente);
    diseno->SetExponenteCosto(exponente);
}

void TControladora::CargarDiametros(const std::string& archivo)
{
    diseno->CargarDiametros(archivo);
}

void TControladora::SetPresionMinimaDiseno(double presion)
{
    diseno->SetPresionMinimaDiseno(presion);
}

void TControladora::SetParametrosSOP(const std::string& ecuacion, const double* flecha)
{
    // A null arrow keeps the arrow set before; the equation is always set.
    if (flecha != nullptr)
    {
        diseno->SetFlecha(*flecha);
    }
    diseno->SetEcuacion2D(ecuacion);
}

int TControladora::DisenoGenetico(const TVO_ParamDisenoGenetico& parametros, TProgreso* progreso)
{
    return Disenar("[TControladora.DisenoGenetico]",
                   [&](TRed& r)
                   {
                       // A copy, so the caller's parameters stay as given; the minimum pressure
                       // always comes from the design settings.
                       TVO_ParamDisenoGenetico p = parametros;
                       p.presionMinima = diseno->GetPresionMinimaDiseno();
                       if (!p.semilla)
                       {
                           // With no seed in the parameters, the one from
                           // SetOpcionesDisenoGenetico is used, which may itself be empty.
                           p.semilla = semillaAG;
                       }
                       // El calculador de antes vuelve en toda salida.
                       struct TDevolverCalculador
                       {
                           TControlCalculoHidraulico& control;
                           std::string anterior;

                           ~TDevolverCalculador() { control.SetCalculator(anterior); }
                       } devolver{calculador, calculador.GetCalculadoraActual()};

                       // The genetic run uses its own calculator; the guard above puts the
                       // previous one back even if Ejecutar throws.
                       calculador.SetCalculator(calculadorAG);
                       return disenoGenetico->Ejecutar(r, p, progreso);
                   });
}

void TControladora::SetOpcionesDisenoGenetico(const std::string& nombre,
                                              std::optional<std::uint64_t> semilla)
{
    const std::vector<std::string> nombres = calculador.GetCalculadoras();
    // The name is checked against the calculators on offer before anything is stored, so a bad
    // name changes neither the calculator nor the seed.
    if (std::find(nombres.begin(), nombres.end(), nombre) == nombres.end())
    {
        throw TExcepcion("[TControladora.SetOpcionesDisenoGenetico]:\n" + nombre
                         + " NO es un identificador de Calculadora Hidráulica Válida");
    }
    calculadorAG = nombre;
    semillaAG = semilla;
}

int TControladora::AplicarMejorDisenoGenetico(int rango)
{
    try
    {
        // A range of 0 or less takes the recommended one; the range actually applied is returned.
        const int r = rango > 0 ? rango : disenoGenetico->RangoRecomendado();
        disenoGenetico->AplicarMejorIndividuo(red.GetRedActual(), r);
        return r;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.AplicarMejorDisenoGenetico]");
    }
}

void TControladora::CalcularConcentracionRed()
{
    TCalidadRed(red.GetRedActual(), THidraulica::Instance()).CalcularConcentracionRed();
    // The flag is set only after the calculation returns; if it throws, the state is left
    // unmarked.
    variables.SetConcentracion();
}

void TControladora::CalcularEdadRed()
{
    TCalidadRed(red.GetRedActual(), THidraulica::Instance()).CalcularEdadRed();
    variables.SetEdad();
}

void TControladora::SetPasoActual(int paso)
{
    red.SetPasoActual(paso);
}

void TControladora::SetInicio(const std::string& hora)
{
    simulacion.SetInicio(hora);
}

void TControladora::SetDuracion(const std::string& hora)
{
    simulacion.SetDuracion(hora);
}

void TControladora::SetDelta(const std::string& hora)
{
    simulacion.SetDelta(hora);
}

namespace
{
// Texto de un valor de informe (ya en la unidad de presentación).
void TextoInforme(double v, std::string& texto)
{
    if (std::isnan(v))
    {
        // NaN turns into an empty cell, infinities into text, and any other value is formatted
        // rounded to three decimals.
        texto.clear(); // como las tablas: un valor indefinido es una celda vacía
    }
    else if (std::isinf(v))
    {
        texto = v > 0 ? "Infinito" : "-Infinito";
    }
    else
    {
        FormatearRedondeado(3, v, texto);
    }
}

// Valor interno de la variable del elemento: paso < 0, el del paso actual (el que
// se muestra); si no, el del paso dado, leído sin mover el reloj.
double ValorEnPaso(const THidraObjeto& o, const std::string& variable, int paso)
{
    // A negative step is the convention for the step on view; any other value is read at that
    // step.
    return paso < 0 ? o.GetValorVariable(variable) : o.GetValorVariableEn(variable, paso);
}

// Elementos del tipo en el orden de los informes: por ID, salvo los embalses, que
// van en el orden de las fuentes.
std::vector<const THidraObjeto*> ElementosDelInforme(const TRed& r, const std::string& tipo)
{
    std::vector<const THidraObjeto*> e;
    if (tipo == "UNION")
    {
        // Junctions come from the graph's list and are sorted by ID below like the other types.
        const auto& uniones = r.GetGrafo().Uniones();
        e.assign(uniones.begin(), uniones.end());
    }
    else if (tipo == "NODO")
    {
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            e.push_back(r.GetNodo(i));
        }
    }
    else if (tipo == "EMBALSE" || tipo == "TANQUE")
    {
        for (int i = 1; i <= r.GetCountFuentes(); ++i)
        {
            const TFuente* f = r.GetFuente(i);
            // Sources are told apart by dynamic type: anything that is not a tank counts as a
            // reservoir.
            const bool esTanque = dynamic_cast<const TTanque*>(f) != nullptr;
            if (esTanque == (tipo == "TANQUE"))
            {
                e.push_back(f);
            }
        }
        if (tipo == "EMBALSE")
        {
            // Reservoirs return here, before sorting, so they keep the order of the sources; tanks
            // fall through and are sorted by ID.
            return e;
        }
    }
    else if (tipo == "TUBO")
    {
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            e.push_back(r.GetTubo(i));
        }
    }
    else if (tipo == "VALVULA" || TControlValvula::EsTipoValido(tipo))
    {
        for (int i = 1; i <= r.GetCountValvulas(); ++i)
        {
            const TValvula* v = r.GetValvula(i);
            // A specific valve type keeps only valves of that type; "VALVULA" keeps all of them.
            if (tipo == "VALVULA" || v->GetTipo() == tipo)
            {
                e.push_back(v);
            }
        }
    }
    else if (tipo == "BOMBA")
    {
        for (int i = 1; i <= r.GetCountBombas(); ++i)
        {
            e.push_back(r.GetBomba(i));
        }
    }
    else if (tipo == "VERTICE")
    {
        TGenericLista& vertices = r.GetListaVertices();
        for (int i = 1; i <= vertices.Count(); ++i)
        {
            e.push_back(Como<TVertice>(vertices.En(i)));
        }
    }
    else
    {
        // An unknown type throws before any unit is set or any matrix is built.
        throw TExcepcion("NO esta definido el tipo " + tipo);
    }
    OrdenarPorID(e, [](const THidraObjeto* o) -> const std::string& { return o->GetID(); });
    return e;
}
} // namespace

int TControladora::PasosDelPeriodoExtendido() const
{
    // Sólo un período extendido deja resultados en más de un paso; el número de
    // pasos de esa corrida es el del reloj.
    const TControlEstado& estado = variables.GetEstado();
    // Static results, or none at all, give 0, which the series report treats as a single column.
    return estado.IsCalculado() && estado.IsDinamico() ? red.GetPasosMostrados() : 0;
}

std::unique_ptr<TGenericMatrix> TControladora::GetReporte(const std::string& tipo,
                                                          const std::string& variable)
{
    const auto elementos = ElementosDelInforme(red.GetRedActual(), tipo);
    // The display unit is chosen first; with no elements the matrix is returned empty, before the
    // variable is looked up.
    red.SetObjetoCurrentUnidad(tipo, variable);
    auto matriz = std::make_unique<TRAMMMatrix>();
    matriz->SetColCount(2);
    matriz->SetRowCount(static_cast<int>(elementos.size()));
    if (elementos.empty())
    {
        return matriz;
    }
    const TVariable& unidad = variables.GetVariableMostrable(tipo, variable);
    std::string texto;
    for (std::size_t i = 0; i < elementos.size(); ++i)
    {
        const int fila = static_cast<int>(i) + 1;
        const std::string& id = elementos[i]->GetID();
        // Read at the step on view. NaN skips the unit conversion and stays NaN, so it shows as an
        // empty cell.
        const double si = ValorEnPaso(*elementos[i], variable, -1);
        TextoInforme(std::isnan(si) ? si : unidad.ConvertirDeSI(si), texto);
        matriz->SetValue(0, fila, id);
        matriz->SetValue(1, fila, id);
        matriz->SetValue(2, fila, texto);
    }
    return matriz;
}

void TControladora::RecorrerReporteSerie(const std::string& tipo,
                                         const std::string& variable,
                                         const TFilaInforme& fila)
{
    const auto elementos = ElementosDelInforme(red.GetRedActual(), tipo);
    red.SetObjetoCurrentUnidad(tipo, variable);
    const TVariable* unidad =
        elementos.empty() ? nullptr : &variables.GetVariableMostrable(tipo, variable);
    const int pasosDinamico = PasosDelPeriodoExtendido();
    // At least one value column: a static result gives one column headed by the variable name, an
    // extended period one per step. Starting at 0 with a step of 60, three steps are labelled at
    // 0, 60 and 120 minutes.
    const int pasos = std::max(pasosDinamico, 1);

    // One buffer is reused for every row; each row overwrites all pasos + 1 cells, so nothing
    // carries over between elements.
    std::vector<std::string> celdas(static_cast<std::size_t>(pasos) + 1);
    celdas[0] = "ID";
    if (pasosDinamico > 0)
    {
        for (int i = 0; i < pasos; ++i)
        {
            celdas[static_cast<std::size_t>(i) + 1] =
                MinutosATexto(simulacion.GetInicio() + simulacion.GetDelta() * i);
        }
    }
    else
    {
        celdas[1] = variable;
    }
    // The header row goes out before any element row.
    fila(celdas);

    for (const THidraObjeto* o : elementos)
    {
        celdas[0] = o->GetID();
        for (int i = 0; i < pasos; ++i)
        {
            // Each step is read without moving the displayed step.
            const double si = ValorEnPaso(*o, variable, i);
            TextoInforme(std::isnan(si) ? si : unidad->ConvertirDeSI(si),
                         celdas[static_cast<std::size_t>(i) + 1]);
        }
        fila(celdas);
    }
}

std::unique_ptr<TGenericMatrix> TControladora::GetReporteSerie(const std::string& tipo,
                                                               const std::string& variable)
{
    auto matriz = std::make_unique<TRAMMMatrix>();
    int n = 0;
    RecorrerReporteSerie(tipo, variable,
                         [&](const std::vector<std::string>& celdas)
                         {
                             const int columnas = static_cast<int>(celdas.size());
                             // The header, the first row, fixes the column count from its number
                             // of cells; each later row grows the row count before being written,
                             // and n counts rows including the header.
                             if (n == 0)
                             {
                                 matriz->SetColCount(columnas);
                             }
                             else
                             {
                                 matriz->SetRowCount(n);
                             }
                             matriz->SetValue(0, n, celdas[0]);
                             for (int c = 0; c < columnas; ++c)
                             {
                                 matriz->SetValue(c + 1, n, celdas[static_cast<std::size_t>(c)]);
                             }
                             ++n;
                         });
    return matriz;
}

std::unique_ptr<TGenericLista> TControladora::GetColores() const
{
    return colores.GetColores();
}

std::unique_ptr<TGenericLista> TControladora::GetNombresColores() const
{
    return colores.GetNombresColores();
}

const TEscala& TControladora::GetEscala(int posicion)
{
    return colores.GetEscala(posicion);
}

int TControladora::GetNumEscalas() const
{
    return colores.GetNumEscalas();
}

TColor TControladora::GetColor(double x) const
{
    return colores.GetColor(x);
}

void TControladora::GetMatrizEscalas(TGenericMatrix& matriz) const
{
    colores.GetMatrizEscalas(matriz);
}

const TEscala& TControladora::AddEscala(TGenericMatrix& matriz)
{
    return colores.AddEscala(matriz);
}

void TControladora::GetMatrizMateriales(TGenericMatrix& matriz) const
{
    materiales.GetMatrizMateriales(matriz);
}

double TControladora::GetRugosidad(const std::string& material) const
{
    // La tabla está en mm; la unidad interna de la rugosidad es el metro.
    return variables.ConvertirDeSI("TUBO", "RUGOSIDAD", materiales.GetRugosidad(material) / 1000.0);
}

// ---- Grupos ----

void TControladora::NewGrupo(const std::string& id,
                             const std::string& descripcion,
                             double valor1,
                             double valor2,
                             const std::string& variable,
                             const std::string& tipo,
                             const std::string& operador)
{
    red.NewGrupo(id, descripcion, valor1, valor2, variable, tipo, operador);
}

void TControladora::NewGrupoPorElementos(const std::string& id,
                                         const std::string& descripcion,
                                         const std::vector<std::string>& ids,
                                         const std::string& tipo)
{
    grupos.NewGrupoPorElementos(id, descripcion, ids, tipo);
}

std::string TControladora::NewGrupoPorOperacion(const std::string& operacion,
                                                const std::string& grupo1,
                                                const std::string& grupo2)
{
    return grupos.NewGrupoPorOperacion(operacion, grupo1, grupo2).GetID();
}

void TControladora::EliminarGrupo(const std::string& id)
{
    grupos.EliminarGrupo(id);
}

void TControladora::AplicarOperacionSobreGrupo(const std::string& grupoID,
                                               const std::string& variable,
                                               double valor,
                                               const std::string& operacion)
{
    red.AplicarOperacionSobreGrupo(grupoID, variable, valor, operacion);
}

std::vector<std::string> TControladora::GetElementosGrupo(const std::string& id) const
{
    std::vector<std::string> r;
    for (const TAgrupableItem* m : grupos.GetGrupo(id).Miembros())
    {
        r.push_back(m->GetID());
    }
    return r;
}

std::vector<double> TControladora::GetIntervalos(const std::string& tipo,
                                                 const std::string& variable,
                                                 int n,
                                                 bool porPosicion)
{
    // "ID" is accepted without a variable lookup and sets no display unit; any other name has to
    // exist for the type.
    Asegurar(variable == "ID" || variables.ExisteVariable(tipo, variable),
             "[TControladora.GetIntervalos]: " + variable + " No es una variable valida para "
                 + tipo,
             "Aplicacion/Controladora");
    if (variable != "ID")
    {
        red.SetObjetoCurrentUnidad(tipo, variable);
    }
    return red.GetIntervalos(tipo, variable, n, porPosicion);
}

// ---- Edición en el mapa ----

void TControladora::AddValvula(const std::string& tipo, const std::string& tuboID)
{
    red.GetRedActual().AddValvula(tipo, tuboID);
}

void TControladora::AddBomba(const std::string& tuboID)
{
    // A new pump on the tube starts with six values, all zero.
    red.GetRedActual().AddBomba(tuboID, std::vector<double>(6, 0.0));
}

void TControladora::AddValvula(const std::string& tipo,
                               const std::string& id,
                               const std::string& nodo1,
                               const std::string& nodo2)
{
    TDatosTubo tubo;
    tubo.nodo1 = nodo1;
    tubo.nodo2 = nodo2;
    // The valve gets tube data with only its two end nodes set and zero for the remaining two
    // values.
    red.AddValvula(tipo, id, tubo, 0.0, 0.0);
}

void TControladora::AddBomba(const std::string& id,
                             const std::string& nodo1,
                             const std::string& nodo2)
{
    TDatosTubo tubo;
    tubo.nodo1 = nodo1;
    tubo.nodo2 = nodo2;
    red.AddBomba(id, tubo, TPuntosBomba{});
}

void TControladora::AddTanque(
    const std::string& id, const std::string& tipo, double x, double y, double z)
{
    red.AddTanque(id, tipo, x, y, z);
}

void TControladora::DeleteValvula(const std::string& id)
{
    red.GetRedActual().DeleteValvula(id);
}

void TControladora::DeleteBomba(const std::string& id)
{
    red.GetRedActual().DeleteBomba(id);
}

void TControladora::DeleteObjeto(int posicion, const std::string& tipo)
{
    red.GetRedActual().DeleteObjeto(posicion, tipo);
}

void TControladora::DelTubo(const std::string& id)
{
    red.GetRedActual().DelTubo(id);
}

void TControladora::AddVertice(
    const std::string& id, const std::string& tuboID, double x, double y, double z)
{
    // Coordinates arrive in display units and are stored in SI using the junction X, Y and Z
    // units.
    red.GetRedActual().AddVertice(id, tuboID, variables.ConvertirASI("UNION", "X", x),
                                  variables.ConvertirASI("UNION", "Y", y),
                                  variables.ConvertirASI("UNION", "Z", z));
}

void TControladora::DelVerticesTubo(const std::string& tuboID)
{
    red.GetRedActual().DelVerticesTubo(tuboID);
}

void TControladora::AddMarca(const std::string& id, const std::string& texto, double x, double y)
{
    red.GetRedActual().AddMarca(id, texto, variables.ConvertirASI("UNION", "X", x),
                                variables.ConvertirASI("UNION", "Y", y));
}

void TControladora::SetTextoMarca(int posicion, const std::string& texto)
{
    TMarca* m = red.GetRedActual().GetMarca(posicion);
    // A position with no mark throws before anything changes.
    Asegurar(m != nullptr, "Marca inexistente", "Aplicacion/TControladora");
    m->SetTexto(texto);
}

void TControladora::DelMarca(int posicion)
{
    red.GetRedActual().DelMarca(posicion);
}

TExtension TControladora::GetExtension() const
{
    return red.GetExtension();
}

double TControladora::GetCostoRed() const
{
    return red.GetCostoRed();
}

// ---- Zonas y superficies del mapa ----

void TControladora::SetPoligonoZona(const TPoligono& poligono)
{
    // Keeps a copy, replaced on each call; CrearGrupoZona always uses the latest polygon.
    poligonoZona = std::make_unique<TPoligono>(poligono);
}

void TControladora::CrearGrupoZona(const std::string& id,
                                   const std::string& descripcion,
                                   const std::string& tipo)
{
    try
    {
        // Only nodes and tubes can be selected by zone; any other type, or a missing polygon,
        // throws before any selection.
        if (tipo != "NODO" && tipo != "TUBO")
        {
            throw TExcepcion("Tipo no definido");
        }
        if (!poligonoZona)
        {
            throw TExcepcion("No hay ningún polígono cerrado en el mapa");
        }
        const std::vector<TAgrupableItem*> elementos =
            TSeleccionZona::Elementos(red.GetRedActual(), variables, *poligonoZona, tipo);
        grupos.NewGrupoPorLista(id, descripcion, elementos, tipo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.CrearGrupoZona]");
    }
}

std::shared_ptr<const TSuperficie> TControladora::CalcularSuperficie(
    const std::string& variable, const TAjustesSuperficie& ajustes, bool relativa)
{
    // Created on first use and kept for later calls.
    if (!superficies)
    {
        superficies = std::make_unique<TSuperficieRed>();
    }
    return superficies->Calcular(red, variables, variable, ajustes, relativa);
}

std::vector<std::string> TControladora::GetEcuacionesFriccion() const
{
    return calculador.GetEcuaciones();
}

std::string TControladora::GetEcuacionFriccion() const
{
    return calculador.GetEcuacion().GetID();
}
