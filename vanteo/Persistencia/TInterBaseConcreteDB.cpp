/*
 * Runs the SQL database operations on an embedded Firebird engine through its object interface.
 * Every value travels as UTF8 varchar text: TMensaje lays out input and output buffers whose
 * fields the engine converts to and from each column's real type. TCursorFirebird runs a prepared
 * query and yields rows as strings. TSentencia keeps a prepared statement for repeated execution,
 * cached per table by Insertar. Data work shares one lazily started transaction until Confirmar
 * commits it, while Comando commits each statement in its own transaction; engine failures become
 * TExcepcion with the engine's text.
 */
#include "Persistencia/TInterBaseConcreteDB.h"

#include "Comun/Excepciones.h"
#include "Persistencia/TIBQueryMatrix.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <firebird/Interface.h>

namespace
{
namespace fb = Firebird;

// SQL dialect passed to every prepare and execute and fixed when a database is created.
constexpr unsigned kDialecto = 3;
constexpr unsigned kUtf8 = 4; // juego de caracteres UTF8 de Firebird
// Bytes de un varchar(255) en UTF8 y del texto más largo que se pide al cliente.
constexpr unsigned kBytesTexto = 4 * TSQLConcreteDB::kMaxCaracteres;
// Upper bound applied by Salida to the byte length requested for any output field.
constexpr unsigned kBytesMaximo = 32765;

// The master interface is fetched once, on first call, and shared by every helper in this file.
fb::IMaster* Maestro()
{
    static fb::IMaster* const maestro = fb::fb_get_master_interface();
    return maestro;
}

// Formats an engine status vector into readable text for exception messages.
std::string TextoDe(fb::IStatus* estado)
{
    std::array<char, 4096> texto{};
    const unsigned n =
        Maestro()->getUtilInterface()->formatStatus(texto.data(), texto.size() - 1, estado);
    // The buffer keeps its last byte zero, so strlen stops inside it; the min keeps the result
    // within what formatStatus reported as written.
    return std::string(texto.data(), std::min<std::size_t>(n, std::strlen(texto.data())));
}

// Ejecuta una llamada al cliente: su fallo pasa a TExcepcion con el texto del motor.
template <class F> auto Cliente(F&& f) -> decltype(f())
{
    // Only Firebird::FbException is translated; any other exception, including TExcepcion thrown
    // inside f, passes through unchanged.
    try
    {
        return f();
    }
    catch (const fb::FbException& e)
    {
        throw TExcepcion(TextoDe(e.getStatus()));
    }
}

// Estado de las llamadas: un fallo lanza Firebird::FbException.
class TEstado
{
public:
    // ThrowStatusWrapper makes every call that receives Get() throw FbException on error instead
    // of returning a failed status.
    TEstado()
        : envoltorio(Maestro()->getStatus())
    {
    }

    // Copying is deleted below because two copies would dispose the same status twice.
    ~TEstado() { envoltorio.dispose(); }

    TEstado(const TEstado&) = delete;
    TEstado& operator=(const TEstado&) = delete;

    fb::ThrowStatusWrapper* Get() { return &envoltorio; }

private:
    fb::ThrowStatusWrapper envoltorio;
};

// Cierre de lo que sólo queda soltar: un fallo al cerrar suelta el objeto igual.
template <class T, class F> void CerrarOSoltar(T*& objeto, F&& cerrar) noexcept
{
    // A null pointer means the object was already closed or never opened, so nothing is done.
    if (objeto == nullptr)
    {
        return;
    }
    // CheckStatusWrapper only records errors, so a failing close cannot throw out of this noexcept
    // function.
    fb::CheckStatusWrapper estado(Maestro()->getStatus());
    cerrar(objeto, &estado);
    // A successful close, free, detach or rollback already releases the interface; only when it
    // fails must the reference be dropped by hand.
    if (estado.getState() & fb::IStatus::STATE_ERRORS)
    {
        objeto->release();
    }
    estado.dispose();
    // Nulling the caller's pointer makes a second call, such as from a destructor after an
    // explicit close, a no-op.
    objeto = nullptr;
}

struct TSoltarMetadatos
{
    void operator()(fb::IMessageMetadata* m) const noexcept { m->release(); }
};

using TMetadatos = std::unique_ptr<fb::IMessageMetadata, TSoltarMetadatos>;

// Mensaje de entrada o de salida de una sentencia con todos sus campos como
// varchar UTF8 (el motor convierte desde y hacia el tipo de cada columna).
class TMensaje
{
public:
    TMensaje() = default;

