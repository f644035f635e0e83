#pragma once

#include "Comun/CanalesColor.h"
#include "Mapa/TExtension.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ICalibra;
class TCalibra;
class TAG_Fugas;
class TControlCalculoHidraulico;
class TControlCalibraLD;
class TControlColor;
class TControlDinamico;
class TControlDiseno;
class IReparto;
class TControlDisenoGenetico;
class TControlEstado;
class TControlGrupo;
class TControlMaterial;
class TControlRed;
class TControlTime;
class TControlVariable;
class TControl_AG_Fugas;
class TDao;
class TDocumentoRed;
class TEscala;
class TGenericLista;
struct TContenidoRed;
struct TConjuntoDiametros;
struct TGrupoArchivo;
class TGenericMatrix;
class THidraulica;
class TProgreso;
class TSimulacion;
class TVO_ParamDisenoGenetico;
class TPoligono;
class TSuperficie;
class TSuperficieRed;
struct TAjustesSuperficie;

// Los controladores con que trabaja una fachada. La del programa usa los del
// proceso (DelProceso); una prueba, o un cálculo aparte, puede darle otros.
struct TControladores
{
    TControlRed& red;
    TControlVariable& variables;
    TControlCalculoHidraulico& calculador;
    TSimulacion& simulacion;
    TControlDinamico& dinamico;
    TDao& dao;
    // Propiedades del agua y fórmulas: las del proceso, que leen las
    // ecuaciones de fricción.
    THidraulica& hidraulica;
    TControlCalibraLD& calibraLD;
    TControlColor& colores;
    TAG_Fugas& fugas;
    TControl_AG_Fugas& agFugas;
    TControlMaterial& materiales;
    // Grupos de elementos de la red (registrados en el control de la red).
    TControlGrupo& grupos;

    static TControladores DelProceso();
};

// Un juego completo de controladores nuevos, propios de quien lo crea: una
// fachada hecha con ellos empieza limpia y no toca la red ni las unidades del
// programa. Comparte con el programa sólo las propiedades del agua y el paso
// que se muestra (TControlTime::Instance), que es el que leen los elementos al
// dar su valor "actual"; los cálculos no leen ninguno de los dos relojes.
class TControladoresPropios
{
public:
    TControladoresPropios();
    ~TControladoresPropios();
    TControladoresPropios(const TControladoresPropios&) = delete;
    TControladoresPropios& operator=(const TControladoresPropios&) = delete;

    TControladores Referencias() const;

private:
    std::unique_ptr<TControlEstado> estado;
    std::unique_ptr<TControlVariable> variables;
    std::unique_ptr<TSimulacion> simulacion;
    std::unique_ptr<TControlRed> red;
    std::unique_ptr<TControlGrupo> grupos;
    std::unique_ptr<TControlCalculoHidraulico> calculador;
    std::unique_ptr<TControlDinamico> dinamico;
    std::unique_ptr<TDao> dao;
    std::unique_ptr<TControlCalibraLD> calibraLD;
    std::unique_ptr<TControlColor> colores;
    std::unique_ptr<TAG_Fugas> fugas;
    std::unique_ptr<TControl_AG_Fugas> agFugas;
    std::unique_ptr<TControlMaterial> materiales;
};

// Fachada de la aplicación: las ventanas y los guiones llegan por aquí a la
// red, los cálculos, la persistencia y los informes. Los valores que recibe y
// entrega están en las unidades del usuario (la capa de control de la red
// convierte). El programa usa la del proceso (GetInstance), viva hasta el
// final; se puede crear otra sobre sus propios controladores. Al crearse
// registra el calculador "EPANET" en su control de cálculo, con los patrones
// de su red y sus ajustes de simulación.
class TControladora
{
public:
    static TControladora& GetInstance();

    explicit TControladora(const TControladores& controladores);
    ~TControladora();

    TControladora(const TControladora&) = delete;
    TControladora& operator=(const TControladora&) = delete;

    // Carpeta actual cuando se creó la fachada (donde están las plantillas).
    const std::string& GetDirectorioInicio() const { return directorioInicio; }

    TControlRed& GetControlRed() const { return red; }

