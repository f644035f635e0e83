#include "CalculoHidraulico/TDatosArcos.h"

#include "CalculoHidraulico/TRedCalculo.h"
#include "Comun/ColumnaAgua.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>

namespace
{
// Caudal objetivo con que calcula una válvula de control de caudal de objetivo
// 0, m³/s (el de TValvulaControlCaudal::CoeficienteR).
constexpr double kCaudalObjetivoMinimo = 1e-10;

TDatosDispositivo LeerBomba(const TBomba& b, std::vector<std::pair<double, double>>& puntos)
{
    TDatosDispositivo d;
    d.tipo = b.EsDePotencia() ? TTipoArco::BombaPotencia : TTipoArco::Bomba;
    d.alpha = b.GetAlpha();
    d.beta = b.GetBeta();
    d.gamma = b.GetGamma();
    d.cierre = b.AlturaDeCierre();
    d.q2 = b.GetQ2();
    d.potencia = b.GetPotencia();
    if (b.GetForma() != TBomba::TFormaCurva::Parabola || b.GetVelocidad() != 1.0)
    {
        d.conCurva = true;
        d.curva = b.Curva();
        d.primerPunto = puntos.size();
        d.numeroPuntos = d.curva.puntos.size();
        puntos.insert(puntos.end(), d.curva.puntos.begin(), d.curva.puntos.end());
        d.curva.puntos = {}; // los de puntosCurvas, al terminar de leer
    }
    return d;
}

TDatosDispositivo LeerValvula(const TValvula& v, int t)
{
    TDatosDispositivo d;
    d.cota = v.GetCota();
    d.posicion = v.GetPosicion();
    d.longitud = v.GetLongitud();
    d.perdida = v.GetPerdidasEn(t);
    if (const auto* vrp = dynamic_cast<const TValvulaReductoraPresion*>(&v))
    {
        d.tipo = TTipoArco::Reductora;
        d.presion = vrp->GetPresionObjetivo();
    }
    else if (const auto* vsp = dynamic_cast<const TValvulaSostenedoraPresion*>(&v))
    {
        d.tipo = TTipoArco::Sostenedora;
        d.presion = vsp->GetPresionObjetivo();
    }
    else if (const auto* vcc = dynamic_cast<const TValvulaControlCaudal*>(&v))
    {
        d.tipo = TTipoArco::ControlCaudal;
        d.caudal = vcc->GetCaudalObjetivo();
    }
    else if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(&v))
    {
        d.tipo = TTipoArco::PropositoGeneral;
        d.alpha = vpg->GetAlpha();
        d.beta = vpg->GetBeta();
        d.gamma = vpg->GetGamma();
    }
    else if (dynamic_cast<const TValvulaCheque*>(&v) != nullptr)
    {
        d.tipo = TTipoArco::Cheque;
    }
    else if (const auto* vbp = dynamic_cast<const TValvulaReguladoraPresion*>(&v))
    {
        d.tipo = TTipoArco::Rompedora;
        d.presion = vbp->GetCaidaPresion();
        const TUnion& ini = *v.GetUnionIni();
        d.inicioFuente = dynamic_cast<const TFuente*>(&ini) != nullptr;
        d.cargaInicio = LGHDeUnion(ini, t);
        d.cotaInicio = ini.GetZ();
    }
    else
    {
        // Regulación: un tubo con su coeficiente de pérdidas efectivo.
        d.tipo = TTipoArco::Regulacion;
    }
    return d;
}
} // namespace

void TDatosArcos::Leer(const TRedCalculo& red, const TGenericEcuacionFriccion& ecuacion, int t)
{
    const std::size_t nt = red.arcos.size();
    friccionComoAntes = friccion.size() == nt;
    friccion.resize(nt);
    dispositivo.assign(nt, -1);
    dispositivos.clear();
    puntosCurvas.clear();
    for (std::size_t i = 0; i < nt; ++i)
    {
        const TTubo& arco = *red.arcos[i];
        const TDatosFriccion leidos = ecuacion.DatosDe(arco);
        friccionComoAntes = friccionComoAntes && friccion[i] == leidos;
        friccion[i] = leidos;
        const TBomba* b = arco.ComoBomba();
        const TValvula* v = arco.ComoValvula();
        if (b == nullptr && v == nullptr)
        {
            continue;
        }
        TDatosDispositivo d = b != nullptr ? LeerBomba(*b, puntosCurvas) : LeerValvula(*v, t);
        d.arco = i;
        d.area = arco.GetArea();
        d.sentido = arco.GetSentido();
        dispositivo[i] = static_cast<int>(dispositivos.size());
        dispositivos.push_back(d);
    }
    // Las curvas apuntan a sus puntos cuando el vector ya no crece.
    for (TDatosDispositivo& d : dispositivos)
    {
        if (d.conCurva)
        {
            d.curva.puntos = std::span(puntosCurvas).subspan(d.primerPunto, d.numeroPuntos);
        }
    }
}

