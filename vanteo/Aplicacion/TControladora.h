#pragma once

#include <memory>
#include <string>

class TControlCalculoHidraulico;
class TControlRed;
class TControlVariable;
class TDocumentoRed;
struct TContenidoRed;
class TGenericMatrix;

// Fachada única de la aplicación: las ventanas y los guiones llegan por aquí a
// la red, los cálculos, la persistencia y los informes. Los valores que recibe
// y entrega están en las unidades del usuario (la capa de control de la red
// convierte). Única en el proceso, viva hasta el final.
class TControladora
{
public:
    static TControladora& GetInstance();

    TControladora(const TControladora&) = delete;
    TControladora& operator=(const TControladora&) = delete;

    // Carpeta actual cuando se creó la fachada (donde están las plantillas).
    const std::string& GetDirectorioInicio() const { return directorioInicio; }

    TControlRed& GetControlRed() const { return red; }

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

    // ---- Persistencia ----
    // Abre un archivo de red .vnt; la red actual sólo se sustituye si la lectura acaba bien.
    void LoadFromTextFile(const std::string& archivo);
    // Archivos de entrada de EPANET: la importación sustituye la red en uso por
    // la del archivo; la exportación escribe la red en uso.
    void ImportarINP(const std::string& archivo);
    void ExportarINP(const std::string& archivo) const;
    void SaveToTextFile(const std::string& archivo);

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
    int CalcularEstatico();
    // Cálculo en período extendido con los ajustes de la simulación; devuelve el
    // número de pasos. Los niveles de tanque fuera de sus límites lanzan su aviso
    // con los resultados ya calculados; el reloj vuelve siempre al paso 0.
    int CalcularDinamico();
    // Si el último cálculo cumplió su prueba de convergencia.
    bool GetConvergio() const;
    void CalcularConcentracionRed();
    void CalcularEdadRed();
    // Paso actual del reloj (0 <= paso < número de pasos).
    void SetPasoActual(int paso);
    void SetInicio(const std::string& hora);
    void SetDuracion(const std::string& hora);
    void SetDelta(const std::string& hora);

    // ---- Informes ----
    // Hace actual la variable del tipo y devuelve una matriz de dos columnas: ID y
    // valor en la unidad actual con 3 decimales ("NODO" y "TUBO" por ID, "EMBALSE"
    // en el orden de las fuentes).
    std::unique_ptr<TGenericMatrix> GetReporte(const std::string& tipo,
                                               const std::string& variable);

private:
    TControladora();
    ~TControladora();

    // Pone en uso lo leído de un archivo o una base de datos.
    void PonerEnUso(std::unique_ptr<TDocumentoRed> documento);
    // Lo que se guarda de la red en uso.
    TContenidoRed Contenido() const;

    std::string directorioInicio;
    std::string archivoActual;
    std::unique_ptr<TDocumentoRed> restoDocumento; // lo leído que aún no tiene dueño
    TControlRed& red;
    TControlVariable& variables;
    TControlCalculoHidraulico& calculador;
};
