/*
 * Holds the catalogues the input forms use. For each named magnitude it keeps a list of unit names
 * and the index selected at start. It also keeps a factor table that turns a value in any unit
 * into SI, a table of fluids with density and viscosity, and a default diameter list. Every lookup
 * is by exact string, and an unknown magnitude or unit throws TErrorFluvanta. The diameter helpers
 * assume a list sorted in ascending order, which ordenarYConvertir produces.
 */
#include "Nucleo/Unidades.h"

#include "base/TErrorFluvanta.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using Lista = std::vector<std::string>;

// nombre is what Magnitud matches; inicial is an index into *unidades.
struct TMagnitud
{
    std::string_view nombre;
    // Points at one of the static lists in this file, which live for the whole program.
    const Lista* unidades;
    int inicial;
};

const Lista LONGITUDES_CORTAS{"Milímetros", "Metros", "Pies", "Pulgadas", "Centímetros"};
const Lista LONGITUDES{"Metros",   "Kilómetros",  "Millas",    "Pies",
                       "Pulgadas", "Centímetros", "Milímetros"};
const Lista PRESIONES{"Metros de agua",
                      "Pulgadas de agua",
                      "Pascales",
                      "Kilopascales",
                      "Megapascales",
                      "Atmósferas",
                      "Bares",
                      "Psi",
                      "Torricellis",
                      "Milímetros de mercurio",
                      "Pulgadas de mercurio",
                      "Kilogramos/centímetro^2"};
const Lista DENSIDADES{"Kilogramo/metro^3", "Kilogramo/litro", "Slug/pie^3"};
const Lista VISCOSIDADES{"Pascal por segundo", "Libra por segundo/pie^2", "Gramo por segundo/cm^2"};
const Lista CAUDALES{"Litros por segundo", "Metro^3/segundo", "Metro^3/hora", "Pie^3/segundo"};
const Lista BOMBA_A{"Segundo^2/metro^5", "Segundo^2/pie^5"};
const Lista BOMBA_B{"Segundo/metro^2", "Segundo/pie^2"};
const Lista BOMBA_C{"Metros", "Pies"};

const std::vector<Unidades::TFluido> FLUIDOS{
    {"Agua a 5ºC", 1000, 0.001519},
    {"Agua a 10ºC", 999.7, 0.001308},
    {"Agua a 15ºC", 999.1, 0.00114},
    {"Agua a 20ºC", 998.2, 0.001005},
    {"Agua a 25ºC", 997.1, 0.000894},
    {"Agua a 30ºC", 995.7, 0.000801},
    {"Amoníaco a 20ºC", 608, 0.00022},
    {"Benzeno a 20ºC", 881, 0.000651},
    {"Tetracloruro de carbono a 20ºC", 1590, 0.000967},
    {"Etanol a 20ºC", 789, 0.0012},
    {"Freón 12", 1327, 0.000262},
    {"Glicol etílico a 20ºC", 1117, 0.0214},
    {"Gasolina a 20ºC", 680, 0.000292},
    {"Glicerina a 20ºC", 1260, 1.49},
    {"Queroseno a 20ºC", 804, 0.00192},
    {"Mercurio a 20ºC", 13550, 0.00156},
    {"Metanol a 20ºC", 791, 0.000598},
    {"Petróleo SAE 10W a 20", 870, 0.104},
    {"Petróleo SAE 10W30 a 20ºC", 876, 0.17},
    {"Petróleo SAE 30W a 20ºC", 891, 0.29},
    {"Petróleo SAE 50W a 20ºC", 902, 0.86},
    {"Agua de mar a 20ºC", 1025, 0.00107},
};

Lista ListaFluidos()
{
    Lista nombres;
    for (const auto& fluido : FLUIDOS)
    {
        nombres.push_back(fluido.nombre);
    }
    nombres.emplace_back(Unidades::FLUIDO_OTRO);
    return nombres;
}

// FLUIDOS is defined earlier in this file, so it is already initialised when this list is built.
// FLUIDO_OTRO is appended as the last entry.
const Lista NOMBRES_FLUIDOS = ListaFluidos();

// For Fluido, index 2 selects "Agua a 15ºC" in NOMBRES_FLUIDOS; every other magnitude starts at
// its first unit.
const TMagnitud MAGNITUDES[]{
    {"Diámetro", &LONGITUDES_CORTAS, 0},
    {"Rugosidad", &LONGITUDES_CORTAS, 0},
    {"Longitud", &LONGITUDES, 0},
    {"Cabeza", &PRESIONES, 0},
    {"Presión", &PRESIONES, 0},
    {"Densidad", &DENSIDADES, 0},
    {"Viscosidad", &VISCOSIDADES, 0},
    {"Caudal", &CAUDALES, 0},
    {"Bomba A", &BOMBA_A, 0},
    {"Bomba B", &BOMBA_B, 0},
    {"Bomba C", &BOMBA_C, 0},
    {"Fluido", &NOMBRES_FLUIDOS, 2},
};

const TMagnitud& Magnitud(std::string_view nombre)
{
    for (const auto& magnitud : MAGNITUDES)
    {
        if (magnitud.nombre == nombre)
        {
            return magnitud;
        }
    }
    // A magnitude name that is not in the table throws instead of returning.
    throw TErrorFluvanta("[Unidades]: magnitud desconocida: " + std::string(nombre));
}

// Presiones: primero a metros de agua, luego 9806 Pa por metro de agua.
constexpr double MCA = Unidades::PASCALES_POR_METRO_AGUA;

