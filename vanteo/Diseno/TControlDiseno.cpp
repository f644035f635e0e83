/*
 * Runs pipe-diameter design methods over a network using a TDiameterAproximer, which holds the
 * commercial diameters and the designable pipes, together with the hydraulic controller. Each
 * public Diseno* method except DisenoRedondear and DisenarPorCodigo goes through Correr. Correr
 * builds a TCorrida that points the controller at the network for the run and prepares it. When
 * the run ends, TCorrida closes any open calculation series and reopens valves, and on
 * cancellation it also restores diameters and demands. Within a run, every hydraulic solve goes
 * through Calcular, which tracks the series with the enSerie and serieAbierta flags and reports
 * progress.
 */
#include "Diseno/TControlDiseno.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoGradiente.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TCodificador.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TGrupo.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TRedDiseno.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
const char* const kUnidad = "Diseno/ControlDiseno";
const char* const kGrupoTubos = "Tubo_Hdif";
const char* const kTresRazones =
    "El diámetro Máximo en todas las tuberias\nno puede garantizar la presion mínima\nHay 3 "
    "posibles razones:\n1: El diámetro máximo es muy pequeño\n2: La LGH de los embalses es "
    "demasiado pequeña\n3: La presión mímina es muy grande";

// Lista de IDs para un aviso: los 20 primeros y cuántos más.
std::string ListaIDs(const std::vector<std::string>& ids)
{
    std::string texto;
    // At most 20 IDs are listed: 25 IDs print the first 20 followed by " y 5 más".
    const std::size_t n = std::min<std::size_t>(ids.size(), 20);
    for (std::size_t i = 0; i < n; ++i)
    {
        texto += (i > 0 ? ", " : "") + ids[i];
    }
    if (ids.size() > n)
    {
        texto += " y " + std::to_string(ids.size() - n) + " más";
    }
    return texto;
}

// Appends only IDs not yet in vistos, keeping first-seen order. Because vistos is kept across
// calls, a pipe reported in several iterations is listed once.
void Agregar(std::vector<std::string>& destino,
             std::unordered_set<std::string>& vistos,
             const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
    {
        if (vistos.insert(id).second)
        {
            destino.push_back(id);
        }
    }
}
} // namespace

// Lo que una corrida prepara y deshace: dispositivos como en un cálculo
// permanente, la vista de cálculo (fija: sólo cambian diámetros), los
// diámetros y demandas de antes (para una cancelación) y la serie abierta.
class TControlDiseno::TCorrida
{
public:
    // Saves the controller's previous network, progress and series flag so the destructor can put
    // them back. The steps then run in order: reset the series flags, point the aproximer at r,
    // prepare devices and the static state, record diameters, zero the flow of pipes that do not
    // conduct, record base demands, and finally build the calculation view.
    TCorrida(TControlDiseno& c, TRed& r, TProgreso* p)
        : control(c)
        , anterior{c.red, c.progreso, c.serieAbierta}
    {
        control.red = &r;
        control.progreso = p;
        control.serieAbierta = false;
        control.enSerie = false;
        control.aproximer.SetRed(r);
        // The valves returned here are set open again in the destructor.
        reabrir = TCalculoRed::PrepararDispositivos(r);
        TPreparacionSimulacion(r).PrepararEstatico();
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            TTubo* t = r.GetTubo(i);
            diametros.push_back(t->GetDiametro());
            if (!TCalculoRed::Conduce(*t))
            {
                t->SetCaudalEn(0, 0.0);
            }
        }
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            demandas.push_back(r.GetNodo(i)->GetDemandaBase());
        }
        control.vista = TCalculoRed::Vista(r);
    }

    // Runs on normal return and on any exception. It closes a series still open, reopens the
    // valves and restores the saved pointers, but leaves diameters as designed. Only a
    // cancellation restores diameters, through Restaurar.
    ~TCorrida()
    {
        if (control.serieAbierta)
        {
            control.hidraulico.CerrarSerie();
        }
        for (TValvulaRegulacion* v : reabrir)
        {
            v->SetEstado(true);
        }
        control.red = anterior.red;
        control.progreso = anterior.progreso;
        control.serieAbierta = anterior.serieAbierta;
        control.vista = {};
    }

    TCorrida(const TCorrida&) = delete;
    TCorrida& operator=(const TCorrida&) = delete;

    // Diámetros y demandas de antes de la corrida.
    void Restaurar()
    {
        TRed& r = *control.red;
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            r.GetTubo(i)->SetDiametro(diametros[static_cast<std::size_t>(i - 1)]);
        }
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            TNodo* n = r.GetNodo(i);
            n->SetDemandaBase(demandas[static_cast<std::size_t>(i - 1)]);
            n->SetDemandaEn(0, 1.0);
        }
    }

