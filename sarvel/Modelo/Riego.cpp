#include "Modelo/Riego.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/TErrorRiego.h"
#include "Nucleo/TextoNumerico.h"

#include <cmath>

namespace
{
constexpr double TOLERANCIA_CRITICO = 0.02;   // m
constexpr double CABEZA_FINAL_MAXIMA = 100.0; // m, tope de la búsqueda de la cabeza final
constexpr int PASOS_BUSQUEDA = 200;

std::string Numero(double x)
{
    return TextoNumerico::RealATexto(x, '.');
}

bool Finitos(std::initializer_list<double> valores)
{
    for (const double v : valores)
    {
        if (!std::isfinite(v))
        {
            return false;
        }
    }
    return true;
}
} // namespace

Riego::Riego()
{
    SetDatosGenerales(temperatura_, hm_, x_, ne_, cu_, cv_, qm_);
}

void Riego::SetDatosGenerales(
    double temperatura, double hm, double x, int ne, double cu, double cv, double qm)
{
    const std::string etiqueta = "[Riego.SetDatosGenerales]:\n";
    if (!Finitos({temperatura, hm, x, cu, cv, qm}))
    {
        throw TErrorRiego(etiqueta + "Los datos generales deben ser números finitos");
    }
    if (temperatura < 0.0 || temperatura > 100.0)
    {
        throw TErrorRiego(etiqueta + "La temperatura debe estar entre 0 y 100 Grados Cº");
    }
    if (hm <= 0.0)
    {
        throw TErrorRiego(etiqueta + "La cabeza media de operación debe ser mayor que cero");
    }
    if (x <= 0.0)
    {
        throw TErrorRiego(etiqueta + "El exponente del emisor debe ser mayor que cero");
    }
    if (ne < 1)
    {
        throw TErrorRiego(etiqueta + "El número de emisores por árbol debe ser al menos 1");
    }
    if (cu <= 0.0 || cu > 1.0)
    {
        throw TErrorRiego(etiqueta + "El CU total debe estar entre 0 y 1");
    }
    if (cv < 0.0 || 1.27 * cv / std::sqrt(static_cast<double>(ne)) >= 1.0)
    {
        throw TErrorRiego(etiqueta
                          + "El CV de fabricación debe ser positivo y 1.27·CV/√ne menor que 1");
    }
    if (qm <= 0.0)
    {
        throw TErrorRiego(etiqueta + "El caudal promedio por emisor debe ser mayor que cero");
    }
    const double k = qm / std::pow(hm, x);
    const double qmin = qm * cu / (1.0 - 1.27 * cv / std::sqrt(static_cast<double>(ne)));
    const double hmin = std::pow(qmin / k, 1.0 / x);
    if (!Finitos({k, qmin, hmin}) || k <= 0.0)
    {
        throw TErrorRiego(etiqueta + "Los datos generales dan un emisor sin sentido (k = "
                          + Numero(k) + ", hmin = " + Numero(hmin) + ")");
    }
    temperatura_ = temperatura;
    hm_ = hm;
    x_ = x;
    ne_ = ne;
    cu_ = cu;
    cv_ = cv;
    qm_ = qm;
    k_ = k;
    qmin_ = qmin;
    hmin_ = hmin;
    nu_ = HidraUtils::viscosidad(temperatura);
}

SubModulo& Riego::GetSubModulo(int i)
{
    if (i < 0 || i >= NumSubmodulos())
    {
        throw TErrorRiego("[Riego.GetSubModulo]:\nNo existe el submódulo " + std::to_string(i + 1));
    }
    return submodulos_[static_cast<std::size_t>(i)];
}

const SubModulo& Riego::GetSubModulo(int i) const
{
    return const_cast<Riego*>(this)->GetSubModulo(i);
}

void Riego::SetIndiceActual(int i)
{
    actual_ = (i >= 0 && i < NumSubmodulos()) ? i : -1;
}

int Riego::AddSubModulo(double rugosidad, double diametro, double z, double y, double x)
{
    submodulos_.emplace_back(rugosidad, diametro, z, y, x);
    actual_ = NumSubmodulos() - 1;
    return actual_;
}

void Riego::SetSubModulo(int i, double rugosidad, double diametro, double z, double y, double x)
{
    GetSubModulo(i).SetDatos(rugosidad, diametro, z, y, x);
}

void Riego::DelSubModulo(int i)
{
    GetSubModulo(i);
    red_.QuitarSubmodulo(i);
    submodulos_.erase(submodulos_.begin() + i);
    if (actual_ >= NumSubmodulos())
    {
        actual_ = NumSubmodulos() - 1;
    }
}

Lateral& Riego::GetLateral(int submodulo, int lateral)
{
    return GetSubModulo(submodulo).GetLateral(lateral);
}

int Riego::AddLateral(
    int submodulo, double rugosidad, double diametro, double z, double y, double x)
{
    return GetSubModulo(submodulo).AddLateral(rugosidad, diametro, z, y, x);
}

void Riego::SetLateral(
    int submodulo, int lateral, double diametro, double rugosidad, double x, double y, double z)
{
    GetLateral(submodulo, lateral).SetDatos(diametro, rugosidad, x, y, z);
}

