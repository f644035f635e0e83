#include "CalculoHidraulico/TModeloEstados.h"

#include "CalculoHidraulico/ConstantesGradiente.h"
#include "CalculoHidraulico/TIncidencia.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Logica/TTubo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using gradiente::CaudalEvaluado;
using gradiente::kCaudalMinimoPotencia;
using gradiente::kResistenciaLineal;
using gradiente::kVelocidadInicial;
using gradiente::PotenciaAbs;

namespace
{
[[noreturn]] void
NoFinito(const std::string& etiqueta, const std::string& que, const std::string& id)
{
    throw TExcepcion(etiqueta + " " + que + " " + id + " no es finito");
}
} // namespace

const std::string& TModeloEstados::IdArco(std::size_t i) const
{
    return red->arcos[i]->GetID();
}

double TModeloEstados::Carga(std::size_t i, bool inicio) const
{
    const int nodo = inicio ? s.indices->ini[i] : s.indices->fin[i];
    const int fuente = inicio ? (*s.fuenteIni)[i] : (*s.fuenteFin)[i];
    return nodo >= 0 ? (*s.H)[static_cast<std::size_t>(nodo)]
                     : (*s.H0)[static_cast<std::size_t>(fuente)];
}

void TModeloEstados::Preparar(const TRedCalculo& red_,
                              const TDatosArcos& datos,
                              const TGenericEcuacionFriccion& ecuacion_,
                              const TFluido& fluido_,
                              const TSistemaGradiente& sistema)
{
    red = &red_;
    ecuacion = &ecuacion_;
    fluido = fluido_;
    const double pesoEspecifico = fluido.PesoEspecifico();
    s = sistema;
    const std::size_t nt = red_.arcos.size();
    regulada.assign(nt, TRegulada::No);
    estado.assign(nt, TEstadoValvula::Abierta);
    conY.assign(nt, 0);
    ajustes.assign(datos.dispositivos.size(), TAjuste{});
    dispositivoDe = &datos.dispositivo;
    reguladas.clear();
    cambios.clear();
    bajadas.clear();
    hayPotencia = false;
    hayBombas = false;
    for (const TDatosDispositivo& d : datos.dispositivos)
    {
        const std::size_t i = d.arco;
        auto fraccionAntes = [&d]
        {
            return d.longitud > 0.0 ? d.posicion / d.longitud : 0.0;
        };
        switch (d.tipo)
        {
            case TTipoArco::BombaPotencia:
                // Potencia constante: su carga a caudal 0 no tiene cota; sólo se
                // cierra cuando no tiene a dónde llevar el agua o de dónde
                // tomarla (RevisarPotencia).
                regulada[i] = TRegulada::Potencia;
                reguladas.push_back(i);
                hayPotencia = true;
                Ajuste(i).potencia = d.potencia / pesoEspecifico;
                if (!std::isfinite(Ajuste(i).potencia))
                {
                    NoFinito("[TGenericCalculoGradiente.Iterar]", "La potencia de la bomba",
                             IdArco(i));
                }
                Ajuste(i).arranque = kVelocidadInicial * d.area;
                continue;
            case TTipoArco::Bomba:
                // Carga de la curva a caudal 0; al abrirse vuelve a arrancar
                // desde el punto medio de su curva.
                regulada[i] = TRegulada::Bomba;
                Ajuste(i).objetivo = d.cierre;
                if (!std::isfinite(Ajuste(i).objetivo))
                {
                    NoFinito("[TGenericCalculoGradiente.Iterar]", "La curva de la bomba",
                             IdArco(i));
                }
                Ajuste(i).arranque = d.q2;
                reguladas.push_back(i);
                hayBombas = true;
                continue;
            case TTipoArco::Reductora:
                regulada[i] = TRegulada::Reductora;
                estado[i] = TEstadoValvula::Activa;
                Ajuste(i).objetivo = d.cota + d.presion / kPascalesPorMetroAgua;
                Ajuste(i).antes = fraccionAntes();
                break;
            case TTipoArco::Sostenedora:
                regulada[i] = TRegulada::Sostenedora;
                Ajuste(i).objetivo = d.cota + d.presion / kPascalesPorMetroAgua;
                Ajuste(i).antes = fraccionAntes();
                break;
            case TTipoArco::ControlCaudal:
                // Un objetivo no positivo sigue con el coeficiente de la válvula.
                if (d.caudal > 0.0)
                {
                    regulada[i] = TRegulada::ControlCaudal;
                    estado[i] = TEstadoValvula::Activa;
                    Ajuste(i).objetivo = d.caudal;
                }
                break;
            case TTipoArco::Cheque:
                regulada[i] = TRegulada::Cheque;
                break;
            default:
                break;
        }
        if (regulada[i] != TRegulada::No)
        {
            if (!(std::isfinite(Ajuste(i).objetivo) && std::isfinite(Ajuste(i).antes)))
            {
                NoFinito("[TGenericCalculoGradiente.Iterar]", "El ajuste de la válvula", IdArco(i));
            }
            reguladas.push_back(i);
        }
    }
}

