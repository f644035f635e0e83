#pragma once

#include "Comun/TItem.h"

#include <memory>
#include <string>
#include <vector>

// Un punto de un patrón: hora del día (minutos) y multiplicador.
class TMultiplicador : public TItem
{
public:
    TMultiplicador(std::string id, double hora_, double valor_)
        : TItem(std::move(id))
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

// Patrón diario de multiplicadores (se repite cada 1440 min). Los
// multiplicadores se mantienen ordenados por hora (estable para horas iguales)
// y su valor entre dos puntos se interpola linealmente de forma cíclica.
class TPatron : public TItem
{
public:
    TPatron(std::string id, std::string descripcion_ = "");
    TPatron(const TPatron& otro);

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TPatron>(*this); }

    std::string GetDescripcion() const override { return descripcion; }

    void SetDescripcion(std::string d) { descripcion = std::move(d); }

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

    // Integral trapezoidal de un día.
    double Area() const;
    // Divide cada valor por el promedio diario (Area/1440); un área nula lanza.
    void Normalizar();

    void Limpiar() { multiplicadores.clear(); }

    // Archivo de texto: una línea por multiplicador, "hh:mm", tabulador, valor.
    void Importar(const std::string& archivo);
    void Exportar(const std::string& archivo) const;

private:
    void ComprobarNoVacio() const;
    std::size_t Indice(int i) const;

    std::string descripcion;
    std::vector<std::unique_ptr<TMultiplicador>> multiplicadores; // por hora creciente
};
