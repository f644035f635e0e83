/*
 * Converts a project's main network to and from text. Lineas writes Sarvel's own blank-separated
 * listing, LineasVanteo writes Vanteo's tab-separated tables, Exportar saves those tables, and
 * Importar builds a new project from either format. Both writers need computed submodules and at
 * least one node, and they may call UnirSubmodulos so that there is one terminal per submodule.
 * Positions run 1 for the station, 2..N for network nodes and N+1..N+T for terminals. Importers
 * first collect every row, then add sources so the station lands at position 1, then add pipes
 * with renumbered ends and finish with UnirSubmodulos.
 */
#include "Archivos/ArchivoRed.h"

#include "Archivos/TLectorLineas.h"
#include "Modelo/TErrorRiego.h"
#include "base/TextoArchivo.h"
#include "base/TextoNumerico.h"

#include <algorithm>

namespace
{
// Prefix handed to EnLinea, so every error raised while reading an import row carries this label
// before its line number.
const std::string ETIQUETA = "[ImportarRed]:\n";

// Numbers are always written with '.' as the decimal mark, whatever the reader's locale.
std::string Numero(double x)
{
    return TextoNumerico::RealATexto(x, '.');
}

// Joins fields with one blank between them. The check is on the text built so far, so an empty
// leading field adds no blank.
std::string Unir(std::initializer_list<std::string> campos)
{
    std::string linea;
    for (const auto& c : campos)
    {
        if (!linea.empty())
        {
            linea += ' ';
        }
        linea += c;
    }
    return linea;
}

// One node row of the own text format, in file column order: number, x, y, z, LGH and flow.
struct TNodoLeido
{
    int id;
    double x, y, z, lgh, caudal;
};
} // namespace

namespace ArchivoRed
{
// Rejects an uncomputed project or one with an empty network. Then it lists positions 2..total as
// file numbers 1..total-1 and writes the station last as number total. Example with station, two
// nodes and one submodule: total 4, position 2 is written "1", the terminal at position 4 is "3",
// and the station is "4".
std::vector<std::string> Lineas(Riego& riego)
{
    if (!riego.Calculado())
    {
        throw TErrorRiego("Debe calcular la RED primero.");
    }
    const Tred& red = riego.Red();
    if (red.NumNodos() == 0)
    {
        throw TErrorRiego("[ExportarRed]:\nLa red no tiene nodos: falta la estación de bombeo");
    }
    // Terminals are rebuilt from the submodules when their count is out of step; N and total are
    // read afterwards so they describe the joined network.
    if (red.NumTerminales() != riego.NumSubmodulos())
    {
        riego.UnirSubmodulos();
    }
    const int N = red.NumNodos();
    const int total = N + red.NumTerminales();
    std::vector<std::string> lineas{Unir({"RED", "DE", "TUBERIAS"}), "NODOS"};
    for (int p = 2; p <= total; ++p)
    {
        const Tnodo& n = red.GetNodo(p);
        // Only terminals carry a flow; ordinary network nodes always write 0.
        const double caudal = p > N ? n.caudalTerminal : 0.0;
        lineas.push_back(Unir({std::to_string(p - 1), Numero(n.x), Numero(n.y), Numero(n.z),
                               Numero(n.lgh), Numero(caudal)}));
    }
    lineas.push_back("TANQUES");
    const Tnodo& fuente = red.GetNodo(1);
    lineas.push_back(Unir({std::to_string(total), Numero(fuente.x), Numero(fuente.y),
                           Numero(fuente.z), Numero(fuente.lgh), "0"}));
    lineas.push_back("TUBERIAS");
    // Same numbering as the node rows: position 1 becomes total, every other position drops by
    // one. With total 4, a pipe from 1 to 3 is written "4 2".
    const auto renumerar = [total](int p)
    {
        return p == 1 ? total : p - 1;
    };
    // Pipe rows carry number, ends, diameter, roughness and km; the pipe length is not part of
    // this format.
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        const Ttubo& t = red.GetTubo(i);
        lineas.push_back(Unir({std::to_string(i + 1), std::to_string(renumerar(t.desde)),
                               std::to_string(renumerar(t.hasta)), Numero(t.diametro),
                               Numero(t.rugosidad), Numero(t.km)}));
    }
    lineas.push_back("FIN.");
    return lineas;
}

