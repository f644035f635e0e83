#pragma once

#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Logica/THidraulica.h"
#include "Logica/TSimulacion.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TCurva;
class TPatrones;
class TRed;

// Grupo de elementos tal como se guarda (tablas GRUPO y ELEMENTO_GRUPO).
struct TGrupoArchivo
{
    std::string id;
    std::string tipo; // "TUBO", "NODO", "EMBALSE", "VALVULA", "BOMBA" o "TANQUE"
    std::vector<std::string> elementos;
};

// Conjunto de diámetros comerciales (tablas CONJUNTO_DIAMETROS y LISTA_DIAMETROS).
struct TConjuntoDiametros
{
    std::string id;
    std::string descripcion;
    std::vector<double> diametros; // m, en su orden
};

// Filas de texto de una tabla que esta capa guarda tal como llegan (series
// medidas, escenarios y sus grupos y acciones): cada fila, sus valores en el
// orden de las columnas.
using TFilasTexto = std::vector<std::vector<std::string>>;
using TTablasTexto = std::map<std::string, TFilasTexto>;

// Las tablas que se guardan como filas de texto, en el orden del archivo.
inline constexpr const char* kTablasTexto[] = {"SERIE",
                                               "SERIE_VALOR",
                                               "ESCENARIO",
                                               "GRUPO_ENUMERADO",
                                               "GRUPO_ENUMERADO_ELEMENTO",
                                               "GRUPO_CONDICION",
                                               "GRUPO_OPERACION",
                                               "ACCION"};

// Lo que se guarda en un archivo de red, por referencia (no propio). Las
// partes optativas nulas se escriben como tablas vacías.
struct TContenidoRed
{
    const TRed& red;
    const TPatrones& patrones;
    const TGenericLista& curvas; // TCurva; "CONSTANTE" no se guarda
    const TControlVariable& unidades;
    const THidraulica& hidraulica;
    const TSimulacion& simulacion;
    const std::vector<TGrupoArchivo>* grupos = nullptr;
    const std::vector<TConjuntoDiametros>* diametros = nullptr;
    const TTablasTexto* tablasTexto = nullptr;
};

// Todo lo leído de un archivo de red, propio y apartado de lo que está en uso:
// la red, sus patrones y curvas, las unidades elegidas en el archivo (en un
// registro propio), las propiedades del agua y del golpe de ariete, los
// ajustes de la simulación y lo que otras capas guardan en el archivo. Quien lo
// carga lo pone en uso sólo cuando la lectura entera salió bien.
class TDocumentoRed
{
public:
    TDocumentoRed();
    ~TDocumentoRed();
    TDocumentoRed(const TDocumentoRed&) = delete;
    TDocumentoRed& operator=(const TDocumentoRed&) = delete;

    // Curva por ID ("CONSTANTE" es la compartida); lanza si no existe.
    TCurva& GetCurva(const std::string& id) const;
    // Añade una curva propia; un ID repetido lanza.
    TCurva& AddCurva(const std::string& id);

    // Vista para volver a guardar el documento.
    TContenidoRed Contenido() const;

    // Elige en el registro dado las unidades de las claves de UNIDADES (y las de
    // todos los arcos para diámetro, longitud y rugosidad) que tiene el documento.
    void CopiarUnidadesA(TControlVariable& destino) const;
    // Copia gravedad, temperatura, parámetros del golpe de ariete y horas de la
    // simulación (los ajustes que el archivo guarda) a los objetos dados.
    void CopiarAjustesA(THidraulica& h, TSimulacion& s) const;

    TControlEstado estado; // sólo para el registro propio
    TControlVariable unidades;
    std::unique_ptr<TRed> red;
    std::unique_ptr<TPatrones> patrones;
    std::unique_ptr<TGenericLista> curvas; // "CONSTANTE" por referencia; el resto propias
    THidraulica hidraulica;
    TSimulacion simulacion;
    std::vector<TGrupoArchivo> grupos;
    std::vector<TConjuntoDiametros> diametros;
    TTablasTexto tablasTexto;
};
