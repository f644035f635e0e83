#pragma once

#include "Modelo/SubModulo.h"

#include <string>
#include <vector>

// Nodo de la red principal: uno de la red (posiciones 1 .. N, el 1 es la
// estación de bombeo) o el terminal de un submódulo (N + k).
struct Tnodo
{
    int id = 0;                    // identificador que da el usuario
    int tipo = 0;                  // 0 nodo, 1 fuente (como se leyó; no se usa en los cálculos)
    double x = 0.0;                // m
    double y = 0.0;                // m
    double z = 0.0;                // m
    double caudal = 0.0;           // m³/s
    double caudalTerminal = 0.0;   // m³/s, del submódulo
    double lgh = 0.0;              // m, cota piezométrica
    double presionRequerida = 0.0; // m, la cabeza de entrada del submódulo
};

struct Ttubo
{
    int desde = -1;         // posición
    int hasta = -1;         // posición
    double diametro = 0.0;  // pulgadas
    double rugosidad = 0.0; // mm
    double km = 0.0;        // coeficiente de pérdidas menores
    double caudal = 0.0;    // m³/s
    bool conocido = false;  // su caudal ya se asignó
    double longitud = 0.0;  // m
};

// Resultado de la búsqueda del submódulo crítico.
struct TCriticoRed
{
    int submodulo = 0;        // 1 .. S
    int nodo = 0;             // posición del terminal
    double perdidas = 0.0;    // m, de la estación al terminal
    double cabeza = 0.0;      // m, cabeza mínima de la estación que lo sirve (c_max)
    double disminucion = 0.0; // m, (LGH1 - Z1) - c_max
    std::string mensaje;
};

// Red principal ramificada (un árbol) que lleva el agua de la estación de
// bombeo a las entradas de los submódulos.
class Tred
{
public:
    int NumNodos() const { return static_cast<int>(nodos_.size()); } // N, sin terminales

    int NumTerminales() const { return static_cast<int>(terminales_.size()); }

    int NumTubos() const { return static_cast<int>(tubos_.size()); }

    // Nodo en la posición 1 .. N + S (los terminales del último cálculo).
    const Tnodo& GetNodo(int posicion) const;

    const Ttubo& GetTubo(int i) const; // 0 .. NumTubos()-1

    const std::vector<Ttubo>& Tubos() const { return tubos_; }

    // Agrega un nodo de la red en la posición N + 1; los extremos de tubo que
    // apuntaban a terminales se corren uno. Devuelve la posición.
    int
    AddNodo(int id, int tipo, double z, double y, double x, double lgh = 0.0, double caudal = 0.0);

    void SetNodo(int posicion, int id, double z, double y, double x);

    // Quita un nodo de la red. Lanza "No hay Nodos para eliminar!" o "Primero
    // debe eliminar los tubos conectados!"; las posiciones de arriba bajan.
    void DelNodo(int posicion);

    // Agrega un tubo entre dos posiciones de 1 .. posiciones (N + S), distintas.
    int AddTubo(int desde, int hasta, double km, double rugosidad, double diametro, int posiciones);

    void SetTubo(
        int i, int desde, int hasta, double km, double rugosidad, double diametro, int posiciones);

    // Lanza "Seleccione un Tubo para eliminar!" (i < 0) o "No hay Tubos para eliminar!".
    void DelTubo(int i);

    bool TieneTubos(int posicion) const;

    // Antes de quitar el submódulo k (0 ..): lanza "Primero debe eliminar los
    // tubos conectados!" si algún tubo llega a su terminal; si no, baja los
    // extremos que apuntaban a terminales posteriores.
    void QuitarSubmodulo(int k);

    // Terminales (uno por submódulo) y longitudes de los tubos.
    void ConstruirTerminales(const std::vector<SubModulo>& submodulos);

    // Terminales, longitudes, árbol desde la estación y caudales: cada tubo
    // lleva la suma de los caudales de los submódulos que cuelgan de él.
    void AsignarCaudales(const std::vector<SubModulo>& submodulos);

    // "Diseño de Red" con la cabeza de la bomba Hb (m): diámetros
    // preliminares por la pendiente lineal (el menor nominal que lleva el
    // caudal con esa pendiente), subidos hasta el menor nominal en que la
    // velocidad no pasa de velocidadMaxima (m/s); propagación de cabezas y
    // dos pasadas de reducción, en que un tubo baja al nominal inmediato menor
    // sólo si todos los submódulos siguen recibiendo su cabeza y la velocidad
    // sigue dentro del límite. Devuelve "Diseño Preliminar Finalizado.".
    std::string Disenar(const std::vector<SubModulo>& submodulos,
                        double nu,
                        double cabezaBomba,
                        double velocidadMaxima = VELOCIDAD_MAXIMA);

    static constexpr double VELOCIDAD_MAXIMA = 2.0; // m/s, la habitual

    // Velocidad (m/s) del caudal del tubo i con su diámetro; 0 sin diámetro.
    double Velocidad(int i) const;

    // Pérdida de cabeza (m) del tubo i en el último cálculo; 0 sin calcular.
    double Perdida(int i) const;

    // "Comprobación de Diseño": caudales y cabezas con los diámetros actuales.
    void Comprobar(const std::vector<SubModulo>& submodulos, double nu);

    // "Calcular Cabeza Bomba": el submódulo que pide más cabeza en la estación.
    // decimal: separador de los números del mensaje.
    TCriticoRed
    SubmoduloCritico(const std::vector<SubModulo>& submodulos, double nu, char decimal = '.');

    // Suma de los caudales de los tubos que tocan la estación (m³/s).
    double CaudalTotal() const;

    // LGH de la estación = su Z + H.
    void SetCabezaFuente(double cabeza);

    double CabezaFuente() const; // LGH1 - Z1

private:
    Tnodo& Nodo(int posicion);

    void ComprobarExtremos(int desde, int hasta, int posiciones, const std::string& etiqueta) const;

    void CorrerExtremos(int desde, int cambio);

    // Árbol desde la estación: orden previo, tubo hacia el padre, tamaño del
    // subárbol. Lanza si hay circuitos, extremos que no existen, nodos sueltos
    // o ramas que no llevan agua a ningún submódulo.
    void ConstruirArbol();

    double PerdidaTubo(std::size_t i, double nu) const;

    void CalcularPerdidas(double nu);

    void PropagarCabezas();

    std::vector<Tnodo> nodos_;      // posiciones 1 .. N
    std::vector<Tnodo> terminales_; // posiciones N + 1 .. N + S
    std::vector<Ttubo> tubos_;

    // Árbol del último cálculo (índices 0 .. N+S-1 = posición - 1).
    std::vector<int> orden_;     // orden previo desde la estación
    std::vector<int> lugar_;     // lugar de cada nodo en orden_
    std::vector<int> tamano_;    // nodos de su subárbol
    std::vector<int> tuboPadre_; // tubo hacia la estación, -1 en la estación
    std::vector<int> padre_;
    std::vector<double> perdida_; // m, por tubo
};
