#include "CalculoHidraulico/TGenericCalculoGradiente.h"

#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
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

namespace
{
// Desde este número de arcos la fricción de los tubos se reparte en dos hilos.
constexpr int kArcosFriccionParalela = 20000;

// |x|^e con el caso e = 1 exacto y barato (Darcy–Weisbach, n − 1 = 1).
double PotenciaAbs(double x, double e)
{
    const double a = std::fabs(x);
    return e == 1.0 ? a : std::pow(a, e);
}

// Caudal con que se evalúa un arco: por debajo de kCaudalMinimo en valor
// absoluto, kCaudalMinimo con su signo (un caudal nulo, positivo). Un caudal
// diminuto llevaría |Q|^n por debajo del menor doble y la resistencia a +∞.
double CaudalEvaluado(double q)
{
    constexpr double minimo = TGenericCalculoGradiente::kCaudalMinimo;
    return !(std::fabs(q) < minimo) ? q : (q < 0.0 ? -minimo : minimo);
}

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
    tipo = tipo_;
    t = paso.indice;
    delta = paso.delta;
    const int nt = static_cast<int>(red_.arcos.size());
    const int nn = static_cast<int>(red_.nodos.size());
    const int ns = static_cast<int>(red_.fuentes.size());
    ComprobarTamano(nn);
    if (nt == NT && nn == NN && ns == NS && dimensionados > 0)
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
    return Iterar();
}

void TGenericCalculoGradiente::Dimensionar()
{
    const auto nt = static_cast<std::size_t>(NT);
    const auto nn = static_cast<std::size_t>(NN);
    A12 = TMatrizDispersaFila(NT, NN);
    A21 = TMatrizDispersaFila(NN, NT);
    indices.Redimensionar(NT);
    fuenteIni.assign(nt, -1);
    fuenteFin.assign(nt, -1);
    Q.assign(nt, 0.1);
    Qant.assign(nt, 0.0);
    A11.assign(nt, 0.0);
    P.assign(nt, 0.0);
    D.assign(nt, 0.0);
    W.assign(nt, 0.0);
    H.assign(nn, 0.0);
    q.assign(nn, 0.0);
    ke.assign(nn, 0.0);
    y.assign(nn, 0.0);
    z.assign(nn, 0.0);
    qe.assign(nn, 0.1);
    F.assign(nn, 0.0);
    E.assign(nn, 0.0);
    residuo.assign(nn, 0.0);
    H0.assign(static_cast<std::size_t>(NS), 0.0);
}

void TGenericCalculoGradiente::Reiniciar()
{
    A12.Limpiar();
    A21.Limpiar();
    std::fill(indices.ini.begin(), indices.ini.end(), -1);
    std::fill(indices.fin.begin(), indices.fin.end(), -1);
    std::fill(fuenteIni.begin(), fuenteIni.end(), -1);
    std::fill(fuenteFin.begin(), fuenteFin.end(), -1);
    for (auto* v : {&Qant, &A11, &P, &D, &W, &H, &q, &ke, &y, &z, &F, &E, &residuo, &H0})
    {
        std::fill(v->begin(), v->end(), 0.0);
    }
    std::fill(Q.begin(), Q.end(), 0.1);
    std::fill(qe.begin(), qe.end(), 0.1);
    for (TTubo* arco : red->arcos)
    {
        arco->SetCaudalEn(t, 0.0);
        if (TValvula* v = arco->ComoValvula())
        {
            v->SetPerdidasEn(t, 0.0);
        }
        if (TBomba* b = arco->ComoBomba())
        {
            b->SetCabeza(0.0);
        }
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
    double demandaAbsoluta = 0.0;
    for (const TNodo* nodo : red->nodos)
    {
        demandaTotal += nodo->GetDemandaBase();
        demandaAbsoluta += std::fabs(nodo->GetDemandaEn(t));
    }
    // Con demanda base total positiva, la prueba de siempre; si no (nudos que
    // aportan caudal, o sin demanda base), la suma de las demandas absolutas del
    // paso, que sí puede cumplirse.
    escalaConvergencia = demandaTotal > 0.0 ? demandaTotal : demandaAbsoluta;
    ConstruirConstantes();
    PrepararSistema();
    iteracion = 0;
    convergio = false;
    while (iteracion == 0 || (!convergio && iteracion < kMaxIteraciones))
    {
        ActualizarTanques();
        Ensamblar();
        CalcularNextH();
        AjustarSalidasDeReductoras();
        ActualizarCaudales();
        ActualizarEmisores();
        CaudalesDeReductoras();
        ++iteracion;
        const bool cambio = RevisarEstados();
        convergio = !cambio && Convergido();
    }
    AnotarReguladas();
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        if (!caudalPorPasada[i])
        {
            red->arcos[i]->SetCaudalEn(t, Q[i]);
        }
    }
    for (std::size_t j = 0; j < H.size(); ++j)
    {
        red->nodos[j]->SetLGHEn(t, H[j]);
    }
    Orientar();
    return iteracion;
}

