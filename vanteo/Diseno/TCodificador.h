#pragma once

#include <cstdint>
#include <vector>

// Correspondencia entre un código entero y un diámetro comercial por tubo: el
// dígito i del código en base k (el menos significativo primero) es el índice
// del diámetro del tubo i. Enteros de 64 bits; un espacio de códigos k^n que
// no cabe se rechaza al crearlo.
class TCodificador
{
public:
    // n tubos, k diámetros (k ≥ 1, n ≥ 0).
    TCodificador(int n, int k);

    // Si k^n cabe en un entero de 64 bits con signo.
    static bool Cabe(int n, int k);

    // 0 ≤ codigo < k^n (fuera: AssertionException).
    void Decodificar(std::int64_t codigo);

    int GetDigito(int i) const;

    const std::vector<int>& GetDigitos() const { return digitos; }

    // k^n.
    std::int64_t GetEspacio() const { return espacio; }

    std::int64_t GetCodigoMaximo() const { return espacio - 1; }

    // Código de unos dígitos (inverso de Decodificar).
    std::int64_t Codificar(const std::vector<int>& d) const;

private:
    int n;
    int k;
    std::int64_t espacio = 1;
    std::vector<int> digitos;
};
