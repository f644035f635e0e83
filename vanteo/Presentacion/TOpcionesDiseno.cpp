/*
 * Turns the text of the design-option fields into checked values, hands them to the design control
 * reached through the facade, and returns the confirmation text each window shows. The local
 * helpers Numero, Entero and Metros throw TExcepcion naming the field, so a rejected entry stops
 * before anything is stored. Diameters move between screen units and metres with Factor: grid
 * cells are divided by it on the way in and active lists multiplied by it on the way out. Every
 * list that is stored goes through TArchivoDiametros::ComprobarLista first. Position 0 of
 * GetListaConjuntos is the default entry, so set i sits at position i + 1 and ElegirConjunto takes
 * that position.
 */
#include "Presentacion/TOpcionesDiseno.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Diseno/TArchivoDiametros.h"
#include "Diseno/TControlDiseno.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// Un número finito del campo; lanza con el nombre del campo.
double Numero(const std::string& texto, const std::string& campo)
{
    // The text is trimmed before parsing, so surrounding blanks are accepted; the error message
    // still quotes the text exactly as typed.
    const std::optional<double> v = IntentarLeerNumero(Recortar(texto));
    if (!v)
    {
        throw TExcepcion(campo + ": \"" + texto + "\" no es un número válido");
    }
    return *v;
}

// Reads a whole number and narrows it to int; the ±1,000,000,000 bound keeps the static_cast
// inside int range, so "3000000000" is rejected instead of wrapping.
int Entero(const std::string& texto, const std::string& campo)
{
    const std::optional<long long> v = IntentarLeerEntero(Recortar(texto));
    if (!v || *v < -1000000000LL || *v > 1000000000LL)
    {
        throw TExcepcion(campo + ": \"" + texto + "\" no es un número entero válido");
    }
    return static_cast<int>(*v);
}

// Las celdas de una rejilla de diámetros, en metros.
std::vector<double> Metros(const std::vector<std::string>& celdas, double factor)
{
    std::vector<double> v;
    v.reserve(celdas.size());
    for (const std::string& c : celdas)
    {
        // Checked before Numero so that an empty cell gets the "not all diameters" message rather
        // than the invalid-number one.
        if (Recortar(c).empty())
        {
            throw TExcepcion("No ingreso todos los diametros");
        }
        const double d = Numero(c, "Diámetro");
        // Written as a negated comparison so that zero, negatives and NaN are all rejected.
        if (!(d > 0.0))
        {
            throw TExcepcion("El diámetro " + FormatearNumero(d)
                             + " no es válido: debe ser un número mayor que 0");
        }
        // Screen unit to metres: 100 with factor 1000 gives 0.1 m, and 4 with the inches-per-metre
        // factor gives about 0.1016 m. The first bad cell throws, so no partial list is ever
        // returned.
        v.push_back(d / factor);
    }
    return v;
}
} // namespace

TOpcionesDiseno::TOpcionesDiseno(TControladora& fachada_)
    : fachada(fachada_)
{
}

TControlDiseno& TOpcionesDiseno::Diseno() const
{
    return fachada.GetControlDiseno();
}

