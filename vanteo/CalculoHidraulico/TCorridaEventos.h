#pragma once

#include "CalculoHidraulico/TModeloEstados.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "Logica/TAccionEnlace.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class TBomba;
class TControlCalculoHidraulico;
class TControlSimple;
class TEmbalse;
class TEstadoControles;
class TPatron;
class TPatrones;
class TProgreso;
class TRed;
class TTanque;
class TTubo;
class TUnion;

// Un cambio de estado o de ajuste de un enlace durante una corrida.
struct TCambioCorrida
{
    double tiempo = 0.0; // s desde el comienzo de la corrida
    TAccionEnlace accion;
    TCausaEstado causa = TCausaEstado::Control;
};

// Ajustes de una corrida por eventos.
struct TAjustesCorrida
{
    double inicio = 0.0;         // hora del día del comienzo, min
    double delta = 60.0;         // min entre dos resultados
    int pasos = 1;               // resultados (pasos de las series)
    double pasoHidraulico = 0.0; // paso más largo, min; 0: delta
    double pasoReglas = 0.0;     // s entre dos revisiones de las reglas; 0: paso/10
};

// Período extendido con pasos cortados en cada evento: un cambio de escalón
// de un patrón, un control de tiempo, una revisión de reglas que cambia algo,
// un tanque que llega al nivel de un control, a su mínimo o a su máximo, y
// cada hora de resultados. Los resultados se guardan sólo a las horas de
// resultados (los pasos de las series); los pasos intermedios se calculan en
// el paso de la serie que sigue y sólo dejan en el anterior el nivel y el
// caudal neto de cada tanque, que es de donde parte el siguiente.
//
// Antes de cada cálculo, en el instante al que se llega: las reglas (con el
// nivel de los tanques en ese instante y las cargas y caudales del cálculo
// anterior), después los patrones de velocidad de las bombas y de carga de
// los embalses, y por último los controles simples de tiempo y de nivel de
// tanque, que mandan sobre todo lo anterior. Los controles por la presión de
// una unión se revisan tras cada cálculo, con sus cargas (también tras el
// primero): si cambian algo, el cálculo se repite. Un
// tanque lleno cierra los enlaces que lo llenan y uno vacío los que lo vacían
// (una bomba que impulsa hacia él o aspira de él; otro enlace, según el
// sentido de su caudal), y se reabren cuando el tanque deja de estar lleno o
// vacío o cuando las cargas harían correr el agua en el otro sentido.
//
// El ajuste de una bomba es su velocidad relativa (0 la para); el de una
// válvula de regulación, su coeficiente de pérdidas; el de una de propósito
// general, una curva de pérdidas (la parábola de mínimos cuadrados de sus
// puntos, como al importarla) que la pone en servicio. Un patrón de velocidad da
// la velocidad de la bomba en cada instante (0 la para, otro valor la pone en
// marcha), y un patrón de carga la de un embalse (su carga base por el
// multiplicador).
//
// Los estados, ajustes, velocidades y cargas que cambia la corrida vuelven a
// ser los de la red al terminar (también con fallo): los controles actúan
// sobre la corrida, no sobre el modelo.
class TCorridaEventos
{
public:
    using TComprobar = std::function<void()>;

    // Holgura con que un tanque está lleno o vacío, o en el nivel de un control, m.
    static constexpr double kHolguraNivel = 1e-4;
    // Dos eventos más próximos que esto se toman juntos, s.
    static constexpr double kPasoMinimo = 1.0;

    TCorridaEventos(TRed& red,
                    const TPatrones& patrones,
                    TControlCalculoHidraulico& control,
                    TAjustesCorrida ajustes);
    ~TCorridaEventos();
    TCorridaEventos(const TCorridaEventos&) = delete;
    TCorridaEventos& operator=(const TCorridaEventos&) = delete;

    // Calcula todos los pasos; comprobar se llama antes de cada cálculo.
    // Devuelve las pasadas del método del gradiente sumadas.
    int Correr(const TComprobar& comprobar, TProgreso* progreso);