private:
    struct TAnterior
    {
        TRed* red;
        TProgreso* progreso;
        bool serieAbierta;
    };

    TControlDiseno& control;
    TAnterior anterior;
    std::vector<TValvulaRegulacion*> reabrir;
    std::vector<double> diametros;
    std::vector<double> demandas;
};

// The group controller gets a callback that returns the current run's network and asserts that one
// is set, so group operations only work inside a run. The quadratic surface equation is selected
// by default.
TControlDiseno::TControlDiseno(TControlCalculoHidraulico& hidraulico_,
                               THidraulica& hidraulica_,
                               const TControlVariable& variables)
    : hidraulico(hidraulico_)
    , hidraulica(hidraulica_)
    , costo(funcionCosto)
    , grupos(std::make_unique<TControlGrupo>(
          [this]() -> TRed&
          {
              Asegurar(red != nullptr, "[TControlDiseno] No hay red en diseño", kUnidad);
              return *red;
          },
          variables))
{
    SetEcuacion2D("CUADRATICA");
}

TControlDiseno::~TControlDiseno() = default;

// ---------------------------------------------------------------- ajustes

const std::vector<std::string>& TControlDiseno::GetEcuaciones2D() const
{
    return fabrica.GetIdentificadores();
}

void TControlDiseno::SetEcuacion2D(const std::string& id)
{
    ecuacion = &fabrica.GetEcuacion2D(id);
    ecuacionID = id;
}

double TControlDiseno::GetFlecha() const
{
    // The flecha is always read from and written to the "CUADRATICA" equation, whichever equation
    // is currently selected.
    return static_cast<TCuadratica&>(fabrica.GetEcuacion2D("CUADRATICA")).GetFlecha();
}

void TControlDiseno::SetFlecha(double f)
{
    if (!std::isfinite(f))
    {
        throw TExcepcion("[TControlDiseno.SetFlecha]:\nLa flecha debe ser un número");
    }
    static_cast<TCuadratica&>(fabrica.GetEcuacion2D("CUADRATICA")).SetFlecha(f);
}

void TControlDiseno::SetPresionMinimaDiseno(double p)
{
    if (!std::isfinite(p))
    {
        throw TExcepcion(
            "[TControlDiseno.SetPresionMinimaDiseno]:\nLa presión mínima debe ser un número");
    }
    plano.SetPresionMinimaDiseno(p);
}

double TControlDiseno::CostoRed(TRed& r)
{
    aproximer.SetRed(r);
    return costo.CostoRed(r);
}

// Every line must be a number, so an empty line also throws, with its 1-based number and text.
// Errors raised by SetDiametros are rethrown with this method's label and the file name.
void TControlDiseno::CargarDiametros(const std::string& archivo)
{
    std::vector<double> v;
    const std::vector<std::string> lineas = LeerLineasTexto(archivo);
    for (std::size_t i = 0; i < lineas.size(); ++i)
    {
        const std::optional<double> d = IntentarLeerNumero(lineas[i]);
        if (!d)
        {
            throw TExcepcion("[TControlDiseno.CargarDiametros]:\nLa línea " + std::to_string(i + 1)
                             + " de " + archivo + " ('" + lineas[i] + "') no es un número válido");
        }
        v.push_back(*d);
    }
    try
    {
        aproximer.SetDiametros(std::move(v));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlDiseno.CargarDiametros] " + archivo);
    }
}

void TControlDiseno::AddConjunto(const std::string& id,
                                 const std::string& descripcion,
                                 const std::vector<double>& diametros)
{
    aproximer.AddConjunto(id, descripcion, diametros);
}

