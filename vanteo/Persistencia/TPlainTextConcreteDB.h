/*
 * Declares the text-file database and its factory. The database holds no store until Connect or
 * ConnectVacia, and until then every call except LineaDeFila and UpdateRow throws.
 */
#pragma once

#include "Persistencia/TGenericDB.h"
#include "Persistencia/TRammDB.h"

#include <memory>

// Base de datos sobre el almacén de tablas de texto.
class TPlainTextConcreteDB : public TGenericDB
{
public:
    using TGenericDB::TGenericDB;

    // Lee el archivo entero en el almacén.
    void Connect(const std::string& nombre) override;
    // Almacén vacío asociado al archivo, sin leerlo (para guardar de nuevo).
    void ConnectVacia(const std::string& nombre);
    // Reescribe el archivo entero de forma atómica.
    void Save() override;
    // Column names come in one string that is split by the configured separators.
    void CreateTable(const std::string& tabla, const std::string& columnas) override;
    void DropTable(const std::string& tabla) override;
    void AddColumn(const std::string& tabla, const std::string& columna) override;
    std::unique_ptr<TGenericLista> GetTables() override;
    std::unique_ptr<TGenericLista> GetColumns(const std::string& tabla) override;
    // Values come in one separator-joined string and must cover every column of the table;
    // InsertRowValores takes them already split.
    void InsertRow(const std::string& tabla, const std::string& valores) override;
    void InsertRowValores(const std::string& tabla,
                          const std::vector<std::string>& valores) override;
    // campos, operadores and valores are separator-joined lists that are combined into one
    // condition for the rows to remove.
    void DeleteRow(const std::string& tabla,
                   const std::string& campos,
                   const std::string& operadores,
                   const std::string& valores) override;

    // Sin efecto en este tipo de base de datos.
    void UpdateRow(const std::string&,
                   const std::string&,
                   const std::string&,
                   const std::string&,
                   const std::string&,
                   const std::string&) override
    {
    }

    std::unique_ptr<TGenericMatrix> SelectAll(const std::string& tabla) override;
    // Rows are filtered by the where lists and limited to the columns named in seleccion.
    std::unique_ptr<TGenericMatrix> Select(const std::string& tabla,
                                           const std::string& camposWhere,
                                           const std::string& operadoresWhere,
                                           const std::string& valoresWhere,
                                           const std::string& seleccion) override;

    // Gives the line of the source file a row was read from, or 0 when there is no store or no
    // such table.
    int LineaDeFila(const std::string& tabla, int fila) const override;

    TRammDB& Almacen();

private:
    // Null until the first Connect or ConnectVacia; replaced by each later one.
    std::unique_ptr<TRammDB> almacen;
    std::string archivo;
};

class TPlainTextDBFactory : public TGenericDBFactory
{
public:
    static const TPlainTextDBFactory& Instance();
    std::unique_ptr<TGenericDB> CreateDB(const std::string& separadores,
                                         const TGenericListFactory& fabrica) const override;
};
