/*
 * Exports and imports named sets of pipe diameters as a plain text file of blank-line-separated
 * blocks. Exportar converts each set from meters to millimeters or inches and writes the ID, the
 * description, the unit word and one number per line. Leer walks the lines: the first three
 * non-blank lines of a block are its header, and the rest must be numbers. A blank line or the end
 * of the file closes the block, converts it to meters and validates it with ComprobarLista.
 * Importar reads the whole file first and then adds or replaces each set in a TDiameterAproximer
 * by ID.
 */
#include "Diseno/TArchivoDiametros.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Diseno/TDiameterAproximer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr const char* kEtiquetaLeer = "[TArchivoDiametros.Leer]:\n";

// Converts a value in the file's unit to meters: "Milimetros" 25 becomes 0.025 and "Pulgadas" 1
// becomes 0.0254. Any other unit word gives 1.0, so those values are taken as meters.
double FactorUnidad(const std::string& unidad)
{
    if (unidad == TArchivoDiametros::kMilimetros)
    {
        return 0.001;
    }
    if (unidad == TArchivoDiametros::kPulgadas)
    {
        return 0.0254;
    }
    return 1.0;
}

// A block being read: cabecera fills with the first three non-blank lines, and valores holds the
// raw numbers in the file's unit.
struct TBloque
{
    std::vector<std::string> cabecera; // ID, descripción, unidad
    std::vector<double> valores;
    std::size_t linea = 0; // de la primera línea, desde 1
};
} // namespace

std::string TArchivoDiametros::NombreArchivo(const std::string& nombre)
{
    return nombre + ".txt";
}

std::vector<double> TArchivoDiametros::ComprobarLista(std::vector<double> diametros,
                                                      const std::string& etiqueta)
{
    // An empty list, a non-finite value, zero or a negative value throws, prefixed with the
    // caller's label. Duplicates are kept. The returned copy is sorted ascending.
    if (diametros.empty())
    {
        throw TExcepcion(etiqueta + "La lista de diámetros está vacía");
    }
    for (double d : diametros)
    {
        if (!std::isfinite(d) || !(d > 0.0))
        {
            throw TExcepcion(etiqueta + "El diámetro "
                             + (std::isfinite(d) ? FormatearNumero(d) : std::string("no finito"))
                             + " no es válido: debe ser un número mayor que 0");
        }
    }
    std::sort(diametros.begin(), diametros.end());
    return diametros;
}

std::string TArchivoDiametros::Exportar(const std::string& nombre,
                                        const std::vector<TDiameterClass>& conjuntos,
                                        bool pulgadas)
{
    const std::string ruta = NombreArchivo(nombre);
    // Meters are multiplied by 1000 for millimeters or by inches per meter: 0.1 m is written as
    // "100" or "3.937007874015748".
    const double factor = pulgadas ? kPulgadasPorMetro : 1000.0;
    std::vector<std::string> lineas;
    for (const TDiameterClass& c : conjuntos)
    {
        lineas.push_back(c.GetID());
        // Una descripción vacía cerraría el bloque al leerlo: se escribe ".".
        lineas.push_back(c.GetDescripcion().empty() ? std::string(".") : c.GetDescripcion());
        lineas.emplace_back(pulgadas ? kPulgadas : kMilimetros);
        for (double d : c.GetDiametros())
        {
            lineas.push_back(FormatearNumero(d * factor));
        }
        // The empty line ends the block, so Leer closes it there.
        lineas.emplace_back();
    }
    EscribirLineasTexto(ruta, lineas);
    return ruta;
}

std::vector<TDiameterClass> TArchivoDiametros::Leer(const std::string& archivo)
{
    const std::vector<std::string> lineas = LeerLineasTexto(archivo);
    std::vector<TDiameterClass> conjuntos;
    std::optional<TBloque> bloque;
    // Closes the open block at a blank line or at the end of the file. With no block open it does
    // nothing, so runs of blank lines are harmless. A block that has fewer than three header lines
    // throws, naming both the current line and the line where the block began. Otherwise the block
    // is converted to meters and validated, and then cleared.
    const auto cerrar = [&](std::size_t numeroLinea)
    {
        if (!bloque)
        {
            return;
        }
        if (bloque->cabecera.size() < 3)
        {
            throw TExcepcion(kEtiquetaLeer + std::string("Línea ") + std::to_string(numeroLinea)
                             + ": el conjunto que empieza en la línea "
                             + std::to_string(bloque->linea)
                             + " termina antes de su descripción y su unidad");
        }
        const double factor = FactorUnidad(bloque->cabecera[2]);
        std::vector<double> metros;
        metros.reserve(bloque->valores.size());
        for (double v : bloque->valores)
        {
            metros.push_back(v * factor);
        }
        conjuntos.emplace_back(
            bloque->cabecera[0], bloque->cabecera[1],
            ComprobarLista(std::move(metros),
                           kEtiquetaLeer + std::string("Conjunto ") + bloque->cabecera[0] + ": "));
        bloque.reset();
    };

    for (std::size_t i = 0; i < lineas.size(); ++i)
    {
        // Trimming makes lines of only blanks act as block separators.
        const std::string texto(Recortar(lineas[i]));
        if (texto.empty())
        {
            cerrar(i + 1);
            continue;
        }
        if (!bloque)
        {
            bloque = TBloque{};
            bloque->linea = i + 1;
        }
        // The header lines come in fixed order: ID, description, unit word. A number in one of
        // these positions is stored as header text, not as a diameter.
        if (bloque->cabecera.size() < 3)
        {
            // Un tabulador no cabe en la tabla de la red: pasa a blanco.
            std::string campo = texto;
            std::replace(campo.begin(), campo.end(), '\t', ' ');
            bloque->cabecera.push_back(std::move(campo));
            continue;
        }
        // After the header, a line that is not a strict number throws, with its 1-based line
        // number.
        const std::optional<double> v = IntentarLeerNumero(texto);
        if (!v)
        {
            throw TExcepcion(kEtiquetaLeer + std::string("Línea ") + std::to_string(i + 1) + ": \""
                             + texto + "\" no es un diámetro");
        }
        bloque->valores.push_back(*v);
    }
    // A last block without a trailing blank line is still closed, and errors report the last line
    // number.
    cerrar(lineas.size());
    return conjuntos;
}

int TArchivoDiametros::Importar(const std::string& archivo, TDiameterAproximer& aproximer)
{
    // The whole file is parsed before the first change, so a bad file throws with the aproximer as
    // it was.
    const std::vector<TDiameterClass> leidos = Leer(archivo);
    for (const TDiameterClass& c : leidos)
    {
        // The list is fetched again for each set because AddConjunto can change it. If an ID
        // repeats in the file, the first occurrence is added and the later ones replace it.
        const auto& existentes = aproximer.GetConjuntos();
        const bool existe =
            std::any_of(existentes.begin(), existentes.end(),
                        [&](const TDiameterClass& e) { return e.GetID() == c.GetID(); });
        if (existe)
        {
            aproximer.UpdateConjunto(c.GetID(), c.GetDescripcion(), c.GetDiametros());
        }
        else
        {
            aproximer.AddConjunto(c.GetID(), c.GetDescripcion(), c.GetDiametros());
        }
    }
    // The count is the number of blocks read, repeated IDs included.
    return static_cast<int>(leidos.size());
}
