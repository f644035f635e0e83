/*
 * Holds one named table in memory as a list of columns, with a placeholder at index 0 so that user
 * columns are numbered from 1, and reads or writes it as a text block: a [name] line, a <columns>
 * line, one line per row and a closing [FIN name] line. Rows loaded from a file keep their file
 * line numbers in lineas, which LineaDeFila reports. Conditions resolve field names to column
 * indices, compare cells as plain strings and drive DeleteRows, LoadView and RowMatches; LoadAll
 * and LoadView fill a generic matrix with column names in row 0.
 */
#include "Persistencia/TTabla.h"

#include "Comun/Excepciones.h"
#include "Comun/StringUtils.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TTokenizer.h"
#include "Persistencia/TMyTextClass.h"

TCondicion TCondicion::Desde(const std::string& campos,
                             const std::string& operadores,
                             const std::string& valores,
                             const std::string& separadores)
{
    // The three lists are split independently; their counts are checked later by ColumnasDe, not
    // here.
    const auto partir = [&](const std::string& t)
    {
        return TTokenizer(t, TTokenizer::Modo::Exacto, separadores).Tokens();
    };
    return {partir(campos), partir(operadores), partir(valores)};
}

TTabla::TTabla(std::string nombre_)
    : nombre(std::move(nombre_))
{
    // The placeholder keeps columnas[i] equal to column i; IndexOfColumn never looks at index 0.
    columnas.push_back(std::make_unique<TColumna>("0"));
}

void TTabla::AddColumn(const std::string& nombreColumna)
{
    columnas.push_back(std::make_unique<TColumna>(nombreColumna));
}

int TTabla::IndexOfColumn(const std::string& nombreColumna) const
{
    // Searches from the last column down, so with duplicate names the last one wins; -1 when none
    // matches.
    for (int i = ColumnCount(); i >= 1; --i)
    {
        if (columnas[static_cast<std::size_t>(i)]->GetNombre() == nombreColumna)
        {
            return i;
        }
    }
    return -1;
}

int TTabla::LineaDeFila(int fila) const
{
    // Rows are 1-based while lineas is 0-based; a row with no recorded line gives 0.
    return fila >= 1 && static_cast<std::size_t>(fila) <= lineas.size()
               ? lineas[static_cast<std::size_t>(fila - 1)]
               : 0;
}

void TTabla::DeleteColumn(int i)
{
    Asegurar(i >= 1 && i <= ColumnCount(), "Columna fuera de la tabla", "Persistencia/Tabla");
    // No offset is needed because column i is columnas[i].
    columnas.erase(columnas.begin() + i);
}

void TTabla::AgregarFila(const std::vector<std::string>& valores)
{
    // Missing trailing values become empty cells, e.g. two values for three columns leave the
    // third empty; extra values are ignored here.
    for (int c = 1; c <= ColumnCount(); ++c)
    {
        const auto i = static_cast<std::size_t>(c - 1);
        columnas[static_cast<std::size_t>(c)]->AddRow(i < valores.size() ? valores[i]
                                                                         : std::string());
    }
}

std::unique_ptr<TTabla> TTabla::LoadFromFile(TMyTextClassRead& lector,
                                             const std::string& separadores)
{
    // Un CR que no acaba la línea no lo escribe nunca el programa y no se podría
    // volver a guardar: el archivo está dañado.
    const auto leer = [&lector]() -> const std::string&
    {
        const std::string& linea = lector.ReadLine();
        if (linea.find('\r') != std::string::npos)
        {
            throw TExcepcion("Retorno de carro suelto dentro de la línea: el archivo está dañado");
        }
        return linea;
    };
    try
    {
        // The first line gives the table name between brackets and the second the column names
        // between angle brackets.
        auto tabla = std::make_unique<TTabla>(GetLabel(leer(), '[', ']'));
        const std::string encabezado = GetLabel(leer(), '<', '>');
        // The header is split in merged mode, unlike the rows, which use exact mode.
        for (const auto& c :
             TTokenizer(encabezado, TTokenizer::Modo::Fusionado, separadores).Tokens())
        {
            tabla->AddColumn(c);
        }
        const std::string fin = "FIN " + tabla->GetNombre();
        for (;;)
        {
            // The end of input is checked before every read, so a missing [FIN name] line fails
            // instead of reading past the end.
            if (lector.Eof())
            {
                throw TExcepcion("Fin de archivo inesperado: falta la línea [" + fin + "]");
            }
            const std::string& linea = leer();
            // Each line is tested as the end marker first; SaveToFile refuses rows that would look
            // like it.
            if (GetLabel(linea, '[', ']') == fin)
            {
                break;
            }
            if (linea.empty())
            {
                continue; // una línea vacía dentro del bloque no añade nada
            }
            // Filas con separación exacta: un valor vacío conserva su columna.
            auto valores = TTokenizer(linea, TTokenizer::Modo::Exacto, separadores).Tokens();
            // More values than columns rejects the row; fewer are padded with empty cells by
            // AgregarFila.
            if (static_cast<int>(valores.size()) > tabla->ColumnCount())
            {
                throw TExcepcion("No se pudo leer la fila " + linea);
            }
            tabla->AgregarFila(valores);
            // Recorded after the read, so NumeroLinea refers to the line just read.
            tabla->lineas.push_back(lector.NumeroLinea());
        }
        return tabla;
    }
    catch (const std::exception& e)
    {
        // Any failure, including one thrown by GetLabel, is rewrapped with the last line read and
        // its number.
        throw TExcepcion("[TTabla.LoadFromFile]" + MensajeDe(e) + "\n\rLine: " + lector.LastLine()
                         + " (línea " + std::to_string(lector.NumeroLinea()) + ")");
    }
}

