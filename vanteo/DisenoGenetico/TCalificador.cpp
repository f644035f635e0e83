#include "DisenoGenetico/TCalificador.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Diseno/TCosto.h"
#include "DisenoGenetico/TGeneracion.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>
#include <thread>
#include <unordered_map>

namespace
{
const char* const kUnidad = "DisenoGenetico/Calificador";

// Los genes pasan a la red en precisión simple.
void PonerGenes(const TIndividuo& ind, const std::vector<TTubo*>& tubos)
{
    const auto& alelos = ind.GetAlelos();
    for (std::size_t i = 0; i < tubos.size(); ++i)
    {
        tubos[i]->SetDiametro(static_cast<double>(static_cast<float>(alelos[i].diametro)));
    }
}

// Presión (m) de cada nudo en el paso 0 del cálculo, en el orden de la lista.
std::vector<double> Presiones(const TRed& red)
{
    std::vector<double> p(static_cast<std::size_t>(red.GetCountNodos()));
    for (int j = 1; j <= red.GetCountNodos(); ++j)
    {
        const TNodo* n = red.GetNodo(j);
        p[static_cast<std::size_t>(j - 1)] = n->GetLGHEn(0) - n->GetZ();
    }
    return p;
}

// Un número para un mensaje, también si no es finito.
std::string Texto(double x)
{
    if (std::isnan(x))
    {
        return "NaN";
    }
    if (std::isinf(x))
    {
        return x > 0 ? "Infinito" : "-Infinito";
    }
    return FormatearNumero(x);
}

std::string AvisoNoConvergencia(int iteraciones)
{
    return "El cálculo hidráulico no convergió en " + std::to_string(iteraciones)
           + " iteraciones; se conservan los resultados de la última iteración";
}
} // namespace

// Un hilo de evaluación: su copia de la red, ya preparada, y su calculador.
struct TCalificador::TTrabajador
{
    std::unique_ptr<TRed> red;
    TRedCalculo vista;
    std::vector<TTubo*> tubos;
    std::unique_ptr<TGenericCalculoHidraulico> calculadora;
};

TCalificador::TCalificador(double presionMinima_, double pesoPresion_)
    : escalado(false)
    , presionMinima(presionMinima_)
    , pesoPresion(pesoPresion_)
{
}

TCalificador::TCalificador(double coeficienteReproduccion_,
                           double presionMinima_,
                           double pesoPresion_)
    : escalado(true)
    , presionMinima(presionMinima_)
    , coeficienteReproduccion(coeficienteReproduccion_)
    , pesoPresion(pesoPresion_)
{
}

TCalificador::~TCalificador() = default;

int TCalificador::GetHilos() const
{
    return trabajadores.empty() ? 1 : static_cast<int>(trabajadores.size());
}

void TCalificador::SetRed(TRed& red_,
                          const TRedCalculo& vista_,
                          const std::vector<TTubo*>& tubos_,
                          TControlCalculoHidraulico& hidraulico_,
                          const TCosto& costo_,
                          int hilos,
                          TProgreso* progreso_)
{
    red = &red_;
    vista = vista_;
    tubos = tubos_;
    hidraulico = &hidraulico_;
    costo = &costo_;
    progreso = progreso_;
    trabajadores.clear();
    evaluacionesEnHilos = 0;

    const int nucleos = static_cast<int>(std::thread::hardware_concurrency());
    const int h = hilos > 0 ? hilos : std::max(1, nucleos);
    // El toolkit guarda un solo proyecto por proceso: "EPANET" va en serie.
    if (h < 2 || hidraulico->GetCalculadoraActual() == "EPANET"
        || !hidraulico->GetEcuacion().AdmiteHilos())
    {
        return;
    }
    std::unordered_map<const TTubo*, int> posicion;
    for (int i = 1; i <= red->GetCountTubos(); ++i)
    {
        posicion.emplace(red->GetTubo(i), i);
    }
    for (int k = 0; k < h; ++k)
    {
        auto w = std::make_unique<TTrabajador>();
        w->calculadora = hidraulico->CrearCalculadora();
        if (!w->calculadora)
        {
            trabajadores.clear();
            return;
        }
        w->red = red->Clonar(red->GetID());
        TCalculoRed::PrepararDispositivos(*w->red);
        w->red->PrepararEstatico();
        w->vista = TCalculoRed::Vista(*w->red);
        Asegurar(w->vista.arcos.size() == vista.arcos.size()
                     && w->vista.nodos.size() == vista.nodos.size(),
                 "[TCalificador.SetRed] La copia de la red no tiene la misma vista", kUnidad);
        for (const TTubo* t : tubos)
        {
            TTubo* copia = w->red->GetTubo(posicion.at(t));
            Asegurar(copia->GetID() == t->GetID(),
                     "[TCalificador.SetRed] La copia de la red cambió el orden de los tubos",
                     kUnidad);
            w->tubos.push_back(copia);
        }
        trabajadores.push_back(std::move(w));
    }
}

