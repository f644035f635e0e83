#pragma once

#include "DisenoGenetico/IEvaluadorDiseno.h"

#include <memory>
#include <string>
#include <vector>

// Lo que una corrida repartida necesita de la red: el archivo de red entero
// (la red "0", sus escenarios, patrones y ajustes) tal como lo escribe el
// programa, y con qué se calcula. Cada proceso lo lee en una fachada propia,
// así que todos calculan sobre la misma red, bit a bit.
struct TEncargoRed
{
    std::string documento;
    std::string calculador;
    std::string ecuacion;
};

// Diseño genético: además, los tubos del diseño (uno por gen) por su ID y los
// hilos de cada proceso (0: uno por núcleo).
struct TEncargoDiseno : TEncargoRed
{
    std::vector<std::string> idsTubos;
    int hilos = 0;
};

// Corrida de calibración: el período extendido de cada escenario, con las
// horas de inicio, duración y paso.
struct TEncargoEscenarios : TEncargoRed
{
    std::string inicio;
    std::string duracion;
    std::string delta;
    std::vector<std::string> escenarios;
};

// Lo que vuelve de un escenario: las series por paso de cada nudo, tubo y
// fuente de su red, en el orden de las listas y aplanadas (por elemento, el
// número de series; por serie, su largo y sus valores), los avisos que dio y,
// si falló, el mensaje.
struct TResultadoEscenario
{
    std::string escenario;
    std::vector<double> series;
    std::vector<std::string> avisos;
    std::string error;
};

// Reparto del trabajo pesado entre procesos, elegido al arrancar el programa.
// Sin reparto (lo normal) la fachada calcula en su proceso, con sus hilos.
class IReparto
{
public:
    virtual ~IReparto() = default;

    // El evaluador de los individuos de una corrida genética.
    virtual std::unique_ptr<IEvaluadorDiseno> CrearEvaluadorDiseno(const TEncargoDiseno& e) = 0;

    // El período extendido de cada escenario de la lista; un resultado por
    // escenario, en el orden de la lista.
    virtual std::vector<TResultadoEscenario> CorrerEscenarios(const TEncargoEscenarios& e) = 0;
};
