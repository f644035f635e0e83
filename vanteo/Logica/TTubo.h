#pragma once

#include "Logica/THidraulica.h"
#include "Logica/TSeriesPaso.h"
#include "Vertice/TArco.h"

#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

class TBomba;
class TGrafo;
class TUnion;
class TValvula;
class TVertice;

// Variables con nombre de un tubo (resueltas una vez por columna, no por elemento).
enum class TVariableTubo
{
    Diametro,
    Longitud,
    Rugosidad,
    CoefMenores,
    Volumen,
    Caudal,
    CoefPerdidas,
    Velocidad,
    TiempoRetencion,
    Reynolds,
    FactorFriccion,
    PerdidasTotales,
    PerdidasFriccion,
    PerdidasMenores,
    CoeficienteHW
};

// Tubo entre dos uniones; base de válvulas y bombas.
//
// El caudal es un arreglo por paso de tiempo (m³/s, positivo de ini a fin) que
// el contenedor dimensiona antes de cada simulación; escribir fuera de él es un
// contrato roto. El estado abierto/cerrado es el "abierto" del arco.
class TTubo : public TArco
{
public:
    // Busca las dos uniones por ID en el grafo dueño ("[TTubo.Init]" + causa).
    TTubo(std::string id, TGrafo& owner, const std::string& iniID, const std::string& finID);
    TTubo(std::string id, TGrafo& owner, TUnion& ini, TUnion& fin);

    // Nombres que responde el tubo (los del registro de variables para "TUBO").
    static std::optional<TVariableTubo> ResolverVariable(const std::string& nombre);
    static const std::vector<std::string>& VariablesRegistradas();

    // Valores hidráulicos: diámetro m, longitud m, rugosidad (unidad de la
    // ecuación en uso), coeficiente de pérdidas menores adimensional.
    void SetValores(double diametro, double longitud, double rugosidad, double coefMenores);
    void GetValores(double& diametro_,
                    double& longitud_,
                    double& rugosidad_,
                    double& coefMenores_) const;
    void SetDiametro(double d);

    double GetDiametro() const { return diametro; }

    double GetLongitud() const { return longitud; }

    void SetLongitud(double l) { longitud = l; }

    double GetRugosidad() const { return rugosidad; }

    void SetRugosidad(double r) { rugosidad = r; }

    double GetCoefMenores() const { return coefMenores; }

    virtual void SetCoefMenores(double k) { coefMenores = k; }

    // Coeficiente de pérdidas menores con que Darcy–Weisbach calcula (una
    // válvula de regulación da el suyo efectivo).
    virtual double GetKmFriccion() const { return coefMenores; }

    // π/4·D², m² (se calcula: guardarla haría más grande cada tubo).
    double GetArea() const { return std::numbers::pi / 4.0 * diametro * diametro; }

    // Coeficiente de Hazen–Williams del tubo (130 si nunca se fijó). Fuera de
    // (0, 300] o no finito lanza "[TTubo.SetCoeficienteHW]" y el valor no cambia.
    double GetCoeficienteHW() const { return coeficienteHW; }

    void SetCoeficienteHW(double c);

    double GetCoefPerdidas() const { return coefPerdidas; }

    void SetCoefPerdidas(double c) { coefPerdidas = c; }

    // Longitud = distancia 3-D entre los extremos.
    void CalcularLongitud();
    double GetDistanciaExtremos() const;

    bool GetEstado() const { return IsAbierto(); }

    void SetEstado(bool abierto_) { SetAbierto(abierto_); }

    void Cerrar() { SetEstado(false); }

    // Pasos de tiempo. SetNumeroPasos(n) con n distinto del actual rehace el
    // arreglo con ceros; con el mismo n no cambia nada.
    virtual void SetNumeroPasos(int n);

    // Series por paso (caudal; las válvulas y bombas añaden las suyas), para
    // guardarlas y devolverlas.
    virtual TSeriesPaso GuardarSeries() const { return {caudal.Vector()}; }

    virtual void RestaurarSeries(TSeriesPaso&& s);

    int GetNumeroPasos() const { return static_cast<int>(caudal.size()); }

