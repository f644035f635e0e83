#pragma once

#include "Persistencia/TGenericMatrix.h"

#include <memory>
#include <string>
#include <vector>

// Resultado abierto de una consulta de una base de datos de SQL, recorrido hacia
// delante. Ejecutar vuelve a empezar desde antes de la primera fila.
class TCursorSQL
{
public:
    virtual ~TCursorSQL() = default;

    virtual int Columnas() const = 0;
    // Nombre de la columna c (desde 1) tal como lo da la base de datos.
    virtual const std::string& Nombre(int c) const = 0;
    virtual void Ejecutar() = 0;
    // Lee la fila siguiente en fila (una casilla por columna; NULL da ""); false
    // cuando no quedan filas.
    virtual bool Siguiente(std::vector<std::string>& fila) = 0;
    // Número de filas del resultado entero (otra consulta en la misma transacción).
    virtual int ContarFilas() = 0;
};

// Vista de sólo lectura sobre un resultado abierto: primera, siguiente, fin,
// cuentas y lectura de la fila actual (la fila 0 da los nombres de las columnas,
// la columna 0 el primer campo). Ir a una fila anterior vuelve a ejecutar la
// consulta. Escribir lanza el mensaje de la vista de cada base de datos.
class TQueryMatrix : public TGenericMatrix
{
public:
    void First() override;
    void Next() override;
    const std::string& GetValue(int columna) const override;

    bool Eof() const override { return !cursor || fin; }

    int RowCount() const override;

    int ColCount() const override { return cursor ? cursor->Columnas() : 0; }

    void SetColCount(int) override { NoEscribible(); }

    void SetRowCount(int) override { NoEscribible(); }

    void SetValue(int, int, const std::string&) override { NoEscribible(); }

    void Assign(TGenericMatrix&) override { NoEscribible(); }

    // Suelta el resultado; la vista queda vacía.
    void Clear() override;
    void SetRow(int i) override;

protected:
    // Abre la vista en la primera fila del resultado.
    TQueryMatrix(std::unique_ptr<TCursorSQL> cursor, std::string mensajeNoEscribible);

private:
    [[noreturn]] void NoEscribible() const;
    void Leer();

    std::unique_ptr<TCursorSQL> cursor;
    std::string mensajeNoEscribible;
    std::vector<std::string> valores;
    int fila = 0;             // fila del resultado en la que está el cursor
    bool encabezados = false; // SetRow(0): se leen los nombres sin mover el cursor
    bool fin = false;
    bool recienAbierta = true; // en la fila 1 sin haber avanzado: First no repite la consulta
    mutable int filas = -1;    // cuenta hecha al pedirla por primera vez
};
