#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Conjunto de direcciones de objetos (sin poseerlos) con direccionamiento
// abierto: una tabla de punteros sin una reserva de memoria por elemento, para
// los recorridos de la red que marcan cientos de miles de uniones por cálculo.
// La tabla se mantiene a lo sumo medio llena, así que cada búsqueda termina.
class TConjuntoPunteros
{
public:
    explicit TConjuntoPunteros(std::size_t previstos = 0) { Dimensionar(2 * previstos + 16); }

    // Añade p; devuelve si no estaba (nullptr nunca entra).
    bool Insertar(const void* p)
    {
        if (p == nullptr)
        {
            return false;
        }
        if (2 * (tamano + 1) > ranuras.size())
        {
            Dimensionar(2 * ranuras.size());
        }
        std::size_t i = Inicio(p);
        while (ranuras[i] != nullptr)
        {
            if (ranuras[i] == p)
            {
                return false;
            }
            i = (i + 1) & mascara;
        }
        ranuras[i] = p;
        ++tamano;
        return true;
    }

    bool Contiene(const void* p) const
    {
        for (std::size_t i = Inicio(p); ranuras[i] != nullptr; i = (i + 1) & mascara)
        {
            if (ranuras[i] == p)
            {
                return true;
            }
        }
        return false;
    }

    std::size_t Tamano() const { return tamano; }

private:
    std::size_t Inicio(const void* p) const
    {
        // Mezcla de Fibonacci de la dirección: los objetos de una lista suelen
        // estar a distancias regulares en memoria.
        const auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ULL) >> desplazamiento) & mascara;
    }

    void Dimensionar(std::size_t minimo)
    {
        const std::size_t capacidad = std::bit_ceil(minimo);
        std::vector<const void*> anteriores(capacidad, nullptr);
        anteriores.swap(ranuras);
        mascara = capacidad - 1;
        desplazamiento = 64 - std::countr_zero(capacidad);
        tamano = 0;
        for (const void* p : anteriores)
        {
            if (p != nullptr)
            {
                Insertar(p);
            }
        }
    }

    std::vector<const void*> ranuras;
    std::size_t mascara = 0;
    int desplazamiento = 0;
    std::size_t tamano = 0;
};
