#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Copia de las series por paso de un elemento (cargas, caudales, pérdidas,
// niveles), para devolverlo al estado de antes de una corrida que se cancela.
using TSeriesPaso = std::vector<std::vector<double>>;

// Valores por paso de una magnitud de un elemento. Un régimen permanente tiene
// un solo paso, y en una red grande hay una serie así por nudo y por tubo: ese
// único valor va dentro del objeto, sin reservar memoria; con más pasos los
// valores van en un arreglo propio.
class TSerieValores
{
public:
    // Un paso, con 0.
    TSerieValores() = default;

    TSerieValores(const TSerieValores& otra) { Asignar(otra.begin(), otra.end()); }

    TSerieValores(TSerieValores&& otra) noexcept
        : arreglo(std::move(otra.arreglo))
        , n(otra.n)
        , uno(otra.uno)
    {
        otra.n = 1;
        otra.uno = 0.0;
    }

    TSerieValores& operator=(const TSerieValores& otra)
    {
        if (this != &otra)
        {
            Asignar(otra.begin(), otra.end());
        }
        return *this;
    }

    TSerieValores& operator=(TSerieValores&& otra) noexcept
    {
        if (this != &otra)
        {
            arreglo = std::move(otra.arreglo);
            n = otra.n;
            uno = otra.uno;
            otra.n = 1;
            otra.uno = 0.0;
        }
        return *this;
    }

    ~TSerieValores() = default;

    std::size_t size() const { return n; }

    bool empty() const { return n == 0; }

    double operator[](std::size_t i) const { return begin()[i]; }

    double& operator[](std::size_t i) { return Datos()[i]; }

    const double* begin() const { return arreglo ? arreglo.get() : &uno; }

    const double* end() const { return begin() + n; }

    // cuantos valores iguales a valor.
    void assign(std::size_t cuantos, double valor)
    {
        Dimensionar(cuantos);
        std::fill(Datos(), Datos() + n, valor);
    }

    void Asignar(const std::vector<double>& valores)
    {
        Asignar(valores.data(), valores.data() + valores.size());
    }

    std::vector<double> Vector() const { return {begin(), end()}; }

private:
    double* Datos() { return arreglo ? arreglo.get() : &uno; }

    void Dimensionar(std::size_t cuantos)
    {
        if (cuantos <= 1)
        {
            arreglo.reset();
        }
        else if (cuantos != n || !arreglo)
        {
            arreglo = std::make_unique_for_overwrite<double[]>(cuantos);
        }
        n = cuantos;
    }

    void Asignar(const double* desde, const double* hasta)
    {
        const auto cuantos = static_cast<std::size_t>(hasta - desde);
        if (cuantos > 1 && cuantos == n && arreglo)
        {
            std::copy(desde, hasta, arreglo.get());
            return;
        }
        // Copia antes de soltar el arreglo propio (desde puede apuntar a él).
        const double primero = cuantos > 0 ? *desde : 0.0;
        std::unique_ptr<double[]> nuevo;
        if (cuantos > 1)
        {
            nuevo = std::make_unique_for_overwrite<double[]>(cuantos);
            std::copy(desde, hasta, nuevo.get());
        }
        arreglo = std::move(nuevo);
        n = cuantos;
        uno = cuantos == 1 ? primero : 0.0;
    }

    std::unique_ptr<double[]> arreglo; // con más de un paso
    std::size_t n = 1;
    double uno = 0.0; // el valor cuando hay un solo paso
};

// Serie por paso que, mientras nadie escribe un paso suelto, es una base por
// multiplicadores compartidos: la demanda de los nudos de un mismo patrón en
// un periodo extendido. Cada valor es el mismo producto que se guardaría.
class TSerieEscalada
{
public:
    std::size_t size() const { return multiplicadores ? multiplicadores->size() : propia.size(); }

    bool empty() const { return size() == 0; }

    double operator[](std::size_t i) const
    {
        return multiplicadores ? propia[0] * (*multiplicadores)[i] : propia[i];
    }

    // Escribe un paso: la serie pasa a ser propia.
    void Fijar(std::size_t i, double valor)
    {
        HacerPropia();
        propia[i] = valor;
    }

    void assign(std::size_t cuantos, double valor)
    {
        multiplicadores.reset();
        propia.assign(cuantos, valor);
    }

    void Asignar(const std::vector<double>& valores)
    {
        multiplicadores.reset();
        propia.Asignar(valores);
    }

    // valor[i] = base × m[i] en los pasos que m cubre; los demás no cambian.
    void Escalar(double base, const std::shared_ptr<const std::vector<double>>& m)
    {
        if (m && m->size() == size() && m->size() > 1)
        {
            multiplicadores = m;
            propia.assign(1, base);
            return;
        }
        HacerPropia();
        const std::size_t n = m ? std::min(m->size(), propia.size()) : 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            propia[i] = base * (*m)[i];
        }
    }

    std::vector<double> Vector() const
    {
        if (!multiplicadores)
        {
            return propia.Vector();
        }
        std::vector<double> v(size());
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            v[i] = (*this)[i];
        }
        return v;
    }

private:
    void HacerPropia()
    {
        if (multiplicadores)
        {
            Asignar(Vector());
        }
    }

    TSerieValores propia; // con multiplicadores, un solo valor: la base
    std::shared_ptr<const std::vector<double>> multiplicadores;
};
