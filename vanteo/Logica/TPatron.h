#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>
#include <vector>

// Un punto de un patrón: hora del día (minutos) y multiplicador.
class TMultiplicador : public TItem
{
public:
    TMultiplicador(std::string id_, double hora_, double valor_)
        : TItem(std::move(id_))
        , hora(hora_)
        , valor(valor_)
    {
    }

    std::unique_ptr<TItem> Copia() const override
    {
        return std::make_unique<TMultiplicador>(*this);
    }

    // Su texto es el valor.
    std::string GetDescripcion() const override;

    double hora;  // min desde la medianoche
    double valor; // adimensional
};

// Patrón de multiplicadores. Los multiplicadores se mantienen ordenados por
// hora (estable para horas iguales). Dos formas:
// - interpolado (la de siempre): un día que se repite cada 1440 min, con el
//   valor entre dos puntos interpolado linealmente de forma cíclica;
// - escalonado: cada multiplicador vale desde su hora hasta la del siguiente,
//   y el patrón se repite cada periodo minutos (que puede pasar de un día: una
//   semana de pasos horarios). Es la forma de los patrones de los archivos de
//   intercambio.
class TPatron : public TItem
{
public:
    TPatron(std::string id, std::string descripcion_ = "");
    TPatron(const TPatron& otro);

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TPatron>(*this); }

    std::string GetDescripcion() const override { return descripcion; }

    void SetDescripcion(std::string d) { descripcion = std::move(d); }

    // Forma escalonada con el periodo dado (min, finito y mayor que la hora
    // de cada multiplicador; si no, TExcepcion y el patrón no cambia).
    void SetEscalonado(double periodoMinutos);

    void SetInterpolado() { escalonado = false; }

    bool EsEscalonado() const { return escalonado; }

    // Periodo en que se repite: 1440 min si es interpolado.
    double GetPeriodo() const;

    // Inserta en su lugar por hora. Un id vacío toma el primero libre desde count + 1.
    void AgregarMultiplicador(const std::string& id, double valor, double hora);

    // Multiplicador a x minutos (x >= 0). Un patrón sin multiplicadores lanza TExcepcion.
    double ValorEn(double minutos) const;
    // "hh:mm"
    double ValorEnHora(const std::string& texto) const;

    int NumeroMultiplicadores() const { return static_cast<int>(multiplicadores.size()); }

    double HoraMinima() const;
    double HoraMaxima() const;
    // i desde 1 y cíclico: i > n se refiere al día siguiente.
    double HoraDe(int i) const;
    double ValorDe(int i) const;
    std::string TextoHora(int i) const;
    const TMultiplicador& Multiplicador(int i) const;

    // Integral de un periodo: trapezoidal si es interpolado, de los escalones
    // si es escalonado.
    double Area() const;
    // Divide cada valor por el promedio del periodo (Area/periodo); un área
    // nula lanza.
    void Normalizar();

    void Limpiar() { multiplicadores.clear(); }

    // Archivo de texto: una línea por multiplicador, "hh:mm", tabulador, valor.
    void Importar(const std::string& archivo);
    void Exportar(const std::string& archivo) const;

private:
    void ComprobarNoVacio() const;
    std::size_t Indice(int i) const;

    double ValorEscalonado(double minutos) const;

    std::string descripcion;
    bool escalonado = false;
    double periodo = 1440.0;                                      // min, con la forma escalonada
    std::vector<std::unique_ptr<TMultiplicador>> multiplicadores; // por hora creciente
};