    // Cálculos hechos (pasos intermedios incluidos) y vistas construidas.
    int GetCalculos() const { return calculos; }

    int GetVistas() const { return vistas; }

    const std::vector<TCambioCorrida>& GetCambios() const { return cambios; }

    // Primer nudo que quedó separado de toda fuente y número de nudos en esa
    // situación en el peor paso (0 si ninguno).
    std::size_t GetAislados() const { return aisladosMax; }

    const std::string& GetPrimerAislado() const { return primerAislado; }

    // Si la red debe correrse por eventos: tiene controles o reglas, algún
    // patrón escalonado o, con patronesDeFuentes, una bomba con patrón de
    // velocidad o un embalse con patrón de carga.
    static bool
    Necesaria(const TRed& red, const TPatrones& patrones, bool patronesDeFuentes = true);

private:
    class TEstado;

    struct TGuardado
    {
        bool abierto = true;
        double ajuste = 0.0;
        double velocidad = 1.0;               // de una bomba
        std::array<double, 3> curva{0, 0, 0}; // de una válvula de propósito general
    };

    void Calcular(int indice, double deltaMinutos, double tiempo);
    void AnularFuera(int indice);
    bool RevisarTanques(int indice, double tiempo);
    void ReabrirTanques(const std::vector<double>& cargas, double tiempo);
    void Demandas(int indice, double tiempo);
    std::vector<double> CargasTanques(int base, double dt) const;
    double CaudalNetoTanque(std::size_t k, int base) const;
    double SiguienteEvento(double tiempo, double fin, int base, int ultimo) const;
    double SiguientePatron(double tiempo) const;
    void
    AplicarControles(double tiempo, int ultimo, const std::vector<double>& cargas, bool inicial);
    bool ControlesDeUniones(int indice, double tiempo);
    void PatronesFuentes(double tiempo);
    bool Aplicar(const TAccionEnlace& a, TCausaEstado causa, double tiempo);
    void Guardar(TTubo& t);
    bool Cambiaria(const TAccionEnlace& a) const;
    const std::array<double, 3>& CoeficientesCurva(const TAccionEnlace& a) const;
    TTubo& Enlace(const std::string& id) const;
    double Ajuste(const TTubo& t) const;
    double HoraDelDia(double tiempo) const;
    void Restaurar() noexcept;

    TRed& red;
    const TPatrones& patrones;
    TControlCalculoHidraulico& control;
    TAjustesCorrida ajustes;

    TRedCalculo vista;
    bool vistaSucia = true;
    bool enSerie = false; // ya hubo un cálculo del que pueda partir el siguiente
    int calculos = 0;
    int vistas = 0;
    int iteraciones = 0;
    std::size_t aisladosMax = 0;
    std::string primerAislado;

    std::vector<TTanque*> tanques;
    std::unordered_map<const TUnion*, std::size_t> indiceTanque;
    std::vector<std::vector<double>> nivelesControl; // por tanque, sobre su fondo
    std::unordered_map<std::string, TUnion*> uniones;
    std::unordered_map<std::string, TTubo*> enlaces;
    std::vector<const TPatron*> escalonados;
    std::unordered_map<std::string, const TPatron*> patronesUsados;
    std::unordered_map<TTubo*, TGuardado> guardados;
    std::unordered_map<TTubo*, std::size_t> cerradosPorTanque; // enlace -> tanque
    std::vector<const TControlSimple*> controlesUniones;       // por la presión de una unión
    std::vector<std::pair<TBomba*, const TPatron*>> bombasConPatron;
    std::vector<std::pair<TEmbalse*, const TPatron*>> embalsesConPatron;
    std::vector<std::pair<TEmbalse*, double>> cargasGuardadas; // embalse, carga de la red
    // Coeficientes (α, β, γ de h = αQ² + βQ + γ) de cada curva de pérdidas
    // de los controles, con el ajuste de la importación.
    std::unordered_map<std::string, std::array<double, 3>> coeficientesCurva;
    std::vector<TCambioCorrida> cambios;
};