    // n parámetros de texto.
    static TMensaje Entrada(unsigned n)
    {
        TMensaje m;
        // With no parameters the message stays empty: Meta() and Datos() return null and Campos()
        // is 0.
        if (n == 0)
        {
            return m;
        }
        TEstado st;
        fb::IMetadataBuilder* b = Maestro()->getMetadataBuilder(st.Get(), n);
        try
        {
            for (unsigned i = 0; i < n; ++i)
            {
                // The low bit of a Firebird type code marks the field as nullable, so each
                // parameter is a nullable varchar.
                b->setType(st.Get(), i, SQL_VARYING + 1);
                b->setCharSet(st.Get(), i, kUtf8);
                b->setLength(st.Get(), i, kBytesTexto);
            }
            m.meta.reset(b->getMetadata(st.Get()));
        }
        catch (...)
        {
            // The builder is released on both paths; the metadata it produced is held by m.meta.
            b->release();
            throw;
        }
        b->release();
        // Disponer must follow the metadata, since the buffer size and field offsets come from it.
        m.Disponer();
        return m;
    }

    // Las columnas del resultado de la sentencia, como texto.
    static TMensaje Salida(fb::IStatement& sentencia, std::vector<std::string>& nombres)
    {
        TEstado st;
        // Builds from the statement's own output layout so column names and count match the query.
        TMetadatos original(sentencia.getOutputMetadata(st.Get()));
        const unsigned n = original->getCount(st.Get());
        TMensaje m;
        if (n == 0)
        {
            return m;
        }
        fb::IMetadataBuilder* b = original->getBuilder(st.Get());
        try
        {
            for (unsigned i = 0; i < n; ++i)
            {
                nombres.emplace_back(original->getAlias(st.Get(), i));
                // Clearing the nullable bit lets the type be compared with SQL_VARYING and
                // SQL_TEXT.
                const unsigned tipo = original->getType(st.Get(), i) & ~1u;
                const unsigned bytes = original->getLength(st.Get(), i);
                const bool esTexto = tipo == SQL_VARYING || tipo == SQL_TEXT;
                // Every column, numeric or date included, is requested as nullable UTF8 varchar
                // with no subtype or scale, so the engine returns its text form.
                b->setType(st.Get(), i, SQL_VARYING + 1);
                b->setSubType(st.Get(), i, 0);
                b->setScale(st.Get(), i, 0);
                b->setCharSet(st.Get(), i, kUtf8);
                // Text columns get four times their byte length, at least kBytesTexto; other types
                // get kBytesTexto. Example: a text column of 10000 bytes asks 40000, capped to
                // 32765.
                b->setLength(st.Get(), i,
                             std::min(kBytesMaximo,
                                      esTexto ? std::max(kBytesTexto, 4 * bytes) : kBytesTexto));
            }
            m.meta.reset(b->getMetadata(st.Get()));
        }
        catch (...)
        {
            b->release();
            throw;
        }
        b->release();
        m.Disponer();
        return m;
    }

    fb::IMessageMetadata* Meta() const { return meta.get(); }

    // Null for a message without fields, which tells the engine that no data buffer is passed.
    unsigned char* Datos() { return datos.empty() ? nullptr : datos.data(); }

    unsigned Campos() const { return static_cast<unsigned>(campos.size()); }

    // Expects at least as many values as fields. Each field is written as a zero null indicator,
    // then a two-byte length, then the bytes, so no parameter is ever sent as NULL.
    void Poner(const std::vector<std::string>& valores)
    {
        for (std::size_t i = 0; i < campos.size(); ++i)
        {
            const TCampo& c = campos[i];
            const std::string& v = valores[i];
            // The limit is in bytes, not characters, so a UTF8 text with multibyte characters
            // fills it sooner.
            if (v.size() > c.bytes)
            {
                throw TExcepcion("El valor " + std::to_string(i + 1) + " tiene "
                                 + std::to_string(v.size()) + " bytes y caben "
                                 + std::to_string(c.bytes));
            }
            const short nulo = 0;
            const auto largo = static_cast<unsigned short>(v.size());
            std::memcpy(&datos[c.nulo], &nulo, sizeof nulo);
            std::memcpy(&datos[c.desplazamiento], &largo, sizeof largo);
            std::memcpy(&datos[c.desplazamiento + sizeof largo], v.data(), v.size());
        }
    }