    TControlGrupo& GetControlGrupo() const { return grupos; }

    // Diseño de diámetros de la red actual (propio de esta fachada).
    TControlDiseno& GetControlDiseno() const { return *diseno; }

    // Escenarios, series y calibración manual.
    ICalibra& GetCalibra() const;

    TCalibra& GetCalibraPropia() const { return *calibra; }

    // ---- Red ----
    // Deja una red "0" vacía como actual.
    void NuevaRed();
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
                    double demanda);
    void UpdateEmbalse(
        const std::string& id, double x, double y, double z, double lgh, double concentracion);
    void UpDateTubo(const std::string& id,
                    const std::string& nodo1,
                    const std::string& nodo2,
                    double diametro,
                    double longitud,
                    double rugosidad,
                    double coefMenores,
                    const std::string& estado);
    // Tipos "NODO", "EMBALSE", "TUBO" (y los de válvulas, bombas y tanques).
    void DeleteObjeto(const std::string& id, const std::string& tipo);
    double GetValorFromObjeto(const std::string& tipo,
                              const std::string& variable,
                              const std::string& id) const;
    void SetValorFromObjeto(const std::string& tipo,
                            const std::string& variable,
                            double valor,
                            const std::string& id);

    // ---- Unidades ----
    void SetUnidad(const std::string& tipo, const std::string& variable, const std::string& unidad);
    const std::string& GetUnidad(const std::string& tipo, const std::string& variable) const;

    // ---- Ventanas de resultados y de propiedades ----
    // Variable que se muestra del tipo; una que no es del tipo falla con el
    // mensaje del registro.
    void SetVariableActual(const std::string& tipo, const std::string& variable);
    // Pasadas de calidad desde una unión de la red actual (TCalidadRed).
    void CalcularTrazadorDesde(const std::string& id);
    std::string ReporteProcedencia(const std::string& id);
    void CalcularTrazadorInverso(const std::string& id);
    // Camino de mayor caudal hacia aguas arriba (TControlRed).
    std::vector<std::string> GetCaminoMaximoCaudal(const std::string& id);

    // ---- Persistencia ----
    // Abre un archivo de red .vnt; la red actual sólo se sustituye si la lectura acaba bien.
    void LoadFromTextFile(const std::string& archivo);
    // Archivos de entrada de EPANET: la importación sustituye la red en uso por
    // la del archivo; la exportación escribe la red en uso.
    void ImportarINP(const std::string& archivo);
    void ExportarINP(const std::string& archivo) const;
    void SaveToTextFile(const std::string& archivo);
    // Escribe la red como SaveToTextFile sin cambiar el archivo actual (copias
    // de la red para los cálculos repartidos).
    void EscribirCopia(const std::string& archivo) const;

    // Bases de datos: SQLite en el papel de Access y Firebird incrustado en el de
    // InterBase. Usuario y clave se aceptan y no se usan (nunca salen en un
    // mensaje). Abrir sustituye la red en uso sólo si la lectura acaba bien y deja
    // sin archivo actual (un SALVAR sin archivo no escribe texto sobre la base).
    // Guardar un archivo nuevo copia la plantilla (VanteoAcD.dll o VanteoIbD.dll)
    // de la carpeta de inicio o, si no está allí, de la del ejecutable; si no
    // existe lanza "EL Archivo <ruta>\nNO EXISTE\nNO ES POSIBLE CREARLO.".
    void
    AbrirAccess(const std::string& archivo, const std::string& usuario, const std::string& clave);
    void
    SalvarAccess(const std::string& archivo, const std::string& usuario, const std::string& clave);
    void AbrirInterBase(const std::string& archivo,
                        const std::string& usuario,
                        const std::string& clave);
    void SalvarInterBase(const std::string& archivo,
                         const std::string& usuario,
                         const std::string& clave);
    // Ruta de una plantilla de base de datos: en la carpeta de inicio o junto al
    // ejecutable; si no está en ninguna, la de la carpeta de inicio.
    std::string RutaPlantilla(const std::string& nombre) const;

    // Cambia la carpeta de inicio (donde se buscan primero las plantillas).
    void SetDirectorioInicio(const std::string& carpeta) { directorioInicio = carpeta; }

    // Archivo de la última apertura o guardado con éxito; vacío tras una apertura
    // fallida (así un guardado posterior no pisa el archivo del usuario).
    const std::string& GetArchivoActual() const { return archivoActual; }

    // ---- Cálculo ----
    void SetCalculadorHidraulico(const std::string& nombre);
    void SetEcuacionFriccion(const std::string& nombre);
    // Comprobaciones previas a un cálculo sobre la red actual tal como se calcularía.
    bool VerificarRed(std::string& mensaje);
    // Cálculo estático; devuelve las iteraciones. Los elementos quedan como estaban.
    // Con un progreso, una cancelación pedida antes de terminar lanza
    // ECancelado. Cancelado o fallido, los resultados que se veían antes
    // (estado, series, pasos y horas) quedan como estaban.
    int CalcularEstatico(TProgreso* progreso = nullptr);
    // Cálculo en período extendido con los ajustes de la simulación; devuelve el
    // número de pasos. Los niveles de tanque fuera de sus límites lanzan su aviso
    // con los resultados ya calculados; el paso mostrado vuelve siempre al 0.
    // Con un progreso, informa cada paso y se puede cancelar entre pasos
    // ("Cálculo cancelado por el usuario"). Cancelado o fallido (salvo el
    // aviso de los tanques), la red y los resultados que se veían quedan como antes.
    int CalcularDinamico(TProgreso* progreso = nullptr);

    // Cálculos de la última corrida en período extendido (pasos intermedios incluidos).
    int GetCalculosDinamico() const { return calculosDinamico; }

    // Tras un cambio de la topología o los datos de la red: los resultados ya
    // no le corresponden y dejan de mostrarse, como al abrir una red.
    void DescartarResultados();
    // Si el último cálculo cumplió su prueba de convergencia.
    bool GetConvergio() const;
    void CalcularConcentracionRed();
    void CalcularEdadRed();
    // Paso actual del reloj (0 <= paso < número de pasos).
    void SetPasoActual(int paso);
    void SetInicio(const std::string& hora);
    void SetDuracion(const std::string& hora);
    void SetDelta(const std::string& hora);

    // ---- Diseño de diámetros (SI: m, m³/s) ----
    // DisenoRapido, DisenoSOP y DisenoPresion comprueban antes la red
    // (VerificarRed) y fallan con su mensaje. Los arcos cerrados quedan fuera
    // del diseño y no se tocan. Devuelven el número de cálculos hidráulicos;
    // con un progreso se pueden cancelar (diámetros y demandas vuelven).
    int DisenoRapido(TProgreso* progreso = nullptr);
    int DisenoSOP(TProgreso* progreso = nullptr);
    // 1 disminuir, 2 aumentar, 3 redondear, 4 aleatorio, 5 aleatorio rápido.
    int DisenoPresion(int tipo, TProgreso* progreso = nullptr);
    void DisenarPorCodigo(long long codigo);
    long long GetCodigoMaximo();
    double CostoRed();
    void SetCoeficientesCosto(double coeficiente, double exponente);
    void CargarDiametros(const std::string& archivo);
    void SetPresionMinimaDiseno(double presion);
    // Con un valor, la flecha de la superficie; después la ecuación por su ID.
    void SetParametrosSOP(const std::string& ecuacion, const double* flecha = nullptr);

    // ---- Diseño genético ----
    // Comprueba la red (VerificarRed), pone en los parámetros la presión
    // mínima de diseño y la semilla elegida (si los parámetros no traen una) y
    // corre con el calculador del diseño genético; el calculador de antes
    // vuelve en toda salida. Devuelve el número de cálculos hidráulicos.
    int DisenoGenetico(const TVO_ParamDisenoGenetico& parametros, TProgreso* progreso = nullptr);
    // Calculador ("EPANET", el de omisión, o uno del método del gradiente) y
    // semilla de las corridas siguientes. Un nombre que no vale lanza sin
    // cambiar nada.
    void SetOpcionesDisenoGenetico(const std::string& calculador,
                                   std::optional<std::uint64_t> semilla);

    const std::string& GetCalculadorDisenoGenetico() const { return calculadorAG; }

    // Pone en la red actual el diseño del rango dado del archivo de los
    // mejores; con 0, el más barato sin déficit de presión (si no hay, el
    // rango 1). Devuelve el rango aplicado.
    int AplicarMejorDisenoGenetico(int rango = 0);

    TControlDisenoGenetico& GetControlDisenoGenetico() const { return *disenoGenetico; }

    // Reparto del diseño genético y de la corrida de calibración entre
    // procesos (no pasa a ser propiedad; nulo: todo en este proceso).
    void SetReparto(IReparto* r);

    // ---- Grupos (valores en las unidades del usuario) ----
    // Grupo por condición sobre una variable del tipo.
    void NewGrupo(const std::string& id,
                  const std::string& descripcion,
                  double valor1,
                  double valor2,
                  const std::string& variable,
                  const std::string& tipo,
                  const std::string& operador);
    void NewGrupoPorElementos(const std::string& id,
                              const std::string& descripcion,
                              const std::vector<std::string>& ids,
                              const std::string& tipo);
    // Devuelve el ID del grupo creado.
    std::string NewGrupoPorOperacion(const std::string& operacion,
                                     const std::string& grupo1,
                                     const std::string& grupo2);
    void EliminarGrupo(const std::string& id);
    // "SUMA", "RESTA" y "SUSTITUCION" con el valor en la unidad de (tipo, variable).
    void AplicarOperacionSobreGrupo(const std::string& grupoID,
                                    const std::string& variable,
                                    double valor,
                                    const std::string& operacion);
    // IDs de los miembros del grupo, en su orden.
    std::vector<std::string> GetElementosGrupo(const std::string& id) const;
    // Los n + 1 cortes de la escala de la variable del tipo, en su unidad; la
    // variable pasa a ser la actual del tipo.
    std::vector<double>
    GetIntervalos(const std::string& tipo, const std::string& variable, int n, bool porPosicion);

    // ---- Zonas y superficies del mapa ----
    // El polígono (en las unidades del mapa) de las zonas que se creen después.
    void SetPoligonoZona(const TPoligono& poligono);
    // Grupo "NODO" de los nudos, o "TUBO" de los tubos por su punto medio, que
    // caen dentro del polígono de la zona (TSeleccionZona), hecho de una vez con
    // NewGrupoPorLista. Otro tipo lanza "Tipo no definido"; sin polígono, "No
    // hay ningún polígono cerrado en el mapa"; los dos tras
    // "[TControladora.CrearGrupoZona]\n".
    void
    CrearGrupoZona(const std::string& id, const std::string& descripcion, const std::string& tipo);
    // Superficie y curvas de nivel de la variable de los nudos (TSuperficieRed):
    // la misma mientras no cambien los datos, la variable ni los ajustes.
    // relativa: coordenadas desde la esquina inferior izquierda (vistas en 3D).
    std::shared_ptr<const TSuperficie> CalcularSuperficie(const std::string& variable,
                                                          const TAjustesSuperficie& ajustes,
                                                          bool relativa = false);

    // ---- Series y calibración manual ----
    // Importa un archivo de series medidas (todas o ninguna); devuelve cuántas creó.
    int ImportarSeries(const std::string& archivo,
                       const std::string& descripcion,
                       const std::string& tipo,
                       const std::string& variable);
    // Ajusta la simulación con las tres horas ("00:00", "23:55", "00:05"), corre
    // las acciones de los escenarios y una simulación en período extendido por
    // escenario, base incluido, informando "Corriendo Escenario: <id>". El
    // primer fallo para la corrida; la cancelación se atiende entre pasos. Al
    // terminar, el escenario base y su red vuelven a ser los actuales. Un
    // patrón sin valores ("HAY PATRONES SIN VALORES ASOCIADOS") o un intervalo
    // 00:00 fallan antes de correr nada. Con un reparto (SetReparto) los
    // períodos extendidos se corren en otros procesos y sus series vuelven a
    // las redes de los escenarios.
    void CorrerCalibracion(const std::string& inicio,
                           const std::string& duracion,
                           const std::string& delta,
                           TProgreso* progreso = nullptr);

