#pragma once

#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TGeometriaTanque.h"

#include <memory>
#include <string>
#include <vector>

// Un nivel de tanque fuera de sus límites tras una simulación; paso es el
// índice del primer paso que falla.
class ENivel : public TPropagableDe<ENivel>
{
public:
    explicit ENivel(const std::string& mensaje, int paso_ = 0)
        : TPropagableDe<ENivel>(mensaje)
        , paso(paso_)
    {
    }

    int GetPaso() const { return paso; }

    [[noreturn]] void RelanzarCon(const std::string& texto) const override
    {
        throw ENivel(texto, paso);
    }

private:
    int paso;
};

// Un tanque se vació durante la simulación.
VANTEO_EXCEPCION_PROPAGABLE(ENivel0);

// Tanque: fuente cuya carga cambia de un paso a otro según el volumen que gana
// o pierde. Un tanque "ENTRADA" tiene además una entrada externa; uno "SALIDA",
// una salida externa (caudal base × patrón).
class TTanque : public TFuente
{
public:
    // Niveles y caudales base 0, series de un paso.
    TTanque(std::string id,
            std::string tipo,
            std::unique_ptr<TGenericGeometriaTanque> geometria,
            double x,
            double y,
            double z,
            TGrafo* grafo);

    double GetLGH() const override;
    double GetLGHEn(int indice) const override;
    // Carga inicial: se escribe siempre en el paso 0 (archivo, editor, tabla),
    // sea cual sea el paso actual.
    void SetLGH(double v) override;
    void SetLGHEn(int indice, double v) override;
    // Presión (Pa) = (carga − cota)·9806 del paso; escribirla no cambia nada.
    double GetPresion() const override;
    double GetPresionEn(int indice) const override;
    void SetPresion(double v) override;
    void SetPresionEn(int indice, double v) override;
    double GetDemanda() const override;
    double GetDemandaEn(int indice) const override;
    void SetDemanda(double v) override;
    void SetDemandaEn(int indice, double v) override;
    std::unique_ptr<TFuente> Clonar(const std::string& id, TGrafo& grafo) const override;
    // Redimensiona las series por paso conservando sus valores (n = 1 deja el paso 0).
    void SetNumeroPasos(int n) override;
    TSeriesPaso GuardarSeries() const override;
    void RestaurarSeries(TSeriesPaso&& s) override;

    int GetNumeroPasos() const { return static_cast<int>(lgh.size()); }

    TGenericGeometriaTanque& GetGeometria() const { return *geometria; }

    void SetGeometria(std::unique_ptr<TGenericGeometriaTanque> g);
    // "El tanque no es un cilindro" / "El tanque no es un prisma" con otra geometría.
    void SetCilindro(double diametro, double altura);
    void SetPrisma(double ancho, double largo, double altura);

    void ValidarGeometria() const { geometria->Validar(); }

    double GetNivelMax() const { return nivelMax; }

    void SetNivelMax(double n) { nivelMax = n; }

    double GetNivelMin() const { return nivelMin; }

    void SetNivelMin(double n) { nivelMin = n; }

    double GetNivelDesbordamiento() const { return nivelDesbordamiento; }

    void SetNivelDesbordamiento(double n) { nivelDesbordamiento = n; }

    double GetCaudalBaseEntrada() const { return caudalBaseEntrada; }

    void SetCaudalBaseEntrada(double q) { caudalBaseEntrada = q; }

    double GetCaudalBaseSalida() const { return caudalBaseSalida; }

    void SetCaudalBaseSalida(double q) { caudalBaseSalida = q; }

    const std::string& GetPatronEntrada() const { return patronEntrada; }

    void SetPatronEntrada(const std::string& p) { patronEntrada = p; }

    const std::string& GetPatronSalida() const { return patronSalida; }

    void SetPatronSalida(const std::string& p) { patronSalida = p; }

    const std::string& GetTipo() const { return tipo; }

    void SetTipo(const std::string& t) { tipo = t; }

    double GetDistancia() const override { return TFuente::GetDistancia(); }

    double GetCaudalEntradaEn(int indice) const;
    double GetCaudalSalidaEn(int indice) const;
    // caudalEntrada(i) = caudal base de entrada × multiplicadores(i).
    void AplicarPatronEntrada(const std::vector<double>& multiplicadores);
    void AplicarPatronSalida(const std::vector<double>& multiplicadores);
    void AnularEntrada();
    void AnularSalida();

    // Caudal neto del tanque hacia la red en el paso t (+Q por los arcos que
    // salen de él, −Q por los que llegan).
    void CalcularDemanda(int t);
    // Volumen (m³) ganado en el paso anterior; 0 en t = 0. delta en minutos.
    double VolumenNeto(int t, double delta);
    // Nivel del paso t a partir del anterior (delta en minutos); un nivel no
    // finito (geometría sin área) lanza nombrando el tanque.
    void ActualizarNivel(double delta, int t);

    // ENivel0 si el tanque quedó por debajo de su cota en el paso t (las cargas
    // siguientes pasan a 0).
    void ComprobarVacio(int t);
    // ENivel en el primer paso que viola el límite.
    void ComprobarMinimo() const;
    void ComprobarDesbordamiento() const;
    void ComprobarMaximo() const;

    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

private:
    double Leer(const std::string& variable, int paso) const;
    static double Serie(const std::vector<double>& s, int paso, const std::string& id);
    static double& SerieEscribir(std::vector<double>& s, int paso, const std::string& id);
    static int Paso();

    std::vector<double> lgh = std::vector<double>(1, 0.0);     // m por paso
    std::vector<double> demanda = std::vector<double>(1, 0.0); // m³/s por paso
    double nivelDesbordamiento = 0.0;                          // m sobre la cota
    double nivelMax = 0.0;                                     // m sobre la cota
    double nivelMin = 0.0;                                     // m sobre la cota
    std::unique_ptr<TGenericGeometriaTanque> geometria;
    double caudalBaseEntrada = 0.0;                                  // m³/s
    double caudalBaseSalida = 0.0;                                   // m³/s
    std::vector<double> caudalEntrada = std::vector<double>(1, 0.0); // m³/s por paso
    std::vector<double> caudalSalida = std::vector<double>(1, 0.0);  // m³/s por paso
    std::string patronEntrada = "0";
    std::string patronSalida = "0";
    std::string tipo;
};
