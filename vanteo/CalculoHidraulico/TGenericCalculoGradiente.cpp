#include "CalculoHidraulico/TGenericCalculoGradiente.h"

#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TProgreso.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TNodo.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <thread>
#include <unordered_map>

using gradiente::CaudalEvaluado;
using gradiente::PotenciaAbs;

namespace
{
// Desde este número de arcos la fricción de los tubos se reparte en dos hilos.
constexpr int kArcosFriccionParalela = 20000;

// Cambio de caudal del tamaño del redondeo, m³/s: basta para converger cuando
// no circula nada.
constexpr double kCambioDespreciable = 1e-10;

[[noreturn]] void
NoFinito(const std::string& etiqueta, const std::string& que, const std::string& id)
{
    throw TExcepcion(etiqueta + " " + que + " " + id + " no es finito");
}
} // namespace

int TGenericCalculoGradiente::CalcularEnPaso(int tipo_,
                                             const TRedCalculo& red_,
                                             const TGenericEcuacionFriccion& ecuacion_,
                                             const TPasoCalculo& paso)
{
    red = &red_;
    ecuacion = &ecuacion_;
    fluido = paso.fluido;
    caudalesDePartida = paso.caudalesIniciales;
    serie = paso.serie;
    convergencia = paso.convergencia;
    repetido = false;
    tipo = tipo_;
    t = paso.indice;
    delta = paso.delta;
    const int nt = static_cast<int>(red_.arcos.size());
    const int nn = static_cast<int>(red_.nodos.size());
    const int ns = static_cast<int>(red_.fuentes.size());
    ComprobarTamano(nn);
    const bool reiniciado = nt == NT && nn == NN && ns == NS && dimensionados > 0;
    if (reiniciado)
    {
        Reiniciar();
    }
    else
    {
        NT = nt;
        NN = nn;
        NS = ns;
        Dimensionar();
        ++dimensionados;
    }
    try
    {
        return Iterar();
    }
    catch (...)
    {
        // Un cálculo que falla o se cancela deja en 0 los resultados del paso
        // de los tubos y nudos de la vista (los escribe todos al terminar).
        if (reiniciado)
        {
            AnularResultados();
        }
        throw;
    }
}

void TGenericCalculoGradiente::Dimensionar()
{
    const auto nt = static_cast<std::size_t>(NT);
    const auto nn = static_cast<std::size_t>(NN);
    incidenciaHecha = false;
    factorValido = false;
    indices.Redimensionar(NT);
    fuenteIni.assign(nt, -1);
    fuenteFin.assign(nt, -1);
    Q.assign(nt, 0.1);
    Qant.assign(nt, 0.0);
    A11.assign(nt, 0.0);
    P.assign(nt, 0.0);
    D.assign(nt, 0.0);
    H.assign(nn, 0.0);
    q.assign(nn, 0.0);
    ke.assign(nn, 0.0);
    y.assign(nn, 0.0);
    z.assign(nn, 0.0);
    qe.assign(nn, 0.1);
    F.assign(nn, 0.0);
    E.assign(nn, 0.0);
    H0.assign(static_cast<std::size_t>(NS), 0.0);
}

void TGenericCalculoGradiente::Reiniciar()
{
    for (auto* v : {&Qant, &A11, &P, &D, &H, &q, &ke, &y, &z, &F, &E, &H0})
    {
        std::fill(v->begin(), v->end(), 0.0);
    }
    std::fill(Q.begin(), Q.end(), 0.1);
    std::fill(qe.begin(), qe.end(), 0.1);
    // Válvulas y bombas, a 0 desde el principio (son pocas); los caudales y
    // las alturas, sólo si el cálculo no llega a escribirlos.
    for (TTubo* arco : red->arcos)
    {
        if (TValvula* v = arco->ComoValvula())
        {
            v->SetPerdidasEn(t, 0.0);
        }
        if (TBomba* b = arco->ComoBomba())
        {
            b->SetCabeza(0.0);
        }
    }
}

void TGenericCalculoGradiente::AnularResultados()
{
    for (TTubo* arco : red->arcos)
    {
        arco->SetCaudalEn(t, 0.0);
    }
    for (TNodo* nodo : red->nodos)
    {
        nodo->SetLGHEn(t, 0.0);
    }
}

