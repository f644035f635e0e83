#include "ProtoEpanet/TIntercambioInp.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TControlRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TLectorControles.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "ProtoEpanet/TArchivoInp.h"
#include "ProtoEpanet/TCarpetaTemporal.h"
#include "ProtoEpanet/TControlEpanet.h"
#include "ProtoEpanet/TEscritorInp.h"
#include "Vertice/TUnion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace
{
using TFila = TArchivoInp::TFila;

// Viscosidad cinemática del agua a 20 °C con que el formato mide la relativa, m²/s.
constexpr double kViscosidadAgua20 = 1.0e-6;
constexpr double kPie = 0.3048; // m
// Rugosidad absoluta de un tubo cuyo archivo no la da (H-W, C-M), m.
constexpr double kRugosidadSinDato = 1e-4;

const std::vector<std::string>& TiposTramo()
{
    return CodigosArco();
}

const std::string& Campo(const TFila& fila, std::size_t i)
{
    static const std::string vacio;
    return i < fila.size() ? fila[i] : vacio;
}

double Numero(const TFila& fila, std::size_t i, double omision = 0.0)
{
    const std::string& t = Campo(fila, i);
    return t.empty() ? omision : LeerNumero(t);
}

bool Igual(const std::string& a, const char* b)
{
    return TArchivoInp::Mayusculas(a) == b;
}

void Escribir(const TControlRed& control,
              const TSimulacion& simulacion,
              const std::string& archivo,
              bool estatico)
{
    const THidraulica& h = THidraulica::Instance();
    const TEscritorInp escritor(control.GetPatrones(), simulacion,
                                h.GetEcuacionActual().GetCodigo(),
                                {h.GetViscosidad(), h.GetDensidadRelativa()});
    EscribirLineasTexto(
        archivo, escritor.Escribir(TVistaInp::DeRed(control.GetRedActual()), estatico).lineas);
}

// Número positivo y finito de una opción del archivo ("" da la omisión).
double OpcionPositiva(const TArchivoInp& inp, const char* clave, double omision)
{
    const std::string texto = inp.Opcion("OPTIONS", clave);
    if (texto.empty())
    {
        return omision;
    }
    const auto valor = IntentarLeerNumero(TArchivoInp::Dividir(texto).front());
    if (!valor || !std::isfinite(*valor) || *valor <= 0.0)
    {
        throw TExcepcion(std::string("La opción ") + clave
                         + " debe ser un número mayor que 0: " + texto);
    }
    return *valor;
}

// Horas de un tiempo del archivo ("0", "1.5", "6:30", "18:00:00"; "AM"/"PM" en
// el campo siguiente para una hora del reloj); vacío si no es un tiempo.
std::optional<double> Horas(const std::string& texto, const std::string& sufijo)
{
    double horas = 0.0;
    double escala = 1.0;
    std::size_t inicio = 0;
    for (int parte = 0; parte < 3 && inicio <= texto.size(); ++parte)
    {
        const std::size_t fin = std::min(texto.find(':', inicio), texto.size());
        const auto v = IntentarLeerNumero(texto.substr(inicio, fin - inicio));
        if (!v || !std::isfinite(*v) || *v < 0.0)
        {
            return std::nullopt;
        }
        horas += *v * escala;
        escala /= 60.0;
        inicio = fin + 1;
    }
    if (inicio <= texto.size())
    {
        return std::nullopt; // más de tres partes
    }
    const std::string s = TArchivoInp::Mayusculas(sufijo);
    if (s == "AM" || s == "PM")
    {
        horas = std::fmod(horas, 12.0) + (s == "PM" ? 12.0 : 0.0);
    }
    return horas;
}

// Segundos de una opción de tiempo de [TIMES]: "6:30[:15]", o un número con
// unidad opcional (SEC, MIN, HOURS, DAYS; horas si no la tiene), o una hora
// del reloj con AM/PM. Vacío si no es un tiempo.
std::optional<double> SegundosOpcion(const std::string& texto)
{
    const TFila campos = TArchivoInp::Dividir(texto);
    if (campos.empty() || campos.size() > 2)
    {
        return std::nullopt;
    }
    const std::string unidad = TArchivoInp::Mayusculas(Campo(campos, 1));
    if (unidad.empty() || unidad == "AM" || unidad == "PM"
        || campos[0].find(':') != std::string::npos)
    {
        const auto h = Horas(campos[0], unidad);
        if (!h || (!unidad.empty() && unidad != "AM" && unidad != "PM"))
        {
            return std::nullopt;
        }
        return *h * 3600.0;
    }
    const auto v = IntentarLeerNumero(campos[0]);
    if (!v || !std::isfinite(*v) || *v < 0.0)
    {
        return std::nullopt;
    }
    const auto empieza = [&unidad](const char* prefijo)
    {
        return unidad.rfind(prefijo, 0) == 0;
    };
    if (empieza("SEC"))
        return *v;
    if (empieza("MIN"))
        return *v * 60.0;
    if (empieza("HOUR"))
        return *v * 3600.0;
    if (empieza("DAY"))
        return *v * 86400.0;
    return std::nullopt;
}

// Opción de [TIMES] en segundos; la omisión si el archivo no la da.
double OpcionTiempo(const TArchivoInp& inp, const char* clave, double omision)
{
    const std::string texto = inp.Opcion("TIMES", clave);
    if (texto.empty())
    {
        return omision;
    }
    const auto s = SegundosOpcion(texto);
    if (!s)
    {
        throw TExcepcion(std::string("La opción ") + clave
                         + " de [TIMES] no es un tiempo: " + texto);
    }
    return *s;
}
} // namespace

TIntercambioInp::TIntercambioInp(TControlRed& control_,
                                 TControlVariable& variables_,
                                 TSimulacion& simulacion_)
    : control(&control_)
    , variables(&variables_)
    , simulacion(&simulacion_)
{
}

