/*
 * Hostile-input entries for Vanteo, covering network files (INP, VNT, Access, Firebird), the
 * plain-text table store, MCL scripts and single lines, demand patterns and series. Each entry
 * writes its bytes into a private temp folder, works on a fresh TFachadaNueva and fills a
 * TResultado. A non-empty mensaje means the input was rejected, and a non-empty defecto means
 * something accepted behaved badly. Network files go through read, static calculation, write, and
 * a reread with a second facade. Script and series entries swap the current directory and the
 * global command facade through TOrdenesSobre for their duration. BuscarEntrada maps a name to an
 * entry.
 */
#include "EntradasVanteo.h"

#include "Aplicacion/TControladora.h"
#include "AyudasEntrada.h"
#include "CarpetaPrivada.h"
#include "Comandos/TComandosVanteo.h"
#include "Comandos/TControlComando.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comandos/TMCL_Parser.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TInterBaseConcreteDB.h"
#include "Persistencia/TPlainTextConcreteDB.h"

#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace entradas
{
namespace
{
const fs::path& Carpeta()
{
    static const TCarpetaPrivada carpeta("vanteo_entradas");
    return carpeta.Ruta();
}

// Returns the path as std::string because the controller's readers and writers take strings.
std::string Escribir(const std::string& nombre, std::string_view bytes)
{
    return entradas_comun::EscribirEntrada(Carpeta(), nombre, bytes).string();
}

// Una fachada nueva, con sus controladores, que calla los avisos.
struct TFachadaNueva
{
    // Members initialise in declaration order, so propios exists before c takes its references and
    // avisos exists before guarda is given it.
    TControladoresPropios propios;
    TControladora c{propios.Referencias()};
    TNotificadorRegistro avisos;
    TNotificadorTemporal guarda{avisos};
};

using entradas_comun::Intentar;

std::string NoFinito(const char* que, const std::string& id)
{
    return std::string("Valor no finito tras el cálculo: ") + que + " de " + id;
}

// Primer resultado no finito de la red tras un cálculo estático; vacío si no hay.
std::string BuscarNoFinito(const TRed& red)
{
    // The network lists are 1-based, so indices run from 1 to Count inclusive.
    TGenericLista& nodos = red.GetListaNodos();
    for (int i = 1; i <= nodos.Count(); ++i)
    {
        // Node heads and PRESION values are checked first, then source heads, then the flows of
        // pipes, valves and pumps; the first non-finite value ends the search.
        const auto* n = Como<TNodo>(nodos.En(i));
        if (!std::isfinite(n->GetLGH()))
        {
            return NoFinito("la carga", n->GetID());
        }
        if (!std::isfinite(n->GetValorVariable("PRESION")))
        {
            return NoFinito("la presión", n->GetID());
        }
    }
    TGenericLista& fuentes = red.GetListaFuentes();
    for (int i = 1; i <= fuentes.Count(); ++i)
    {
        const auto* f = Como<TFuente>(fuentes.En(i));
        if (!std::isfinite(f->GetLGH()))
        {
            return NoFinito("la carga", f->GetID());
        }
    }
    for (TGenericLista* lista :
         {&red.GetListaTubos(), &red.GetListaValvulas(), &red.GetListaBombas()})
    {
        for (int i = 1; i <= lista->Count(); ++i)
        {
            const auto* t = Como<TTubo>(lista->En(i));
            if (!std::isfinite(t->GetCaudal()))
            {
                return NoFinito("el caudal", t->GetID());
            }
        }
    }
    return {};
}

// Cálculo estático: su fallo es una respuesta válida; un resultado no finito,
// un defecto.
void Calcular(TFachadaNueva& f, TResultado& r)
{
    std::string defecto;
    // An ordinary calculation failure is left as a valid answer. Only a memory or non-standard
    // failure, or a non-finite result after a successful calculation, becomes a defect.
    const std::string fallo = Intentar([&] { f.c.CalcularEstatico(); }, defecto);
    if (!defecto.empty())
    {
        r.defecto = defecto;
    }
    else if (fallo.empty())
    {
        r.defecto = BuscarNoFinito(f.c.GetControlRed().GetRedActual());
    }
}

// Lo que el programa escribió debe poder leerlo: si no, es un defecto.
template <class F> void Releer(F&& leer, const char* que, TResultado& r)
{
    std::string defecto;
    // Every failure is a defect here. A memory or non-standard description is kept as it is; any
    // other message is prefixed with que.
    const std::string fallo = Intentar(std::forward<F>(leer), defecto);
    if (!defecto.empty())
    {
        r.defecto = defecto;
    }
    else if (!fallo.empty())
    {
        r.defecto = std::string(que) + ":\n" + fallo;
    }
}

// Tablas, columnas y valores de un almacén de texto, en orden.
std::vector<std::string> Volcar(TGenericDB& base)
{
    // For a table NODO with columns A and B and one row, the dump is "#NODO", "@A", "@B", then the
    // values of columns 0 to ColCount. The row key in column 0 is therefore included.
    std::vector<std::string> volcado;
    auto tablas = base.GetTables();
    for (tablas->First(); !tablas->Eof(); tablas->Next())
    {
        const std::string tabla = tablas->Current()->GetID();
        volcado.push_back("#" + tabla);
        auto columnas = base.GetColumns(tabla);
        for (columnas->First(); !columnas->Eof(); columnas->Next())
        {
            volcado.push_back("@" + columnas->Current()->GetID());
        }
        auto filas = base.SelectAll(tabla);
        for (filas->First(); !filas->Eof(); filas->Next())
        {
            for (int col = 0; col <= filas->ColCount(); ++col)
            {
                volcado.push_back(filas->GetValue(col));
            }
        }
    }
    return volcado;
}

// Un guion no sale de la carpeta privada.
bool SaleDeLaCarpeta(std::string_view bytes)
{
    // Callers discard any input containing a slash anywhere, before it is written or run.
    return bytes.find('/') != std::string_view::npos;
}

// Prepara las órdenes sobre una fachada nueva y las devuelve a la del proceso
// al terminar.
class TOrdenesSobre
{
public:
    explicit TOrdenesSobre(TControladora& c)
        : carpetaAnterior(fs::current_path())
    {
        // The static initialiser registers the commands once per process, on the first
        // construction.
        static const bool registradas = []
        {
            RegistrarComandosVanteo();
            return true;
        }();
        (void)registradas;
        // The command singleton now targets this facade and the ID generator restarts, so each
        // input begins from the same ID state. The current directory changes last. The object must
        // be destroyed before the facade it points to, which holds because it is declared after
        // it.
        TControlComando::GetInstance().SetFachada(&c);
        TGeneradorIDs::GetInstance().Reiniciar();
        fs::current_path(Carpeta());
    }

    ~TOrdenesSobre()
    {
        TControlComando::GetInstance().SetFachada(nullptr);
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if the old directory is gone.
        fs::current_path(carpetaAnterior, ec);
    }

    TOrdenesSobre(const TOrdenesSobre&) = delete;
    TOrdenesSobre& operator=(const TOrdenesSobre&) = delete;

private:
    // Los nombres de archivo de los guiones son relativos a la carpeta privada.
    fs::path carpetaAnterior;
};
} // namespace

namespace
{
// Lee el archivo de red ya escrito con una fachada nueva, calcula, lo escribe y
// vuelve a leer lo escrito con otra fachada.
template <class FLeer, class FEscribir>
TResultado LeerCalcularEscribirReleerArchivo(const std::string& ruta,
                                             const char* extension,
                                             FLeer leer,
                                             FEscribir escribir)
{
    TResultado r;
    TFachadaNueva f;
    // Any read failure rejects the input, and nothing else is attempted.
    r.mensaje = Intentar([&] { leer(f.c, ruta); }, r.defecto);
    r.aceptada = r.mensaje.empty();
    if (!r.aceptada)
    {
        return r;
    }
    Calcular(f, r);
    if (!r.defecto.empty())
    {
        return r;
    }
    // With ".inp" the output is "escrita.inp" in the private folder, overwritten on every run.
    const std::string escrita = (Carpeta() / (std::string("escrita") + extension)).string();
    Releer([&] { escribir(f.c, escrita); }, "No se pudo escribir la red leída", r);
    if (!r.defecto.empty())
    {
        return r;
    }
    // A second, fresh facade rereads the output, so nothing left over from the first read can mask
    // a failure.
    TFachadaNueva g;
    Releer([&] { leer(g.c, escrita); }, "No se pudo leer la red escrita por el programa", r);
    return r;
}

// Lo mismo con los bytes de la entrada como archivo.
template <class FLeer, class FEscribir>
TResultado LeerCalcularEscribirReleer(std::string_view bytes,
                                      const char* extension,
                                      FLeer leer,
                                      FEscribir escribir)
{
    // The input file is named "entrada" plus the extension, for example "entrada.vnt".
    return LeerCalcularEscribirReleerArchivo(Escribir(std::string("entrada") + extension, bytes),
                                             extension, leer, escribir);
}
} // namespace

TResultado ArchivoINP(std::string_view bytes)
{
    return LeerCalcularEscribirReleer(
        bytes, ".inp", [](TControladora& c, const std::string& r) { c.ImportarINP(r); },
        [](TControladora& c, const std::string& r) { c.ExportarINP(r); });
}

TResultado ArchivoVNT(std::string_view bytes)
{
    return LeerCalcularEscribirReleer(
        bytes, ".vnt", [](TControladora& c, const std::string& r) { c.LoadFromTextFile(r); },
        [](TControladora& c, const std::string& r) { c.SaveToTextFile(r); });
}

TResultado TablasTexto(std::string_view bytes)
{
    TResultado r;
    const std::string ruta = Escribir("tablas.txt", bytes);
    const TGenericDBFactory& fabrica = TPlainTextDBFactory::Instance();
    auto base = fabrica.CreateDB("\t", TAppendListFactory::GetInstance());
    std::vector<std::string> antes;
    r.mensaje = Intentar(
        [&]
        {
            base->Connect(ruta);
            // The dump is taken before Save. It is later compared with a dump from a second store
            // connected to the same path.
            antes = Volcar(*base);
        },
        r.defecto);
    r.aceptada = r.mensaje.empty();
    if (!r.aceptada)
    {
        return r;
    }
    // Saving goes through Releer, so an accepted store that cannot be saved is a defect rather
    // than a rejection.
    Releer([&] { base->Save(); }, "No se pudo guardar el almacén leído", r);
    if (!r.defecto.empty())
    {
        return r;
    }
    auto otra = fabrica.CreateDB("\t", TAppendListFactory::GetInstance());
    std::vector<std::string> despues;
    Releer(
        [&]
        {
            otra->Connect(ruta);
            despues = Volcar(*otra);
        },
        "No se pudo leer el almacén guardado", r);
    if (r.defecto.empty() && antes != despues)
    {
        r.defecto = "El almacén guardado no se lee igual que el original";
    }
    return r;
}

TResultado LineaGuion(std::string_view bytes)
{
    TResultado r;
    // Newlines are refused as well, so exactly one script line runs.
    if (SaleDeLaCarpeta(bytes) || bytes.find('\n') != std::string_view::npos)
    {
        r.mensaje = "Entrada descartada";
        return r;
    }
    TFachadaNueva f;
    TOrdenesSobre ordenes(f.c);
    r.mensaje =
        Intentar([&] { TMCL_Parser::GetInstance().EjecutarLinea(std::string(bytes)); }, r.defecto);
    r.aceptada = r.mensaje.empty();
    return r;
}

TResultado Guion(std::string_view bytes)
{
    TResultado r;
    if (SaleDeLaCarpeta(bytes))
    {
        r.mensaje = "Entrada descartada";
        return r;
    }
    const std::string ruta = Escribir("guion.mcl", bytes);
    TFachadaNueva f;
    TOrdenesSobre ordenes(f.c);
    TMCL_Parser& parser = TMCL_Parser::GetInstance();
    parser.SetArchivo(ruta);
    parser.SetArchivoRegistro((Carpeta() / "MCL_LOG.txt").string());
    // The start hook creates a new network on this input's facade.
    parser.SetAlIniciar([&] { f.c.NuevaRed(); });
    bool todas = false;
    r.mensaje = Intentar([&] { todas = parser.Ejecutar(); }, r.defecto);
    r.aceptada = r.mensaje.empty();
    // The input stays accepted; the message only notes that at least one line failed.
    if (r.aceptada && !todas)
    {
        r.mensaje = "Alguna línea del guion falló";
    }
    return r;
}

TResultado ArchivoPatron(std::string_view bytes)
{
    TResultado r;
    const std::string ruta = Escribir("patron.txt", bytes);
    TPatron patron("2", "P");
    r.mensaje = Intentar([&] { patron.Importar(ruta); }, r.defecto);
    r.aceptada = r.mensaje.empty();
    if (!r.aceptada)
    {
        return r;
    }
    // Un patrón leído se evalúa en todo el día sin valores no finitos.
    std::string defecto;
    const std::string fallo = Intentar(
        [&]
        {
            // A pattern with no multipliers skips the evaluation and goes straight to export.
            if (patron.NumeroMultiplicadores() == 0)
            {
                return;
            }
            // Minutes 0 through 1440 in steps of 5 give 289 evaluations, with both ends of the day
            // included.
            for (int minuto = 0; minuto <= 1440; minuto += 5)
            {
                if (!std::isfinite(patron.ValorEn(minuto)))
                {
                    defecto =
                        "Valor no finito del patrón a los " + std::to_string(minuto) + " minutos";
                    return;
                }
            }
        },
        defecto);
    if (!defecto.empty())
    {
        r.defecto = defecto;
        return r;
    }
    // A std::exception during evaluation is recorded as a message rather than a defect, while
    // aceptada stays true.
    if (!fallo.empty())
    {
        r.mensaje = fallo;
        return r;
    }
    const std::string escrito = (Carpeta() / "patron-escrito.txt").string();
    Releer([&] { patron.Exportar(escrito); }, "No se pudo exportar el patrón leído", r);
    if (!r.defecto.empty())
    {
        return r;
    }
    TPatron otro("3", "Q");
    Releer([&] { otro.Importar(escrito); }, "No se pudo leer el patrón exportado", r);
    // Only the multiplier counts are compared, not their values.
    if (r.defecto.empty() && otro.NumeroMultiplicadores() != patron.NumeroMultiplicadores())
    {
        r.defecto = "El patrón exportado no se lee igual que el original";
    }
    return r;
}

TResultado ArchivoSeries(std::string_view bytes)
{
    TResultado r;
    const std::string ruta = Escribir("series.txt", bytes);
    TFachadaNueva f;
    // La importación deja sus inicios en la carpeta actual: la privada.
    TOrdenesSobre ordenes(f.c);
    r.mensaje = Intentar(
        [&]
        {
            // The series import runs against a fixed network of reservoir R and nodes 1, 2 and 3.
            // A failure while building that network also rejects the input.
            f.c.AddEmbalse("R", 0, 0, 0, 50);
            for (const char* id : {"1", "2", "3"})
            {
                f.c.AddNodo(id, 10, 10, 0, 0.001);
            }
            f.c.ImportarSeries(ruta, "Medidas", "NODO", "PRESION");
        },
        r.defecto);
    r.aceptada = r.mensaje.empty();
    return r;
}

namespace
{
void PrepararPlantillaAccess(TControladora& c)
{
    // La plantilla vacía de las bases nuevas, en la carpeta privada.
    static const bool plantilla = []
    {
        TAccessConcreteDB::CrearBaseDeDatos((Carpeta() / "VanteoAcD.dll").string());
        return true;
    }();
    (void)plantilla;
    c.SetDirectorioInicio(Carpeta().string());
}

const fs::path& PlantillaInterBase()
{
    static const fs::path plantilla = []
    {
        const fs::path ruta = Carpeta() / "VanteoIbD.dll";
        TInterBaseConcreteDB::CrearBaseDeDatos(ruta.string());
        return ruta;
    }();
    return plantilla;
}

// Pasa las tablas de un almacén de texto, valor a valor y tal como vienen, a
// una base Firebird nueva hecha de la plantilla (UNION se llama TUNION allí).
// Un fallo aquí descarta la entrada: todavía no es la lectura de la red.
void LlenarInterBase(TGenericDB& texto, const fs::path& destino)
{
    std::error_code ec;
    // The stale destination is removed first because copy_file with default options fails when the
    // target already exists.
    fs::remove(destino, ec);
    fs::copy_file(PlantillaInterBase(), destino, ec);
    if (ec)
    {
        throw std::runtime_error("No se pudo copiar la plantilla: " + ec.message());
    }
    auto base = TInterBaseDBFactory::Instance().CreateDB("\t", TAppendListFactory::GetInstance());
    base->Connect(destino.string());
    auto tablas = texto.GetTables();
    for (tablas->First(); !tablas->Eof(); tablas->Next())
    {
        const std::string tabla = tablas->Current()->GetID();
        const std::string enBase = tabla == "UNION" ? "TUNION" : tabla;
        std::string columnas;
        auto lista = texto.GetColumns(tabla);
        for (lista->First(); !lista->Eof(); lista->Next())
        {
            // The column names are joined with tabs, so columns A and B give "A\tB".
            columnas += (columnas.empty() ? "" : "\t") + lista->Current()->GetID();
        }
        base->CreateTable(enBase, columnas);
        auto filas = texto.SelectAll(tabla);
        std::vector<std::string> valores;
        for (filas->First(); !filas->Eof(); filas->Next())
        {
            // La columna 0 es la clave de la fila; los datos van de 1 a ColCount.
            valores.clear();
            for (int col = 1; col <= filas->ColCount(); ++col)
            {
                valores.push_back(filas->GetValue(col));
            }
            base->InsertRowValores(enBase, valores);
        }
    }
    base->Save();
}
} // namespace

// Builds an Access database from INP text and returns its bytes. There is no Intentar, so
// exceptions reach the caller, and an unreadable output file yields an empty string.
std::string BaseAccessDeMuestra(std::string_view inp)
{
    const std::string ruta = Escribir("muestra.inp", inp);
    TFachadaNueva f;
    f.c.ImportarINP(ruta);
    PrepararPlantillaAccess(f.c);
    const fs::path base = Carpeta() / "muestra.mdb";
    std::error_code ec;
    fs::remove(base, ec);
    f.c.SalvarAccess(base.string(), "", "");
    std::ifstream archivo(base, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), {}};
}