void TModeloEstados::EstadosIniciales()
{
    EstadosInicialesReductoras();
    RevisarPotencia(0);
}

// Estado del que parte cada reductora con nudo final: activa si ese nudo sólo
// recibe agua a través de reductoras o de válvulas de control de caudal (su
// zona no tendría otra carga); cerrada si otro camino lo une a una fuente. En
// una malla, una reductora en paralelo con otros caminos casi siempre acaba
// cerrada, y partir activas todas hace que se cierren por oleadas, pasada a
// pasada; una zona que de verdad necesita la reductora la activa en la primera
// revisión (aguas abajo no llega a la carga objetivo). Es el estado de partida,
// no un cambio: no se anota.
void TModeloEstados::EstadosInicialesReductoras()
{
    std::vector<char> unido;
    MarcarUnidos(
        unido,
        [this](std::size_t i)
        { return regulada[i] != TRegulada::Reductora && regulada[i] != TRegulada::ControlCaudal; },
        [](std::size_t) { return -1; });
    for (const std::size_t i : reguladas)
    {
        const int j = s.indices->fin[i];
        if (regulada[i] == TRegulada::Reductora && j >= 0 && unido[static_cast<std::size_t>(j)])
        {
            estado[i] = TEstadoValvula::Cerrada;
        }
    }
}

// Marca los nudos unidos a una fuente por arcos que dejan pasar (pasa(i)),
// empezando también por el nudo que da semilla(i) (−1: ninguno). Cada nudo
// entra una vez en la lista de pendientes.
template <class FPasa, class FSemilla>
void TModeloEstados::MarcarUnidos(std::vector<char>& marca, FPasa pasa, FSemilla semilla) const
{
    const TTablaIndices& indices = *s.indices;
    marca.assign(static_cast<std::size_t>(s.NN), 0);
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
        if (pasa(i) && ((*s.fuenteIni)[i] >= 0 || (*s.fuenteFin)[i] >= 0))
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
        for (const int arco : s.A21->Arcos(j))
        {
            const auto i = static_cast<std::size_t>(arco);
            if (pasa(i))
            {
                marcar(indices.ini[i] == j ? indices.fin[i] : indices.ini[i]);
            }
        }
    }
}

bool TModeloEstados::EnsamblarDispositivo(std::size_t i, double n)
{
    if (regulada[i] == TRegulada::Potencia)
    {
        if (estado[i] == TEstadoValvula::Abierta)
        {
            EnsamblarPotencia(i, n);
        }
        else
        {
            EnsamblarRegulada(i, n);
        }
        return true;
    }
    if (regulada[i] == TRegulada::Bomba && estado[i] == TEstadoValvula::Abierta)
    {
        // Una bomba abierta entra como cualquier arco, con su curva.
        conY[i] = 0;
        return false;
    }
    EnsamblarRegulada(i, n);
    return true;
}

