#pragma once

#include "Modelo/SubModulo.h"
#include "Modelo/TInterlocutor.h"
#include "Modelo/Tred.h"

#include <string>
#include <vector>

// Datos de "Generación Automática" de un submódulo.
struct TGeneracion
{
    double x = 0.0; // m, regulador de presión
    double y = 0.0;
    double z = 0.0;
    double diametroMultiple = 25.4;    // mm
    double rugosidadMultiple = 0.0015; // mm
    double diametroLateral = 25.4;     // mm
    double rugosidadLateral = 0.0015;  // mm
    double separacionLaterales = 5.0;  // m
    double separacionPlantas = 5.0;    // m
    int laterales = 16;
    int plantas = 400;
    double angulo = 0.0; // grados, del múltiple con el eje X
};

// Cifras de diseño de un submódulo calculado, sobre sus plantas (los nodos de
// los laterales tras el origen), con la ley del emisor q = k·h^x.
struct TFigurasSubmodulo
{
    double k = 0.0;           // coeficiente del emisor (L/h, h en m)
    double x = 0.0;           // exponente
    double hmin = 0.0;        // m, cabeza de presión menor en una planta
    double hmax = 0.0;        // m, la mayor
    double qmin = 0.0;        // L/h por emisor, con hmin
    double qmax = 0.0;        // L/h por emisor, con hmax
    double qmedio = 0.0;      // L/h por emisor, media de las plantas
    double variacion = 0.0;   // (qmax - qmin) / qmax
    double uniformidad = 0.0; // (1 - 1.27·CV/√ne)·qmin/qmedio
    int plantas = 0;
};

// Lo que el usuario aceptó de los cálculos y se guarda con el proyecto.
struct TEstadoRiego
{
    bool calculado = false;                          // submódulos calculados
    bool disenado = false;                           // red diseñada o comprobada
    double cabezaFuente = 0.0;                       // m, cabeza de la estación (LGH1 - Z1)
    double cabezaMinimaFuente = 0.0;                 // m, del último "Calcular Cabeza Bomba"
    double caudalTotal = 0.0;                        // m³/s
    double velocidadMaxima = Tred::VELOCIDAD_MAXIMA; // m/s, del diseño de la red
};

// Proyecto de riego localizado: datos generales de los emisores, submódulos
// y red principal.
class Riego
{
public:
    Riego();

    // ---- Datos generales
    double Temperatura() const { return temperatura_; } // °C

    double Hm() const { return hm_; } // m, cabeza media de operación

    double Exponente() const { return x_; }

    int Ne() const { return ne_; } // emisores por planta

    double CU() const { return cu_; }

    double CV() const { return cv_; }

    double Qm() const { return qm_; } // L/h, caudal medio por emisor

    double K() const { return k_; } // q = k·h^x

    double Viscosidad() const { return nu_; } // m²/s

    double Qmin() const { return qmin_; } // L/h

    double Hmin() const { return hmin_; } // m

    // Comprueba los rangos (lanza TErrorRiego y no cambia nada) y recalcula
    // k, la viscosidad, qmin y hmin.
    void SetDatosGenerales(
        double temperatura, double hm, double x, int ne, double cu, double cv, double qm);

    // ---- Submódulos
    const std::vector<SubModulo>& Submodulos() const { return submodulos_; }

    int NumSubmodulos() const { return static_cast<int>(submodulos_.size()); }

    SubModulo& GetSubModulo(int i);

    const SubModulo& GetSubModulo(int i) const;

    int IndiceActual() const { return actual_; } // -1 si no hay

    void SetIndiceActual(int i);

    int AddSubModulo(double rugosidad, double diametro, double z, double y, double x);

    void SetSubModulo(int i, double rugosidad, double diametro, double z, double y, double x);

    // Lanza "Primero debe eliminar los tubos conectados!" si la red llega a él.
    void DelSubModulo(int i);

    int AddLateral(int submodulo, double rugosidad, double diametro, double z, double y, double x);

    void SetLateral(int submodulo,
                    int lateral,
                    double diametro,
                    double rugosidad,
                    double x,
                    double y,
                    double z);

    void DelLateral(int submodulo, int lateral);

    int AddNodo(int submodulo, int lateral, double z, double y, double x);

    void SetNodo(int submodulo, int lateral, int nodo, double x, double y, double z);

    void DelUltimoNodo(int submodulo, int lateral);

    // Genera un submódulo y lo agrega, o reemplaza el actual. Devuelve su índice.
    int GenerarSubmodulo(const TGeneracion& datos, bool reemplazar);