int TGenericCalculoGradiente::Iterar()
{
    ++contador;
    demandaTotal = 0.0;
    for (const TNodo* nodo : red->nodos)
    {
        demandaTotal += nodo->GetDemandaBase();
    }
    // Con demanda base total positiva, la prueba de siempre; si no (nudos que
    // aportan caudal, o sin demanda base), la suma de las demandas absolutas del
    // paso, que sí puede cumplirse.
    escalaConvergencia = demandaTotal;
    if (!(demandaTotal > 0.0))
    {
        escalaConvergencia = 0.0;
        for (const TNodo* nodo : red->nodos)
        {
            escalaConvergencia += std::fabs(nodo->GetDemandaEn(t));
        }
    }
    // La solución guardada sólo sirve al cálculo que la sigue en su serie; si
    // éste falla, el siguiente arranca como siempre.
    const bool sigue = serie == TSerieCalculo::Sigue && guardada.valida;
    guardada.valida = false;
    iteracion = 0;
    pasadasConFactor = 0;
    convergio = false;
    const std::span<const double> dados = caudalesDePartida;
    semillasFriccion.assign(static_cast<std::size_t>(NT), std::numeric_limits<double>::quiet_NaN());
    PartidaDeSerie(sigue);
    ConstruirConstantes();
    PrepararSistema();
    ActualizarTanques();
    if (serie != TSerieCalculo::Ninguna)
    {
        // Los dispositivos tal como se leyeron: las pasadas cambian algunos de
        // sus datos en curso.
        dispositivosLeidos = datos.dispositivos;
        puntosLeidos = datos.puntosCurvas;
    }
    if (sigue && MismasEntradas())
    {
        RepetirAnterior();
        return iteracion;
    }
    // En una serie, la primera pasada parte de la solución anterior: la
    // matriz de su última factorización es la de esos caudales.
    pasadaConFactor = sigue && factorValido && FactorConservado();
    Pasadas();
    if (!conEstadoSerie.empty() && (!convergio || !estados.GetCambios().empty()))
    {
        // Desde el cálculo anterior cambió el estado de alguna válvula o bomba
        // (o no convergió): partir de aquél puede llevar a otro juego de estados
        // igual de coherente, o a no converger. Se calcula como siempre.
        const int hechas = iteracion;
        caudalesDePartida = dados;
        caudalesSerie.clear();
        estadosSerie.clear();
        conEstadoSerie.clear();
        std::fill(qe.begin(), qe.end(), 0.1);
        std::fill(H.begin(), H.end(), 0.0);
        ConstruirConstantes();
        pasadaConFactor = false;
        Pasadas();
        iteracion += hechas;
    }
    estados.Anotar(perdidasReguladas);
    EscribirResultados();
    GuardarSolucion();
    return iteracion;
}

void TGenericCalculoGradiente::Pasadas()
{
    // La demanda de cada tanque sale de los caudales con que empieza la última
    // pasada: arrancando en caliente, los de la primera son los de otro
    // cálculo, así que con tanques hacen falta dos.
    const int minimo = !caudalesDePartida.empty() && !tanques.empty() ? 2 : 1;
    iteracion = 0;
    convergio = false;
    double cambioAnterior = std::numeric_limits<double>::infinity();
    double razonInicial = 0.0; // del avance que se informa
    double avance = 0.0;
    while (iteracion < minimo || (!convergio && iteracion < kMaxIteraciones))
    {
        ComprobarCancelado(progreso);
        caudalAlEmpezar = caudalDePasada;
        Ensamblar();
        if (pasadaConFactor && ResolverOtraVez())
        {
            ++pasadasConFactor;
        }
        else
        {
            factorValido = false;
            CalcularNextH();
            Dfactor.assign(D.begin(), D.end());
            factorValido = SinTerminosPropios();
        }
        AjustarSalidasDeReductoras();
        ActualizarCaudales();
        ActualizarEmisores();
        CaudalesDeReductoras();
        for (std::size_t k = 0; k < arcosPorPasada.size(); ++k)
        {
            caudalDePasada[k] = Q[arcosPorPasada[k]];
        }
        ++iteracion;
        const bool cambio = estados.Revisar(iteracion);
        const auto [medida, umbral] = MedidaConvergencia();
        convergio = !cambio && medida < umbral;
        InformarPasada(medida / umbral, razonInicial, avance);
        // La pasada siguiente puede reutilizar la factorización (Ensamblar
        // comprueba que su D no se aparta de la factorizada); tras una pasada
        // que ya la reutilizó, sólo si el cambio bajó a kReduccionConFactor
        // del de la anterior: si no, se factoriza otra vez.
        double maximo = 0.0;
        for (std::size_t i = 0; i < Q.size(); ++i)
        {
            maximo = std::max(maximo, std::fabs(Q[i] - Qant[i]));
        }
        pasadaConFactor = factorValido && !cambio
                          && (!pasadaConFactor || maximo <= kReduccionConFactor * cambioAnterior);
        cambioAnterior = maximo;
    }
}

// Si el sistema de alturas sólo lleva los tubos y dispositivos abiertos: sin
// emisores, sin tramos de reductoras o sostenedoras activas y sin arcos
// cerrados o activos del modelo de estados (cuyos caudales Y usan D).
bool TGenericCalculoGradiente::SinTerminosPropios() const
{
    if (hayEmisores || !estados.GetBajadas().empty())
    {
        return false;
    }
    const std::vector<char>& conY = estados.GetConY();
    return std::none_of(estados.GetReguladas().begin(), estados.GetReguladas().end(),
                        [&conY](std::size_t i) { return conY[i] != 0; });
}

// Caudal y estado de partida de cada arco de la vista que estaba en la solución
// guardada (por su objeto: la vista puede haber cambiado entre dos cálculos de
// una corrida por eventos). Los caudales que traiga el paso mandan.
void TGenericCalculoGradiente::PartidaDeSerie(bool sigue)
{
    caudalesSerie.clear();
    estadosSerie.clear();
    conEstadoSerie.clear();
    if (!sigue)
    {
        return;
    }
    const std::size_t nt = red->arcos.size();
    caudalesSerie.assign(nt, std::numeric_limits<double>::quiet_NaN());
    estadosSerie.assign(nt, TEstadoValvula::Abierta);
    conEstadoSerie.assign(nt, 0);
    auto copiar = [this](std::size_t i, std::size_t previo)
    {
        caudalesSerie[i] = guardada.Q[previo];
        estadosSerie[i] = guardada.estados[previo];
        conEstadoSerie[i] = 1;
    };
    if (red->arcos == guardada.arcos)
    {
        for (std::size_t i = 0; i < nt; ++i)
        {
            copiar(i, i);
        }
    }
    else
    {
        std::unordered_map<const TTubo*, std::size_t> previo;
        previo.reserve(guardada.arcos.size());
        for (std::size_t k = 0; k < guardada.arcos.size(); ++k)
        {
            previo.emplace(guardada.arcos[k], k);
        }
        for (std::size_t i = 0; i < nt; ++i)
        {
            const auto it = previo.find(red->arcos[i]);
            if (it != previo.end())
            {
                copiar(i, it->second);
            }
        }
    }
    if (caudalesDePartida.empty())
    {
        caudalesDePartida = caudalesSerie;
    }
}