// Unit names are shared across magnitudes, so each name appears once. "Metros" serves lengths and
// pump coefficient C, "Pies" serves lengths and C, and "Pulgadas" serves short and long lengths.
// Lengths convert to metres, pressures to pascals, densities to kg/m³, viscosities to Pa·s and
// flows to m³/s.
const std::pair<std::string_view, double> FACTORES[]{
    // Longitudes
    {"Metros", 1.0},
    {"Pulgadas", 0.0254},
    {"Centímetros", 0.01},
    {"Pies", 0.3048},
    {"Milímetros", 0.001},
    {"Kilómetros", 1000.0},
    {"Millas", 1609.344},
    // Presiones y cabezas
    {"Pascales", 1.0},
    {"Metros de agua", MCA},
    {"Pulgadas de agua", 0.0254 * MCA},
    {"Kilopascales", 0.101978380583316 * MCA},
    {"Megapascales", 101.978380583316 * MCA},
    {"Atmósferas", 10.3329936143662 * MCA},
    {"Bares", 10.1978380582248 * MCA},
    {"Psi", 0.703116366181457 * MCA},
    {"Torricellis", 0.01359594923 * MCA},
    {"Milímetros de mercurio", 0.0135960023576355 * MCA},
    {"Pulgadas de mercurio", 0.344365660759373 * MCA},
    // kgf/cm² = 9.80665 N / 1e-4 m²
    {"Kilogramos/centímetro^2", 98066.5},
    // Densidades
    {"Kilogramo/metro^3", 1.0},
    {"Kilogramo/litro", 1000.0},
    {"Slug/pie^3", 515.4639},
    // Viscosidades dinámicas: lbf·s/pie² = 4.4482216 N / 0.09290304 m²;
    // gf·s/cm² = 0.00980665 N / 1e-4 m²
    {"Pascal por segundo", 1.0},
    {"Libra por segundo/pie^2", 47.880259},
    {"Gramo por segundo/cm^2", 98.0665},
    // Caudales
    {"Metro^3/segundo", 1.0},
    {"Litros por segundo", 0.001},
    {"Metro^3/hora", 1.0 / 3600.0},
    {"Pie^3/segundo", 0.028316846592},
    // Coeficientes de la curva de la bomba
    {"Segundo^2/metro^5", 1.0},
    {"Segundo^2/pie^5", 380.123909},
    {"Segundo/metro^2", 1.0},
    {"Segundo/pie^2", 10.7639104167097},
};

// Listed as is, with no unit factor applied; ordenarYConvertir is what sorts a list and scales it
// by a unit.
const EstructuraVector DIAMETROS_PROGRAMA{15,  20,  25,   50,   60,   75,  100, 150,
                                          200, 250, 300,  350,  400,  450, 500, 600,
                                          750, 900, 1050, 1200, 1500, 1800};
} // namespace

namespace Unidades
{
const std::vector<std::string>& Lista(std::string_view magnitud)
{
    return *Magnitud(magnitud).unidades;
}

int IndiceInicial(std::string_view magnitud)
{
    return Magnitud(magnitud).inicial;
}

double FactorASI(std::string_view unidad)
{
    // Linear search in which the first matching name wins.
    for (const auto& [nombre, factor] : FACTORES)
    {
        if (nombre == unidad)
        {
            return factor;
        }
    }
    throw TErrorFluvanta("[convertirASI]: unidad desconocida: " + std::string(unidad));
}

double ConvertirASI(std::string_view unidad, double valor)
{
    return valor * FactorASI(unidad);
}

const std::vector<TFluido>& Fluidos()
{
    return FLUIDOS;
}

const TFluido* BuscarFluido(std::string_view nombre)
{
    const auto it = std::find_if(FLUIDOS.begin(), FLUIDOS.end(),
                                 [&](const TFluido& f) { return f.nombre == nombre; });
    // Returns nullptr for names not in FLUIDOS, including FLUIDO_OTRO. The pointer refers to the
    // static table and stays valid.
    return it == FLUIDOS.end() ? nullptr : &*it;
}

const EstructuraVector& DiametrosDelPrograma()
{
    return DIAMETROS_PROGRAMA;
}

EstructuraVector ordenarYConvertir(EstructuraVector lista, std::string_view unidad)
{
    // Sorting comes before scaling, and a positive factor keeps the order. The list is taken by
    // value, so the caller's list is untouched.
    std::sort(lista.begin(), lista.end());
    const double factor = FactorASI(unidad);
    for (double& valor : lista)
    {
        valor *= factor;
    }
    return lista;
}

// Relies on ascending order. For 0.10, 0.15, 0.20 and x = 0.12 it returns 0.15; when every value
// is below x it returns -1.0.
double primerDiametroMayor(const EstructuraVector& lista, double x)
{
    for (const double valor : lista)
    {
        if (valor >= x)
        {
            return valor;
        }
    }
    return -1.0;
}

// Rejects an empty list and any value that is NaN, infinite or not positive; the order is not
// checked.
void ValidarDiametros(const EstructuraVector& lista)
{
    if (lista.empty())
    {
        throw TErrorFluvanta("Debe haber al menos un diámetro");
    }
    for (const double valor : lista)
    {
        if (!std::isfinite(valor) || valor <= 0.0)
        {
            throw TErrorFluvanta("Los diámetros deben ser números mayores a 0");
        }
    }
}
} // namespace Unidades
