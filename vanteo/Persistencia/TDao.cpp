#include "Persistencia/TDao.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TEscritorRed.h"
#include "Persistencia/TLectorRed.h"
#include "Persistencia/TPlainTextConcreteDB.h"

#include <cstring>

namespace
{
// El esquema del archivo de red: tablas en su orden y sus columnas.
struct TDefinicionTabla
{
    const char* nombre;
    const char* columnas;
};

constexpr TDefinicionTabla kTablas[] = {
    {"UNION", "ID\tX\tY\tZ"},
    {"NODO", "ID\tDEMANDA_BASE"},
    {"EMBALSE", "ID\tLGH"},
    {"TANQUE",
     "ID\tTIPO\tLGH_INICIAL\tNIVEL_DESBORDAMIENTO\tNIVEL_MAX\tNIVEL_MIN\tCAUDAL_BASE\tGEOMETRIA"},
    {"TUBO", "ID\tNODO1\tNODO2\tLONGITUD\tDIAMETRO\tRUGOSIDAD\tCOEF_MENORES\tCOEFICIENTE_HW"},
    {"VRP", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tP_OBJETIVO"},
    {"VBP", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tCAIDA_PRESION"},
    {"VCC", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tQ_OBJETIVO"},
    {"VPG", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tALPHA\tBETA\tGAMMA"},
    {"VRC", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA\tId_Curva\t% APERTURA"},
    {"VCHEQUE", "ID\tTIPO\tPOS_VALVULA\tZ_VALVULA"},
    {"BOMBA", "ID\tH1\tH2\tH3\tQ1\tQ2\tQ3"},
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
};

static_assert(std::size(kTablas) == 42);

// Tipos de arco que comparten las unidades de diámetro, longitud y rugosidad.
const char* const kTiposArco[] = {"TUBO", "VALVULA", "VRP",    "VBP",  "VCC",
                                  "VPG",  "VRC",     "CHEQUE", "BOMBA"};

// Claves de UNIDADES y, para diámetro, longitud y rugosidad, una entrada más por
// cada tipo de arco.
std::vector<TClaveUnidad> CrearDestinos()
{
    std::vector<TClaveUnidad> destinos;
    for (const TClaveUnidad& c : TDao::ClavesUnidades())
    {
        if (std::strcmp(c.tipo, "TUBO") == 0)
        {
            for (const char* tipo : kTiposArco)
            {
                destinos.push_back({c.id, tipo, c.variable});
            }
        }
        else
        {
            destinos.push_back(c);
        }
    }
    return destinos;
}
} // namespace

TDao& TDao::GetInstance()
{
    static TDao instancia;
    return instancia;
}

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

const std::vector<TClaveUnidad>& TDao::ClavesUnidades()
{
    static const std::vector<TClaveUnidad> claves = {
        {"X", "UNION", "X"},
        {"Y", "UNION", "Y"},
        {"Z", "UNION", "Z"},
        {"DEMANDA_BASE", "NODO", "DEMANDA_BASE"},
        {"LGH", "EMBALSE", "LGH"},
        {"CONCENTRACION", "EMBALSE", "CONCENTRACION"},
        {"DIAMETRO", "TUBO", "DIAMETRO"},
        {"LONGITUD", "TUBO", "LONGITUD"},
        {"RUGOSIDAD", "TUBO", "RUGOSIDAD"},
        {"P_OBJETIVO", "VRP", "P_OBJETIVO"},
        {"CAIDA_PRESION", "VBP", "CAIDA_PRESION"},
        {"Q_OBJETIVO", "VCC", "Q_OBJETIVO"},
        {"ALPHA", "VPG", "ALPHA"},
        {"BETA", "VPG", "BETA"},
        {"GAMMA", "VPG", "GAMMA"},
        {"H1", "BOMBA", "H1"},
        {"H2", "BOMBA", "H2"},
        {"H3", "BOMBA", "H3"},
        {"Q1", "BOMBA", "Q1"},
        {"Q2", "BOMBA", "Q2"},
        {"Q3", "BOMBA", "Q3"},
        {"PRISMA_PLANO_ALTURA", "PRISMA_PLANO", "ALTURA"},
        {"PRISMA_PLANO_ANCHO", "PRISMA_PLANO", "ANCHO"},
        {"PRISMA_PLANO_LARGO", "PRISMA_PLANO", "LARGO"},
        {"CILINDRO_ALTURA", "CILINDRO", "ALTURA"},
        {"CILINDRO_DIAMETRO", "CILINDRO", "DIAMETRO"},
    };
    return claves;
}

std::vector<const TClaveUnidad*> TDao::DestinosUnidad(const std::string& id)
{
    static const std::vector<TClaveUnidad> destinos = CrearDestinos();
    std::vector<const TClaveUnidad*> encontrados;
    for (const TClaveUnidad& d : destinos)
    {
        if (id == d.id)
        {
            encontrados.push_back(&d);
        }
    }
    return encontrados;
}

const std::vector<std::string>& TDao::TiposArco()
{
    static const std::vector<std::string> tipos(std::begin(kTiposArco), std::end(kTiposArco));
    return tipos;
}

void TDao::CrearEsquema(TGenericDB& destino) const
{
    for (int i = 1; i <= esquema->Count(); ++i)
    {
        const auto* t = Como<TItemTabla>(esquema->En(i));
        destino.CreateTable(t->GetID(), t->GetColumnas());
    }
}

void TDao::SaveToTextFile(const std::string& archivo, const TContenidoRed& contenido)
{
    try
    {
        // El almacén nuevo se arma entero en memoria; el archivo sólo se toca al
        // final, a través de un temporal que lo sustituye.
        auto nueva = fabricaTexto.CreateDB("\t", TAppendListFactory::GetInstance());
        static_cast<TPlainTextConcreteDB&>(*nueva).ConnectVacia(archivo);
        CrearEsquema(*nueva);
        TEscritorRed(*nueva, contenido).Escribir();
        nueva->Save();
        db = std::move(nueva);
        tablas.clear();
        for (int i = 1; i <= esquema->Count(); ++i)
        {
            tablas.insert(esquema->En(i)->GetID());
        }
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
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDao.LoadFromTextFile] No se pudo leer el archivo " + archivo);
    }
}

TGenericDB& TDao::Base() const
{
    if (!db)
    {
        throw TExcepcion("[TDao] No hay ningún archivo de red abierto");
    }
    return *db;
}

bool TDao::ExisteTabla(const std::string& tabla) const
{
    return tablas.contains(tabla);
}

std::unique_ptr<TGenericMatrix> TDao::GetTabla(const std::string& tabla) const
{
    if (!ExisteTabla(tabla))
    {
        throw TExcepcion("La tabla " + tabla + " No esta en la Base de Datos");
    }
    return Base().SelectAll(tabla);
}

int TDao::LineaDeFila(const std::string& tabla, int fila) const
{
    return db ? db->LineaDeFila(tabla, fila) : 0;
}

void TDao::DropTable(const std::string& tabla)
{
    try
    {
        if (ExisteTabla(tabla))
        {
            Base().DropTable(tabla);
            tablas.erase(tabla);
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
    auto tablasAnteriores = tablas;
    try
    {
        LoadFromTextFile(archivo);
        auto documento = std::make_unique<TDocumentoRed>();
        TLectorRed(*this, *documento).CargarRed();
        return documento;
    }
    catch (...)
    {
        db = std::move(anterior);
        tablas = std::move(tablasAnteriores);
        throw;
    }
}