namespace
{
// La curva sin sus puntos (se comparan aparte, en el vector de la lectura).
bool MismaCurva(const TCurvaBomba& a, const TCurvaBomba& b)
{
    return a.forma == b.forma && a.velocidad == b.velocidad && a.alpha == b.alpha
           && a.beta == b.beta && a.gamma == b.gamma && a.alphaNominal == b.alphaNominal
           && a.betaNominal == b.betaNominal && a.gammaNominal == b.gammaNominal
           && a.coefA == b.coefA && a.coefB == b.coefB && a.coefC == b.coefC;
}

// Lo que define el cálculo de un dispositivo: no la pérdida en curso ni la
// carga de partida de una rompedora (sólo el punto de partida de las pasadas),
// sí el sentido con que una rompedora resta su caída.
bool MismoDispositivo(const TDatosDispositivo& a, const TDatosDispositivo& b)
{
    return a.arco == b.arco && a.tipo == b.tipo && a.area == b.area && a.alpha == b.alpha
           && a.beta == b.beta && a.gamma == b.gamma && a.cierre == b.cierre && a.q2 == b.q2
           && a.conCurva == b.conCurva && (!a.conCurva || MismaCurva(a.curva, b.curva))
           && a.primerPunto == b.primerPunto && a.numeroPuntos == b.numeroPuntos
           && a.potencia == b.potencia && a.cota == b.cota && a.presion == b.presion
           && a.caudal == b.caudal && a.posicion == b.posicion && a.longitud == b.longitud
           && a.cotaInicio == b.cotaInicio && a.inicioFuente == b.inicioFuente
           && (a.tipo != TTipoArco::Rompedora || a.sentido == b.sentido);
}
} // namespace

bool TDatosArcos::MismosDispositivos(const std::vector<TDatosDispositivo>& a,
                                     const std::vector<std::pair<double, double>>& puntosA,
                                     const std::vector<TDatosDispositivo>& b,
                                     const std::vector<std::pair<double, double>>& puntosB)
{
    return puntosA == puntosB
           && std::equal(a.begin(), a.end(), b.begin(), b.end(), MismoDispositivo);
}

// r, b y c de una válvula o una bomba abierta que no ensambla el modelo de
// estados, con sus datos y el caudal qc ≠ 0 de la pasada. La resistencia r es
// la de exponente 2 llevada al de la ecuación (EscalaDispositivo).
void TDatosArcos::Coeficientes(std::size_t i,
                               double qc,
                               double presionInicio,
                               const TGenericEcuacionFriccion& ecuacion,
                               const TFluido& fluido,
                               double& r,
                               double& b,
                               double& c)
{
    TDatosDispositivo& d = De(i);
    const TDatosFriccion& tramo = friccion[i];
    const double escala = ecuacion.EscalaDispositivo(qc);
    b = 0.0;
    c = 0.0;
    if (d.tipo == TTipoArco::Bomba || d.tipo == TTipoArco::BombaPotencia)
    {
        // La fricción de su tramo menos su curva (la de un archivo, en su
        // recta tangente en qc).
        if (d.conCurva)
        {
            d.curva.Tangente(qc, d.alpha, d.beta, d.gamma);
        }
        r = ecuacion.CoeficienteRTubo(tramo, qc, fluido) - d.alpha * escala;
        b = -d.beta;
        c = -d.gamma;
        return;
    }
    const double h = ecuacion.PerdidasTubo(tramo, qc, fluido);
    switch (d.tipo)
    {
        case TTipoArco::PropositoGeneral:
            r = d.alpha * escala;
            b = d.beta;
            c = d.gamma;
            return;
        case TTipoArco::ControlCaudal:
        {
            // Sin objetivo positivo: la resistencia total que da su pérdida de
            // ahora con el objetivo (uno nulo, con kCaudalObjetivoMinimo); la
            // pérdida propia que sigue es la que esa resistencia da con qc.
            const double objetivo = d.caudal != 0.0 ? d.caudal : kCaudalObjetivoMinimo;
            const double total = std::fabs((h + d.perdida) / (objetivo * objetivo));
            d.perdida = qc * qc * total - h;
            r = total * escala;
            return;
        }
        case TTipoArco::Rompedora:
            r = std::fabs(h / (qc * qc)) * escala;
            c = PerdidaRompedora(d, presionInicio);
            d.perdida = c;
            return;
        default:
            r = std::fabs(h / (qc * qc)) * escala;
            return;
    }
}

// Pérdida constante de una rompedora de presión: la caída, sin pasar de la
// presión aguas arriba; nula sin presión; con el sentido inverso del último
// cálculo, −caída.
double TDatosArcos::PerdidaRompedora(const TDatosDispositivo& d, double ps)
{
    const double caida = d.presion / kPascalesPorMetroAgua;
    if (ps <= 0.0)
    {
        return 0.0;
    }
    if (!d.sentido)
    {
        return -caida;
    }
    return ps > caida ? caida : ps;
}

// Carga de las bombas con el caudal ya escrito en su objeto y pérdida propia
// de las válvulas que no sigue el modelo de estados (modelado).
void TDatosArcos::EscribirDispositivos(const TRedCalculo& red,
                                       int t,
                                       const TFluido& fluido,
                                       const std::function<bool(std::size_t)>& modelado) const
{
    const double pesoEspecifico = fluido.PesoEspecifico();
    for (const TDatosDispositivo& d : dispositivos)
    {
        TTubo& arco = *red.arcos[d.arco];
        if (TBomba* b = arco.ComoBomba())
        {
            if (b->EsDePotencia())
            {
                b->SetCabeza(b->CabezaPotencia(arco.GetCaudalEn(t), pesoEspecifico));
            }
            else
            {
                b->ActualizarCabeza(t);
            }
            continue;
        }
        if (modelado(d.arco))
        {
            continue;
        }
        TValvula& v = *arco.ComoValvula();
        if (d.tipo == TTipoArco::ControlCaudal || d.tipo == TTipoArco::Rompedora)
        {
            v.SetPerdidasEn(t, d.perdida);
        }
        else
        {
            v.ActualizarPerdidas(t);
        }
    }
}