void TModeloEstados::EnsamblarRegulada(std::size_t i, double n)
{
    auto& P = *s.P;
    auto& A11 = *s.A11;
    auto& D = *s.D;
    const double qc = CaudalEvaluado((*s.Q)[i]);
    const TEstadoValvula e = estado[i];
    const bool reductora = regulada[i] == TRegulada::Reductora;
    const bool sostenedora = regulada[i] == TRegulada::Sostenedora;
    // Una reductora que acaba en una fuente no puede fijar esa carga: activa,
    // pierde la carga que sobra aguas arriba de su posición. Una sostenedora
    // que empieza en una fuente, la que falta aguas abajo de su posición.
    const bool perdidaConstante =
        e == TEstadoValvula::Activa
        && ((reductora && s.indices->fin[i] < 0) || (sostenedora && s.indices->ini[i] < 0));
    if (e != TEstadoValvula::Abierta && !perdidaConstante)
    {
        // Cerrada o activa: su conductancia y su caudal Y, en Completar.
        conY[i] = 1;
        P[i] = 0.0;
        A11[i] = 0.0;
        D[i] = 0.0;
        return;
    }
    const auto& datos = (*s.datosTubo)[i];
    conY[i] = 0;
    const double p = ecuacion->CoeficienteRTubo(datos, qc, fluido) * PotenciaAbs(qc, n - 1.0);
    double c = 0.0;
    if (perdidaConstante)
    {
        const double h = ecuacion->PerdidasTubo(datos, qc, fluido);
        c = reductora
                ? std::max(0.0, Carga(i, true) - Ajuste(i).antes * h - Ajuste(i).objetivo)
                : std::max(0.0, Ajuste(i).objetivo - Carga(i, false) - (1.0 - Ajuste(i).antes) * h);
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
    if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
    {
        NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco", IdArco(i));
    }
}

// Bomba de potencia constante: h = P·Q − a/Q con P la resistencia de su tramo
// y a = potencia/(ρ·g); A11 = h/Q = P − a/Q² y D = 1/h' = 1/(n·P + a/Q²), los
// dos finitos y D > 0 porque Q nunca baja de kCaudalMinimoPotencia.
void TModeloEstados::EnsamblarPotencia(std::size_t i, double n)
{
    auto& Q = *s.Q;
    auto& P = *s.P;
    auto& A11 = *s.A11;
    auto& D = *s.D;
    conY[i] = 0;
    if (!(Q[i] >= kCaudalMinimoPotencia))
    {
        // Un paso la dejó sin caudal o con caudal inverso: sigue abierta y
        // vuelve a arrancar desde el caudal con que, sin la fricción de su
        // tramo, da la carga que le piden ahora las de sus extremos (o desde
        // el inicial si no le piden ninguna).
        const double pedida = Carga(i, false) - Carga(i, true);
        const double desde =
            pedida > kHolguraCarga ? Ajuste(i).potencia / pedida : Ajuste(i).arranque;
        Q[i] = std::max(desde, kCaudalMinimoPotencia);
    }
    const double qc = Q[i];
    P[i] = ecuacion->CoeficienteRTubo((*s.datosTubo)[i], qc, fluido) * PotenciaAbs(qc, n - 1.0);
    const double pendiente = Ajuste(i).potencia / (qc * qc);
    A11[i] = P[i] - pendiente;
    D[i] = 1.0 / (n * P[i] + pendiente);
    if (!std::isfinite(D[i]) || !std::isfinite(A11[i])) [[unlikely]]
    {
        NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco", IdArco(i));
    }
}

void TModeloEstados::Completar()
{
    const auto& Q = *s.Q;
    auto& D = *s.D;
    const auto& datosTubo = *s.datosTubo;
    const TTablaIndices& indices = *s.indices;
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
        [this, &indices](std::size_t i)
        {
            if (!conY[i] || estado[i] != TEstadoValvula::Activa)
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
        // Lo que la conductancia añadiría con las cargas de ahora se resta: en
        // la solución el caudal de la válvula no depende de ella.
        const double fuga = D[i] * (Carga(i, true) - Carga(i, false));
        if (estado[i] == TEstadoValvula::Cerrada)
        {
            // Entre dos partes ancladas, sin fuga. Si separa una zona que nada
            // más alimenta, sin caudal propio: la carga de la zona cae con su
            // demanda y las reglas de estado lo ven (con la fuga restada, la
            // zona tomaría su demanda a través de la válvula cerrada mientras
            // su carga deriva).
            Ajuste(i).y = fija(indices.ini[i]) && fija(indices.fin[i]) ? -fuga : 0.0;
        }
        else if (regulada[i] == TRegulada::ControlCaudal)
        {
            Ajuste(i).y = Ajuste(i).objetivo - fuga;
        }
        else
        {
            // Reductora: aguas arriba sale el caudal de ahora; aguas abajo, el
            // tramo tras la válvula entra en el sistema como un arco desde la
            // carga objetivo (paso de Newton de su fricción, con la recta de
            // kResistenciaLineal por debajo de ella: sin tramo, fija la carga
            // del nudo final). Sostenedora: aguas abajo entra el caudal de
            // ahora; aguas arriba, el tramo antes de la válvula entra como un
            // arco desde el nudo inicial hasta la carga objetivo.
            const bool sostenedora = regulada[i] == TRegulada::Sostenedora;
            Ajuste(i).y = Q[i] - fuga;
            const double qc = CaudalEvaluado(Q[i]);
            const double fraccion = sostenedora ? Ajuste(i).antes : 1.0 - Ajuste(i).antes;
            const double p = fraccion * ecuacion->CoeficienteRTubo(datosTubo[i], qc, fluido)
                             * PotenciaAbs(qc, exponente - 1.0);
            TBajada b{i, p, 1.0 / (exponente * p), Ajuste(i).objetivo, sostenedora};
            if (p < kResistenciaLineal)
            {
                // La recta sólo da el paso: la carga de partida del arco se
                // corrige para que, con el caudal ya quieto, la carga del otro
                // extremo sea la de la válvula con la fricción de su tramo.
                b.A11 = kResistenciaLineal;
                b.D = 1.0 / kResistenciaLineal;
                const double h = fraccion * ecuacion->PerdidasTubo(datosTubo[i], qc, fluido);
                b.carga = sostenedora ? Ajuste(i).objetivo + h - kResistenciaLineal * Q[i]
                                      : Ajuste(i).objetivo - h + kResistenciaLineal * Q[i];
            }
            if (!std::isfinite(b.A11) || !std::isfinite(b.D)) [[unlikely]]
            {
                NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco",
                         IdArco(i));
            }
            bajadas.push_back(b);
        }
        if (!std::isfinite(D[i]) || !std::isfinite(Ajuste(i).y)) [[unlikely]]
        {
            NoFinito("[TGenericCalculoGradiente.Ensamblar]", "El coeficiente del arco", IdArco(i));
        }
    }
}

