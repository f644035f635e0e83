/*
 * Central data access for network files. It keeps a fixed 50-table schema and moves network data
 * between TContenidoRed or TDocumentoRed and bases built by TPlainTextDBFactory, TAccessDBFactory
 * or TInterBaseDBFactory. Saving drops and recreates each schema table, then lets TEscritorRed
 * fill them. Loading opens a base, records its table names in tablas, lets TLectorRed read through
 * this DAO, and then closes the base. In SQL bases the table UNION is stored as TUNION; EnBase
 * translates names through tablaUnion, which is TUNION only while an SQL base is being loaded.
 */
#include "Persistencia/TDao.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Persistencia/TAccessConcreteDB.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TEscritorRed.h"
#include "Persistencia/TInterBaseConcreteDB.h"
#include "Persistencia/TLectorRed.h"
#include "Persistencia/TPlainTextConcreteDB.h"

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace
{
// El esquema del archivo de red: tablas en su orden y sus columnas.
struct TDefinicionTabla
{
    const char* nombre;
    // Column names separated by tabs, the same separator every base here is created with.
    const char* columnas;
};

// Array order is the order in which CrearEsquema creates the tables. Names containing spaces, such
// as "% APERTURA", are kept exactly as written.
constexpr TDefinicionTabla kTablas[] = {
    {"UNION", "ID\tX\tY\tZ"},
    {"NODO", "ID\tDEMANDA_BASE"},
    {"EMBALSE", "ID\tLGH"},
    {"TANQUE",
     "ID\tTIPO\tLGH_INICIAL\tNIVEL_DESBORDAMIENTO\tNIVEL_MAX\tNIVEL_MIN\tCAUDAL_BASE\tGEOMETRIA"},
    {"TUBO", "ID\tNODO1\tNODO2\tLONGITUD\tDIAMETRO\tRUGOSIDAD\tCOEF_MENORES\tCOEFICIENTE_HW"},
    {"VRP", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tP_OBJETIVO"},
    {"VBP", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tCAIDA_PRESION"},
    {"VSP", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tP_OBJETIVO"},
    {"VCC", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tQ_OBJETIVO"},
    {"VPG", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tALPHA\tBETA\tGAMMA"},
    {"VRC", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tId_Curva\t% APERTURA"},
    {"VCHEQUE", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA"},
    {"BOMBA", "ID\tH1\tH2\tH3\tQ1\tQ2\tQ3\tPOTENCIA"},
    {"UNIDADES", "ID\tUNIDAD"},
    {"PATRONES", "ID\tNOMBRE"},
    {"MULTIPLICADORES", "ID\tPATRON_ID\tHORA\tVALOR"},
    {"NODO_PATRON", "ID\tNODO_ID\tPATRON_ID"},
    {"TANQUE_PATRON", "ID\tTANQUE_ID\tPATRON_ID"},
    {"TUBO_ESTADO", "ID\tESTADO"},
    {"VARIABLES_TRANSIENTE", "ID\tVALOR"},
    {"SIMULACION", "ID\tHORA_INICIAL\tDURACION\tDELTA"},
    {"EMBALSE_CONCENTRACION", "ID\tCONCENTRACION"},
    {"PROPIEDAD_FISICA", "ID\tVALOR"},
    {"EMISOR", "ID\tNODO_ID\tCOEFICIENTE\tEXPONENTE"},
    {"SERIE", "ID\tDESCRIPCION\tTIPO\tVARIABLE_ID\tOBJETO_ID"},
    {"SERIE_VALOR", "ID\tSERIE_ID\tHORA\tVALOR"},
    {"ESCENARIO", "ID\tNOMBRE\tDESCRIPCION"},
    {"GRUPO_ENUMERADO", "ID\tDESCRIPCION\tTIPO_OBJETO\tESCENARIO"},
    {"GRUPO_ENUMERADO_ELEMENTO", "ID\tGRUPO\tESCENARIO\tELEMENTO_ID"},
    {"GRUPO_CONDICION", "ID\tESCENARIO\tGRUPO\tTIPO_OBJETO\tVARIABLE_ID\tOPERADOR\tVALOR1\tVALOR2"},
    {"GRUPO_OPERACION", "ID\tESCENARIO\tGRUPO1\tGRUPO2\tOPERACION"},
    {"ACCION", "ID\tDESCRIPCION\tVARIABLE_ID\tOPERADOR\tVALOR\tGRUPO\tESCENARIO"},
    {"CURVA", "ID\t% APERTURA\tCOEF_MENORES"},
    {"VERTICES", "ID\tX\tY\tZ\tID_TUBO"},
    {"MARCAS", "ID\tX\tY\tETIQUETA"},
    {"GRUPO", "ID\tTIPO"},
    {"ELEMENTO_GRUPO", "ID_GRUPO\tID_ELEMENTO"},
    {"GEOMETRIA", "ID\tTIPO"},
    {"GEOMETRIA_CILINDRO", "ID\tALTURA\tDIAMETRO"},
    {"GEOMETRIA_PRISMA_PLANO", "ID\tALTURA\tANCHO\tLARGO"},
    {"TIPO_GEOMETRIA", "ID\tNOMBRE\tDESCRIPCION\tNOMBRE_TABLA"},
    {"CONJUNTO_DIAMETROS", "ID\tDESCRIPCION"},
    {"LISTA_DIAMETROS", "ID_DIAMETRO\tDIAMETRO"},
    // Período extendido: forma de los patrones, curva y velocidad de las
    // bombas, patrón de carga de los embalses, controles y reglas. Un archivo
    // sin estas tablas se abre como antes (patrones interpolados, bombas de
    // parábola, sin controles).
    {"PATRON_FORMA", "ID\tFORMA\tPERIODO"},
    {"BOMBA_CURVA", "ID\tFORMA\tVELOCIDAD"},
    {"BOMBA_PUNTO", "ID\tBOMBA_ID\tCAUDAL\tALTURA"},
    {"BOMBA_PATRON", "ID\tPATRON_ID"},
    {"EMBALSE_PATRON", "ID\tPATRON_ID\tCARGA_BASE"},
    {"CONTROLES", "ID\tLINEA"},
    // Curvas de pérdidas que los controles dan a válvulas de propósito general.
    {"CURVA_CONTROL", "ID\tCURVA_ID\tCAUDAL\tPERDIDA"},
};

// The table count is pinned, so adding or removing a table also means changing this number.
static_assert(std::size(kTablas) == 50);

// En las bases de datos de SQL, UNION es una palabra reservada.
const std::string kTablaUnionSQL = "TUNION";

// Archivo temporal junto a un destino, en su misma carpeta (el cambio de nombre
// final no cruza de sistema de archivos); se borra salvo que sustituya al destino.
class TTemporalJunto
{
public:
    // Tries up to 100 random names in the destination's folder and keeps the first that does not
    // exist; for example, "red.txt" gives "red.txt.tmp" followed by a random number. The file
    // itself is not created here.
    explicit TTemporalJunto(const std::string& destino)
    {
        std::random_device azar;
        const std::filesystem::path d(destino);
        for (int intento = 0; intento < 100; ++intento)
        {
            ruta = (d.parent_path() / (d.filename().string() + ".tmp" + std::to_string(azar())))
                       .string();
            std::error_code ec;
            // An error from exists() counts as absent.
            if (!std::filesystem::exists(ruta, ec))
            {
                return;
            }
        }
        throw TExcepcion("No se pudo elegir un archivo temporal junto a " + destino);
    }

    ~TTemporalJunto()
    {
        // After Sustituir, ruta is empty, so the file that became the destination is left alone.
        // Removal errors are ignored.
        if (!ruta.empty())
        {
            std::error_code ec;
            std::filesystem::remove(ruta, ec);
        }
    }

    TTemporalJunto(const TTemporalJunto&) = delete;
    TTemporalJunto& operator=(const TTemporalJunto&) = delete;

    const std::string& Ruta() const { return ruta; }

    // Vuelca el temporal al disco y lo pone en el lugar del destino.
    void Sustituir(const std::string& destino)
    {
        // Flushes the contents to disk before the rename. If open or fsync fails, the temporary
        // stays for the destructor to remove.
        const int fd = ::open(ruta.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0)
        {
            if (fd >= 0)
            {
                ::close(fd);
            }
            throw TExcepcion("No se pudo volcar al disco el archivo " + ruta);
        }
        ::close(fd);
        std::error_code ec;
        // On POSIX, rename replaces an existing destination in a single step.
        std::filesystem::rename(ruta, destino, ec);
        if (ec)
        {
            throw TExcepcion("No se pudo sustituir el archivo " + destino + ": " + ec.message());
        }
        // Cleared only after success, so the destructor does not delete the new destination.
        ruta.clear();
    }

private:
    std::string ruta;
};

// The template must be a regular file. With overwrite_existing, any file already at destino is
// replaced.
void CopiarPlantilla(const std::string& plantilla, const std::string& destino)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plantilla, ec))
    {
        throw TExcepcion("EL Archivo " + plantilla + "\nNO EXISTE\nNO ES POSIBLE CREARLO.");
    }
    std::filesystem::copy_file(plantilla, destino,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
    {
        throw TExcepcion("No se pudo copiar la plantilla " + plantilla + " en " + destino + ": "
                         + ec.message());
    }
}

} // namespace

TDao& TDao::GetInstance()
{
    static TDao instancia;
    return instancia;
}

// The schema list is filled once, in kTablas order, with one TItemTabla of name and column text
// per table.
TDao::TDao()
    : fabricaTexto(TPlainTextDBFactory::Instance())
    , esquema(TAppendListFactory::GetInstance().NewList())
{
    for (const TDefinicionTabla& t : kTablas)
    {
        esquema->Add(std::make_unique<TItemTabla>(t.nombre, t.columnas));
    }
}

TDao::~TDao() = default;

// Tables are created in schema order; only UNION is renamed, to tablaUnionDestino. SaveToTextFile
// calls this with one argument, so the header's default applies there.
void TDao::CrearEsquema(TGenericDB& destino, const std::string& tablaUnionDestino) const
{
    for (int i = 1; i <= esquema->Count(); ++i)
    {
        const auto* t = Como<TItemTabla>(esquema->En(i));
        destino.CreateTable(t->GetID() == "UNION" ? tablaUnionDestino : t->GetID(),
                            t->GetColumnas());
    }
}

// Only UNION is translated, so while an SQL base is loaded ExisteTabla("UNION") looks for TUNION.
// The result refers either to the argument or to the member tablaUnion, so it must not outlive
// tabla.
const std::string& TDao::EnBase(const std::string& tabla) const
{
    return tabla == "UNION" ? tablaUnion : tabla;
}

void TDao::GuardarEnBase(const TGenericDBFactory& fabrica,
                         const std::string& conexion,
                         const TContenidoRed& contenido) const
{
    // The sequence is: connect, drop the schema tables that exist, create all of them, write the
    // rows, Save. The header of TAccessConcreteDB states that a failure before Save undoes
    // everything.
    auto base = fabrica.CreateDB("\t", TAppendListFactory::GetInstance());
    base->Connect(conexion);
    std::unordered_set<std::string> existentes;
    // Existing names are collected first, so DropTable is only called for tables the base actually
    // has.
    const auto lista = base->GetTables();
    for (int i = 1; i <= lista->Count(); ++i)
    {
        existentes.insert(lista->En(i)->GetID());
    }
    // Sólo se quitan las tablas del esquema: las demás de la base quedan.
    for (int i = 1; i <= esquema->Count(); ++i)
    {
        const std::string& id = esquema->En(i)->GetID();
        const std::string& nombre = id == "UNION" ? kTablaUnionSQL : id;
        if (existentes.contains(nombre))
        {
            base->DropTable(nombre);
        }
    }
    CrearEsquema(*base, kTablaUnionSQL);
    // TEscritorRed is given the SQL name, so UNION's rows go into TUNION.
    TEscritorRed(*base, contenido, kTablaUnionSQL).Escribir();
    base->Save();
}

void TDao::SaveToAccessDB(const std::string& archivo,
                          const std::string& plantilla,
                          const std::string& usuario,
                          const std::string& clave,
                          const TContenidoRed& contenido)
{
    try
    {
        // The connection string is the file followed by the tab-separated template, user and
        // password.
        const std::string datos = "\t" + plantilla + "\t" + usuario + "\t" + clave;
        std::error_code ec;
        // An existing file is updated inside the base's transaction. A missing file is copied from
        // the template into a temporary sibling, filled there, and moved into place only after
        // Save, so a failed save leaves no partial file.
        if (std::filesystem::exists(archivo, ec))
        {
            // Una sola transacción: un fallo la deshace entera.
            GuardarEnBase(TAccessDBFactory::Instance(), archivo + datos, contenido);
            return;
        }
        TTemporalJunto nuevo(archivo);
        CopiarPlantilla(plantilla, nuevo.Ruta());
        GuardarEnBase(TAccessDBFactory::Instance(), nuevo.Ruta() + datos, contenido);
        nuevo.Sustituir(archivo);
    }
    catch (...)
    {
        // Any exception, whatever its type, goes to RelanzarConEtiqueta with this method's label.
        RelanzarConEtiqueta("[DAO.SaveToAccessDB] ", "");
    }
}

void TDao::SaveToInterBaseDB(const std::string& archivo,
                             const std::string& plantilla,
                             const std::string& usuario,
                             const std::string& clave,
                             const TContenidoRed& contenido)
{
    try
    {
        // Firebird confirma la definición de tablas antes de las filas: se guarda
        // en una copia (de la base o de la plantilla) que sustituye al archivo
        // sólo tras la última confirmación.
        TTemporalJunto copia(archivo);
        std::error_code ec;
        // Even an existing file is copied, and the copy is written to, so the original is
        // untouched until Sustituir.
        if (std::filesystem::exists(archivo, ec))
        {
            std::filesystem::copy_file(archivo, copia.Ruta(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec)
            {
                throw TExcepcion("No se pudo copiar el archivo " + archivo + ": " + ec.message());
            }
        }
        else
        {
            CopiarPlantilla(plantilla, copia.Ruta());
        }
        // This connection string has no template field, unlike the one built in SaveToAccessDB.
        GuardarEnBase(TInterBaseDBFactory::Instance(), copia.Ruta() + "\t" + usuario + "\t" + clave,
                      contenido);
        copia.Sustituir(archivo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[DAO.SaveToInterBaseDB] ", "");
    }
}

// The current base, its table names and tablaUnion are moved aside and restored if anything
// throws, so a failed load leaves the previous state as it was. On success the previous base is
// discarded, the new one is closed, and the DAO ends with no base open.
std::unique_ptr<TDocumentoRed> TDao::CargarRedDeBase(const TGenericDBFactory& fabrica,
                                                     const std::string& conexion)
{
    // Si la lectura falla, la base abierta vuelve a ser la anterior.
    auto anterior = std::move(db);
    auto tablasAnteriores = std::move(tablas);
    const std::string unionAnterior = tablaUnion;
    try
    {
        auto base = fabrica.CreateDB("\t", TAppendListFactory::GetInstance());
        base->Connect(conexion);
        // tablas was moved from just above; clear() puts it back into a known empty state.
        tablas.clear();
        const auto lista = base->GetTables();
        for (int i = 1; i <= lista->Count(); ++i)
        {
            tablas.insert(lista->En(i)->GetID());
        }
        // db and tablaUnion must be set before TLectorRed runs, because the reader is given this
        // DAO.
        db = std::move(base);
        tablaUnion = kTablaUnionSQL;
        auto documento = std::make_unique<TDocumentoRed>();
        TLectorRed(*this, *documento).CargarRed();
        // Lectura terminada: la conexión se cierra.
        db.reset();
        tablas.clear();
        tablaUnion = "UNION";
        return documento;
    }
    catch (...)
    {
        db = std::move(anterior);
        tablas = std::move(tablasAnteriores);
        tablaUnion = unionAnterior;
        throw;
    }
}

std::unique_ptr<TDocumentoRed> TDao::CargarRedAccess(const std::string& archivo,
                                                     const std::string& usuario,
                                                     const std::string& clave)
{
    // The doubled tab leaves the template field empty, keeping the fields in the same positions as
    // in SaveToAccessDB.
    return CargarRedDeBase(TAccessDBFactory::Instance(), archivo + "\t\t" + usuario + "\t" + clave);
}

std::unique_ptr<TDocumentoRed> TDao::CargarRedInterBase(const std::string& archivo,
                                                        const std::string& usuario,
                                                        const std::string& clave)
{
    return CargarRedDeBase(TInterBaseDBFactory::Instance(),
                           archivo + "\t" + usuario + "\t" + clave);
}

void TDao::SaveToTextFile(const std::string& archivo, const TContenidoRed& contenido)
{
    try
    {
        // El almacén nuevo se arma entero en memoria; el archivo sólo se toca al
        // final, a través de un temporal que lo sustituye.
        // Escrito el archivo, el almacén se suelta: con una red grande es otra
        // copia entera de la red.
        auto nueva = fabricaTexto.CreateDB("\t", TAppendListFactory::GetInstance());
        // ConnectVacia starts an empty store for archivo instead of reading it. The static_cast
        // relies on fabricaTexto producing a TPlainTextConcreteDB.
        static_cast<TPlainTextConcreteDB&>(*nueva).ConnectVacia(archivo);
        CrearEsquema(*nueva);
        TEscritorRed(*nueva, contenido).Escribir();
        nueva->Save();
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDao.SaveToTextFile] Error al guardar el archivo " + archivo);
    }
}

void TDao::LoadFromTextFile(const std::string& archivo)
{
    try
    {
        // The member state changes only after the file has been read and its tables listed, so a
        // failed read keeps the current base. The base stays open so GetTabla can use it.
        auto nueva = fabricaTexto.CreateDB("\t", TAppendListFactory::GetInstance());
        nueva->Connect(archivo);
        std::unordered_set<std::string> nombres;
        const auto lista = nueva->GetTables();
        for (int i = 1; i <= lista->Count(); ++i)
        {
            nombres.insert(lista->En(i)->GetID());
        }
        db = std::move(nueva);
        tablas = std::move(nombres);
        tablaUnion = "UNION";
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDao.LoadFromTextFile] No se pudo leer el archivo " + archivo);
    }
}

TGenericDB& TDao::Base() const
{
    // Thrown, for example, after a load has finished and closed its base.
    if (!db)
    {
        throw TExcepcion("[TDao] No hay ningún archivo de red abierto");
    }
    return *db;
}

bool TDao::ExisteTabla(const std::string& tabla) const
{
    // Answers from the names listed when the base was opened, not by asking the base; DropTable
    // keeps the set in step.
    return tablas.contains(EnBase(tabla));
}

std::unique_ptr<TGenericMatrix> TDao::GetTabla(const std::string& tabla) const
{
    if (!ExisteTabla(tabla))
    {
        throw TExcepcion("La tabla " + tabla + " No esta en la Base de Datos");
    }
    // SelectAll gets the translated name, so UNION resolves to TUNION in an SQL base.
    return Base().SelectAll(EnBase(tabla));
}

int TDao::LineaDeFila(const std::string& tabla, int fila) const
{
    // With no base open this returns 0 instead of throwing.
    return db ? db->LineaDeFila(EnBase(tabla), fila) : 0;
}

void TDao::DropTable(const std::string& tabla)
{
    try
    {
        // A missing table is not an error. The name leaves tablas only after the base's drop
        // succeeds.
        if (ExisteTabla(tabla))
        {
            Base().DropTable(EnBase(tabla));
            tablas.erase(EnBase(tabla));
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDao.DropTable] ", "");
    }
}

std::unique_ptr<TDocumentoRed> TDao::CargarRed(const std::string& archivo)
{
    // Si la lectura falla, la base abierta vuelve a ser la anterior.
    auto anterior = std::move(db);
    // Copied rather than moved, so tablas keeps its contents if LoadFromTextFile throws; the copy
    // is moved back in the catch block.
    auto tablasAnteriores = tablas;
    const std::string unionAnterior = tablaUnion;
    try
    {
        LoadFromTextFile(archivo);
        auto documento = std::make_unique<TDocumentoRed>();
        TLectorRed(*this, *documento).CargarRed();
        // Lectura terminada: las tablas del archivo (tanto como la red misma)
        // no se guardan después de pasar al documento.
        db.reset();
        // tablaUnion needs no reset: LoadFromTextFile already set it to UNION.
        tablas.clear();
        return documento;
    }
    catch (...)
    {
        db = std::move(anterior);
        tablas = std::move(tablasAnteriores);
        tablaUnion = unionAnterior;
        throw;
    }
}
