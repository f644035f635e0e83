// Comparación del cálculo permanente por omisión con las soluciones de
// referencia de las redes .inp públicas (carpeta con NOMBRE.inp y
// ref/NOMBRE.tsv.gz).
//
// Cada red se importa por la fachada (como IMPORTAR INP en un guion), que fija
// la ecuación de la fórmula de pérdidas del archivo (D-W: "DARCY-WEISSBACH";
// H-W: "HAZEN-WILLIAMS", con el C de cada tubo) y su fluido (columna "ν 1e-6",
// m²/s por 1e-6), se calcula con "SPARSE_SOLVER" y se compara con la referencia
// en el instante 0: mayor |Δ carga| en las uniones (m; se dejan fuera los nudos
// aislados por arcos cerrados, cuya carga no está determinada) y mayor |Δ
// caudal| relativo al mayor caudal de la referencia, con el elemento de cada
// máximo. El caso calculado es el de la referencia: las demandas base por el
// multiplicador de su patrón en el instante 0 ("|dq|/qmax": la mayor diferencia
// de demanda de un nudo frente a la referencia, relativa a la mayor). La columna "C=130" da la
// parte de tubos de una red H-W con C = 130.
//
// Uso: comparar_referencias [carpeta] [RED ...]
//   carpeta    por omisión, la variable VANTEO_REDES o ../shared/networks junto
//              al repositorio
//   RED        sólo esas redes (nombre sin extensión)
//   --agua-de-referencia  gravedad 9.81456 m/s² (32.2 pies/s²) en lugar de la
//              del programa (9.8 m/s²): mide cuánto de la diferencia con
//              Darcy–Weisbach viene de la gravedad
//   --detalle N  las N mayores diferencias de carga (nudos) y de caudal (arcos)
//              de cada red, con el valor propio y el de la referencia; con
//              --periodo, también las N primeras horas-bomba en marcha o
//              paradas al revés que en la referencia
//   --curvas-de-referencia  cada bomba de curva que trabaja en la referencia
//              pasa por el punto de trabajo de la referencia (sus tres cargas
//              suben o bajan lo que la parábola difiere allí): mide cuánto de
//              la diferencia de una red con bombas viene del modelo de la curva
//   --convergencia-relativa TOL  prueba de convergencia Σ|ΔQ|/Σ|Q| < TOL en
//              lugar de la de siempre (TPruebaConvergencia::CambioRelativo)
//   --en-frio  cada paso del período extendido arranca como un cálculo suelto
//              (como antes de los pasos en caliente; para comparar)
//   --cargas CARPETA  cargas de otra corrida: la primera vez se escriben en
//              CARPETA/RED.cargas; después, cada red informa su mayor |Δ carga|
//              frente a ellas (el cambio de un arreglo en las redes que ya
//              convergían)
//   --periodo  en lugar de la tabla anterior, la del período extendido frente
//              a ref-eps/NOMBRE.eps.tsv.gz (por omisión, las doce redes con
//              tanques, bombas, controles o patrones): cada red se importa y
//              se corre 24 h con resultados cada hora con el calculador por
//              omisión. "tanques": parte de las horas de cada tanque con su
//              carga a menos de 0.10 m + 5 % de la oscilación de ese tanque en
//              la referencia; "bombas": parte de las horas-bomba en marcha o
//              paradas como en la referencia; "uniones": parte de las cargas de
//              las uniones a las 0, 6, 12, 18 y 24 h a menos de 1 % del rango
//              de cargas de la red más 0.10 m; con el peor elemento de cada una,
//              los cálculos hechos (pasos intermedios incluidos) y los que
//              avisaron de que no convergieron ("no conv.").
//   --sin-eventos  con --periodo: la red importada pierde sus controles y sus
//              reglas y sus patrones pasan a interpolados, así que se corre
//              paso a paso como antes de la corrida por eventos (para comparar).
//   --duracion-del-archivo  con --periodo: cada red se corre lo que dice su
//              archivo (hasta 240 h; 24 h si dice 0) en lugar de 24 h. Las
//              referencias sólo tienen 24 h: se comparan esas horas, y la
//              columna "no finitos" cuenta las cargas de uniones y tanques que
//              no son un número en cualquier hora de la corrida.
// La columna "i/v" da la mayor |Δ carga| tras exportar la red, volver a
// importarla y calcular. "tol m" es la tolerancia de cargas de la aceptación:
// 1 % de la mayor pérdida de carga de la red en la referencia (la mayor carga
// menos la menor) más 0.05 m; la de
// caudales es 0.5 % del mayor caudal. "acepta" dice si la red cumple las dos
// (sí/no), con "bombas" detrás cuando la red tiene bombas (su tolerancia se
// justifica aparte, por el modelo de la curva). Las 23 redes públicas tardan en total alrededor de
// un segundo en la compilación optimizada; los tiempos dependen de la carga de la máquina.
#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TArchivoInp.h"
#include "ProtoEpanet/TBibliotecaEpanet.h"
#include "Vertice/TUnion.h"
#include "bench/Medidas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using bench::Reloj;

#ifndef REDES_REFERENCIA
#define REDES_REFERENCIA ""
#endif