// Si todo lo que entra en el cálculo es lo del guardado: los mismos arcos,
// nudos y fuentes, demandas, emisores, cargas de las fuentes (con el nivel de
// los tanques ya puesto al paso), datos de los tubos, fluido, ecuación y tipo.
// Los datos de los tubos los compara su lectura con la anterior, que es la
// del cálculo guardado (se leen en cada cálculo, y el guardado es el último).
// Las válvulas y bombas, con todo lo que se lee de su objeto (clase, ajuste,
// curva, velocidad, potencia; sus estados abiertos o cerrados por controles
// cambian la vista).
bool TGenericCalculoGradiente::MismasEntradas() const
{
    return TDatosArcos::MismosDispositivos(datos.dispositivos, datos.puntosCurvas,
                                           guardada.dispositivos, guardada.puntosCurvas)
           && tipo == guardada.tipo && ecuacion == guardada.ecuacion && fluido == guardada.fluido
           && red->arcos == guardada.arcos && red->nodos == guardada.nodos
           && red->fuentes == guardada.fuentes && q == guardada.q && H0 == guardada.H0
           && ke == guardada.ke && y == guardada.y && z == guardada.z && datos.friccionComoAntes;
}

// Resultados del cálculo guardado, sin pasadas: caudales, alturas, estados y
// pérdidas de las válvulas con que acabó.
void TGenericCalculoGradiente::RepetirAnterior()
{
    Q = guardada.Q;
    H = guardada.H;
    caudalDePasada = guardada.caudalDePasada;
    caudalAlEmpezar = guardada.caudalAlEmpezar;
    for (const std::size_t i : estados.GetReguladas())
    {
        estados.PartirDe(i, guardada.estados[i]);
    }
    perdidasReguladas = guardada.perdidasReguladas;
    // Pérdida en curso con que acabaron las válvulas que no siguen el modelo
    // de estados (la que se escribe como resultado).
    for (std::size_t k = 0; k < datos.dispositivos.size(); ++k)
    {
        datos.dispositivos[k].perdida = guardada.perdidasFinales[k];
    }
    convergio = true;
    repetido = true;
    EscribirResultados();
    guardada.valida = true;
}

void TGenericCalculoGradiente::GuardarSolucion()
{
    if (serie == TSerieCalculo::Ninguna || !convergio)
    {
        return;
    }
    guardada.arcos = red->arcos;
    guardada.nodos = red->nodos;
    guardada.fuentes = red->fuentes;
    guardada.Q = Q;
    guardada.H = H;
    guardada.H0 = H0;
    guardada.q = q;
    guardada.ke = ke;
    guardada.y = y;
    guardada.z = z;
    guardada.estados.resize(Q.size());
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        guardada.estados[i] = estados.GetEstado(i);
    }
    guardada.caudalDePasada = caudalDePasada;
    guardada.caudalAlEmpezar = caudalAlEmpezar;
    guardada.perdidasReguladas = perdidasReguladas;
    guardada.dispositivos = dispositivosLeidos;
    guardada.puntosCurvas = puntosLeidos;
    guardada.perdidasFinales.resize(datos.dispositivos.size());
    for (std::size_t k = 0; k < datos.dispositivos.size(); ++k)
    {
        guardada.perdidasFinales[k] = datos.dispositivos[k].perdida;
    }
    guardada.fluido = fluido;
    guardada.ecuacion = ecuacion;
    guardada.tipo = tipo;
    guardada.valida = true;
}

// Si la incidencia del cálculo anterior sirve para esta vista: cada extremo de
// cada arco es el nudo o la fuente de la vista que dicen sus índices.
bool TGenericCalculoGradiente::MismaIncidencia() const
{
    if (!incidenciaHecha)
    {
        return false;
    }
    auto extremo = [this](int nodo, int fuente) -> const TUnion*
    {
        if (nodo >= 0)
        {
            return red->nodos[static_cast<std::size_t>(nodo)];
        }
        return red->fuentes[static_cast<std::size_t>(fuente)];
    };
    for (std::size_t i = 0; i < red->arcos.size(); ++i)
    {
        const TTubo& arco = *red->arcos[i];
        if (arco.GetUnionIni() != extremo(indices.ini[i], fuenteIni[i])
            || arco.GetUnionFin() != extremo(indices.fin[i], fuenteFin[i]))
        {
            return false;
        }
    }
    return true;
}