void TControlDiseno::UpdateConjunto(const std::string& id,
                                    const std::string& descripcion,
                                    const std::vector<double>& diametros)
{
    aproximer.UpdateConjunto(id, descripcion, diametros);
}

void TControlDiseno::SeleccionarConjunto(const std::string& id)
{
    aproximer.SeleccionarConjunto(id);
}

const std::vector<TDiameterClass>& TControlDiseno::GetConjuntos() const
{
    return aproximer.GetConjuntos();
}

void TControlDiseno::SetConjuntos(std::vector<TDiameterClass> conjuntos)
{
    aproximer.SetConjuntos(std::move(conjuntos));
}

// Rows and columns are 1-based: column 1 is the ID and column 2 the description, one row per set.
void TControlDiseno::LlenarMatrizConjuntos(TGenericMatrix& matriz) const
{
    const auto& c = aproximer.GetConjuntos();
    matriz.SetColCount(2);
    matriz.SetRowCount(static_cast<int>(c.size()));
    for (std::size_t i = 0; i < c.size(); ++i)
    {
        const int fila = static_cast<int>(i) + 1;
        matriz.SetValue(1, fila, c[i].GetID());
        matriz.SetValue(2, fila, c[i].GetDescripcion());
    }
}

void TControlDiseno::LlenarMatrizDiametros(TGenericMatrix& matriz) const
{
    matriz.SetColCount(2);
    // One row per diameter across all sets, so TotalDiametrosConjuntos must equal the sum of the
    // list sizes.
    matriz.SetRowCount(aproximer.TotalDiametrosConjuntos());
    int fila = 0;
    for (const TDiameterClass& c : aproximer.GetConjuntos())
    {
        for (double d : c.GetDiametros())
        {
            ++fila;
            matriz.SetValue(1, fila, c.GetID());
            matriz.SetValue(2, fila, FormatearNumero(d));
        }
    }
}

std::int64_t TControlDiseno::GetCodigoMaximo(TRed& r)
{
    aproximer.SetRed(r);
    // Returns k^n - 1 for k diameters and n designable pipes. TCodificador throws when k^n does
    // not fit in 64 bits.
    return TCodificador(aproximer.NumeroTubos(), aproximer.Count()).GetCodigoMaximo();
}

// ---------------------------------------------------------------- corridas

template <class F> int TControlDiseno::Correr(TRed& r, TProgreso* p, F f)
{
    // The TCorrida lives for the whole call, so its destructor runs on every exit. Only ECancelado
    // restores the starting diameters and demands before it is rethrown, while other exceptions
    // leave the diameters as they were changed.
    TCorrida corrida(*this, r, p);
    try
    {
        return f();
    }
    catch (const ECancelado&)
    {
        corrida.Restaurar();
        throw;
    }
}

void TControlDiseno::Calcular(int tipo)
{
    // Cancellation is checked before each solve, so a cancel request stops the run at the next
    // calculation.
    ComprobarCancelado(progreso);
    if (tipo == 2)
    {
        // Marking the series open before solving lets TCorrida close it if this solve or a later
        // one throws.
        serieAbierta = true;
    }
    // Entre dos cálculos de una corrida sólo cambian diámetros: cada uno parte
    // de los caudales y estados del anterior.
    TPasoCalculo paso;
    paso.serie = enSerie ? TSerieCalculo::Sigue : TSerieCalculo::Empieza;
    hidraulico.Calcular(tipo, vista, paso);
    enSerie = true;
    if (tipo == 4)
    {
        serieAbierta = false;
    }
    if (progreso != nullptr)
    {
        const int n = hidraulico.GetContador();
        // The fraction cycles every 100 solves: after 250 solves it reports 0.5.
        progreso->Informar(static_cast<double>(n % 100) / 100.0,
                           "Cálculos hidráulicos: " + std::to_string(n));
    }
}

double TControlDiseno::PresionMinima() const
{
    int posicion = 0;
    // Minimum pressure at time 0. The node position is returned through posicion and not used.
    return red->GetPresionMinimaEn(0, posicion);
}

double TControlDiseno::RugosidadColebrook(const TTubo& t) const
{
    // Under Hazen-Williams the Colebrook fit uses a fixed roughness instead of the pipe's own.
    return hidraulico.GetEcuacion().GetID() == "HAZEN-WILLIAMS" ? kRugosidadColebrookHW
                                                                : t.GetRugosidad();
}

