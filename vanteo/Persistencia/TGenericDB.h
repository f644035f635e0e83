#pragma once

#include "Comun/TGenericLista.h"
#include "Comun/TGenericMatrix.h"

#include <memory>
#include <string>
#include <vector>

class TGenericListFactory;

// Base de datos abstracta: todos los valores son textos. Las listas y matrices
// devueltas son de quien llama.
class TGenericDB
{
public:
    TGenericDB(std::string separadores_, const TGenericListFactory& fabrica_)
        : separadores(std::move(separadores_))
        , fabrica(fabrica_)
    {
    }

    virtual ~TGenericDB() = default;

    virtual void Connect(const std::string& nombre) = 0;
    virtual void Save() = 0;
    virtual void CreateTable(const std::string& tabla, const std::string& columnas) = 0;
    virtual void DropTable(const std::string& tabla) = 0;
    virtual void AddColumn(const std::string& tabla, const std::string& columna) = 0;
    virtual std::unique_ptr<TGenericLista> GetTables() = 0;
    virtual std::unique_ptr<TGenericLista> GetColumns(const std::string& tabla) = 0;
    virtual void InsertRow(const std::string& tabla, const std::string& valores) = 0;
    virtual void DeleteRow(const std::string& tabla,
                           const std::string& campos,
                           const std::string& operadores,
                           const std::string& valores) = 0;
    virtual void UpdateRow(const std::string& tabla,
                           const std::string& camposWhere,
                           const std::string& operadoresWhere,
                           const std::string& valoresWhere,
                           const std::string& camposSet,
                           const std::string& valoresSet) = 0;
    virtual std::unique_ptr<TGenericMatrix> SelectAll(const std::string& tabla) = 0;
    virtual std::unique_ptr<TGenericMatrix> Select(const std::string& tabla,
                                                   const std::string& camposWhere,
                                                   const std::string& operadoresWhere,
                                                   const std::string& valoresWhere,
                                                   const std::string& seleccion) = 0;

    // Fila con los valores en lista: un valor vacío se conserva en su columna.
    virtual void InsertRowValores(const std::string& tabla,
                                  const std::vector<std::string>& valores) = 0;

    // Línea del archivo de donde se leyó la fila (desde 1) de la tabla, para los
    // mensajes de error; 0 cuando la base de datos no la conoce.
    virtual int LineaDeFila(const std::string&, int) const { return 0; }

    const std::string& GetSeparadores() const { return separadores; }

protected:
    std::string separadores;
    const TGenericListFactory& fabrica;
};

// Fábrica abstracta de bases de datos; una por tipo, creada al primer uso.
class TGenericDBFactory
{
public:
    virtual ~TGenericDBFactory() = default;
    virtual std::unique_ptr<TGenericDB> CreateDB(const std::string& separadores,
                                                 const TGenericListFactory& fabrica) const = 0;
};
