#pragma once

#include "Comun/TGenericLista.h"
#include "Logica/TTablasRed.h"
#include "Mapa/TExtension.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TCalculadorCostoRed;
class TControlTime;
class TControlVariable;
class TCurva;
class TGenericGeometriaTanque;
class TGenericMatrix;
class TGruposRed;
class TOyenteRed;
class THidraulica;
class TPatrones;
struct TPiezaRed;
class TRed;
class TSimulacion;
class TTanque;
class TTubo;
class TUnion;

// Valores de tubo de las formas completas de actualización, en unidades del usuario.
struct TDatosTubo
{
    std::string nodo1;
    std::string nodo2;
    double diametro = 0.0;
    double longitud = 0.0;
    double rugosidad = 0.0;
    double coefMenores = 0.0; // adimensional: no se convierte
    std::string estado = "ABIERTO";
};

// Los tres puntos de la curva de una bomba y su potencia constante, en
// unidades del usuario. Sin potencia, la de la bomba no cambia (0 en una nueva).
struct TPuntosBomba
{
    double h1 = 0.0, h2 = 0.0, h3 = 0.0;
    double q1 = 0.0, q2 = 0.0, q3 = 0.0;
    std::optional<double> potencia = std::nullopt;
};

// Punto de una serie de tiempo: hora del paso y valor en la unidad de presentación.
struct TPuntoSerie
{
    double horas;
    double valor;
};

// Capa por la que todo lo que está por encima del modelo llega a la red. Posee
// las redes (la base "0" y una copia por escenario) y la actual, los patrones,
// las curvas y los ajustes de la simulación; convierte cada valor entre las
// unidades del usuario y las SI del modelo con el registro de variables, usando
// el par (tipo de elemento, variable) como clave.
//
// Las operaciones de alta y actualización reciben los valores en unidades del
// usuario: todo se convierte y se valida antes de tocar el modelo, de modo que un
// fallo no deja valores a medio escribir.
class TControlRed
{
public:
    // Instancia del proceso, sobre los únicos del registro de variables, el reloj,
    // los ajustes de simulación y las propiedades del agua.
    static TControlRed& GetInstance();

    TControlRed(TControlVariable& variables,
                TControlTime& reloj,
                TSimulacion& simulacion,
                THidraulica& hidraulica);
    ~TControlRed();
    TControlRed(const TControlRed&) = delete;
    TControlRed& operator=(const TControlRed&) = delete;

    // Decimales 3; patrones, curvas y ajustes de simulación nuevos; red "0".
    void Preparar();
    // Libera todas las redes y deja una red "0" vacía como actual; patrones y
    // curvas nuevos; grupos y estado de resultados a cero; reloj en el paso 0 con
    // un paso y ajustes de simulación por omisión; variables de presentación por
    // omisión de cada tipo.
    void NuevaRed();
    // Pone en uso una red leída (como red "0" y actual, sin escenarios) con sus
    // patrones y curvas; lo anterior se libera. Llamar tras NuevaRed.
    void AdoptarRed(std::unique_ptr<TRed> red,
                    std::unique_ptr<TPatrones> patrones_,
                    std::unique_ptr<TGenericLista> curvas_);

    // ---- Redes y escenarios ----
    // "0" crea una red vacía; otro ID, una copia de la red "0". La nueva pasa a
    // ser la actual. Un ID repetido: AssertionException "El Escenario <id> ya existe".
    TRed& AddEscenario(const std::string& id);
    // "[TControlRed.GetRed]: El Ecenario <id> No esta definido" si no existe.
    TRed& GetRed(const std::string& id) const;
    void SetRedActual(const std::string& id);
    TRed& GetRedActual() const;
    int CountRedes() const;
    // Copia las variables editables de "NODO", "TUBO" y "EMBALSE" de la red "0" a
    // las demás.
    void ResetEscenarios();

