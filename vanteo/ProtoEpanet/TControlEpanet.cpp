/*
 * Wraps the loaded toolkit functions with project state and unit conversion. The library loads on
 * the first call through F(). Abrir opens an input file, and then Resolver, PasoEPS or PasoDiseno
 * solve it, while the getters read results by toolkit index. abierto, hidraulicaAbierta and reloj
 * track the open project, the hydraulic session and the toolkit clock. Cerrar resets them and also
 * runs from the destructor. Values read are scaled by their key's factor to SI and rounded to
 * seven decimals, and return codes above 100 throw.
 */
#include "ProtoEpanet/TControlEpanet.h"

#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/THidraulica.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"

#include <cmath>
#include <map>

namespace
{
constexpr const char* kUnidad = "ProtoEpanet/ControlEpanet";
// Caps the number of hydraulic periods run inside one PasoEPS call.
constexpr int kMaxAvances = 1000000; // tope de períodos cortos entre dos pasos

struct TClave
{
    int codigo;
    double factor;
};

// Maps each key to a toolkit link property code and a factor to SI units. A factor of 0.001 turns
// mm into m and L/s into m³/s.
const std::map<std::string, TClave>& ClavesLink()
{
    static const std::map<std::string, TClave> claves{
        {"DIAMETRO", {0, 0.001}},
        {"LONGITUD", {1, 1.0}},
        {"RUGOSIDAD", {2, 1.0}},
        {"COEF_MENORES", {3, 1.0}},
        {"CAUDAL", {8, 0.001}},
        {"VELOCIDAD", {9, 1.0}},
        {"PERDIDAS_TOTALES", {10, 1.0}},
        {"FACTOR_FRICCION", {TControlEpanet::kCodigoCalculado, 1.0}}};
    return claves;
}

const std::map<std::string, TClave>& ClavesNodo()
{
    // PRESION is read in m of water and multiplied by kPascalesPorMetroAgua to give Pa.
    // CONCENTRACION and TRAZADOR both read code 12.
    static const std::map<std::string, TClave> claves{{"Z", {0, 1.0}},
                                                      {"DEMANDA_BASE", {1, 0.001}},
                                                      {"Coeficiente_Emisor", {3, 1.0}},
                                                      {"DEMANDA_ACTUAL", {9, 0.001}},
                                                      {"LGH", {10, 1.0}},
                                                      {"PRESION", {11, kPascalesPorMetroAgua}},
                                                      {"CONCENTRACION", {12, 1.0}},
                                                      {"TRAZADOR", {12, 1.0}}};
    return claves;
}

TClave Buscar(const std::map<std::string, TClave>& tabla, const std::string& clave)
{
    const auto it = tabla.find(clave);
    // An unknown key yields code -1, which the getters reject with an exception.
    return it == tabla.end() ? TClave{-1, 1.0} : it->second;
}

// Errores del toolkit: códigos mayores que 100; los demás son avisos.
void Comprobar(int codigo)
{
    if (codigo > 100)
    {
        throw AssertionException("Code = " + std::to_string(codigo), kUnidad);
    }
}

double Redondear7(double v)
{
    // Rounds to seven decimals, which trims single-precision noise. For example, 0.12345678
    // becomes 1234567.8, rounds to 1234568, and gives 0.1234568.
    return std::round(v * 1e7) / 1e7;
}
} // namespace

TControlEpanet::TControlEpanet(std::string ruta)
    : rutaBiblioteca(std::move(ruta))
{
}

TControlEpanet::~TControlEpanet()
{
    Cerrar();
}

const TFuncionesEpanet& TControlEpanet::F()
{
    if (!biblioteca)
    {
        // An empty path defers to TBibliotecaEpanet::RutaPorOmision.
        biblioteca = std::make_unique<TBibliotecaEpanet>(
            rutaBiblioteca.empty() ? TBibliotecaEpanet::RutaPorOmision() : rutaBiblioteca);
    }
    return biblioteca->Funciones();
}

int TControlEpanet::CodigoLink(const std::string& clave)
{
    return Buscar(ClavesLink(), clave).codigo;
}

int TControlEpanet::CodigoNodo(const std::string& clave)
{
    return Buscar(ClavesNodo(), clave).codigo;
}

