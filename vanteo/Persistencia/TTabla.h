#pragma once

#include "Persistencia/TColumna.h"

#include <memory>
#include <string>
#include <vector>

class TGenericMatrix;
class TMyTextClassRead;
class TMyTextClassWrite;

// Condición de filas: nombres de campo, operadores y valores (uno por campo).
struct TCondicion
{
    std::vector<std::string> campos;
    std::vector<std::string> operadores;
    std::vector<std::string> valores;

    // Separa los tres textos de forma exacta por el conjunto de separadores.
    static TCondicion Desde(const std::string& campos,
                            const std::string& operadores,
                            const std::string& valores,
                            const std::string& separadores);
};

// Una tabla de textos con nombre; columna 0 ("0") propia, nunca escrita.
class TTabla
{
public:
    explicit TTabla(std::string nombre);

    const std::string& GetNombre() const { return nombre; }

    int ColumnCount() const { return static_cast<int>(columnas.size()) - 1; }

    // Filas de la columna 1 (0 sin columnas).
    int RowCount() const { return ColumnCount() > 0 ? columnas[1]->RowCount() : 0; }

    void AddColumn(const std::string& nombreColumna);
    // Índice de la última columna con ese nombre; -1 si no hay.
    int IndexOfColumn(const std::string& nombreColumna) const;

    TColumna& Columna(int i) { return *columnas[static_cast<std::size_t>(i)]; }

    const TColumna& Columna(int i) const { return *columnas[static_cast<std::size_t>(i)]; }

    void DeleteColumn(int i);

    // Añade una fila; faltan valores: se completan con vacíos; sobran: se ignoran.
    void AgregarFila(const std::vector<std::string>& valores);

    // Número de línea del archivo (desde 1) de la fila dada; 0 si la tabla no se
    // leyó de un archivo o la fila se añadió después.
    int LineaDeFila(int fila) const;

    // Lee la tabla de las líneas siguientes del lector.
    static std::unique_ptr<TTabla> LoadFromFile(TMyTextClassRead& lector,
                                                const std::string& separadores);
    // Comprueba que la tabla se pueda volver a leer y la escribe.
    void SaveToFile(TMyTextClassWrite& escritor) const;

    bool RowMatches(int fila, const TCondicion& condicion) const;
    static bool
    CompareCell(const std::string& celda, const std::string& operador, const std::string& valor);
    void DeleteRows(const TCondicion& condicion);
    void LoadView(TGenericMatrix& matriz,
                  const TCondicion& condicion,
                  const std::vector<std::string>& seleccion) const;
    void LoadAll(TGenericMatrix& matriz) const;

private:
    // Índices de columna de los campos de una condición (resueltos una vez).
    std::vector<int> ColumnasDe(const TCondicion& condicion) const;
    bool Coincide(int fila, const TCondicion& condicion, const std::vector<int>& indices) const;

    std::string nombre;
    std::vector<std::unique_ptr<TColumna>> columnas; // [0] es la columna clave "0"
    std::vector<int> lineas;                         // línea del archivo de cada fila leída
};
