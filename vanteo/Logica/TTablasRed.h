#pragma once

#include <string>
#include <vector>

class TControlVariable;
class TGenericLista;
class TGenericMatrix;
class TPatrones;
class TRed;

// Columna de una tabla de la red: su encabezado y la clave (tipo, variable) con
// que se convierten sus valores. Sin tipo, la columna no tiene unidad.
struct TColumnaTabla
{
    std::string titulo;
    std::string tipo;
    std::string variable;
};

// Mayor y menor valor finito mostrado en una matriz del mapa.
struct TRangoMatriz
{
    double minimo = 0.0;
    double maximo = 0.0;
    bool vacio = true; // ningún valor finito
};

// Tablas y matrices de una red en las unidades del usuario: una fila por
// elemento, columna 0 el ID, fila 0 los encabezados. Cada columna se convierte
// con la variable del registro buscada una sola vez por columna; las tablas
// salen en el orden de los IDs (los que son números enteros, por su valor y
// antes que los demás; los demás, por su texto).
//
// Las tablas son, por tipo: "NODO", "EMBALSE", "TUBO" (todos los arcos), "VRP",
// "VCC", "VPG", "VRC", "VBP", "CHEQUE", "BOMBA" y "TANQUE". Una tabla escrita y
// leída de vuelta con las mismas unidades no cambia la red: cada columna usa la
// misma clave en los dos sentidos y los números se escriben sin redondear.
//
// La lectura de una tabla comprueba y convierte todas las filas antes de cambiar
// nada: una fila mala deja la red como estaba.
class TTablasRed
{
public:
    TTablasRed(TRed& red,
               const TControlVariable& variables,
               const TPatrones& patrones,
               const TGenericLista& curvas);

    // Columnas tras el ID de la tabla del tipo; un tipo sin tabla lanza
    // "El tipo <t> no tiene tabla".
    static const std::vector<TColumnaTabla>& Columnas(const std::string& tipo);

    void Llenar(const std::string& tipo, TGenericMatrix& matriz) const;
    void Leer(const std::string& tipo, TGenericMatrix& matriz);

    // Por elemento del tipo ("NODO", "EMBALSE", "TANQUE", "TUBO", "VALVULA", una
    // clase de válvula o "BOMBA"): ID, X, Y, Z (el punto medio en los tubos) y el
    // valor de la variable redondeado a los decimales ("Infinito", "-Infinito").
    TRangoMatriz LlenarMapa(const std::string& tipo,
                            const std::string& variable,
                            int decimales,
                            TGenericMatrix& matriz) const;

    // Un emisor por nudo con coeficiente > 0: "Emisor_<nudo>", nudo, coeficiente
    // en "(Lps)/m^x" y exponente.
    void LlenarEmisores(TGenericMatrix& matriz) const;

private:
    TRed& red;
    const TControlVariable& variables;
    const TPatrones& patrones;
    const TGenericLista& curvas;
};