    // ---- Altas y actualizaciones con conversión ----
    void AddNodo(const std::string& id, double x, double y, double z, double demandaBase);
    void AddEmbalse(const std::string& id, double x, double y, double z, double lgh);
    void AddTubo(const std::string& id,
                 const std::string& nodo1,
                 const std::string& nodo2,
                 double diametro,
                 double longitud,
                 double rugosidad,
                 double coefMenores);
    void UpDateNodo(const std::string& id,
                    const std::string& patron,
                    double x,
                    double y,
                    double z,
                    double demandaBase);
    void UpdateEmbalse(
        const std::string& id, double x, double y, double z, double lgh, double concentracion);
    // estado: "ABIERTO" o "CERRADO" (se ignoran los espacios de los extremos);
    // otro texto se rechaza sin cambiar nada.
    void UpDateTubo(const std::string& id,
                    bool soloUniones,
                    const std::string& nodo1,
                    const std::string& nodo2,
                    double diametro,
                    double longitud,
                    double rugosidad,
                    double coefMenores,
                    const std::string& estado);
    void SetUnionesTubo(const std::string& id, const std::string& nodo1, const std::string& nodo2);
    void SetEstadoTubo(const std::string& id, const std::string& estado);

    // ---- Válvulas y bombas ----
    // Cada forma convierte con la clave del tipo de la válvula y rechaza una posición
    // fuera de [0, longitud] con "La posición de la válvula debe estar entre 0 y la
    // longitud del tubo". La forma completa cambia además extremos, valores y estado;
    // la otra, sólo los valores de la válvula. Nada cambia si algo falla.
    void UpDateValvula(const std::string& id, const TDatosTubo& tubo, double posicion, double cota);
    void UpDateValvula(const std::string& id, double posicion, double cota);
    void UpdateValvulaVRP(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          double presionObjetivo);
    void
    UpdateValvulaVRP(const std::string& id, double posicion, double cota, double presionObjetivo);
    void UpdateValvulaVBP(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          double caidaPresion);
    void UpdateValvulaVBP(const std::string& id, double posicion, double cota, double caidaPresion);
    void UpdateValvulaVSP(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          double presionObjetivo);
    void
    UpdateValvulaVSP(const std::string& id, double posicion, double cota, double presionObjetivo);
    void UpdateValvulaVCC(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          double caudalObjetivo);
    void
    UpdateValvulaVCC(const std::string& id, double posicion, double cota, double caudalObjetivo);
    void UpdateValvulaVPG(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          double alpha,
                          double beta,
                          double gamma);
    void UpdateValvulaVPG(const std::string& id,
                          double posicion,
                          double cota,
                          double alpha,
                          double beta,
                          double gamma);
    void UpdateValvulaVRC(const std::string& id,
                          const TDatosTubo& tubo,
                          double posicion,
                          double cota,
                          const std::string& curvaID,
                          double apertura);
    void UpdateValvulaVRC(const std::string& id,
                          double posicion,
                          double cota,
                          const std::string& curvaID,
                          double apertura);
    void UpDateBomba(const std::string& id, const TDatosTubo& tubo, const TPuntosBomba& puntos);
    void UpDateBomba(const std::string& id, const TPuntosBomba& puntos);

    // Altas con conversión: la posición y la cota con la clave del tipo de la
    // válvula; los valores del tubo, con la del tipo o con "BOMBA". Se comprueba
    // todo antes de tocar la red. Fallos: "[TControlRed.AddValvula] " o
    // "[TControlRed.AddBomba] " y la causa.
    // Convierte el tubo simple tuboID en válvula del tipo (con sustituido, el
    // tubo queda ahí en vez de liberarse).
    void AddValvula(const std::string& tipo,
                    const std::string& tuboID,
                    double posicion,
                    double cota,
                    TPiezaRed* sustituido = nullptr);
    // Tubo nuevo con la válvula.
    void AddValvula(const std::string& tipo,
                    const std::string& id,
                    const TDatosTubo& tubo,
                    double posicion,
                    double cota);
    // Convierte el tubo simple tuboID en bomba.
    void AddBomba(const std::string& tuboID,
                  const TPuntosBomba& puntos,
                  TPiezaRed* sustituido = nullptr);
    // Tubo nuevo con la bomba.
    void AddBomba(const std::string& id, const TDatosTubo& tubo, const TPuntosBomba& puntos);