    // Resizes the row to the column count and reuses the caller's strings.
    void Leer(std::vector<std::string>& fila) const
    {
        fila.resize(campos.size());
        for (std::size_t i = 0; i < campos.size(); ++i)
        {
            const TCampo& c = campos[i];
            short nulo = 0;
            unsigned short largo = 0;
            std::memcpy(&nulo, &datos[c.nulo], sizeof nulo);
            std::memcpy(&largo, &datos[c.desplazamiento], sizeof largo);
            // A NULL column is returned as an empty string, indistinguishable from an empty text.
            if (nulo != 0)
            {
                fila[i].clear();
            }
            else
            {
                const auto* p =
                    reinterpret_cast<const char*>(&datos[c.desplazamiento + sizeof largo]);
                // The length read from the buffer is clamped to the field's declared bytes so a
                // bad length cannot read past the field.
                fila[i].assign(p, std::min<unsigned>(largo, c.bytes));
            }
        }
    }

private:
    struct TCampo
    {
        unsigned desplazamiento;
        unsigned nulo;
        unsigned bytes;
    };

    // Allocates a zeroed buffer of the message length and records, per field, where its data and
    // null indicator sit and how many bytes it holds.
    void Disponer()
    {
        TEstado st;
        datos.assign(meta->getMessageLength(st.Get()), 0);
        const unsigned n = meta->getCount(st.Get());
        for (unsigned i = 0; i < n; ++i)
        {
            campos.push_back({meta->getOffset(st.Get(), i), meta->getNullOffset(st.Get(), i),
                              meta->getLength(st.Get(), i)});
        }
    }

    TMetadatos meta;
    std::vector<unsigned char> datos;
    std::vector<TCampo> campos;
};

// Frees a prepared statement and nulls the pointer; a null pointer is ignored.
void LiberarSentencia(fb::IStatement*& s) noexcept
{
    CerrarOSoltar(s, [](fb::IStatement* x, fb::CheckStatusWrapper* e) { x->free(e); });
}

// Resultado de una consulta, cada columna como texto (NULL da "").
class TCursorFirebird : public TCursorSQL
{
public:
    // Prepares the query, builds its input and output messages and checks that the number of
    // values equals the number of parameters, throwing otherwise.
    TCursorFirebird(fb::IAttachment& conexion_,
                    fb::ITransaction& transaccion_,
                    std::string sql_,
                    std::vector<std::string> valores_)
        : conexion(conexion_)
        , transaccion(transaccion_)
        , sql(std::move(sql_))
        , valores(std::move(valores_))
    {
        Cliente(
            [&]
            {
                TEstado st;
                sentencia = conexion.prepare(st.Get(), &transaccion, 0, sql.c_str(), kDialecto,
                                             fb::IStatement::PREPARE_PREFETCH_METADATA);
                TMetadatos parametros(sentencia->getInputMetadata(st.Get()));
                // The parameter count comes from the prepared statement's input metadata; only the
                // count is used, since all parameters are sent as text.
                entrada = TMensaje::Entrada(parametros->getCount(st.Get()));
                salida = TMensaje::Salida(*sentencia, nombres);
            });
        if (entrada.Campos() != valores.size())
        {
            throw TExcepcion("La consulta pide " + std::to_string(entrada.Campos())
                             + " valores y recibe " + std::to_string(valores.size()));
        }
    }

    ~TCursorFirebird() override
    {
        // The open result set is closed before its statement is freed.
        CerrarResultado();
        LiberarSentencia(sentencia);
    }

    TCursorFirebird(const TCursorFirebird&) = delete;
    TCursorFirebird& operator=(const TCursorFirebird&) = delete;

    int Columnas() const override { return static_cast<int>(nombres.size()); }

    const std::string& Nombre(int c) const override
    {
        // Columns are numbered from 1; an index outside 1..Columnas() throws std::out_of_range.
        return nombres.at(static_cast<std::size_t>(c - 1));
    }

    void Ejecutar() override
    {
        // Closing any previous result first lets the same query be run again with the same values.
        CerrarResultado();
        entrada.Poner(valores);
        Cliente(
            [&]
            {
                TEstado st;
                resultado = sentencia->openCursor(st.Get(), &transaccion, entrada.Meta(),
                                                  entrada.Datos(), salida.Meta(), 0);
            });
    }

