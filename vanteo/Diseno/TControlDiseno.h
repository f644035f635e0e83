#pragma once

#include "CalculoHidraulico/TRedCalculo.h"
#include "Diseno/TCosto.h"
#include "Diseno/TDiameterAproximer.h"
#include "Diseno/TEcuacion2DFactory.h"
#include "Diseno/TPlanoOptimo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TControlCalculoHidraulico;
class TControlGrupo;
class TControlVariable;
class TGenericMatrix;
class THidraulica;
class TProgreso;
class TRed;
class TTubo;

// Control del diseño de diámetros: guarda los ajustes (forma de la superficie
// de presión óptima, presión mínima de diseño, diámetros comerciales y sus
// conjuntos, coeficientes del costo) y corre los procedimientos sobre una red.
//
// Los procedimientos sólo cambian diámetros. Cada evaluación es un cálculo
// permanente con el calculador en uso sobre la vista de cálculo de la red (los
// arcos cerrados quedan fuera y no se tocan), en series de tipos 2, 3 y 4; la
// serie se cierra en toda salida. Devuelven el número de cálculos hechos (el
// contador del calculador). Con un progreso se pueden cancelar: la corrida se
// detiene en el cálculo siguiente, devuelve los diámetros y las demandas de
// antes y lanza "Cálculo cancelado por el usuario". Otro fallo deja los
// diámetros hasta donde llegó.
class TControlDiseno
{
public:
    // ks (m) con que se dimensiona por Colebrook cuando la ecuación en uso es
    // "HAZEN-WILLIAMS" (la rugosidad del tubo es entonces un C): 0.1 mm.
    static constexpr double kRugosidadColebrookHW = 0.0001;
    // Diámetro y demanda uniformes con que se calcula la superficie.
    static constexpr double kDiametroSuperficie = 0.2032;
    static constexpr double kDemandaSuperficie = 0.05;

    TControlDiseno(TControlCalculoHidraulico& hidraulico,
                   THidraulica& hidraulica,
                   const TControlVariable& variables);
    ~TControlDiseno();
    TControlDiseno(const TControlDiseno&) = delete;
    TControlDiseno& operator=(const TControlDiseno&) = delete;

    // ---- Ajustes ----
    const std::vector<std::string>& GetEcuaciones2D() const;

    const std::string& GetEcuacion2DActual() const { return ecuacionID; }

    // Un identificador que no está lanza el mensaje de la fábrica y no cambia nada.
    void SetEcuacion2D(const std::string& id);
    double GetFlecha() const;
    void SetFlecha(double f);

    double GetPresionMinimaDiseno() const { return plano.GetPresionMinimaDiseno(); }

    // Un valor no finito lanza sin cambiar nada.
    void SetPresionMinimaDiseno(double p);

    double GetCoeficienteCosto() const { return funcionCosto.GetCoeficiente(); }

    void SetCoeficienteCosto(double k) { funcionCosto.SetCoeficiente(k); }

    double GetExponenteCosto() const { return funcionCosto.GetExponente(); }

    void SetExponenteCosto(double x) { funcionCosto.SetExponente(x); }

    double CostoRed(TRed& red);

    TCostoCalculator& GetCalculadorCosto() { return costo; }

    std::vector<double> GetDiametrosComerciales() const { return aproximer.GetDiametros(); }

    void SetDiametrosComerciales(const std::vector<double>& v) { aproximer.SetDiametros(v); }

    void ResetDiametrosComerciales() { aproximer.ResetDiametros(); }

    // Un diámetro por línea, en metros, con "." o ","; una línea que no es un
    // número lanza nombrándola y la lista queda como estaba.
    void CargarDiametros(const std::string& archivo);

    void AddConjunto(const std::string& id,
                     const std::string& descripcion,
                     const std::vector<double>& diametros);
    void UpdateConjunto(const std::string& id,
                        const std::string& descripcion,
                        const std::vector<double>& diametros);
    void SeleccionarConjunto(const std::string& id);
    const std::vector<TDiameterClass>& GetConjuntos() const;
    void SetConjuntos(std::vector<TDiameterClass> conjuntos);
    // Dos columnas, una fila por conjunto: ID, descripción.
    void LlenarMatrizConjuntos(TGenericMatrix& matriz) const;
    // Dos columnas, una fila por diámetro, conjunto tras conjunto: ID, diámetro.
    void LlenarMatrizDiametros(TGenericMatrix& matriz) const;
    // k^n - 1 con los n tubos del diseño de la red y los k diámetros activos.
    std::int64_t GetCodigoMaximo(TRed& red);

    // ---- Procedimientos ----
    int DisenoSOP(TRed& red, TProgreso* progreso = nullptr);
    int DisenoPresionDisminuir(TRed& red, TProgreso* progreso = nullptr);
    int DisenoPresionAumentar(TRed& red, TProgreso* progreso = nullptr);
    int DisenoRedondear(TRed& red);
    int DisenoPresionAleatorio(TRed& red, TProgreso* progreso = nullptr);
    int DisenoAleatorio(TRed& red, TProgreso* progreso = nullptr);
    // DisenoAleatorio y "Costo = " al notificador; devuelve 1.
    int DisenoAleatorioRapido(TRed& red, TProgreso* progreso = nullptr);
    int DisenoRapido(TRed& red, TProgreso* progreso = nullptr);
    // Un diámetro comercial por tubo con los dígitos del código; sin cálculo.
    void DisenarPorCodigo(TRed& red, std::int64_t codigo);

    // ---- Piezas (también para el diseño genético) ----
    TDiameterAproximer& GetAproximer() { return aproximer; }

    TPlanoOptimo& GetPlano() { return plano; }

    TGenericEcuacion2D& GetEcuacion() const { return *ecuacion; }

    TControlCalculoHidraulico& GetHidraulico() const { return hidraulico; }

private:
    class TCorrida;
    friend class TCorrida;

    // Prepara la red, corre f y, si se cancela, devuelve diámetros y demandas.
    template <class F> int Correr(TRed& red, TProgreso* progreso, F f);

    void Calcular(int tipo);
    double PresionMinima() const;
    void PrepararSuperficie();
    int SOP();
    int PresionAumentar();
    int PresionDisminuir();
    int PresionAleatorio();
    int Aleatorio();
    void AumentarDiametros();
    TTubo& TuboCritico() const;
    void ReducirDiametros();
    void ReducirDiametrosAleatorio();
    void Barajar(std::vector<int>& a);
    void RedondearArriba() const;
    void CrearGrupoTubos(bool ordenar);
    std::vector<TTubo*> TubosDelGrupo() const;
    double RugosidadColebrook(const TTubo& t) const;

    std::string ecuacionID;
    TPlanoOptimo plano;
    TRed* red = nullptr;
    TDiameterAproximer aproximer;
    TGenericEcuacion2D* ecuacion = nullptr;
    TControlCalculoHidraulico& hidraulico;
    THidraulica& hidraulica;
    TCosto funcionCosto;
    TCostoCalculator costo;
    TEcuacion2DFactory fabrica;
    std::unique_ptr<TControlGrupo> grupos;

    // Estado de la corrida en curso.
    TRedCalculo vista;
    bool enSerie = false; // ya hubo un cálculo en la corrida del que partir
    TProgreso* progreso = nullptr;
    bool serieAbierta = false;
};
