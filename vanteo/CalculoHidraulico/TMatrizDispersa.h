#pragma once

#include <vector>

// Celda de una matriz dispersa por filas y celdas; índices desde 1.
class TCelda
{
public:
    // Un índice ≤ 0 lanza PropagableException "<índice> no es un índice de
    // fila válido" (también para la columna, con el índice de columna).
    TCelda(int fila, int columna, double valor);

    int GetFila() const { return fila; }

    int GetColumna() const { return columna; }

    double GetValor() const { return valor; }

    void SetValor(double v) { valor = v; }

private:
    int fila;
    int columna;
    double valor;
};

// Fila dispersa: sus celdas ordenadas por columna.
struct TFila
{
    std::vector<TCelda> celdas;
};

// Matriz dispersa por filas y celdas, índices desde 1; una celda ausente vale
// 0. Sólo guarda las celdas escritas.
class TMatrizDispersa
{
public:
    TMatrizDispersa(int filas, int columnas);
    virtual ~TMatrizDispersa() = default;

    int GetFilas() const { return filas; }

    int GetColumnas() const { return columnas; }

    virtual void SetValor(int fila, int columna, double valor);
    virtual double GetValor(int fila, int columna) const;
    // Suma valor a la celda (la crea si falta).
    virtual void Acumular(int fila, int columna, double valor);

    // Celdas de una fila, ordenadas por columna.
    const std::vector<TCelda>& GetCeldas(int fila) const;
    // Sustituye las celdas de una fila (deben venir ordenadas por columna).
    void SustituirCeldas(int fila, std::vector<TCelda> celdas);
    // Número de celdas guardadas.
    long long GetCeldasGuardadas() const;

protected:
    TCelda& Celda(int fila, int columna);
    const TCelda* Buscar(int fila, int columna) const;

private:
    int filas;
    int columnas;
    std::vector<TFila> datos; // una entrada por fila
};

// Matriz simétrica que sólo guarda el triángulo inferior: SetValor y GetValor
// intercambian los índices para que fila ≥ columna.
class TMatrizDispersaSimetrica : public TMatrizDispersa
{
public:
    explicit TMatrizDispersaSimetrica(int orden)
        : TMatrizDispersa(orden, orden)
    {
    }

    void SetValor(int fila, int columna, double valor) override;
    double GetValor(int fila, int columna) const override;
    void Acumular(int fila, int columna, double valor) override;
};
