#pragma once

#include "CalculoHidraulico/TModeloEstados.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "Logica/TAccionEnlace.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class TControlCalculoHidraulico;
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
// anterior) y después los controles simples, que mandan sobre ellas. Un
// tanque lleno cierra los enlaces que lo llenan y uno vacío los que lo vacían
// (una bomba que impulsa hacia él o aspira de él; otro enlace, según el
// sentido de su caudal), y se reabren cuando el tanque deja de estar lleno o
// vacío o cuando las cargas harían correr el agua en el otro sentido.
//
// Los estados y ajustes que cambia la corrida vuelven a ser los de la red al
// terminar (también con fallo): los controles actúan sobre la corrida, no
// sobre el modelo.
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

    // Si la red debe correrse por eventos: tiene controles o reglas, o algún
    // patrón escalonado.
    static bool Necesaria(const TRed& red, const TPatrones& patrones);

private:
    class TEstado;

    struct TGuardado
    {
        bool abierto = true;
        double ajuste = 0.0;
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
    bool Aplicar(const TAccionEnlace& a, TCausaEstado causa, double tiempo);
    bool Cambiaria(const TAccionEnlace& a) const;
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
    std::vector<TCambioCorrida> cambios;
};
