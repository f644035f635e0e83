#pragma once

#include "Logica/TFuente.h"

#include <memory>
#include <string>

// Embalse de carga constante: guarda un único valor de cada serie, que vale
// para todos los pasos. Puede tener además un patrón de carga: su carga en
// cada instante de la corrida es la carga base por el multiplicador del
// patrón; la carga (GetLGH) es la del instante que se calcula, y un cálculo
// permanente usa la del instante 0.
class TEmbalse : public TFuente
{
public:
    TEmbalse(std::string id, TGrafo* owner, double x, double y, double z, double lgh = 0.0);

    double GetLGH() const override { return lgh; }

    double GetLGHEn(int) const override { return lgh; }

    void SetLGH(double v) override { lgh = v; }

    void SetLGHEn(int, double v) override { lgh = v; }

    double GetPresion() const override { return presion; }

    double GetPresionEn(int) const override { return presion; }

    void SetPresion(double v) override { presion = v; }

    void SetPresionEn(int, double v) override { presion = v; }

    double GetDemanda() const override { return demanda; }

    double GetDemandaEn(int) const override { return demanda; }

    void SetDemanda(double v) override { demanda = v; }

    void SetDemandaEn(int, double v) override { demanda = v; }

    std::unique_ptr<TFuente> Clonar(const std::string& id, TGrafo& grafo) const override;

    // La distancia de un embalse es siempre 0.
    double GetDistancia() const override { return 0.0; }

    // Patrón de carga ("" sin patrón) y carga base a la que se aplica, m.
    void SetPatronCarga(std::string patron, double base)
    {
        patronCarga = std::move(patron);
        cargaBase = base;
    }

    const std::string& GetPatronCarga() const { return patronCarga; }

    double GetCargaBase() const { return cargaBase; }

private:
    double lgh;           // m
    double presion = 0.0; // Pa
    double demanda = 0.0; // m³/s
    std::string patronCarga;
    double cargaBase = 0.0; // m
};