// Nudos separados de toda fuente por arcos cerrados en el instante 0.
const std::map<std::string, std::set<std::string>>& NudosIndeterminados()
{
    static const std::map<std::string, std::set<std::string>> nudos{
        {"BWSN2",
         {"JUNCTION-12504", "JUNCTION-12505", "JUNCTION-12511", "JUNCTION-12513",
          "JUNCTION-12514"}},
        {"PacificCity", {"J11", "J8623", "J8708", "J8709", "J8713", "J8714"}},
        {"Richmond", {"640", "1658"}},
        {"ky10", {"I-RV-4", "O-Pump-11"}}};
    return nudos;
}

// m³/s por unidad de caudal del archivo.
double FactorCaudal(const std::string& unidad)
{
    static const std::map<std::string, double> factores{
        {"LPS", 1e-3},          {"LPM", 1e-3 / 60.0},   {"MLD", 1e3 / 86400.0},
        {"CMH", 1.0 / 3600.0},  {"CMD", 1.0 / 86400.0}, {"CFS", 0.028316846592},
        {"GPM", 6.30901964e-5}, {"MGD", 0.0438126364},  {"IMGD", 0.0526168042},
        {"AFD", 0.0142764102}};
    const auto it = factores.find(unidad);
    if (it == factores.end())
    {
        throw TExcepcion("Unidad de caudal desconocida en la referencia: " + unidad);
    }
    return it->second;
}

bool UnidadEEUU(const std::string& unidad)
{
    return unidad == "CFS" || unidad == "GPM" || unidad == "MGD" || unidad == "IMGD"
           || unidad == "AFD";
}

std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= linea.size(); ++i)
    {
        if (i == linea.size() || linea[i] == '\t')
        {
            campos.push_back(linea.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return campos;
}

// Valor de "clave=valor" en una línea de cabecera ("" si no está).
std::string ValorCabecera(const std::string& linea, const std::string& clave)
{
    const std::size_t p = linea.find(clave + "=");
    if (p == std::string::npos)
    {
        return "";
    }
    const std::size_t inicio = p + clave.size() + 1;
    const std::size_t fin = linea.find_first_of(" \t", inicio);
    return linea.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
}

struct TFilaReferencia
{
    std::string id;
    std::string tipo;
    std::string desde;
    std::string hasta;
    double valor = 0.0;   // carga de un nudo o caudal de un arco
    double demanda = 0.0; // de un nudo, en las unidades de caudal del archivo
    double perdida = 0.0; // de un arco, en las unidades de longitud del archivo
};

struct TReferencia
{
    std::string unidadCaudal;
    std::string perdidas;
    std::string resultado; // código e iteraciones de la corrida de referencia
    std::vector<TFilaReferencia> nudos;
    std::vector<TFilaReferencia> arcos;
};

// Lee ref/NOMBRE.tsv.gz descomprimiéndolo con gzip por una tubería.
TReferencia LeerReferencia(const fs::path& gz)
{
    struct TCerrar
    {
        void operator()(FILE* f) const { pclose(f); }
    };

    const std::string orden = "gzip -dc '" + gz.string() + "'";
    const std::unique_ptr<FILE, TCerrar> tuberia(popen(orden.c_str(), "r"));
    if (!tuberia)
    {
        throw TExcepcion("No se pudo leer " + gz.string());
    }
    TReferencia ref;
    std::string linea;
    char bloque[4096];
    auto procesar = [&ref](const std::string& l)
    {
        if (l.starts_with("# options"))
        {
            ref.unidadCaudal = ValorCabecera(l, "flow_units");
            ref.perdidas = ValorCabecera(l, "headloss");
            return;
        }
        if (l.starts_with("# solve"))
        {
            ref.resultado = "código " + ValorCabecera(l, "runH_code") + ", "
                            + ValorCabecera(l, "iterations") + " iteraciones";
            return;
        }
        const auto c = Campos(l);
        if (c.size() == 7 && c[0] == "N")
        {
            ref.nudos.push_back({c[1], c[2], "", "", LeerNumero(c[4]), LeerNumero(c[6])});
        }
        else if (c.size() == 9 && c[0] == "L")
        {
            ref.arcos.push_back({c[1], c[2], c[3], c[4], LeerNumero(c[5]), 0.0, LeerNumero(c[7])});
        }
    };
    // Sin tope de líneas conocido: el bucle termina con el fin del flujo.
    while (std::fgets(bloque, sizeof bloque, tuberia.get()) != nullptr)
    {
        linea += bloque;
        if (!linea.empty() && linea.back() == '\n')
        {
            linea.pop_back();
            procesar(linea);
            linea.clear();
        }
    }
    if (!linea.empty())
    {
        procesar(linea);
    }
    if (ref.unidadCaudal.empty() || ref.nudos.empty())
    {
        throw TExcepcion("Referencia sin cabecera de opciones o sin nudos: " + gz.string());
    }
    return ref;
}

// Parte de los tubos (ni válvulas ni bombas) de la red importada con C = 130.
double ParteC130(const TRed& red)
{
    int tubos = 0;
    int iguales = 0;
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        const TTubo* t = red.GetTubo(i);
        if (t->ComoValvula() == nullptr && t->ComoBomba() == nullptr)
        {
            ++tubos;
            iguales += t->GetCoeficienteHW() == 130.0 ? 1 : 0;
        }
    }
    return tubos > 0 ? static_cast<double>(iguales) / tubos : 0.0;
}

std::string Num(double x, int decimales)
{
    return std::isfinite(x) ? FormatearNumero(RedondearDecimales(decimales, x)) : "-";
}

std::string Relleno(const std::string& texto, std::size_t ancho)
{
    // Ancho en caracteres, no en bytes (UTF-8).
    std::size_t largo = 0;
    for (const unsigned char c : texto)
    {
        largo += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return largo >= ancho ? texto + " " : texto + std::string(ancho - largo, ' ');
}

// La referencia calcula el instante 0 del archivo: la demanda de cada nudo es
// su demanda base por el multiplicador de su patrón en ese instante. El cálculo
// permanente del programa usa la demanda base (multiplicador 1); para comparar
// el mismo caso, las demandas base pasan a las del instante 0 mientras se
// calcula. Devuelve las demandas base originales, por nudo.
std::vector<double> DemandasDelInstanteCero(TControlRed& control)
{
    const TRed& red = control.GetRedActual();
    const TPatrones& patrones = control.GetPatrones();
    // Los patrones se leen a la hora del reloj: la del comienzo es el instante 0.
    const double inicio = TControladora::GetInstance().GetSimulacion().GetInicio();
    std::vector<double> originales;
    originales.reserve(static_cast<std::size_t>(red.GetCountNodos()));
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* n = red.GetNodo(i);
        originales.push_back(n->GetDemandaBase());
        if (patrones.Existe(n->GetPatron()))
        {
            n->SetDemandaBase(n->GetDemandaBase()
                              * patrones.GetPatron(n->GetPatron()).ValorEn(inicio));
        }
    }
    return originales;
}

void RestaurarDemandas(const TRed& red, const std::vector<double>& originales)
{
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        red.GetNodo(i)->SetDemandaBase(originales[static_cast<std::size_t>(i - 1)]);
    }
}