TEstadoValvula TModeloEstados::Siguiente(TRegulada clase, TEstadoValvula e, const TLectura& l)
{
    const double o = l.objetivo;
    switch (clase)
    {
        case TRegulada::Reductora:
            if (e == TEstadoValvula::Activa)
            {
                if (l.q < -kHolguraCaudal)
                {
                    return TEstadoValvula::Cerrada;
                }
                if (l.arriba < o - kHolguraCarga)
                {
                    return TEstadoValvula::Abierta;
                }
            }
            else if (e == TEstadoValvula::Abierta)
            {
                if (l.q < -kHolguraCaudal)
                {
                    return TEstadoValvula::Cerrada;
                }
                if (l.abajo > o + kHolguraCarga)
                {
                    return TEstadoValvula::Activa;
                }
            }
            else if (l.arriba >= o + kHolguraCarga && l.abajo < o - kHolguraCarga)
            {
                return TEstadoValvula::Activa;
            }
            else if (l.arriba < o - kHolguraCarga && l.hi > l.hf + kHolguraCarga)
            {
                return TEstadoValvula::Abierta;
            }
            return e;
        case TRegulada::Sostenedora:
            if (e == TEstadoValvula::Activa)
            {
                if (l.q < -kHolguraCaudal)
                {
                    return TEstadoValvula::Cerrada;
                }
                if (l.abajo > o + kHolguraCarga)
                {
                    return TEstadoValvula::Abierta;
                }
            }
            else if (e == TEstadoValvula::Abierta)
            {
                if (l.q < -kHolguraCaudal)
                {
                    return TEstadoValvula::Cerrada;
                }
                if (l.arriba < o - kHolguraCarga)
                {
                    return TEstadoValvula::Activa;
                }
            }
            else if (l.hi > l.hf + kHolguraCarga)
            {
                if (l.abajo > o + kHolguraCarga)
                {
                    return TEstadoValvula::Abierta;
                }
                if (l.arriba > o + kHolguraCarga)
                {
                    return TEstadoValvula::Activa;
                }
            }
            return e;
        case TRegulada::ControlCaudal:
            if (e == TEstadoValvula::Activa)
            {
                // Las cargas no dan el objetivo: la pérdida propia sería negativa.
                return l.hi - l.hf - l.perdidaObjetivo < -kHolguraCarga ? TEstadoValvula::Abierta
                                                                        : e;
            }
            return l.q >= o ? TEstadoValvula::Activa : e;
        case TRegulada::Cheque:
            if (e == TEstadoValvula::Abierta)
            {
                return l.q < -kHolguraCaudal || l.hi < l.hf - kHolguraCarga
                           ? TEstadoValvula::Cerrada
                           : e;
            }
            return l.hi > l.hf + kHolguraCarga ? TEstadoValvula::Abierta : e;
        case TRegulada::Bomba:
            // Abierta con caudal inverso no da la carga que le piden; cerrada,
            // se abre cuando la que le piden queda por debajo de la de su curva
            // a caudal 0.
            if (e == TEstadoValvula::Abierta)
            {
                return l.q < -kHolguraCaudal ? TEstadoValvula::Cerrada : e;
            }
            return l.hf - l.hi < o - kHolguraCarga ? TEstadoValvula::Abierta : e;
        case TRegulada::Potencia: // RevisarPotencia, con los estados nuevos
        case TRegulada::No:
            break;
    }
    return e;
}

