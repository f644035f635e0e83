#pragma once

#include "Comun/CanalesColor.h"
#include "Mapa/TVista.h"
#include "Presentacion/TAjustesMapa.h"
#include "Presentacion/TPlanDibujo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TControlVariable;
class TGrupo;
class TRed;

// Punto del mapa en metros.
struct TPuntoMapa
{
    double x = 0.0;
    double y = 0.0;
};

// Lo que el mapa dibuja de una red, leído de ella directamente (sin tablas de
// texto) en arreglos por posición en cada lista: nudos, fuentes, tubos,
// válvulas y bombas. La geometría (puntos, poligonales de los tubos, lugar de
// los símbolos) sólo se rehace cuando cambian las altas, bajas, posiciones o
// vértices de la red; valores y colores se leen en cada actualización. El
// plan de una vista sale de la lista de dibujo del mapa de la red (índices
// espaciales y nivel de detalle), así que su costo depende de lo visible.
//
// Colores: la fracción t de cada elemento en la escala actual, con el valor
// mostrado (en su unidad y redondeado a los decimales), saturada a [0, 1]:
//   - nudos, embalses y tanques: t = 1 si el valor es "Infinito" o todos los
//     valores del tipo son iguales; si no (v - mín) / (máx - mín);
//   - tubos: (|v| - mín) / (máx - mín) con los valores absolutos, y una
//     diferencia nula cuenta como 1 (valores iguales dan t = 0);
//   - "Infinito" es t = 1, "-Infinito" y un valor indefinido t = 0.
// Sin colorear el tipo: rojo (255) para los miembros de "GRUPO_ESPECIAL" si se
// resalta y el grupo es de su tipo (nunca los tanques), y negro en otro caso.
// Válvulas y bombas siempre van en negro.
// Escala de colores de un tipo en la última actualización: la variable, su
// unidad y el rango de los valores mostrados (en los tubos, de los valores
// absolutos). Sin valores finitos, hay = false.
struct TEscalaMapa
{
    std::string variable;
    std::string unidad;
    double minimo = 0.0;
    double maximo = 0.0;
    bool hay = false;
};

class TModeloMapa
{
public:
    using TFuncionColor = std::function<TColor(double)>;

    static constexpr TColor kRojo = 255;
    // Más rótulos visibles que éstos no se leen: se dejan los del mapa.
    static constexpr std::size_t kMaxRotulos = 3000;

    // Rehace la geometría si hace falta y lee valores y colores. especial es
    // el grupo "GRUPO_ESPECIAL" si existe.
    void Actualizar(const TRed& red,
                    const TControlVariable& variables,
                    const TAjustesMapa& ajustes,
                    int decimales,
                    const TFuncionColor& color,
                    const TGrupo* especial);

    // La red pudo sustituirse por otra (nueva, abierta, importada): la próxima
    // actualización rehace la geometría aunque coincidan dirección y contadores.
    void Invalidar() { hayGeometria = false; }

    // Como Invalidar, y además devuelve la memoria de la geometría y los
    // valores (al cerrar o reemplazar la red).
    void Liberar();

    // Plan de la vista (transformación de metros a píxeles).
    TPlanDibujo Plan(const TRed& red, const TVista& vista, const TAjustesMapa& ajustes) const;

    static double FraccionUnion(double valor, double minimo, double maximo);
    static double FraccionTubo(double valor, double minimo, double maximo);
    // Texto de un valor mostrado: el número, "Infinito", "-Infinito" o vacío.
    static std::string TextoValor(double valor);

    // Por posición (desde 1) en la lista de nudos, fuentes o tubos.
    TColor GetColorNodo(int posicion) const { return nodos.colores.at(posicion - 1); }

    TColor GetColorFuente(int posicion) const { return fuentes.colores.at(posicion - 1); }

    TColor GetColorTubo(int posicion) const { return tubos.colores.at(posicion - 1); }

    double GetValorNodo(int posicion) const { return nodos.valores.at(posicion - 1); }

    double GetValorTubo(int posicion) const { return tubos.valores.at(posicion - 1); }

    double GetValorFuente(int posicion) const { return fuentes.valores.at(posicion - 1); }

    // Poligonal del tubo en el sentido del flujo: extremo de entrada, vértices
    // y extremo de salida.
    std::vector<TPuntoMapa> GetRecorrido(int posicionTubo) const;

    // Lugar del símbolo: en medio de los extremos o en el vértice n/2 + 1 (en
    // el orden guardado) si el tubo tiene n vértices.
    TPuntoMapa GetPosicionValvula(int posicion) const { return valvulas.at(posicion - 1); }

    TPuntoMapa GetPosicionBomba(int posicion) const { return bombas.at(posicion - 1); }

    const TEscalaMapa& GetEscalaNodos() const { return escalaNodos; }

    const TEscalaMapa& GetEscalaTubos() const { return escalaTubos; }

    // Veces que se rehízo la geometría (pruebas y banco).
    int GetReconstrucciones() const { return reconstrucciones; }

private:
    struct TValores
    {
        std::vector<double> valores; // mostrados: unidad del usuario, redondeados
        std::vector<TColor> colores;
    };

    using TClave = std::array<std::uint64_t, 9>;

    void RehacerGeometria(const TRed& red);
    TClave Clave(const TRed& red) const;

    TClave clave{};
    bool hayGeometria = false;
    int reconstrucciones = 0;

    std::vector<TPuntoMapa> puntosNodos;
    std::vector<TPuntoMapa> puntosFuentes;
    std::vector<bool> esTanque;
    // Poligonales de los tubos en el orden guardado (inicio, vértices, fin):
    // las del tubo i van de inicioPoligonal[i] a inicioPoligonal[i + 1].
    std::vector<TPuntoMapa> poligonales;
    std::vector<std::size_t> inicioPoligonal;
    std::vector<TPuntoMapa> valvulas;
    std::vector<TPuntoMapa> bombas;

    TValores nodos;
    TValores fuentes;
    TValores tubos;
    std::vector<bool> sentido; // por tubo: el flujo va del inicio al fin
    TEscalaMapa escalaNodos;
    TEscalaMapa escalaTubos;
    std::vector<double> valoresValvulas;
    std::vector<double> valoresBombas;
    int decimales = 3;
};