    // ---- Tanques ----
    // Posición con las claves de "UNION" (como en las tablas y el archivo de red);
    // patrones de entrada y salida "0".
    void AddTanque(const std::string& id, const std::string& tipo, double x, double y, double z);
    // Posición con "UNION"; carga, concentración, niveles y caudal base con las
    // claves de "TANQUE". Comprueba los niveles y el tipo antes de cambiar nada.
    void UpdateTanque(const std::string& id,
                      const std::string& tipo,
                      const std::string& patronID,
                      double x,
                      double y,
                      double z,
                      double lgh,
                      double concentracion,
                      double nivelMax,
                      double nivelMin,
                      double nivelDesbordamiento,
                      double caudalBase);
    // Forma de carga del archivo de red: crea el tanque en el origen con patrones
    // "0", con la geometría dada, carga inicial, niveles y caudal base de su
    // clase, todo en SI (quien lee el archivo convierte la carga con las unidades
    // del archivo). Niveles y clase se comprueban antes de crear nada: "El tipo de
    // tanque <t> no existe" y los mensajes de niveles de UpdateTanque.
    TTanque& AddTanque(const std::string& id,
                       const std::string& tipo,
                       std::unique_ptr<TGenericGeometriaTanque> geometria,
                       double lgh,
                       double nivelDesbordamiento,
                       double nivelMax,
                       double nivelMin,
                       double caudalBase);
    // Lo mismo sobre cualquier red (la de un documento que se está leyendo).
    static TTanque& CargarTanque(TRed& red,
                                 const std::string& id,
                                 const std::string& tipo,
                                 std::unique_ptr<TGenericGeometriaTanque> geometria,
                                 double lgh,
                                 double nivelDesbordamiento,
                                 double nivelMax,
                                 double nivelMin,
                                 double caudalBase);
    void SetCilindro(const std::string& id, double diametro, double altura);
    void SetPrisma(const std::string& id, double largo, double ancho, double altura);
    // Dimensiones de la geometría en las unidades de "CILINDRO" y "PRISMA_PLANO";
    // una geometría de la otra clase lanza "El tanque <id> no es un cilindro" (prisma).
    double GetDiametroCilindro(const std::string& id) const;
    double GetAlturaCilindro(const std::string& id) const;
    double GetLargoPrisma(const std::string& id) const;
    double GetAnchoPrisma(const std::string& id) const;
    double GetAlturaPrisma(const std::string& id) const;
    // Patrones de entrada y salida por ID del patrón (que debe existir).
    void SetPatronEntradaTanque(const std::string& id, const std::string& patronID);
    void SetPatronSalidaTanque(const std::string& id, const std::string& patronID);
    static const std::vector<std::string>& GetTiposTanque();

    // ---- Curvas ----
    void AddCurva(const std::string& id);
    // El ID del punto es su número con tres cifras ("001"... "999", luego sin relleno);
    // los puntos quedan en el orden de alta.
    void AddPuntoCurva(const std::string& curvaID, double x, double y);
    TCurva& GetCurva(const std::string& id) const;

    const TGenericLista& GetCurvas() const { return *curvas; }

    // ---- Patrones ----
    TPatrones& GetPatrones() const { return *patrones; }

    // Sustituye los multiplicadores del patrón por las filas (hora "hh:mm",
    // multiplicador). Valida todas las filas antes de cambiar nada.
    void SetPatronDesdeTabla(const std::string& patronID,
                             const std::vector<std::pair<std::string, std::string>>& filas);