// Builds the design surface from a reference state: every designable pipe at kDiametroSuperficie
// and every node at kDemandaSuperficie. The order is solve, orient pipes by the resulting flows,
// compute minimum distances, then the plane's surface with the selected equation. TDevolver's
// destructor puts diameters and demands back on every exit, exceptions included.
void TControlDiseno::PrepararSuperficie()
{
    // Diámetros y demandas vuelven en toda salida: sólo la superficie (LGH
    // ideal, distancias, sentidos y trazadores) queda de este paso.
    struct TDevolver
    {
        TRed& red;
        const std::vector<TTubo*>& tubos;
        std::vector<double> diametros;
        std::vector<double> demandas;

        ~TDevolver()
        {
            for (std::size_t i = 0; i < tubos.size(); ++i)
            {
                tubos[i]->SetDiametro(diametros[i]);
            }
            for (int i = 1; i <= red.GetCountNodos(); ++i)
            {
                TNodo* n = red.GetNodo(i);
                n->SetDemandaBase(demandas[static_cast<std::size_t>(i - 1)]);
                n->SetDemandaEn(0, 1.0);
            }
        }
    } devolver{*red, aproximer.GetTubos(), {}, {}};

    // Saved values are captured before anything is changed, in the same order the destructor
    // restores them.
    for (TTubo* t : aproximer.GetTubos())
    {
        devolver.diametros.push_back(t->GetDiametro());
    }
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        devolver.demandas.push_back(red->GetNodo(i)->GetDemandaBase());
    }
    for (TTubo* t : aproximer.GetTubos())
    {
        t->SetDiametro(kDiametroSuperficie);
    }
    for (int i = 1; i <= red->GetCountNodos(); ++i)
    {
        TNodo* n = red->GetNodo(i);
        n->SetDemandaBase(kDemandaSuperficie);
        n->SetDemandaEn(0, 1.0);
    }
    Calcular(0);
    red->OrientarTubos();
    TCalidadRed(*red, THidraulica::Instance()).CalcularDistanciaMinimaRed();
    plano.CalcularSuperficie(*red, *ecuacion);
}

int TControlDiseno::SOP()
{
    const auto disenable = [](const TTubo& t)
    {
        return TDiameterAproximer::EsDisenable(t);
    };
    hidraulico.ResetContador();
    PrepararSuperficie();
    // Opens the series that the loop continues with type 3 and that is closed with type 4.
    Calcular(2);
    TRedDiseno diseno(*red);
    diseno.CalcularPerdidasIdeales(disenable);
    const double n = static_cast<double>(aproximer.NumeroTubos());
    // The loop stops once the loss error is at most 0.01 per pipe, or after 100 rounds: 50 pipes
    // give a tolerance of 0.5. The starting value of 1e6 forces at least one round unless the
    // network has very many pipes.
    double error = 1e6;
    std::vector<std::string> conservados;
    std::vector<std::string> alMaximo;
    std::unordered_set<std::string> vistosC;
    std::unordered_set<std::string> vistosM;
    for (int i = 0; error > 0.01 * n && i < 100; ++i)
    {
        diseno.CalcularPerdidasReales(disenable);
        const TAjusteColebrook ajuste = diseno.AjustarDiametrosColebrook(
            hidraulica, [this](const TTubo& t) { return RugosidadColebrook(t); }, disenable,
            TGenericCalculoGradiente::kCaudalMinimo);
        Agregar(conservados, vistosC, ajuste.conservados);
        Agregar(alMaximo, vistosM, ajuste.alMaximo);
        Calcular(3);
        error = diseno.ErrorPerdidas(disenable);
    }
    // After the continuous fit, pipes losing more than their ideal are rounded up before the final
    // solve.
    RedondearArriba();
    Calcular(4);
    if (!conservados.empty() || !alMaximo.empty())
    {
        std::string aviso = "[TControlDiseno.DisenoSOP]:";
        if (!conservados.empty())
        {
            aviso += "\nSin carga disponible o sin caudal, conservan su diámetro los tubos: "
                     + ListaIDs(conservados);
        }
        if (!alMaximo.empty())
        {
            aviso +=
                "\nNingún diámetro hasta " + FormatearNumero(THidraulica::kDiametroMaximoColebrook)
                + " m lleva su caudal; quedan en ese diámetro los tubos: " + ListaIDs(alMaximo);
        }
        Notificador().Notificar(TTipoMensaje::Aviso, aviso);
    }
    return hidraulico.GetContador();
}

