#include "CalculoHidraulico/TDatosArcos.h"

#include "CalculoHidraulico/TRedCalculo.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

namespace
{
TDatosDispositivo LeerBomba(const TBomba& b)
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
        d.curva = &b;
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
    friccion.resize(nt);
    dispositivo.assign(nt, -1);
    dispositivos.clear();
    for (std::size_t i = 0; i < nt; ++i)
    {
        const TTubo& arco = *red.arcos[i];
        friccion[i] = ecuacion.DatosDe(arco);
        const TBomba* b = arco.ComoBomba();
        const TValvula* v = arco.ComoValvula();
        if (b == nullptr && v == nullptr)
        {
            continue;
        }
        TDatosDispositivo d = b != nullptr ? LeerBomba(*b) : LeerValvula(*v, t);
        d.arco = i;
        d.area = arco.GetArea();
        d.sentido = arco.GetSentido();
        dispositivo[i] = static_cast<int>(dispositivos.size());
        dispositivos.push_back(d);
    }
}