// Calls Lineas only for its checks and its UnirSubmodulos side effect, then discards the text.
// Names: position 1 is "E1", 2..N are "N<p>", terminals are "S<p-N>". With N 3, position 4 becomes
// "S1". Each table is a "[name]" line, a "<columns>" line, its rows, then "[FIN name]" and a blank
// line.
std::vector<std::string> LineasVanteo(Riego& riego)
{
    // Mismas comprobaciones y la misma red que el texto propio.
    Lineas(riego);
    const Tred& red = riego.Red();
    const int N = red.NumNodos();
    const int total = N + red.NumTerminales();
    const auto id = [N](int p)
    {
        return p == 1 ? std::string("E1")
                      : (p <= N ? "N" + std::to_string(p) : "S" + std::to_string(p - N));
    };
    const auto tabla = [](std::vector<std::string>& l, const char* nombre, const char* columnas)
    {
        l.push_back(std::string("[") + nombre + "]");
        l.push_back(std::string("<") + columnas + ">");
    };
    const auto fin = [](std::vector<std::string>& l, const char* nombre)
    {
        l.push_back(std::string("[FIN ") + nombre + "]");
        l.push_back("");
    };
    // Joins fields with tabs. As in Unir, an empty leading field gets no separator.
    const auto fila = [](std::initializer_list<std::string> campos)
    {
        std::string linea;
        for (const auto& c : campos)
        {
            linea += (linea.empty() ? "" : "\t") + c;
        }
        return linea;
    };
    std::vector<std::string> l;
    tabla(l, "UNION", "ID\tX\tY\tZ");
    // UNION lists every position, the station included, so every name used in NODO, EMBALSE and
    // TUBO has coordinates.
    for (int p = 1; p <= total; ++p)
    {
        const Tnodo& n = red.GetNodo(p);
        l.push_back(fila({id(p), Numero(n.x), Numero(n.y), Numero(n.z)}));
    }
    fin(l, "UNION");
    tabla(l, "NODO", "ID\tDEMANDA_BASE");
    for (int p = 2; p <= total; ++p)
    {
        const double caudal = p > N ? red.GetNodo(p).caudalTerminal : 0.0;
        // Flow is multiplied by 1000 to match the Lps unit declared in UNIDADES.
        l.push_back(fila({id(p), Numero(caudal * 1000.0)}));
    }
    fin(l, "NODO");
    tabla(l, "EMBALSE", "ID\tLGH");
    l.push_back(fila({id(1), Numero(red.GetNodo(1).lgh)}));
    fin(l, "EMBALSE");
    tabla(l, "TUBO", "ID\tNODO1\tNODO2\tLONGITUD\tDIAMETRO\tRUGOSIDAD\tCOEF_MENORES");
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        const Ttubo& t = red.GetTubo(i);
        // Ends use the same names as UNION. The diameter is multiplied by 25.4 to match the
        // millimetres declared below, and the length comes from the pipe's own longitud.
        l.push_back(fila({"T" + std::to_string(i + 1), id(t.desde), id(t.hasta), Numero(t.longitud),
                          Numero(t.diametro * 25.4), Numero(t.rugosidad), Numero(t.km)}));
    }
    fin(l, "TUBO");
    tabla(l, "UNIDADES", "ID\tUNIDAD");
    // Unit rows are already tab-separated text, so they bypass fila.
    for (const char* u : {"X\tMetros", "Y\tMetros", "Z\tMetros", "DEMANDA_BASE\tLps", "LGH\tMetros",
                          "DIAMETRO\tMilimetros", "LONGITUD\tMetros", "RUGOSIDAD\tMilimetros"})
    {
        l.push_back(u);
    }
    fin(l, "UNIDADES");
    tabla(l, "PROPIEDAD_FISICA", "ID\tVALOR");
    l.push_back(fila({"TEMPERATURA", Numero(riego.Temperatura())}));
    fin(l, "PROPIEDAD_FISICA");
    return l;
}

void Exportar(Riego& riego, const std::filesystem::path& ruta)
{
    TextoArchivo::EscribirLineas(ruta, LineasVanteo(riego));
}

