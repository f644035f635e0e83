/*
 * Holds an irrigation project: the general emitter data, the submodules with their laterals and
 * plants, and the pipe network red_. Submodule, lateral and network-pipe edits are checked here
 * before being passed to those objects. SetDatosGenerales derives the emitter coefficient k_, the
 * minimum flow qmin_ and the minimum head hmin_. CalcularSubmodulos then finds, for each
 * submodule, the end-of-lateral head that brings its critical emitter to hmin_. Network design,
 * checking, critical-submodule search and pump figures work on the calculated submodules and nu_.
 * calculado_ and disenado_ record how far that chain has run.
 */
#include "Modelo/Riego.h"

#include "Modelo/HidraUtils.h"
#include "Modelo/TErrorRiego.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double TOLERANCIA_CRITICO = 0.02;   // m
constexpr double CABEZA_FINAL_MAXIMA = 100.0; // m, tope de la búsqueda de la cabeza final
constexpr int PASOS_BUSQUEDA = 200;

// Always formats with '.' as the decimal separator in messages.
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

// Labels are 1-based for the user. For example, Quien(0, 2) gives "Submódulo 1, lateral 3: ".
std::string Quien(int submodulo, int lateral = -1)
{
    std::string texto = "Submódulo " + std::to_string(submodulo + 1);
    if (lateral >= 0)
    {
        texto += ", lateral " + std::to_string(lateral + 1);
    }
    return texto + ": ";
}

// Diámetro (mm) mayor que cero y rugosidad (mm) entre cero y el diámetro.
void ComprobarConducto(const std::string& quien,
                       const char* pieza,
                       double diametro,
                       double rugosidad)
{
    // The isfinite test catches NaN and infinities, which the ≤ comparison alone would let
    // through.
    if (!std::isfinite(diametro) || diametro <= 0.0)
    {
        throw TErrorRiego(quien + "el diámetro " + pieza + " debe ser mayor que cero (es "
                          + Numero(diametro) + " mm)");
    }
    // Both values are in mm, so roughness is compared directly with the diameter.
    if (!std::isfinite(rugosidad) || rugosidad < 0.0 || rugosidad >= diametro)
    {
        throw TErrorRiego(quien + "la rugosidad " + pieza
                          + " debe ser mayor o igual a cero y menor que el diámetro (es "
                          + Numero(rugosidad) + " mm)");
    }
}

void ComprobarPunto(const std::string& quien, double x, double y, double z)
{
    if (!Finitos({x, y, z}))
    {
        throw TErrorRiego(quien + "las coordenadas X, Y y Z deben ser números finitos");
    }
}
} // namespace

Riego::Riego()
{
    // Runs the current member values through the full validation so that k_, qmin_, hmin_ and nu_
    // are derived from the start.
    SetDatosGenerales(temperatura_, hm_, x_, ne_, cu_, cv_, qm_);
}

void Riego::SetDatosGenerales(
    double temperatura, double hm, double x, int ne, double cu, double cv, double qm)
{
    const std::string etiqueta = "[Riego.SetDatosGenerales]:\n";
    // Finiteness is checked first because NaN fails every range comparison below and would pass
    // them all. For example, hm = NaN is neither ≤ 0 nor > 1000.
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
    if (hm > 1000.0)
    {
        throw TErrorRiego(etiqueta + "La cabeza media de operación debe ser menor de 1000 m");
    }
    if (x <= 0.0 || x > 1.0)
    {
        throw TErrorRiego(etiqueta + "El exponente del emisor debe estar entre 0 y 1");
    }
    if (ne < 1)
    {
        throw TErrorRiego(etiqueta + "El número de emisores por árbol debe ser al menos 1");
    }
    if (cu <= 0.0 || cu > 1.0)
    {
        throw TErrorRiego(etiqueta + "El CU total debe estar entre 0 y 1");
    }
    // This also guarantees that the denominator used for qmin stays positive. For example, cv =
    // 0.05 and ne = 1 give 1 − 0.0635 = 0.9365.
    if (cv < 0.0 || 1.27 * cv / std::sqrt(static_cast<double>(ne)) >= 1.0)
    {
        throw TErrorRiego(etiqueta
                          + "El CV de fabricación debe ser positivo y 1.27·CV/√ne menor que 1");
    }
    if (qm <= 0.0)
    {
        throw TErrorRiego(etiqueta + "El caudal promedio por emisor debe ser mayor que cero");
    }
    // k comes from qm = k·hm^x. For example, qm = 4, hm = 10, x = 0.5 and cu = 0.9 give k ≈ 1.265,
    // qmin ≈ 3.844 and hmin ≈ 9.23 m.
    const double k = qm / std::pow(hm, x);
    const double qmin = qm * cu / (1.0 - 1.27 * cv / std::sqrt(static_cast<double>(ne)));
    const double hmin = std::pow(qmin / k, 1.0 / x);
    if (!Finitos({k, qmin, hmin}) || k <= 0.0)
    {
        throw TErrorRiego(etiqueta + "Los datos generales dan un emisor sin sentido (k = "
                          + Numero(k) + ", hmin = " + Numero(hmin) + ")");
    }
    // Members are written only after every check passes, so a throw leaves the previous data
    // intact.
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
    // Reuses the non-const overload for its range check.
    return const_cast<Riego*>(this)->GetSubModulo(i);
}