// Tabla de índices, fuente de cada extremo e incidencia nudo–arco A21. Sólo
// depende de la topología de la vista.
void TGenericCalculoGradiente::ConstruirIncidencia()
{
    incidenciaHecha = false;
    factorValido = false;
    std::fill(indices.ini.begin(), indices.ini.end(), -1);
    std::fill(indices.fin.begin(), indices.fin.end(), -1);
    std::fill(fuenteIni.begin(), fuenteIni.end(), -1);
    std::fill(fuenteFin.begin(), fuenteFin.end(), -1);
    std::unordered_map<const TUnion*, int> indiceNodo;
    std::unordered_map<const TUnion*, int> indiceFuente;
    indiceNodo.reserve(static_cast<std::size_t>(NN));
    indiceFuente.reserve(static_cast<std::size_t>(NS));
    for (int j = 0; j < NN; ++j)
    {
        indiceNodo.emplace(red->nodos[static_cast<std::size_t>(j)], j);
    }
    for (int k = 0; k < NS; ++k)
    {
        indiceFuente.emplace(red->fuentes[static_cast<std::size_t>(k)], k);
    }
    for (int i = 0; i < NT; ++i)
    {
        const auto ui = static_cast<std::size_t>(i);
        const TTubo* arco = red->arcos[ui];
        const TUnion* extremos[2] = {arco->GetUnionIni(), arco->GetUnionFin()};
        for (int lado = 0; lado < 2; ++lado)
        {
            const TUnion* u = extremos[lado];
            const auto nodo = indiceNodo.find(u);
            if (nodo != indiceNodo.end())
            {
                (lado == 0 ? indices.ini : indices.fin)[ui] = nodo->second;
                continue;
            }
            const auto fuente = indiceFuente.find(u);
            if (fuente == indiceFuente.end())
            {
                throw TExcepcion("[TGenericCalculoGradiente.Iterar] El extremo "
                                 + (u ? u->GetID() : std::string("(ninguno)")) + " del arco "
                                 + arco->GetID() + " no es un nudo ni una fuente de la red");
            }
            (lado == 0 ? fuenteIni : fuenteFin)[ui] = fuente->second;
        }
    }
    A21.Construir(indices, NN);
    incidenciaHecha = true;
}

// Partes constantes del cálculo: incidencia (la del cálculo anterior si la
// topología es la misma), datos de los arcos, caudales iniciales, cargas de
// las fuentes, demandas y emisores.
void TGenericCalculoGradiente::ConstruirConstantes()
{
    if (!MismaIncidencia())
    {
        ConstruirIncidencia();
    }
    datos.Leer(*red, *ecuacion, t);
    std::vector<char> esTanque(static_cast<std::size_t>(NS), 0);
    for (int k = 0; k < NS; ++k)
    {
        esTanque[static_cast<std::size_t>(k)] =
            dynamic_cast<const TTanque*>(red->fuentes[static_cast<std::size_t>(k)]) != nullptr;
    }
    auto tanque = [&esTanque](int fuente)
    {
        return fuente >= 0 && esTanque[static_cast<std::size_t>(fuente)];
    };
    if (!caudalesDePartida.empty() && caudalesDePartida.size() != static_cast<std::size_t>(NT))
    {
        throw TExcepcion("[TGenericCalculoGradiente.Iterar] Hay "
                         + std::to_string(caudalesDePartida.size()) + " caudales de partida para "
                         + std::to_string(NT) + " arcos");
    }
    caudalPorPasada.assign(static_cast<std::size_t>(NT), 0);
    arcosPorPasada.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(NT); ++i)
    {
        caudalPorPasada[i] = !datos.EsSencillo(i) || tanque(fuenteIni[i]) || tanque(fuenteFin[i]);
        if (caudalPorPasada[i])
        {
            arcosPorPasada.push_back(i);
        }
        bool dadoValido = false;
        if (!caudalesDePartida.empty())
        {
            // Arranque desde los caudales dados; una bomba sin caudal positivo
            // arranca como siempre (desde caudal nulo, el paso de su parábola
            // la llevaría a caudal inverso).
            const double dado = caudalesDePartida[i];
            const bool bomba = !datos.EsSencillo(i)
                               && (datos.De(i).tipo == TTipoArco::Bomba
                                   || datos.De(i).tipo == TTipoArco::BombaPotencia);
            if (std::isfinite(dado) && !(bomba && !(dado > 0.0)))
            {
                Q[i] = dado;
                dadoValido = true;
            }
        }
        if (!dadoValido)
        {
            Q[i] = kVelocidadInicial * red->arcos[i]->GetArea();
        }
    }
    caudalDePasada.resize(arcosPorPasada.size());
    for (std::size_t k = 0; k < arcosPorPasada.size(); ++k)
    {
        caudalDePasada[k] = Q[arcosPorPasada[k]];
    }
    TSistemaGradiente sistema;
    sistema.NN = NN;
    sistema.indices = &indices;
    sistema.fuenteIni = &fuenteIni;
    sistema.fuenteFin = &fuenteFin;
    sistema.A21 = &A21;
    sistema.H = &H;
    sistema.H0 = &H0;
    sistema.q = &q;
    sistema.ke = &ke;
    sistema.Q = &Q;
    sistema.P = &P;
    sistema.A11 = &A11;
    sistema.D = &D;
    sistema.datosTubo = &datos.friccion;
    estados.Preparar(*red, datos, *ecuacion, fluido, sistema);
    friccionParalela = NT >= kArcosFriccionParalela && ecuacion->AdmiteHilos()
                       && std::thread::hardware_concurrency() >= 2;
    for (int k = 0; k < NS; ++k)
    {
        H0[static_cast<std::size_t>(k)] = red->fuentes[static_cast<std::size_t>(k)]->GetLGHEn(t);
    }
    hayEmisores = false;
    for (int j = 0; j < NN; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        const TNodo* nodo = red->nodos[uj];
        q[uj] = nodo->GetDemandaEn(t);
        const double K = nodo->GetCoeficienteEmisor();
        const double x = nodo->GetExponenteEmisor();
        if (K > 0.0 && !(x > 0.0 && std::isfinite(x)))
        {
            throw TExcepcion("[TGenericCalculoGradiente.Iterar] El exponente del emisor del nudo "
                             + nodo->GetID() + " debe ser mayor que 0");
        }
        y[uj] = K > 0.0 ? 1.0 / x : (x != 0.0 ? 1.0 / x : 0.0);
        ke[uj] = K > 0.0 ? std::pow(1.0 / K, 1.0 / x) : 0.0;
        hayEmisores = hayEmisores || ke[uj] > 0.0;
        z[uj] = nodo->GetZ();
        if (ke[uj] > 0.0 && !caudalesDePartida.empty())
        {
            // En caliente, el emisor parte del caudal que los de partida dejan
            // salir del nudo (lo que entra menos su demanda), si es positivo.
            const double sale = A21.Neto(j, Q) - q[uj];
            if (std::isfinite(sale) && sale > 0.0)
            {
                qe[uj] = sale;
            }
        }
    }
}