    bool Siguiente(std::vector<std::string>& fila) override
    {
        // Before Ejecutar there is no result set, so no row is returned.
        if (resultado == nullptr)
        {
            return false;
        }
        const bool hay = Cliente(
            [&]
            {
                TEstado st;
                // Any fetch result other than RESULT_OK, such as no more data, ends the iteration;
                // the result set stays open until the next Ejecutar or destruction.
                return resultado->fetchNext(st.Get(), salida.Datos()) == fb::IStatus::RESULT_OK;
            });
        if (hay)
        {
            salida.Leer(fila);
        }
        return hay;
    }

    int ContarFilas() override
    {
        // Counts by wrapping the query in a subquery with the same values, on the same
        // transaction. Example: "select a from t where b = ?" becomes "select count(*) from
        // (select a from t where b = ?) q".
        TCursorFirebird cuenta(conexion, transaccion, "select count(*) from (" + sql + ") q",
                               valores);
        cuenta.Ejecutar();
        std::vector<std::string> fila;
        if (!cuenta.Siguiente(fila) || fila.empty())
        {
            throw TExcepcion("No se pudieron contar las filas de la consulta");
        }
        // The count arrives as text like every other column and is parsed back to int.
        return std::stoi(fila.front());
    }

private:
    void CerrarResultado() noexcept
    {
        CerrarOSoltar(resultado, [](fb::IResultSet* r, fb::CheckStatusWrapper* e) { r->close(e); });
    }

