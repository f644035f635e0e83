#pragma once

#include "CalculoHidraulico/TCorridaEventos.h"
#include "CalculoHidraulico/TRedCalculo.h"

#include <functional>
#include <string>
#include <vector>

class TControlCalculoHidraulico;
class TControlDinamico;
class TPatrones;
class TProgreso;
class TRed;
class TTubo;
class TValvulaRegulacion;

// Cálculo hidráulico de una red completa con sus dispositivos: prepara bombas y
// válvulas, dimensiona las series por paso y entrega la red al calculador en
// uso, en régimen permanente o en período extendido. Los avisos van al
// notificador; los fallos se lanzan con su mensaje.
//
// Los arcos cerrados (tubos, válvulas y bombas) no entran en la vista del
// calculador y su caudal queda en 0: equivale a sacarlos de la red y volver a
// ponerlos, sin tocar la red.
class TCalculoRed
{
public:
    // Comprobación de la red antes de cada cálculo: "" si se puede calcular, o
    // el mensaje con que debe fallar.
    using TVerificador = std::function<std::string(TRed&)>;
    // La misma comprobación con la vista de cálculo de la red ya hecha.
    using TVerificadorVista = std::function<std::string(TRed&, const TRedCalculo&)>;

    TCalculoRed(TControlCalculoHidraulico& control, TControlDinamico& dinamico);

    // Arcos abiertos, nudos y fuentes en el orden de las listas de la red; los
    // nudos que los arcos que no conducen separan de toda fuente quedan fuera
    // (en aislados), con sus arcos.
    static TRedCalculo Vista(const TRed& red);
    // Si el arco entra en un cálculo: abierto; una reguladora, además, con
    // apertura distinta de 0 o con la curva "CONSTANTE" (que no mira la
    // apertura); una de control de caudal, con objetivo distinto de 0.
    static bool Conduce(const TTubo& tubo);

    // Coeficientes de cada bomba (CalcularCoeficientes) y km efectivo de cada
    // válvula de regulación (RecalcularKm). Devuelve las válvulas de regulación
    // que estaban abiertas y cerró su apertura 0, para devolverles el estado.
    static std::vector<TValvulaRegulacion*> PrepararDispositivos(TRed& red);

    // Régimen permanente en el paso 0 de los resultados (no mueve ningún reloj;
    // quien muestra los resultados elige el paso): prepara la red y los dispositivos,
    // calcula (los cheques y las reductoras se abren y se cierran dentro del
    // cálculo, sin cambiar su estado). Al salir (también con fallo) las
    // válvulas de regulación cerradas por su apertura recuperan su estado. Avisa "ADVERTENCIA: Hay
    // presiones negativas o nulas!\nNodo <ID>". Devuelve las iteraciones.
    int CalcularEstatico(TRed& red, const TVerificador& verificar = {});
    // Igual, con una comprobación que recibe la vista (se hace una sola vez).
    int CalcularEstatico(TRed& red, const TVerificadorVista& verificar);

    // Período extendido con los patrones dados y los ajustes de TSimulacion:
    // 1. patrones al reloj, bombas y válvulas de regulación preparadas, series
    //    dimensionadas a n pasos con los multiplicadores de cada patrón;
    // 2. por paso i: comprobación, cálculo (tipo 1) y vaciado de tanques: un
    //    ENivel0 se relanza como "Error a las <hh:mm> horas. " + mensaje;
    // 3. el primer paso con presión ≤ 0 avisa "ADVERTENCIA: Hay presiones
    //    negativas o nulas\nHora = <hh:mm>\nNodo <ID>" (un aviso por corrida);
    // 4. límites de los tanques: ENivel con "ADVERTENCIA: A las <hh:mm> horas\n"
    //    delante (los resultados quedan);
    // 5. siempre, también con fallo: estado de las válvulas de regulación
    //    cerradas por su apertura.
    // Cada paso se entrega al calculador con su índice y el intervalo; no se
    // mueve ningún reloj. Cada paso parte de los caudales y estados con que
    // acabó el anterior, y uno en el que no cambió nada de lo que entra
    // (demandas, cargas de las fuentes, niveles, ajustes y estados) toma sus
    // resultados sin calcular (TSerieCalculo). Con un progreso, informa cada paso y atiende la
    // cancelación entre pasos: ECancelado ("Cálculo cancelado por el usuario")
    // y la red queda con los resultados de antes de la corrida.
    // Una red con controles o reglas, o con patrones escalonados, se corre por
    // eventos (TCorridaEventos): pasos cortados en cada evento, controles y
    // reglas aplicados entre pasos, tanques llenos o vacíos que cierran sus
    // enlaces; sus límites superados son un aviso con la hora, no un fallo.
    // Devuelve el número de pasos.
    int CalcularDinamico(TRed& red,
                         const TPatrones& patrones,
                         const TVerificador& verificar = {},
                         TProgreso* progreso = nullptr);

    // Número de veces que se construyó la vista en la última corrida (una por
    // corrida de período extendido: la topología no se rehace por paso).
    int GetVistasConstruidas() const { return vistasConstruidas; }

    // Pasadas del método del gradiente sumadas en la última corrida.
    int GetIteraciones() const { return iteraciones; }

    // Pasadas de cada paso de la última corrida paso a paso (0: un paso sin
    // cambios que dio los resultados del anterior); vacío en una corrida por
    // eventos.
    const std::vector<int>& GetPasadasPorPaso() const { return pasadasPorPaso; }

    // Cálculos de la última corrida: uno por paso, más los pasos intermedios
    // de una corrida por eventos.
    int GetCalculos() const { return calculos; }

    // Cambios de estado y de ajuste de enlaces por controles, reglas y
    // tanques llenos o vacíos en la última corrida (vuelven a su estado al
    // terminar).
    const std::vector<TCambioCorrida>& GetCambios() const { return cambios; }

    // Segundos entre dos revisiones de las reglas; 0 (por omisión): la
    // décima parte del paso de cálculo (TSimulacion::GetPasoHidraulico).
    void SetPasoReglas(double segundos) { pasoReglas = segundos; }

private:
    static void Verificar(TRed& red, const TVerificador& verificar);
    // Carga = cota y caudal 0 en los nudos aislados de la vista y sus arcos, con
    // un aviso que los cuenta.
    static void ResolverAislados(const TRed& red, const TRedCalculo& vista, int pasos);
    static void AvisarPresionesEstatico(const TRed& red);
    void AvisarPresionesDinamico(const TRed& red, int n) const;
    int PasosDinamicos(TRed& red, const TVerificador& verificar, int n, TProgreso* progreso);
    int PasosPorEventos(TRed& red,
                        const TPatrones& patrones,
                        const TVerificador& verificar,
                        int n,
                        TProgreso* progreso);

    TControlCalculoHidraulico& control;
    TControlDinamico& dinamico;
    int vistasConstruidas = 0;
    int iteraciones = 0;
    std::vector<int> pasadasPorPaso;
    int calculos = 0;
    double pasoReglas = 0.0;
    std::vector<TCambioCorrida> cambios;
};