void TControlDiseno::RedondearArriba() const
{
    for (TTubo* t : aproximer.GetTubos())
    {
        // Only pipes whose real loss exceeds the ideal are rounded up to the next 0.1 mm: 0.12341
        // m becomes 0.1235 m.
        if (t->GetPerdidaIdeal() - t->GetPerdidaReal() < 0.0)
        {
            t->SetDiametro(std::ceil(t->GetDiametro() * 1e4) / 1e4);
        }
    }
}

// Among pipes not yet at the largest diameter, picks the one with the greatest absolute head loss
// per unit length. If every pipe is at the maximum, or there are no pipes, it throws the
// three-reasons message. If no remaining pipe loses any head, an assertion fails.
TTubo& TControlDiseno::TuboCritico() const
{
    const double maximo = aproximer.DiametroMaximo();
    TTubo* critico = nullptr;
    double mayor = 0.0;
    bool todosAlMaximo = true;
    for (TTubo* t : aproximer.GetTubos())
    {
        if (t->GetDiametro() == maximo)
        {
            continue;
        }
        todosAlMaximo = false;
        const double s =
            std::fabs(t->GetValor(TVariableTubo::PerdidasTotales, 0) / t->GetLongitud());
        if (s > mayor)
        {
            mayor = s;
            critico = t;
        }
    }
    if (todosAlMaximo)
    {
        throw TExcepcion(kTresRazones);
    }
    Asegurar(critico != nullptr,
             "[TControlDiseno.TuboCritico]\nNingún tubo por debajo del diámetro máximo pierde "
             "carga",
             kUnidad);
    return *critico;
}

void TControlDiseno::AumentarDiametros()
{
    Calcular(2);
    // Cada vuelta sube un tubo un tamaño: a lo sumo (k + 1) vueltas por tubo.
    const long long tope =
        static_cast<long long>(aproximer.NumeroTubos()) * (aproximer.Count() + 1) + 1;
    for (long long vuelta = 0; PresionMinima() < plano.GetPresionMinimaDiseno(); ++vuelta)
    {
        Asegurar(vuelta < tope, "[TControlDiseno.AumentarDiametros] Demasiadas vueltas", kUnidad);
        // Each round enlarges the steepest pipe and solves again, until the minimum pressure
        // reaches the design value.
        aproximer.Aumentar(TuboCritico());
        Calcular(3);
    }
    Calcular(4);
}

int TControlDiseno::PresionAumentar()
{
    hidraulico.ResetContador();
    AumentarDiametros();
    return hidraulico.GetContador();
}

void TControlDiseno::CrearGrupoTubos(bool ordenar)
{
    // The group covers every pipe and is keyed by diameter. Sorting by DistanciaMinima fixes the
    // order in which ReducirDiametros tries pipes.
    grupos->NewGrupo(kGrupoTubos, ".", 0.0, 0.0, "DIAMETRO", "TUBO", "TODOS");
    if (ordenar)
    {
        grupos->GetGrupo(kGrupoTubos).SortBy("DistanciaMinima");
    }
}

std::vector<TTubo*> TControlDiseno::TubosDelGrupo() const
{
    std::vector<TTubo*> v;
    for (TAgrupableItem* item : grupos->GetGrupo(kGrupoTubos).Miembros())
    {
        auto* t = dynamic_cast<TTubo*>(item);
        // Members that are not pipes, or that the aproximer does not design, are skipped.
        if (t != nullptr && TDiameterAproximer::EsDisenable(*t))
        {
            v.push_back(t);
        }
    }
    return v;
}