std::string TOpcionesDiseno::Limpiar(const std::string& texto)
{
    std::string r = texto;
    // Tabs, CR and LF become blanks before trimming, so "A\tB\n" ends as "A B".
    std::replace_if(
        r.begin(), r.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return std::string(Recortar(r));
}

// ---- Superficie óptima ----

std::vector<std::string> TOpcionesDiseno::GetEcuaciones() const
{
    return fachada.GetEcuacionesFriccion();
}

std::string TOpcionesDiseno::GetEcuacionActual() const
{
    return fachada.GetEcuacionFriccion();
}

void TOpcionesDiseno::SetEcuacion(const std::string& id)
{
    fachada.SetEcuacionFriccion(id);
}

std::string TOpcionesDiseno::SetPresionMinima(const std::string& texto)
{
    // Numero throws before the facade call, so a bad text keeps the stored value; the reply reads
    // the value back from the control rather than echoing the input.
    fachada.SetPresionMinimaDiseno(Numero(texto, "Presión Mínima"));
    return "Presión Mínima = " + GetPresionMinimaTexto();
}

std::string TOpcionesDiseno::SetFlecha(const std::string& texto)
{
    const double f = Numero(texto, "Flecha");
    // Both bounds are inclusive: 0.5 and -0.5 pass, 0.51 is rejected.
    if (f < -0.5)
    {
        throw TExcepcion("La flecha debe ser superior a -0.5");
    }
    if (f > 0.5)
    {
        throw TExcepcion("La flecha debe ser menor a 0.5 (50%)");
    }
    Diseno().SetFlecha(f);
    // The stored value is a fraction shown as a percentage: 0.05 gives "Flecha = 5%".
    return "Flecha = " + FormatearNumero(f * 100.0) + "%";
}

std::string TOpcionesDiseno::GetPresionMinimaTexto() const
{
    return FormatearNumero(Diseno().GetPresionMinimaDiseno());
}

std::string TOpcionesDiseno::GetFlechaTexto() const
{
    return FormatearNumero(Diseno().GetFlecha());
}

// ---- Costo ----

std::string TOpcionesDiseno::SetCosto(const std::string& k, const std::string& x)
{
    // Both texts are parsed before anything is stored, so a bad exponent also leaves K unchanged.
    const double vk = Numero(k, "Coeficiente K");
    const double vx = Numero(x, "Exponente x");
    fachada.SetCoeficientesCosto(vk, vx);
    return "Coeficiente K = " + GetCoeficienteTexto() + "\nCoeficiente X = " + GetExponenteTexto();
}

std::string TOpcionesDiseno::GetCoeficienteTexto() const
{
    return FormatearNumero(Diseno().GetCoeficienteCosto());
}

std::string TOpcionesDiseno::GetExponenteTexto() const
{
    return FormatearNumero(Diseno().GetExponenteCosto());
}

double TOpcionesDiseno::CostoActual() const
{
    return fachada.CostoRed();
}

// ---- Diámetros comerciales ----

std::vector<std::string> TOpcionesDiseno::GetListaConjuntos() const
{
    // The default entry goes first so that list positions match the index ElegirConjunto takes.
    std::vector<std::string> r{kDeterminados};
    for (const TDiameterClass& c : Diseno().GetConjuntos())
    {
        r.push_back(c.GetID());
    }
    return r;
}

void TOpcionesDiseno::ElegirConjunto(int i)
{
    const auto& conjuntos = Diseno().GetConjuntos();
    // Zero and any negative index both restore the default list.
    if (i <= 0)
    {
        Diseno().ResetDiametrosComerciales();
        return;
    }
    // The upper bound counts the default entry: with three sets, i = 3 picks the last set and i =
    // 4 fails.
    Asegurar(i <= static_cast<int>(conjuntos.size()), "Conjunto = " + std::to_string(i),
             "Presentacion/OpcionesDiseno");
    const TDiameterClass& c = conjuntos[static_cast<std::size_t>(i - 1)];
    Diseno().SetDiametrosComerciales(TArchivoDiametros::ComprobarLista(
        c.GetDiametros(), "[TOpcionesDiseno.ElegirConjunto]:\nConjunto " + c.GetID() + ": "));
}

std::vector<double> TOpcionesDiseno::GetDiametrosActivos(bool pulgadas) const
{
    std::vector<double> v = Diseno().GetDiametrosComerciales();
    for (double& d : v)
    {
        // Metres to screen unit: 0.1 m becomes 100 mm.
        d *= Factor(pulgadas);
    }
    return v;
}

void TOpcionesDiseno::CheckN(int n, int m)
{
    // Only n > m throws; n equal to m is allowed.
    if (n > m)
    {
        throw TExcepcion("[TControlGUI.CheckN]\nN  = " + std::to_string(n)
                         + " debe ser menor o igual a M = " + std::to_string(m));
    }
}

std::string TOpcionesDiseno::AceptarDiametros(const std::vector<std::string>& celdas, bool pulgadas)
{
    // Metros converts and checks every cell before SetDiametrosComerciales runs, so a bad cell
    // leaves the active list as it was.
    Diseno().SetDiametrosComerciales(TArchivoDiametros::ComprobarLista(
        Metros(celdas, Factor(pulgadas)), "[TOpcionesDiseno.AceptarDiametros]:\n"));
    return "Diámetros Definidos!";
}

void TOpcionesDiseno::DiametrosPredeterminados()
{
    Diseno().ResetDiametrosComerciales();
}

std::string TOpcionesDiseno::MultiplicarCelda(const std::string& celda, double factor)
{
    const std::optional<double> v = IntentarLeerNumero(Recortar(celda));
    // The product is tested too, so a value that overflows to infinity when multiplied leaves the
    // cell unchanged; the original untrimmed text is returned.
    if (!v || !std::isfinite(*v * factor))
    {
        return celda;
    }
    return FormatearNumero(*v * factor);
}

// ---- Conjuntos ----

std::vector<double> TOpcionesDiseno::GetDiametrosConjunto(const std::string& id,
                                                          bool pulgadas) const
{
    // The first set whose ID matches wins; an unknown ID gives an empty list, as
    // GetDescripcionConjunto gives an empty text.
    for (const TDiameterClass& c : Diseno().GetConjuntos())
    {
        if (c.GetID() == id)
        {
            std::vector<double> v = c.GetDiametros();
            for (double& d : v)
            {
                d *= pulgadas ? TArchivoDiametros::kPulgadasPorMetro : 1000.0;
            }
            return v;
        }
    }
    return {};
}

std::string TOpcionesDiseno::GetDescripcionConjunto(const std::string& id) const
{
    for (const TDiameterClass& c : Diseno().GetConjuntos())
    {
        if (c.GetID() == id)
        {
            return c.GetDescripcion();
        }
    }
    return {};
}

void TOpcionesDiseno::GuardarConjunto(bool crear,
                                      const std::string& id,
                                      const std::string& descripcion,
                                      const std::vector<std::string>& celdas,
                                      bool pulgadas)
{
    // Cleaned before the emptiness test, so an ID made only of blanks or tabs counts as empty.
    const std::string i = Limpiar(id);
    const std::string d = Limpiar(descripcion);
    if (i.empty() || d.empty())
    {
        throw TExcepcion("Los campos no pueden estar vacios");
    }
    // Needed because Metros on an empty grid returns an empty list without throwing.
    if (celdas.empty())
    {
        throw TExcepcion("El número de diametros debe ser mayor a cero");
    }
    const std::vector<double> v = TArchivoDiametros::ComprobarLista(
        Metros(celdas, pulgadas ? TArchivoDiametros::kPulgadasPorMetro : 1000.0),
        "[TOpcionesDiseno.GuardarConjunto]:\n");
    if (crear)
    {
        Diseno().AddConjunto(i, d, v);
    }
    else
    {
        Diseno().UpdateConjunto(i, d, v);
    }
}

std::string TOpcionesDiseno::ExportarConjuntos(const std::string& nombre, bool pulgadas) const
{
    return TArchivoDiametros::Exportar(nombre, Diseno().GetConjuntos(), pulgadas);
}

int TOpcionesDiseno::ImportarConjuntos(const std::string& archivo)
{
    return TArchivoDiametros::Importar(archivo, Diseno().GetAproximer());
}

// ---- Diseño genético ----

TVO_ParamDisenoGenetico TOpcionesDiseno::LeerParametros(const TTextosDisenoGenetico& t)
{
    // The parameters start from their own defaults; numeroMejores in particular is never read from
    // the texts.
    TVO_ParamDisenoGenetico p;
    p.tamanoPoblacion = Entero(t.poblacion, "Tamaño de Población");
    if (p.tamanoPoblacion < p.numeroMejores)
    {
        throw TExcepcion("La población debe ser mayor o igual a "
                         + std::to_string(p.numeroMejores));
    }
    p.numeroGeneraciones = Entero(t.generaciones, "Número de Generaciones");
    if (p.numeroGeneraciones < 1)
    {
        throw TExcepcion("El número de generaciones debe ser mayor o igual a 1");
    }
    p.probabilidadMutacion = Numero(t.mutacion, "Probabilidad de Mutación");
    // Negated so that NaN also fails; 0 and 1 are both accepted.
    if (!(p.probabilidadMutacion >= 0.0 && p.probabilidadMutacion <= 1.0))
    {
        throw TExcepcion("La probabilidad de mutación debe estar entre 0 y 1");
    }
    // The weight is read as an integer, so "2.5" is rejected.
    p.pesoPresion = Entero(t.peso, "Costo Déficit Presión");
    if (p.pesoPresion < 0.0)
    {
        throw TExcepcion("El peso de la presión debe ser un número mayor o igual a 0");
    }
    p.probabilidadesSinEscalar = t.sinEscalar;
    // With unscaled probabilities the coefficient text is not parsed or checked, and
    // coeficienteReproduccion keeps its default.
    if (!t.sinEscalar)
    {
        p.coeficienteReproduccion = Numero(t.coeficiente, "Constante de Reproducción");
    }
    p.poblacionAleatoria = t.aleatoria;
    return p;
}
