#pragma once

#include <string>

class TRed;

// Contadores de identificadores generados de uniones y tubos (sin ventanas los
// guarda este objeto). El siguiente es el contador + 1, repetido mientras la red
// actual ya tenga un elemento con ese ID.
class TGeneradorIDs
{
public:
    static TGeneradorIDs& GetInstance();

    std::string SiguienteUnion(const TRed& red);
    std::string SiguienteTubo(const TRed& red);
    void Reiniciar();

private:
    long long uniones = 0;
    long long tubos = 0;
};
