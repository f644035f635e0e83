/*
 * Implements the SQL backend on a single SQLite file. It opens the file read-write without
 * creating it and wraps the whole connection in one transaction: Confirmar commits it, and
 * Desconectar rolls back whatever was not committed. Every parameter is bound as text. Queries
 * return a TCursorSQLite that owns its prepared statement and keeps copies of its SQL and
 * parameters, so it can rewind and count rows later; Vista wraps such a cursor in the read-only
 * TADOQueryMatrix. Inserts reuse one persistent prepared statement per table, kept in preparadas
 * until SoltarPreparadas or Desconectar clears it.
 */
#include "Persistencia/TAccessConcreteDB.h"

#include "Comun/Excepciones.h"
#include "Persistencia/TADOQueryMatrix.h"

#include <filesystem>
#include <sqlite3.h>

namespace
{
// A null handle means sqlite3_open_v2 could not even allocate a connection, so there is no message
// to read and a fixed text is used.
std::string Error(sqlite3* db)
{
    return db != nullptr ? sqlite3_errmsg(db) : "sin memoria para abrir la base de datos";
}

sqlite3_stmt* Preparar(sqlite3* db, const std::string& sql, unsigned banderas = 0)
{
    sqlite3_stmt* s = nullptr;
    // The byte count includes the terminating NUL of c_str(). Only the first statement in sql is
    // compiled, because the tail pointer is discarded.
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()) + 1, banderas, &s, nullptr)
        != SQLITE_OK)
    {
        // sqlite3_finalize accepts a null pointer, so this runs whether or not a statement was
        // produced.
        sqlite3_finalize(s);
        throw TExcepcion(Error(db));
    }
    return s;
}

// Enlaza los valores como texto; deben seguir vivos hasta el último paso.
void Enlazar(sqlite3* db, sqlite3_stmt* s, const std::vector<std::string>& valores)
{
    for (std::size_t i = 0; i < valores.size(); ++i)
    {
        // Parameters are numbered from 1, so valores[0] fills the first ?. SQLITE_STATIC makes
        // SQLite read the caller's buffer rather than copy it.
        if (sqlite3_bind_text(s, static_cast<int>(i) + 1, valores[i].data(),
                              static_cast<int>(valores[i].size()), SQLITE_STATIC)
            != SQLITE_OK)
        {
            throw TExcepcion(Error(db));
        }
    }
}

// Deleter for statements owned inside this file; it does the same work as the class's private
// TAccessConcreteDB::TFinalizar.
struct TFinalizarSentencia
{
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};

using TSentenciaPropia = std::unique_ptr<sqlite3_stmt, TFinalizarSentencia>;

// Resultado de una consulta; cada casilla se lee como texto (NULL da "").
class TCursorSQLite : public TCursorSQL
{
public:
    // The SQL and parameters are kept because the bound text points into valores and ContarFilas
    // recompiles sql with the same values. db, sql and valores are declared before sentencia, so
    // they are already initialized when Preparar runs in the initializer list.
    TCursorSQLite(sqlite3* db_, std::string sql_, std::vector<std::string> valores_)
        : db(db_)
        , sql(std::move(sql_))
        , valores(std::move(valores_))
        , sentencia(Preparar(db, sql))
    {
        Enlazar(db, sentencia.get(), valores);
        // Column names are fixed once the statement is prepared, so they are read once. A null
        // name becomes an empty string.
        const int n = sqlite3_column_count(sentencia.get());
        for (int c = 0; c < n; ++c)
        {
            const char* nombre = sqlite3_column_name(sentencia.get(), c);
            nombres.emplace_back(nombre != nullptr ? nombre : "");
        }
    }

    int Columnas() const override { return static_cast<int>(nombres.size()); }

    // Columns are numbered from 1. at() throws std::out_of_range for c outside 1..Columnas().
    const std::string& Nombre(int c) const override
    {
        return nombres.at(static_cast<std::size_t>(c - 1));
    }

    // Rewinds the statement so the next Siguiente starts again at the first row. sqlite3_reset
    // keeps the bindings, so the same parameters apply.
    void Ejecutar() override { sqlite3_reset(sentencia.get()); }