private:
    void CorrerCalibracionRepartida(const std::string& inicio,
                                    const std::string& duracion,
                                    const std::string& delta,
                                    TProgreso* progreso);

public:
    // ---- Informes ----
    // Tipos: los de elementos de la red del registro de variables, "UNION", "NODO",
    // "EMBALSE", "TANQUE", "TUBO" (con válvulas y bombas), "VALVULA" (todas), cada
    // clase de válvula ("VRP", "VBP", "VCC", "VPG", "VRC", "CHEQUE"), "BOMBA" y
    // "VERTICE"; los elementos van por ID (orden ordinal de bytes), salvo "EMBALSE",
    // en el orden de las fuentes. Otro tipo lanza "NO esta definido el tipo <t>"; una
    // variable que el tipo no tiene, el mensaje del registro. Un tipo sin elementos
    // da un informe vacío. Cada valor va en la unidad actual de la variable,
    // redondeado a 3 decimales y escrito con "."; un infinito como "Infinito" o
    // "-Infinito" y un valor indefinido (NaN) como texto vacío, igual que en las tablas.
    //
    // Hace actual la variable del tipo y devuelve una matriz de dos columnas: ID y
    // valor en el paso actual.
    std::unique_ptr<TGenericMatrix> GetReporte(const std::string& tipo,
                                               const std::string& variable);

    // Serie de tiempo de la variable: tras un cálculo en período extendido, un
    // valor por paso; si no (cálculo permanente o ninguno), uno solo, el del paso
    // 0. Hace actual la variable del tipo. Fila 0 de la matriz: los encabezados,
    // "ID" y la hora de cada paso ("00:00", "01:00"...) o, con un solo valor, "ID" y
    // el nombre de la variable; después una fila por elemento (columna 0 y 1 el ID,
    // columnas 2... los valores).
    std::unique_ptr<TGenericMatrix> GetReporteSerie(const std::string& tipo,
                                                    const std::string& variable);
    // Lo mismo fila a fila, sin guardar el informe entero: primero los encabezados y
    // luego cada elemento (celda 0 el ID, después los valores). Lee cada valor en
    // su paso, sin mover el paso actual. Si el tipo o la variable no son válidos,
    // lanza antes de entregar ninguna fila.
    using TFilaInforme = std::function<void(const std::vector<std::string>& celdas)>;
    void RecorrerReporteSerie(const std::string& tipo,
                              const std::string& variable,
                              const TFilaInforme& fila);

    // ---- Escalas de colores ----
    // Listas nuevas de los colores básicos (claves: sus números) y de sus nombres.
    std::unique_ptr<TGenericLista> GetColores() const;
    std::unique_ptr<TGenericLista> GetNombresColores() const;
    // La escala de la posición (desde 1) pasa a ser la actual.
    const TEscala& GetEscala(int posicion);
    int GetNumEscalas() const;
    // Color de la fracción x (0..1) con la escala actual; fuera de rango lanza.
    TColor GetColor(double x) const;
    void GetMatrizEscalas(TGenericMatrix& matriz) const;
    // Añade una escala de la matriz de tramos, que pasa a ser la actual.
    const TEscala& AddEscala(TGenericMatrix& matriz);

    // ---- Materiales ----
    // Nombre y rugosidad (mm) de cada material.
    void GetMatrizMateriales(TGenericMatrix& matriz) const;
    // Rugosidad del material en la unidad de ("TUBO", "RUGOSIDAD") del usuario.
    double GetRugosidad(const std::string& material) const;

    // ---- Edición en el mapa (posiciones en las unidades del usuario) ----
    const TControlVariable& GetControlVariable() const { return variables; }

    const TSimulacion& GetSimulacion() const { return simulacion; }

    // Convierte el tubo simple en válvula del tipo (a media longitud, cota 0) o
    // en bomba de curva nula.
    void AddValvula(const std::string& tipo, const std::string& tuboID);
    void AddBomba(const std::string& tuboID);
    // Válvula o bomba nueva entre dos uniones, con todos sus valores a 0.
    void AddValvula(const std::string& tipo,
                    const std::string& id,
                    const std::string& nodo1,
                    const std::string& nodo2);
    void AddBomba(const std::string& id, const std::string& nodo1, const std::string& nodo2);
    // Tanque de la clase ("ENTRADA", "SALIDA") en (x, y, z).
    void AddTanque(const std::string& id, const std::string& tipo, double x, double y, double z);
    // Devuelven la válvula (bomba) a tubo simple.
    void DeleteValvula(const std::string& id);
    void DeleteBomba(const std::string& id);
    // Por posición (desde 1) en la lista del tipo.
    void DeleteObjeto(int posicion, const std::string& tipo);
    void DelTubo(const std::string& id);
    void AddVertice(const std::string& id, const std::string& tuboID, double x, double y, double z);
    void DelVerticesTubo(const std::string& tuboID);
    void AddMarca(const std::string& id, const std::string& texto, double x, double y);
    void SetTextoMarca(int posicion, const std::string& texto);
    void DelMarca(int posicion);
    // Extensión de las uniones de la red en las unidades del usuario (ceros con
    // menos de dos uniones).
    TExtension GetExtension() const;
    // Costo de los tubos de la red (el calculador del diseño).
    double GetCostoRed() const;

    // ---- Calibración difusa y búsqueda de fugas ----
    TControlCalibraLD& GetControlCalibraLD() const { return calibraLD; }

    TAG_Fugas& GetAGFugas() const { return fugas; }

    TControl_AG_Fugas& GetControlAGFugas() const { return agFugas; }

    // ---- Ventana de diseño ----
    // Ecuaciones de fricción registradas y la que está en uso.
    std::vector<std::string> GetEcuacionesFriccion() const;
    std::string GetEcuacionFriccion() const;