    // ---- Variables con nombre ----
    double GetValorConvertido(const std::string& tipo,
                              const std::string& variable,
                              const std::string& id) const;
    double
    GetValorConvertido(const std::string& tipo, const std::string& variable, int posicion) const;
    double GetValorConvertido(const std::string& tipo,
                              const std::string& variable,
                              int posicion,
                              int indiceTiempo) const;
    void SetValorConvertido(const std::string& tipo,
                            const std::string& variable,
                            double valor,
                            const std::string& id);
    int GetObjectIndex(const std::string& tipo, const std::string& id) const;
    // Una fila por paso de la simulación: hora del paso y valor redondeado a los decimales.
    std::vector<TPuntoSerie> GetSerieTiempo(const std::string& tipo,
                                            const std::string& variable,
                                            const std::string& id) const;
    const TGenericLista& GetVariablesEditables(const std::string& tipo) const;
    const TGenericLista& GetVariables(const std::string& tipo) const;
    const std::string& GetObjetoCurrentUnidad(const std::string& tipo) const;
    void SetObjetoCurrentUnidad(const std::string& tipo, const std::string& variable);
    void SetNodoProp(const std::string& variable);
    void SetTuboProp(const std::string& variable);
    void SetValvulaProp(const std::string& variable);
    void SetBombaProp(const std::string& variable);
    void SetTanqueProp(const std::string& variable);

    const std::string& GetVariableEmbalses() const { return variableEmbalses; }

    void SetVariableEmbalses(const std::string& variable);

    // ---- Grupos ----
    // El controlador de grupos (no propio). Sin él, las operaciones de grupo fallan.
    // Queda además como oyente de todas las redes.
    void SetGrupos(TGruposRed* grupos_);

    TGruposRed* GetGrupos() const { return grupos; }

    // Oyentes (no propios) de todas las redes de este control, las que ya hay y
    // las que se creen: se les avisa antes de liberar o sustituir un elemento.
    void AddOyente(TOyenteRed* oyente);
    void QuitarOyente(TOyenteRed* oyente);

    // "SUMA", "RESTA" y "SUSTITUCION" convierten el valor a SI con la unidad de
    // (tipo del grupo, variable); "MULTIPLICACION" y "DIVISION" lo usan tal cual.
    void AplicarOperacionSobreGrupo(const std::string& grupoID,
                                    const std::string& variable,
                                    double valor,
                                    const std::string& operacion);

    // Grupo de los elementos del tipo cuya variable cumple el operador; los dos
    // valores, en la unidad de (tipo, variable), pasan a SI. Una variable que no se
    // puede mostrar para el tipo los pasa tal cual (el controlador de grupos la
    // rechaza con su mensaje).
    void NewGrupo(const std::string& id,
                  const std::string& descripcion,
                  double valor1,
                  double valor2,
                  const std::string& variable,
                  const std::string& tipo,
                  const std::string& operador);
    // Cortes de la escala de colores de la variable, en su unidad de presentación.
    std::vector<double>
    GetIntervalos(const std::string& tipo, const std::string& variable, int n, bool porPosicion);
    // Clase de color de cada elemento del tipo ("NODO", "EMBALSE", "TUBO") en el
    // orden de su lista, con los mismos cortes (TMapaRed::GetClasesColor).
    std::vector<int>
    GetClasesColor(const std::string& tipo, const std::string& variable, int n, bool porPosicion);

    // ---- Tablas y matrices (unidades del usuario) ----
    // Tipos con tabla: "NODO", "EMBALSE", "TUBO", "VRP", "VCC", "VPG", "VRC",
    // "VBP", "CHEQUE", "BOMBA", "TANQUE". Columna 0 el ID, fila 0 los encabezados.
    static const std::vector<TColumnaTabla>& GetColumnasTabla(const std::string& tipo);
    void GetTabla(const std::string& tipo, TGenericMatrix& matriz) const;
    // Lee las mismas columnas y actualiza cada elemento; todas las filas se
    // comprueban antes de cambiar nada. Fallo: "[TControlRed.UpdateDesdeTabla]",
    // "Fila <n> (<id>):" y la causa.
    void UpdateDesdeTabla(const std::string& tipo, TGenericMatrix& matriz);
    // Matriz del mapa (ID, X, Y, Z, valor redondeado a los decimales) y el
    // mayor y menor valor finito. La variable "ID" es un contrato roto.
    TRangoMatriz
    GetMatriz(const std::string& tipo, const std::string& variable, TGenericMatrix& matriz) const;
    TRangoMatriz GetMatrizNodos(const std::string& variable, TGenericMatrix& matriz) const;
    TRangoMatriz GetMatrizEmbalses(const std::string& variable, TGenericMatrix& matriz) const;
    TRangoMatriz GetMatrizTanques(const std::string& variable, TGenericMatrix& matriz) const;
    TRangoMatriz GetMatrizTubos(const std::string& variable, TGenericMatrix& matriz) const;
    // tipo: "VALVULA" (todas) o una clase de válvula.
    TRangoMatriz GetMatrizValvulas(const std::string& tipo,
                                   const std::string& variable,
                                   TGenericMatrix& matriz) const;
    void GetTablaEmisores(TGenericMatrix& matriz) const;

