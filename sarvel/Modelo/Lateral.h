#pragma once

#include <vector>

// Un punto de un lateral: el origen (nodo 0) o una planta.
struct Nodo
{
    double x = 0.0; // m
    double y = 0.0; // m
    double z = 0.0; // m, cota
    double h = 0.0; // m, cabeza de presión calculada
};

// Tramo entre dos nodos consecutivos de un lateral.
struct Tubo
{
    int desde = 0;
    int hasta = 0;
    double diametro = 0.0;  // mm
    double rugosidad = 0.0; // mm
    double longitud = 0.0;  // m, distancia en el espacio entre sus nodos
    double caudal = 0.0;    // m³/s
    double velocidad = 0.0; // m/s
    double reynolds = 0.0;
    double factor = 0.0;  // factor de fricción de Darcy
    double perdida = 0.0; // m, por fricción
};

// Ley de los emisores y propiedades del agua con que se calcula un lateral.
struct TEmisores
{
    double k = 0.0;  // coeficiente: q = k·h^x (L/h, h en m)
    double x = 0.5;  // exponente
    int ne = 1;      // emisores por planta
    double nu = 0.0; // m²/s, viscosidad cinemática
};

// Lateral de goteo: una polilínea de nodos, el 0 su origen en el múltiple y
// cada uno de los demás una planta con ne emisores.
class Lateral
{
public:
    Lateral(double rugosidad, double diametro, double z, double y, double x);

    double Diametro() const { return diametro_; } // mm

    double Rugosidad() const { return rugosidad_; } // mm

    void SetDatos(double diametro, double rugosidad, double x, double y, double z);

    const std::vector<Nodo>& Nodos() const { return nodos_; }

    const Nodo& Origen() const { return nodos_.front(); }

    int NumNodos() const { return static_cast<int>(nodos_.size()); }

    // Agrega un nodo al final y devuelve su índice.
    int AddNodo(double z, double y, double x);

    // Cambia las coordenadas del nodo i (1 .. NumNodos()-1; el 0 es el origen).
    void SetNodo(int i, double x, double y, double z);

    // Quita el último nodo; el origen no se quita.
    void DelUltimoNodo();

    const std::vector<Tubo>& Tubos() const { return tubos_; }

    double CaudalEntrada() const { return caudalEntrada_; } // m³/s

    double CabezaEntrada() const { return cabezaEntrada_; } // m

    // Cabezas de presión con la cabeza dada en el último nodo, de atrás hacia
    // el origen. Deja el caudal y la cabeza de entrada.
    void Calcular(double cabezaFinal, const TEmisores& emisores);

    // Cabeza en el último nodo que da la cabeza h0 en el origen, por bisección
    // en [0, 1000] m hasta |h0 - H0| <= 0.01 m. Devuelve false si el intervalo
    // se cierra sin llegar (el lateral queda con el último cálculo).
    bool Ajustar(double cabezaEntrada, const TEmisores& emisores);

private:
    void PrepararTubos();

    double diametro_;  // mm
    double rugosidad_; // mm
    std::vector<Nodo> nodos_;
    std::vector<Tubo> tubos_;
    bool tubosAlDia_ = false;
    double caudalEntrada_ = 0.0; // m³/s
    double cabezaEntrada_ = 0.0; // m
};
