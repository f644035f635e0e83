/*
 * Puts the in-memory text table store TRammDB behind the TGenericDB interface. Connect or
 * ConnectVacia creates the store and keeps the file name that Save later writes to. Every other
 * operation goes through Almacen, which throws when nothing is connected. Table and column
 * listings are built as TItem lists from the injected list factory, and each selection fills a new
 * TRAMMMatrix. TPlainTextDBFactory hands out one shared factory instance.
 */
#include "Persistencia/TPlainTextConcreteDB.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"
#include "Comun/TListFactory.h"
#include "Persistencia/TRAMMMatrix.h"

void TPlainTextConcreteDB::Connect(const std::string& nombre)
{
    // If reading the file throws, the assignment never happens, so the previous store and file
    // name both stay in place.
    almacen = std::make_unique<TRammDB>(nombre, separadores);
    archivo = nombre;
}

void TPlainTextConcreteDB::ConnectVacia(const std::string& nombre)
{
    // No file is read, so a later Save overwrites nombre with only what was created after this
    // call.
    almacen = std::make_unique<TRammDB>(separadores);
    archivo = nombre;
}

TRammDB& TPlainTextConcreteDB::Almacen()
{
    if (!almacen)
    {
        throw TExcepcion("[TPlainTextConcreteDB] La base de datos no está conectada");
    }
    return *almacen;
}

int TPlainTextConcreteDB::LineaDeFila(const std::string& tabla, int fila) const
{
    // Unlike the other operations, an unconnected database gives 0 here instead of throwing.
    return almacen ? almacen->LineaDeFila(tabla, fila) : 0;
}

void TPlainTextConcreteDB::Save()
{
    Almacen().SaveToFile(archivo);
}

void TPlainTextConcreteDB::CreateTable(const std::string& tabla, const std::string& columnas)
{
    Almacen().CreateTable(tabla, columnas);
}

void TPlainTextConcreteDB::DropTable(const std::string& tabla)
{
    Almacen().DropTable(tabla);
}

void TPlainTextConcreteDB::AddColumn(const std::string& tabla, const std::string& columna)
{
    Almacen().AddColumn(tabla, columna);
}

std::unique_ptr<TGenericLista> TPlainTextConcreteDB::GetTables()
{
    auto lista = fabrica.NewList();
    // Almacen() in the loop condition is checked on every pass, so the body can use almacen
    // directly; tables are numbered from 1.
    for (int i = 1; i <= Almacen().TableCount(); ++i)
    {
        lista->Add(std::make_unique<TItem>(almacen->TableName(i)));
    }
    return lista;
}

std::unique_ptr<TGenericLista> TPlainTextConcreteDB::GetColumns(const std::string& tabla)
{
    auto lista = fabrica.NewList();
    // ColumnCount throws for an unknown table before any item is added, so no partial list is
    // returned.
    const int n = Almacen().ColumnCount(tabla);
    for (int i = 1; i <= n; ++i)
    {
        lista->Add(std::make_unique<TItem>(almacen->ColumnName(tabla, i)));
    }
    return lista;
}

void TPlainTextConcreteDB::InsertRow(const std::string& tabla, const std::string& valores)
{
    Almacen().InsertRow(tabla, valores);
}

void TPlainTextConcreteDB::InsertRowValores(const std::string& tabla,
                                            const std::vector<std::string>& valores)
{
    Almacen().InsertRow(tabla, valores);
}

void TPlainTextConcreteDB::DeleteRow(const std::string& tabla,
                                     const std::string& campos,
                                     const std::string& operadores,
                                     const std::string& valores)
{
    Almacen().DeleteRows(tabla, campos, operadores, valores);
}

std::unique_ptr<TGenericMatrix> TPlainTextConcreteDB::SelectAll(const std::string& tabla)
{
    auto matriz = std::make_unique<TRAMMMatrix>();
    Almacen().SelectAll(tabla, *matriz);
    return matriz;
}

std::unique_ptr<TGenericMatrix> TPlainTextConcreteDB::Select(const std::string& tabla,
                                                             const std::string& camposWhere,
                                                             const std::string& operadoresWhere,
                                                             const std::string& valoresWhere,
                                                             const std::string& seleccion)
{
    auto matriz = std::make_unique<TRAMMMatrix>();
    Almacen().Select(tabla, *matriz, camposWhere, operadoresWhere, valoresWhere, seleccion);
    return matriz;
}

const TPlainTextDBFactory& TPlainTextDBFactory::Instance()
{
    // The function-local static is built once on the first call, and C++11 makes that
    // initialization thread-safe.
    static const TPlainTextDBFactory instancia;
    return instancia;
}

std::unique_ptr<TGenericDB> TPlainTextDBFactory::CreateDB(const std::string& separadores,
                                                          const TGenericListFactory& fabrica) const
{
    return std::make_unique<TPlainTextConcreteDB>(separadores, fabrica);
}
