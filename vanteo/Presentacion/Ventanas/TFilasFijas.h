#pragma once

#include <QTableView>

// Las primeras filas de una tabla (títulos y unidades) quedan arriba mientras
// el resto se desplaza: una segunda vista del mismo modelo, hija de la tabla,
// del alto de esas filas y sin desplazamiento, sobre su zona de celdas. Un clic
// en ella es un clic en la tabla. La tabla debe tener ya su modelo.
class TFilasFijas : public QTableView
{
public:
    TFilasFijas(QTableView* tabla, int filas);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ajustar();

    QTableView* tabla;
    QWidget* zona; // la zona de celdas de la tabla
    int filas;
};