// Partes constantes del cálculo: incidencia, tabla de índices, fuentes de cada
// arco, caudales iniciales, cargas de las fuentes, demandas y emisores.
void TGenericCalculoGradiente::ConstruirConstantes()
{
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
    sencillo.assign(static_cast<std::size_t>(NT), 0);
    caudalPorPasada.assign(static_cast<std::size_t>(NT), 0);
    datosTubo.assign(static_cast<std::size_t>(NT), {});
    std::vector<char> nudoPorPasada(static_cast<std::size_t>(NN), 0);
    for (int i = 0; i < NT; ++i)
    {
        const auto ui = static_cast<std::size_t>(i);
        TTubo* arco = red->arcos[ui];
        const bool dispositivo = arco->ComoValvula() != nullptr || arco->ComoBomba() != nullptr;
        if (!dispositivo)
        {
            sencillo[ui] = 1;
            datosTubo[ui] = ecuacion->DatosDe(*arco);
        }
        caudalPorPasada[ui] = dispositivo
                              || dynamic_cast<const TTanque*>(arco->GetUnionIni()) != nullptr
                              || dynamic_cast<const TTanque*>(arco->GetUnionFin()) != nullptr;
        const TUnion* extremos[2] = {arco->GetUnionIni(), arco->GetUnionFin()};
        for (int lado = 0; lado < 2; ++lado)
        {
            const TUnion* u = extremos[lado];
            const auto nodo = indiceNodo.find(u);
            if (nodo != indiceNodo.end())
            {
                if (dispositivo)
                {
                    nudoPorPasada[static_cast<std::size_t>(nodo->second)] = 1;
                }
                A12.Agregar(i, nodo->second, lado == 0 ? -1.0 : 1.0);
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
        Q[ui] = kVelocidadInicial * arco->GetArea();
        arco->SetCaudalEn(t, Q[ui]);
    }
    ClasificarValvulas();
    friccionParalela = NT >= kArcosFriccionParalela && ecuacion->AdmiteHilos()
                       && std::thread::hardware_concurrency() >= 2;
    nudosPorPasada.clear();
    for (int j = 0; j < NN; ++j)
    {
        if (nudoPorPasada[static_cast<std::size_t>(j)])
        {
            nudosPorPasada.push_back(j);
        }
    }
    for (int k = 0; k < NS; ++k)
    {
        H0[static_cast<std::size_t>(k)] = red->fuentes[static_cast<std::size_t>(k)]->GetLGHEn(t);
    }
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
        z[uj] = nodo->GetZ();
    }
}

void TGenericCalculoGradiente::ActualizarTanques()
{
    for (std::size_t k = 0; k < red->fuentes.size(); ++k)
    {
        auto* tanque = dynamic_cast<TTanque*>(red->fuentes[k]);
        if (!tanque)
        {
            continue;
        }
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
    // sin términos b ni c.
    auto friccion = [this, n](std::size_t inicio, std::size_t fin)
    {
        for (std::size_t i = inicio; i < fin; ++i)
        {
            if (sencillo[i])
            {
                const double qc = CaudalEvaluado(Q[i]);
                P[i] = ecuacion->CoeficienteRTubo(datosTubo[i], qc) * PotenciaAbs(qc, n - 1.0);
                A11[i] = P[i];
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
        A12.Transponer(A21);
        EstadosInicialesReductoras();
        RevisarPotencia();
    }
    bajadas.clear();
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        if (potencia[i] > 0.0) [[unlikely]]
        {
            if (static_cast<TEstadoValvula>(estado[i]) == TEstadoValvula::Abierta)
            {
                EnsamblarPotencia(i, n);
            }
            else
            {
                EnsamblarRegulada(i, n);
            }
            continue;
        }
        if (regulada[i] != TRegulada::No
            && !(regulada[i] == TRegulada::Bomba
                 && static_cast<TEstadoValvula>(estado[i]) == TEstadoValvula::Abierta))
        {
            EnsamblarRegulada(i, n);
            continue;
        }
        if (regulada[i] == TRegulada::Bomba)
        {
            conY[i] = 0;
        }
        const double qc = CaudalEvaluado(Q[i]);
        double b = 0.0;
        if (sencillo[i])
        {
            if (!friccionHecha)
            {
                friccion(i, i + 1);
            }
        }
        else
        {
            TTubo& arco = *red->arcos[i];
            arco.SetCaudalEn(t, qc);
            const double r = ecuacion->CoeficienteR(arco, t);
            b = ecuacion->CoeficienteB(arco, t);
            const double c = ecuacion->CoeficienteC(arco, t);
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
        if (regulada[i] == TRegulada::Bomba && p + b / n >= kResistenciaMinima)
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
        D[i] = 1.0 / (n * p);
        if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                     red->arcos[i]->GetID());
        }
    }
    CompletarReguladas();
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
        W[i] = A11[i] * Q[i] + a10h0;
        const double dw = conY[i] ? Q[i] - Y[i] + D[i] * a10h0 : D[i] * W[i];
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
            double s = 0.0;
            for (const TMatItem& e : A21.GetFila(static_cast<int>(j)))
            {
                s += Q[static_cast<std::size_t>(e.columna)] * e.valor;
            }
            residuo[j] = s - q[j];
            F[j] -= residuo[j];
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
    for (const TBajada& b : bajadas)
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
        Q[i] = conY[i] ? Y[i] - D[i] * (a12h + a10h0)
                       : (1.0 - D[i] * A11[i]) * Q[i] - D[i] * (a12h + a10h0);
        if (!std::isfinite(Q[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Iterar]", "El caudal del arco",
                     red->arcos[i]->GetID());
        }
        if (!caudalPorPasada[i])
        {
            continue;
        }
        TTubo& arco = *red->arcos[i];
        arco.SetCaudalEn(t, Q[i]);
        if (TBomba* b = arco.ComoBomba())
        {
            b->ActualizarCabeza(t);
        }
        if (TValvula* v = arco.ComoValvula(); v != nullptr && regulada[i] == TRegulada::No)
        {
            v->ActualizarPerdidas(t);
        }
    }
    for (const int j : nudosPorPasada)
    {
        red->nodos[static_cast<std::size_t>(j)]->SetLGHEn(t, H[static_cast<std::size_t>(j)]);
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

bool TGenericCalculoGradiente::Convergido() const
{
    double maximo = 0.0;
    for (std::size_t i = 0; i < Q.size(); ++i)
    {
        maximo = std::max(maximo, std::fabs(Q[i] - Qant[i]));
    }
    if (escalaConvergencia > 0.0)
    {
        return maximo < escalaConvergencia / (700.0 * NT);
    }
    // Sin ninguna demanda: relativa al caudal total que circula; si no circula
    // nada (el paso de Newton sólo reduce los caudales a la mitad, más o menos),
    // un cambio del tamaño del redondeo basta.
    constexpr double kCambioDespreciable = 1e-10; // m³/s
    double total = 0.0;
    for (const double q : Q)
    {
        total += std::fabs(q);
    }
    return maximo < std::max(total / (700.0 * NT), kCambioDespreciable);
}

// Sentido de cada arco: positivo cuando la carga de su inicio es mayor o igual
// que la de su final.
void TGenericCalculoGradiente::Orientar()
{
    auto carga = [this](int nodo, int fuente)
    {
        return nodo >= 0 ? H[static_cast<std::size_t>(nodo)] : H0[static_cast<std::size_t>(fuente)];
    };
    for (std::size_t i = 0; i < red->arcos.size(); ++i)
    {
        red->arcos[i]->SetSentido(carga(indices.ini[i], fuenteIni[i])
                                  >= carga(indices.fin[i], fuenteFin[i]));
    }
}

double TGenericCalculoGradiente::Carga(std::size_t i, bool inicio) const
{
    const int nodo = inicio ? indices.ini[i] : indices.fin[i];
    const int fuente = inicio ? fuenteIni[i] : fuenteFin[i];
    return nodo >= 0 ? H[static_cast<std::size_t>(nodo)] : H0[static_cast<std::size_t>(fuente)];
}

void TGenericCalculoGradiente::ClasificarValvulas()
{
    const auto nt = static_cast<std::size_t>(NT);
    regulada.assign(nt, TRegulada::No);
    estado.assign(nt, static_cast<char>(TEstadoValvula::Abierta));
    conY.assign(nt, 0);
    Y.assign(nt, 0.0);
    objetivo.assign(nt, 0.0);
    antes.assign(nt, 0.0);
    reguladas.clear();
    cambiosEstado = 0;
    potencia.assign(nt, 0.0);
    hayPotencia = false;
    const double pesoEspecifico = TBomba::PesoEspecifico();
    for (std::size_t i = 0; i < nt; ++i)
    {
        TTubo* arco = red->arcos[i];
        if (const TBomba* b = arco->ComoBomba())
        {
            if (b->EsDePotencia())
            {
                // Potencia constante: su carga a caudal 0 no tiene cota; sólo se
                // cierra cuando no tiene a dónde llevar el agua o de dónde
                // tomarla (RevisarPotencia).
                regulada[i] = TRegulada::Potencia;
                reguladas.push_back(i);
                hayPotencia = true;
                potencia[i] = b->GetPotencia() / pesoEspecifico;
                if (!std::isfinite(potencia[i]))
                {
                    NoFinito("[TGenericCalculoGradiente.Iterar]", "La potencia de la bomba",
                             arco->GetID());
                }
                datosTubo[i] = ecuacion->DatosDe(*arco);
                continue;
            }
            // Carga de la curva a caudal 0.
            regulada[i] = TRegulada::Bomba;
            objetivo[i] = b->GetGamma();
            if (!std::isfinite(objetivo[i]))
            {
                NoFinito("[TGenericCalculoGradiente.Iterar]", "La curva de la bomba",
                         arco->GetID());
            }
            reguladas.push_back(i);
            continue;
        }
        const TValvula* v = arco->ComoValvula();
        if (v == nullptr)
        {
            continue;
        }
        if (const auto* vrp = dynamic_cast<const TValvulaReductoraPresion*>(v))
        {
            regulada[i] = TRegulada::Reductora;
            estado[i] = static_cast<char>(TEstadoValvula::Activa);
            objetivo[i] = vrp->GetCota() + vrp->GetPresionObjetivo() / kPascalesPorMetroAgua;
            antes[i] = vrp->GetLongitud() > 0.0 ? vrp->GetPosicion() / vrp->GetLongitud() : 0.0;
        }
        else if (const auto* vsp = dynamic_cast<const TValvulaSostenedoraPresion*>(v))
        {
            regulada[i] = TRegulada::Sostenedora;
            objetivo[i] = vsp->GetCota() + vsp->GetPresionObjetivo() / kPascalesPorMetroAgua;
            antes[i] = vsp->GetLongitud() > 0.0 ? vsp->GetPosicion() / vsp->GetLongitud() : 0.0;
        }
        else if (const auto* vcc = dynamic_cast<const TValvulaControlCaudal*>(v))
        {
            // Un objetivo no positivo sigue con el coeficiente de la válvula.
            if (vcc->GetCaudalObjetivo() > 0.0)
            {
                regulada[i] = TRegulada::ControlCaudal;
                estado[i] = static_cast<char>(TEstadoValvula::Activa);
                objetivo[i] = vcc->GetCaudalObjetivo();
            }
        }
        else if (dynamic_cast<const TValvulaCheque*>(v) != nullptr)
        {
            regulada[i] = TRegulada::Cheque;
        }
        if (regulada[i] != TRegulada::No)
        {
            if (!(std::isfinite(objetivo[i]) && std::isfinite(antes[i])))
            {
                NoFinito("[TGenericCalculoGradiente.Iterar]", "El ajuste de la válvula",
                         arco->GetID());
            }
            reguladas.push_back(i);
            datosTubo[i] = ecuacion->DatosDe(*arco);
        }
    }
}

// Estado del que parte cada reductora con nudo final: activa si ese nudo sólo
// recibe agua a través de reductoras o de válvulas de control de caudal (su
// zona no tendría otra carga); cerrada si otro camino lo une a una fuente. En
// una malla, una reductora en paralelo con otros caminos casi siempre acaba
// cerrada, y partir activas todas hace que se cierren por oleadas, pasada a
// pasada; una zona que de verdad necesita la reductora la activa en la primera
// revisión (aguas abajo no llega a la carga objetivo).
void TGenericCalculoGradiente::EstadosInicialesReductoras()
{
    std::vector<char> unido;
    MarcarUnidos(
        unido,
        [this](std::size_t i)
        { return regulada[i] != TRegulada::Reductora && regulada[i] != TRegulada::ControlCaudal; },
        [](std::size_t) { return -1; });
    for (const std::size_t i : reguladas)
    {
        const int j = indices.fin[i];
        if (regulada[i] == TRegulada::Reductora && j >= 0 && unido[static_cast<std::size_t>(j)])
        {
            estado[i] = static_cast<char>(TEstadoValvula::Cerrada);
        }
    }
}

// Marca los nudos unidos a una fuente por arcos que dejan pasar (pasa(i)),
// empezando también por el nudo que da semilla(i) (−1: ninguno). Cada nudo
// entra una vez en la lista de pendientes.
template <class FPasa, class FSemilla>
void TGenericCalculoGradiente::MarcarUnidos(std::vector<char>& marca,
                                            FPasa pasa,
                                            FSemilla semilla) const
{
    marca.assign(static_cast<std::size_t>(NN), 0);
    std::vector<int> pendientes;
    auto marcar = [&](int j)
    {
        if (j >= 0 && !marca[static_cast<std::size_t>(j)])
        {
            marca[static_cast<std::size_t>(j)] = 1;
            pendientes.push_back(j);
        }
    };
    for (std::size_t i = 0; i < indices.ini.size(); ++i)
    {
        if (pasa(i) && (fuenteIni[i] >= 0 || fuenteFin[i] >= 0))
        {
            marcar(indices.ini[i]);
            marcar(indices.fin[i]);
        }
        else
        {
            marcar(semilla(i));
        }
    }
    while (!pendientes.empty())
    {
        const int j = pendientes.back();
        pendientes.pop_back();
        for (const TMatItem& e : A21.GetFila(j))
        {
            const auto i = static_cast<std::size_t>(e.columna);
            if (pasa(i))
            {
                marcar(indices.ini[i] == j ? indices.fin[i] : indices.ini[i]);
            }
        }
    }
}

void TGenericCalculoGradiente::EnsamblarRegulada(std::size_t i, double n)
{
    TTubo& arco = *red->arcos[i];
    const double qc = CaudalEvaluado(Q[i]);
    arco.SetCaudalEn(t, qc);
    const auto e = static_cast<TEstadoValvula>(estado[i]);
    const bool reductora = regulada[i] == TRegulada::Reductora;
    const bool sostenedora = regulada[i] == TRegulada::Sostenedora;
    // Una reductora que acaba en una fuente no puede fijar esa carga: activa,
    // pierde la carga que sobra aguas arriba de su posición. Una sostenedora
    // que empieza en una fuente, la que falta aguas abajo de su posición.
    const bool perdidaConstante =
        e == TEstadoValvula::Activa
        && ((reductora && indices.fin[i] < 0) || (sostenedora && indices.ini[i] < 0));
    if (e == TEstadoValvula::Abierta || perdidaConstante)
    {
        conY[i] = 0;
        double p = ecuacion->CoeficienteRTubo(datosTubo[i], qc) * PotenciaAbs(qc, n - 1.0);
        double c = 0.0;
        if (perdidaConstante)
        {
            const double h = ecuacion->PerdidasTubo(datosTubo[i], qc);
            c = reductora ? std::max(0.0, Carga(i, true) - antes[i] * h - objetivo[i])
                          : std::max(0.0, objetivo[i] - Carga(i, false) - (1.0 - antes[i]) * h);
        }
        P[i] = p;
        A11[i] = p + c / std::fabs(qc);
        if (p < kResistenciaLineal && p != 0.0)
        {
            // Como en los tubos: la fricción pasa a la recta de la cota.
            A11[i] = kResistenciaLineal + c / std::fabs(qc);
            D[i] = 1.0 / kResistenciaLineal;
        }
        else
        {
            D[i] = 1.0 / (n * p);
        }
    }
    else
    {
        // Cerrada o activa: su conductancia y su caudal Y, en CompletarReguladas.
        conY[i] = 1;
        P[i] = 0.0;
        A11[i] = 0.0;
        D[i] = 0.0;
        return;
    }
    if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
    {
        NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco", arco.GetID());
    }
}

// Bomba de potencia constante: h = P·Q − a/Q con P la resistencia de su tramo
// y a = potencia/(ρ·g); A11 = h/Q = P − a/Q² y D = 1/h' = 1/(n·P + a/Q²), los
// dos finitos y D > 0 porque Q nunca baja de kCaudalMinimoPotencia.
void TGenericCalculoGradiente::EnsamblarPotencia(std::size_t i, double n)
{
    TTubo& arco = *red->arcos[i];
    conY[i] = 0;
    if (!(Q[i] >= kCaudalMinimoPotencia))
    {
        // Un paso la dejó sin caudal o con caudal inverso: sigue abierta y
        // vuelve a arrancar desde el caudal con que, sin la fricción de su
        // tramo, da la carga que le piden ahora las de sus extremos (o desde
        // el inicial si no le piden ninguna).
        const double pedida = Carga(i, false) - Carga(i, true);
        const double arranque =
            pedida > kHolguraCarga ? potencia[i] / pedida : kVelocidadInicial * arco.GetArea();
        Q[i] = std::max(arranque, kCaudalMinimoPotencia);
    }
    const double qc = Q[i];
    arco.SetCaudalEn(t, qc);
    P[i] = ecuacion->CoeficienteRTubo(datosTubo[i], qc) * PotenciaAbs(qc, n - 1.0);
    const double pendiente = potencia[i] / (qc * qc);
    A11[i] = P[i] - pendiente;
    D[i] = 1.0 / (n * P[i] + pendiente);
    if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
    {
        NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco", arco.GetID());
    }
}

// Conductancia y caudal Y de las válvulas cerradas o activas, con las
// conductancias de los demás arcos de la pasada ya hechas.
void TGenericCalculoGradiente::CompletarReguladas()
{
    const double exponente = ecuacion->GetExponente();
    bool alguna = false;
    for (const std::size_t i : reguladas)
    {
        alguna = alguna || conY[i];
    }
    if (!alguna)
    {
        return;
    }
    double mayor = 0.0;
    for (std::size_t i = 0; i < D.size(); ++i)
    {
        if (!conY[i])
        {
            mayor = std::max(mayor, D[i]);
        }
    }
    const double conductancia = std::max(kConductanciaMinima, kConductanciaRelativa * mayor);
    // Nudos unidos a una fuente, o a la carga fija de una reductora o una
    // sostenedora activa, por arcos que no son válvulas cerradas ni activas.
    MarcarUnidos(
        anclado, [this](std::size_t i) { return !conY[i]; },
        [this](std::size_t i)
        {
            if (!conY[i] || static_cast<TEstadoValvula>(estado[i]) != TEstadoValvula::Activa)
            {
                return -1;
            }
            return regulada[i] == TRegulada::Reductora     ? indices.fin[i]
                   : regulada[i] == TRegulada::Sostenedora ? indices.ini[i]
                                                           : -1;
        });
    auto fija = [this](int j)
    {
        return j < 0 || anclado[static_cast<std::size_t>(j)];
    };
    for (const std::size_t i : reguladas)
    {
        if (!conY[i])
        {
            continue;
        }
        D[i] = conductancia;
        const auto e = static_cast<TEstadoValvula>(estado[i]);
        // Lo que la conductancia añadiría con las cargas de ahora se resta: en
        // la solución el caudal de la válvula no depende de ella.
        const double fuga = D[i] * (Carga(i, true) - Carga(i, false));
        if (e == TEstadoValvula::Cerrada)
        {
            // Entre dos partes ancladas, sin fuga. Si separa una zona que nada
            // más alimenta, sin caudal propio: la carga de la zona cae con su
            // demanda y las reglas de estado lo ven (con la fuga restada, la
            // zona tomaría su demanda a través de la válvula cerrada mientras
            // su carga deriva).
            Y[i] = fija(indices.ini[i]) && fija(indices.fin[i]) ? -fuga : 0.0;
        }
        else
        {
            if (regulada[i] == TRegulada::ControlCaudal)
            {
                Y[i] = objetivo[i] - fuga;
            }
            else if (regulada[i] == TRegulada::Sostenedora)
            {
                // Aguas abajo entra el caudal de ahora; aguas arriba, el tramo
                // antes de la válvula entra en el sistema como un arco desde el
                // nudo inicial hasta la carga objetivo (como el tramo final de
                // la reductora, con la carga de llegada corregida bajo la recta
                // de kResistenciaLineal).
                Y[i] = Q[i] - fuga;
                const double qc = CaudalEvaluado(Q[i]);
                const double p = antes[i] * ecuacion->CoeficienteRTubo(datosTubo[i], qc)
                                 * PotenciaAbs(qc, exponente - 1.0);
                TBajada b{i, p, 1.0 / (exponente * p), objetivo[i], true};
                if (p < kResistenciaLineal)
                {
                    b.A11 = kResistenciaLineal;
                    b.D = 1.0 / kResistenciaLineal;
                    b.carga = objetivo[i] + antes[i] * ecuacion->PerdidasTubo(datosTubo[i], qc)
                              - kResistenciaLineal * Q[i];
                }
                if (!std::isfinite(b.A11) || !std::isfinite(b.D)) [[unlikely]]
                {
                    NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                             red->arcos[i]->GetID());
                }
                bajadas.push_back(b);
            }
            else
            {
                // Aguas arriba sale el caudal de ahora; aguas abajo, el tramo tras
                // la válvula entra en el sistema como un arco desde la carga
                // objetivo (paso de Newton de su fricción, con la recta de
                // kResistenciaLineal por debajo de ella: sin tramo, fija la carga
                // del nudo final).
                Y[i] = Q[i] - fuga;
                const double qc = CaudalEvaluado(Q[i]);
                const double p = (1.0 - antes[i]) * ecuacion->CoeficienteRTubo(datosTubo[i], qc)
                                 * PotenciaAbs(qc, exponente - 1.0);
                TBajada b{i, p, 1.0 / (exponente * p), objetivo[i]};
                if (p < kResistenciaLineal)
                {
                    // La recta sólo da el paso: la carga de partida del arco se
                    // corrige para que, con el caudal ya quieto, la carga del nudo
                    // final sea la de la válvula menos la fricción de su tramo.
                    b.A11 = kResistenciaLineal;
                    b.D = 1.0 / kResistenciaLineal;
                    b.carga = objetivo[i]
                              - (1.0 - antes[i]) * ecuacion->PerdidasTubo(datosTubo[i], qc)
                              + kResistenciaLineal * Q[i];
                }
                if (!std::isfinite(b.A11) || !std::isfinite(b.D)) [[unlikely]]
                {
                    NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                             red->arcos[i]->GetID());
                }
                bajadas.push_back(b);
            }
        }
        if (!std::isfinite(D[i]) || !std::isfinite(Y[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                     red->arcos[i]->GetID());
        }
    }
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
            const TBajada& b = bajadas[k];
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
    for (const TBajada& b : bajadas)
    {
        const std::size_t i = b.arco;
        Q[i] = CaudalDeTramo(b, Qant[i]);
        if (!std::isfinite(Q[i])) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Iterar]", "El caudal del arco",
                     red->arcos[i]->GetID());
        }
        red->arcos[i]->SetCaudalEn(t, Q[i]);
    }
}

