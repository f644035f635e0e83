#pragma once

#include <string>

class TControlRed;
class TControlVariable;
class TSimulacion;

// Intercambio de la red en uso con archivos de entrada de EPANET (".inp").
//
// La exportación escribe en el sistema LPS, con "." decimal. La importación
// sustituye la red en uso (NuevaRed) por la del archivo: elige las unidades del
// usuario por el código de caudal del archivo y lee cada valor en ellas. Los
// patrones se leen con el toolkit de EPANET (hace falta su biblioteca sólo si el
// archivo tiene patrones) y quedan escalonados, con la longitud del archivo.
// Controles y reglas pasan a los de la red; las bombas conservan la forma de su
// curva, su velocidad y su patrón de velocidad, los embalses su patrón de
// carga, y la simulación toma el comienzo, la duración y el intervalo del
// archivo. Las secciones que el archivo no trae se leen vacías;
// sin nudos ni tubos no hay red y la importación se rechaza. Lo que el modelo no
// recoge (demandas múltiples, emisores, estados, fórmula de pérdidas
// C-M) se avisa por el notificador. Con la fórmula H-W (la del formato si el
// archivo no la nombra) la columna de rugosidad de "[PIPES]" es el coeficiente
// de Hazen–Williams de cada tubo; con D-W, la rugosidad absoluta.
// Lo que un archivo importado fija fuera de la red: la ecuación de fricción de
// su fórmula de pérdidas y el fluido (viscosidad cinemática en m²/s, densidad
// relativa al agua). Quien importa lo aplica a su calculador y a sus
// propiedades físicas.
struct TOpcionesInp
{
    std::string ecuacion = "HAZEN-WILLIAMS";
    double viscosidad = 1.0e-6;
    double densidadRelativa = 1.0;
};

class TIntercambioInp
{
public:
    TIntercambioInp(TControlRed& control, TControlVariable& variables, TSimulacion& simulacion);

    void ExportarINP(const std::string& archivo) const;
    void ExportarINPEstatico(const std::string& archivo) const;
    TOpcionesInp ImportarINP(const std::string& archivo) const;
    void LoadUnitsFromInpString(const std::string& codigo) const;

private:
    TOpcionesInp Importar(const std::string& archivo) const;

    TControlRed* control;
    TControlVariable* variables;
    TSimulacion* simulacion;
};
