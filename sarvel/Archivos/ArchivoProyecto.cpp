#include "Archivos/ArchivoProyecto.h"

#include "Archivos/TLectorLineas.h"
#include "Modelo/TErrorRiego.h"
#include "base/TextoArchivo.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Prefix of every read error raised in this file, so each message starts with the reader's label.
const std::string ETIQUETA = "[LeerProyecto]:\n";

// Every real is written with '.' passed as the decimal separator, whatever the machine's settings,
// so saved files read back the same everywhere.
std::string Numero(double x)
{
    return TextoNumerico::RealATexto(x, '.');
}

// Tab-joins the fields, e.g. {"RED","DE","TUBERIAS"} gives "RED\tDE\tTUBERIAS". A tab is added
// only once the line is non-empty, so a leading empty field leaves no tab before the next field.
std::string Unir(std::initializer_list<std::string> campos)
{
    std::string linea;
    for (const auto& c : campos)
    {
        if (!linea.empty())
        {
            linea += '\t';
        }
        linea += c;
    }
    return linea;
}
} // namespace

namespace ArchivoProyecto
{
// The comparison ignores case, so ".SV2" and ".sv2" both give mode 2. Any other extension,
// including none, gives mode 1.
int ModoLectura(const std::filesystem::path& ruta)
{
    std::string extension = ruta.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sv2" ? 2 : 1;
}

Riego Leer(const std::filesystem::path& ruta, char separador, int modo)
{
    const TLectorLineas lector(ruta, separador);
    Riego riego;

    // Datos generales: primer campo de las líneas 3 a 9.
    double generales[7] = {};
    for (int i = 0; i < 7; ++i)
    {
        // Line indices 2 to 8 hold, in order: temperature, Hm (or k), exponent, Ne, CU, CV and Qm.
        // Lineas writes them in that same order after an empty first line and "UNIFORMIDAD".
        lector.EnLinea(i + 2, ETIQUETA,
                       [&](const std::vector<std::string>& c) { generales[i] = CampoReal(c, 0); });
    }
    int ne = 0;
    // Line index 5 is read twice, as a real into generales[3] and as an integer here. Only the
    // integer reaches SetDatosGenerales.
    lector.EnLinea(5, ETIQUETA, [&](const std::vector<std::string>& c) { ne = CampoEntero(c, 0); });
    double hm = generales[1];
    // Only the space-separated version-1 import takes this branch. Worked example: Qm = 4, k = 1
    // and x = 0.5 give Hm = 4^(1/0.5) = 16.
    if (separador == ' ')
    {
        // Versión 1: la cuarta línea es k; Hm = (Qm/k)^(1/x).
        hm = std::pow(generales[6] / generales[1], 1.0 / generales[2]);
    }
    try
    {
        riego.SetDatosGenerales(generales[0], hm, generales[2], ne, generales[4], generales[5],
                                generales[6]);
    }
    catch (const std::exception& e)
    {
        // The line number passed is 3, the first of the general lines, because the error cannot be
        // tied to a single one of them.
        throw TErrorLectura(ETIQUETA + "Líneas 3 a 9:\n" + e.what(), 3, NombreClaseError(e));
    }

    // Submódulos y laterales hasta "RED" o "FIN.".
    std::vector<std::pair<double, double>> resultados; // caudal (m³/s), cabeza (m)
    // Index 9 is the first line after the nine header lines. After this loop, i is kept so the
    // later sections continue from the line where this one stopped.
    int i = 9;
    int lateral = -1;
    for (; i < lector.NumLineas(); ++i)
    {
        const auto campos = lector.Campos(i);
        if (campos.empty())
        {
            continue;
        }
        if (campos[0] == "RED" || campos[0] == "FIN.")
        {
            break;
        }
        if (campos[0] == "SUBMODULO" || campos[0] == "LATERAL")
        {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            // The SUBMODULO or LATERAL line carries x, y and z in fields 1 to 3. A LATERAL before
            // any sub-module has no owner, so it is rejected.
            lector.EnLinea(i, ETIQUETA,
                           [&](const std::vector<std::string>& c)
                           {
                               x = CampoReal(c, 1);
                               y = CampoReal(c, 2);
                               z = CampoReal(c, 3);
                               if (c[0] == "LATERAL" && riego.NumSubmodulos() == 0)
                               {
                                   throw TErrorRiego("Un LATERAL antes de cualquier SUBMODULO");
                               }
                           });
            const bool esSubmodulo = campos[0] == "SUBMODULO";
            // Consumes the following data line (diameter, roughness and, for a sub-module, head
            // and flow). The continue then moves past it through the loop's own ++i.
            ++i;
            lector.EnLinea(i, ETIQUETA,
                           [&](const std::vector<std::string>& c)
                           {
                               const double diametro = CampoReal(c, 0);
                               const double rugosidad = CampoReal(c, 1);
                               if (esSubmodulo)
                               {
                                   riego.AddSubModulo(rugosidad, diametro, z, y, x);
                                   // Resultados: se ponen en modo 2 o si el
                                   // estado guardado dice que están calculados.
                                   resultados.emplace_back(c.size() > 3 ? CampoReal(c, 3) / 1000.0
                                                                        : 0.0,
                                                           c.size() > 2 ? CampoReal(c, 2) : 0.0);
                                   // A new sub-module has no open lateral yet, so emitter lines
                                   // that follow it are rejected until a LATERAL line appears.
                                   lateral = -1;
                               }
                               else
                               {
                                   // Each lateral is attached to the most recent sub-module. The
                                   // returned index becomes the target of the emitter lines that
                                   // follow.
                                   lateral = riego.AddLateral(riego.NumSubmodulos() - 1, rugosidad,
                                                              diametro, z, y, x);
                               }
                           });
            continue;
        }
        // Any other non-empty line is an emitter with x, y and z in fields 0 to 2. It is added to
        // the current lateral of the last sub-module.
        lector.EnLinea(
            i, ETIQUETA,
            [&](const std::vector<std::string>& c)
            {
                if (lateral < 0)
                {
                    throw TErrorRiego(
                        "Un emisor fuera de un lateral: falta la línea SUBMODULO o LATERAL");
                }
                const double x = CampoReal(c, 0);
                const double y = CampoReal(c, 1);
                const double z = CampoReal(c, 2);
                riego.AddNodo(riego.NumSubmodulos() - 1, lateral, z, y, x);
            });
    }

    // Un archivo completo sigue con "RED" (o termina con "FIN." tras los
    // submódulos); uno cortado se rechaza en vez de abrirse a medias.
    if (i >= lector.NumLineas())
    {
        // i + 1 is the 1-based number one past the last line. For example, a 12-line file with no
        // RED or FIN. reports "Línea 13".
        throw TErrorLectura(ETIQUETA + "Línea " + std::to_string(i + 1)
                                + ":\nEl archivo termina antes de tiempo: falta la red de "
                                  "tuberías (RED DE TUBERIAS ... FIN.)",
                            i + 1, "Exception");
    }
    // Red principal: "RED", "NODOS", nodos hasta "TUBERIAS", tubos hasta "FIN.".
    if (lector.Primero(i) == "RED")
    {
        ++i;
        // The line right after RED must start with NODOS, otherwise the whole file is rejected.
        lector.EnLinea(i, ETIQUETA,
                       [&](const std::vector<std::string>& c)
                       {
                           if (c.empty() || c[0] != "NODOS")
                           {
                               throw TErrorRiego("Se esperaba NODOS después de RED DE TUBERIAS");
                           }
                       });
        for (++i; i < lector.NumLineas(); ++i)
        {
            const auto campos = lector.Campos(i);
            if (campos.empty())
            {
                continue;
            }
            if (campos[0] == "TUBERIAS" || campos[0] == "FIN.")
            {
                break;
            }
            lector.EnLinea(i, ETIQUETA,
                           [&](const std::vector<std::string>& c)
                           {
                               const int id = CampoEntero(c, 0);
                               // Node line fields: 0 is id, 1 is x, 2 is y, 3 is z. The second
                               // argument is always 0.
                               riego.AddNodoRed(id, 0, CampoReal(c, 3), CampoReal(c, 2),
                                                CampoReal(c, 1));
                           });
        }
        // The TUBERIAS section is optional: a FIN. directly after the nodes ends the network with
        // no pipes.
        if (i < lector.NumLineas() && lector.Primero(i) == "TUBERIAS")
        {
            for (++i; i < lector.NumLineas(); ++i)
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
                lector.EnLinea(i, ETIQUETA,
                               [&](const std::vector<std::string>& c)
                               {
                                   // Field 0, the pipe number, is not read. Fields 1 and 2 are the
                                   // end nodes, 3 is roughness, 4 is diameter and 5 is km,
                                   // matching the order Lineas writes.
                                   riego.AddTuboRed(CampoEntero(c, 1), CampoEntero(c, 2),
                                                    CampoReal(c, 5), CampoReal(c, 3),
                                                    CampoReal(c, 4));
                               });
            }
        }
        // Reached with i past the end only when neither the node loop nor the pipe loop found FIN.
        if (i >= lector.NumLineas())
        {
            throw TErrorLectura(ETIQUETA + "Línea " + std::to_string(i + 1)
                                    + ":\nEl archivo termina antes de tiempo: falta la marca "
                                      "de fin (FIN.)",
                                i + 1, "Exception");
        }
    }
    // Tras "FIN.", el estado aceptado (archivos de esta versión).
    TEstadoRiego estado;
    // Scanning starts after FIN. (or after the point where the network stopped), and only the
    // first ESTADO line is used. When the optional seventh field is absent, velocidadMaxima keeps
    // the value it already had in estado.
    for (++i; i < lector.NumLineas(); ++i)
    {
        if (lector.Primero(i) != "ESTADO")
        {
            continue;
        }
        lector.EnLinea(i, ETIQUETA,
                       [&](const std::vector<std::string>& c)
                       {
                           estado.calculado = CampoEntero(c, 1) != 0;
                           estado.disenado = CampoEntero(c, 2) != 0;
                           estado.cabezaFuente = CampoReal(c, 3);
                           estado.cabezaMinimaFuente = CampoReal(c, 4);
                           estado.caudalTotal = CampoReal(c, 5) / 1000.0;
                           if (c.size() > 6)
                           {
                               estado.velocidadMaxima = CampoReal(c, 6);
                           }
                       });
        break;
    }
    // In mode 1, sub-module results read above are discarded unless the ESTADO line marks the
    // project as calculated.
    if (modo == 2 || estado.calculado)
    {
        for (std::size_t s = 0; s < resultados.size(); ++s)
        {
            riego.SetResultadoSubmodulo(static_cast<int>(s), resultados[s].first,
                                        resultados[s].second);
        }
    }
    riego.UnirSubmodulos();
    try
    {
        riego.RestaurarEstado(estado);
    }
    catch (const std::exception& e)
    {
        // When no ESTADO line was found, i equals the line count, so the reported line is one past
        // the end.
        throw TErrorLectura(ETIQUETA + "Línea " + std::to_string(i + 1)
                                + ":\nEl estado guardado no corresponde a la red: " + e.what(),
                            i + 1, NombreClaseError(e));
    }
    riego.SetNombreArchivo(ruta.string());
    return riego;
}