struct TResultado
{
    std::string red;
    std::string ecuacion;
    int nudos = 0;
    bool convergio = false;
    int pasadas = 0;
    double dh = 0.0;
    std::string nudoDh;
    double dq = 0.0;
    std::string arcoDq;
    double dDemanda = NAN; // mayor |Δ demanda| / mayor |demanda| de la referencia
    double c130 = -1.0;
    double tolH = NAN; // m
    bool bombas = false;
    double viscosidad = NAN; // m²/s del fluido importado
    std::size_t avisos = 0;
    double dhVuelta = NAN; // ida y vuelta por un .inp exportado
    std::string nudoVuelta;
    bool convergioVuelta = false;
    double segundos = 0.0;
    std::string error;
    std::string referencia;
};

// Cargas de otra corrida (--cargas CARPETA): si la carpeta tiene NOMBRE.cargas
// devuelve la mayor |Δ carga| frente a él; si no, lo escribe con las cargas de
// ahora y devuelve NAN (también sin carpeta).
double
CargasDeOtraCorrida(const fs::path& carpetaCargas, const std::string& nombre, const TRed& red)
{
    if (carpetaCargas.empty())
    {
        return NAN;
    }
    const fs::path archivo = carpetaCargas / (nombre + ".cargas");
    if (!fs::exists(archivo))
    {
        FILE* f = std::fopen(archivo.string().c_str(), "w");
        for (int i = 1; f != nullptr && i <= red.GetCountNodos(); ++i)
        {
            std::fprintf(f, "%s\t%.17g\n", red.GetNodo(i)->GetID().c_str(),
                         red.GetNodo(i)->GetLGH());
        }
        if (f != nullptr)
        {
            std::fclose(f);
        }
        return NAN;
    }
    FILE* f = std::fopen(archivo.string().c_str(), "r");
    double mayor = 0.0;
    char id[512];
    double h = 0.0;
    while (f != nullptr && std::fscanf(f, "%511s %lf", id, &h) == 2)
    {
        if (const TNodo* n = red.GetNodo(id))
        {
            mayor = std::max(mayor, std::fabs(n->GetLGH() - h));
        }
    }
    if (f != nullptr)
    {
        std::fclose(f);
    }
    return mayor;
}

