#pragma once

#include "Comun/CanalesColor.h"

#include <string>
#include <vector>

class TControlGUI;

// Un tramo de la escala que se arma: colores de inicio y fin (rojo + 256·verde
// + 65536·azul) y sus nombres (vacíos si no son colores básicos).
struct TSegmentoDegrade
{
    TColor inicio = 0;
    TColor fin = 0;
    std::string nombreInicio;
    std::string nombreFin;
};

// La página "Degradé" sin ventanas: la lista de tramos, los cortes que da para
// la variable elegida, la matriz de escalas de colores, "Predefinido" (una
// escala existente pasa a ser la actual) y "DEFINIR" (los tramos como escala
// nueva, que pasa a ser la actual).
class TDegrade
{
public:
    explicit TDegrade(TControlGUI& gui);

    // Cada vez que se muestra la página: tipo "NODO" con su variable actual,
    // sin tramos, cortes calculados, escalas leídas y 3 decimales.
    void Mostrar();

    void SetTipo(const std::string& tipo);
    void SetVariable(const std::string& variable);
    // "Cantidades iguales" (por posición) o "Intervalos iguales" (lineal).
    void SetCantidadesIguales(bool c);

    const std::string& GetTipo() const { return tipo; }

    const std::string& GetVariable() const { return variable; }

    void Concatenar(const TSegmentoDegrade& s);
    // Quita el tramo de la fila (desde 0); fuera de rango no hace nada.
    void Borrar(int fila);
    void Iniciar();
    // Color de la columna 0 (inicio) o 1 (fin) del tramo de la fila.
    void SetColor(int fila, int columna, TColor color, const std::string& nombre);
    // La escala de la fila (desde 0) de la rejilla de escalas: sus tramos, sin
    // nombres, sustituyen a la lista y pasa a ser la escala actual.
    void Predefinido(int fila);
    // Añade los tramos como escala nueva (ninguno: nada) y relee las escalas.
    void Definir();

    const std::vector<TSegmentoDegrade>& GetSegmentos() const { return segmentos; }

    // Cortes (uno más que tramos) en la unidad de la variable.
    const std::vector<double>& GetCortes() const { return cortes; }

    // "Min": el primer corte con los decimales, o "0" sin cortes.
    std::string GetMin() const;
    // Columna 2 de la fila: el corte fila + 2 (desde 1), el límite de arriba.
    std::string GetLimite(int fila) const;

    // Rejilla de escalas: fila r, la escala r + 1; sus celdas, los colores de
    // inicio y fin de cada tramo (nada donde la escala no tiene).
    const std::vector<std::vector<std::string>>& GetEscalas() const { return escalas; }

    int GetColumnasEscalas() const { return columnasEscalas; }

    void AumentarDecimales();
    void DisminuirDecimales();
    int GetDecimales() const;

    // Recalcula los cortes (una pasada por los elementos del tipo).
    void Recalcular();

private:
    void LeerEscalas();

    TControlGUI& gui;
    std::string tipo = "NODO";
    std::string variable;
    bool cantidades = false;
    std::vector<TSegmentoDegrade> segmentos;
    std::vector<double> cortes;
    std::vector<std::vector<std::string>> escalas;
    int columnasEscalas = 0;
};
