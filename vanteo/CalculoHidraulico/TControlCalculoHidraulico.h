#pragma once

#include "CalculoHidraulico/TPasoCalculo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TGenericCalculoHidraulico;
class TGenericEcuacionFriccion;
class THidraulica;
struct TRedCalculo;

// Punto único de todo cálculo hidráulico: guarda las ecuaciones de fricción y
// los calculadores registrados, sabe cuál de cada uno está en uso y entrega la
// red al calculador en uso.
//
// Al crearse registra "DARCY-WEISSBACH", "S-J" y "HAZEN-WILLIAMS" (en uso
// "DARCY-WEISSBACH") y los calculadores "GAUSS", "SPARSE_SOLVER" (en uso),
// "EPANET" y "CALCULO_DISPERSO". El de "EPANET" se registra sólo por su nombre:
// su fábrica la instala quien lo construye (RegistrarCalculadora); hasta
// entonces, calcular con él lanza.
//
// El fluido de cada cálculo lo pone el control en el paso: el de las
// propiedades del agua que se le dieron (SetHidraulica), leído al calcular, o
// agua a 15 °C sin ellas. Ningún calculador lee propiedades del proceso.
class TControlCalculoHidraulico
{
public:
    using TFabricaCalculadora = std::function<std::unique_ptr<TGenericCalculoHidraulico>()>;

    // La instancia del proceso, creada al primer uso.
    static TControlCalculoHidraulico& Instance();

    TControlCalculoHidraulico();
    ~TControlCalculoHidraulico();
    TControlCalculoHidraulico(const TControlCalculoHidraulico&) = delete;
    TControlCalculoHidraulico& operator=(const TControlCalculoHidraulico&) = delete;

    // Registra (o sustituye) la fábrica de un calculador; una fábrica vacía deja
    // el identificador registrado sin calculador disponible.
    void RegistrarCalculadora(const std::string& id, TFabricaCalculadora fabrica);

    // Un identificador no registrado lanza "[TControlCalculoHidraulico.SetCalculator]: "
    // + id + " NO es un identificador de Calculadora Hidráulica Válida" y deja la
    // selección como estaba.
    void SetCalculator(const std::string& id);

    const std::string& GetCalculadoraActual() const { return calculadoraActual; }

    // Un identificador no registrado lanza "[TControlCalculoHidraulico.SetEcuacion]: "
    // + id + "NO es un identificador de Ecuacion Valido". Con éxito cambia también
    // la ecuación en uso de las propiedades del agua dadas (SetHidraulica), la
    // que informan los elementos.
    void SetEcuacion(const std::string& id);
    const TGenericEcuacionFriccion& GetEcuacion() const;

    // Propiedades del agua de los cálculos (no son del control y deben vivir
    // más que él; nulo: agua a 15 °C). Les pasa la ecuación en uso del control.
    void SetHidraulica(THidraulica* agua);

    // Fluido con que se calcula ahora: el de las propiedades dadas, o TFluido{}.
    TFluido GetFluido() const;

    // Prueba de convergencia de los cálculos (por omisión la de siempre, el
    // cambio máximo de caudal); la pone en cada paso que entrega.
    void SetConvergencia(TConvergencia c) { convergencia = c; }

    TConvergencia GetConvergencia() const { return convergencia; }

    // Con false, cada cálculo de una serie (pasos de un período extendido,
    // cálculos repetidos) se entrega como uno suelto: arranca como siempre y
    // se calcula aunque nada haya cambiado. Por omisión, true.
    void SetArranqueEnCaliente(bool si) { enCaliente = si; }

    bool GetArranqueEnCaliente() const { return enCaliente; }

    std::vector<std::string> GetCalculadoras() const;
    std::vector<std::string> GetEcuaciones() const;

    // Entrega la red al calculador en uso con la ecuación en uso, el paso dado,
    // el fluido y la prueba de convergencia del control (GetFluido y
    // GetConvergencia, en lugar de los que traiga el paso), y
    // devuelve lo que él devuelve (iteraciones del método del gradiente, 1 para EPANET). Los
    // fallos del calculador pasan sin cambios. Si el calculador agotó sus
    // iteraciones sin cumplir la prueba de convergencia (y la demanda total es
    // positiva) deja un aviso en el notificador.
    int Calcular(int tipo, const TRedCalculo& red, const TPasoCalculo& paso = TPasoCalculo{});

    // Si el último cálculo cumplió su prueba de convergencia.
    bool GetConvergio() const;

    // Cierra la serie de diseño abierta del calculador en uso (si lo hay); no falla.
    void CerrarSerie() noexcept;

    int GetContador();
    void ResetContador();

    // El calculador en uso (se crea al primer uso).
    TGenericCalculoHidraulico& GetCalculadora();

    // Suelta los calculadores creados, con lo que guardan de la última red que
    // calcularon (análisis, factor, solución para arrancar en caliente): se
    // llama cuando esa red se cierra o se sustituye. El siguiente cálculo crea
    // el suyo de nuevo; la selección y los ajustes del control no cambian.
    void Liberar() noexcept;

    // Una instancia nueva del calculador en uso, hecha por su fábrica, para
    // calcular otra red en otro hilo; nula si no tiene fábrica.
    std::unique_ptr<TGenericCalculoHidraulico> CrearCalculadora() const;

private:
    struct TRegistro
    {
        TFabricaCalculadora fabrica;
        std::unique_ptr<TGenericCalculoHidraulico> instancia;
    };

    std::map<std::string, const TGenericEcuacionFriccion*> ecuaciones;
    std::string ecuacionActual;
    std::map<std::string, TRegistro> calculadoras;
    std::string calculadoraActual;
    THidraulica* hidraulica = nullptr;
    TConvergencia convergencia{};
    bool enCaliente = true;
};