void Riego::DelLateral(int submodulo, int lateral)
{
    GetSubModulo(submodulo).DelLateral(lateral);
}

int Riego::AddNodo(int submodulo, int lateral, double z, double y, double x)
{
    return GetLateral(submodulo, lateral).AddNodo(z, y, x);
}

void Riego::SetNodo(int submodulo, int lateral, int nodo, double x, double y, double z)
{
    GetLateral(submodulo, lateral).SetNodo(nodo, x, y, z);
}

void Riego::DelUltimoNodo(int submodulo, int lateral)
{
    GetLateral(submodulo, lateral).DelUltimoNodo();
}

int Riego::GenerarSubmodulo(const TGeneracion& d, bool reemplazar)
{
    const std::string etiqueta = "[Riego.GenerarSubmodulo]:\n";
    if (!Finitos({d.x, d.y, d.z, d.diametroMultiple, d.rugosidadMultiple, d.diametroLateral,
                  d.rugosidadLateral, d.separacionLaterales, d.separacionPlantas, d.angulo}))
    {
        throw TErrorRiego(etiqueta + "Los datos de la generación deben ser números finitos");
    }
    if (d.laterales < 1)
    {
        throw TErrorRiego(etiqueta + "El número de laterales debe ser al menos 1");
    }
    if (d.plantas < 1)
    {
        throw TErrorRiego(etiqueta + "El número de plantas debe ser al menos 1");
    }
    if (reemplazar && actual_ < 0)
    {
        throw TErrorRiego(etiqueta + "Seleccione un Submódulo para reemplazar");
    }
    SubModulo s(d.rugosidadMultiple, d.diametroMultiple, d.z, d.y, d.x);
    const int n = static_cast<int>(std::nearbyint(static_cast<double>(d.plantas) / d.laterales));
    const double theta = d.angulo * HidraUtils::PI / 180.0;
    const double c = d.separacionLaterales;
    const double b = d.separacionPlantas;
    for (int u = 1; u <= d.laterales; ++u)
    {
        const double v = (u % 2 == 1) ? c * u : c * (u - 1);
        const double xu = d.x + std::cos(theta) * v;
        const double yu = d.y + std::sin(theta) * v;
        const double s_ = (u % 2 == 1) ? -1.0 : 1.0;
        const int l = s.AddLateral(d.rugosidadLateral, d.diametroLateral, d.z, yu, xu);
        Lateral& lateral = s.GetLateral(l);
        for (int i = 1; i <= n; ++i)
        {
            lateral.AddNodo(d.z, yu + s_ * b * i * std::cos(theta),
                            xu - s_ * b * i * std::sin(theta));
        }
    }
    if (reemplazar)
    {
        submodulos_[static_cast<std::size_t>(actual_)] = std::move(s);
        return actual_;
    }
    submodulos_.push_back(std::move(s));
    actual_ = NumSubmodulos() - 1;
    return actual_;
}

void Riego::SetResultadoSubmodulo(int i, double caudal, double cabeza)
{
    GetSubModulo(i).SetResultado(caudal, cabeza);
}

void Riego::CalcularSubmodulos(TProgresoRiego* progreso)
{
    const std::string etiqueta = "[Riego.CalcularSubmodulos]:\n";
    calculado_ = false;
    if (submodulos_.empty())
    {
        throw TErrorRiego("No hay submódulos disponibles! ");
    }
    for (int i = 0; i < NumSubmodulos(); ++i)
    {
        if (submodulos_[static_cast<std::size_t>(i)].NumLaterales() == 0)
        {
            throw TErrorRiego(etiqueta + "El submódulo " + std::to_string(i + 1)
                              + " no tiene laterales");
        }
    }
    nu_ = HidraUtils::viscosidad(temperatura_);
    const TEmisores emisores{k_, x_, ne_, nu_};
    const auto avisar = [&](int i, int iteracion)
    {
        if (progreso != nullptr)
        {
            progreso->Avance(i + 1, iteracion);
            if (progreso->Detener())
            {
                throw TCalculoDetenido();
            }
        }
    };
    const auto calcular = [&](SubModulo& s, int i, double fin)
    {
        const int fallido = s.Calcular(fin, emisores);
        if (fallido >= 0)
        {
            throw TErrorRiego(
                etiqueta + "Submódulo " + std::to_string(i + 1) + ", lateral "
                + std::to_string(fallido + 1)
                + ": ninguna cabeza al final del lateral entre 0 y 1000 m da la "
                  "cabeza del múltiple en su entrada ("
                + Numero(HidraUtils::redondear(3, s.GetLateral(fallido).CabezaEntrada())) + " m)");
        }
        return s.NodoCritico();
    };
    for (int i = 0; i < NumSubmodulos(); ++i)
    {
        SubModulo& s = submodulos_[static_cast<std::size_t>(i)];
        avisar(i, 0);
        auto critico = calcular(s, i, hmin_);
        if (std::fabs(hmin_ - critico.cabeza) <= TOLERANCIA_CRITICO)
        {
            continue;
        }
        // La búsqueda sigue al nodo crítico del primer cálculo.
        const int lateralCritico = critico.lateral;
        const int nodoCritico = critico.nodo;
        const auto cabezaCritica = [&]
        {
            return s.GetLateral(lateralCritico).Nodos()[static_cast<std::size_t>(nodoCritico)].h;
        };
        double l = critico.cabeza;
        double r = l;
        double o = CABEZA_FINAL_MAXIMA;
        double m = (l + CABEZA_FINAL_MAXIMA) / 2.0;
        bool alcanzado = false;
        for (int iteracion = 1; iteracion <= PASOS_BUSQUEDA; ++iteracion)
        {
            avisar(i, iteracion);
            calcular(s, i, m);
            l = cabezaCritica();
            if (std::fabs(hmin_ - l) <= TOLERANCIA_CRITICO)
            {
                alcanzado = true;
                break;
            }
            if (l < hmin_)
            {
                r = m;
                m = o;
            }
            o = m;
            const double siguiente = (m + r) / 2.0;
            if (siguiente == m)
            {
                break; // el intervalo ya no se puede partir
            }
            m = siguiente;
        }
        if (!alcanzado)
        {
            throw TErrorRiego(etiqueta + "Submódulo " + std::to_string(i + 1) + ", lateral "
                              + std::to_string(lateralCritico + 1) + ": con una cabeza al final de "
                              + "hasta 100 m el emisor de menor presión (nodo "
                              + std::to_string(nodoCritico) + ") no llega a la cabeza mínima de "
                              + Numero(HidraUtils::redondear(3, hmin_)) + " m (tiene "
                              + Numero(HidraUtils::redondear(3, l)) + " m)");
        }
    }
    calculado_ = true;
}