private:
    // Tras un cálculo se muestran sus resultados desde el paso 0.
    void MostrarResultados();

    // Comprueba la red, corre un procedimiento de diseño sobre la red actual y
    // deja sus resultados a la vista.
    template <class F> int Disenar(const char* etiqueta, F procedimiento);

    // Pasos del último cálculo si fue un período extendido; 0 si no.
    int PasosDelPeriodoExtendido() const;

    // Pone en uso lo leído de un archivo o una base de datos.
    void PonerEnUso(std::unique_ptr<TDocumentoRed> documento);
    // Lo que se guarda de la red en uso.
    // Lo que se guarda; grupos y tablas de series y escenarios se generan en
    // los contenedores dados, que deben vivir mientras se use el resultado.
    TContenidoRed
    Contenido(std::vector<TGrupoArchivo>& grupos,
              std::map<std::string, std::vector<std::vector<std::string>>>& tablas) const;

    std::string directorioInicio;
    std::string archivoActual;
    std::unique_ptr<TDocumentoRed> restoDocumento; // lo leído que aún no tiene dueño
    std::unique_ptr<TCalibra> calibra;
    TControlRed& red;
    TControlGrupo& grupos;
    TControlVariable& variables;
    TControlCalculoHidraulico& calculador;
    TSimulacion& simulacion;
    TControlDinamico& dinamico;
    TDao& dao;
    THidraulica& hidraulica;
    TControlCalibraLD& calibraLD;
    TControlColor& colores;
    TAG_Fugas& fugas;
    TControl_AG_Fugas& agFugas;
    TControlMaterial& materiales;
    std::unique_ptr<TPoligono> poligonoZona;
    std::unique_ptr<TSuperficieRed> superficies;
    std::unique_ptr<TControlDiseno> diseno;
    std::unique_ptr<TControlDisenoGenetico> disenoGenetico;
    IReparto* reparto = nullptr;
    std::string calculadorAG = "EPANET";
    std::optional<std::uint64_t> semillaAG;
    int calculosDinamico = 0;
    // Inicio, duración e intervalo con que se calcularon los resultados que
    // se ven: una corrida cancelada o fallida vuelve a ellos (y a sus horas).
    std::optional<std::array<double, 3>> ajustesMostrados;
    // Conjuntos de diámetros tal como se escriben (se rehacen al guardar).
    mutable std::vector<TConjuntoDiametros> conjuntosArchivo;
};