namespace
{
bool TieneSaltoOTab(const std::string& t)
{
    return t.find_first_of("\t\r\n") != std::string::npos;
}
} // namespace

void TTabla::SaveToFile(TMyTextClassWrite& escritor) const
{
    // Todo lo escrito debe poder volver a leerse: se comprueba antes de escribir.
    const auto fallo = [&](const std::string& que)
    {
        return TExcepcion("[TTabla.SaveToFile] No se puede guardar la tabla " + nombre + ": "
                          + que);
    };
    // Brackets would break reading the [name] line back, and tabs or line breaks would split it.
    if (nombre.empty() || TieneSaltoOTab(nombre) || nombre.find_first_of("[]") != std::string::npos)
    {
        throw fallo("el nombre de la tabla no es válido");
    }
    escritor.WriteLine("[" + nombre + "]");
    std::string encabezado = "<";
    for (int c = 1; c <= ColumnCount(); ++c)
    {
        const std::string& n = columnas[static_cast<std::size_t>(c)]->GetNombre();
        // Column names are written tab-separated inside angle brackets, so they may not hold those
        // characters.
        if (n.empty() || TieneSaltoOTab(n) || n.find_first_of("<>") != std::string::npos)
        {
            throw fallo("el nombre de columna '" + n + "' no es válido");
        }
        encabezado += (c > 1 ? "\t" : "") + n;
    }
    escritor.WriteLine(encabezado + ">");
    const std::string fin = "FIN " + nombre;
    for (int r = 1; r <= RowCount(); ++r)
    {
        std::string linea;
        for (int c = 1; c <= ColumnCount(); ++c)
        {
            const std::string& v = columnas[static_cast<std::size_t>(c)]->Casilla(r);
            // Tabs join the values and line breaks end a row, so either inside a value would
            // change the row's fields or lines when read back.
            if (TieneSaltoOTab(v))
            {
                throw fallo("el valor de la fila " + std::to_string(r) + ", columna "
                            + columnas[static_cast<std::size_t>(c)]->GetNombre()
                            + " contiene un tabulador o un salto de línea");
            }
            if (c > 1)
            {
                linea += '\t';
            }
            linea += v;
        }
        std::string etiqueta;
        try
        {
            // The row is parsed the way LoadFromFile will parse it; if GetLabel throws here, the
            // row could not be loaded.
            etiqueta = GetLabel(linea, '[', ']');
        }
        catch (const std::exception&)
        {
            throw fallo("la fila " + std::to_string(r)
                        + " tiene corchetes que no se podrían leer: " + linea);
        }
        // Example: a one-column table t holding the value [FIN t] would end the block early when
        // read.
        if (etiqueta == fin)
        {
            throw fallo("la fila " + std::to_string(r) + " se leería como el final de la tabla");
        }
        escritor.WriteLine(linea);
    }
    escritor.WriteLine("[" + fin + "]");
}

bool TTabla::CompareCell(const std::string& celda,
                         const std::string& operador,
                         const std::string& valor)
{
    if (operador == "=")
    {
        // Comparison is byte-wise lexicographic, not numeric: "10" < "9" holds.
        return celda == valor;
    }
    if (operador == ">")
    {
        return celda > valor;
    }
    if (operador == ">=")
    {
        return celda >= valor;
    }
    if (operador == "<")
    {
        return celda < valor;
    }
    if (operador == "<=")
    {
        return celda <= valor;
    }
    throw TExcepcion("El operador " + operador + " NO está definido.");
}