    // Returns false when the rows run out. Any step result other than a row, for example
    // SQLITE_BUSY after the busy timeout, throws. fila is resized to the column count and every
    // cell is overwritten, so a reused vector carries nothing over from the previous row.
    bool Siguiente(std::vector<std::string>& fila) override
    {
        const int rc = sqlite3_step(sentencia.get());
        if (rc == SQLITE_DONE)
        {
            return false;
        }
        if (rc != SQLITE_ROW)
        {
            throw TExcepcion(Error(db));
        }
        fila.resize(nombres.size());
        for (std::size_t c = 0; c < nombres.size(); ++c)
        {
            const int i = static_cast<int>(c);
            const auto* texto =
                reinterpret_cast<const char*>(sqlite3_column_text(sentencia.get(), i));
            // SQL NULL gives a null pointer and becomes an empty string, which cannot be told
            // apart from stored empty text.
            if (texto == nullptr)
            {
                fila[c].clear();
            }
            else
            {
                // The byte count is read after sqlite3_column_text, so it measures the text just
                // produced; embedded NULs are kept.
                fila[c].assign(texto,
                               static_cast<std::size_t>(sqlite3_column_bytes(sentencia.get(), i)));
            }
        }
        return true;
    }

    // Counts on a separate statement bound with the same parameters, so the main cursor's position
    // is untouched. For example, "select ID from NODO" becomes "select count(*) from (select ID
    // from NODO)".
    int ContarFilas() override
    {
        TSentenciaPropia cuenta(Preparar(db, "select count(*) from (" + sql + ")"));
        Enlazar(db, cuenta.get(), valores);
        if (sqlite3_step(cuenta.get()) != SQLITE_ROW)
        {
            throw TExcepcion(Error(db));
        }
        return sqlite3_column_int(cuenta.get(), 0);
    }

private:
    // The connection is not owned: the cursor never closes it.
    sqlite3* db;
    std::string sql;
    std::vector<std::string> valores;
    // Declared after valores, so it is destroyed first, while the text it was bound to still
    // exists.
    TSentenciaPropia sentencia;
    std::vector<std::string> nombres;
};
} // namespace

// Defined out of line so the header only needs a forward declaration of sqlite3_stmt.
void TAccessConcreteDB::TFinalizar::operator()(sqlite3_stmt* s) const noexcept
{
    sqlite3_finalize(s);
}

TAccessConcreteDB::TAccessConcreteDB(std::string separadores_, const TGenericListFactory& fabrica_)
    : TSQLConcreteDB(
        std::move(separadores_), fabrica_, "TAccessConcreteDB", "[AccessConcreteDB.Connect]:")
{
}

TAccessConcreteDB::~TAccessConcreteDB()
{
    Cerrar();
}

// Refuses an existing path, then creates the file, stamps its header and closes it. On any failure
// the partial file is removed before throwing. Because exists() reports errors through ec, a path
// that cannot be checked counts as absent.
void TAccessConcreteDB::CrearBaseDeDatos(const std::string& archivo)
{
    const std::string etiqueta = "[TAccessConcreteDB.CrearBaseDeDatos]: ";
    std::error_code ec;
    if (std::filesystem::exists(archivo, ec))
    {
        throw TExcepcion(etiqueta + "El archivo " + archivo + " ya existe");
    }
    sqlite3* nueva = nullptr;
    int rc = sqlite3_open_v2(archivo.c_str(), &nueva, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // Un archivo recién creado queda vacío hasta la primera escritura: la marca
    // de la aplicación en la cabecera lo deja ya como base de datos.
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_exec(nueva, "PRAGMA application_id = 1447974980", nullptr, nullptr, nullptr);
    }
    // The message is read before closing, since the handle is gone afterwards. If only the close
    // fails, the exception carries no SQLite detail.
    const std::string error = rc == SQLITE_OK ? std::string() : Error(nueva);
    if (sqlite3_close(nueva) != SQLITE_OK && rc == SQLITE_OK)
    {
        rc = SQLITE_ERROR;
    }
    if (rc != SQLITE_OK)
    {
        // The removal's own error is ignored, so the exception raised is the creation failure.
        std::filesystem::remove(archivo, ec);
        throw TExcepcion(etiqueta + "No se pudo crear la base de datos " + archivo + "\n" + error);
    }
}

// Opens the file, sets the lock wait, probes the file with a read, and begins the transaction that
// lasts for the whole connection.
void TAccessConcreteDB::Conectar(const std::string& archivo)
{
    // Sin SQLITE_OPEN_CREATE: un archivo que falta no se crea vacío.
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        // db can hold a handle even when opening fails, which is why the message is read from it.
        throw TExcepcion(Error(db));
    }
    // A locked database is retried for up to 5000 ms before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(db, 5000);
    // Un archivo que no es de SQLite sólo se nota al leerlo.
    const int rc =
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB)
    {
        throw TExcepcion("El archivo no es una base de datos SQLite (" + Error(db) + ")");
    }
    if (rc != SQLITE_OK)
    {
        throw TExcepcion(Error(db));
    }
    // enTransaccion is set only after begin succeeds, so a failed begin leaves nothing to roll
    // back.
    Comando("begin");
    enTransaccion = true;
}

