#pragma once

#include <cstdint>

// Fuente de números uniformes en [0, 1) de los operadores genéticos. Las
// pruebas dan una fuente con guion.
class TFuenteUniforme
{
public:
    virtual ~TFuenteUniforme() = default;
    virtual double Uniforme() = 0;
};

// Generador congruencial lineal sobre una fracción s en [0, 1): con x := (a·s·m
// + c) mod m, s := x/m, y devuelve s.
class TUniforme01 : public TFuenteUniforme
{
public:
    struct TEstado
    {
        double m = 2097152.0;
        double a = 1025.0;
        double c = 1.0;
        double s = 0.103885782871657;
    };

    TUniforme01() = default;

    explicit TUniforme01(const TEstado& e)
        : estado(e)
    {
    }

    double Uniforme() override;

    const TEstado& GetEstado() const { return estado; }

protected:
    TEstado estado{};
};

// Un TUniforme01 cuyo estado es uno solo en todo el proceso: cada instancia lo
// toma al crearse y lo devuelve al destruirse, así que instancias usadas una
// tras otra siguen una misma secuencia. Se usa desde un hilo a la vez.
class TUnif01Persist : public TUniforme01
{
public:
    TUnif01Persist();
    ~TUnif01Persist() override;
    TUnif01Persist(const TUnif01Persist&) = delete;
    TUnif01Persist& operator=(const TUnif01Persist&) = delete;

    // Estado del proceso: s := (semilla mod m)/m.
    static void SetSemilla(std::uint64_t semilla);
    // Vuelve al estado con que empieza el proceso.
    static void Reiniciar();
    static TEstado GetEstadoProceso();
};