std::vector<int> TTabla::ColumnasDe(const TCondicion& condicion) const
{
    std::vector<int> indices;
    for (const auto& campo : condicion.campos)
    {
        const int i = IndexOfColumn(campo);
        if (i < 0)
        {
            throw TExcepcion("La columna " + campo + " NO está definida en la tabla " + nombre);
        }
        indices.push_back(i);
    }
    // Each field needs an operator and a value at the same position; extra ones are ignored.
    if (condicion.operadores.size() < indices.size() || condicion.valores.size() < indices.size())
    {
        throw TExcepcion("La condición sobre la tabla " + nombre
                         + " no tiene un operador y un valor por campo");
    }
    return indices;
}

bool TTabla::Coincide(int fila, const TCondicion& condicion, const std::vector<int>& indices) const
{
    bool todas = true;
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        // Double quotes are removed from the condition value, so "abc" and abc match the same
        // cells.
        const std::string valor = RemoveChars(condicion.valores[i], "\"");
        // CompareCell is called before && todas, so every field is compared and an unknown
        // operator throws even after an earlier mismatch. An empty condition matches every row.
        todas =
            CompareCell(Columna(indices[i]).Casilla(fila), condicion.operadores[i], valor) && todas;
    }
    return todas;
}

bool TTabla::RowMatches(int fila, const TCondicion& condicion) const
{
    return Coincide(fila, condicion, ColumnasDe(condicion));
}

void TTabla::DeleteRows(const TCondicion& condicion)
{
    // Column indices are resolved once, before any row is removed.
    const auto indices = ColumnasDe(condicion);
    int j = 1;
    while (j <= RowCount())
    {
        // j is not advanced after a deletion, so the row that now occupies position j is tested as
        // well.
        if (Coincide(j, condicion, indices))
        {
            for (int c = 1; c <= ColumnCount(); ++c)
            {
                Columna(c).DelRow(j);
            }
            // Rows without a recorded line skip this step.
            if (static_cast<std::size_t>(j) <= lineas.size())
            {
                // Las líneas siguen a las filas: la última ocupa el lugar de la quitada.
                lineas[static_cast<std::size_t>(j - 1)] = lineas.back();
                lineas.pop_back();
            }
        }
        else
        {
            ++j;
        }
    }
}

void TTabla::LoadAll(TGenericMatrix& matriz) const
{
    matriz.SetColCount(ColumnCount());
    matriz.SetRowCount(RowCount());
    for (int c = 1; c <= ColumnCount(); ++c)
    {
        const TColumna& col = Columna(c);
        matriz.SetValue(c, 0, col.GetNombre());
        for (int r = 1; r <= RowCount(); ++r)
        {
            matriz.SetValue(c, r, col.Casilla(r));
            if (c == 1)
            {
                // Column 0 of each row repeats the first column's value as the row key.
                matriz.SetValue(0, r, col.Casilla(r));
            }
        }
    }
}

void TTabla::LoadView(TGenericMatrix& matriz,
                      const TCondicion& condicion,
                      const std::vector<std::string>& seleccion) const
{
    // The condition and the selected columns are all resolved before the matrix is touched, so an
    // unknown name or operator leaves it unchanged.
    const auto indices = ColumnasDe(condicion);
    std::vector<int> elegidas;
    for (const auto& campo : seleccion)
    {
        const int i = IndexOfColumn(campo);
        if (i < 0)
        {
            throw TExcepcion("La columna " + campo + " NO está definida en la tabla " + nombre);
        }
        elegidas.push_back(i);
    }
    std::vector<int> filas;
    for (int r = 1; r <= RowCount(); ++r)
    {
        if (Coincide(r, condicion, indices))
        {
            filas.push_back(r);
        }
    }
    // The matrix is first sized for every row, then filled with the matches packed from row 1,
    // then shrunk.
    matriz.SetRowCount(RowCount());
    matriz.SetColCount(static_cast<int>(elegidas.size()));
    for (std::size_t k = 0; k < elegidas.size(); ++k)
    {
        const int columna = static_cast<int>(k) + 1;
        const TColumna& col = Columna(elegidas[k]);
        matriz.SetValue(columna, 0, col.GetNombre());
        for (std::size_t f = 0; f < filas.size(); ++f)
        {
            // Example: of five rows, matches 2 and 4 land in matrix rows 1 and 2, and the row
            // count ends at 2.
            matriz.SetValue(columna, static_cast<int>(f) + 1, col.Casilla(filas[f]));
        }
    }
    try
    {
        matriz.SetRowCount(static_cast<int>(filas.size()));
    }
    catch (const std::exception& e)
    {
        throw TExcepcion("[TTabla.LoadView] \n" + MensajeDe(e));
    }
}