    // ---- Geometría y caminos ----
    // Longitud de la poligonal por los vértices del tubo, o la distancia 3-D de sus extremos.
    double GetLongitudTubo(int posicion) const;
    TExtension GetExtension() const;

    // Corre el informe de procedencia de la unión y devuelve, de sus uniones de
    // aguas arriba, la de mayor procedencia (> 0), o nula.
    TUnion* GetUnionPadreMaximoCaudal(const std::string& id);
    // IDs desde la unión hacia aguas arriba por la mayor procedencia, hasta un
    // embalse o hasta que no haya unión aguas arriba (sin mostrar los informes).
    std::vector<std::string> GetCaminoMaximoCaudal(const std::string& id);

    // ---- Costo (diseño) ----
    // El calculador de costos del diseño (no propio).
    void SetCalculadorCosto(TCalculadorCostoRed* calculador) { costo = calculador; }

    TCalculadorCostoRed* GetCalculadorCosto() const { return costo; }

    // Costo de la red actual; sin calculador lanza "[TControlRed.GetCostoRed] No
    // hay calculador de costos".
    double GetCostoRed() const;

    // ---- Propiedades del agua ----
    double GetGravedad() const;
    void SetGravedad(double g);
    double GetTemperatura() const;
    void SetTemperatura(double t);

    // ---- Otros ----
    int GetDecimales() const { return decimales; }

    void SetDecimales(int d);
    int GetPasoActual() const;
    void SetPasoActual(int paso);
    // Tras un cálculo: n pasos de resultados a la vista, mostrando el 0.
    void SetPasosMostrados(int n);
    int GetPasosMostrados() const;

private:
    TRed& RedActual() const;
    // Pone el reenvío a los oyentes en una red nueva de este control.
    void Escuchar(TRed& red);
    TTablasRed Tablas() const;

    struct TAjuste
    {
        const char* variable;
        double valor;
    };

    void ActualizarValvula(const char* etiqueta,
                           const char* tipoEsperado,
                           const char* mensajeTipo,
                           const std::string& id,
                           const TDatosTubo* tubo,
                           double posicion,
                           double cota,
                           const std::vector<TAjuste>& ajustes,
                           const std::string* curvaID);
    void ActualizarBomba(const char* etiqueta,
                         const std::string& id,
                         const TDatosTubo* tubo,
                         const TPuntosBomba& puntos);

    TControlVariable* variables;
    TControlTime* reloj;
    TSimulacion* simulacion;
    THidraulica* hidraulica;
    TGruposRed* grupos = nullptr;
    std::vector<TOyenteRed*> oyentes;
    std::unique_ptr<TOyenteRed> reenvio; // reparte los avisos de cada red a los oyentes
    TCalculadorCostoRed* costo = nullptr;
    std::unique_ptr<TGenericLista> escenarios; // posee las redes
    TRed* redActual = nullptr;
    std::unique_ptr<TPatrones> patrones;
    std::unique_ptr<TGenericLista> curvas; // posee las curvas propias; "CONSTANTE" es compartida
    std::string variableEmbalses = "LGH";
    int decimales = 3;
};
