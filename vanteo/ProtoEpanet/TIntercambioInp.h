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
// archivo tiene patrones). Las secciones que el archivo no trae se leen vacías;
// sin nudos ni tubos no hay red y la importación se rechaza. Lo que el modelo no
// recoge (controles, demandas múltiples, emisores, estados, fórmula de pérdidas
// H-W o C-M) se avisa por el notificador.
class TIntercambioInp
{
public:
    TIntercambioInp(TControlRed& control, TControlVariable& variables, TSimulacion& simulacion);

    void ExportarINP(const std::string& archivo) const;
    void ExportarINPEstatico(const std::string& archivo) const;
    void ImportarINP(const std::string& archivo) const;
    void LoadUnitsFromInpString(const std::string& codigo) const;

private:
    void Importar(const std::string& archivo) const;

    TControlRed* control;
    TControlVariable* variables;
    TSimulacion* simulacion;
};
