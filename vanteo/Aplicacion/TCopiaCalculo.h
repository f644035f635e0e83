#pragma once

#include "Aplicacion/IReparto.h"
#include "Logica/THidraulica.h"

#include <memory>
#include <string>
#include <vector>

class TControladora;
class TControladoresPropios;
class TRed;

// Una red leída de un archivo de red en memoria, con su fachada y sus
// controladores propios, para calcular una parte de un trabajo repartido sin
// tocar la red del programa. Las propiedades del agua y el reloj de pasos son
// del proceso: la copia los usa mientras vive y deja al salir los de antes.
class TCopiaCalculo
{
public:
    explicit TCopiaCalculo(const TEncargoRed& encargo);
    ~TCopiaCalculo();
    TCopiaCalculo(const TCopiaCalculo&) = delete;
    TCopiaCalculo& operator=(const TCopiaCalculo&) = delete;

    // Evaluador en este proceso de los individuos sobre la red "0" de la
    // copia, con los tubos del diseño por ID.
    std::unique_ptr<IEvaluadorDiseno> CrearEvaluadorDiseno(const std::vector<std::string>& idsTubos,
                                                           int hilos);

    // Aplica las acciones de todos los escenarios con las horas dadas (una
    // vez) y corre el período extendido de uno.
    void PrepararEscenarios(const std::string& inicio,
                            const std::string& duracion,
                            const std::string& delta);
    TResultadoEscenario CorrerEscenario(const std::string& escenario);

    TControladora& GetFachada() { return *fachada; }

    // El archivo de red que escribe la fachada, en memoria.
    static std::string Documento(const TControladora& fachada);

    // Series por paso de los elementos de una red, aplanadas como en
    // TResultadoEscenario, y su vuelta a una red con los mismos elementos.
    static std::vector<double> AplanarSeries(const TRed& red);
    static void RestaurarSeries(TRed& red, const std::vector<double>& series);

private:
    void Restaurar();

    THidraulica hidraulicaAntes;
    int pasosAntes = 0;
    int pasoAntes = 0;
    std::unique_ptr<TControladoresPropios> controladores;
    std::unique_ptr<TControladora> fachada;
};
