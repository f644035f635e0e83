/*
 * Keeps groups of design diameters in a tab-separated text file with a two-line header. Every
 * query reads the whole file through LeerRegistros, which checks the first line and turns each
 * data line into value, units and group. Every change rewrites the whole file through Escribir. A
 * group is a run of consecutive lines with the same name. GuardarGrupo appends a new group after
 * checking its name, diameters and units. EliminarGrupos filters lines out and writes the rest
 * back.
 */
#include "Nucleo/TArchivoDiametros.h"

#include "Nucleo/Unidades.h"
#include "base/TErrorFluvanta.h"
#include "base/TTokenizer.h"
#include "base/TextoArchivo.h"
#include "base/TextoNumerico.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace
{
const std::string ENCABEZADO = "[DIAMETROS]";
const std::string COLUMNAS = "ID\tVALOR\tUNIDADES\tGRUPO";

// El valor con las cifras que hacen falta para volver a leer el mismo número:
// guardar un grupo reescribe el archivo entero, y con las quince cifras de la
// pantalla los demás grupos cambiaban.
std::string ValorExacto(double x)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    // If to_chars reports an error, the number is written as display-precision text with a '.'
    // decimal instead.
    return ec == std::errc() ? std::string(buffer, ptr) : TextoNumerico::RealATexto(x, '.');
}
} // namespace

TArchivoDiametros::TArchivoDiametros(std::filesystem::path ruta)
    : ruta_(std::move(ruta))
{
}

bool TArchivoDiametros::Existe() const
{
    std::error_code error;
    return std::filesystem::is_regular_file(ruta_, error);
}

void TArchivoDiametros::Crear()
{
    Escribir({});
}

std::vector<TArchivoDiametros::TLinea> TArchivoDiametros::LeerRegistros() const
{
    const auto lineas = TextoArchivo::LeerLineas(ruta_);
    if (lineas.empty() || lineas.front() != ENCABEZADO)
    {
        throw TErrorFluvanta("El archivo no tiene el formato Requerido");
    }
    std::vector<TLinea> registros;
    // Starts at index 2 to pass the header and the column-name line; the column line is never
    // checked. Error messages report i + 1, the line number counting from 1.
    for (std::size_t i = 2; i < lineas.size(); ++i)
    {
        if (lineas[i].empty())
        {
            continue;
        }
        const TextoArchivo::TTokenizer fichas(lineas[i], "\t", false);
        const auto fallo = [i]
        {
            return TErrorFluvanta("El archivo no tiene el formato Requerido (línea "
                                  + std::to_string(i + 1) + ")");
        };
        // Una línea corta se rechaza con su número (no con el rango del tokenizador).
        if (fichas.Count() < 4)
        {
            throw fallo();
        }
        // The ID in token 0 is never parsed, so any text there is accepted and discarded.
        const auto valor = TextoNumerico::TextoARealArchivo(fichas.GetToken(1));
        if (!valor)
        {
            throw fallo();
        }
        const std::string& unidades = fichas.GetToken(2);
        const std::string& grupo = fichas.GetToken(3);
        // Un grupo vacío se escribiría con un tabulador final que luego no se
        // podría leer: la línea no vale.
        if (grupo.empty())
        {
            throw fallo();
        }
        // Units are stored as read, even when empty; only GuardarGrupo checks them against the
        // known units.
        registros.push_back({*valor, unidades, grupo});
    }
    return registros;
}

void TArchivoDiametros::Escribir(const std::vector<TLinea>& registros)
{
    std::vector<std::string> lineas{ENCABEZADO, COLUMNAS};
    for (const auto& registro : registros)
    {
        // contadorId_ is not reset between writes, so a second save through the same object
        // continues the numbering. Reading ignores the column, so only the text changes.
        lineas.push_back(std::to_string(contadorId_++) + "\t" + ValorExacto(registro.valor) + "\t"
                         + registro.unidades + "\t" + registro.grupo);
    }
    TextoArchivo::EscribirLineas(ruta_, lineas);
}

std::vector<std::string> TArchivoDiametros::NombresGrupos() const
{
    std::vector<std::string> nombres;
    const auto registros = LeerRegistros();
    for (std::size_t i = 0; i < registros.size(); ++i)
    {
        // A name is added each time a new run begins, so lines ordered A, A, B, A give A, B, A.
        if (i == 0 || registros[i].grupo != registros[i - 1].grupo)
        {
            nombres.push_back(registros[i].grupo);
        }
    }
    return nombres;
}

void TArchivoDiametros::GuardarGrupo(const EstructuraVector& valores,
                                     const std::string& unidades,
                                     const std::string& nombre)
{
    if (nombre.empty())
    {
        throw TErrorFluvanta("Debe poner un nombre al grupo");
    }
    if (nombre.find_first_of("\t\r\n") != std::string::npos)
    {
        throw TErrorFluvanta("El nombre del grupo no puede tener tabuladores ni saltos de línea");
    }
    Unidades::ValidarDiametros(valores);
    Unidades::FactorASI(unidades); // solo unidades conocidas
    if (!Existe())
    {
        // On a missing file, the header is written first, so LeerRegistros below finds an empty,
        // valid file.
        Crear();
    }
    auto registros = LeerRegistros();
    // Reads the file a second time; the duplicate check runs before any line is written.
    const auto nombres = NombresGrupos();
    if (std::find(nombres.begin(), nombres.end(), nombre) != nombres.end())
    {
        throw TErrorFluvanta("Ese grupo ya existe");
    }
    for (const double valor : valores)
    {
        registros.push_back({valor, unidades, nombre});
    }
    Escribir(registros);
}

DiametrosDiseno TArchivoDiametros::LeerGrupo(const std::string& nombre) const
{
    DiametrosDiseno grupo;
    for (const auto& registro : LeerRegistros())
    {
        if (registro.grupo != nombre)
        {
            continue;
        }
        if (grupo.valores.empty())
        {
            // Units and name come from the first matching line; units on later lines of the same
            // group are ignored.
            grupo.unidades = registro.unidades;
            grupo.nombre = registro.grupo;
        }
        grupo.valores.push_back(registro.valor);
    }
    if (grupo.valores.empty())
    {
        throw TErrorFluvanta("No existe el grupo " + nombre);
    }
    return grupo;
}

GruposDiametros TArchivoDiametros::LeerGrupos(const std::vector<std::string>& nombres) const
{
    GruposDiametros grupos;
    for (const auto& nombre : nombres)
    {
        grupos.push_back(LeerGrupo(nombre));
    }
    return grupos;
}

std::string TArchivoDiametros::UnidadesGrupo(const std::string& nombre) const
{
    return LeerGrupo(nombre).unidades;
}

void TArchivoDiametros::EliminarGrupos(const std::vector<std::string>& nombres)
{
    auto registros = LeerRegistros();
    // Removes every line of every listed name; names with no lines are ignored. The file is
    // rewritten even when nothing was removed, which renumbers the IDs.
    std::erase_if(
        registros, [&](const TLinea& registro)
        { return std::find(nombres.begin(), nombres.end(), registro.grupo) != nombres.end(); });
    Escribir(registros);
}