namespace
{
// Lee las tablas UNION, EMBALSE y TUBO del archivo de red de Vanteo con las
// unidades que escribe Exportar (m, mm; los nombres de los nodos sin número se
// numeran por orden).
Riego ImportarVanteo(const TLectorLineas& lector)
{
    // A UNION row: node name and coordinates.
    struct TPunto
    {
        std::string id;
        double x, y, z;
    };

    std::vector<TPunto> uniones;
    std::vector<std::pair<std::string, double>> embalses;

    // A TUBO row. End names stay as text until every node has a position, and the 0-based line
    // index is kept so a later failure still names this row.
    struct TTuboLeido
    {
        std::string desde, hasta;
        double diametro, rugosidad, km;
        int linea;
    };

    std::vector<TTuboLeido> tubos;
    // Current table header, or empty outside any table or after its "[FIN ...]" line. Rows are
    // only parsed while it names UNION, EMBALSE or TUBO.
    std::string tabla;
    for (int i = 0; i < lector.NumLineas(); ++i)
    {
        const auto campos = lector.Campos(i);
        if (campos.empty())
        {
            continue;
        }
        const std::string& primero = campos[0];
        // A first field longer than one character that starts with '[' switches tables. A "[FIN"
        // prefix clears the header, so rows after it are ignored until the next one.
        if (primero.size() > 1 && primero.front() == '[')
        {
            tabla = primero.rfind("[FIN", 0) == 0 ? std::string() : primero;
            continue;
        }
        // Column header lines such as "<ID\tX\tY\tZ>" carry no data.
        if (primero.front() == '<')
        {
            continue;
        }
        // Rows of other tables (NODO, UNIDADES, PROPIEDAD_FISICA) parse nothing. A short UNION or
        // EMBALSE row fails inside CampoReal and surfaces with its line number.
        lector.EnLinea(
            i, ETIQUETA,
            [&](const std::vector<std::string>& c)
            {
                if (tabla == "[UNION]")
                {
                    uniones.push_back({c[0], CampoReal(c, 1), CampoReal(c, 2), CampoReal(c, 3)});
                }
                else if (tabla == "[EMBALSE]")
                {
                    embalses.emplace_back(c[0], CampoReal(c, 1));
                }
                else if (tabla == "[TUBO]")
                {
                    // Seven fields are needed before c[1] and c[2] are touched. Field 3, the
                    // length, is not read back.
                    if (c.size() < 7)
                    {
                        throw TErrorConversion("Faltan campos en el tubo " + c[0]);
                    }
                    tubos.push_back(
                        {c[1], c[2], CampoReal(c, 4), CampoReal(c, 5), CampoReal(c, 6), i});
                }
            });
    }
    // Without a reservoir there is no source to place at position 1.
    if (embalses.empty())
    {
        throw TErrorRiego("Error: Archivo Invalido.");
    }
    // Las fuentes primero: la estación de bombeo es la posición 1.
    Riego riego;
    std::vector<std::string> orden;
    // Each reservoir becomes a source (type 1) for every UNION row with its name, numbered 1, 2,
    // ... in reservoir order. The coordinates go in z, y, x order, and the Vanteo name itself is
    // not kept as the id.
    for (const auto& [id, lgh] : embalses)
    {
        for (const auto& u : uniones)
        {
            if (u.id == id)
            {
                riego.AddNodoRed(static_cast<int>(orden.size()) + 1, 1, u.z, u.y, u.x, lgh);
                orden.push_back(id);
            }
        }
    }
    // Remaining UNION rows become ordinary nodes after the sources. A name already placed is
    // skipped, so a repeated name yields one node.
    for (const auto& u : uniones)
    {
        if (std::find(orden.begin(), orden.end(), u.id) == orden.end())
        {
            riego.AddNodoRed(static_cast<int>(orden.size()) + 1, 0, u.z, u.y, u.x);
            orden.push_back(u.id);
        }
    }
    // 1-based position of a name, or 0 when no UNION row had it. The shown tests expect a pipe end
    // at 0 to be rejected under the pipe's line.
    const auto posicion = [&](const std::string& id)
    {
        const auto p = std::find(orden.begin(), orden.end(), id);
        return p == orden.end() ? 0 : static_cast<int>(p - orden.begin()) + 1;
    };
    // Pipes are added only after all nodes exist. The diameter is divided by 25.4, undoing the
    // export's scaling.
    for (const auto& t : tubos)
    {
        lector.EnLinea(t.linea, ETIQUETA,
                       [&](const std::vector<std::string>&) {
                           riego.AddTuboRed(posicion(t.desde), posicion(t.hasta), t.km, t.rugosidad,
                                            t.diametro / 25.4);
                       });
    }
    riego.UnirSubmodulos();
    return riego;
}
} // namespace