// Las n mayores diferencias (valor propio, de referencia) por elemento.
void Detallar(const char* que,
              std::vector<std::tuple<double, std::string, double, double>> filas,
              std::size_t n)
{
    n = std::min(n, filas.size());
    std::partial_sort(filas.begin(), filas.begin() + static_cast<std::ptrdiff_t>(n), filas.end(),
                      [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto& [d, id, propio, referencia] = filas[i];
        std::cout << "    " << que << ' ' << id << "\tpropio " << FormatearNumero(propio)
                  << "\treferencia " << FormatearNumero(referencia) << '\n';
    }
}

std::size_t detalle = 0;         // --detalle N
bool curvasDeReferencia = false; // --curvas-de-referencia
bool sinEventos = false;         // --sin-eventos
bool duracionDelArchivo = false; // --duracion-del-archivo

// Sube o baja la curva de cada bomba que trabaja en la referencia (como
// parábola por tres puntos de su curva) hasta que pasa por su punto de trabajo
// (caudal q, carga h).
void CurvasPorLaReferencia(TRed& red, const TReferencia& ref, double metro, double caudal)
{
    for (const TFilaReferencia& a : ref.arcos)
    {
        TTubo* t = red.GetTubo(a.id);
        TBomba* b = t != nullptr ? t->ComoBomba() : nullptr;
        if (a.tipo != "PUMP" || b == nullptr || b->EsDePotencia() || a.valor == 0.0)
        {
            continue;
        }
        // Una curva del archivo pasa a la parábola por tres de sus puntos.
        b->SetCurva(TBomba::TFormaCurva::Parabola, {});
        b->CalcularCoeficientes();
        const double q = a.valor * caudal;
        const double d =
            -a.perdida * metro - (b->GetAlpha() * q * q + b->GetBeta() * q + b->GetGamma());
        b->SetPuntos(b->GetH1() + d, b->GetQ1(), b->GetH2() + d, b->GetQ2(), b->GetH3() + d,
                     b->GetQ3());
        b->CalcularCoeficientes();
    }
}

TResultado
Comparar(const fs::path& carpeta, const std::string& nombre, const fs::path& carpetaCargas)
{
    const auto inicio = Reloj::now();
    TResultado r;
    r.red = nombre;
    const TReferencia ref = LeerReferencia(carpeta / "ref" / (nombre + ".tsv.gz"));
    r.referencia = ref.resultado;
    const bool hw = ref.perdidas == "H-W";
    r.ecuacion = hw ? "HAZEN-WILLIAMS" : "DARCY-WEISSBACH";
    const double metro = UnidadEEUU(ref.unidadCaudal) ? 0.3048 : 1.0;
    const double caudal = FactorCaudal(ref.unidadCaudal);
    // Mayor pérdida de carga de la red en la referencia (m): la mayor carga
    // menos la menor, sobre todos sus nudos.
    {
        double alta = -std::numeric_limits<double>::infinity();
        double baja = std::numeric_limits<double>::infinity();
        for (const TFilaReferencia& n : ref.nudos)
        {
            alta = std::max(alta, n.valor * metro);
            baja = std::min(baja, n.valor * metro);
        }
        for (const TFilaReferencia& a : ref.arcos)
        {
            r.bombas = r.bombas || a.tipo == "PUMP";
        }
        const double mayor = alta > baja ? alta - baja : 0.0;
        r.tolH = 0.01 * mayor + 0.05;
    }

    TControladora& fachada = TControladora::GetInstance();
    std::vector<double> originales;
    TNotificadorRegistro registro;
    const TNotificadorTemporal guarda(registro);
    try
    {
        // La ecuación y el fluido son los que la importación toma del archivo.
        fachada.ImportarINP((carpeta / (nombre + ".inp")).string());
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        r.ecuacion = THidraulica::Instance().GetEcuacionActual().GetID();
        r.viscosidad = THidraulica::Instance().GetViscosidad();
        if (r.ecuacion != (hw ? "HAZEN-WILLIAMS" : "DARCY-WEISSBACH"))
        {
            throw TExcepcion("La importación no fijó la ecuación de la referencia (" + ref.perdidas
                             + ")");
        }
        if (hw)
        {
            r.c130 = ParteC130(fachada.GetControlRed().GetRedActual());
        }
        originales = DemandasDelInstanteCero(fachada.GetControlRed());
        if (curvasDeReferencia)
        {
            CurvasPorLaReferencia(fachada.GetControlRed().GetRedActual(), ref, metro, caudal);
        }
        r.pasadas = fachada.CalcularEstatico();
        r.convergio = fachada.GetConvergio();
    }
    catch (const std::exception& e)
    {
        r.error = e.what();
        std::replace(r.error.begin(), r.error.end(), '\n', ' ');
    }
    r.avisos = registro.Mensajes().size();
    const TRed& red = fachada.GetControlRed().GetRedActual();
    r.nudos = red.GetCountNodos();
    if (!r.error.empty())
    {
        r.dh = r.dq = NAN;
        r.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
        return r;
    }

    if (const double d = CargasDeOtraCorrida(carpetaCargas, nombre, red); std::isfinite(d))
    {
        std::cout << "    " << nombre << ": mayor |Δ carga| frente a la otra corrida " << d
                  << " m\n";
    }
    const auto indeterminados = NudosIndeterminados().find(nombre);
    std::vector<std::tuple<double, std::string, double, double>> filasNudos;
    std::vector<std::tuple<double, std::string, double, double>> filasArcos;
    for (const TFilaReferencia& n : ref.nudos)
    {
        if (n.tipo != "JUNCTION"
            || (indeterminados != NudosIndeterminados().end()
                && indeterminados->second.contains(n.id)))
        {
            continue;
        }
        const double d = std::fabs(red.GetNodo(n.id)->GetLGH() - n.valor * metro);
        if (detalle > 0)
        {
            filasNudos.emplace_back(d, n.id, red.GetNodo(n.id)->GetLGH(), n.valor * metro);
        }
        if (!(d <= r.dh))
        {
            r.dh = d;
            r.nudoDh = n.id;
        }
    }
    {
        double mayor = 0.0;
        double diferencia = 0.0;
        for (const TFilaReferencia& n : ref.nudos)
        {
            if (n.tipo == "JUNCTION")
            {
                mayor = std::max(mayor, std::fabs(n.demanda * caudal));
                diferencia = std::max(diferencia, std::fabs(red.GetNodo(n.id)->GetDemandaBase()
                                                            - n.demanda * caudal));
            }
        }
        r.dDemanda = mayor > 0.0 ? diferencia / mayor : diferencia;
    }
    double qMax = 0.0;
    for (const TFilaReferencia& a : ref.arcos)
    {
        qMax = std::max(qMax, std::fabs(a.valor * caudal));
    }
    for (const TFilaReferencia& a : ref.arcos)
    {
        const TTubo* t = red.GetTubo(a.id);
        if (t == nullptr)
        {
            r.arcoDq = "falta " + a.id;
            r.dq = NAN;
            break;
        }
        const double signo = t->GetUnionIni()->GetID() == a.desde ? 1.0 : -1.0;
        const double d = std::fabs(signo * t->GetCaudal() - a.valor * caudal) / qMax;
        if (detalle > 0)
        {
            filasArcos.emplace_back(d, a.tipo + " " + a.id, signo * t->GetCaudal(),
                                    a.valor * caudal);
        }
        if (!(d <= r.dq))
        {
            r.dq = d;
            r.arcoDq = a.id;
        }
    }

    if (detalle > 0)
    {
        std::cout << "  " << nombre << " (cargas en m, caudales en m³/s):\n";
        Detallar("nudo", std::move(filasNudos), detalle);
        Detallar("arco", std::move(filasArcos), detalle);
        // Cada bomba abierta de la referencia: su punto de trabajo y la carga que
        // da la curva propia (parábola por tres puntos, o la potencia) con ese
        // caudal.
        for (const TFilaReferencia& a : ref.arcos)
        {
            const TTubo* t = red.GetTubo(a.id);
            const TBomba* b = t != nullptr ? t->ComoBomba() : nullptr;
            if (a.tipo != "PUMP" || b == nullptr || a.valor == 0.0)
            {
                continue;
            }
            const double q = a.valor * caudal;
            const double h = -a.perdida * metro;
            const double propia = b->GetPotencia() > 0.0
                                      ? b->CabezaPotencia(q, TBomba::PesoEspecifico())
                                      : b->GetAlpha() * q * q + b->GetBeta() * q + b->GetGamma();
            std::cout << "    bomba " << a.id << "\tQ " << FormatearNumero(q) << "\tH referencia "
                      << FormatearNumero(h) << "\tH curva propia " << FormatearNumero(propia)
                      << "\tdiferencia " << FormatearNumero(propia - h) << '\n';
        }
    }
    // Ida y vuelta: exportar, volver a importar y calcular; mayor |Δ carga| en
    // los nudos frente al primer cálculo (sin los nudos de carga indeterminada).
    std::unordered_map<std::string, double> cargas;
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        cargas.emplace(red.GetNodo(i)->GetID(), red.GetNodo(i)->GetLGH());
    }
    const fs::path temporal =
        fs::temp_directory_path() / ("vanteo_comparar_" + std::to_string(::getpid()) + ".inp");
    try
    {
        RestaurarDemandas(red, originales);
        fachada.ExportarINP(temporal.string());
        fachada.ImportarINP(temporal.string());
        fs::remove(temporal);
        DemandasDelInstanteCero(fachada.GetControlRed());
        fachada.CalcularEstatico();
        r.convergioVuelta = fachada.GetConvergio();
        const TRed& vuelta = fachada.GetControlRed().GetRedActual();
        r.dhVuelta = 0.0;
        for (int i = 1; i <= vuelta.GetCountNodos(); ++i)
        {
            const TNodo* n = vuelta.GetNodo(i);
            if (indeterminados != NudosIndeterminados().end()
                && indeterminados->second.contains(n->GetID()))
            {
                continue;
            }
            const double d = std::fabs(n->GetLGH() - cargas.at(n->GetID()));
            if (!(d <= r.dhVuelta))
            {
                r.dhVuelta = d;
                r.nudoVuelta = n->GetID();
            }
        }
    }
    catch (const std::exception& e)
    {
        fs::remove(temporal);
        r.nudoVuelta = e.what();
        std::replace(r.nudoVuelta.begin(), r.nudoVuelta.end(), '\n', ' ');
    }
    r.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    return r;
}

