#include "Logica/TBomba.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/THidraulica.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <cmath>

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
    return kDensidadAgua * h.GetDensidadRelativa() * h.GetGravedad();
}

double TBomba::CabezaPotencia(double q, double pesoEspecifico) const
{
    return q > 0.0 ? potencia / (pesoEspecifico * q) : 0.0;
}

void TBomba::CalcularCoeficientes()
{
    if (EsDePotencia())
    {
        alpha = 0.0;
        beta = 0.0;
        gamma = 0.0;
        return;
    }
    try
    {
        const std::string id = GetID();
        for (const double v : {h1, q1, h2, q2, h3, q3})
        {
            if (!std::isfinite(v))
            {
                throw TExcepcion("Los puntos de la curva cabeza - caudal de la bomba " + id
                                 + " deben ser números válidos");
            }
        }
        const bool falta1 = h1 == 0.0 && q1 == 0.0;
        const bool falta2 = h2 == 0.0 && q2 == 0.0;
        const bool falta3 = h3 == 0.0 && q3 == 0.0;
        const std::string m1 = "Falta un punto de la curva cabeza - caudal de la bomba " + id;
        const std::string m2 = "Faltan dos puntos de la curva cabeza - caudal de la bomba " + id;
        const std::string m3 = "Faltan los puntos de la curva cabeza - caudal de la bomba " + id;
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

        for (const auto& p : pares)
        {
            if (p.a == 0.0 && p.b == 0.0)
            {
                throw TExcepcion(std::string(p.texto) + " de la bomba " + id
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
            throw TExcepcion("La matriz de la curva de la bomba " + id + " es singular");
        }
        double r[3];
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
                throw TExcepcion("La matriz de la curva de la bomba " + id + " es singular");
            }
        }
        alpha = r[0];
        beta = r[1];
        gamma = r[2];
    }
    catch (const std::exception& e)
    {
        throw TExcepcion("Imposible calcular los coeficientes de la bomba " + GetID() + "\n"
                         + MensajeDe(e));
    }
}

void TBomba::ActualizarCabeza(int t)
{
    const double q = GetCaudalEn(t);
    cabeza =
        EsDePotencia() ? CabezaPotencia(q, PesoEspecifico()) : alpha * q * q + beta * q + gamma;
}

double* TBomba::Campo(const std::string& v)
{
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
    return nullptr;
}

double TBomba::CabezaDePaso(int paso) const
{
    // La cabeza guardada es la del último paso calculado; la de cualquier paso es
    // H(Q) con el caudal de ese paso, lo mismo que anotó el cálculo en él.
    const double q = CaudalDePaso(paso);
    return EsDePotencia() ? CabezaPotencia(q, PesoEspecifico()) : alpha * q * q + beta * q + gamma;
}

double TBomba::GetValorVariable(const std::string& variable) const
{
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

std::unique_ptr<TTubo> TBomba::Clonar(const std::string& id, TGrafo& grafo) const
{
    auto b = std::make_unique<TBomba>(id, grafo, GetUnionIni()->GetID(), GetUnionFin()->GetID());
    CopiarTuboEn(*b);
    b->SetPuntos(h1, q1, h2, q2, h3, q3);
    b->alpha = alpha;
    b->beta = beta;
    b->gamma = gamma;
    b->cabeza = cabeza;
    b->potencia = potencia;
    return b;
}

TSeriesPaso TBomba::GuardarSeries() const
{
    TSeriesPaso s = TTubo::GuardarSeries();
    s.push_back({cabeza});
    return s;
}

void TBomba::RestaurarSeries(TSeriesPaso&& s)
{
    Asegurar(s.size() == 2 && s[1].size() == 1, "Series de bomba no válidas", "Logica/Bomba");
    cabeza = s[1][0];
    s.pop_back();
    TTubo::RestaurarSeries(std::move(s));
}