void TControlEpanet::Abrir(const std::string& inp, const std::string& rpt)
{
    try
    {
        // F() runs before Cerrar, so a library that fails to load throws before any project state
        // changes.
        const auto& f = F();
        Cerrar();
        const int codigo = f.ENopen(inp.c_str(), rpt.c_str(), "");
        // Every attempt is counted, including failed ones.
        ++contadores.aperturas;
        if (codigo > 100)
        {
            f.ENclose(); // el toolkit puede quedar a medio abrir
            Comprobar(codigo);
        }
        // reloj restarts at 0 because the new project has not been run yet.
        abierto = true;
        hidraulicaAbierta = false;
        reloj = 0;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlEpanet.Abrir]");
    }
}

void TControlEpanet::Cerrar() noexcept
{
    if (abierto && biblioteca)
    {
        // The return code is ignored so that Cerrar stays noexcept. Without a loaded library, no
        // project could have been opened.
        biblioteca->Funciones().ENclose();
        ++contadores.cierres;
    }
    // The flags are cleared even when nothing was open, so Cerrar can be called repeatedly.
    abierto = false;
    hidraulicaAbierta = false;
}

void TControlEpanet::Resolver()
{
    Asegurar(abierto, "El proyecto de EPANET no está abierto", kUnidad);
    Comprobar(F().ENsolveH());
}

void TControlEpanet::PasoEPS(int paso, long deltaSegundos)
{
    Asegurar(abierto, "El proyecto de EPANET no está abierto", kUnidad);
    const auto& f = F();
    if (paso == 0)
    {
        // Step 0 opens the hydraulic session, initializes it and runs the first period at clock 0,
        // counting one advance.
        Comprobar(f.ENopenH());
        hidraulicaAbierta = true;
        Comprobar(f.ENinitH(0));
        Comprobar(f.ENrunH(&reloj));
        ++contadores.avances;
        return;
    }
    Asegurar(hidraulicaAbierta, "La hidráulica de EPANET no está iniciada", kUnidad);
    // The target is the absolute toolkit time. For example, with a delta of 900 s, step 3 targets
    // 2700 s.
    const long objetivo = static_cast<long>(paso) * deltaSegundos;
    // Each ENnextH and ENrunH pair moves to the next hydraulic event, which can fall between
    // steps. For example, the clock may go 1800, 2400 and then 2700 before reaching step 3.
    for (int i = 0; i < kMaxAvances && reloj < objetivo; ++i)
    {
        long siguiente = 0;
        Comprobar(f.ENnextH(&siguiente));
        // A zero time to the next event means the toolkit has reached the end of its duration.
        if (siguiente <= 0)
        {
            throw AssertionException(
                "El toolkit terminó la simulación antes del paso " + std::to_string(paso), kUnidad);
        }
        Comprobar(f.ENrunH(&reloj));
        ++contadores.avances;
    }
    // The clock has to land exactly on the step. Overshooting it, or hitting kMaxAvances, throws.
    Asegurar(reloj == objetivo,
             "El reloj del toolkit (" + std::to_string(reloj) + " s) no coincide con el paso "
                 + std::to_string(paso),
             kUnidad);
}

void TControlEpanet::PasoDiseno(int tipo)
{
    Asegurar(tipo >= 2 && tipo <= 4, "Tipo de cálculo de diseño no válido", kUnidad);
    Asegurar(abierto, "El proyecto de EPANET no está abierto", kUnidad);
    const auto& f = F();
    if (tipo == 2)
    {
        Comprobar(f.ENopenH());
        hidraulicaAbierta = true;
    }
    // Types 3 and 4 reinitialize the hydraulics already opened by type 2 and solve one period with
    // the diameters set since then.
    Comprobar(f.ENinitH(0));
    Comprobar(f.ENrunH(&reloj));
    ++contadores.avances;
}

double TControlEpanet::GetLGH(int i)
{
    return GetValorNodo(i, "LGH");
}

double TControlEpanet::GetValorLink(int i, const std::string& clave)
{
    const TClave c = Buscar(ClavesLink(), clave);
    if (c.codigo == kCodigoCalculado)
    {
        // FACTOR_FRICCION has no toolkit code and is computed from other link values.
        return FactorFriccion(i);
    }
    if (c.codigo < 0)
    {
        throw AssertionException("Code = " + std::to_string(c.codigo), kUnidad);
    }
    float v = 0.0f;
    Comprobar(F().ENgetlinkvalue(i, c.codigo, &v));
    return Redondear7(static_cast<double>(v) * c.factor);
}