double TGenericCalculoGradiente::CaudalDeTramo(const TBajada& b, double caudal) const
{
    const double diferencia = b.aguasArriba
                                  ? b.carga - H[static_cast<std::size_t>(indices.ini[b.arco])]
                                  : H[static_cast<std::size_t>(indices.fin[b.arco])] - b.carga;
    return (1.0 - b.D * b.A11) * caudal - b.D * diferencia;
}

bool TGenericCalculoGradiente::RevisarEstados()
{
    bool cambio = false;
    for (const std::size_t i : reguladas)
    {
        const double hi = Carga(i, true);
        const double hf = Carga(i, false);
        const double q = Q[i];
        const auto e = static_cast<TEstadoValvula>(estado[i]);
        auto nuevo = e;
        switch (regulada[i])
        {
            case TRegulada::Reductora:
            {
                // Cargas justo antes y justo después de la válvula.
                const double h = ecuacion->PerdidasTubo(datosTubo[i], CaudalEvaluado(q));
                const double arriba = hi - antes[i] * h;
                const double abajo = hf + (1.0 - antes[i]) * h;
                const double o = objetivo[i];
                if (e == TEstadoValvula::Activa)
                {
                    if (q < -kHolguraCaudal)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                    else if (arriba < o - kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Abierta;
                    }
                }
                else if (e == TEstadoValvula::Abierta)
                {
                    if (q < -kHolguraCaudal)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                    else if (abajo > o + kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Activa;
                    }
                }
                else if (arriba >= o + kHolguraCarga && abajo < o - kHolguraCarga)
                {
                    nuevo = TEstadoValvula::Activa;
                }
                else if (arriba < o - kHolguraCarga && hi > hf + kHolguraCarga)
                {
                    nuevo = TEstadoValvula::Abierta;
                }
                break;
            }
            case TRegulada::Sostenedora:
            {
                const double h = ecuacion->PerdidasTubo(datosTubo[i], CaudalEvaluado(q));
                const double arriba = hi - antes[i] * h;
                const double abajo = hf + (1.0 - antes[i]) * h;
                const double o = objetivo[i];
                if (e == TEstadoValvula::Activa)
                {
                    if (q < -kHolguraCaudal)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                    else if (abajo > o + kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Abierta;
                    }
                }
                else if (e == TEstadoValvula::Abierta)
                {
                    if (q < -kHolguraCaudal)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                    else if (arriba < o - kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Activa;
                    }
                }
                else if (hi > hf + kHolguraCarga)
                {
                    if (abajo > o + kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Abierta;
                    }
                    else if (arriba > o + kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Activa;
                    }
                }
                break;
            }
            case TRegulada::ControlCaudal:
                if (e == TEstadoValvula::Activa)
                {
                    // Las cargas no dan el objetivo: la pérdida propia sería negativa.
                    if (hi - hf - ecuacion->PerdidasTubo(datosTubo[i], objetivo[i])
                        < -kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Abierta;
                    }
                }
                else if (q >= objetivo[i])
                {
                    nuevo = TEstadoValvula::Activa;
                }
                break;
            case TRegulada::Cheque:
                if (e == TEstadoValvula::Abierta)
                {
                    if (q < -kHolguraCaudal || hi < hf - kHolguraCarga)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                }
                else if (hi > hf + kHolguraCarga)
                {
                    nuevo = TEstadoValvula::Abierta;
                }
                break;
            case TRegulada::Bomba:
                if (e == TEstadoValvula::Abierta)
                {
                    if (q < -kHolguraCaudal)
                    {
                        nuevo = TEstadoValvula::Cerrada;
                    }
                }
                else if (hf - hi < objetivo[i] - kHolguraCarga)
                {
                    // Vuelve a arrancar desde el punto medio de su curva: desde
                    // el caudal casi nulo de cerrada, el paso de Newton de la
                    // parábola la lleva a caudal inverso y se cierra otra vez.
                    nuevo = TEstadoValvula::Abierta;
                    const double q2 = red->arcos[i]->ComoBomba()->GetQ2();
                    Q[i] = q2 > 0.0 && std::isfinite(q2) ? q2 : Q[i];
                }
                break;
            case TRegulada::Potencia: // en RevisarPotencia, con los estados nuevos
            case TRegulada::No:
                break;
        }
        if (nuevo != e)
        {
            estado[i] = static_cast<char>(nuevo);
            ++cambiosEstado;
            cambio = true;
        }
    }
    return RevisarPotencia() || cambio;
}