// ---------------------------------------------------------------- período extendido

struct TFilaPeriodo
{
    int hora = 0;
    char clase = 'N'; // 'N' nudo, 'L' enlace
    std::string id;
    int tipo = 0;       // nudo: 0 unión, 1 embalse, 2 tanque; enlace: 2 bomba
    double valor = 0.0; // carga (m) o caudal (L/s)
    int estado = 1;     // enlace: 0 cerrado, 1 abierto
};

std::vector<TFilaPeriodo> LeerReferenciaPeriodo(const fs::path& gz)
{
    struct TCerrar
    {
        void operator()(FILE* f) const { pclose(f); }
    };

    const std::string orden = "gzip -dc '" + gz.string() + "'";
    const std::unique_ptr<FILE, TCerrar> tuberia(popen(orden.c_str(), "r"));
    if (!tuberia)
    {
        throw TExcepcion("No se pudo leer " + gz.string());
    }
    std::vector<TFilaPeriodo> filas;
    std::string linea;
    char bloque[4096];
    auto procesar = [&filas](const std::string& l)
    {
        const auto c = Campos(l);
        if (c.size() != 6 || l.starts_with("#"))
        {
            return;
        }
        TFilaPeriodo f;
        f.hora = static_cast<int>(LeerNumero(c[0]));
        f.clase = c[1] == "N" ? 'N' : 'L';
        f.id = c[2];
        f.tipo = static_cast<int>(LeerNumero(c[3]));
        f.valor = LeerNumero(c[4]);
        f.estado = f.clase == 'L' ? static_cast<int>(LeerNumero(c[5])) : 1;
        filas.push_back(std::move(f));
    };
    while (std::fgets(bloque, sizeof bloque, tuberia.get()) != nullptr)
    {
        linea += bloque;
        if (!linea.empty() && linea.back() == '\n')
        {
            linea.pop_back();
            procesar(linea);
            linea.clear();
        }
    }
    if (!linea.empty())
    {
        procesar(linea);
    }
    if (filas.empty())
    {
        throw TExcepcion("Referencia de período extendido vacía: " + gz.string());
    }
    return filas;
}