// Nivel de cada tanque en el paso: sólo depende del paso anterior, así que no
// cambia entre pasadas.
void TGenericCalculoGradiente::ActualizarTanques()
{
    tanques.clear();
    for (std::size_t k = 0; k < red->fuentes.size(); ++k)
    {
        auto* tanque = dynamic_cast<TTanque*>(red->fuentes[k]);
        if (!tanque)
        {
            continue;
        }
        tanques.push_back(tanque);
        try
        {
            tanque->ActualizarNivel(delta, t);
        }
        catch (const ENivel& e)
        {
            throw ENivel(e.GetPropagable(), e.GetPaso());
        }
        H0[k] = tanque->GetLGHEn(t);
    }
}

void TGenericCalculoGradiente::Ensamblar()
{
    const double n = ecuacion->GetExponente();
    // Fricción de los tubos sencillos del tramo [inicio, fin): h = r·|Q|^(n−1)·Q,
    // sin términos b ni c, y su paso de Newton con la derivada de la pérdida,
    // D = 1/(m·P) con la pendiente relativa m de la ecuación (n con una ley
    // potencial; con Darcy–Weisbach, también la variación del factor de
    // fricción: 1 en régimen laminar, donde 1/(2·P) sólo daría medio paso).
    auto friccion = [this, n](std::size_t inicio, std::size_t fin)
    {
        for (std::size_t i = inicio; i < fin; ++i)
        {
            if (datos.EsSencillo(i))
            {
                const double qc = CaudalEvaluado(Q[i]);
                double m = n;
                P[i] = ecuacion->CoeficienteYPendienteTuboDesde(datos.friccion[i], qc, fluido, m,
                                                                semillasFriccion[i])
                       * PotenciaAbs(qc, n - 1.0);
                A11[i] = P[i];
                D[i] = 1.0 / (m * P[i]);
            }
        }
    };
    // En redes grandes la mitad de los tubos va en un segundo hilo (la fricción
    // de cada tubo es independiente). Si algo falla allí, la pasada se repite
    // en un hilo para informar el primer arco que falla, como siempre.
    bool friccionHecha = false;
    if (friccionParalela)
    {
        const std::size_t mitad = Q.size() / 2;
        std::exception_ptr error;
        {
            std::jthread segundo(
                [&]
                {
                    try
                    {
                        friccion(mitad, Q.size());
                    }
                    catch (...)
                    {
                        error = std::current_exception();
                    }
                });
            try
            {
                friccion(0, mitad);
                friccionHecha = true;
            }
            catch (...)
            {
                friccionHecha = false;
            }
        }
        friccionHecha = friccionHecha && !error;
    }
    if (iteracion == 0)
    {
        estados.EstadosIniciales();
        // En una serie, cada arco parte del estado con que acabó el cálculo
        // anterior; las bombas de potencia, de su salida y su entrada de ahora.
        for (const std::size_t i : estados.GetReguladas())
        {
            if (!conEstadoSerie.empty() && conEstadoSerie[i]
                && estados.GetClase(i) != TRegulada::Potencia)
            {
                estados.PartirDe(i, estadosSerie[i]);
            }
        }
    }
    estados.EmpezarPasada();
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        if (estados.EnsamblarArco(i, n))
        {
            continue;
        }
        const double qc = CaudalEvaluado(Q[i]);
        double b = 0.0;
        if (datos.EsSencillo(i))
        {
            if (!friccionHecha)
            {
                friccion(i, i + 1);
            }
        }
        else
        {
            double r = 0.0;
            double c = 0.0;
            const double presion =
                datos.De(i).tipo == TTipoArco::Rompedora ? PresionInicioRompedora(i) : 0.0;
            datos.Coeficientes(i, qc, presion, *ecuacion, fluido, r, b, c);
            P[i] = r * PotenciaAbs(qc, n - 1.0);
            A11[i] = P[i] + b + c / std::fabs(qc);
        }
        double p = P[i];
        // P exactamente 0 es un arco sin resistencia por sus datos (longitud
        // 0): sigue fallando abajo como coeficiente no finito.
        if (p < kResistenciaLineal && p != 0.0 && b == 0.0 && A11[i] == P[i]) [[unlikely]]
        {
            // Sólo fricción y poca: la pérdida pasa a la recta
            // h = kResistenciaLineal·Q y el paso es el de Newton exacto de
            // esa recta (D·A11 = 1).
            A11[i] = kResistenciaLineal;
            D[i] = 1.0 / kResistenciaLineal;
            continue;
        }
        if (estados.GetClase(i) == TRegulada::Bomba && p + b / n >= kResistenciaMinima)
        {
            // Bomba abierta: la derivada completa de su pérdida, n·P + b (con
            // b = −beta). Sin b, el paso de una curva de pendiente fuerte se
            // pasa de largo, la lleva a caudal inverso y dos bombas en
            // paralelo se cierran y se abren por turnos.
            p += b / n;
        }
        else if (p < kResistenciaMinima && p != 0.0) [[unlikely]]
        {
            // Derivada completa (n·P + b), nunca menor que |b|: en una bomba
            // convexa es la mayor pendiente de su curva (la de caudal 0), de
            // modo que el paso no la cruza. Un P no finito sigue hasta la
            // comprobación de abajo por A11.
            p = std::max({kResistenciaMinima, p + b / n, std::fabs(b) / n});
        }
        if (p != P[i] || !datos.EsSencillo(i))
        {
            // Un tubo sencillo sin cota trae D, el de la derivada de su
            // pérdida, con la fricción.
            D[i] = 1.0 / (n * p);
        }
        if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                     red->arcos[i]->GetID());
        }
    }
    estados.Completar();
    if (pasadaConFactor && (!SinTerminosPropios() || Dfactor.size() != D.size()))
    {
        pasadaConFactor = false;
    }
    if (pasadaConFactor)
    {
        for (std::size_t i = 0; i < D.size(); ++i)
        {
            if (!(std::fabs(D[i] - Dfactor[i]) <= kDesvioConFactor * std::fabs(Dfactor[i])))
            {
                pasadaConFactor = false;
                break;
            }
        }
    }
    if (pasadaConFactor)
    {
        // Paso de Newton con la matriz de la última factorización: D de
        // entonces en el sistema y en la actualización de los caudales, de
        // modo que los caudales nuevos cumplen la continuidad y la solución a
        // la que se llega es la misma (sólo cambia el camino).
        std::copy(Dfactor.begin(), Dfactor.end(), D.begin());
    }
    const std::vector<char>& conY = estados.GetConY();
    std::fill(F.begin(), F.end(), 0.0);
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        double a10h0 = 0.0;
        if (fuenteIni[i] >= 0)
        {
            a10h0 -= H0[static_cast<std::size_t>(fuenteIni[i])];
        }
        if (fuenteFin[i] >= 0)
        {
            a10h0 += H0[static_cast<std::size_t>(fuenteFin[i])];
        }
        const double w = A11[i] * Q[i] + a10h0;
        const double dw = conY[i] ? Q[i] - estados.GetY(i) + D[i] * a10h0 : D[i] * w;
        if (indices.ini[i] >= 0)
        {
            F[static_cast<std::size_t>(indices.ini[i])] -= dw;
        }
        if (indices.fin[i] >= 0)
        {
            F[static_cast<std::size_t>(indices.fin[i])] += dw;
        }
    }
    // Residuo de continuidad A21·Q − q, en todas las pasadas. Tras una
    // actualización de caudales la continuidad sólo se cumple si el sistema de
    // alturas se resolvió exactamente; con un sistema mal condicionado (arcos
    // de caudal casi nulo) el error de redondeo de la solución es un
    // desequilibrio de caudales que, sin este término, ninguna pasada corrige:
    // el resultado converge a caudales que no cumplen las demandas y a alturas
    // desplazadas. Con él, cada pasada corrige el desequilibrio de la anterior.
    {
        for (std::size_t j = 0; j < F.size(); ++j)
        {
            F[j] -= A21.Neto(static_cast<int>(j), Q) - q[j];
        }
    }
}