// Tries each pipe one size smaller, from the end of the sorted group. The reduction is undone when
// the minimum pressure drops below the design value. Passes repeat until a whole pass reduces
// nothing, and the first solve opens the series.
void TControlDiseno::ReducirDiametros()
{
    CrearGrupoTubos(true);
    TRedDiseno(*red).CalcularPerdidasReales(TDiameterAproximer::EsDisenable);
    const std::vector<TTubo*> tubos = TubosDelGrupo();
    const double pmin = plano.GetPresionMinimaDiseno();
    bool primera = true;
    // Cada pasada con alguna reducción baja un tubo al menos un tamaño.
    const long long tope = static_cast<long long>(tubos.size()) * (aproximer.Count() + 1) + 2;
    for (long long pasada = 0;; ++pasada)
    {
        Asegurar(pasada < tope, "[TControlDiseno.ReducirDiametros] Demasiadas pasadas", kUnidad);
        std::size_t noReducidos = 0;
        for (auto it = tubos.rbegin(); it != tubos.rend(); ++it)
        {
            TTubo& p = **it;
            if (aproximer.EsDiametroMinimo(p))
            {
                ++noReducidos;
                continue;
            }
            aproximer.Reducir(p);
            Calcular(primera ? 2 : 3);
            primera = false;
            // Written as !(p >= pmin) so that a NaN pressure also counts as a failure and the
            // reduction is undone.
            if (!(PresionMinima() >= pmin))
            {
                aproximer.Aumentar(p);
                ++noReducidos;
            }
        }
        if (noReducidos == tubos.size())
        {
            break;
        }
    }
    Calcular(4);
}

int TControlDiseno::PresionDisminuir()
{
    hidraulico.ResetContador();
    // Recomputes the surface from the current diameters, without PrepararSuperficie's reference
    // state, then sets ideal losses before reducing.
    Calcular(0);
    TCalidadRed(*red, THidraulica::Instance()).CalcularDistanciaMinimaRed();
    plano.CalcularSuperficie(*red, *ecuacion);
    TRedDiseno(*red).CalcularPerdidasIdeales(TDiameterAproximer::EsDisenable);
    ReducirDiametros();
    return hidraulico.GetContador();
}

void TControlDiseno::Barajar(std::vector<int>& a)
{
    // Swaps each position with a random one drawn from the aproximer's generator, so the order
    // depends on that generator's state.
    TGeneradorUniforme& g = aproximer.GetGenerador();
    const int n = static_cast<int>(a.size());
    for (int q = 0; q < n; ++q)
    {
        std::swap(a[static_cast<std::size_t>(q)], a[static_cast<std::size_t>(g.Indice(n))]);
    }
}

void TControlDiseno::ReducirDiametrosAleatorio()
{
    CrearGrupoTubos(false);
    TRedDiseno(*red).CalcularPerdidasReales(TDiameterAproximer::EsDisenable);
    const std::vector<TTubo*> tubos = TubosDelGrupo();
    const int n = static_cast<int>(tubos.size());
    std::vector<int> indices(tubos.size());
    for (int i = 0; i < n; ++i)
    {
        indices[static_cast<std::size_t>(i)] = i;
    }
    // Every pipe starts at the largest diameter before random reduction. With no pipes, the method
    // goes straight to the closing solve.
    for (TTubo* t : tubos)
    {
        t->SetDiametro(aproximer.DiametroMaximo());
    }
    if (n > 0)
    {
        const double pmin = plano.GetPresionMinimaDiseno();
        bool primera = true;
        const long long tope = static_cast<long long>(n) * (aproximer.Count() + 1) + 2;
        for (long long pasada = 0;; ++pasada)
        {
            Asegurar(pasada < tope, "[TControlDiseno.ReducirDiametrosAleatorio] Demasiadas pasadas",
                     kUnidad);
            // A new random order each pass keeps one pipe from always being tried first.
            Barajar(indices);
            int noReducidos = 0;
            for (int i : indices)
            {
                TTubo& p = *tubos[static_cast<std::size_t>(i)];
                if (aproximer.EsDiametroMinimo(p))
                {
                    ++noReducidos;
                    continue;
                }
                aproximer.Reducir(p);
                Calcular(primera ? 2 : 3);
                primera = false;
                if (!(PresionMinima() >= pmin))
                {
                    aproximer.Aumentar(p);
                    ++noReducidos;
                }
            }
            if (noReducidos == n)
            {
                break;
            }
        }
    }
    Calcular(4);
}

