/*
 * Keeps the rule base in an 882 × 4 text matrix. CargarReglas fills a fresh matrix row by row from
 * a tab-separated file and puts it in place only once the whole read succeeds. SetConjuntos turns
 * four input set names into a row index through the family tables and copies that row into
 * salidas.
 */
#include "CalibracionDifusa/TReglasLD.h"

#include "CalibracionDifusa/TFamiliasConjuntos.h"
#include "Comun/Excepciones.h"
#include "Comun/TTokenizer.h"
#include "Persistencia/TMyTextClass.h"
#include "Persistencia/TRAMMMatrix.h"

namespace
{
constexpr int columnasRegla = 4;

std::unique_ptr<TRAMMMatrix> ReglasVacias()
{
    auto m = std::make_unique<TRAMMMatrix>();
    m->SetColCount(columnasRegla);
    m->SetRowCount(TReglasLD::numReglas);
    return m;
}

// Linear search by name. The returned index is the set's order in its family table, which is what
// the rule numbering weights.
template <std::size_t N>
int Posicion(const std::array<TDefinicionConjunto, N>& tabla,
             const std::string& conjunto,
             const char* etiqueta)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (tabla[i].nombre == conjunto)
        {
            return static_cast<int>(i);
        }
    }
    throw TExcepcion(std::string(etiqueta) + "\nConjunto no valido");
}
} // namespace

TReglasLD::TReglasLD()
    : reglas(ReglasVacias())
{
}

TReglasLD::~TReglasLD() = default;

const TGenericMatrix& TReglasLD::GetMatriz() const
{
    return *reglas;
}

void TReglasLD::CargarReglas(const std::string& archivo)
{
    // Built aside, so any exception thrown below leaves the current rules untouched.
    auto nuevas = ReglasVacias();
    try
    {
        TMyTextClassRead lector(archivo);
        int regla = 0;
        while (!lector.Eof() && regla < numReglas)
        {
            const std::string& linea = lector.ReadLine();
            const TTokenizer valores(linea, TTokenizer::Modo::Exacto, "\t");
            // Only a line with no values at all is skipped, and it does not use up a rule number.
            if (valores.GetCount() == 0)
            {
                continue;
            }
            try
            {
                for (int c = 0; c < columnasRegla; ++c)
                {
                    nuevas->SetValue(c + 1, regla + 1, valores.GetToken(c));
                }
            }
            catch (...)
            {
                // Adds the file and line number to the inner message. The outer handler then puts
                // the method label in front, joined by a space.
                RelanzarConEtiqueta(archivo + ", línea " + std::to_string(lector.NumeroLinea())
                                    + ":");
            }
            ++regla;
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TReglasLD.CargarReglas]", " ");
    }
    reglas = std::move(nuevas);
}

int TReglasLD::GetPosVelocidad(const std::string& conjunto)
{
    return Posicion(TablasConjuntos::velocidad, conjunto, "[TReglasLD.GetPosVelocidad]");
}

int TReglasLD::GetPosDeltaQ(const std::string& conjunto)
{
    return Posicion(TablasConjuntos::deltaQ, conjunto, "[TReglasLD.GetPosDeltaQ]");
}

int TReglasLD::GetPosPresion(const std::string& conjunto)
{
    return Posicion(TablasConjuntos::presion, conjunto, "[TReglasLD.GetPosPresion]");
}

int TReglasLD::GetPosDeltaP(const std::string& conjunto)
{
    return Posicion(TablasConjuntos::deltaP, conjunto, "[TReglasLD.GetPosDeltaP]");
}

void TReglasLD::SetConjuntos(const std::string& conjuntoDeltaQ,
                             const std::string& conjuntoDeltaP,
                             const std::string& conjuntoPresion,
                             const std::string& conjuntoVelocidad)
{
    const int v = GetPosVelocidad(conjuntoVelocidad);
    const int q = GetPosDeltaQ(conjuntoDeltaQ);
    const int p = GetPosPresion(conjuntoPresion);
    const int d = GetPosDeltaP(conjuntoDeltaP);
    // Mixed-radix weights: 7 ΔP sets; 21 = 7 · 3 presión and ΔP pairs; 147 = 21 · 7 per velocity.
    // With 6 velocities the product is exactly 882, which is checked at compile time.
    constexpr int porP = static_cast<int>(TablasConjuntos::deltaP.size());
    constexpr int porQ = porP * static_cast<int>(TablasConjuntos::presion.size());
    constexpr int porV = porQ * static_cast<int>(TablasConjuntos::deltaQ.size());
    static_assert(porV * static_cast<int>(TablasConjuntos::velocidad.size()) == numReglas);
    // Example: VELBAJAP (3), DQ_BAJA (3), PREPOCOIMPORTANTE (1) and DP_REGULARN (2) give 441 + 63
    // + 7 + 2 = 513.
    const int regla = porV * v + porQ * q + porP * p + d; // 147·v + 21·q + 7·p + d

    // Rows count from 1, so rule r sits in row r + 1. The matrix cursor stays on that row after
    // the call.
    reglas->SetRow(regla + 1);
    for (int c = 0; c < columnasRegla; ++c)
    {
        salidas[static_cast<std::size_t>(c)] = reglas->GetValue(c + 1);
    }
    reglaActual = regla;
}
