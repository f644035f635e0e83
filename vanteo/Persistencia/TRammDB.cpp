/*
 * Keeps named tables in memory as a vector of TTabla. They are loaded from and saved to one text
 * file, where each table is a block followed by one separating line. Lookups go by name through
 * IndexOfTable, and TablaExistente turns a missing table into an exception that names the
 * operation. Lists of columns, values and conditions arrive as single strings split by the store's
 * separators.
 */
#include "Persistencia/TRammDB.h"

#include "Comun/Excepciones.h"
#include "Comun/TTokenizer.h"
#include "Persistencia/TMyTextClass.h"

TRammDB::TRammDB(std::string separadores_)
    : separadores(std::move(separadores_))
{
}

TRammDB::TRammDB(const std::string& archivo, std::string separadores_)
    : separadores(std::move(separadores_))
{
    TMyTextClassRead lector(archivo);
    while (!lector.Eof())
    {
        tablas.push_back(TTabla::LoadFromFile(lector, separadores));
        // A last block at the end of the file needs no closing line.
        if (!lector.Eof())
        {
            lector.ReadLine(); // la línea que cierra el bloque
        }
    }
}

int TRammDB::IndexOfTable(const std::string& tabla) const
{
    // Returns the 1-based position of the table, or -1 when it is absent.
    for (int i = TableCount(); i >= 1; --i)
    {
        if (tablas[static_cast<std::size_t>(i - 1)]->GetNombre() == tabla)
        {
            return i;
        }
    }
    return -1;
}

TTabla* TRammDB::Tabla(const std::string& tabla)
{
    const int i = IndexOfTable(tabla);
    return i < 0 ? nullptr : tablas[static_cast<std::size_t>(i - 1)].get();
}

const TTabla* TRammDB::Tabla(const std::string& tabla) const
{
    const int i = IndexOfTable(tabla);
    return i < 0 ? nullptr : tablas[static_cast<std::size_t>(i - 1)].get();
}

TTabla& TRammDB::TablaExistente(const std::string& tabla, const char* operacion)
{
    TTabla* t = Tabla(tabla);
    if (t == nullptr)
    {
        throw TExcepcion(std::string("[TRammDB.") + operacion + "]\nLa tabla " + tabla
                         + " NO esta definida");
    }
    return *t;
}

const TTabla& TRammDB::TablaExistente(const std::string& tabla, const char* operacion) const
{
    // The const_cast only shares the lookup code; nothing is modified.
    return const_cast<TRammDB*>(this)->TablaExistente(tabla, operacion);
}

void TRammDB::CreateTable(const std::string& tabla, const std::string& columnas)
{
    auto t = std::make_unique<TTabla>(tabla);
    for (const auto& c : TTokenizer(columnas, TTokenizer::Modo::Exacto, separadores).Tokens())
    {
        t->AddColumn(c);
    }
    // There is no check for an existing name: a duplicate is appended and, since IndexOfTable
    // searches from the end, it hides the older table.
    tablas.push_back(std::move(t));
}

void TRammDB::AddColumn(const std::string& tabla, const std::string& columna)
{
    TablaExistente(tabla, "AddColumn").AddColumn(columna);
}

void TRammDB::DropTable(const std::string& tabla)
{
    const int i = IndexOfTable(tabla);
    if (i < 0)
    {
        throw TExcepcion("[TRammDB.DropTable]\nLa tabla " + tabla + " NO esta definida");
    }
    // The last table is moved into the gap, so order can change: dropping A from A,B,C leaves C,B,
    // and that order shows in GetTables and in the saved file.
    tablas[static_cast<std::size_t>(i - 1)] = std::move(tablas.back());
    tablas.pop_back();
}

void TRammDB::InsertRow(const std::string& tabla, const std::string& valores)
{
    TTabla& t = TablaExistente(tabla, "InsertRow");
    const TTokenizer tokens(valores, TTokenizer::Modo::Exacto, separadores);
    std::vector<std::string> fila;
    // Only the first ColumnCount tokens are taken, so extra values are ignored.
    for (int c = 0; c < t.ColumnCount(); ++c)
    {
        fila.push_back(tokens.GetToken(c)); // lanza si faltan valores; nada ha cambiado aún
    }
    t.AgregarFila(fila);
}

void TRammDB::InsertRow(const std::string& tabla, const std::vector<std::string>& valores)
{
    TablaExistente(tabla, "InsertRow").AgregarFila(valores);
}

void TRammDB::DeleteRows(const std::string& tabla,
                         const std::string& campos,
                         const std::string& operadores,
                         const std::string& valores)
{
    TablaExistente(tabla, "DeleteRows")
        .DeleteRows(TCondicion::Desde(campos, operadores, valores, separadores));
}

void TRammDB::SelectAll(const std::string& tabla, TGenericMatrix& matriz) const
{
    TablaExistente(tabla, "SelectAll").LoadAll(matriz);
}

void TRammDB::Select(const std::string& tabla,
                     TGenericMatrix& matriz,
                     const std::string& campos,
                     const std::string& operadores,
                     const std::string& valores,
                     const std::string& seleccion) const
{
    TablaExistente(tabla, "Select")
        .LoadView(matriz, TCondicion::Desde(campos, operadores, valores, separadores),
                  TTokenizer(seleccion, TTokenizer::Modo::Exacto, separadores).Tokens());
}

void TRammDB::SaveToFile(const std::string& archivo) const
{
    // Nothing reaches disk until Cerrar, so an exception while writing any table leaves the
    // existing file as it was.
    TMyTextClassWrite escritor(archivo);
    for (const auto& t : tablas)
    {
        t->SaveToFile(escritor);
        // The empty line closes each block and matches the line the loading constructor skips
        // after every table.
        escritor.WriteLine("");
    }
    escritor.Cerrar();
}

const std::string& TRammDB::TableName(int i) const
{
    // Tables are numbered from 1, in vector order.
    Asegurar(i >= 1 && i <= TableCount(), "Tabla fuera del almacén", "Persistencia/RammDB");
    return tablas[static_cast<std::size_t>(i - 1)]->GetNombre();
}

int TRammDB::ColumnCount(const std::string& tabla) const
{
    return TablaExistente(tabla, "ColumnCount").ColumnCount();
}

const std::string& TRammDB::ColumnName(const std::string& tabla, int i) const
{
    const TTabla& t = TablaExistente(tabla, "ColumnName");
    Asegurar(i >= 1 && i <= t.ColumnCount(), "Columna fuera de la tabla", "Persistencia/RammDB");
    return t.Columna(i).GetNombre();
}

int TRammDB::LineaDeFila(const std::string& tabla, int fila) const
{
    const TTabla* t = Tabla(tabla);
    // A missing table gives 0 rather than throwing, unlike the other lookups.
    return t == nullptr ? 0 : t->LineaDeFila(fila);
}