void TGenericCalculoGradiente::SumarEmisores()
{
    for (std::size_t j = 0; j < E.size(); ++j)
    {
        if (ke[j] > 0.0)
        {
            const double potencia = PotenciaAbs(qe[j], y[j] - 1.0);
            E[j] = 1.0 / (ke[j] * y[j] * potencia);
            F[j] += qe[j] - (ke[j] * qe[j] * potencia + z[j]) / (ke[j] * y[j] * potencia);
            if (!std::isfinite(E[j]) || !std::isfinite(F[j]))
            {
                NoFinito("[TGenericCalculoGradiente.CalcularNextH]",
                         "El término del emisor del nudo", red->nodos[j]->GetID());
            }
        }
        else
        {
            E[j] = 0.0;
        }
    }
    // Tramo tras cada reductora activa: un arco desde la carga objetivo, en la
    // posición de la válvula, hasta su nudo final.
    for (const TModeloEstados::TBajada& b : estados.GetBajadas())
    {
        if (b.aguasArriba)
        {
            // Tramo antes de una sostenedora activa: desde su nudo inicial
            // hasta la carga objetivo.
            const auto j = static_cast<std::size_t>(indices.ini[b.arco]);
            E[j] += b.D;
            F[j] -= b.D * (b.A11 * Q[b.arco] + b.carga);
            continue;
        }
        const auto j = static_cast<std::size_t>(indices.fin[b.arco]);
        E[j] += b.D;
        F[j] += b.D * (b.A11 * Q[b.arco] - b.carga);
    }
}

