/*
 * Turns the text lines of an EPANET input file into sections of split rows. DesdeLineas walks the
 * lines once: each "[NAME]" header selects the vector that later rows are added to, and each line
 * is cut into fields by Dividir. Lines of [CONTROLS] and [RULES] are also kept raw together with
 * their file line number, so that TextoControles can rebuild them at their original line
 * positions. Seccion and Opcion look sections up by their upper-case name after reading.
 */
#include "ProtoEpanet/TArchivoInp.h"

#include "Comun/ArchivoTexto.h"

#include <cctype>

std::string TArchivoInp::Mayusculas(std::string_view texto)
{
    std::string r(texto);
    for (char& c : r)
    {
        // The cast to unsigned char is needed because passing a negative char to std::toupper is
        // undefined.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return r;
}

TArchivoInp::TFila TArchivoInp::Dividir(std::string_view linea)
{
    TFila campos;
    std::string actual;
    bool enCampo = false;
    bool entreComillas = false;
    for (const char c : linea)
    {
        // Inside quotes every character is literal, including ';' and blanks, until the closing
        // quote.
        if (entreComillas)
        {
            if (c == '"')
            {
                entreComillas = false;
            }
            else
            {
                actual += c;
            }
            continue;
        }
        if (c == ';')
        {
            break; // el resto de la línea es comentario
        }
        if (c == '"')
        {
            // A quote starts a field even if nothing follows, so "" gives one empty field. Text
            // right next to quotes is joined: ab"c d" gives "abc d".
            entreComillas = true;
            enCampo = true;
            continue;
        }
        // NUL and CR count as blanks, so CR LF lines split the same way as LF lines.
        if (c == ' ' || c == '\t' || c == '\0' || c == '\r')
        {
            if (enCampo)
            {
                campos.push_back(std::move(actual));
                actual.clear();
                enCampo = false;
            }
            continue;
        }
        actual += c;
        enCampo = true;
    }
    // This also keeps the last field when a quote is never closed.
    if (enCampo)
    {
        campos.push_back(std::move(actual));
    }
    return campos;
}

TArchivoInp TArchivoInp::Leer(const std::string& ruta)
{
    return DesdeLineas(LeerLineasTexto(ruta));
}

TArchivoInp TArchivoInp::DesdeLineas(const std::vector<std::string>& lineas)
{
    TArchivoInp archivo;
    std::vector<TFila>* actual = nullptr;
    bool deControles = false;
    std::size_t numero = 0;
    for (const std::string& linea : lineas)
    {
        // The counter also counts blank and skipped lines, so it always matches the 1-based line
        // number in the file.
        ++numero;
        const std::size_t inicio = linea.find_first_not_of(" \t");
        if (inicio == std::string::npos)
        {
            continue;
        }
        if (linea[inicio] == '[')
        {
            const std::size_t fin = linea.find(']', inicio);
            // Without a closing ']' the name is the rest of the line. The name is upper-cased so
            // that lookups ignore case.
            const std::string nombre = Mayusculas(linea.substr(
                inicio + 1, fin == std::string::npos ? std::string::npos : fin - inicio - 1));
            if (nombre == "END")
            {
                break;
            }
            // operator[] creates the section on first use. A repeated header adds its rows to the
            // same vector.
            actual = &archivo.secciones[nombre];
            deControles = nombre == "CONTROLS" || nombre == "RULES";
            continue;
        }
        if (actual == nullptr)
        {
            continue; // texto antes de la primera sección
        }
        if (deControles)
        {
            // The raw line is stored before splitting, so comment-only lines that give no fields
            // are still kept.
            archivo.lineasControles.emplace_back(numero, linea);
        }
        TFila campos = Dividir(linea);
        if (!campos.empty())
        {
            actual->push_back(std::move(campos));
        }
    }
    return archivo;
}

std::string TArchivoInp::TextoControles() const
{
    std::string texto;
    std::size_t linea = 1;
    for (const auto& [numero, contenido] : lineasControles)
    {
        texto.append(numero - linea, '\n');
        texto += contenido;
        texto += '\n';
        linea = numero + 1;
    }
    return texto;
}

const std::vector<TArchivoInp::TFila>& TArchivoInp::Seccion(std::string_view nombre) const
{
    // A static empty vector lets a missing section be returned by reference.
    static const std::vector<TFila> vacia;
    const auto it = secciones.find(Mayusculas(nombre));
    return it == secciones.end() ? vacia : it->second;
}

std::string TArchivoInp::Opcion(std::string_view seccion, std::string_view clave) const
{
    const TFila palabrasClave = Dividir(Mayusculas(clave));
    for (const TFila& fila : Seccion(seccion))
    {
        // A row needs at least one field after the key words; a row holding only the key is
        // skipped.
        if (fila.size() <= palabrasClave.size())
        {
            continue;
        }
        bool coincide = true;
        for (std::size_t i = 0; i < palabrasClave.size() && coincide; ++i)
        {
            // Only the key fields are upper-cased for the comparison. The value keeps its original
            // case.
            coincide = Mayusculas(fila[i]) == palabrasClave[i];
        }
        if (!coincide)
        {
            continue;
        }
        std::string valor;
        for (std::size_t i = palabrasClave.size(); i < fila.size(); ++i)
        {
            // For a row "DEMAND MULTIPLIER 1.5" and the key "Demand Multiplier", the result is
            // "1.5". The first matching row wins.
            valor += (valor.empty() ? "" : " ") + fila[i];
        }
        return valor;
    }
    return {};
}