// Estado de las bombas de potencia constante. A caudal 0 su carga sería
// infinita: una bomba cuya salida sólo lleva a nudos sin consumo cerrados por
// válvulas cerradas (o cuya entrada sólo viene de nudos sin aporte) no puede
// mover agua y se cierra; vuelve a abrirse cuando los estados de las demás le
// dan salida y entrada. Se miran los componentes que unen los arcos que dejan
// pasar agua (todos menos los cerrados y las propias bombas de potencia): un
// componente consume si tiene un nudo con demanda positiva o emisor, una
// fuente o la entrada de una bomba de potencia abierta; aporta si tiene un nudo
// con demanda negativa, una fuente o la salida de una de ellas. Devuelve si
// alguna cambió.
bool TGenericCalculoGradiente::RevisarPotencia()
{
    if (!hayPotencia)
    {
        return false;
    }
    auto abierta = [this](std::size_t i)
    {
        return static_cast<TEstadoValvula>(estado[i]) != TEstadoValvula::Cerrada;
    };
    std::vector<int>& padre = padreComponente;
    padre.resize(static_cast<std::size_t>(NN));
    for (int j = 0; j < NN; ++j)
    {
        padre[static_cast<std::size_t>(j)] = j;
    }
    auto raiz = [&padre](int j)
    {
        while (padre[static_cast<std::size_t>(j)] != j)
        {
            auto& p = padre[static_cast<std::size_t>(j)];
            p = padre[static_cast<std::size_t>(p)];
            j = p;
        }
        return j;
    };

    enum : char
    {
        kConsume = 1,
        kAporta = 2
    };

    std::vector<char>& marca = marcaComponente;
    marca.assign(static_cast<std::size_t>(NN), 0);
    auto anotar = [&](int j, char m)
    {
        if (j >= 0)
        {
            marca[static_cast<std::size_t>(j)] |= m;
        }
    };
    for (std::size_t i = 0; i < indices.ini.size(); ++i)
    {
        if (regulada[i] == TRegulada::Potencia)
        {
            if (abierta(i))
            {
                anotar(indices.ini[i], kConsume);
                anotar(indices.fin[i], kAporta);
            }
            continue;
        }
        if (regulada[i] != TRegulada::No && !abierta(i))
        {
            continue;
        }
        const int a = indices.ini[i];
        const int b = indices.fin[i];
        if (a >= 0 && b >= 0)
        {
            padre[static_cast<std::size_t>(raiz(a))] = raiz(b);
        }
        else if (fuenteIni[i] >= 0 || fuenteFin[i] >= 0)
        {
            anotar(a >= 0 ? a : b, kConsume | kAporta);
        }
    }
    for (int j = 0; j < NN; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        char m = marca[uj];
        if (q[uj] > 0.0 || ke[uj] > 0.0)
        {
            m |= kConsume;
        }
        if (q[uj] < 0.0)
        {
            m |= kAporta;
        }
        marca[static_cast<std::size_t>(raiz(j))] |= m;
    }
    bool cambio = false;
    for (const std::size_t i : reguladas)
    {
        if (regulada[i] != TRegulada::Potencia)
        {
            continue;
        }
        const int a = indices.ini[i] >= 0 ? raiz(indices.ini[i]) : -1;
        const int b = indices.fin[i] >= 0 ? raiz(indices.fin[i]) : -1;
        // Entrada y salida en el mismo componente: el agua vuelve a la bomba.
        const bool circula = a >= 0 && a == b;
        const bool entra = a < 0 || circula || (marca[static_cast<std::size_t>(a)] & kAporta);
        const bool sale = b < 0 || circula || (marca[static_cast<std::size_t>(b)] & kConsume);
        const auto nuevo = entra && sale ? TEstadoValvula::Abierta : TEstadoValvula::Cerrada;
        if (nuevo != static_cast<TEstadoValvula>(estado[i]))
        {
            estado[i] = static_cast<char>(nuevo);
            // Al abrirse arranca de nuevo (EnsamblarPotencia).
            Q[i] = 0.0;
            ++cambiosEstado;
            cambio = true;
        }
    }
    return cambio;
}