struct TResultadoPeriodo
{
    std::string red;
    int nudos = 0;
    int controles = 0;
    int reglas = 0;
    int tanquesBien = 0, tanquesTotal = 0;
    int bombasBien = 0, bombasTotal = 0;
    int unionesBien = 0, unionesTotal = 0;
    double peorTanque = 0.0; // m fuera de su tolerancia (o dentro, si todos bien)
    std::string tanque;
    std::string bomba;
    int calculos = 0;
    int noConvergidos = 0; // cálculos que avisaron de que no convergieron
    int horas = 24;
    int noFinitos = 0;
    double segundos = 0.0;
    std::string error;
};

const std::vector<std::string>& RedesConTiempo()
{
    static const std::vector<std::string> redes{"Net1",       "Net2",   "Net3",   "Anytown",
                                                "BWSN1",      "d-town", "L-TOWN", "Richmond",
                                                "Micropolis", "Net6",   "BWSN2",  "PacificCity"};
    return redes;
}

TResultadoPeriodo CompararPeriodo(const fs::path& carpeta, const std::string& nombre)
{
    const auto inicio = Reloj::now();
    TResultadoPeriodo r;
    r.red = nombre;
    const std::vector<TFilaPeriodo> ref =
        LeerReferenciaPeriodo(carpeta / "ref-eps" / (nombre + ".eps.tsv.gz"));
    TControladora& fachada = TControladora::GetInstance();
    TNotificadorRegistro registro;
    const TNotificadorTemporal guarda(registro);
    try
    {
        fachada.ImportarINP((carpeta / (nombre + ".inp")).string());
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        // Comienzo y paso de cálculo del archivo (los fija la importación);
        // resultados cada hora durante 24 h.
        if (sinEventos)
        {
            fachada.GetControlRed().GetRedActual().GetControles().Limpiar();
            const TPatrones& patrones = fachada.GetControlRed().GetPatrones();
            for (int i = 1; i <= patrones.Count(); ++i)
            {
                patrones.GetPatronEn(i).SetInterpolado();
            }
        }
        if (duracionDelArchivo)
        {
            // Horas enteras del archivo, hasta 240; 0 (un instante) se corre 24 h.
            const double minutos = fachada.GetSimulacion().GetDuracion();
            r.horas =
                minutos <= 0.0 ? 24 : std::min(240, static_cast<int>(std::ceil(minutos / 60.0)));
        }
        fachada.SetDuracion("00:00");
        fachada.SetDelta("01:00");
        fachada.SetDuracion(std::to_string(r.horas) + ":00");
        fachada.CalcularDinamico();
    }
    catch (const std::exception& e)
    {
        r.error = e.what();
        std::replace(r.error.begin(), r.error.end(), '\n', ' ');
    }
    const TRed& red = fachada.GetControlRed().GetRedActual();
    r.nudos = red.GetCountNodos();
    r.controles = static_cast<int>(red.GetControles().Controles().size());
    r.reglas = static_cast<int>(red.GetControles().Reglas().size());
    if (!r.error.empty() && red.GetCountNodos() == 0)
    {
        r.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
        return r;
    }
    // Oscilación de cada tanque y rango de cargas de la red en la referencia.
    std::unordered_map<std::string, std::pair<double, double>> oscilacion;
    double alta = -std::numeric_limits<double>::infinity();
    double baja = std::numeric_limits<double>::infinity();
    for (const TFilaPeriodo& f : ref)
    {
        if (f.clase != 'N')
        {
            continue;
        }
        alta = std::max(alta, f.valor);
        baja = std::min(baja, f.valor);
        if (f.tipo == 2)
        {
            auto [it, nuevo] = oscilacion.try_emplace(f.id, f.valor, f.valor);
            it->second.first = std::min(it->second.first, f.valor);
            it->second.second = std::max(it->second.second, f.valor);
        }
    }
    const double tolUniones = 0.01 * (alta - baja) + 0.10;
    const auto indeterminados = NudosIndeterminados().find(nombre);
    const int pasos = red.GetCountNodos() > 0 ? red.GetNodo(1)->GetNumeroPasos() : 0;
    double peor = -std::numeric_limits<double>::infinity();
    std::vector<std::tuple<double, std::string, double, double>> filasUniones;
    std::vector<std::tuple<double, std::string, double, double>> filasBombas; // L/s
    for (const TFilaPeriodo& f : ref)
    {
        if (f.hora >= pasos)
        {
            continue;
        }
        if (f.clase == 'N' && f.tipo == 2)
        {
            const TFuente* t = red.GetFuente(f.id);
            const auto& [mn, mx] = oscilacion.at(f.id);
            const double tol = 0.10 + 0.05 * (mx - mn);
            const double d = t != nullptr ? std::fabs(t->GetLGHEn(f.hora) - f.valor) : INFINITY;
            ++r.tanquesTotal;
            r.tanquesBien += d <= tol ? 1 : 0;
            if (d - tol > peor)
            {
                peor = d - tol;
                r.tanque = f.id + " " + std::to_string(f.hora) + "h " + Num(d, 2) + " m";
            }
        }
        else if (f.clase == 'N' && f.tipo == 0)
        {
            if (indeterminados != NudosIndeterminados().end()
                && indeterminados->second.contains(f.id))
            {
                continue;
            }
            const TNodo* n = red.GetNodo(f.id);
            const double propia = n != nullptr ? n->GetLGHEn(f.hora) : NAN;
            ++r.unionesTotal;
            r.unionesBien += std::fabs(propia - f.valor) <= tolUniones ? 1 : 0;
            if (detalle > 0)
            {
                filasUniones.emplace_back(std::fabs(propia - f.valor),
                                          f.id + " " + std::to_string(f.hora) + "h", propia,
                                          f.valor);
            }
        }
        else if (f.clase == 'L' && f.tipo == 2)
        {
            const TTubo* b = red.GetTubo(f.id);
            const bool enMarcha = b != nullptr && std::fabs(b->GetCaudalEn(f.hora)) > 1e-6;
            ++r.bombasTotal;
            if (enMarcha == (f.estado == 1 && std::fabs(f.valor) > 1e-3))
            {
                ++r.bombasBien;
                continue;
            }
            if (r.bomba.empty())
            {
                r.bomba = f.id + " " + std::to_string(f.hora) + "h";
            }
            if (detalle > 0)
            {
                const double propio = b != nullptr ? 1000.0 * b->GetCaudalEn(f.hora) : NAN;
                filasBombas.emplace_back(-f.hora, f.id + " " + std::to_string(f.hora) + "h", propio,
                                         f.estado == 1 ? f.valor : 0.0);
            }
        }
    }
    r.peorTanque = peor;
    for (int paso = 0; paso < pasos; ++paso)
    {
        for (int i = 1; i <= red.GetCountNodos(); ++i)
        {
            r.noFinitos += std::isfinite(red.GetNodo(i)->GetLGHEn(paso)) ? 0 : 1;
        }
        for (int i = 1; i <= red.GetCountFuentes(); ++i)
        {
            r.noFinitos += std::isfinite(red.GetFuente(i)->GetLGHEn(paso)) ? 0 : 1;
        }
    }
    if (detalle > 0)
    {
        std::cout << "  " << nombre << " (cargas de las uniones en m):\n";
        Detallar("unión", std::move(filasUniones), detalle);
        std::cout << "  " << nombre << " (caudales de las bombas distintas, L/s):\n";
        Detallar("bomba", std::move(filasBombas), detalle);
    }
    r.calculos = fachada.GetCalculosDinamico();
    for (const auto& m : registro.Mensajes())
    {
        r.noConvergidos += m.texto.find("no convergió") != std::string::npos ? 1 : 0;
    }
    r.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    return r;
}