void TGenericCalculoGradiente::ActualizarCaudales()
{
    for (std::size_t j = 0; j < H.size(); ++j)
    {
        if (!std::isfinite(H[j]))
        {
            throw TExcepcion("[TGenericCalculoGradiente.Iterar] La altura del nudo "
                             + red->nodos[j]->GetID() + " no es finita");
        }
    }
    Qant = Q;
    const std::vector<char>& conY = estados.GetConY();
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        double a12h = 0.0;
        if (indices.ini[i] >= 0)
        {
            a12h -= H[static_cast<std::size_t>(indices.ini[i])];
        }
        if (indices.fin[i] >= 0)
        {
            a12h += H[static_cast<std::size_t>(indices.fin[i])];
        }
        double a10h0 = 0.0;
        if (fuenteIni[i] >= 0)
        {
            a10h0 -= H0[static_cast<std::size_t>(fuenteIni[i])];
        }
        if (fuenteFin[i] >= 0)
        {
            a10h0 += H0[static_cast<std::size_t>(fuenteFin[i])];
        }
        Q[i] = conY[i] ? estados.GetY(i) - D[i] * (a12h + a10h0)
                       : (1.0 - D[i] * A11[i]) * Q[i] - D[i] * (a12h + a10h0);
        if (!std::isfinite(Q[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Iterar]", "El caudal del arco",
                     red->arcos[i]->GetID());
        }
    }
}

void TGenericCalculoGradiente::ActualizarEmisores()
{
    for (std::size_t j = 0; j < qe.size(); ++j)
    {
        if (ke[j] > 0.0)
        {
            qe[j] = (1.0 - 1.0 / y[j]) * qe[j]
                    - (z[j] - H[j]) / (y[j] * ke[j] * PotenciaAbs(qe[j], y[j] - 1.0));
            if (!std::isfinite(qe[j]))
            {
                NoFinito("[TGenericCalculoGradiente.Iterar]", "El caudal del emisor del nudo",
                         red->nodos[j]->GetID());
            }
        }
        else
        {
            qe[j] = 0.0;
        }
    }
}

std::pair<double, double> TGenericCalculoGradiente::MedidaConvergencia() const
{
    if (convergencia.prueba == TPruebaConvergencia::CambioRelativo)
    {
        double cambio = 0.0;
        double total = 0.0;
        for (std::size_t i = 0; i < Q.size(); ++i)
        {
            cambio += std::fabs(Q[i] - Qant[i]);
            total += std::fabs(Q[i]);
        }
        return {cambio, std::max(convergencia.tolerancia * total, kCambioDespreciable)};
    }
    double maximo = 0.0;
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        maximo = std::max(maximo, std::fabs(Q[i] - Qant[i]));
    }
    if (escalaConvergencia > 0.0)
    {
        return {maximo, escalaConvergencia / (700.0 * NT)};
    }
    // Sin ninguna demanda: relativa al caudal total que circula; si no circula
    // nada (el paso de Newton sólo reduce los caudales a la mitad, más o menos),
    // un cambio del tamaño del redondeo basta.
    double total = 0.0;
    for (const double q_ : Q)
    {
        total += std::fabs(q_);
    }
    return {maximo, std::max(total / (700.0 * NT), kCambioDespreciable)};
}

// Avance de un cálculo que informa sus pasadas (el permanente de la ventana):
// cuánto bajó el cambio de caudales desde la primera pasada hacia el umbral de
// la prueba, en escala logarítmica; nunca retrocede ni llega a 1 antes de acabar.
void TGenericCalculoGradiente::InformarPasada(double razon,
                                              double& razonInicial,
                                              double& avance) const
{
    if (progreso == nullptr)
    {
        return;
    }
    if (iteracion == 1 || !(razonInicial > 1.0))
    {
        razonInicial = razon;
    }
    if (std::isfinite(razon) && std::isfinite(razonInicial) && razonInicial > 1.0)
    {
        const double hecho = std::log(razonInicial / std::max(razon, 1.0)) / std::log(razonInicial);
        if (std::isfinite(hecho))
        {
            avance = std::max(avance, std::clamp(hecho, 0.0, 0.99));
        }
    }
    progreso->Informar(avance, "Calculando la hidráulica: pasada " + std::to_string(iteracion));
}

// Sentido de cada arco: positivo cuando la carga de su inicio es mayor o igual
// que la de su final.
bool TGenericCalculoGradiente::Sentido(std::size_t i) const
{
    auto carga = [this](int nodo, int fuente)
    {
        return nodo >= 0 ? H[static_cast<std::size_t>(nodo)] : H0[static_cast<std::size_t>(fuente)];
    };
    return carga(indices.ini[i], fuenteIni[i]) >= carga(indices.fin[i], fuenteFin[i]);
}

// Aguas arriba de una reductora activa sale el caudal de la pasada anterior,
// pero el que pasa es el de su tramo final con la carga nueva de su nudo final:
// en una malla, la diferencia vuelve por otros caminos al nudo final y sólo se
// corrige una fracción en cada pasada. Mientras el calculador pueda resolver
// otra vez con la misma factorización (una sustitución, barata frente a
// factorizar), la salida aguas arriba pasa a ser la de su tramo final hasta que
// cambie menos que la prueba de convergencia, o kMaxAjustesReductoras veces.
void TGenericCalculoGradiente::AjustarSalidasDeReductoras()
{
    const std::vector<TModeloEstados::TBajada>& bajadas = estados.GetBajadas();
    if (bajadas.empty())
    {
        return;
    }
    const double tolerancia =
        0.1 * (escalaConvergencia > 0.0 ? escalaConvergencia / (700.0 * NT) : 1e-10);
    std::vector<double>& salida = salidasReductoras;
    salida.resize(bajadas.size());
    for (std::size_t k = 0; k < bajadas.size(); ++k)
    {
        salida[k] = Q[bajadas[k].arco];
    }
    for (int ajuste = 0; ajuste < kMaxAjustesReductoras; ++ajuste)
    {
        double cambio = 0.0;
        for (std::size_t k = 0; k < bajadas.size(); ++k)
        {
            const TModeloEstados::TBajada& b = bajadas[k];
            const double nuevo = CaudalDeTramo(b, Q[b.arco]);
            const int j = b.aguasArriba ? indices.fin[b.arco] : indices.ini[b.arco];
            if (j >= 0)
            {
                // El residuo de continuidad de su nudo inicial llevaba −salida
                // (el del nudo final de una sostenedora, +entrada).
                F[static_cast<std::size_t>(j)] +=
                    b.aguasArriba ? -(nuevo - salida[k]) : nuevo - salida[k];
            }
            cambio = std::max(cambio, std::fabs(nuevo - salida[k]));
            salida[k] = nuevo;
        }
        if (!(cambio > tolerancia) || !ResolverOtraVez())
        {
            return;
        }
    }
}

