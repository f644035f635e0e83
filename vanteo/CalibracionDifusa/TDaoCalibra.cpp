/*
 * Keeps the calibration measurements in a tab-separated text database, and every base comes from
 * BaseNueva. The constructor starts a fresh connection and creates the four tables. Abrir loads
 * into a new base and checks each table and its column header before swapping it in. Salvar writes
 * the current store. Errors in Abrir and Salvar are rethrown with the method's tag.
 */
#include "CalibracionDifusa/TDaoCalibra.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Persistencia/TPlainTextConcreteDB.h"

namespace
{
std::unique_ptr<TPlainTextConcreteDB> BaseNueva()
{
    return std::make_unique<TPlainTextConcreteDB>("\t", TAppendListFactory::GetInstance());
}
} // namespace

const std::vector<std::pair<std::string, std::string>>& TDaoCalibra::Tablas()
{
    static const std::vector<std::pair<std::string, std::string>> tablas{
        {"PRESION", "NODO_ID\tPRESION"},
        {"CAUDAL", "ID_TUBO\tCAUDAL"},
        {"ELEMENTOS", "ID\tTIPO"},
        {"UNIDADES", "ID\tUNIDAD"},
    };
    return tablas;
}

TDaoCalibra::TDaoCalibra()
    : db(BaseNueva())
{
    // Tables are created right after connecting, so the base has the fixed schema from the start.
    db->ConnectVacia("");
    for (const auto& [tabla, columnas] : Tablas())
    {
        db->CreateTable(tabla, columnas);
    }
}

TDaoCalibra::~TDaoCalibra() = default;

TGenericDB& TDaoCalibra::GetDB()
{
    return *db;
}

void TDaoCalibra::Abrir(const std::string& archivo)
{
    try
    {
        // Loading into a separate base keeps db unchanged if any read or check throws.
        auto nueva = BaseNueva();
        nueva->Connect(archivo);
        TRammDB& almacen = nueva->Almacen();
        for (const auto& [tabla, columnas] : Tablas())
        {
            if (almacen.IndexOfTable(tabla) < 0)
            {
                throw TExcepcion("Falta la tabla " + tabla + " en el archivo " + archivo);
            }
            std::string leidas;
            // Column names are 1-based; joining them with tabs lets one string comparison check
            // both names and order against Tablas.
            for (int i = 1; i <= almacen.ColumnCount(tabla); ++i)
            {
                leidas += (i > 1 ? "\t" : "") + almacen.ColumnName(tabla, i);
            }
            if (leidas != columnas)
            {
                throw TExcepcion("Las columnas de la tabla " + tabla
                                 + " no son las esperadas en el archivo " + archivo);
            }
        }
        // Swapped in only after all four tables pass.
        db = std::move(nueva);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDaoCalibra.Abrir]:");
    }
}

void TDaoCalibra::Salvar(const std::string& archivo) const
{
    try
    {
        db->Almacen().SaveToFile(archivo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TDaoCalibra.Salvar]:");
    }
}
