#pragma once

#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "Logica/TRed.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TArchivoInp;
class TEmbalse;
class TGenericEcuacionFriccion;
class TNodo;
class TTubo;

// Error del toolkit con su código publicado.
struct TErrorEnD
{
    int codigo;
};

// Proyecto de la biblioteca de cálculo sustituta del toolkit: la red de un
// archivo de entrada de EPANET, resuelta con el método del gradiente del
// programa. Los tanques son cargas fijas en cada período y su nivel avanza con
// el caudal neto; las válvulas y bombas siguen el modelo de dispositivos del
// programa; una válvula de retención con flujo inverso se cierra y se resuelve
// de nuevo. Los valores se leen y se devuelven en las unidades del archivo.
class TProyectoEnD
{
public:
    explicit TProyectoEnD(const std::string& archivoInp);
    ~TProyectoEnD();
    TProyectoEnD(const TProyectoEnD&) = delete;
    TProyectoEnD& operator=(const TProyectoEnD&) = delete;

    void AbrirHidraulica();
    void IniciarHidraulica();
    long Resolver(); // resuelve en el reloj actual y lo devuelve (s)
    long Avanzar();  // siguiente período; 0 al final
    void ResolverTodo();

    double ValorNudo(int indice, int parametro) const;
    double ValorEnlace(int indice, int parametro) const;
    void FijarEnlace(int indice, int parametro, double valor);
    int IndicePatron(const std::string& id) const;
    int LongitudPatron(int indice) const;
    double ValorPatron(int indice, int periodo) const;
    long ParametroTiempo(int parametro) const;

private:
    struct TTanqueEnD
    {
        TEmbalse* embalse;
        double area;   // m²
        double minimo; // m de carga
        double maximo; // m de carga
    };

    void LeerUnidades(const TArchivoInp& inp);
    void LeerTiempos(const TArchivoInp& inp);
    void LeerNudos(const TArchivoInp& inp);
    void LeerEnlaces(const TArchivoInp& inp);
    void AplicarDemandas();
    double Multiplicador(int patron) const;

    TRed red;
    TCalculoSparseSolver calculador;
    const TGenericEcuacionFriccion* ecuacion = nullptr;
    double fCaudal = 0.001;   // m³/s por unidad de caudal del archivo
    double fLongitud = 1.0;   // m por unidad de longitud
    double fDiametro = 0.001; // m por unidad de diámetro
    double fRugosidad = 0.001;
    double fPresion = 1.0;     // m de columna por unidad de presión
    double fPotencia = 1000.0; // W por unidad de potencia
    long duracion = 0, pasoHidraulico = 3600, pasoPatron = 3600, inicioPatron = 0;
    long reloj = 0;
    bool hidraulicaAbierta = false;
    bool resuelto = false;
    std::vector<TUnion*> nudos;    // índice del toolkit − 1
    std::vector<TTubo*> enlaces;   // índice del toolkit − 1
    std::vector<bool> abiertos;    // estado inicial de cada enlace
    std::vector<bool> retencion;   // válvulas de retención
    std::vector<int> patronDeNudo; // por unión (índice − 1); −1 sin patrón
    std::vector<TTanqueEnD> tanques;
    std::vector<std::string> idsPatron;
    std::vector<std::vector<double>> patrones;
    std::unordered_map<std::string, int> indicePatron;
};