std::string Parte(int bien, int total)
{
    return total == 0 ? "-" : Num(100.0 * bien / total, 1) + "%";
}

void TablaPeriodo(const fs::path& carpeta, std::vector<std::string> redes)
{
    if (redes.empty())
    {
        redes = RedesConTiempo();
    }
    std::cout << Relleno("red", 13) << Relleno("nudos", 7) << Relleno("ctl", 5)
              << Relleno("reglas", 7) << Relleno("tanques", 9) << Relleno("peor tanque", 24)
              << Relleno("bombas", 9) << Relleno("primera bomba distinta", 24)
              << Relleno("uniones", 9) << Relleno("cálculos", 9) << Relleno("no conv.", 9)
              << Relleno("s", 7);
    if (duracionDelArchivo)
    {
        std::cout << Relleno("horas", 7) << Relleno("no finitos", 11);
    }
    std::cout << "\n";
    for (const std::string& nombre : redes)
    {
        TResultadoPeriodo r;
        try
        {
            r = CompararPeriodo(carpeta, nombre);
        }
        catch (const std::exception& e)
        {
            r.red = nombre;
            r.error = e.what();
        }
        std::cout << Relleno(r.red, 13) << Relleno(std::to_string(r.nudos), 7)
                  << Relleno(std::to_string(r.controles), 5) << Relleno(std::to_string(r.reglas), 7)
                  << Relleno(Parte(r.tanquesBien, r.tanquesTotal), 9) << Relleno(r.tanque, 24)
                  << Relleno(Parte(r.bombasBien, r.bombasTotal), 9) << Relleno(r.bomba, 24)
                  << Relleno(Parte(r.unionesBien, r.unionesTotal), 9)
                  << Relleno(std::to_string(r.calculos), 9)
                  << Relleno(std::to_string(r.noConvergidos), 9) << Relleno(Num(r.segundos, 2), 7);
        if (duracionDelArchivo)
        {
            std::cout << Relleno(std::to_string(r.horas), 7)
                      << Relleno(std::to_string(r.noFinitos), 11);
        }
        std::cout << "\n";
        if (!r.error.empty())
        {
            std::cout << "    error: " << r.error << "\n";
        }
    }
}

// "sí" si la red converge y sus diferencias de carga y caudal están dentro de
// las tolerancias; "bombas" detrás si tiene bombas.
std::string Acepta(const TResultado& r)
{
    const bool cumple = r.error.empty() && r.convergio && r.dh <= r.tolH && r.dq <= 0.005;
    return std::string(cumple ? "sí" : "no") + (r.bombas ? " bombas" : "");
}