void TModeloEstados::Cambiar(std::size_t i, TEstadoValvula nuevo, int pasada, TCausaEstado causa)
{
    const TEstadoValvula e = estado.at(i);
    if (nuevo == e)
    {
        return;
    }
    estado[i] = nuevo;
    cambios.push_back({i, e, nuevo, pasada, causa});
    auto& Q = *s.Q;
    if (regulada[i] == TRegulada::Potencia)
    {
        // Al abrirse arranca de nuevo (EnsamblarPotencia).
        Q[i] = 0.0;
    }
    else if (regulada[i] == TRegulada::Bomba && nuevo == TEstadoValvula::Abierta)
    {
        // Vuelve a arrancar desde el punto medio de su curva: desde el caudal
        // casi nulo de cerrada, el paso de Newton de la parábola la lleva a
        // caudal inverso y se cierra otra vez.
        const double q2 = Ajuste(i).arranque;
        Q[i] = q2 > 0.0 && std::isfinite(q2) ? q2 : Q[i];
    }
}

bool TModeloEstados::Revisar(int pasada)
{
    const std::size_t antesDeRevisar = cambios.size();
    const auto& Q = *s.Q;
    if (hayBombas)
    {
        MarcarLleganAConsumo();
    }
    for (const std::size_t i : reguladas)
    {
        const TRegulada clase = regulada[i];
        if (clase == TRegulada::Potencia)
        {
            continue;
        }
        if (clase == TRegulada::Bomba && s.indices->fin[i] >= 0
            && !llegaAConsumo[static_cast<std::size_t>(s.indices->fin[i])])
        {
            // Su salida no lleva a ningún consumo: no mueve agua.
            Cambiar(i, TEstadoValvula::Cerrada, pasada, TCausaEstado::Revision);
            continue;
        }
        TLectura l{Carga(i, true), Carga(i, false), Q[i]};
        l.objetivo = Ajuste(i).objetivo;
        if (clase == TRegulada::Reductora || clase == TRegulada::Sostenedora)
        {
            // Cargas justo antes y justo después de la válvula.
            const double h = ecuacion->PerdidasTubo((*s.datosTubo)[i], CaudalEvaluado(l.q), fluido);
            l.arriba = l.hi - Ajuste(i).antes * h;
            l.abajo = l.hf + (1.0 - Ajuste(i).antes) * h;
        }
        else if (clase == TRegulada::ControlCaudal && estado[i] == TEstadoValvula::Activa)
        {
            l.perdidaObjetivo =
                ecuacion->PerdidasTubo((*s.datosTubo)[i], Ajuste(i).objetivo, fluido);
        }
        Cambiar(i, Siguiente(clase, estado[i], l), pasada, TCausaEstado::Revision);
    }
    const bool cambio = cambios.size() != antesDeRevisar;
    return RevisarPotencia(pasada) || cambio;
}

