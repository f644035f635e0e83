#pragma once

#include "Comun/TGenericLista.h"
#include "Comun/TItem.h"
#include "Persistencia/TGenericDB.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TDocumentoRed;
class TGenericDBFactory;
struct TContenidoRed;

// Entrada del esquema del archivo de red: la clave es el nombre de la tabla y
// guarda sus encabezados en un solo texto separado por tabuladores.
class TItemTabla : public TItem
{
public:
    TItemTabla(std::string tabla, std::string columnas_)
        : TItem(std::move(tabla))
        , columnas(std::move(columnas_))
    {
    }

    std::unique_ptr<TItem> Copia() const override { return std::make_unique<TItemTabla>(*this); }

    const std::string& GetColumnas() const { return columnas; }

private:
    std::string columnas;
};

// Acceso al archivo de red (.vnt): el esquema de las 43 tablas en su orden, la
// escritura de la red entera y la base de datos abierta de la que los lectores
// de cada tabla toman sus filas.
//
// Guardar nunca pierde el archivo anterior: todo el almacén se arma en memoria y
// se escribe a un archivo temporal que sustituye al destino sólo si todo salió
// bien. Abrir sustituye la base de datos abierta sólo si el archivo se leyó entero.
// Guardar y leer la red (CargarRed) no dejan ninguna base abierta: las tablas
// del archivo sólo viven mientras se escriben o se leen.
class TDao
{
public:
    // Instancia del proceso, creada al primer uso.
    static TDao& GetInstance();

    TDao();
    ~TDao();
    TDao(const TDao&) = delete;
    TDao& operator=(const TDao&) = delete;

    // Lista de TItemTabla en el orden de las tablas en el archivo.
    const TGenericLista& GetEsquema() const { return *esquema; }

    // Escribe la red entera. Un fallo lanza "[TDao.SaveToTextFile] Error al
    // guardar el archivo <archivo>" con la causa y deja el archivo como estaba.
    void SaveToTextFile(const std::string& archivo, const TContenidoRed& contenido);
    // Lee el archivo entero como base de datos abierta. Un fallo lanza
    // "[TDao.LoadFromTextFile]" con la causa (y la línea) y conserva la anterior.
    void LoadFromTextFile(const std::string& archivo);

    bool HayBaseAbierta() const { return static_cast<bool>(db); }

    // ---- Bases de datos: SQLite (papel de Access) y Firebird (papel de InterBase) ----
    // El esquema es el del archivo de red con la tabla UNION llamada TUNION. El
    // usuario y la clave se aceptan y no se usan ni se muestran.
    //
    // Guardar quita las tablas del esquema que la base tenga, las crea de nuevo y
    // las llena; las demás tablas de la base quedan. Un fallo deja la base como
    // estaba, y si el archivo no existía no deja ninguno: un archivo nuevo se hace
    // copiando la plantilla a un temporal de la misma carpeta que sólo lo sustituye
    // al final. SQLite lo hace todo en una transacción; en Firebird (que confirma
    // la definición de tablas aparte) se guarda siempre sobre una copia del archivo.
    // Una plantilla que no se puede copiar lanza "EL Archivo <plantilla>", "NO
    // EXISTE" y "NO ES POSIBLE CREARLO." en tres líneas.
    void SaveToAccessDB(const std::string& archivo,
                        const std::string& plantilla,
                        const std::string& usuario,
                        const std::string& clave,
                        const TContenidoRed& contenido);
    void SaveToInterBaseDB(const std::string& archivo,
                           const std::string& plantilla,
                           const std::string& usuario,
                           const std::string& clave,
                           const TContenidoRed& contenido);
    // Leen la base entera en un documento nuevo como CargarRed y cierran la
    // conexión al terminar, salga bien o mal; un fallo deja todo como estaba.
    std::unique_ptr<TDocumentoRed> CargarRedAccess(const std::string& archivo,
                                                   const std::string& usuario,
                                                   const std::string& clave);
    std::unique_ptr<TDocumentoRed> CargarRedInterBase(const std::string& archivo,
                                                      const std::string& usuario,
                                                      const std::string& clave);

    // Si la base de datos abierta tiene la tabla (nombre exacto).
    bool ExisteTabla(const std::string& tabla) const;
    // Matriz con la tabla entera; una tabla que falta lanza "La tabla <t> No esta
    // en la Base de Datos".
    std::unique_ptr<TGenericMatrix> GetTabla(const std::string& tabla) const;
    // Línea del archivo de la fila (desde 1) de la tabla; 0 si no se sabe.
    int LineaDeFila(const std::string& tabla, int fila) const;
    // Quita la tabla si existe; un fallo lleva "[TDao.DropTable] " delante.
    void DropTable(const std::string& tabla);

    // Lee el archivo en un documento nuevo con todas sus tablas en el orden de
    // carga y lo cierra al terminar. Un fallo deja abierta la base de antes:
    // quien llama pone el documento en uso sólo si la carga salió bien. Los fallos del paso de
    // unidades se notifican y la carga sigue; cualquier otro fallo lanza con su mensaje y la línea.
    std::unique_ptr<TDocumentoRed> CargarRed(const std::string& archivo);

private:
    void CrearEsquema(TGenericDB& destino, const std::string& tablaUnionDestino = "UNION") const;
    TGenericDB& Base() const;
    // Nombre en la base abierta de una tabla del esquema.
    const std::string& EnBase(const std::string& tabla) const;
    void GuardarEnBase(const TGenericDBFactory& fabrica,
                       const std::string& conexion,
                       const TContenidoRed& contenido) const;
    std::unique_ptr<TDocumentoRed> CargarRedDeBase(const TGenericDBFactory& fabrica,
                                                   const std::string& conexion);

    const TGenericDBFactory& fabricaTexto;
    std::unique_ptr<TGenericLista> esquema;
    std::unique_ptr<TGenericDB> db;
    std::unordered_set<std::string> tablas; // nombres de la base abierta
    std::string tablaUnion = "UNION";       // nombre de UNION en la base abierta
};
