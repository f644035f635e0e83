#pragma once

#include <QString>

#include <string>
#include <vector>

class QTableWidget;

// La rejilla "Indice" / "Diámetro" de las ventanas de diseño: la primera fila
// dice la unidad y no se edita; debajo, una fila por diámetro numerada desde 1.
struct TRejillaDiametros
{
    static void Preparar(QTableWidget& rejilla);
    static void SetUnidad(QTableWidget& rejilla, const QString& unidad);
    // n filas de datos; las que quedan conservan su valor.
    static void SetFilas(QTableWidget& rejilla, int n);
    static int Filas(const QTableWidget& rejilla);
    // Tantas filas como valores, con cada valor en la forma general.
    static void Llenar(QTableWidget& rejilla, const std::vector<double>& valores);
    // Los textos de la columna "Diámetro" de las filas de datos.
    static std::vector<std::string> Celdas(const QTableWidget& rejilla);
    // Multiplica cada celda llena que es un número.
    static void Multiplicar(QTableWidget& rejilla, double factor);
};
