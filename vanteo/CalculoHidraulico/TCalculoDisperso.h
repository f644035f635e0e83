#pragma once

#include "CalculoHidraulico/TGenericCalculoGradiente.h"
#include "CalculoHidraulico/TMatrizDispersa.h"

#include <memory>
#include <string>

// Rechaza, antes de reservar nada, una red de más de maximo nudos para un
// calculador de prueba: "[<calculador>] La red tiene N nudos; este calculador
// admite como máximo M. Use el calculador SPARSE_SOLVER".
void ComprobarRedPequena(const std::string& calculador, int nn, int maximo);

// Calculador "CALCULO_DISPERSO": triángulo inferior de la matriz de alturas en
// filas y celdas, Cholesky en el sitio y dos sustituciones. Incluye los
// emisores como los demás calculadores. Para redes pequeñas y comparación.
class TCalculoDisperso : public TGenericCalculoGradiente
{
public:
    static constexpr int kMaximoNudos = 3000;

    TCalculoDisperso()
        : TGenericCalculoGradiente("CALCULO_DISPERSO")
    {
    }

protected:
    void ComprobarTamano(int nn) const override;
    void Dimensionar() override;
    // Ensambla la matriz recorriendo los arcos una vez, sumando cada celda en
    // el orden de los arcos. Un fallo se relanza como "No se pudo generar la
    // matriz A".
    void Ensamblar() override;
    void CalcularNextH() override;

private:
    std::unique_ptr<TMatrizDispersaSimetrica> A;
};
