#pragma once

#include <cstdint>
#include <random>

// Generador uniforme con semilla de las elecciones al azar del diseño
// (diámetro al azar, diámetro vecino, barajado). Con la misma semilla da la
// misma secuencia en toda máquina.
class TGeneradorUniforme
{
public:
    static constexpr std::uint64_t kSemillaPorDefecto = 20070101;

    explicit TGeneradorUniforme(std::uint64_t semilla = kSemillaPorDefecto);

    void SetSemilla(std::uint64_t semilla);

    // Número en [0, 1).
    double Uniforme();
    // round(u·(n − 1)) con u uniforme en [0, 1), al par más cercano en un
    // empate: un índice en [0, n − 1].
    int Indice(int n);

private:
    std::mt19937_64 motor;
};
