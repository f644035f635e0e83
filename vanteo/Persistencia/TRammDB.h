#pragma once

#include "Persistencia/TTabla.h"

#include <memory>
#include <string>
#include <vector>

// Almacén en memoria de tablas de textos con nombre, leído y escrito entero.
// Los nombres se comparan byte a byte; con nombres repetidos manda el último.
class TRammDB
{
public:
    // Almacén vacío.
    explicit TRammDB(std::string separadores);
    // Lee el archivo entero; un fallo no deja almacén (lanza TExcepcion).
    TRammDB(const std::string& archivo, std::string separadores);

    void CreateTable(const std::string& tabla, const std::string& columnas);
    void AddColumn(const std::string& tabla, const std::string& columna);
    // La última tabla ocupa el lugar de la quitada.
    void DropTable(const std::string& tabla);
    // Valores separados de forma exacta; faltar valores lanza el error del separador.
    void InsertRow(const std::string& tabla, const std::string& valores);
    // Valores en lista: un valor vacío, también el último, se conserva.
    void InsertRow(const std::string& tabla, const std::vector<std::string>& valores);
    void DeleteRows(const std::string& tabla,
                    const std::string& campos,
                    const std::string& operadores,
                    const std::string& valores);
    void SelectAll(const std::string& tabla, TGenericMatrix& matriz) const;
    void Select(const std::string& tabla,
                TGenericMatrix& matriz,
                const std::string& campos,
                const std::string& operadores,
                const std::string& valores,
                const std::string& seleccion) const;
    // Comprueba todo y escribe el archivo entero de forma atómica.
    void SaveToFile(const std::string& archivo) const;

    int TableCount() const { return static_cast<int>(tablas.size()); }

    // i desde 1.
    const std::string& TableName(int i) const;
    int ColumnCount(const std::string& tabla) const;
    const std::string& ColumnName(const std::string& tabla, int i) const;
    // Índice (desde 1) de la última tabla con ese nombre; -1 si no hay.
    int IndexOfTable(const std::string& tabla) const;
    TTabla* Tabla(const std::string& tabla);
    const TTabla* Tabla(const std::string& tabla) const;

    // Línea del archivo de una fila de la tabla (0 si no se sabe).
    int LineaDeFila(const std::string& tabla, int fila) const;

    const std::string& Separadores() const { return separadores; }

private:
    TTabla& TablaExistente(const std::string& tabla, const char* operacion);
    const TTabla& TablaExistente(const std::string& tabla, const char* operacion) const;

    std::vector<std::unique_ptr<TTabla>> tablas;
    std::string separadores;
};