// Caudal de cada reductora activa: el paso de Newton del tramo tras la
// válvula, desde la carga objetivo hasta la carga nueva de su nudo final.
void TGenericCalculoGradiente::CaudalesDeReductoras()
{
    for (const TModeloEstados::TBajada& b : estados.GetBajadas())
    {
        const std::size_t i = b.arco;
        Q[i] = CaudalDeTramo(b, Qant[i]);
        if (!std::isfinite(Q[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Iterar]", "El caudal del arco",
                     red->arcos[i]->GetID());
        }
    }
}

double TGenericCalculoGradiente::CaudalDeTramo(const TModeloEstados::TBajada& b,
                                               double caudal) const
{
    const double diferencia = b.aguasArriba
                                  ? b.carga - H[static_cast<std::size_t>(indices.ini[b.arco])]
                                  : H[static_cast<std::size_t>(indices.fin[b.arco])] - b.carga;
    return (1.0 - b.D * b.A11) * caudal - b.D * diferencia;
}

// Presión (m) aguas arriba de la rompedora i: la carga de un embalse o tanque,
// o la presión de un nudo con la carga de la pasada anterior (la anotada al
// empezar, en la primera).
double TGenericCalculoGradiente::PresionInicioRompedora(std::size_t i) const
{
    const TDatosDispositivo& d = datos.De(i);
    if (d.inicioFuente)
    {
        return H0[static_cast<std::size_t>(fuenteIni[i])];
    }
    const double carga =
        iteracion == 0 ? d.cargaInicio : H[static_cast<std::size_t>(indices.ini[i])];
    return carga - d.cotaInicio;
}

// Resultados en los objetos, una vez al terminar: caudales y alturas, carga de
// las bombas, pérdida propia de las válvulas, lo cerrado del modelo de estados
// y el sentido de cada arco. Un dispositivo o un tubo unido a un tanque queda
// con el caudal de la última pasada (el que había antes de la última revisión
// de estados), y la demanda de cada tanque es la de los caudales con que
// empezó la última pasada.
void TGenericCalculoGradiente::EscribirResultados()
{
    if (!tanques.empty())
    {
        for (std::size_t k = 0; k < arcosPorPasada.size(); ++k)
        {
            red->arcos[arcosPorPasada[k]]->SetCaudalEn(t, caudalAlEmpezar[k]);
        }
        for (TTanque* tanque : tanques)
        {
            tanque->CalcularDemanda(t);
        }
    }
    // Caudal y sentido de cada arco y, en redes grandes a la vez en otro hilo,
    // la altura de cada nudo (nada de lo que sigue las lee).
    auto alturas = [this]
    {
        for (std::size_t j = 0; j < H.size(); ++j)
        {
            red->nodos[j]->SetLGHEn(t, H[j]);
        }
    };
    std::exception_ptr errorAlturas;
    {
        std::jthread otro;
        if (friccionParalela)
        {
            otro = std::jthread(
                [&]
                {
                    try
                    {
                        alturas();
                    }
                    catch (...)
                    {
                        errorAlturas = std::current_exception();
                    }
                });
        }
        for (std::size_t i = 0; i < Q.size(); ++i)
        {
            TTubo& arco = *red->arcos[i];
            arco.SetCaudalEn(t, Q[i]);
            arco.SetSentido(Sentido(i));
        }
    }
    if (errorAlturas)
    {
        std::rethrow_exception(errorAlturas);
    }
    if (!friccionParalela)
    {
        alturas();
    }
    for (std::size_t k = 0; k < arcosPorPasada.size(); ++k)
    {
        red->arcos[arcosPorPasada[k]]->SetCaudalEn(t, caudalDePasada[k]);
    }
    datos.EscribirDispositivos(
        *red, t, fluido, [this](std::size_t i) { return estados.GetClase(i) != TRegulada::No; });
    // Modelo de estados: una bomba cerrada no lleva caudal ni da carga; una
    // válvula, su caudal y su pérdida propia.
    const std::vector<std::size_t>& reguladas = estados.GetReguladas();
    for (std::size_t k = 0; k < reguladas.size(); ++k)
    {
        const std::size_t i = reguladas[k];
        TTubo& arco = *red->arcos[i];
        if (TBomba* b = arco.ComoBomba())
        {
            if (estados.GetEstado(i) == TEstadoValvula::Cerrada)
            {
                arco.SetCaudalEn(t, 0.0);
                b->SetCabeza(0.0);
            }
            continue;
        }
        arco.SetCaudalEn(t, Q[i]);
        arco.ComoValvula()->SetPerdidasEn(t, perdidasReguladas[k]);
    }
}