void Riego::SetIndiceActual(int i)
{
    // An out-of-range index means no submodule is selected.
    actual_ = (i >= 0 && i < NumSubmodulos()) ? i : -1;
}

int Riego::AddSubModulo(double rugosidad, double diametro, double z, double y, double x)
{
    const std::string quien = Quien(NumSubmodulos());
    ComprobarConducto(quien, "del múltiple", diametro, rugosidad);
    ComprobarPunto(quien, x, y, z);
    submodulos_.emplace_back(rugosidad, diametro, z, y, x);
    actual_ = NumSubmodulos() - 1;
    return actual_;
}

void Riego::SetSubModulo(int i, double rugosidad, double diametro, double z, double y, double x)
{
    // Called first only for its range check, so a missing submodule is reported before any data
    // error.
    GetSubModulo(i);
    ComprobarConducto(Quien(i), "del múltiple", diametro, rugosidad);
    ComprobarPunto(Quien(i), x, y, z);
    GetSubModulo(i).SetDatos(rugosidad, diametro, z, y, x);
}

void Riego::DelSubModulo(int i)
{
    GetSubModulo(i);
    // The network is updated while index i still names this submodule, before erase shifts the
    // later ones down by one.
    red_.QuitarSubmodulo(i);
    submodulos_.erase(submodulos_.begin() + i);
    // Keeps the selection in range. When the last submodule is deleted, this sets it to −1.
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
    // The label uses the index the new lateral will receive, which is its count before adding.
    const std::string quien = Quien(submodulo, GetSubModulo(submodulo).NumLaterales());
    ComprobarConducto(quien, "del lateral", diametro, rugosidad);
    ComprobarPunto(quien, x, y, z);
    return GetSubModulo(submodulo).AddLateral(rugosidad, diametro, z, y, x);
}

void Riego::SetLateral(
    int submodulo, int lateral, double diametro, double rugosidad, double x, double y, double z)
{
    GetLateral(submodulo, lateral);
    ComprobarConducto(Quien(submodulo, lateral), "del lateral", diametro, rugosidad);
    ComprobarPunto(Quien(submodulo, lateral), x, y, z);
    GetLateral(submodulo, lateral).SetDatos(diametro, rugosidad, x, y, z);
}

void Riego::DelLateral(int submodulo, int lateral)
{
    GetSubModulo(submodulo).DelLateral(lateral);
}

int Riego::AddNodo(int submodulo, int lateral, double z, double y, double x)
{
    // The plant number in the label is NumNodos(), the index the new node will get, since the
    // origin is node 0.
    ComprobarPunto(Quien(submodulo, lateral) + "planta "
                       + std::to_string(GetLateral(submodulo, lateral).NumNodos()) + ": ",
                   x, y, z);
    return GetLateral(submodulo, lateral).AddNodo(z, y, x);
}