void TAccessConcreteDB::Desconectar() noexcept
{
    // Cached inserts are finalized first, because their statements belong to db.
    preparadas.clear();
    if (db != nullptr)
    {
        if (enTransaccion)
        {
            // Rolls back work not passed through Confirmar. Errors are ignored because the method
            // is noexcept.
            sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        }
        // sqlite3_close_v2 postpones the real close until any statements still alive, such as open
        // cursors, are finalized.
        sqlite3_close_v2(db);
        db = nullptr;
    }
    enTransaccion = false;
}

// Commits once. If commit throws, enTransaccion stays true and Desconectar rolls back. After a
// commit no new transaction is begun, so later statements run in autocommit mode.
void TAccessConcreteDB::Confirmar()
{
    if (enTransaccion)
    {
        Comando("commit");
        enTransaccion = false;
    }
}

// Runs parameterless SQL, which may contain several statements, through sqlite3_exec. SQLite's own
// message is preferred; it is copied and then freed before the throw. sqlite3_free accepts null.
void TAccessConcreteDB::Comando(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        const std::string texto = error != nullptr ? error : Error(db);
        sqlite3_free(error);
        throw TExcepcion(texto);
    }
}

// Only statements that finish in one step, such as DDL or updates, succeed here. TSentenciaPropia
// finalizes the statement on every path.
void TAccessConcreteDB::Ejecutar(const std::string& sql, const std::vector<std::string>& valores)
{
    TSentenciaPropia s(Preparar(db, sql));
    Enlazar(db, s.get(), valores);
    if (sqlite3_step(s.get()) != SQLITE_DONE)
    {
        throw TExcepcion(Error(db));
    }
}

// The cache is keyed by table name only. The sql from the first call for a table is compiled and
// reused, so callers must pass the same sql for that table on every call.
void TAccessConcreteDB::Insertar(const std::string& tabla,
                                 const std::string& sql,
                                 const std::vector<std::string>& valores)
{
    auto it = preparadas.find(tabla);
    if (it == preparadas.end())
    {
        it = preparadas.emplace(tabla, TSentencia(Preparar(db, sql, SQLITE_PREPARE_PERSISTENT)))
                 .first;
    }
    sqlite3_stmt* s = it->second.get();
    Enlazar(db, s, valores);
    const int rc = sqlite3_step(s);
    // The error text is read before sqlite3_reset runs. Resetting even after a failure leaves the
    // cached statement ready for the next row.
    const std::string error = rc == SQLITE_DONE ? std::string() : Error(db);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
    {
        throw TExcepcion(error);
    }
}

// The next Insertar for any table prepares its statement again.
void TAccessConcreteDB::SoltarPreparadas() noexcept
{
    preparadas.clear();
}

// The cursor compiles and binds at construction, so SQL errors surface here rather than at the
// first Siguiente.
std::unique_ptr<TCursorSQL> TAccessConcreteDB::Consultar(const std::string& sql,
                                                         std::vector<std::string> valores)
{
    return std::make_unique<TCursorSQLite>(db, sql, std::move(valores));
}

std::unique_ptr<TGenericMatrix> TAccessConcreteDB::Vista(std::unique_ptr<TCursorSQL> cursor) const
{
    return std::make_unique<TADOQueryMatrix>(std::move(cursor));
}

std::string TAccessConcreteDB::ConsultaTablas() const
{
    // Tables come in rowid order, that is, creation order. The underscore is escaped because LIKE
    // treats _ as any single character, so an unescaped pattern would also hide a table named
    // "sqliteXfoo".
    return "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' "
           "escape '\\' order by rowid";
}

std::string TAccessConcreteDB::ConsultaColumnas() const
{
    // Column names in declaration order; the table name is the single bound parameter.
    return "select name from pragma_table_info(?) order by cid";
}

const TAccessDBFactory& TAccessDBFactory::Instance()
{
    // Built once, on the first call.
    static const TAccessDBFactory instancia;
    return instancia;
}

std::unique_ptr<TGenericDB> TAccessDBFactory::CreateDB(const std::string& separadores,
                                                       const TGenericListFactory& fabrica) const
{
    return std::make_unique<TAccessConcreteDB>(separadores, fabrica);
}