double TControlEpanet::FactorFriccion(int i)
{
    // Diámetro en m (ya redondeado a siete decimales) y rugosidad en m: el
    // archivo que escribe el programa la lleva en mm.
    const double d = GetValorLink(i, "DIAMETRO");
    // Roughness is read with factor 1, so it is in the file's mm and is scaled to m here.
    const double ks = GetValorLink(i, "RUGOSIDAD") * 0.001;
    // This is the Reynolds number from |v| d / viscosity. For example, 1 m/s in a 0.1 m pipe at
    // 1e-6 m²/s gives 1e5.
    const double re =
        std::fabs(GetValorLink(i, "VELOCIDAD") * d / THidraulica::Instance().GetViscosidad());
    // The negated comparison also sends a NaN Reynolds number to the zero result.
    if (!(re > 0.0) || !(d > 0.0))
    {
        return 0.0; // sin caudal no hay fricción
    }
    const double f = THidraulica::factorDeFriccionSJ(d, ks, re);
    Asegurar(std::isfinite(f),
             "El factor de fricción del enlace " + std::to_string(i) + " no es finito", kUnidad);
    return f;
}

double TControlEpanet::GetValorNodo(int i, const std::string& clave)
{
    const TClave c = Buscar(ClavesNodo(), clave);
    if (c.codigo < 0)
    {
        throw AssertionException("Code = " + std::to_string(c.codigo), kUnidad);
    }
    float v = 0.0f;
    Comprobar(F().ENgetnodevalue(i, c.codigo, &v));
    return Redondear7(static_cast<double>(v) * c.factor);
}

double TControlEpanet::GetValor(int i, const std::string& tipoObjeto, const std::string& clave)
{
    if (tipoObjeto == "TUBO")
    {
        return GetValorLink(i, clave);
    }
    if (tipoObjeto == "NODO" || tipoObjeto == "EMBALSE")
    {
        return GetValorNodo(i, clave);
    }
    throw TExcepcion(tipoObjeto + " NO es un tipo Válido");
}

void TControlEpanet::SetDiametro(int i, double d)
{
    // Code 0 is the diameter, in mm in the toolkit, so 0.15 m is sent as 150.
    const int codigo = F().ENsetlinkvalue(i, 0, static_cast<float>(d * 1000.0));
    if (codigo > 100)
    {
        throw AssertionException("Code = " + std::to_string(codigo)
                                     + "\nIndex = " + std::to_string(i)
                                     + "\nDiametro = " + FormatearNumero(d * 1000.0),
                                 kUnidad);
    }
}

int TControlEpanet::IndicePatron(const std::string& idPatron)
{
    int indice = 0;
    // The call has to succeed and return a positive index, because index 0 means the pattern is
    // absent.
    Asegurar(F().ENgetpatternindex(idPatron.c_str(), &indice) == 0 && indice > 0,
             "El patrón " + idPatron + " no está en el archivo", kUnidad);
    return indice;
}

long TControlEpanet::ParametroTiempo(int codigo)
{
    long v = 0;
    Asegurar(F().ENgettimeparam(codigo, &v) == 0, "Parámetro de tiempo no disponible", kUnidad);
    return v;
}

int TControlEpanet::NumeroPeriodos(const std::string& idPatron)
{
    int n = 0;
    Asegurar(F().ENgetpatternlen(IndicePatron(idPatron), &n) == 0 && n >= 0,
             "No se pudo leer la longitud del patrón " + idPatron, kUnidad);
    return n;
}

std::vector<double> TControlEpanet::HorasPatron(const std::string& idPatron)
{
    const int n = NumeroPeriodos(idPatron);
    // Time parameter 3 is the pattern timestep in seconds, the same value PasoPatrones returns.
    const long paso = ParametroTiempo(3); // segundos
    std::vector<double> horas;
    horas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        // Minutes from the pattern start, floored to whole minutes. For example, a 3600 s step
        // gives 0, 60, 120 and so on.
        horas.push_back(std::floor(static_cast<double>(i) * static_cast<double>(paso) / 60.0));
    }
    return horas;
}

std::vector<double> TControlEpanet::ValoresPatron(const std::string& idPatron)
{
    const int indice = IndicePatron(idPatron);
    const int n = NumeroPeriodos(idPatron);
    std::vector<double> valores;
    valores.reserve(static_cast<std::size_t>(n));
    // Toolkit pattern periods are 1-based.
    for (int i = 1; i <= n; ++i)
    {
        float v = 0.0f;
        Asegurar(F().ENgetpatternvalue(indice, i, &v) == 0, "No se pudo leer el patrón " + idPatron,
                 kUnidad);
        valores.push_back(Redondear7(static_cast<double>(v)));
    }
    return valores;
}