int Riego::AddNodoRed(int id, int tipo, double z, double y, double x, double lgh, double caudal)
{
    hayRed_ = true;
    return red_.AddNodo(id, tipo, z, y, x, lgh, caudal);
}

void Riego::SetNodoRed(int posicion, int id, double z, double y, double x)
{
    red_.SetNodo(posicion, id, z, y, x);
}

void Riego::DelNodoRed(int posicion)
{
    red_.DelNodo(posicion);
}

int Riego::AddTuboRed(int desde, int hasta, double km, double rugosidad, double diametro)
{
    return red_.AddTubo(desde, hasta, km, rugosidad, diametro, NumPosiciones());
}

void Riego::SetTuboRed(int i, int desde, int hasta, double km, double rugosidad, double diametro)
{
    red_.SetTubo(i, desde, hasta, km, rugosidad, diametro, NumPosiciones());
}

void Riego::DelTuboRed(int i)
{
    red_.DelTubo(i);
}

std::string Riego::DisenarRed(double cabezaBomba)
{
    disenado_ = false;
    if (!std::isfinite(cabezaBomba))
    {
        throw TErrorRiego("[Riego.DisenarRed]:\nLa cabeza de la bomba debe ser un número finito");
    }
    std::string mensaje = red_.Disenar(submodulos_, nu_, cabezaBomba);
    disenado_ = true;
    return mensaje;
}

void Riego::ComprobarDiseno()
{
    red_.Comprobar(submodulos_, nu_);
}

TCriticoRed Riego::BuscarSubmoduloCritico(char decimal)
{
    TCriticoRed critico = red_.SubmoduloCritico(submodulos_, nu_, decimal);
    cabezaMinimaFuente_ = critico.cabeza;
    cabezaActualFuente_ = red_.CabezaFuente();
    caudalTotal_ = red_.CaudalTotal();
    return critico;
}

TFigurasBomba Riego::FigurasBomba() const
{
    TFigurasBomba f;
    f.caudalTotal = caudalTotal_;
    f.presionActual = HidraUtils::redondear(2, cabezaActualFuente_);
    f.potenciaActual =
        HidraUtils::redondear(2, caudalTotal_ * HidraUtils::GRAVEDAD * cabezaActualFuente_);
    f.presionOptima = HidraUtils::redondear(2, cabezaMinimaFuente_);
    const double potenciaOptima = caudalTotal_ * HidraUtils::GRAVEDAD * cabezaMinimaFuente_;
    f.potenciaOptima = HidraUtils::redondear(2, potenciaOptima);
    f.porGravedad = !(potenciaOptima > 0.0);
    f.texto = f.porGravedad ? "El sistema de riego puede Funcionar por gravedad!"
                            : "Desea optimizar la bomba?";
    return f;
}

void Riego::OptimizarBomba()
{
    red_.SetCabezaFuente(cabezaMinimaFuente_);
    ComprobarDiseno();
    cabezaActualFuente_ = red_.CabezaFuente();
}

TCriticoRed Riego::CalcularCabezaBomba(TInterlocutorBomba& interlocutor, char decimal)
{
    TCriticoRed critico = BuscarSubmoduloCritico(decimal);
    interlocutor.Mensaje(critico.mensaje);
    const TFigurasBomba figuras = FigurasBomba();
    if (interlocutor.OptimizarBomba(figuras) && !figuras.porGravedad)
    {
        OptimizarBomba();
    }
    return critico;
}