void TIntercambioInp::ExportarINP(const std::string& archivo) const
{
    Escribir(*control, *simulacion, archivo, false);
}

void TIntercambioInp::ExportarINPEstatico(const std::string& archivo) const
{
    Escribir(*control, *simulacion, archivo, true);
}

void TIntercambioInp::LoadUnitsFromInpString(const std::string& codigoArchivo) const
{
    static const std::map<std::string, std::string> caudales{
        {"LPS", "Lps"},         {"LPM", "L/Min"},         {"MLD", "MegaLitro/día"},
        {"CMH", "m^3/h"},       {"CMD", "m^3/día"},       {"CFS", "Pies^3/s"},
        {"GPM", "Galones/min"}, {"MGD", "MegaGalón/día"}, {"IMGD", "MegaGalónImperial/día"},
        {"AFD", "Acre-Pie/día"}};
    const std::string codigo = TArchivoInp::Mayusculas(std::string(Recortar(codigoArchivo)));
    const auto it = caudales.find(codigo);
    try
    {
        if (it == caudales.end())
        {
            throw TExcepcion(codigo + "NO es una unidad INP Válida");
        }
        // Primero el caudal: si el catálogo no tiene la unidad, nada cambia.
        variables->SetUnidad("NODO", "DEMANDA_BASE", it->second);
        variables->SetUnidad("VCC", "Q_OBJETIVO", it->second);
        variables->SetUnidad("VPG", "CAUDAL", it->second);
        const bool si = codigo == "LPS" || codigo == "LPM" || codigo == "MLD" || codigo == "CMH"
                        || codigo == "CMD";
        const std::string longitud = si ? "Metros" : "Pies";
        for (const std::string& tipo : TiposTramo())
        {
            variables->SetUnidad(tipo, "DIAMETRO", si ? "Milimetros" : "Pulgadas");
            variables->SetUnidad(tipo, "LONGITUD", longitud);
            variables->SetUnidad(tipo, "RUGOSIDAD", si ? "Milimetros" : "Milipies");
        }
        variables->SetUnidad("VRP", "P_OBJETIVO", si ? "M.C.A." : "PSI");
        variables->SetUnidad("VBP", "CAIDA_PRESION", si ? "M.C.A." : "PSI");
        variables->SetUnidad("VSP", "P_OBJETIVO", si ? "M.C.A." : "PSI");
        variables->SetUnidad("VPG", "PERDIDAS_TOTALES", longitud);
        variables->SetUnidad("BOMBA", "POTENCIA", si ? "Kilovatios" : "HP");
        // Cotas, cargas y niveles en la unidad de longitud del archivo.
        for (const char* tipo : {"UNION", "NODO", "EMBALSE", "TANQUE"})
        {
            variables->SetUnidad(tipo, "Z", longitud);
        }
        for (const char* v : {"LGH", "NIVEL_MAX", "NIVEL_MIN", "NIVEL_DESBORDAMIENTO"})
        {
            variables->SetUnidad("TANQUE", v, longitud);
        }
        variables->SetUnidad("EMBALSE", "LGH", longitud);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.LoadUnitsFromInpString]");
    }
}

