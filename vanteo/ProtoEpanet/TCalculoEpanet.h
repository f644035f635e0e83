#pragma once

#include "CalculoHidraulico/TGenericCalculoHidraulico.h"
#include "ProtoEpanet/TControlEpanet.h"

#include <functional>
#include <string>
#include <vector>

class TControlCalculoHidraulico;
class TPatrones;
class TSimulacion;

// Calculador "EPANET": escribe la red en un archivo de entrada temporal, la
// resuelve con el toolkit y copia cargas y caudales a los elementos. Tipos: 0
// permanente; 1 un paso del período extendido (abre en el paso 0, avanza en los
// siguientes, cierra en el último; en una corrida por eventos, un permanente
// por paso: véase PasoPorEventos); 2 a 4 una serie de cálculos permanentes con
// nuevos diámetros sobre un mismo proyecto. Un fallo cierra el proyecto. Un
// tipo 3 o 4 sin serie abierta (un diseño que no necesitó el 2) es un cálculo
// permanente completo, que cuenta una vez; el 4 cierra el proyecto.
class TCalculoEpanet : public TGenericCalculoHidraulico
{
public:
    using TFuentePatrones = std::function<const TPatrones&()>;

    TCalculoEpanet(TFuentePatrones patrones,
                   const TSimulacion& simulacion,
                   std::string rutaBiblioteca = "");

    const TControlEpanet& GetControl() const { return epanet; }

    void CerrarSerie() noexcept override { epanet.Cerrar(); }

    // Instala la fábrica de "EPANET" en el control de cálculo, con los patrones
    // de la red en uso y los ajustes de simulación dados (los de la fachada).
    static void Registrar(TControlCalculoHidraulico& control,
                          TFuentePatrones patrones,
                          const TSimulacion& simulacion);

protected:
    int CalcularEnPaso(int tipo,
                       const TRedCalculo& red,
                       const TGenericEcuacionFriccion& ecuacion,
                       const TPasoCalculo& paso) override;

private:
    void Escribir(const TRedCalculo& red,
                  const TGenericEcuacionFriccion& ecuacion,
                  bool estatico,
                  int paso = -1);
    void LeerResultados(const TRedCalculo& red, int paso, bool soloCargas, bool tanques = true);
    void PasoPorEventos(const TRedCalculo& red,
                        const TGenericEcuacionFriccion& ecuacion,
                        const TPasoCalculo& paso);

    TFuentePatrones patrones;
    const TSimulacion* simulacion;
    TControlEpanet epanet;
    std::vector<int> enlaceDeArco;
    std::vector<int> nudoDeFuente;
};