// A tab-separated first line whose first field starts with "[" selects the Vanteo reader.
// Otherwise the file is read again split on blanks and must begin with "RED".
Riego Importar(const std::filesystem::path& ruta)
{
    const TLectorLineas vanteo(ruta, '\t');
    if (vanteo.NumLineas() > 0 && vanteo.Primero(0).starts_with("["))
    {
        Riego riego = ImportarVanteo(vanteo);
        riego.SetNombreArchivo(ruta.string());
        return riego;
    }
    const TLectorLineas lector(ruta, ' ');
    if (lector.NumLineas() == 0 || lector.Primero(0) != "RED")
    {
        throw TErrorRiego("Error: Archivo Invalido.");
    }
    std::vector<TNodoLeido> nodos;
    std::vector<TNodoLeido> fuentes;

    struct TTuboLeido
    {
        int desde, hasta;
        double diametro, rugosidad;
        int linea;
    };

    std::vector<TTuboLeido> tubos;
    // TANQUES only moves on from the node section and TUBERIAS from either earlier section. "FIN."
    // stops reading, and a missing "FIN." just ends at the end of the file.
    int seccion = 0; // 0 nodos, 1 fuentes, 2 tubos
    // Reading starts at the third line, so the second line (written as "NODOS") is skipped without
    // being checked.
    for (int i = 2; i < lector.NumLineas(); ++i)
    {
        const auto campos = lector.Campos(i);
        if (campos.empty())
        {
            continue;
        }
        if (campos[0] == "FIN.")
        {
            break;
        }
        if (seccion == 0 && campos[0] == "TANQUES")
        {
            seccion = 1;
            continue;
        }
        if (seccion < 2 && campos[0] == "TUBERIAS")
        {
            seccion = 2;
            continue;
        }
        // Pipe rows read ends from fields 1 and 2, diameter from 3 and roughness from 4; the pipe
        // number and km columns are not used. Node rows need all six fields.
        lector.EnLinea(i, ETIQUETA,
                       [&](const std::vector<std::string>& c)
                       {
                           if (seccion == 2)
                           {
                               tubos.push_back({CampoEntero(c, 1), CampoEntero(c, 2),
                                                CampoReal(c, 3), CampoReal(c, 4), i});
                               return;
                           }
                           const TNodoLeido n{CampoEntero(c, 0), CampoReal(c, 1), CampoReal(c, 2),
                                              CampoReal(c, 3),   CampoReal(c, 4), CampoReal(c, 5)};
                           (seccion == 0 ? nodos : fuentes).push_back(n);
                       });
    }

    // Las fuentes primero: la estación de bombeo es la posición 1.
    Riego riego;
    // Sources are added first so the station takes position 1. File numbers are kept as ids and
    // flows are multiplied by 1000.
    for (const auto& n : fuentes)
    {
        riego.AddNodoRed(n.id, 1, n.z, n.y, n.x, n.lgh, n.caudal * 1000.0);
    }
    for (const auto& n : nodos)
    {
        riego.AddNodoRed(n.id, 0, n.z, n.y, n.x, n.lgh, n.caudal * 1000.0);
    }
    const int enArchivoNodos = static_cast<int>(nodos.size());
    const int numFuentes = static_cast<int>(fuentes.size());
    // Maps file numbers to positions: node numbers 1..K shift up by the F sources, and source
    // numbers K+1..K+F go to 1..F. With K 3 and F 1, file number 4 becomes 1 and 2 becomes 3.
    const auto posicion = [&](int p)
    {
        if (p < 1 || p > enArchivoNodos + numFuentes)
        {
            return p; // fuera de la red: el tubo se rechaza con su línea
        }
        return p <= enArchivoNodos ? p + numFuentes : p - enArchivoNodos;
    };
    for (const auto& t : tubos)
    {
        lector.EnLinea(t.linea, ETIQUETA,
                       [&](const std::vector<std::string>&) {
                           // Pipes from this format get km 0.0.
                           riego.AddTuboRed(posicion(t.desde), posicion(t.hasta), 0.0, t.rugosidad,
                                            t.diametro);
                       });
    }
    riego.UnirSubmodulos();
    riego.SetNombreArchivo(ruta.string());
    return riego;
}
} // namespace ArchivoRed
