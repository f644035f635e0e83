#pragma once

#include <string>
#include <vector>

class TFuente;
class TNodo;
class TPatrones;
class TRed;
class TSimulacion;
class TTubo;

// Lo que se escribe de una red: nudos, fuentes (embalses y tanques) y arcos en
// el orden de las listas de la red. Con la red se escriben además sus vértices
// y marcas (exportación completa).
struct TVistaInp
{
    std::vector<TNodo*> nodos;
    std::vector<TFuente*> fuentes;
    std::vector<TTubo*> arcos;
    const TRed* red = nullptr;

    // Todos los elementos de la red, cerrados incluidos.
    static TVistaInp DeRed(const TRed& red);
};

// Archivo escrito y la correspondencia con la numeración del toolkit, que numera
// nudos y enlaces desde 1 en el orden en que el archivo los lista.
struct TArchivoEscrito
{
    std::vector<std::string> lineas;
    std::vector<int> enlaceDeArco; // por arco de la vista
    std::vector<int> nudoDeFuente; // por fuente de la vista
};

// Fluido que se escribe en "[OPTIONS]": viscosidad cinemática absoluta en m²/s
// (un valor menor que 1e-3 el formato lo lee como absoluto en las unidades del
// archivo, que aquí son las del SI) y densidad relativa al agua.
struct TFluidoInp
{
    double viscosidad = 1.14e-6;
    double densidadRelativa = 1.0;
};

// Escritura del archivo de entrada de EPANET en el sistema LPS (m, L/s, mm,
// m de columna de agua), con "." decimal y un tabulador entre campos.
//
// El archivo completo (período extendido) escribe los tanques en "[TANKS]" y el
// patrón de cada nudo por su ID, con los patrones desde las 00:00 (los
// interpolados a lo largo de un día, los escalonados a lo largo de su periodo),
// el patrón de carga de los embalses, el de velocidad de las bombas y los
// controles y reglas de la red (salvo para el cálculo: SetTramosDeBombas). El
// estático (un cálculo permanente) escribe los tanques como embalses a su carga
// actual, sin patrones ni controles y con duración 0:00; válvulas, bombas (con
// la curva en la forma que tienen y su velocidad), curvas y válvulas de
// retención se escriben igual en los dos.
class TEscritorInp
{
public:
    TEscritorInp(const TPatrones& patrones,
                 const TSimulacion& simulacion,
                 std::string codigoEcuacion,
                 TFluidoInp fluido = {});

    TArchivoEscrito Escribir(const TVistaInp& vista, bool estatico) const;

    // Para el cálculo: el tramo de tubo de cada bomba (su longitud, diámetro,
    // rugosidad y pérdidas menores, que el formato no guarda en la bomba) va
    // como un tubo aparte, del nudo de entrada a un nudo nuevo sin demanda a
    // la cota de la entrada, y la bomba sigue desde ese nudo. Los nudos nuevos
    // van tras las uniones de la vista y los tubos nuevos tras sus tubos, de
    // modo que la numeración de la vista no cambia. La exportación no lo usa.
    void SetTramosDeBombas(bool v) { tramosDeBombas = v; }

    // Para un paso de una corrida por eventos: el archivo estático lleva la
    // demanda de cada unión y la carga de cada tanque en el paso dado (por
    // omisión, −1: la demanda base y la carga del paso actual).
    void SetPaso(int p) { paso = p; }

private:
    const TPatrones* patrones;
    const TSimulacion* simulacion;
    std::string codigoEcuacion;
    TFluidoInp fluido;
    bool tramosDeBombas = false;
    int paso = -1;
};
