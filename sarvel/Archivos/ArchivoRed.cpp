#include "Archivos/ArchivoRed.h"

#include "Archivos/TLectorLineas.h"
#include "Modelo/TErrorRiego.h"
#include "Nucleo/TextoArchivo.h"
#include "Nucleo/TextoNumerico.h"

namespace
{
const std::string ETIQUETA = "[ImportarRed]:\n";

std::string Numero(double x)
{
    return TextoNumerico::RealATexto(x, '.');
}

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

struct TNodoLeido
{
    int id;
    double x, y, z, lgh, caudal;
};
} // namespace

namespace ArchivoRed
{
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
        const double caudal = p > N ? n.caudalTerminal : 0.0;
        lineas.push_back(Unir({std::to_string(p - 1), Numero(n.x), Numero(n.y), Numero(n.z),
                               Numero(n.lgh), Numero(caudal)}));
    }
    lineas.push_back("TANQUES");
    const Tnodo& fuente = red.GetNodo(1);
    lineas.push_back(Unir({std::to_string(total), Numero(fuente.x), Numero(fuente.y),
                           Numero(fuente.z), Numero(fuente.lgh), "0"}));
    lineas.push_back("TUBERIAS");
    const auto renumerar = [total](int p)
    {
        return p == 1 ? total : p - 1;
    };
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

void Exportar(Riego& riego, const std::filesystem::path& ruta)
{
    TextoArchivo::EscribirLineas(ruta, Lineas(riego));
}

Riego Importar(const std::filesystem::path& ruta)
{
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
    int seccion = 0; // 0 nodos, 1 fuentes, 2 tubos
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
                           riego.AddTuboRed(posicion(t.desde), posicion(t.hasta), 0.0, t.rugosidad,
                                            t.diametro);
                       });
    }
    riego.UnirSubmodulos();
    riego.SetNombreArchivo(ruta.string());
    return riego;
}
} // namespace ArchivoRed
