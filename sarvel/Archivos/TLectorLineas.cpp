/*
 * Wraps a text file held fully in memory as lines, for Sarvel's readers. The constructor loads
 * every line once, and Campos splits a line on the chosen separator each time it is asked. EnLinea
 * runs a parsing callback on one line and turns any failure into a TErrorLectura carrying that
 * 1-based line. CampoReal and CampoEntero fetch fields and throw TErrorConversion, which EnLinea
 * then wraps.
 */
#include "Archivos/TLectorLineas.h"

#include "Modelo/TErrorRiego.h"
#include "base/TTokenizer.h"
#include "base/TextoArchivo.h"

TLectorLineas::TLectorLineas(const std::filesystem::path& ruta, char separador)
    : lineas_(TextoArchivo::LeerLineas(ruta))
    , separador_(separador)
{
}

std::vector<std::string> TLectorLineas::Campos(int i) const
{
    // Empty tokens are dropped below, so leading or repeated separators never produce empty
    // fields. The index is not range-checked here; callers keep i below NumLineas.
    const TextoArchivo::TTokenizer fichas(lineas_[static_cast<std::size_t>(i)],
                                          std::string(1, separador_), true);
    std::vector<std::string> campos;
    for (int j = 0; j < fichas.Count(); ++j)
    {
        if (!fichas.GetToken(j).empty())
        {
            campos.push_back(fichas.GetToken(j));
        }
    }
    return campos;
}

std::string TLectorLineas::Primero(int i) const
{
    auto campos = Campos(i);
    return campos.empty() ? std::string() : std::move(campos.front());
}

void TLectorLineas::EnLinea(int i,
                            const std::string& etiqueta,
                            const std::function<void(const std::vector<std::string>&)>& leer) const
{
    // Reading past the end is reported as the file ending early, at 1-based line i+1. A four-line
    // file asked for index 4 reports "Línea 5".
    if (i >= NumLineas())
    {
        Falta(i, etiqueta);
    }
    try
    {
        leer(Campos(i));
    }
    catch (const TErrorLectura&)
    {
        // An error that already carries a line passes through unchanged, so it is not wrapped
        // twice with a second line number.
        throw;
    }
    catch (const std::exception& e)
    {
        // Any other std::exception keeps its message and class name, and gains the label and the
        // 1-based line.
        throw TErrorLectura(etiqueta + "Línea " + std::to_string(i + 1) + ":\n" + e.what(), i + 1,
                            NombreClaseError(e));
    }
}

void TLectorLineas::Falta(int i, const std::string& etiqueta) const
{
    throw TErrorLectura(etiqueta + "Línea " + std::to_string(i + 1)
                            + ":\nEl archivo termina antes de tiempo",
                        i + 1, "Exception");
}

double CampoReal(const std::vector<std::string>& campos, std::size_t n)
{
    // n is 0-based; the message gives it 1-based.
    if (n >= campos.size())
    {
        throw TErrorConversion("Falta el campo " + std::to_string(n + 1) + " de la línea");
    }
    return LeerReal(campos[n]);
}

int CampoEntero(const std::vector<std::string>& campos, std::size_t n)
{
    if (n >= campos.size())
    {
        throw TErrorConversion("Falta el campo " + std::to_string(n + 1) + " de la línea");
    }
    return LeerEntero(campos[n]);
}