    fb::IAttachment& conexion;
    fb::ITransaction& transaccion;
    std::string sql;
    std::vector<std::string> valores;
    fb::IStatement* sentencia = nullptr;
    fb::IResultSet* resultado = nullptr;
    TMensaje entrada;
    TMensaje salida;
    std::vector<std::string> nombres;
};

struct TDisponerBloque
{
    void operator()(fb::IXpbBuilder* b) const noexcept { b->dispose(); }
};

// Conexión al motor incrustado como SYSDBA (sin clave: el motor incrustado no
// la comprueba), con textos UTF8; crear fija dialecto 3, UTF8 y escrituras no
// forzadas.
fb::IAttachment* Adjuntar(const std::string& archivo, bool crear)
{
    TEstado st;
    // The connection parameter block is disposed automatically when this function returns or
    // throws.
    std::unique_ptr<fb::IXpbBuilder, TDisponerBloque> dpb(
        Maestro()->getUtilInterface()->getXpbBuilder(st.Get(), fb::IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(st.Get(), isc_dpb_user_name, "SYSDBA");
    dpb->insertString(st.Get(), isc_dpb_lc_ctype, "UTF8");
    // Sólo el motor incrustado: nunca un servidor de la máquina.
    dpb->insertString(st.Get(), isc_dpb_config, "Providers=Engine12");
    // These options only apply when creating a new file; opening an existing one keeps its own
    // settings.
    if (crear)
    {
        dpb->insertString(st.Get(), isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(st.Get(), isc_dpb_sql_dialect, kDialecto);
        dpb->insertInt(st.Get(), isc_dpb_page_size, 8192);
        dpb->insertInt(st.Get(), isc_dpb_force_write, 0);
    }
    // The dispatcher is a reference that must be released whether the attach or create succeeds or
    // fails.
    fb::IProvider* proveedor = Maestro()->getDispatcher();
    fb::IAttachment* conexion = nullptr;
    try
    {
        conexion = crear ? proveedor->createDatabase(st.Get(), archivo.c_str(),
                                                     dpb->getBufferLength(st.Get()),
                                                     dpb->getBuffer(st.Get()))
                         : proveedor->attachDatabase(st.Get(), archivo.c_str(),
                                                     dpb->getBufferLength(st.Get()),
                                                     dpb->getBuffer(st.Get()));
    }
    catch (...)
    {
        proveedor->release();
        throw;
    }
    proveedor->release();
    return conexion;
}

void Separar(fb::IAttachment*& conexion) noexcept
{
    CerrarOSoltar(conexion, [](fb::IAttachment* a, fb::CheckStatusWrapper* e) { a->detach(e); });
}
} // namespace

// Sentencia preparada con su mensaje de entrada, para repetirla con otros valores.
class TInterBaseConcreteDB::TSentencia
{
public:
    // Prepares the statement once on the given transaction and builds its input message; no output
    // message is kept, so it suits statements without a result.
    TSentencia(fb::IAttachment& conexion, fb::ITransaction& transaccion, const std::string& sql)
    {
        Cliente(
            [&]
            {
                TEstado st;
                sentencia = conexion.prepare(st.Get(), &transaccion, 0, sql.c_str(), kDialecto,
                                             fb::IStatement::PREPARE_PREFETCH_METADATA);
                TMetadatos parametros(sentencia->getInputMetadata(st.Get()));
                entrada = TMensaje::Entrada(parametros->getCount(st.Get()));
            });
    }

    ~TSentencia() { LiberarSentencia(sentencia); }

    TSentencia(const TSentencia&) = delete;
    TSentencia& operator=(const TSentencia&) = delete;

    void Ejecutar(fb::ITransaction& transaccion, const std::vector<std::string>& valores)
    {
        // The values must match the parameter count exactly, otherwise nothing is executed.
        if (entrada.Campos() != valores.size())
        {
            throw TExcepcion("La sentencia pide " + std::to_string(entrada.Campos())
                             + " valores y recibe " + std::to_string(valores.size()));
        }
        entrada.Poner(valores);
        Cliente(
            [&]
            {
                TEstado st;
                // Runs with the transaction given on each call, which may differ from the one used
                // to prepare.
                sentencia->execute(st.Get(), &transaccion, entrada.Meta(), entrada.Datos(), nullptr,
                                   nullptr);
            });
    }

private:
    fb::IStatement* sentencia = nullptr;
    TMensaje entrada;
};

// The two strings passed to the base are this class's name and the prefix for its connection
// messages.
TInterBaseConcreteDB::TInterBaseConcreteDB(std::string separadores_,
                                           const TGenericListFactory& fabrica_)
    : TSQLConcreteDB(std::move(separadores_),
                     fabrica_,
                     "TInterBaseConcreteDB",
                     "[TInterBaseConcreteDB.Connect]:")
{
}

TInterBaseConcreteDB::~TInterBaseConcreteDB()
{
    // Cerrar runs when the object is destroyed, so an open database is closed then.
    Cerrar();
}

void TInterBaseConcreteDB::CrearBaseDeDatos(const std::string& archivo)
{
    const std::string etiqueta = "[TInterBaseConcreteDB.CrearBaseDeDatos]: ";
    std::error_code ec;
    // An existing file is never overwritten; with the error_code overload a failed check counts as
    // not existing instead of throwing.
    if (std::filesystem::exists(archivo, ec))
    {
        throw TExcepcion(etiqueta + "El archivo " + archivo + " ya existe");
    }
    try
    {
        // The database is created and detached at once; Conectar must still be called to use it.
        fb::IAttachment* nueva = Cliente([&] { return Adjuntar(archivo, true); });
        Cliente(
            [&]
            {
                TEstado st;
                nueva->detach(st.Get());
            });
    }
    catch (const std::exception& e)
    {
        // A partly created file is removed before reporting; the error_code overload keeps a
        // failed removal from hiding the original error.
        std::filesystem::remove(archivo, ec);
        throw TExcepcion(etiqueta + "No se pudo crear la base de datos " + archivo + "\n"
                         + MensajeDe(e));
    }
}

void TInterBaseConcreteDB::Conectar(const std::string& archivo)
{
    try
    {
        // Only engine errors are translated here; the connection pointer stays null if the attach
        // fails.
        conexion = Adjuntar(archivo, false);
    }
    catch (const fb::FbException& e)
    {
        throw TExcepcion("No se pudo abrir el archivo como base de datos Firebird: "
                         + TextoDe(e.getStatus()));
    }
}

void TInterBaseConcreteDB::Desconectar() noexcept
{
    // Cached statements are freed first, while their transaction and connection still exist; any
    // uncommitted work is then rolled back and the connection detached.
    preparadas.clear();
    CerrarOSoltar(transaccion,
                  [](fb::ITransaction* t, fb::CheckStatusWrapper* e) { t->rollback(e); });
    Separar(conexion);
}

fb::ITransaction& TInterBaseConcreteDB::Transaccion()
{
    // The transaction is started on first use and reused by every query and insert until Confirmar
    // or Desconectar.
    if (transaccion == nullptr)
    {
        // Lectura confirmada: ve las tablas que otra transacción acaba de crear.
        transaccion = Cliente(
            [&]
            {
                TEstado st;
                std::unique_ptr<fb::IXpbBuilder, TDisponerBloque> tpb(
                    Maestro()->getUtilInterface()->getXpbBuilder(st.Get(), fb::IXpbBuilder::TPB,
                                                                 nullptr, 0));
                tpb->insertTag(st.Get(), isc_tpb_write);
                // Read-committed with record versions reads the latest committed data without
                // blocking on uncommitted versions; wait makes a lock conflict wait rather than
                // fail at once.
                tpb->insertTag(st.Get(), isc_tpb_read_committed);
                tpb->insertTag(st.Get(), isc_tpb_rec_version);
                tpb->insertTag(st.Get(), isc_tpb_wait);
                return conexion->startTransaction(st.Get(), tpb->getBufferLength(st.Get()),
                                                  tpb->getBuffer(st.Get()));
            });
    }
    return *transaccion;
}

void TInterBaseConcreteDB::Confirmar()
{
    if (transaccion != nullptr)
    {
        Cliente(
            [&]
            {
                TEstado st;
                transaccion->commit(st.Get());
            });
        // A successful commit releases the transaction, so the next Transaccion() starts a new
        // one; if commit throws, the pointer is kept.
        transaccion = nullptr;
    }
}

void TInterBaseConcreteDB::Comando(const std::string& sql)
{
    // Each command runs in its own transaction with default parameters and is committed at once,
    // so schema changes are visible to the shared read-committed transaction.
    fb::ITransaction* propia = Cliente(
        [&]
        {
            TEstado st;
            return conexion->startTransaction(st.Get(), 0, nullptr);
        });
    try
    {
        Cliente(
            [&]
            {
                TEstado st;
                conexion->execute(st.Get(), propia, 0, sql.c_str(), kDialecto, nullptr, nullptr,
                                  nullptr, nullptr);
                propia->commit(st.Get());
            });
    }
    catch (...)
    {
        // If execute or commit fails the own transaction is rolled back before the error is
        // rethrown.
        CerrarOSoltar(propia,
                      [](fb::ITransaction* t, fb::CheckStatusWrapper* e) { t->rollback(e); });
        throw;
    }
}

void TInterBaseConcreteDB::Ejecutar(const std::string& sql, const std::vector<std::string>& valores)
{
    // Prepares a fresh statement on every call and frees it on return; Transaccion() returns the
    // same transaction both times.
    TSentencia sentencia(*conexion, Transaccion(), sql);
    sentencia.Ejecutar(Transaccion(), valores);
}

void TInterBaseConcreteDB::Insertar(const std::string& tabla,
                                    const std::string& sql,
                                    const std::vector<std::string>& valores)
{
    // Statements are cached by table name only, so later calls for the same table reuse the first
    // prepared statement and their sql argument is not used.
    auto it = preparadas.find(tabla);
    if (it == preparadas.end())
    {
        it = preparadas.emplace(tabla, std::make_unique<TSentencia>(*conexion, Transaccion(), sql))
                 .first;
    }
    it->second->Ejecutar(Transaccion(), valores);
}

void TInterBaseConcreteDB::SoltarPreparadas() noexcept
{
    // Clearing the cache frees every prepared insert; the next Insertar for a table prepares
    // again.
    preparadas.clear();
}

std::unique_ptr<TCursorSQL> TInterBaseConcreteDB::Consultar(const std::string& sql,
                                                            std::vector<std::string> valores)
{
    // The cursor holds references to the connection and shared transaction, so it must not outlive
    // Desconectar or a Confirmar that ends that transaction.
    return std::make_unique<TCursorFirebird>(*conexion, Transaccion(), sql, std::move(valores));
}

std::unique_ptr<TGenericMatrix>
TInterBaseConcreteDB::Vista(std::unique_ptr<TCursorSQL> cursor) const
{
    // Wraps the cursor in a read-only matrix that now owns it.
    return std::make_unique<TIBQueryMatrix>(std::move(cursor));
}

std::string TInterBaseConcreteDB::ConsultaTablas() const
{
    // Lists user tables only, excluding system relations and views, ordered by relation id; trim
    // removes the padding of the fixed-width names.
    return "select trim(trailing from rdb$relation_name) from rdb$relations where "
           "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null order by rdb$relation_id";
}

std::string TInterBaseConcreteDB::ConsultaColumnas() const
{
    // The single parameter is the table name; columns come back in their declared position order.
    return "select trim(trailing from rdb$field_name) from rdb$relation_fields where "
           "rdb$relation_name = ? order by rdb$field_position";
}

const TInterBaseDBFactory& TInterBaseDBFactory::Instance()
{
    // Function-local static: built once on first call and shared by all callers.
    static const TInterBaseDBFactory instancia;
    return instancia;
}

std::unique_ptr<TGenericDB> TInterBaseDBFactory::CreateDB(const std::string& separadores,
                                                          const TGenericListFactory& fabrica) const
{
    // Each call returns a new, unconnected database object owned by the caller.
    return std::make_unique<TInterBaseConcreteDB>(separadores, fabrica);
}
