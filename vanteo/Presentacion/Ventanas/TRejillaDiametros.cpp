/*
 * Helpers for the two-column diameter table. Row 0 holds the read-only unit, and data index i
 * lives in table row i, so every function steps past that header row. All the helpers are static
 * and work on a table the caller owns.
 */
#include "Presentacion/Ventanas/TRejillaDiametros.h"

#include "Comun/NumeroTexto.h"
#include "Presentacion/TOpcionesDiseno.h"

#include <QHeaderView>
#include <QTableWidget>

namespace
{
// Only ItemIsEnabled is set, so the cell shows but cannot be selected or edited.
QTableWidgetItem* Fija(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QString Celda(const QTableWidget& rejilla, int fila)
{
    // A row without a column-1 item reads as empty text instead of failing.
    const QTableWidgetItem* item = rejilla.item(fila, 1);
    return item == nullptr ? QString() : item->text();
}
} // namespace

void TRejillaDiametros::Preparar(QTableWidget& rejilla)
{
    rejilla.setColumnCount(2);
    rejilla.setHorizontalHeaderLabels({"Indice", "Diámetro"});
    rejilla.verticalHeader()->hide();
    rejilla.horizontalHeader()->setStretchLastSection(true);
    rejilla.setRowCount(1);
    rejilla.setItem(0, 0, Fija(QString()));
}

void TRejillaDiametros::SetUnidad(QTableWidget& rejilla, const QString& unidad)
{
    rejilla.setItem(0, 1, Fija(unidad));
}

void TRejillaDiametros::SetFilas(QTableWidget& rejilla, int n)
{
    // Old rows keep their items, and only rows past the old count get an index cell and an empty
    // diameter. For example, going from 3 to 5 creates rows 4 and 5, while going from 5 to 2 lets
    // setRowCount drop rows 3 to 5.
    const int antes = Filas(rejilla);
    rejilla.setRowCount(n + 1);
    for (int i = antes + 1; i <= n; ++i)
    {
        rejilla.setItem(i, 0, Fija(QString::number(i)));
        rejilla.setItem(i, 1, new QTableWidgetItem(QString()));
    }
}

int TRejillaDiametros::Filas(const QTableWidget& rejilla)
{
    // The row count minus the unit row, never below 0, even for a table that was never prepared.
    return std::max(0, rejilla.rowCount() - 1);
}

void TRejillaDiametros::Llenar(QTableWidget& rejilla, const std::vector<double>& valores)
{
    SetFilas(rejilla, static_cast<int>(valores.size()));
    for (std::size_t i = 0; i < valores.size(); ++i)
    {
        // Value i goes into row i+1, below the unit row, as text from FormatearNumero.
        rejilla.item(static_cast<int>(i) + 1, 1)
            ->setText(QString::fromStdString(FormatearNumero(valores[i])));
    }
}

std::vector<std::string> TRejillaDiametros::Celdas(const QTableWidget& rejilla)
{
    std::vector<std::string> r;
    // Starts at 1 to skip the unit row, so the result has one entry per data row, empty when a
    // cell has no item.
    for (int i = 1; i < rejilla.rowCount(); ++i)
    {
        r.push_back(Celda(rejilla, i).toStdString());
    }
    return r;
}

void TRejillaDiametros::Multiplicar(QTableWidget& rejilla, double factor)
{
    for (int i = 1; i < rejilla.rowCount(); ++i)
    {
        if (QTableWidgetItem* item = rejilla.item(i, 1))
        {
            // TOpcionesDiseno::MultiplicarCelda decides what happens to empty or non-numeric text.
            // Rows without an item are skipped.
            item->setText(QString::fromStdString(
                TOpcionesDiseno::MultiplicarCelda(item->text().toStdString(), factor)));
        }
    }
}
