#pragma once

#include "CalibracionDifusa/TGenericReglas.h"

#include <array>
#include <memory>
#include <string>

class TGenericMatrix;
class TRAMMMatrix;

// Base de 882 reglas (6 velocidades × 7 ΔQ × 3 presiones × 7 ΔP), cada una con
// cuatro nombres de conjuntos de salida (uno por familia de salida). Nace con
// todas las filas vacías.
class TReglasLD : public TGenericReglas
{
public:
    static constexpr int numReglas = 882;

    TReglasLD();
    ~TReglasLD() override;
    TReglasLD(const TReglasLD&) = delete;
    TReglasLD& operator=(const TReglasLD&) = delete;

    // Cada línea se divide en los tabuladores (cada uno cierra un valor); una
    // línea sin valores se salta; las demás llenan la regla siguiente, desde la
    // 0, con sus cuatro primeros valores, hasta el final del archivo o hasta
    // llenar las 882. Las reglas que ninguna línea llena quedan vacías. Una línea
    // con menos de cuatro valores lanza "[TReglasLD.CargarReglas] <archivo>,
    // línea <n>:\n" seguido del error de rango del separador; un fallo deja la
    // base de reglas como estaba.
    void CargarReglas(const std::string& archivo) override;

    // Regla 147·v + 21·q + 7·p + d, con las posiciones (desde 0) de los
    // conjuntos en sus tablas; se buscan en el orden velocidad, ΔQ, presión, ΔP.
    // Un nombre fuera de su familia lanza "[TReglasLD.GetPos<Familia>]\nConjunto
    // no valido" y no cambia la regla elegida.
    void SetConjuntos(const std::string& conjuntoDeltaQ,
                      const std::string& conjuntoDeltaP,
                      const std::string& conjuntoPresion,
                      const std::string& conjuntoVelocidad) override;

    const std::string& GetSalida1() const override { return salidas[0]; }

    const std::string& GetSalida2() const override { return salidas[1]; }

    const std::string& GetSalida3() const override { return salidas[2]; }

    const std::string& GetSalida4() const override { return salidas[3]; }

    int GetNumReglas() const override { return numReglas; }

    // Regla elegida por el último SetConjuntos (desde 0); -1 antes del primero.
    int GetReglaActual() const { return reglaActual; }

    // Las reglas: fila r + 1 para la regla r, columnas 1 a 4.
    const TGenericMatrix& GetMatriz() const;

    // Posiciones (desde 0) en las tablas de cada familia de entrada.
    static int GetPosVelocidad(const std::string& conjunto);
    static int GetPosDeltaQ(const std::string& conjunto);
    static int GetPosPresion(const std::string& conjunto);
    static int GetPosDeltaP(const std::string& conjunto);

private:
    std::unique_ptr<TRAMMMatrix> reglas;
    std::array<std::string, 4> salidas;
    int reglaActual = -1;
};