// Resultado de las válvulas reguladas: una cerrada no lleva caudal y su
// pérdida es +∞; una abierta pierde sólo por su tramo (pérdida propia 0); una
// activa, la diferencia de cargas menos la fricción del tramo.
void TGenericCalculoGradiente::AnotarReguladas()
{
    for (const std::size_t i : reguladas)
    {
        TTubo& arco = *red->arcos[i];
        const auto e = static_cast<TEstadoValvula>(estado[i]);
        if (TBomba* b = arco.ComoBomba())
        {
            if (e == TEstadoValvula::Cerrada)
            {
                Q[i] = 0.0;
                arco.SetCaudalEn(t, 0.0);
                b->SetCabeza(0.0);
            }
            continue;
        }
        TValvula& v = *arco.ComoValvula();
        double perdida = 0.0;
        if (e == TEstadoValvula::Cerrada)
        {
            Q[i] = 0.0;
            perdida = std::numeric_limits<double>::infinity();
        }
        else if (e == TEstadoValvula::Activa)
        {
            const double qc = CaudalEvaluado(Q[i]);
            perdida = Carga(i, true) - Carga(i, false) - ecuacion->PerdidasTubo(datosTubo[i], qc);
        }
        arco.SetCaudalEn(t, Q[i]);
        v.SetPerdidasEn(t, perdida);
    }
}