Riego Abrir(const std::filesystem::path& ruta)
{
    return Leer(ruta, '\t', ModoLectura(ruta));
}

Riego ImportarVersion1(const std::filesystem::path& ruta)
{
    return Leer(ruta, ' ', 1);
}

std::vector<std::string> Lineas(const Riego& r)
{
    std::vector<std::string> lineas{"",
                                    "UNIFORMIDAD",
                                    Numero(r.Temperatura()),
                                    Numero(r.Hm()),
                                    Numero(r.Exponente()),
                                    std::to_string(r.Ne()),
                                    Numero(r.CU()),
                                    Numero(r.CV()),
                                    Numero(r.Qm())};
    for (const SubModulo& s : r.Submodulos())
    {
        lineas.push_back(Unir({"SUBMODULO", Numero(s.X()), Numero(s.Y()), Numero(s.Z())}));
        lineas.push_back(Unir({Numero(s.Diametro()), Numero(s.Rugosidad()), Numero(s.Cabeza()),
                               Numero(s.Caudal() * 1000.0)}));
        for (const Lateral& l : s.Laterales())
        {
            const Nodo& o = l.Origen();
            lineas.push_back(Unir({"LATERAL", Numero(o.x), Numero(o.y), Numero(o.z)}));
            lineas.push_back(Unir({Numero(l.Diametro()), Numero(l.Rugosidad())}));
            // Nodes are written from index 1 on. The LATERAL line just above already carries the
            // lateral's Origen coordinates.
            for (std::size_t i = 1; i < l.Nodos().size(); ++i)
            {
                const Nodo& n = l.Nodos()[i];
                lineas.push_back(Unir({Numero(n.x), Numero(n.y), Numero(n.z)}));
            }
        }
    }
    lineas.push_back(Unir({"RED", "DE", "TUBERIAS"}));
    lineas.push_back("NODOS");
    const Tred& red = r.Red();
    // Network nodes are fetched by position 1..NumNodos, and pipes by index 0..NumTubos-1 with i +
    // 1 written as their number.
    for (int p = 1; p <= red.NumNodos(); ++p)
    {
        const Tnodo& n = red.GetNodo(p);
        lineas.push_back(Unir({std::to_string(n.id), Numero(n.x), Numero(n.y), Numero(n.z)}));
    }
    lineas.push_back("TUBERIAS");
    for (int i = 0; i < red.NumTubos(); ++i)
    {
        const Ttubo& t = red.GetTubo(i);
        lineas.push_back(
            Unir({std::to_string(i + 1), std::to_string(t.desde), std::to_string(t.hasta),
                  Numero(t.rugosidad), Numero(t.diametro), Numero(t.km)}));
    }
    lineas.push_back("FIN.");
    // El estado va tras la marca de fin, y sólo si hay algo calculado: un
    // proyecto sin calcular se escribe como siempre.
    const TEstadoRiego e = r.Estado();
    // The ESTADO line is written only when something differs from a fresh project (calculated,
    // designed, or a maximum velocity other than Tred::VELOCIDAD_MAXIMA). Otherwise the file ends
    // at FIN.
    if (e.calculado || e.disenado || e.velocidadMaxima != Tred::VELOCIDAD_MAXIMA)
        lineas.push_back(Unir({"ESTADO", e.calculado ? "1" : "0", e.disenado ? "1" : "0",
                               Numero(e.cabezaFuente), Numero(e.cabezaMinimaFuente),
                               Numero(e.caudalTotal * 1000.0), Numero(e.velocidadMaxima)}));
    return lineas;
}

void Guardar(Riego& riego, const std::filesystem::path& ruta)
{
    TextoArchivo::EscribirLineas(ruta, Lineas(riego));
    // The project's file name changes only after EscribirLineas has returned.
    riego.SetNombreArchivo(ruta.string());
}
} // namespace ArchivoProyecto