    // Caudal (m³/s) y cabeza (m) de entrada de un submódulo leído de un archivo calculado.
    void SetResultadoSubmodulo(int i, double caudal, double cabeza);

    // Calcula todos los submódulos (la búsqueda de la cabeza final de cada uno).
    // Lanza sin marcar el proyecto como calculado si no hay submódulos, si uno
    // no tiene laterales, si una búsqueda no converge o si se pide detener.
    void CalcularSubmodulos(TProgresoRiego* progreso = nullptr);

    bool Calculado() const { return calculado_; }

    // Cifras de diseño del submódulo i con las cabezas del último cálculo.
    TFigurasSubmodulo FigurasSubmodulo(int i) const;

    // ---- Red principal
    const Tred& Red() const { return red_; }

    int NumPosiciones() const { return red_.NumNodos() + NumSubmodulos(); }

    int AddNodoRed(
        int id, int tipo, double z, double y, double x, double lgh = 0.0, double caudal = 0.0);

    void SetNodoRed(int posicion, int id, double z, double y, double x);

    void DelNodoRed(int posicion);

    int AddTuboRed(int desde, int hasta, double km, double rugosidad, double diametro);

    void SetTuboRed(int i, int desde, int hasta, double km, double rugosidad, double diametro);

    void DelTuboRed(int i);

    // Une los submódulos a la red como sus terminales (al abrir un proyecto).
    void UnirSubmodulos() { red_.ConstruirTerminales(submodulos_); }

    // "Diseño de Red" con la cabeza de la bomba (m) y la velocidad máxima;
    // marca el proyecto como diseñado.
    std::string DisenarRed(double cabezaBomba);

    // Velocidad máxima del diseño de la red (m/s), mayor que cero.
    double VelocidadMaxima() const { return velocidadMaxima_; }

    void SetVelocidadMaxima(double velocidad);

    // "Comprobación de Diseño".
    void ComprobarDiseno();

    // "Calcular Cabeza Bomba": busca el submódulo crítico (guarda la cabeza
    // mínima y la actual de la estación y el caudal total), muestra el mensaje,
    // pregunta por la bomba y, con "Sí", fija la cabeza mínima y comprueba.
    TCriticoRed CalcularCabezaBomba(TInterlocutorBomba& interlocutor, char decimal = '.');

    // Partes de la anterior.
    TCriticoRed BuscarSubmoduloCritico(char decimal = '.');

    TFigurasBomba FigurasBomba() const;

    void OptimizarBomba();

    bool Disenado() const { return disenado_; }

    bool HayRed() const { return hayRed_; }

    double CabezaMinimaFuente() const { return cabezaMinimaFuente_; }

    double CabezaActualFuente() const { return cabezaActualFuente_; }

    double CaudalTotal() const { return caudalTotal_; }

    // ---- Estado guardado
    TEstadoRiego Estado() const;

    // Vuelve al estado guardado: con la red diseñada fija la cabeza de la
    // estación y recalcula caudales y cabezas con los diámetros guardados (sin
    // diseñar de nuevo). Los resultados de los submódulos ya deben estar puestos.
    void RestaurarEstado(const TEstadoRiego& estado);

    // ---- Archivo
    const std::string& NombreArchivo() const { return nombreArchivo_; }

    void SetNombreArchivo(const std::string& nombre) { nombreArchivo_ = nombre; }

private:
    Lateral& GetLateral(int submodulo, int lateral);

    // Lanza con el número del tubo y el campo si un dato está fuera de rango.
    void ComprobarTuboRed(int i, double km, double rugosidad, double diametro) const;

    double temperatura_ = 15.0;
    double hm_ = 15.0;
    double x_ = 0.5;
    int ne_ = 2;
    double cu_ = 0.9;
    double cv_ = 0.05;
    double qm_ = 10.0;
    double k_ = 0.0;
    double nu_ = 0.0;
    double qmin_ = 0.0;
    double hmin_ = 0.0;

    std::vector<SubModulo> submodulos_;
    int actual_ = -1;
    Tred red_;
    std::string nombreArchivo_;
    bool calculado_ = false;
    bool disenado_ = false;
    bool hayRed_ = false;
    double cabezaMinimaFuente_ = 0.0;                 // m
    double cabezaActualFuente_ = 0.0;                 // m
    double caudalTotal_ = 0.0;                        // m³/s
    double velocidadMaxima_ = Tred::VELOCIDAD_MAXIMA; // m/s
};