    // Caudal en el paso dado; fuera del arreglo: AssertionException.
    void SetCaudalEn(int indice, double q);
    double GetCaudalEn(int indice) const;
    // Caudal en el paso actual (0 si el arreglo aún no llega a ese paso; -0 se da como 0).
    double GetCaudal() const;
    void SetCaudal(double q);

    // |caudal| en el paso actual.
    double GetValor() const override;

    double GetXMedio() const;
    double GetYMedio() const;

    // Vértices de dibujo del tubo, en orden de alta (no propios).
    void AddVertice(TVertice& v);
    void QuitarVertice(const TVertice& v);

    void QuitarVertices();

    bool TieneVertices() const { return extras && !extras->vertices.empty(); }

    const std::vector<TVertice*>& GetVertices() const;

    // Valores del diseño (0 mientras el diseño no los fija).
    double GetPerdidaIdeal() const { return extras ? extras->perdidaIdeal : 0.0; }

    void SetPerdidaIdeal(double v) { Extras().perdidaIdeal = v; }

    double GetPerdidaReal() const { return extras ? extras->perdidaReal : 0.0; }

    void SetPerdidaReal(double v) { Extras().perdidaReal = v; }

    double GetCosto() const { return extras ? extras->costo : 0.0; }

    void SetCosto(double v) { Extras().costo = v; }

    double GetDistanciaMedia() const { return extras ? extras->distanciaMedia : 0.0; }

    void SetDistanciaMedia(double v) { Extras().distanciaMedia = v; }

    // Válvula o bomba que es este arco, o nulo (consulta barata para los calculadores).
    virtual TValvula* ComoValvula() { return nullptr; }

    virtual const TValvula* ComoValvula() const { return nullptr; }

    virtual TBomba* ComoBomba() { return nullptr; }

    virtual const TBomba* ComoBomba() const { return nullptr; }

    // Valor de una variable en un paso: paso < 0 es el paso actual.
    double GetValor(TVariableTubo v, int paso) const;
    void SetValor(TVariableTubo v, double valor);

    double GetValorVariable(const std::string& variable) const override;
    double GetValorVariableEn(const std::string& variable, int indiceTiempo) const override;
    void SetValorVariable(const std::string& variable, double valor) override;

    // Toma de otro tubo el coeficiente de Hazen–Williams, el estado, el sentido,
    // los caudales y los valores del diseño (conversión de un tubo en válvula o
    // bomba y al revés).
    void CopiarEstadoDe(const TTubo& otro);

    // Copia en otro grafo con la misma clase, extremos (por ID), valores, estado
    // y caudales; las válvulas y bombas copian además sus ajustes.
    virtual std::unique_ptr<TTubo> Clonar(const std::string& id, TGrafo& grafo) const;

protected:
    void AplicarOperacion(TOperacionGrupo op, const std::string& variable, double valor) override;
    // Copia en destino los valores de tubo de este (valores, estado, caudales, diseño).
    void CopiarTuboEn(TTubo& destino) const;
    // Paso actual del reloj de simulación.
    static int PasoActual();
    // Caudal en el paso (paso < 0: el actual) sin fallar por el paso actual.
    double CaudalDePaso(int paso) const;

private:
    // Valores del diseño y vértices de dibujo: la mayoría de los tubos no los
    // usa, y van aparte para que cada tubo de una red grande pese menos.
    struct TExtras
    {
        double perdidaIdeal = 0.0; // m
        double perdidaReal = 0.0;  // m
        double costo = 0.0;
        double distanciaMedia = 0.0; // m
        std::vector<TVertice*> vertices;
    };

    TExtras& Extras();
    // Valores del diseño de otro tubo (no sus vértices).
    void CopiarDisenoDe(const TTubo& otro);

    double diametro = 0.0;                              // m
    double longitud = 0.0;                              // m
    double rugosidad = 0.0;                             // unidad de la ecuación en uso
    double coefMenores = 0.0;                           // adimensional
    double coeficienteHW = THidraulica::kCoeficienteHW; // adimensional
    TSerieValores caudal;                               // m³/s por paso
    double coefPerdidas = 0.0;
    std::unique_ptr<TExtras> extras; // nulo: sin diseño ni vértices
};

// Carga hidráulica (m) de una unión en un paso: LGH de un nudo, carga de una
// fuente; otra unión da su cota.
double LGHDeUnion(const TUnion& u, int paso);