void TCalificador::CalificarGeneracion(TGeneracion& g)
{
    Asegurar(red != nullptr, "[TCalificador.CalificarGeneracion] Sin red", kUnidad);
    if (trabajadores.empty())
    {
        EvaluarEnSerie(g);
    }
    else
    {
        EvaluarEnHilos(g);
    }
    for (int i = 0; i < g.Count(); ++i)
    {
        Puntuar(g.DarIndividuoParaModificar(i), g.GetNumero());
    }
    AsignarAptitudes(g);
}

void TCalificador::EvaluarEnSerie(TGeneracion& g)
{
    for (int i = 0; i < g.Count(); ++i)
    {
        ComprobarCancelado(progreso);
        TIndividuo& ind = g.DarIndividuoParaModificar(i);
        PonerGenes(ind, tubos);
        hidraulico->Calcular(hidraulico->GetContador() != 0 ? 3 : 2, vista);
        ind.SetFenotipo(Presiones(*red));
    }
}

void TCalificador::EvaluarEnHilos(TGeneracion& g)
{
    const int N = g.Count();
    const TGenericEcuacionFriccion& ecuacion = hidraulico->GetEcuacion();
    std::atomic<int> siguiente{0};
    std::atomic<bool> parar{false};
    std::atomic<long long> hechas{0};
    std::vector<std::exception_ptr> errores(static_cast<std::size_t>(N));
    std::vector<int> noConvergio(static_cast<std::size_t>(N), -1);
    std::vector<TIndividuo*> individuos(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
    {
        individuos[static_cast<std::size_t>(i)] = &g.DarIndividuoParaModificar(i);
    }

    const auto trabajo = [&](TTrabajador& w)
    {
        for (int vuelta = 0; vuelta < N; ++vuelta)
        {
            const int i = siguiente.fetch_add(1);
            if (i >= N || parar.load())
            {
                return;
            }
            const auto ui = static_cast<std::size_t>(i);
            try
            {
                ComprobarCancelado(progreso);
                PonerGenes(*individuos[ui], w.tubos);
                const int it = w.calculadora->Calcular(3, w.vista, ecuacion);
                if (w.calculadora->DebeAvisarNoConvergencia())
                {
                    noConvergio[ui] = it;
                }
                individuos[ui]->SetFenotipo(Presiones(*w.red));
                hechas.fetch_add(1);
            }
            catch (...)
            {
                errores[ui] = std::current_exception();
                parar.store(true);
            }
        }
    };
    {
        std::vector<std::jthread> hilos;
        for (std::size_t k = 1; k < trabajadores.size(); ++k)
        {
            hilos.emplace_back([&trabajo, w = trabajadores[k].get()] { trabajo(*w); });
        }
        trabajo(*trabajadores[0]);
    }
    evaluacionesEnHilos += hechas.load();
    for (const std::exception_ptr& e : errores)
    {
        if (e)
        {
            std::rethrow_exception(e);
        }
    }
    for (int it : noConvergio)
    {
        if (it >= 0)
        {
            Notificador().Notificar(TTipoMensaje::Aviso, AvisoNoConvergencia(it));
        }
    }
    // Como en un solo hilo, la red queda con los genes del último individuo.
    if (N > 0)
    {
        PonerGenes(*individuos.back(), tubos);
    }
}

void TCalificador::Puntuar(TIndividuo& ind, int generacion) const
{
    double deficit = 0.0;
    int nodos = 0;
    for (double p : ind.GetFenotipo())
    {
        if (p < presionMinima)
        {
            deficit += presionMinima - p;
            ++nodos;
        }
    }
    ind.SetDeficit(deficit);
    ind.SetNodosDeficit(nodos);
    double c = 0.0;
    const auto& alelos = ind.GetAlelos();
    for (std::size_t i = 0; i < tubos.size(); ++i)
    {
        c += costo->Costo(tubos[i]->GetLongitud(), alelos[i].diametro * 1000.0);
    }
    ind.SetCosto(c);
    if (c < 0.0)
    {
        Notificador().Notificar(TTipoMensaje::Aviso,
                                "costo negativo generación: " + std::to_string(generacion)
                                    + " costo: " + FormatearNumero(c));
    }
}

void TCalificador::AsignarAptitudes(TGeneracion& g) const
{
    const char* etiqueta = "[TCalificador.CalificarGeneracion]:\n";
    const int N = g.Count();
    Asegurar(N > 0, "[TCalificador.AsignarAptitudes] Generación vacía", kUnidad);
    double sumaCosto = 0.0;
    double sumaDeficit = 0.0;
    for (int i = 0; i < N; ++i)
    {
        sumaCosto += g.GetIndividuo(i).GetCosto();
        sumaDeficit += g.GetIndividuo(i).GetDeficit();
    }
    const double costoMedio = sumaCosto / N;
    const double deficitMedio = sumaDeficit / N;
    g.SetMedias(costoMedio, deficitMedio);
    if (!std::isfinite(costoMedio) || !std::isfinite(deficitMedio))
    {
        throw TExcepcion(etiqueta + std::string("Las medias de la generación ")
                         + std::to_string(g.GetNumero()) + " no son números finitos (costo medio = "
                         + Texto(costoMedio) + ", déficit medio = " + Texto(deficitMedio) + ")");
    }
    double sumaInversas = 0.0;
    for (int i = 0; i < N; ++i)
    {
        TIndividuo& ind = g.DarIndividuoParaModificar(i);
        double aptitud = ind.GetCosto() / costoMedio;
        if (deficitMedio != 0.0)
        {
            aptitud += ind.GetDeficit() / deficitMedio * pesoPresion;
        }
        ind.SetAptitud(aptitud);
        const double inversa = 1.0 / aptitud;
        if (!std::isfinite(aptitud) || !std::isfinite(inversa))
        {
            throw TExcepcion(etiqueta + std::string("La aptitud del individuo ")
                             + std::to_string(i + 1) + " de la generación "
                             + std::to_string(g.GetNumero())
                             + " no es un número finito distinto de 0 (aptitud = " + Texto(aptitud)
                             + ", costo = " + Texto(ind.GetCosto())
                             + ", costo medio = " + Texto(costoMedio) + ")");
        }
        sumaInversas += inversa;
    }
    for (int i = 0; i < N; ++i)
    {
        TIndividuo& ind = g.DarIndividuoParaModificar(i);
        ind.SetProbabilidad(1.0 / ind.GetAptitud() / sumaInversas);
    }
    if (escalado)
    {
        g.AsignarProbabilidades();
        const double pb = g.GetIndividuoRankeado(1).GetProbabilidad();
        double suma = 0.0;
        for (int i = 0; i < N; ++i)
        {
            suma += g.GetIndividuo(i).GetProbabilidad();
        }
        const double media = suma / N;
        // Iguales salvo el redondeo: se quedan como están.
        if (std::fabs(pb - media) > 1e-12 * std::fabs(media))
        {
            const double b = media * (1.0 - coeficienteReproduccion) / (media - pb);
            const double c = media * coeficienteReproduccion - pb * b;
            for (int i = 0; i < N; ++i)
            {
                TIndividuo& ind = g.DarIndividuoParaModificar(i);
                ind.SetProbabilidad(c + b * ind.GetProbabilidad());
            }
        }
    }
    for (int i = 0; i < N; ++i)
    {
        if (!std::isfinite(g.GetIndividuo(i).GetProbabilidad()))
        {
            throw TExcepcion(etiqueta + std::string("La probabilidad del individuo ")
                             + std::to_string(i + 1) + " de la generación "
                             + std::to_string(g.GetNumero()) + " no es un número finito");
        }
    }
    g.AsignarProbabilidades();
}