int TControlDiseno::PresionAleatorio()
{
    hidraulico.ResetContador();
    Calcular(0);
    TCalidadRed(*red, THidraulica::Instance()).CalcularDistanciaMinimaRed();
    plano.CalcularSuperficie(*red, *ecuacion);
    TRedDiseno(*red).CalcularPerdidasIdeales(TDiameterAproximer::EsDisenable);
    ReducirDiametrosAleatorio();
    return hidraulico.GetContador();
}

int TControlDiseno::Aleatorio()
{
    hidraulico.ResetContador();
    for (TTubo* t : aproximer.GetTubos())
    {
        t->SetDiametro(aproximer.DiametroAleatorio());
    }
    // Each phase resets the solve counter, so the value returned counts only the reduction phase.
    PresionAumentar();
    return PresionDisminuir();
}

int TControlDiseno::DisenoSOP(TRed& r, TProgreso* p)
{
    return Correr(r, p, [this] { return SOP(); });
}

int TControlDiseno::DisenoPresionDisminuir(TRed& r, TProgreso* p)
{
    return Correr(r, p, [this] { return PresionDisminuir(); });
}

int TControlDiseno::DisenoPresionAumentar(TRed& r, TProgreso* p)
{
    return Correr(r, p, [this] { return PresionAumentar(); });
}

int TControlDiseno::DisenoRedondear(TRed& r)
{
    // Runs outside Correr: no TCorrida is built, so the controller's network and progress are not
    // set for this call.
    aproximer.SetRed(r);
    hidraulico.ResetContador();
    aproximer.RedondearDiametros();
    return hidraulico.GetContador();
}

int TControlDiseno::DisenoPresionAleatorio(TRed& r, TProgreso* p)
{
    return Correr(r, p, [this] { return PresionAleatorio(); });
}

int TControlDiseno::DisenoAleatorio(TRed& r, TProgreso* p)
{
    return Correr(r, p, [this] { return Aleatorio(); });
}

int TControlDiseno::DisenoAleatorioRapido(TRed& r, TProgreso* p)
{
    // Always returns 1, whatever the solve count, after reporting the cost of the resulting
    // design.
    DisenoAleatorio(r, p);
    Notificador().Notificar(TTipoMensaje::Informacion, "Costo = " + FormatearNumero(CostoRed(r)));
    return 1;
}

int TControlDiseno::DisenoRapido(TRed& r, TProgreso* p)
{
    return Correr(r, p,
                  [this]
                  {
                      const int a = SOP();
                      // Moves the continuous SOP diameters onto commercial sizes before raising
                      // and then lowering them. The three counts are added because each phase
                      // resets the counter.
                      aproximer.SiguienteComercial();
                      const int b = PresionAumentar();
                      const int c = PresionDisminuir();
                      return a + b + c;
                  });
}

// Runs outside Correr and sets diameters directly. Digit i of the code is the diameter index for
// pipe i: with 3 diameters and 2 pipes, code 5 gives pipe 0 index 2 and pipe 1 index 1. A negative
// code or one at or above k^n throws before any diameter changes.
void TControlDiseno::DisenarPorCodigo(TRed& r, std::int64_t codigo)
{
    const char* etiqueta = "[TControlDiseno.DisenarPorCodigo]:\n";
    aproximer.SetRed(r);
    const int k = aproximer.Count();
    const int n = aproximer.NumeroTubos();
    if (codigo < 0)
    {
        throw TExcepcion(etiqueta + std::string("Code debe ser mayor que 0 (Code =")
                         + std::to_string(codigo) + ")");
    }
    TCodificador codificador(n, k);
    if (codigo >= codificador.GetEspacio())
    {
        throw TExcepcion(etiqueta + std::string("Code debe ser menor que ")
                         + FormatearNumero(static_cast<double>(codificador.GetEspacio()))
                         + " (Code =" + std::to_string(codigo) + ")");
    }
    codificador.Decodificar(codigo);
    const std::vector<TTubo*>& tubos = aproximer.GetTubos();
    for (int i = 0; i < n; ++i)
    {
        tubos[static_cast<std::size_t>(i)]->SetDiametro(
            aproximer.GetDiametro(codificador.GetDigito(i)));
    }
}
