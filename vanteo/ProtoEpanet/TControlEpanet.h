#pragma once

#include <memory>
#include <string>
#include <vector>

class TBibliotecaEpanet;
struct TFuncionesEpanet;

// Envoltorio de las catorce funciones del toolkit que usa el programa. La
// biblioteca se carga al primer uso; el proyecto abierto se cierra al destruir
// el objeto y en cada camino de fallo de quien lo usa (Cerrar no falla).
//
// Los valores leídos se pasan a SI con el factor de su clave y se redondean a
// siete decimales. Un código de retorno del toolkit mayor que 100 es un error
// ("Code = " + código); los menores son avisos y se toleran.
class TControlEpanet
{
public:
    // Ruta de la biblioteca; vacía, la de TBibliotecaEpanet::RutaPorOmision.
    explicit TControlEpanet(std::string rutaBiblioteca = "");
    ~TControlEpanet();
    TControlEpanet(const TControlEpanet&) = delete;
    TControlEpanet& operator=(const TControlEpanet&) = delete;

    void Abrir(const std::string& archivoInp, const std::string& archivoRpt);
    void Cerrar() noexcept;

    bool EstaAbierto() const { return abierto; }

    void Resolver();
    // Paso k del período extendido: avanza el toolkit hasta que su reloj llegue a
    // k × delta (segundos); el paso 0 abre e inicia la hidráulica.
    void PasoEPS(int paso, long deltaSegundos);
    // Tipo 2: abre e inicia la hidráulica y resuelve; 3 y 4: resuelven de nuevo.
    void PasoDiseno(int tipo);

    // Código de las claves que no se leen del toolkit sino que se calculan.
    static constexpr int kCodigoCalculado = -2;

    double GetLGH(int i);
    // "FACTOR_FRICCION" se calcula: Swamee–Jain con el diámetro, la velocidad y
    // la rugosidad del enlace y la viscosidad del fluido en uso (0 sin caudal).
    double GetValorLink(int i, const std::string& clave);
    double GetValorNodo(int i, const std::string& clave);
    // tipoObjeto "TUBO" (enlace), "NODO" o "EMBALSE" (nudo).
    double GetValor(int i, const std::string& tipoObjeto, const std::string& clave);
    // d en m.
    void SetDiametro(int i, double d);

    // Patrones del proyecto abierto: períodos propios del patrón, hora de cada
    // período (minutos desde el comienzo del patrón) y multiplicadores.
    int NumeroPeriodos(const std::string& idPatron);
    std::vector<double> HorasPatron(const std::string& idPatron);
    std::vector<double> ValoresPatron(const std::string& idPatron);

    // Paso de los patrones y hora del patrón en el instante 0 del archivo, s.
    long PasoPatrones() { return ParametroTiempo(3); }

    long InicioPatrones() { return ParametroTiempo(4); }

    // Llamadas hechas desde la creación (pruebas y trazas).
    struct TContadores
    {
        int aperturas = 0;
        int avances = 0; // ENrunH
        int cierres = 0;
    };

    const TContadores& GetContadores() const { return contadores; }

    static int CodigoLink(const std::string& clave);
    static int CodigoNodo(const std::string& clave);

private:
    const TFuncionesEpanet& F();
    double FactorFriccion(int i);
    int IndicePatron(const std::string& idPatron);
    long ParametroTiempo(int codigo);

    std::string rutaBiblioteca;
    std::unique_ptr<TBibliotecaEpanet> biblioteca;
    bool abierto = false;
    bool hidraulicaAbierta = false;
    long reloj = 0;
    TContadores contadores;
};