fs::path CarpetaPorOmision()
{
    if (const char* v = std::getenv("VANTEO_REDES"); v != nullptr && *v != '\0')
    {
        return v;
    }
    return REDES_REFERENCIA;
}
} // namespace

int main(int argc, char** argv)
{
#ifdef BIBLIOTECA_EPANET
    // La biblioteca se busca junto al ejecutable, y este banco está en otra carpeta.
    setenv(TBibliotecaEpanet::kVariableEntorno, BIBLIOTECA_EPANET, 0);
#endif
    fs::path carpeta;
    fs::path carpetaCargas;
    std::vector<std::string> redes;
    bool periodo = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--cargas" && i + 1 < argc)
        {
            carpetaCargas = argv[++i];
            fs::create_directories(carpetaCargas);
        }
        else if (a == "--convergencia-relativa" && i + 1 < argc)
        {
            TControlCalculoHidraulico::Instance().SetConvergencia(
                {TPruebaConvergencia::CambioRelativo, LeerNumero(argv[++i])});
        }
        else if (a == "--en-frio")
        {
            TControlCalculoHidraulico::Instance().SetArranqueEnCaliente(false);
        }
        else if (a == "--detalle" && i + 1 < argc)
        {
            detalle = static_cast<std::size_t>(std::max(0.0, LeerNumero(argv[++i])));
        }
        else if (a == "--periodo")
        {
            periodo = true;
        }
        else if (a == "--sin-eventos")
        {
            sinEventos = true;
        }
        else if (a == "--duracion-del-archivo")
        {
            duracionDelArchivo = true;
        }
        else if (a == "--curvas-de-referencia")
        {
            curvasDeReferencia = true;
        }
        else if (a == "--agua-de-referencia")
        {
            THidraulica::Instance().SetGravedad(9.81456);
        }
        else if (carpeta.empty() && fs::is_directory(a))
        {
            carpeta = a;
        }
        else
        {
            redes.push_back(a);
        }
    }
    if (carpeta.empty())
    {
        carpeta = CarpetaPorOmision();
    }
    if (carpeta.empty() || !fs::is_directory(carpeta / "ref"))
    {
        std::cout << "No se encontró la carpeta de redes con referencias ("
                  << (carpeta / "ref").string()
                  << "); indíquela como argumento o en VANTEO_REDES\n";
        return 0;
    }
    if (periodo)
    {
        TablaPeriodo(carpeta, redes);
        return 0;
    }
    if (redes.empty())
    {
        for (const auto& e : fs::directory_iterator(carpeta))
        {
            if (e.path().extension() == ".inp"
                && fs::exists(carpeta / "ref" / (e.path().stem().string() + ".tsv.gz")))
            {
                redes.push_back(e.path().stem().string());
            }
        }
        std::sort(redes.begin(), redes.end());
    }

    std::vector<TResultado> resultados;
    for (const std::string& nombre : redes)
    {
        try
        {
            resultados.push_back(Comparar(carpeta, nombre, carpetaCargas));
        }
        catch (const std::exception& e)
        {
            TResultado r;
            r.red = nombre;
            r.error = e.what();
            r.dh = r.dq = NAN;
            resultados.push_back(std::move(r));
        }
    }
    std::sort(resultados.begin(), resultados.end(),
              [](const TResultado& a, const TResultado& b) { return a.nudos < b.nudos; });

    std::cout << Relleno("red", 13) << Relleno("ecuación", 16) << Relleno("nudos", 7)
              << Relleno("conv", 5) << Relleno("pas", 5) << Relleno("|dh| m", 11)
              << Relleno("nudo", 16) << Relleno("|dQ|/Qmax", 11) << Relleno("arco", 16)
              << Relleno("|dq|/qmax", 10) << Relleno("C=130", 7) << Relleno("ν 1e-6", 8)
              << Relleno("avisos", 7) << Relleno("i/v |dh| m", 12) << Relleno("nudo", 16)
              << Relleno("tol m", 8) << Relleno("acepta", 11) << Relleno("s", 7) << "referencia\n";
    for (const TResultado& r : resultados)
    {
        std::cout << Relleno(r.red, 13) << Relleno(r.ecuacion, 16)
                  << Relleno(std::to_string(r.nudos), 7) << Relleno(r.convergio ? "sí" : "no", 5)
                  << Relleno(std::to_string(r.pasadas), 5) << Relleno(Num(r.dh, 4), 11)
                  << Relleno(r.nudoDh, 16) << Relleno(Num(r.dq, 6), 11) << Relleno(r.arcoDq, 16)
                  << Relleno(Num(r.dDemanda, 6), 10)
                  << Relleno(r.c130 < 0.0 ? "-" : Num(100.0 * r.c130, 0) + "%", 7)
                  << Relleno(Num(r.viscosidad * 1e6, 4), 8) << Relleno(std::to_string(r.avisos), 7)
                  << Relleno(Num(r.dhVuelta, 6) + (r.convergioVuelta ? "" : "*"), 12)
                  << Relleno(r.nudoVuelta, 16) << Relleno(Num(r.tolH, 3), 8)
                  << Relleno(Acepta(r), 11) << Relleno(Num(r.segundos, 2), 7) << r.referencia
                  << "\n";
        if (!r.error.empty())
        {
            std::cout << "    error: " << r.error << "\n";
        }
    }
    std::cout << "* la ida y vuelta no cumplió la prueba de convergencia\n";
    return 0;
}