TOpcionesInp TIntercambioInp::ImportarINP(const std::string& archivo) const
{
    try
    {
        return Importar(archivo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("Error al importar el archivo");
    }
}

TOpcionesInp TIntercambioInp::Importar(const std::string& archivo) const
{
    control->NuevaRed();
    const TArchivoInp inp = TArchivoInp::Leer(archivo);
    for (const char* s : {"JUNCTIONS", "PIPES"})
    {
        if (!inp.TieneFilas(s))
        {
            throw TExcepcion(std::string("No se pudo leer la tabla [") + s
                             + "]. Revise el archivo inp");
        }
    }
    TRed& red = control->GetRedActual();
    TControlVariable& var = *variables;
    std::vector<std::string> avisos;
    TOpcionesInp opciones;
    // La columna de rugosidad de [PIPES] es el coeficiente C de cada tubo con
    // H-W y la rugosidad absoluta con D-W; con C-M (n de Manning) no se usa.
    bool coeficientesHW = true;
    bool rugosidadAbsoluta = false;
    // Unidades de los EE. UU. (pies) o métricas.
    bool eeuu = false;

    // [OPTIONS]
    try
    {
        const std::string unidades = inp.Opcion("OPTIONS", "Units");
        const std::string codigo =
            TArchivoInp::Mayusculas(unidades.empty() ? std::string("GPM") : unidades);
        LoadUnitsFromInpString(codigo);
        const std::string perdidas = TArchivoInp::Mayusculas(inp.Opcion("OPTIONS", "Headloss"));
        if (perdidas.empty() || perdidas == "H-W")
        {
            opciones.ecuacion = "HAZEN-WILLIAMS";
        }
        else if (perdidas == "D-W")
        {
            opciones.ecuacion = "DARCY-WEISSBACH";
            coeficientesHW = false;
            rugosidadAbsoluta = true;
        }
        else if (perdidas == "C-M")
        {
            opciones.ecuacion = "HAZEN-WILLIAMS";
            coeficientesHW = false;
            avisos.push_back("El archivo usa la fórmula de pérdidas C-M, que el programa no tiene: "
                             "se calcula con Hazen-Williams y C = 130 en todos los tubos");
        }
        else
        {
            throw TExcepcion("Fórmula de pérdidas desconocida: " + perdidas);
        }
        // Viscosidad: un valor mayor que 1e-3 es relativa al agua a 20 °C (1e-6 m²/s);
        // uno menor, la viscosidad cinemática en las unidades del archivo.
        const double viscosidad = OpcionPositiva(inp, "Viscosity", 1.0);
        eeuu = codigo == "CFS" || codigo == "GPM" || codigo == "MGD" || codigo == "IMGD"
               || codigo == "AFD";
        opciones.viscosidad = viscosidad > 1e-3 ? viscosidad * kViscosidadAgua20
                                                : viscosidad * (eeuu ? kPie * kPie : 1.0);
        opciones.densidadRelativa = OpcionPositiva(inp, "Specific Gravity", 1.0);
    }
    catch (...)
    {
        RelanzarConEtiqueta("No se pudo importar la tabla [OPTIONS]");
    }

    // [TIMES]: la hora del reloj del comienzo, la duración y el intervalo de
    // los resultados.
    double inicioReloj = 0.0;
    double duracion = 0.0;
    double intervalo = 3600.0;
    double pasoHidraulico = 0.0;
    try
    {
        inicioReloj = std::fmod(OpcionTiempo(inp, "Start ClockTime", 0.0), 86400.0);
        pasoHidraulico = OpcionTiempo(inp, "Hydraulic Timestep", 0.0);
        duracion = OpcionTiempo(inp, "Duration", 0.0);
        intervalo =
            OpcionTiempo(inp, "Report Timestep", OpcionTiempo(inp, "Hydraulic Timestep", 3600.0));
        if (intervalo <= 0.0)
        {
            throw TExcepcion(
                "El intervalo de los resultados (Report Timestep) debe ser mayor que 0");
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("No se pudo importar la tabla [TIMES]");
    }

    // [PATTERNS]: los IDs del archivo y sus multiplicadores según el toolkit,
    // como patrones escalonados: cada multiplicador vale un paso de patrón y el
    // patrón se repite con la longitud que tiene en el archivo. En el modelo un
    // patrón se lee a la hora del reloj; en el archivo, a "Pattern Start" más el
    // tiempo de la corrida: los pasos se giran para que a la hora del reloj del
    // comienzo valga el multiplicador del instante 0 del archivo.
    TPatrones& patrones = control->GetPatrones();
    std::vector<std::string> ids;
    {
        std::unordered_set<std::string> vistos;
        for (const TFila& f : inp.Seccion("PATTERNS"))
        {
            if (vistos.insert(f[0]).second)
            {
                ids.push_back(f[0]);
            }
        }
    }
    std::unordered_map<std::string, std::vector<double>> valoresPatron;
    long pasoPatron = 3600;
    long inicioPatron = 0;
    int contador = 0;
    auto agregarPatron = [&](const std::string& id, const std::vector<double>& valores)
    {
        // El patrón constante "0" del programa (el que escribe la exportación)
        // vuelve como el que ya existe; otro "0" del archivo lo sustituye.
        if (patrones.Existe(id))
        {
            if (std::all_of(valores.begin(), valores.end(), [](double v) { return v == 1.0; }))
            {
                return;
            }
            patrones.GetPatron(id).Limpiar();
        }
        patrones.AgregarPatron(id, id);
        const long periodo = pasoPatron * static_cast<long>(valores.size());
        const long giro = std::lround(inicioReloj) - inicioPatron;
        for (std::size_t i = 0; i < valores.size(); ++i)
        {
            const long segundos =
                ((static_cast<long>(i) * pasoPatron + giro) % periodo + periodo) % periodo;
            patrones.AgregarMultiplicador(id, std::to_string(++contador), valores[i],
                                          static_cast<double>(segundos) / 60.0);
        }
        patrones.GetPatron(id).SetEscalonado(static_cast<double>(periodo) / 60.0);
    };
    if (!ids.empty())
    {
        try
        {
            TControlEpanet epanet;
            epanet.Abrir(archivo, TCarpetaTemporal::GetInstance().Ruta("rtemp.tmp"));
            pasoPatron = epanet.PasoPatrones();
            inicioPatron = epanet.InicioPatrones();
            if (pasoPatron <= 0 || inicioPatron < 0)
            {
                throw TExcepcion("Paso o inicio de patrones no válido");
            }
            for (const std::string& id : ids)
            {
                std::vector<double> valores = epanet.ValoresPatron(id);
                if (valores.empty())
                {
                    valores.push_back(1.0);
                }
                agregarPatron(id, valores);
                valoresPatron.emplace(id, std::move(valores));
            }
            epanet.Cerrar();
        }
        catch (...)
        {
            RelanzarConEtiqueta("Error al importar patrones");
        }
    }

    // [JUNCTIONS]: un patrón en blanco es el patrón por omisión del archivo.
    std::string patronOmision = inp.Opcion("OPTIONS", "Pattern");
    if (patronOmision.empty())
    {
        patronOmision = "1";
    }
    const std::string omision = patrones.Existe(patronOmision) ? patronOmision : "0";
    for (const TFila& f : inp.Seccion("JUNCTIONS"))
    {
        try
        {
            TNodo* n = red.AddNodo(f[0], 0.0, 0.0, var.ConvertirASI("UNION", "Z", Numero(f, 1)),
                                   var.ConvertirASI("NODO", "DEMANDA_BASE", Numero(f, 2)));
            const std::string& patron = Campo(f, 3);
            if (patron.empty())
            {
                n->SetPatron(omision);
            }
            else if (patrones.Existe(patron))
            {
                n->SetPatron(patron);
            }
            else
            {
                throw TExcepcion("El patrón " + patron + " no está en el archivo");
            }
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [JUNCTIONS] Id: " + f[0]);
        }
    }

    // [DEMANDS]: las demandas por categoría sustituyen a la de [JUNCTIONS]. El
    // modelo tiene una demanda y un patrón por nudo: las categorías se suman, y
    // si sus patrones difieren, el nudo toma un patrón nuevo cuyo multiplicador
    // en cada período es el de la suma (Σ qₖ·mₖ / Σ qₖ), compartido por los nudos
    // con las mismas categorías en la misma proporción. Si las demandas suman 0,
    // queda el patrón de la primera.
    {
        struct TCategoria
        {
            double q;
            std::string patron;
        };

        std::vector<std::string> orden;
        std::unordered_map<std::string, std::vector<TCategoria>> categorias;
        for (const TFila& f : inp.Seccion("DEMANDS"))
        {
            try
            {
                red.GetNodo(f[0]); // lanza si el nudo no existe
                const double q = var.ConvertirASI("NODO", "DEMANDA_BASE", Numero(f, 1));
                const std::string& patron = Campo(f, 2);
                if (!patron.empty() && !patrones.Existe(patron))
                {
                    throw TExcepcion("El patrón " + patron + " no está en el archivo");
                }
                auto [it, nuevo] = categorias.try_emplace(f[0]);
                if (nuevo)
                {
                    orden.push_back(f[0]);
                }
                it->second.push_back({q, patron.empty() ? omision : patron});
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se pudo importar la tabla [DEMANDS] Id: " + f[0]);
            }
        }
        const std::vector<double> constante{1.0};
        auto valoresDe = [&](const std::string& id) -> const std::vector<double>&
        {
            const auto it = valoresPatron.find(id);
            return it != valoresPatron.end() ? it->second : constante;
        };
        std::unordered_map<std::string, std::string> combinados; // clave → patrón
        int nudosCombinados = 0;
        int sumadosSinPatron = 0;
        for (const std::string& id : orden)
        {
            const std::vector<TCategoria>& cs = categorias.at(id);
            TNodo* n = red.GetNodo(id);
            double total = 0.0;
            bool mismoPatron = true;
            for (const TCategoria& c : cs)
            {
                total += c.q;
                mismoPatron = mismoPatron && c.patron == cs.front().patron;
            }
            n->SetDemandaBase(total);
            n->SetPatron(cs.front().patron);
            if (mismoPatron)
            {
                continue;
            }
            if (total == 0.0 || !std::isfinite(total))
            {
                ++sumadosSinPatron;
                continue;
            }
            std::size_t periodos = 1;
            std::string clave;
            for (const TCategoria& c : cs)
            {
                periodos = std::max(periodos, valoresDe(c.patron).size());
                clave += c.patron + '\x1f' + FormatearNumero(c.q / total) + '\x1e';
            }
            auto [it, nuevo] = combinados.try_emplace(clave);
            if (nuevo)
            {
                std::vector<double> valores(periodos, 0.0);
                for (std::size_t k = 0; k < periodos; ++k)
                {
                    for (const TCategoria& c : cs)
                    {
                        const std::vector<double>& v = valoresDe(c.patron);
                        valores[k] += c.q / total * v[k % v.size()];
                    }
                }
                std::string nombre;
                for (int i = static_cast<int>(combinados.size());; ++i)
                {
                    nombre = "COMB_" + std::to_string(i);
                    if (!patrones.Existe(nombre))
                    {
                        break;
                    }
                }
                agregarPatron(nombre, valores);
                it->second = nombre;
            }
            n->SetPatron(it->second);
            ++nudosCombinados;
        }
        if (nudosCombinados > 0)
        {
            avisos.push_back("Las categorías de demanda de " + std::to_string(nudosCombinados)
                             + " nudos se sumaron con " + std::to_string(combinados.size())
                             + " patrones nuevos (COMB_…) que combinan los suyos");
        }
        if (sumadosSinPatron > 0)
        {
            avisos.push_back("Las categorías de demanda de " + std::to_string(sumadosSinPatron)
                             + " nudos suman 0: quedan con el patrón de la primera");
        }
    }
    // Multiplicador global de demandas: se aplica a las demandas base.
    if (const std::string texto = inp.Opcion("OPTIONS", "Demand Multiplier"); !texto.empty())
    {
        const auto m = IntentarLeerNumero(TArchivoInp::Dividir(texto).front());
        if (!m || *m < 0)
        {
            throw TExcepcion(
                "No se pudo importar la tabla [OPTIONS]: multiplicador de demanda no válido: "
                + texto);
        }
        if (*m != 1.0)
        {
            for (int i = 1; i <= red.GetCountNodos(); ++i)
            {
                TNodo* n = red.GetNodo(i);
                n->SetDemandaBase(n->GetDemandaBase() * *m);
            }
            avisos.push_back(
                "Las demandas base se multiplicaron por el multiplicador de demanda del archivo ("
                + FormatearNumero(*m) + ")");
        }
    }

    // Un embalse con patrón de carga lo conserva con su carga base; su carga
    // es la del instante 0 (la del cálculo permanente).
    for (const TFila& f : inp.Seccion("RESERVOIRS"))
    {
        try
        {
            const double base = var.ConvertirASI("EMBALSE", "LGH", Numero(f, 1));
            double h = base;
            const std::string& patron = Campo(f, 2);
            if (!patron.empty())
            {
                const auto it = valoresPatron.find(patron);
                if (it == valoresPatron.end())
                {
                    throw TExcepcion("El patrón " + patron + " no está en el archivo");
                }
                const auto periodo = static_cast<std::size_t>(inicioPatron / pasoPatron);
                h *= it->second[periodo % it->second.size()];
            }
            TEmbalse* e = red.AddEmbalse(f[0], 0.0, 0.0, h, h);
            if (!patron.empty())
            {
                e->SetPatronCarga(patron, base);
            }
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [RESERVOIRS] Id : " + f[0]);
        }
    }

    for (const TFila& f : inp.Seccion("TANKS"))
    {
        try
        {
            const double z = var.ConvertirASI("UNION", "Z", Numero(f, 1));
            const double inicial = var.ConvertirASI("TANQUE", "LGH", Numero(f, 2));
            const double minimo = var.ConvertirASI("TANQUE", "NIVEL_MIN", Numero(f, 3));
            const double maximo = var.ConvertirASI("TANQUE", "NIVEL_MAX", Numero(f, 4));
            const double diametro = var.ConvertirASI("TANQUE", "LGH", Numero(f, 5));
            red.AddTanque(f[0], "ENTRADA", "0", "0", 0.0, 0.0, z);
            red.UpdateTanque(f[0], "ENTRADA", "0", 0.0, 0.0, z, z + inicial, 0.0, maximo, minimo,
                             maximo, 0.0);
            red.SetCilindro(f[0], diametro, maximo);
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [TANKS] Id : " + f[0]);
        }
    }

    int coordenadasSueltas = 0;
    for (const TFila& f : inp.Seccion("COORDINATES"))
    {
        try
        {
            if (!red.GetGrafo().ExisteUnion(f[0]))
            {
                ++coordenadasSueltas; // otras herramientas dejan coordenadas de nudos borrados
                continue;
            }
            TUnion* u = red.GetUnion(f[0]);
            u->SetX(Numero(f, 1));
            u->SetY(Numero(f, 2));
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [COORDINATES] Id : " + f[0]);
        }
    }

    for (const TFila& f : inp.Seccion("PIPES"))
    {
        try
        {
            // Sin rugosidad absoluta en el archivo el tubo toma 0.1 mm, la de un tubo
            // nuevo de fundición dúctil o plástico, por si se calcula con Darcy–Weisbach.
            const double rugosidad = rugosidadAbsoluta
                                         ? var.ConvertirASI("TUBO", "RUGOSIDAD", Numero(f, 5))
                                         : kRugosidadSinDato;
            TTubo* t = red.AddTubo(
                f[0], Campo(f, 1), Campo(f, 2), var.ConvertirASI("TUBO", "DIAMETRO", Numero(f, 4)),
                var.ConvertirASI("TUBO", "LONGITUD", Numero(f, 3)), rugosidad, Numero(f, 6));
            if (coeficientesHW)
            {
                t->SetCoeficienteHW(Numero(f, 5));
            }
            const std::string estado = TArchivoInp::Mayusculas(Campo(f, 7));
            if (estado == "CLOSED")
            {
                red.CerrarTubo(f[0]);
            }
            else if (estado == "CV")
            {
                red.AddValvula("CHEQUE", f[0]);
            }
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [PIPES] Id : " + f[0]);
        }
    }

    if (coordenadasSueltas > 0)
    {
        avisos.push_back("Se ignoran " + std::to_string(coordenadasSueltas)
                         + " filas de [COORDINATES] de nudos que no existen");
    }

    {
        int numero = 0;
        for (const TFila& f : inp.Seccion("LABELS"))
        {
            const std::string id = std::to_string(++numero);
            try
            {
                red.AddMarca(id, Campo(f, 2), Numero(f, 0), Numero(f, 1));
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se pudo importar la tabla [LABELS] Id : " + id);
            }
        }
    }

    std::unordered_map<std::string, std::vector<std::pair<double, double>>> curvas;
    for (const TFila& f : inp.Seccion("CURVES"))
    {
        try
        {
            curvas[f[0]].emplace_back(Numero(f, 1), Numero(f, 2));
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [CURVES] Id : " + f[0]);
        }
    }
    // Puntos de una curva en SI (caudal, pérdida) con las unidades de la válvula general.
    auto curvaSI = [&](const std::string& id)
    {
        const auto it = curvas.find(id);
        if (it == curvas.end())
        {
            throw TExcepcion("La curva " + id + " no está en el archivo");
        }
        const auto& puntos = it->second;
        std::vector<double> q;
        std::vector<double> h;
        for (const auto& [x, y] : puntos)
        {
            q.push_back(var.ConvertirASI("VPG", "CAUDAL", x));
            h.push_back(var.ConvertirASI("VPG", "PERDIDAS_TOTALES", y));
        }
        return std::pair{q, h};
    };

    static const std::map<std::string, std::string> tiposValvula{{"PRV", "VRP"}, {"FCV", "VCC"},
                                                                 {"TCV", "VRC"}, {"GPV", "VPG"},
                                                                 {"PBV", "VBP"}, {"PSV", "VSP"}};
    for (const TFila& f : inp.Seccion("VALVES"))
    {
        try
        {
            const auto it = tiposValvula.find(TArchivoInp::Mayusculas(Campo(f, 4)));
            const std::string tipo = it == tiposValvula.end() ? "TUBO" : it->second;
            const double d = var.ConvertirASI(tipo, "DIAMETRO", Numero(f, 3));
            const double l = var.ConvertirASI(tipo, "LONGITUD", 0.001);
            const double r = var.ConvertirASI(tipo, "RUGOSIDAD", 0.0001);
            const double km = Numero(f, 6);
            if (tipo == "TUBO")
            {
                // Tipo sin equivalente: un tubo corto y liso, calculable.
                red.AddTubo(f[0], Campo(f, 1), Campo(f, 2), d, l, r, km);
                avisos.push_back("La válvula " + f[0] + " de tipo " + Campo(f, 4)
                                 + " se importa como tubo");
                continue;
            }
            const TUnion* ini = red.GetUnion(Campo(f, 1));
            TValvula* v = red.AddValvula(tipo, {.id = f[0],
                                                .nodoInicial = Campo(f, 1),
                                                .nodoFinal = Campo(f, 2),
                                                .diametro = d,
                                                .longitud = l,
                                                .rugosidad = r,
                                                .coefMenores = km,
                                                .cota = ini != nullptr ? ini->GetZ() : 0.0,
                                                .posicion = 0.0});
            const std::string& ajuste = Campo(f, 5);
            if (tipo == "VRP")
            {
                v->SetValorVariable("P_OBJETIVO",
                                    var.ConvertirASI("VRP", "P_OBJETIVO", LeerNumero(ajuste)));
            }
            else if (tipo == "VSP")
            {
                v->SetValorVariable("P_OBJETIVO",
                                    var.ConvertirASI("VSP", "P_OBJETIVO", LeerNumero(ajuste)));
            }
            else if (tipo == "VBP")
            {
                v->SetValorVariable("CAIDA_PRESION",
                                    var.ConvertirASI("VBP", "CAIDA_PRESION", LeerNumero(ajuste)));
            }
            else if (tipo == "VCC")
            {
                v->SetValorVariable("Q_OBJETIVO",
                                    var.ConvertirASI("VCC", "Q_OBJETIVO", LeerNumero(ajuste)));
            }
            else if (tipo == "VPG")
            {
                const auto [q, h] = curvaSI(ajuste);
                const TParabolaRegresion p = RegresionCuadratica(q, h);
                red.UpdateValvulaVPG(f[0], p.alfa, p.beta, p.gamma);
            }
            else if (tipo == "VRC")
            {
                // Sin curva de apertura el coeficiente es el ajuste; la válvula
                // queda abierta del todo, o el cálculo la dejaría fuera como cerrada.
                v->SetValorVariable("COEF_MENORES", LeerNumero(ajuste) + v->GetCoefMenores());
                v->SetValorVariable("% APERTURA", 100.0);
            }
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [VALVES] Id : " + f[0]);
        }
    }

    // [PUMPS]: la curva con la forma del archivo (SI, una sola conversión): un
    // punto, o tres con el primero a caudal 0, la potencial; otra cantidad de
    // puntos, la poligonal; tres puntos que no empiezan en caudal 0 (los que
    // escribe este programa), su parábola. O potencia constante. Velocidad
    // relativa y patrón de velocidad si los tiene. Tramo corto y liso con el
    // diámetro del mayor tubo conectado.
    for (const TFila& f : inp.Seccion("PUMPS"))
    {
        try
        {
            double diametro = 0.0;
            for (const std::string& u : {Campo(f, 1), Campo(f, 2)})
            {
                if (const TUnion* un = red.GetUnion(u))
                {
                    for (const TArco* a : un->GetListaArcos())
                    {
                        if (const auto* t = dynamic_cast<const TTubo*>(a))
                        {
                            diametro = std::max(diametro, t->GetDiametro());
                        }
                    }
                }
            }
            if (diametro <= 0.0)
            {
                diametro = 0.3;
            }
            const double l = var.ConvertirASI("BOMBA", "LONGITUD", 0.001);
            const double r = var.ConvertirASI("BOMBA", "RUGOSIDAD", 0.0001);
            std::string curva;
            std::string potencia;
            std::string velocidad;
            std::string patronVelocidad;
            for (std::size_t i = 3; i + 1 < f.size(); i += 2)
            {
                if (Igual(f[i], "HEAD"))
                {
                    curva = f[i + 1];
                }
                else if (Igual(f[i], "POWER"))
                {
                    potencia = f[i + 1];
                }
                else if (Igual(f[i], "SPEED"))
                {
                    velocidad = f[i + 1];
                }
                else if (Igual(f[i], "PATTERN"))
                {
                    patronVelocidad = f[i + 1];
                }
            }
            // Velocidad y patrón de velocidad de la bomba creada.
            const auto velocidades = [&](TBomba* b)
            {
                if (!velocidad.empty())
                {
                    const auto s = IntentarLeerNumero(velocidad);
                    if (!s)
                    {
                        throw TExcepcion("La velocidad de la bomba " + f[0]
                                         + " no es un número: " + velocidad);
                    }
                    b->SetVelocidad(*s);
                }
                if (!patronVelocidad.empty())
                {
                    if (!patrones.Existe(patronVelocidad))
                    {
                        throw TExcepcion("El patrón " + patronVelocidad + " no está en el archivo");
                    }
                    b->SetPatronVelocidad(patronVelocidad);
                }
            };
            if (curva.empty() && !potencia.empty())
            {
                // Potencia constante: kW en los archivos métricos, HP en los de pies.
                const auto p = IntentarLeerNumero(potencia);
                if (!p || !std::isfinite(*p) || *p <= 0.0)
                {
                    throw TExcepcion("La potencia de la bomba " + f[0]
                                     + " debe ser un número mayor que 0: " + potencia);
                }
                TBomba* b = red.AddBomba(f[0], Campo(f, 1), Campo(f, 2), diametro, l, r, 0.0,
                                         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
                b->SetPotencia(var.ConvertirASI("BOMBA", "POTENCIA", *p));
                velocidades(b);
                continue;
            }
            if (curva.empty())
            {
                red.AddTubo(f[0], Campo(f, 1), Campo(f, 2), diametro, l, r, 0.0);
                avisos.push_back("La bomba " + f[0]
                                 + " no tiene curva de altura ni potencia: se importa como tubo");
                continue;
            }
            const auto [q, h] = curvaSI(curva);
            TBomba::TPuntos puntos;
            for (std::size_t i = 0; i < q.size(); ++i)
            {
                puntos.emplace_back(q[i], h[i]);
            }
            TBomba* b = nullptr;
            if (puntos.size() == 3 && puntos[0].first != 0.0)
            {
                b = red.AddBomba(f[0], Campo(f, 1), Campo(f, 2), diametro, l, r, 0.0,
                                 {h[0], q[0], h[1], q[1], h[2], q[2]});
            }
            else
            {
                b = red.AddBomba(f[0], Campo(f, 1), Campo(f, 2), diametro, l, r, 0.0,
                                 {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
                // La forma, antes de mover los puntos a la bomba.
                const auto forma = puntos.size() == 1 || puntos.size() == 3
                                       ? TBomba::TFormaCurva::Potencial
                                       : TBomba::TFormaCurva::Tramos;
                b->SetCurva(forma, std::move(puntos));
            }
            velocidades(b);
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo importar la tabla [PUMPS] Id : " + f[0]);
        }
    }

    // [CONTROLS] y [RULES]: todos los controles y reglas, en las unidades del
    // archivo, con los tipos de los elementos ya importados (antes de que una
    // reguladora abierta pase a válvula de regulación). Un error en cualquiera
    // rechaza la importación, con el número de línea del archivo.
    try
    {
        // Las unidades del usuario son ya las del archivo.
        const TUnidadesControles unidades = UnidadesDelUsuario(var);
        // El ajuste de una válvula de propósito general es una curva del archivo.
        std::map<std::string, TPuntosCurva> curvasValvulas;
        for (const auto& [id, puntos] : curvas)
        {
            const auto [caudales, perdidas] = curvaSI(id);
            TPuntosCurva& curva = curvasValvulas[id];
            for (std::size_t k = 0; k < caudales.size(); ++k)
            {
                curva.emplace_back(caudales[k], perdidas[k]);
            }
        }
        const TCatalogoRed catalogo(red, &curvasValvulas);
        red.GetControles() = TLectorControles(catalogo, unidades).Leer(inp.TextoControles());
    }
    catch (...)
    {
        RelanzarConEtiqueta("No se pudo importar [CONTROLS] y [RULES]");
    }

    // [STATUS] y los [CONTROLS] que actúan en el instante 0 (a la hora 0, a la
    // hora del reloj del inicio, o por el nivel inicial de un tanque) fijan el
    // estado del que parte el cálculo, en el orden del archivo (la corrida los
    // vuelve a aplicar, con los demás, desde los controles de la red).
    {
        std::unordered_map<std::string, double> nivelInicial; // unidades del archivo
        for (const TFila& f : inp.Seccion("TANKS"))
        {
            nivelInicial[f[0]] = Numero(f, 2);
        }
        // Reguladoras cuyo último estado es el fijo abierto, en orden de llegada.
        std::vector<std::string> abiertasFijas;
        std::unordered_set<std::string> esAbiertaFija;
        // Aplica "OPEN", "CLOSED" o un ajuste al enlace; false si el modelo no lo
        // recoge (ajuste de una TCV o de un tubo).
        auto aplicar = [&](const std::string& id, const std::string& valor)
        {
            if (!red.GetGrafo().ExisteArco(id))
            {
                throw TExcepcion("El enlace " + id + " no existe");
            }
            TTubo* t = red.GetTubo(id);
            TValvula* v = t->ComoValvula();
            const std::string tipo = v != nullptr ? v->GetTipo() : "";
            const bool reguladora =
                tipo == "VRP" || tipo == "VBP" || tipo == "VCC" || tipo == "VSP";
            const std::string estado = TArchivoInp::Mayusculas(valor);
            if (estado == "CLOSED")
            {
                t->SetEstado(false);
                esAbiertaFija.erase(id);
                return true;
            }
            if (estado == "OPEN")
            {
                t->SetEstado(true);
                if (reguladora && esAbiertaFija.insert(id).second)
                {
                    abiertasFijas.push_back(id);
                }
                return true;
            }
            if (tipo == "VPG")
            {
                // Su ajuste es una curva: lo aplica la corrida desde sus controles.
                return false;
            }
            const auto x = IntentarLeerNumero(valor);
            if (!x || !std::isfinite(*x))
            {
                throw TExcepcion("Estado o ajuste no válido: " + valor);
            }
            if (TBomba* b = t->ComoBomba())
            {
                // Velocidad relativa: 0 la detiene.
                b->SetVelocidad(*x);
                t->SetEstado(*x > 0.0);
                return true;
            }
            if (reguladora)
            {
                esAbiertaFija.erase(id);
                const std::string variable = tipo == "VRP" || tipo == "VSP" ? "P_OBJETIVO"
                                             : tipo == "VBP"                ? "CAIDA_PRESION"
                                                                            : "Q_OBJETIVO";
                v->SetValorVariable(variable, var.ConvertirASI(tipo, variable, *x));
                t->SetEstado(true);
                return true;
            }
            return false;
        };
        int estadosSinImportar = 0;
        for (const TFila& f : inp.Seccion("STATUS"))
        {
            try
            {
                estadosSinImportar += aplicar(f[0], Campo(f, 1)) ? 0 : 1;
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se pudo importar la tabla [STATUS] Id : " + f[0]);
            }
        }
        if (estadosSinImportar > 0)
        {
            avisos.push_back("De la sección [STATUS] no se importan "
                             + std::to_string(estadosSinImportar)
                             + " filas (ajustes que el modelo no tiene)");
        }

        const TFila reloj = TArchivoInp::Dividir(inp.Opcion("TIMES", "Start ClockTime"));
        const double inicio = reloj.empty() ? 0.0 : Horas(reloj[0], Campo(reloj, 1)).value_or(0.0);
        // Si la fila actúa en el instante 0: sí, no, o sin saberlo antes de calcular.
        enum class TInstanteCero
        {
            Actua,
            NoActua,
            Desconocido
        };
        auto actuaEnCero = [&](const TFila& f)
        {
            const std::string clave = TArchivoInp::Mayusculas(Campo(f, 4));
            if (clave == "TIME" || clave == "CLOCKTIME")
            {
                const auto h = Horas(Campo(f, 5), Campo(f, 6));
                if (!h)
                {
                    return TInstanteCero::Desconocido;
                }
                const double cero = clave == "TIME" ? 0.0 : inicio;
                return std::fabs(*h - cero) < 1e-9 ? TInstanteCero::Actua : TInstanteCero::NoActua;
            }
            const auto it = nivelInicial.find(Campo(f, 5));
            const std::string comparacion = TArchivoInp::Mayusculas(Campo(f, 6));
            const auto umbral = IntentarLeerNumero(Campo(f, 7));
            if (clave != "NODE" || it == nivelInicial.end() || !umbral
                || (comparacion != "ABOVE" && comparacion != "BELOW"))
            {
                return TInstanteCero::Desconocido;
            }
            // Un nivel igual al umbral ya lo cumple; uno que sólo se le acerca, no
            // (16.79968 no está "ABOVE 16.8").
            const bool cumple =
                comparacion == "ABOVE" ? it->second >= *umbral : it->second <= *umbral;
            return cumple ? TInstanteCero::Actua : TInstanteCero::NoActua;
        };
        for (const TFila& f : inp.Seccion("CONTROLS"))
        {
            try
            {
                const std::string conector = TArchivoInp::Mayusculas(Campo(f, 3));
                // Lo que actúa más tarde (o según presiones que aún no hay) queda
                // para la corrida.
                if (Igual(Campo(f, 0), "LINK") && (conector == "AT" || conector == "IF")
                    && actuaEnCero(f) == TInstanteCero::Actua)
                {
                    aplicar(Campo(f, 1), Campo(f, 2));
                }
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se pudo importar la tabla [CONTROLS] Id : " + Campo(f, 1));
            }
        }
        // Una reguladora con estado fijo abierto no regula: pasa a válvula de
        // regulación abierta del todo, con sólo su coeficiente de pérdidas. La
        // que nombra un control o una regla sigue siendo reguladora, porque
        // ellos pueden devolverle su consigna.
        int reguladorasAbiertas = 0;
        int reguladorasConControl = 0;
        for (const std::string& id : abiertasFijas)
        {
            if (!esAbiertaFija.contains(id))
            {
                continue;
            }
            if (red.GetControles().Nombra(id))
            {
                ++reguladorasConControl;
                continue;
            }
            red.DeleteValvula(id);
            TValvula* v = red.AddValvula("VRC", id);
            v->SetValorVariable("% APERTURA", 100.0);
            v->SetEstado(true);
            ++reguladorasAbiertas;
        }
        if (reguladorasConControl > 0)
        {
            avisos.push_back(std::to_string(reguladorasConControl)
                             + " válvulas reguladoras con estado fijo abierto siguen siendo "
                               "reguladoras porque las nombran controles o reglas");
        }
        if (reguladorasAbiertas > 0)
        {
            avisos.push_back(std::to_string(reguladorasAbiertas)
                             + " válvulas reguladoras tienen estado fijo abierto: se importan "
                               "como válvulas de regulación abiertas del todo");
        }
    }

    // [VERTICES] (tras todos los arcos, también de válvulas y bombas): agrupados por tubo en una
    // pasada; el k-ésimo de n toma la cota Z(ini) + k/n (Z(fin) − Z(ini)).
    {
        const auto& filas = inp.Seccion("VERTICES");
        std::unordered_map<std::string, std::vector<std::size_t>> porTubo;
        for (std::size_t i = 0; i < filas.size(); ++i)
        {
            porTubo[filas[i][0]].push_back(i);
        }
        std::vector<double> cotas(filas.size(), 0.0);
        for (const auto& [tuboID, indices] : porTubo)
        {
            if (!red.GetGrafo().ExisteArco(tuboID))
            {
                continue; // se informa abajo, con su número
            }
            const TTubo* t = red.GetTubo(tuboID);
            const double z0 = t->GetUnionIni()->GetZ();
            const double z1 = t->GetUnionFin()->GetZ();
            const double n = static_cast<double>(indices.size());
            for (std::size_t k = 0; k < indices.size(); ++k)
            {
                cotas[indices[k]] = z0 + static_cast<double>(k + 1) / n * (z1 - z0);
            }
        }
        for (std::size_t i = 0; i < filas.size(); ++i)
        {
            const std::string id = std::to_string(i + 1);
            try
            {
                const TFila& f = filas[i];
                if (!red.GetGrafo().ExisteArco(f[0]))
                {
                    throw TExcepcion("El tubo " + f[0] + " no existe");
                }
                red.AddVertice(id, f[0], var.ConvertirASI("UNION", "X", Numero(f, 1)),
                               var.ConvertirASI("UNION", "Y", Numero(f, 2)), cotas[i]);
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se pudo importar la tabla [VERTICES] Id : " + id);
            }
        }
    }

    // Los emisores de coeficiente 0 (la exportación escribe uno por nudo) no pierden nada.
    {
        std::size_t emisores = 0;
        for (const TFila& f : inp.Seccion("EMITTERS"))
        {
            const auto k = IntentarLeerNumero(Campo(f, 1));
            emisores += !k || *k != 0.0 ? 1 : 0;
        }
        if (emisores > 0)
        {
            avisos.push_back("La sección [EMITTERS] del archivo no se importa ("
                             + std::to_string(emisores) + " filas con coeficiente distinto de 0)");
        }
    }
    // La corrida, como la del archivo: comienzo, duración e intervalo (min).
    try
    {
        simulacion->SetDuracion(0.0);
        simulacion->SetDelta(intervalo / 60.0);
        simulacion->SetDuracion(duracion / 60.0);
        simulacion->SetInicio(inicioReloj / 60.0);
        simulacion->SetPasoHidraulico(std::max(0.0, pasoHidraulico) / 60.0);
    }
    catch (...)
    {
        RelanzarConEtiqueta("No se pudo importar la tabla [TIMES]");
    }
    for (const std::string& a : avisos)
    {
        Notificador().Notificar(TTipoMensaje::Aviso, "[TControlRed.ImportarINP] " + a);
    }
    return opciones;
}