void Riego::SetNodo(int submodulo, int lateral, int nodo, double x, double y, double z)
{
    ComprobarPunto(Quien(submodulo, lateral) + "planta " + std::to_string(nodo) + ": ", x, y, z);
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
    // The label names the submodule about to be replaced or the index a new one will take.
    const std::string quien = etiqueta + Quien(reemplazar ? actual_ : NumSubmodulos());
    ComprobarConducto(quien, "del múltiple", d.diametroMultiple, d.rugosidadMultiple);
    ComprobarConducto(quien, "de los laterales", d.diametroLateral, d.rugosidadLateral);
    if (d.separacionLaterales <= 0.0)
    {
        throw TErrorRiego(quien + "la separación entre laterales debe ser mayor que cero (es "
                          + Numero(d.separacionLaterales) + " m)");
    }
    if (d.separacionPlantas <= 0.0)
    {
        throw TErrorRiego(quien + "la separación entre plantas debe ser mayor que cero (es "
                          + Numero(d.separacionPlantas) + " m)");
    }
    if (reemplazar && actual_ < 0)
    {
        throw TErrorRiego(etiqueta + "Seleccione un Submódulo para reemplazar");
    }
    // The submodule is built apart and moved into the list only at the end, so an exception leaves
    // the existing submodules untouched.
    SubModulo s(d.rugosidadMultiple, d.diametroMultiple, d.z, d.y, d.x);
    // Plants are split evenly and rounded with ties to even. For example, 100 plants over 3
    // laterals give 33 each (99 in total), and 10 over 4 gives 2.
    const int n = static_cast<int>(std::nearbyint(static_cast<double>(d.plantas) / d.laterales));
    const double theta = d.angulo * HidraUtils::PI / 180.0;
    const double c = d.separacionLaterales;
    const double b = d.separacionPlantas;
    for (int u = 1; u <= d.laterales; ++u)
    {
        // Laterals are paired along direction θ. Laterals u = 1 and 2 share offset c, and u = 3
        // and 4 share 3c.
        const double v = (u % 2 == 1) ? c * u : c * (u - 1);
        const double xu = d.x + std::cos(theta) * v;
        const double yu = d.y + std::sin(theta) * v;
        // Within a pair, the odd lateral runs to one side and the even one to the other. Both are
        // perpendicular to θ, with plants spaced b apart at the generation height z.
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
        // Replacing keeps the selected index and discards that submodule's previous laterals and
        // results.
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
    // Cleared before any check, so every exception below leaves the project uncalculated.
    calculado_ = false;
    if (submodulos_.empty())
    {
        throw TErrorRiego("No hay submódulos disponibles! ");
    }
    for (int i = 0; i < NumSubmodulos(); ++i)
    {
        const SubModulo& s = submodulos_[static_cast<std::size_t>(i)];
        if (s.NumLaterales() == 0)
        {
            throw TErrorRiego(etiqueta + "El submódulo " + std::to_string(i + 1)
                              + " no tiene laterales");
        }
        for (int l = 0; l < s.NumLaterales(); ++l)
        {
            const auto& nodos = s.GetLateral(l).Nodos();
            for (std::size_t n = 1; n < nodos.size(); ++n)
            {
                const Nodo& a = nodos[n - 1];
                const Nodo& b = nodos[n];
                if (a.x == b.x && a.y == b.y && a.z == b.z)
                {
                    // For the first plant the message names the lateral origin, since node 0 is
                    // not a plant.
                    throw TErrorRiego(etiqueta + Quien(i, l) + "la planta " + std::to_string(n)
                                      + " está en el mismo punto que "
                                      + (n == 1 ? std::string("el origen del lateral")
                                                : "la planta " + std::to_string(n - 1))
                                      + " (separación nula)");
                }
            }
        }
    }
    // Viscosity is refreshed from the current temperature before building the emitter law used by
    // every lateral.
    nu_ = HidraUtils::viscosidad(temperatura_);
    const TEmisores emisores{k_, x_, ne_, nu_};
    // Reports a 1-based submodule number and the search iteration. A stop request aborts the whole
    // calculation through TCalculoDetenido.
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
    // Turns arithmetic failures into TErrorRiego with the submodule label. A non-negative return
    // from s.Calcular is treated as the index of the lateral that could not be fitted.
    const auto calcular = [&](SubModulo& s, int i, double fin)
    {
        int fallido = -1;
        try
        {
            fallido = s.Calcular(fin, emisores);
        }
        catch (const TErrorAritmetico& e)
        {
            throw TErrorRiego(etiqueta + Quien(i) + "el cálculo hidráulico falló (" + e.what()
                              + "); revise los diámetros, longitudes y datos de los emisores");
        }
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
        // The first try uses hmin_ as the end head. If the critical node already lands within 0.02
        // m of hmin_, no search is needed.
        auto critico = calcular(s, i, hmin_);
        if (std::fabs(hmin_ - critico.cabeza) <= TOLERANCIA_CRITICO)
        {
            continue;
        }
        // La búsqueda sigue al nodo crítico del primer cálculo.
        const int lateralCritico = critico.lateral;
        const int nodoCritico = critico.nodo;
        // Reads the same lateral and node after every recalculation, even if another node becomes
        // the lowest.
        const auto cabezaCritica = [&]
        {
            return s.GetLateral(lateralCritico).Nodos()[static_cast<std::size_t>(nodoCritico)].h;
        };
        // r holds the largest trial found too low, o the last trial found too high (starting at
        // the 100 m cap), and m is the next trial. Each step moves m to the midpoint of r and the
        // bound that still applies. For example, a critical head of 5 gives m = 52.5. If that
        // comes out too high, the next trial is 28.75.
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
        // The error reports the critical head reached on the last trial.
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
    // Set only after every submodule has reached hmin_.
    calculado_ = true;
}

int Riego::AddNodoRed(int id, int tipo, double z, double y, double x, double lgh, double caudal)
{
    // Set on the first network node and not cleared by the deletions here.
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

void Riego::ComprobarTuboRed(int i, double km, double rugosidad, double diametro) const
{
    const std::string quien = "Tubo " + std::to_string(i + 1) + " de la red: ";
    // Diámetro cero: tubo aún sin diseñar.
    if (!std::isfinite(diametro) || diametro < 0.0 || diametro > 100.0)
    {
        throw TErrorRiego(quien + "el diámetro debe estar entre 0 y 100 pulgadas (es "
                          + Numero(diametro) + ")");
    }
    // Diameter is in inches and roughness in mm, hence the factor 25.4. For example, a 2-inch pipe
    // allows roughness below 50.8 mm.
    if (!std::isfinite(rugosidad) || rugosidad < 0.0
        || (diametro > 0.0 && rugosidad >= diametro * 25.4))
    {
        throw TErrorRiego(quien
                          + "la rugosidad debe ser mayor o igual a cero y menor que el diámetro "
                            "(es "
                          + Numero(rugosidad) + " mm)");
    }
    if (!std::isfinite(km) || km < 0.0)
    {
        throw TErrorRiego(quien
                          + "el coeficiente de pérdidas menores debe ser mayor o igual a "
                            "cero (es "
                          + Numero(km) + ")");
    }
}

int Riego::AddTuboRed(int desde, int hasta, double km, double rugosidad, double diametro)
{
    // The label uses the index the new pipe will take.
    ComprobarTuboRed(red_.NumTubos(), km, rugosidad, diametro);
    return red_.AddTubo(desde, hasta, km, rugosidad, diametro, NumPosiciones());
}

void Riego::SetTuboRed(int i, int desde, int hasta, double km, double rugosidad, double diametro)
{
    ComprobarTuboRed(i, km, rugosidad, diametro);
    red_.SetTubo(i, desde, hasta, km, rugosidad, diametro, NumPosiciones());
}

void Riego::DelTuboRed(int i)
{
    red_.DelTubo(i);
}

std::string Riego::DisenarRed(double cabezaBomba)
{
    // Cleared first and set again only if red_.Disenar returns without throwing.
    disenado_ = false;
    if (!std::isfinite(cabezaBomba))
    {
        throw TErrorRiego("[Riego.DisenarRed]:\nLa cabeza de la bomba debe ser un número finito");
    }
    std::string mensaje = red_.Disenar(submodulos_, nu_, cabezaBomba, velocidadMaxima_);
    disenado_ = true;
    return mensaje;
}

void Riego::SetVelocidadMaxima(double velocidad)
{
    if (!std::isfinite(velocidad) || velocidad <= 0.0 || velocidad > 10.0)
    {
        throw TErrorRiego("La velocidad máxima de la red debe estar entre 0 y 10 m/s (es "
                          + Numero(velocidad) + ")");
    }
    velocidadMaxima_ = velocidad;
}

void Riego::ComprobarDiseno()
{
    red_.Comprobar(submodulos_, nu_);
}

TCriticoRed Riego::BuscarSubmoduloCritico(char decimal)
{
    TCriticoRed critico = red_.SubmoduloCritico(submodulos_, nu_, decimal);
    // Stores the minimum and current source heads and the total flow read by FigurasBomba and
    // OptimizarBomba.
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
    // The negation also treats NaN, zero or negative power as gravity operation. For example, a
    // minimum source head of −3 m gives negative power.
    f.porGravedad = !(potenciaOptima > 0.0);
    f.texto = f.porGravedad ? "El sistema de riego puede Funcionar por gravedad!"
                            : "Desea optimizar la bomba?";
    return f;
}

void Riego::OptimizarBomba()
{
    // Applies the minimum source head, checks the design again so results match it, then reads the
    // head back from the network.
    red_.SetCabezaFuente(cabezaMinimaFuente_);
    ComprobarDiseno();
    cabezaActualFuente_ = red_.CabezaFuente();
}

TCriticoRed Riego::CalcularCabezaBomba(TInterlocutorBomba& interlocutor, char decimal)
{
    TCriticoRed critico = BuscarSubmoduloCritico(decimal);
    interlocutor.Mensaje(critico.mensaje);
    const TFigurasBomba figuras = FigurasBomba();
    // The message is shown first. The pump is optimised only if the interlocutor agrees and the
    // system cannot run by gravity.
    if (interlocutor.OptimizarBomba(figuras) && !figuras.porGravedad)
    {
        OptimizarBomba();
    }
    return critico;
}

TEstadoRiego Riego::Estado() const
{
    TEstadoRiego e;
    e.calculado = calculado_;
    // A design counts only while the network has nodes.
    e.disenado = disenado_ && red_.NumNodos() > 0;
    e.cabezaFuente = red_.NumNodos() > 0 ? red_.CabezaFuente() : 0.0;
    e.cabezaMinimaFuente = cabezaMinimaFuente_;
    e.caudalTotal = caudalTotal_;
    e.velocidadMaxima = velocidadMaxima_;
    return e;
}

void Riego::RestaurarEstado(const TEstadoRiego& e)
{
    // Validated first, so an invalid saved velocity throws before any other state is restored.
    SetVelocidadMaxima(e.velocidadMaxima);
    calculado_ = e.calculado && !submodulos_.empty();
    disenado_ = false;
    cabezaMinimaFuente_ = e.cabezaMinimaFuente;
    caudalTotal_ = e.caudalTotal;
    // The network is checked again at the saved head, so the current and total figures are rebuilt
    // rather than taken from the saved state.
    if (calculado_ && e.disenado && red_.NumNodos() > 0)
    {
        red_.SetCabezaFuente(e.cabezaFuente);
        red_.Comprobar(submodulos_, nu_);
        cabezaActualFuente_ = red_.CabezaFuente();
        caudalTotal_ = red_.CaudalTotal();
        disenado_ = true;
    }
}

TFigurasSubmodulo Riego::FigurasSubmodulo(int i) const
{
    const SubModulo& s = GetSubModulo(i);
    TFigurasSubmodulo f;
    f.k = k_;
    f.x = x_;
    double suma = 0.0;
    const auto caudal = [&](double h)
    {
        // A negative head gives zero flow instead of NaN from pow with a fractional exponent.
        return k_ * std::pow(std::max(h, 0.0), x_);
    };
    for (const Lateral& l : s.Laterales())
    {
        for (std::size_t n = 1; n < l.Nodos().size(); ++n)
        {
            const double h = l.Nodos()[n].h;
            // The first plant seeds both extremes. Only plant nodes are counted, never the lateral
            // origin.
            if (f.plantas == 0 || h < f.hmin)
            {
                f.hmin = h;
            }
            if (f.plantas == 0 || h > f.hmax)
            {
                f.hmax = h;
            }
            suma += caudal(h);
            ++f.plantas;
        }
    }
    if (f.plantas == 0)
    {
        // With no plants, only k and x are filled in.
        return f;
    }
    f.qmin = caudal(f.hmin);
    f.qmax = caudal(f.hmax);
    f.qmedio = suma / f.plantas;
    // Relative flow variation. For example, qmax = 4 and qmin = 3.6 give 0.1.
    f.variacion = f.qmax > 0.0 ? (f.qmax - f.qmin) / f.qmax : 0.0;
    // Same manufacturing factor as in SetDatosGenerales. For example, cv = 0.05, ne = 1, qmin =
    // 3.6 and qmedio = 3.8 give 0.9365 × 0.947 ≈ 0.887.
    f.uniformidad = f.qmedio > 0.0 ? (1.0 - 1.27 * cv_ / std::sqrt(static_cast<double>(ne_)))
                                         * f.qmin / f.qmedio
                                   : 0.0;
    return f;
}
