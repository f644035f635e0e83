#pragma once

#include "Logica/TSeriesPaso.h"
#include "Vertice/TUnion.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Variables con nombre de un nudo.
enum class TVariableNodo
{
    CoeficienteEmisor,
    ExponenteEmisor,
    DemandaBase,
    Edad,
    Concentracion,
    Trazador,
    Procedencia,
    Distancia,
    LGHIdeal,
    LGH,
    Presion,
    DemandaActual,
    CaudalEmisor,
    X,
    Y,
    Z
};

// Nudo con demanda. Demanda actual y LGH son arreglos por paso de tiempo del
// mismo largo, que el contenedor dimensiona antes de cada simulación.
class TNodo : public TUnion
{
public:
    TNodo(std::string id, TGrafo* owner, double x, double y, double z, double demandaBase = 0.0);

    static std::optional<TVariableNodo> ResolverVariable(const std::string& nombre);
    // Variables del registro para "NODO" (las que aceptan las operaciones de grupo).
    static const std::vector<std::string>& VariablesRegistradas();

    const std::string& GetPatron() const { return patron; }

    void SetPatron(const std::string& p) { patron = p; }

    double GetDemandaBase() const { return demandaBase; }

    void SetDemandaBase(double d) { demandaBase = d; }

    double GetCoeficienteEmisor() const { return Extra(&TExtrasNodo::coeficienteEmisor); }

    void SetCoeficienteEmisor(double c) { FijarExtra(&TExtrasNodo::coeficienteEmisor, c); }

    double GetExponenteEmisor() const { return Extra(&TExtrasNodo::exponenteEmisor); }

    void SetExponenteEmisor(double e) { FijarExtra(&TExtrasNodo::exponenteEmisor, e); }

    double GetTrazador() const { return Extra(&TExtrasNodo::trazador); }

    void SetTrazador(double t) { FijarExtra(&TExtrasNodo::trazador, t); }

    double GetProcedencia() const { return Extra(&TExtrasNodo::procedencia); }

    void SetProcedencia(double p) { FijarExtra(&TExtrasNodo::procedencia, p); }

    double GetLGHIdeal() const { return Extra(&TExtrasNodo::lghIdeal); }

    void SetLGHIdeal(double h) { FijarExtra(&TExtrasNodo::lghIdeal, h); }

    double GetConcentracion() const { return Extra(&TExtrasNodo::concentracion); }

    void SetConcentracion(double c) { FijarExtra(&TExtrasNodo::concentracion, c); }

    double GetEdad() const { return Extra(&TExtrasNodo::edad); }

    void SetEdad(double e) { FijarExtra(&TExtrasNodo::edad, e); }

    double GetDistancia() const { return Extra(&TExtrasNodo::distancia); }

    void SetDistancia(double d) { FijarExtra(&TExtrasNodo::distancia, d); }

    void SetValores(double x_, double y_, double z_) { UpDateValores(x_, y_, z_); }

    // Pasos: n distinto del actual rehace los dos arreglos con ceros.
    void SetNumeroPasos(int n);

    // Series por paso (demanda y carga), para guardarlas y devolverlas.
    TSeriesPaso GuardarSeries() const { return {demandaActual.Vector(), lgh.Vector()}; }

    void RestaurarSeries(TSeriesPaso&& s);

    int GetNumeroPasos() const { return static_cast<int>(lgh.size()); }

    // demanda actual[indice] = demanda base × multiplicador. Fuera de los
    // arreglos: AssertionException ("Time Index Debe ser mayor que Cero" si < 0).
    void SetDemandaEn(int indice, double multiplicador);
    double GetDemandaEn(int indice) const;
    // demanda actual[i] = demanda base × multiplicadores[i] (no más allá de los
    // arreglos), con multiplicadores que comparten los nudos del patrón:
    // mientras no se escribe un paso suelto, el nudo no guarda su propia serie.
    void SetMultiplicadores(const std::shared_ptr<const std::vector<double>>& multiplicadores);
    void SetLGHEn(int indice, double valor);
    double GetLGHEn(int indice) const;
    // En el paso actual; 0 mientras los arreglos no llegan a ese paso.
    double GetLGH() const;
    double GetDemandaActual() const;

    // Valor en un paso (paso < 0: el actual). El valor de la unión en los
    // recorridos del grafo sigue a la vista.
    using TUnion::GetValor;
    double GetValor(TVariableNodo v, int paso) const;
    void SetValor(TVariableNodo v, double valor);

    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

    // Nudo con el mismo contenido en otro grafo.
    std::unique_ptr<TNodo> Clonar(const std::string& id, TGrafo& grafo) const;

protected:
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;

private:
    template <class TSerie> double Serie(const TSerie& serie, int paso) const;
    void ComprobarIndice(int indice) const;

    // Emisor, resultados de calidad y del diseño: casi ningún nudo de una red
    // grande los usa, y van aparte para que cada nudo pese menos.
    struct TExtrasNodo
    {
        double coeficienteEmisor = 0.0;
        double exponenteEmisor = 0.5;
        double concentracion = 0.0;
        double edad = 0.0;
        double distancia = 0.0; // m
        double trazador = 0.0;  // %
        double procedencia = 0.0;
        double lghIdeal = 0.0; // m
    };

    // Escribe un valor aparte; el valor por omisión en un nudo sin valores
    // aparte no reserva nada.
    void FijarExtra(double TExtrasNodo::*campo, double nuevo);

    // El valor aparte, o el de omisión de TExtrasNodo si el nudo no tiene.
    double Extra(double TExtrasNodo::*campo) const
    {
        static const TExtrasNodo omision;
        return extras ? (*extras).*campo : omision.*campo;
    }

    double demandaBase;                  // m³/s
    std::string patron = "0";            // "0": sin patrón
    TSerieEscalada demandaActual;        // m³/s por paso
    TSerieValores lgh;                   // m por paso
    std::unique_ptr<TExtrasNodo> extras; // nulo: los valores por omisión
};