// Nudos desde los que el agua puede llegar a un consumo: un nudo con demanda
// positiva o emisor, la entrada de una bomba (abierta o cerrada) o una fuente a
// la que puede entrar. Se recorre hacia atrás por donde puede pasar el agua:
// un tubo en los dos sentidos; una válvula del modelo de estados (retención,
// reductora, sostenedora, control de caudal), abierta, activa o cerrada, del
// nudo inicial al final, que es por donde se abriría. Una bomba cuya salida no
// está entre ellos (una zona sin demanda que sólo alimentan bombas, separada
// por válvulas de retención) no mueve agua y queda cerrada: abierta, subiría
// la carga de la zona hasta la de su curva a caudal 0 y se cerraría y se
// abriría por turnos con las demás sin que el cálculo convergiera.
void TModeloEstados::MarcarLleganAConsumo()
{
    const TTablaIndices& indices = *s.indices;
    const auto& q = *s.q;
    const auto& ke = *s.ke;
    llegaAConsumo.assign(static_cast<std::size_t>(s.NN), 0);
    std::vector<int> pendientes;
    auto marcar = [&](int j)
    {
        if (j >= 0 && !llegaAConsumo[static_cast<std::size_t>(j)])
        {
            llegaAConsumo[static_cast<std::size_t>(j)] = 1;
            pendientes.push_back(j);
        }
    };
    auto esBomba = [this](std::size_t i)
    {
        return regulada[i] == TRegulada::Bomba || regulada[i] == TRegulada::Potencia;
    };
    for (int j = 0; j < s.NN; ++j)
    {
        const auto uj = static_cast<std::size_t>(j);
        if (q[uj] > 0.0 || ke[uj] > 0.0)
        {
            marcar(j);
        }
    }
    for (std::size_t i = 0; i < indices.ini.size(); ++i)
    {
        if (esBomba(i))
        {
            marcar(indices.ini[i]);
        }
        else if ((*s.fuenteFin)[i] >= 0)
        {
            marcar(indices.ini[i]);
        }
        else if ((*s.fuenteIni)[i] >= 0 && regulada[i] == TRegulada::No)
        {
            marcar(indices.fin[i]);
        }
    }
    while (!pendientes.empty())
    {
        const int j = pendientes.back();
        pendientes.pop_back();
        for (const int arco : s.A21->Arcos(j))
        {
            const auto i = static_cast<std::size_t>(arco);
            if (esBomba(i))
            {
                continue;
            }
            if (regulada[i] == TRegulada::No)
            {
                marcar(indices.ini[i] == j ? indices.fin[i] : indices.ini[i]);
            }
            else if (indices.fin[i] == j)
            {
                marcar(indices.ini[i]);
            }
        }
    }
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
bool TModeloEstados::RevisarPotencia(int pasada)
{
    if (!hayPotencia)
    {
        return false;
    }
    const TTablaIndices& indices = *s.indices;
    const auto& q = *s.q;
    const auto& ke = *s.ke;
    const int NN = s.NN;
    auto abierta = [this](std::size_t i)
    {
        return estado[i] != TEstadoValvula::Cerrada;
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
        else if ((*s.fuenteIni)[i] >= 0 || (*s.fuenteFin)[i] >= 0)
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
    const std::size_t antesDeRevisar = cambios.size();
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
        Cambiar(i, entra && sale ? TEstadoValvula::Abierta : TEstadoValvula::Cerrada, pasada,
                TCausaEstado::Potencia);
    }
    return cambios.size() != antesDeRevisar;
}

// Resultado del modelo: lo cerrado no lleva caudal y una válvula cerrada
// pierde +∞; una abierta pierde sólo por su tramo (pérdida propia 0); una
// activa, la diferencia de cargas menos la fricción del tramo.
void TModeloEstados::Anotar(std::vector<double>& perdidas)
{
    auto& Q = *s.Q;
    perdidas.assign(reguladas.size(), 0.0);
    for (std::size_t k = 0; k < reguladas.size(); ++k)
    {
        const std::size_t i = reguladas[k];
        const TEstadoValvula e = estado[i];
        if (e == TEstadoValvula::Cerrada)
        {
            Q[i] = 0.0;
            perdidas[k] = std::numeric_limits<double>::infinity();
        }
        else if (e == TEstadoValvula::Activa && regulada[i] != TRegulada::Bomba
                 && regulada[i] != TRegulada::Potencia)
        {
            const double qc = CaudalEvaluado(Q[i]);
            perdidas[k] = Carga(i, true) - Carga(i, false)
                          - ecuacion->PerdidasTubo((*s.datosTubo)[i], qc, fluido);
        }
    }
}
