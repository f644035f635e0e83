/*
 * Implements a pump as a `TTubo` whose head comes from a fixed power or from a head–flow curve of
 * three shapes. `SetCurva` validates and stores potential or piecewise points, derives the
 * power-law coefficients, refreshes the six table values and linearizes. `CalcularCoeficientes`
 * fits the parabola through the three table points by Cramer's rule. alpha, beta and gamma hold
 * the line or parabola in use, while the nominal trio keeps the fitted parabola so `SetVelocidad`
 * can rescale it. Curve evaluation goes through a `TCurvaBomba` built by `Curva()`, whose span
 * views `puntosCurva`.
 */
#include "Logica/TBomba.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/THidraulica.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <algorithm>
#include <cmath>

// Only stores the six values; no coefficients are refitted until `CalcularCoeficientes` runs.
void TBomba::SetPuntos(double h1_, double q1_, double h2_, double q2_, double h3_, double q3_)
{
    h1 = h1_;
    q1 = q1_;
    h2 = h2_;
    q2 = q2_;
    h3 = h3_;
    q3 = q3_;
}

void TBomba::ComprobarPotencia(const std::string& id, double p)
{
    // Written as a negated conjunction, so NaN also fails, since every comparison with NaN is
    // false.
    if (!(std::isfinite(p) && p >= 0.0))
    {
        throw TExcepcion("[TBomba.SetPotencia]:\nLa potencia de la bomba " + id
                         + " debe ser un número mayor o igual que 0 (P = "
                         + (std::isfinite(p) ? FormatearNumero(p) : std::string("no finita"))
                         + ")");
    }
}

void TBomba::SetPotencia(double p)
{
    ComprobarPotencia(GetID(), p);
    potencia = p;
}

double TBomba::PesoEspecifico()
{
    const THidraulica& h = THidraulica::Instance();
    // Unit weight of the fluid: water density times the relative density and gravity of the
    // `THidraulica` singleton.
    return kDensidadAgua * h.GetDensidadRelativa() * h.GetGravedad();
}

double TBomba::CabezaPotencia(double q, double pesoEspecifico) const
{
    // Zero or reverse flow gives 0 instead of dividing by zero. For example, P = 9810 W, unit
    // weight 9810 N/m³ and q = 0.1 m³/s give 10 m.
    return q > 0.0 ? potencia / (pesoEspecifico * q) : 0.0;
}