TResultado BaseAccess(std::string_view bytes)
{
    return LeerCalcularEscribirReleer(
        bytes, ".mdb", [](TControladora& c, const std::string& r) { c.AbrirAccess(r, "", ""); },
        [](TControladora& c, const std::string& r)
        {
            PrepararPlantillaAccess(c);
            std::error_code ec;
            // The previous output is removed so that each save starts with no file at the target
            // path.
            fs::remove(r, ec);
            c.SalvarAccess(r, "", "");
        });
}

TResultado BaseInterBase(std::string_view bytes)
{
    const std::string ruta = Escribir("tablas-ib.txt", bytes);
    const fs::path base = Carpeta() / "entrada.fdb";
    std::string defecto;
    const std::string fallo = Intentar(
        [&]
        {
            auto texto =
                TPlainTextDBFactory::Instance().CreateDB("\t", TAppendListFactory::GetInstance());
            texto->Connect(ruta);
            LlenarInterBase(*texto, base);
        },
        defecto);
    // Any failure while filling the Firebird file, defect or not, only discards the input, because
    // the network reader has not run yet.
    if (!fallo.empty() || !defecto.empty())
    {
        TResultado r;
        r.mensaje = "Entrada descartada";
        return r;
    }
    return LeerCalcularEscribirReleerArchivo(
        base.string(), ".fdb",
        [](TControladora& c, const std::string& r) { c.AbrirInterBase(r, "", ""); },
        [](TControladora& c, const std::string& r)
        {
            std::error_code ec;
            fs::remove(r, ec);
            c.SetDirectorioInicio(Carpeta().string());
            (void)PlantillaInterBase();
            c.SalvarInterBase(r, "", "");
        });
}

TEntrada BuscarEntrada(std::string_view nombre)
{
    struct TPar
    {
        std::string_view nombre;
        TEntrada entrada;
    };

    // Lookup is an exact, linear match over these nine names, and an unknown name yields nullptr.
    static constexpr std::array<TPar, 9> kEntradas{{{"inp", ArchivoINP},
                                                    {"vnt", ArchivoVNT},
                                                    {"tablas", TablasTexto},
                                                    {"linea_guion", LineaGuion},
                                                    {"guion", Guion},
                                                    {"patron", ArchivoPatron},
                                                    {"series", ArchivoSeries},
                                                    {"access", BaseAccess},
                                                    {"interbase", BaseInterBase}}};
    for (const auto& [n, e] : kEntradas)
    {
        if (n == nombre)
        {
            return e;
        }
    }
    return nullptr;
}
} // namespace entradas