void TBomba::CalcularCoeficientes()
{
    // Power pumps use no curve, so all three active coefficients are zeroed.
    if (EsDePotencia())
    {
        alpha = 0.0;
        beta = 0.0;
        gamma = 0.0;
        return;
    }
    if (forma != TFormaCurva::Parabola)
    {
        // La curva se comprobó al darla; la primera recta, a mitad de su caudal.
        Linealizar(CaudalDeDiseno());
        return;
    }
    try
    {
        const std::string id_ = GetID();
        for (const double v : {h1, q1, h2, q2, h3, q3})
        {
            if (!std::isfinite(v))
            {
                throw TExcepcion("Los puntos de la curva cabeza - caudal de la bomba " + id_
                                 + " deben ser números válidos");
            }
        }
        // A point counts as absent only when both its head and its flow are exactly 0.
        const bool falta1 = h1 == 0.0 && q1 == 0.0;
        const bool falta2 = h2 == 0.0 && q2 == 0.0;
        const bool falta3 = h3 == 0.0 && q3 == 0.0;
        const std::string m1 = "Falta un punto de la curva cabeza - caudal de la bomba " + id_;
        const std::string m2 = "Faltan dos puntos de la curva cabeza - caudal de la bomba " + id_;
        const std::string m3 = "Faltan los puntos de la curva cabeza - caudal de la bomba " + id_;
        // The message reports how many points are absent. For example, points 1 and 3 absent with
        // point 2 present gives m2.
        if (falta1)
        {
            if (!falta2)
            {
                throw TExcepcion(!falta3 ? m1 : m2);
            }
            throw TExcepcion(!falta3 ? m2 : m3);
        }
        if (falta2)
        {
            throw TExcepcion(!falta3 ? m1 : m2);
        }
        if (falta3)
        {
            throw TExcepcion(m1);
        }

        const struct
        {
            double a, b;
            const char* texto;
        } pares[] = {{h1, h2, "H1 o H2"}, {h1, h3, "H1 o H3"}, {h2, h3, "H2 o H3"},
                     {q1, q2, "Q1 o Q2"}, {q1, q3, "Q1 o Q3"}, {q2, q3, "Q2 o Q3"}};

        // A single absent point was already rejected above. This also catches a zero shared across
        // points, such as h1 = 0 with q1 ≠ 0 and h2 = 0.
        for (const auto& p : pares)
        {
            if (p.a == 0.0 && p.b == 0.0)
            {
                throw TExcepcion(std::string(p.texto) + " de la bomba " + id_
                                 + " debe ser diferente de 0");
            }
        }
        // Sistema de 3×3 por la regla de Cramer (da lo mismo que invertir la
        // matriz y multiplicar, sin depender de la capa de cálculo): [q² q 1]·[alpha beta gamma] =
        // h.
        const double m[3][3] = {{q1 * q1, q1, 1.0}, {q2 * q2, q2, 1.0}, {q3 * q3, q3, 1.0}};
        const double h[3] = {h1, h2, h3};
        auto det = [](const double a[3][3])
        {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
                   - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                   + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double d = det(m);
        // Singular respecto de la escala de sus filas (caudales repetidos dan
        // un determinante de redondeo, no exactamente 0).
        double escala = 1.0;
        for (const auto& fila : m)
        {
            escala *= std::fabs(fila[0]) + std::fabs(fila[1]) + 1.0;
        }
        if (!std::isfinite(d) || std::fabs(d) <= 1e-12 * escala)
        {
            throw TExcepcion("La matriz de la curva de la bomba " + id_ + " es singular");
        }
        double r[3];
        // Cramer's rule replaces column c with the heads and divides by d, giving r = [alpha,
        // beta, gamma]. For example, flows 0, 1, 2 with heads 10, 9, 6 give −1, 0, 10.
        for (int c = 0; c < 3; ++c)
        {
            double mc[3][3];
            for (int i = 0; i < 3; ++i)
            {
                for (int j = 0; j < 3; ++j)
                {
                    mc[i][j] = j == c ? h[i] : m[i][j];
                }
            }
            r[c] = det(mc) / d;
            if (!std::isfinite(r[c]))
            {
                throw TExcepcion("La matriz de la curva de la bomba " + id_ + " es singular");
            }
        }
        alphaNominal = r[0];
        betaNominal = r[1];
        gammaNominal = r[2];
        // The fit is copied into the active coefficients, so at nominal speed both trios agree.
        alpha = alphaNominal;
        beta = betaNominal;
        gamma = gammaNominal;
        // At speed 1, `Tangente` writes alpha, beta and gamma back unchanged. At any other speed
        // it replaces them with the parabola scaled from the nominal fit.
        Linealizar(0.0); // a otra velocidad, la parábola escalada
    }
    catch (const std::exception& e)
    {
        // Every failure above, including this method's own messages, gets the pump ID prefixed.
        throw TExcepcion("Imposible calcular los coeficientes de la bomba " + GetID() + "\n"
                         + MensajeDe(e));
    }
}

void TBomba::ActualizarCabeza(int t)
{
    const double q = GetCaudalEn(t);
    // The head for step t is evaluated with that step's flow, by power or by curve.
    cabeza = EsDePotencia() ? CabezaPotencia(q, PesoEspecifico()) : CabezaCurva(q);
}

bool TBomba::MismosPuntos(
    double h1_, double q1_, double h2_, double q2_, double h3_, double q3_) const
{
    const auto igual = [](double a, double b)
    {
        // Relative tolerance of 1e-9 of the larger magnitude, with a floor of 1 so values near
        // zero compare absolutely. For example, 0 and 5e-10 count as equal.
        return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    };
    return igual(h1_, h1) && igual(h2_, h2) && igual(h3_, h3) && igual(q1_, q1) && igual(q2_, q2)
           && igual(q3_, q3);
}

double TBomba::CabezaCurva(double q) const
{
    // La parábola a la velocidad nominal, tal cual (los coeficientes pueden
    // haberse dado a mano).
    if (forma == TFormaCurva::Parabola && velocidad == 1.0)
    {
        return alpha * q * q + beta * q + gamma;
    }
    return Altura(q);
}

double* TBomba::Campo(const std::string& v)
{
    // The non-const overload delegates to the const one, so the name table exists once.
    return const_cast<double*>(static_cast<const TBomba*>(this)->Campo(v));
}

const double* TBomba::Campo(const std::string& v) const
{
    if (v == "H1")
        return &h1;
    if (v == "H2")
        return &h2;
    if (v == "H3")
        return &h3;
    if (v == "Q1")
        return &q1;
    if (v == "Q2")
        return &q2;
    if (v == "Q3")
        return &q3;
    if (v == "ALPHA")
        return &alpha;
    if (v == "BETA")
        return &beta;
    if (v == "GAMMA")
        return &gamma;
    if (v == "CABEZA_BOMBA")
        return &cabeza;
    if (v == "POTENCIA")
        return &potencia;
    // Unknown names yield nullptr, which lets callers fall back to `TTubo`.
    return nullptr;
}

double TBomba::CabezaDePaso(int paso) const
{
    // La cabeza guardada es la del último paso calculado; la de cualquier paso es
    // H(Q) con el caudal de ese paso, lo mismo que anotó el cálculo en él.
    const double q = CaudalDePaso(paso);
    return EsDePotencia() ? CabezaPotencia(q, PesoEspecifico()) : CabezaCurva(q);
}

double TBomba::GetValorVariable(const std::string& variable) const
{
    // Checked before `Campo`, so reading recomputes the head from the step −1 flow instead of
    // returning the stored cabeza field.
    if (variable == "CABEZA_BOMBA")
    {
        return CabezaDePaso(-1);
    }
    if (const double* c = Campo(variable))
    {
        return *c;
    }
    return TTubo::GetValorVariable(variable);
}

double TBomba::GetValorVariableEn(const std::string& variable, int indiceTiempo) const
{
    if (variable == "CABEZA_BOMBA")
    {
        return CabezaDePaso(indiceTiempo);
    }
    // Fields in the name table have no per-step values, so every time index returns the same
    // number.
    if (const double* c = Campo(variable))
    {
        return *c;
    }
    try
    {
        return TTubo::GetValorVariableEn(variable, indiceTiempo);
    }
    catch (const std::exception& e)
    {
        throw TExcepcion("La variable " + variable + " NO esta definida  en TBomba\t"
                         + MensajeDe(e));
    }
}

void TBomba::SetValorVariable(const std::string& variable, double valor)
{
    // Power is routed through `SetPotencia` for validation. Other named fields are written raw,
    // and no coefficients are refitted after curve points change.
    if (variable == "POTENCIA")
    {
        SetPotencia(valor);
        return;
    }
    if (double* c = Campo(variable))
    {
        *c = valor;
        return;
    }
    TTubo::SetValorVariable(variable, valor);
}

std::unique_ptr<TTubo> TBomba::Clonar(const std::string& id_, TGrafo& grafo) const
{
    // Every curve and speed field is copied by hand, so a new pump field must also be added here.
    auto b = std::make_unique<TBomba>(id_, grafo, GetUnionIni()->GetID(), GetUnionFin()->GetID());
    CopiarTuboEn(*b);
    b->SetPuntos(h1, q1, h2, q2, h3, q3);
    b->alpha = alpha;
    b->beta = beta;
    b->gamma = gamma;
    b->cabeza = cabeza;
    b->potencia = potencia;
    b->forma = forma;
    b->puntosCurva = puntosCurva;
    b->coefA = coefA;
    b->coefB = coefB;
    b->coefC = coefC;
    b->alphaNominal = alphaNominal;
    b->betaNominal = betaNominal;
    b->gammaNominal = gammaNominal;
    b->velocidad = velocidad;
    b->patronVelocidad = patronVelocidad;
    return b;
}

void TBomba::SetCurva(TFormaCurva nueva, TPuntos puntos)
{
    const std::string id_ = GetID();
    const auto falla = [&id_](const std::string& causa)
    {
        throw TExcepcion("[TBomba.SetCurva]:\nLa curva de la bomba " + id_ + " " + causa);
    };
    // All points are checked before any member changes, so a call that fails leaves the pump as it
    // was.
    for (const auto& [q, h] : puntos)
    {
        if (!std::isfinite(q) || !std::isfinite(h) || q < 0.0 || h < 0.0)
        {
            falla("tiene un punto que no es un par de números no negativos");
        }
    }
    double na = 0.0;
    double nb = 0.0;
    double nc = 0.0;
    if (nueva == TFormaCurva::Potencial)
    {
        TPuntos p = puntos;
        if (p.size() == 1)
        {
            // El punto de diseño: cierre a 4/3 de su altura y caudal máximo doble.
            const auto [qd, hd] = p.front();
            // For example, a design point (0.1, 30) becomes (0, 40.0002), (0.1, 30) and (0.2, 0).
            p = {{0.0, 1.33334 * hd}, {qd, hd}, {2.0 * qd, 0.0}};
        }
        if (p.size() != 3 || p[0].first != 0.0)
        {
            falla("potencial debe tener un punto, o tres con el primero de caudal 0");
        }
        const double h0 = p[0].second;
        const auto [qm, hm] = p[1];
        const auto [qx, hx] = p[2];
        if (!(h0 > hm && hm > hx && qm > 0.0 && qx > qm))
        {
            falla("potencial debe bajar de altura al subir el caudal");
        }
        // The fit is H = a − b·Q^c through the three points: h0−hm = b·qm^c and h0−hx = b·qx^c
        // give the ratio of logs. For the expanded point above, ln(10.0002/40.0002)/ln(0.5) ≈ 2.
        nc = std::log((h0 - hm) / (h0 - hx)) / std::log(qm / qx);
        nb = (h0 - hm) / std::pow(qm, nc);
        na = h0;
        // c must be finite and within (0, 20].
        if (!std::isfinite(nb) || !std::isfinite(nc) || nc <= 0.0 || nc > 20.0)
        {
            falla("no se ajusta a una función potencial H = a - b·Q^c");
        }
    }
    else if (nueva == TFormaCurva::Tramos)
    {
        if (puntos.size() < 2)
        {
            falla("por tramos debe tener al menos dos puntos");
        }
        for (std::size_t i = 1; i < puntos.size(); ++i)
        {
            if (!(puntos[i].first > puntos[i - 1].first))
            {
                falla("por tramos debe tener caudales crecientes");
            }
        }
    }
    else
    {
        // A parabola keeps no points, so `CaudalDeDiseno` then returns 0.
        puntos.clear();
    }
    forma = nueva;
    puntosCurva = std::move(puntos);
    coefA = na;
    coefB = nb;
    coefC = nc;
    if (forma != TFormaCurva::Parabola)
    {
        // Primera recta: la tangente a mitad del mayor caudal de la curva.
        // Los tres puntos de la tabla de la bomba muestran la curva nominal.
        const double s = velocidad;
        // Speed is forced to 1 so `Altura` and `CaudalDeDiseno` work on the nominal curve, then
        // restored before the tangent is taken at the actual speed.
        velocidad = 1.0;
        const double qd = CaudalDeDiseno();
        // `puntosCurva` keeps the points as given, so a single design point (q, h) has its
        // zero-head flow at 2q.
        const double qMax = puntosCurva.back().first * (puntosCurva.size() == 1 ? 2.0 : 1.0);
        if (forma == TFormaCurva::Potencial && puntosCurva.size() == 1)
        {
            // Los tres puntos que definen la curva, exactos: el redondeo de
            // a − b·Q^c en 2·Q₁ no es siempre el mismo cero.
            SetPuntos(coefA, 0.0, puntosCurva[0].second, qd, 0.0, qMax);
        }
        else if (forma == TFormaCurva::Potencial)
        {
            SetPuntos(coefA, 0.0, puntosCurva[1].second, qd, puntosCurva[2].second, qMax);
        }
        else
        {
            // Piecewise curves record the shutoff head, the head at the design flow and the last
            // point.
            SetPuntos(Altura(0.0), 0.0, Altura(qd), qd, puntosCurva.back().second, qMax);
        }
        velocidad = s;
        Linealizar(qd);
    }
}

void TBomba::SetVelocidad(double s)
{
    if (!std::isfinite(s) || s < 0.0)
    {
        throw TExcepcion("[TBomba.SetVelocidad]:\nLa velocidad relativa de la bomba " + GetID()
                         + " debe ser un número mayor o igual que 0");
    }
    // A parabola is rescaled with beta times s and gamma times s², keeping alpha. For example,
    // nominal (−1, 0, 10) at s = 0.5 gives (−1, 0, 2.5). Other shapes only store the speed, with
    // no new linearization.
    if (forma == TFormaCurva::Parabola && s != velocidad)
    {
        // A la velocidad nominal, los coeficientes en uso son los nominales
        // (pueden haberse dado a mano); a otra, la parábola escalada.
        if (velocidad == 1.0)
        {
            // Leaving speed 1 first saves the active coefficients as nominal, so hand-set values
            // survive the rescale.
            alphaNominal = alpha;
            betaNominal = beta;
            gammaNominal = gamma;
        }
        alpha = alphaNominal;
        beta = s * betaNominal;
        gamma = s * s * gammaNominal;
    }
    velocidad = s;
}

TCurvaBomba TBomba::Curva() const
{
    // The span views `puntosCurva`, so the result is valid only while this pump lives and its
    // points are not reassigned.
    return {.forma = forma,
            .velocidad = velocidad,
            .alpha = alpha,
            .beta = beta,
            .gamma = gamma,
            .alphaNominal = alphaNominal,
            .betaNominal = betaNominal,
            .gammaNominal = gammaNominal,
            .coefA = coefA,
            .coefB = coefB,
            .coefC = coefC,
            .puntos = puntosCurva};
}

double TBomba::Altura(double q) const
{
    return Curva().Altura(q);
}

double TBomba::CaudalDeDiseno() const
{
    // With no points, including every parabola pump, the design flow is 0.
    if (puntosCurva.empty())
    {
        return 0.0;
    }
    if (forma == TFormaCurva::Potencial)
    {
        return puntosCurva.size() == 1 ? puntosCurva.front().first : puntosCurva[1].first;
    }
    // Piecewise curves use the midpoint of the first and last flows; for example, 0 and 0.3 give
    // 0.15.
    return (puntosCurva.front().first + puntosCurva.back().first) / 2.0;
}

double TBomba::AlturaDeCierre() const
{
    // The shutoff head goes through `CabezaCurva`, so a parabola at nominal speed uses the stored
    // gamma.
    return CabezaCurva(0.0);
}

void TBomba::Linealizar(double q)
{
    // The tangent overwrites the active coefficients in place.
    Tangente(q, alpha, beta, gamma);
}

void TBomba::Tangente(double q, double& a, double& b, double& g) const
{
    Curva().Tangente(q, a, b, g);
}

TSeriesPaso TBomba::GuardarSeries() const
{
    TSeriesPaso s = TTubo::GuardarSeries();
    // The head goes after the `TTubo` series as a one-element entry, the layout `RestaurarSeries`
    // expects.
    s.push_back({cabeza});
    return s;
}

void TBomba::RestaurarSeries(TSeriesPaso&& s)
{
    // Exactly two entries are required, so the `TTubo` part must be a single entry. The head entry
    // is removed before that part is passed on.
    Asegurar(s.size() == 2 && s[1].size() == 1, "Series de bomba no válidas", "Logica/Bomba");
    cabeza = s[1][0];
    s.pop_back();
    TTubo::RestaurarSeries(std::move(s));
}
