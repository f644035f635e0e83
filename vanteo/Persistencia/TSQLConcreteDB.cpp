/*
 * Turns the generic table operations into SQL text and hands it to the client hooks that a derived
 * class supplies, wrapping each client failure in a TExcepcion that names the class, the operation
 * and the statement. Most public operations first check the connection flag, split their text
 * arguments into symbols with the shared separators, quote table and column names and bind values
 * as parameters. Inserts reuse a per-table cache of column names and statement text, which is
 * dropped before any table definition change and on close. Save ends the connection on success and
 * on failure, so Connect must be called again before further work.
 */
#include "Persistencia/TSQLConcreteDB.h"

#include "Comun/Excepciones.h"
#include "Comun/TItem.h"
#include "Comun/TListFactory.h"
#include "Comun/TTokenizer.h"
#include "Persistencia/TRAMMMatrix.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Only these five operators may reach the statement text, since Condicion pastes the operator
// itself while binding the value.
bool EsOperador(const std::string& o)
{
    return o == "=" || o == ">" || o == ">=" || o == "<" || o == "<=";
}

// Principio de un valor para los mensajes.
std::string Principio(const std::string& valor)
{
    constexpr std::size_t kMostrar = 40;
    if (valor.size() <= kMostrar)
    {
        return valor;
    }
    // valor[corte] is the first excluded byte; if it is a continuation byte, the loop backs up to
    // the lead byte of that character so the whole character is dropped, e.g. a two-byte letter at
    // bytes 39 and 40 moves the cut to 39.
    std::size_t corte = kMostrar;
    // No se corta un carácter UTF-8 por la mitad.
    while (corte > 0 && (static_cast<unsigned char>(valor[corte]) & 0xC0) == 0x80)
    {
        --corte;
    }
    return valor.substr(0, corte) + "...";
}
} // namespace

TSQLConcreteDB::TSQLConcreteDB(std::string separadores_,
                               const TGenericListFactory& fabrica_,
                               std::string clase_,
                               std::string etiquetaConexion_)
    : TGenericDB(std::move(separadores_), fabrica_)
    , clase(std::move(clase_))
    , etiquetaConexion(std::move(etiquetaConexion_))
{
}

std::string TSQLConcreteDB::Identificador(const std::string& nombre)
{
    std::string texto = "\"";
    for (const char c : nombre)
    {
        texto += c;
        if (c == '"')
        {
            texto += '"';
        }
    }
    return texto + "\"";
}

std::size_t TSQLConcreteDB::Caracteres(const std::string& texto)
{
    return static_cast<std::size_t>(
        std::count_if(texto.begin(), texto.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> TSQLConcreteDB::Simbolos(const std::string& texto) const
{
    // Splits in exact mode with the separators held by the base class, so empty values keep their
    // position.
    return TTokenizer(texto, TTokenizer::Modo::Exacto, separadores).Tokens();
}

void TSQLConcreteDB::Conexion(const char* operacion) const
{
    if (!conectada)
    {
        throw TExcepcion("[" + clase + "." + operacion + "]: La base de datos no está conectada");
    }
}

void TSQLConcreteDB::FalloSentencia(const char* operacion, const std::string& sql) const
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        throw TExcepcion("[" + clase + "." + operacion + "]:\n\rConsulta: \n\r" + sql
                         + "\n\rMensaje: " + MensajeDe(e));
    }
}

void TSQLConcreteDB::Cerrar() noexcept
{
    // Does nothing when not connected, so repeated calls are harmless. The cache is cleared and
    // prepared statements are released before the client disconnects, and Desconectar undoes any
    // pending changes.
    if (conectada)
    {
        inserciones.clear();
        SoltarPreparadas();
        Desconectar();
        conectada = false;
    }
}

void TSQLConcreteDB::Connect(const std::string& argumento)
{
    // Any earlier connection is closed first, undoing its uncommitted changes.
    Cerrar();
    // Sólo el archivo: usuario y clave no valen nada aquí y nunca se muestran.
    const auto simbolos = Simbolos(argumento);
    // Only the first symbol is kept; an empty argument leaves the file name empty and fails just
    // below.
    const std::string archivo = simbolos.empty() ? std::string() : simbolos.front();
    try
    {
        // The error_code overloads do not throw; a path that cannot be checked reports false and
        // is treated as missing.
        std::error_code ec;
        if (archivo.empty())
        {
            throw TExcepcion("No se indicó el archivo de la base de datos");
        }
        if (!std::filesystem::exists(archivo, ec))
        {
            throw TExcepcion("El archivo no existe");
        }
        if (!std::filesystem::is_regular_file(archivo, ec))
        {
            throw TExcepcion("La ruta no es un archivo");
        }
        Conectar(archivo);
        conectada = true;
    }
    catch (const std::exception& e)
    {
        // Desconectar runs even when Conectar failed partway, and conectada stays false; the
        // message shows only the file, never the other symbols.
        Desconectar();
        throw TExcepcion(etiquetaConexion + " " + MensajeDe(e) + "\n\rConnectionString: " + archivo
                         + "\n\rNo se pudo establecer la conexion a DB");
    }
}

void TSQLConcreteDB::Save()
{
    Conexion("Save");
    try
    {
        // On failure the connection is closed, undoing pending changes, before the error is
        // relabelled; on success it is closed too, so each Save ends the connection.
        Confirmar();
    }
    catch (...)
    {
        Cerrar();
        RelanzarConEtiqueta("[" + clase + ".Save]:", "\n\r");
    }
    Cerrar();
}

void TSQLConcreteDB::ComandoDefinicion(const std::string& sql)
{
    Conexion("Command");
    // Una sentencia preparada sobre una tabla cuya definición cambia no sirve.
    inserciones.clear();
    SoltarPreparadas();
    try
    {
        Comando(sql);
    }
    catch (const std::exception& e)
    {
        throw TExcepcion("[" + clase + ".Command]:\n\r" + MensajeDe(e)
                         + "\n\rNo se pudo ejecutar el comando:\n\r" + sql);
    }
}

void TSQLConcreteDB::CreateTable(const std::string& tabla, const std::string& columnas)
{
    // Example: table t with columns a and b gives create table "t"( "a" varchar(255), "b"
    // varchar(255)), the last column without a trailing comma.
    std::string sql = "create table " + Identificador(tabla) + "( ";
    const auto nombres = Simbolos(columnas);
    for (std::size_t i = 0; i < nombres.size(); ++i)
    {
        sql += Identificador(nombres[i])
               + (i + 1 < nombres.size() ? " varchar(255), " : " varchar(255)");
    }
    ComandoDefinicion(sql + ")");
}

void TSQLConcreteDB::DropTable(const std::string& tabla)
{
    ComandoDefinicion("drop table " + Identificador(tabla));
}

void TSQLConcreteDB::AddColumn(const std::string& tabla, const std::string& columna)
{
    ComandoDefinicion("alter table " + Identificador(tabla) + " add " + Identificador(columna)
                      + " varchar(255)");
}

std::vector<std::string> TSQLConcreteDB::Nombres(const std::string& sql,
                                                 std::vector<std::string> valores)
{
    // Runs a query whose first column holds names and collects one name per row; a row with no
    // columns yields an empty name.
    std::vector<std::string> nombres;
    std::vector<std::string> fila;
    auto cursor = Consultar(sql, std::move(valores));
    cursor->Ejecutar();
    while (cursor->Siguiente(fila))
    {
        nombres.push_back(fila.empty() ? std::string() : fila.front());
    }
    return nombres;
}

std::unique_ptr<TGenericLista> TSQLConcreteDB::GetTables()
{
    Conexion("GetTables");
    // The list is created before querying; if the query fails, FalloSentencia throws and the list
    // is destroyed with it.
    auto lista = fabrica.NewList();
    try
    {
        for (std::string& nombre : Nombres(ConsultaTablas(), {}))
        {
            lista->Add(std::make_unique<TItem>(std::move(nombre)));
        }
    }
    catch (...)
    {
        FalloSentencia("GetTables", ConsultaTablas());
    }
    return lista;
}

std::unique_ptr<TGenericLista> TSQLConcreteDB::GetColumns(const std::string& tabla)
{
    Conexion("GetColumns");
    auto lista = fabrica.NewList();
    try
    {
        // The table name is the single bound parameter of ConsultaColumnas, so it is never pasted
        // into the query.
        for (std::string& nombre : Nombres(ConsultaColumnas(), {tabla}))
        {
            lista->Add(std::make_unique<TItem>(std::move(nombre)));
        }
    }
    catch (...)
    {
        FalloSentencia("GetColumns", ConsultaColumnas());
    }
    return lista;
}

void TSQLConcreteDB::ComprobarLongitud(const char* operacion,
                                       const std::string& tabla,
                                       const std::string& columna,
                                       const std::string& valor) const
{
    // Sólo un valor largo en bytes puede serlo en caracteres.
    if (valor.size() <= static_cast<std::size_t>(kMaxCaracteres))
    {
        return;
    }
    // Reached only for values over 255 bytes: 300 bytes of two-byte letters count 150 characters
    // and pass, while 300 one-byte characters are rejected with the start of the value in the
    // message.
    const std::size_t n = Caracteres(valor);
    if (n > static_cast<std::size_t>(kMaxCaracteres))
    {
        throw TExcepcion("[" + clase + "." + operacion + "]:\n\rEl valor de la columna " + columna
                         + " de la tabla " + tabla + " tiene " + std::to_string(n)
                         + " caracteres y caben " + std::to_string(kMaxCaracteres) + ":\n\r"
                         + Principio(valor));
    }
}

void TSQLConcreteDB::InsertRow(const std::string& tabla, const std::string& valores)
{
    // Exact splitting means two adjacent separators yield an empty value in that position instead
    // of shifting the later values left.
    InsertRowValores(tabla, Simbolos(valores));
}

void TSQLConcreteDB::InsertRowValores(const std::string& tabla,
                                      const std::vector<std::string>& valores)
{
    Conexion("InsertRow");
    // The cache is keyed by the exact table name; a miss queries the columns once and builds the
    // statement.
    auto it = inserciones.find(tabla);
    if (it == inserciones.end())
    {
        TInsercion nueva;
        try
        {
            nueva.columnas = Nombres(ConsultaColumnas(), {tabla});
        }
        catch (...)
        {
            FalloSentencia("InsertRow", ConsultaColumnas());
        }
        // No column rows means the client does not know the table.
        if (nueva.columnas.empty())
        {
            throw TExcepcion("[" + clase + ".InsertRow]\nLa tabla " + tabla + " NO esta definida");
        }
        nueva.sql = "insert into " + Identificador(tabla) + " values(";
        // One placeholder per column: three columns give insert into "t" values(?, ?, ?).
        for (std::size_t i = 0; i < nueva.columnas.size(); ++i)
        {
            nueva.sql += i == 0 ? "?" : ", ?";
        }
        nueva.sql += ")";
        it = inserciones.emplace(tabla, std::move(nueva)).first;
    }
    const TInsercion& insercion = it->second;
    const std::size_t n = insercion.columnas.size();
    // Fewer values than columns is an error; more are allowed and the extra ones are dropped
    // below.
    if (valores.size() < n)
    {
        throw TExcepcion("[" + clase + ".InsertRow]:\n\rLa tabla " + tabla + " tiene "
                         + std::to_string(n) + " columnas y la fila trae "
                         + std::to_string(valores.size()) + " valores");
    }
    // Every kept value is checked before anything is sent, so nothing reaches the client when one
    // is too long.
    for (std::size_t i = 0; i < n; ++i)
    {
        ComprobarLongitud("InsertRow", tabla, insercion.columnas[i], valores[i]);
    }
    try
    {
        // Los valores de más no se guardan, como en el almacén de texto.
        if (valores.size() == n)
        {
            // A trimmed copy is built only when there are extra values.
            Insertar(tabla, insercion.sql, valores);
        }
        else
        {
            Insertar(tabla, insercion.sql,
                     std::vector<std::string>(valores.begin(),
                                              valores.begin() + static_cast<std::ptrdiff_t>(n)));
        }
    }
    catch (...)
    {
        FalloSentencia("InsertRow", insercion.sql);
    }
}

std::string TSQLConcreteDB::Condicion(const char* operacion,
                                      const std::string& tabla,
                                      const std::string& campos,
                                      const std::string& operadores,
                                      const std::string& valores,
                                      std::vector<std::string>& parametros) const
{
    const auto f = Simbolos(campos);
    const auto o = Simbolos(operadores);
    const auto v = Simbolos(valores);
    // The three lists must have equal counts; the message shows all three.
    if (f.size() != o.size() || f.size() != v.size())
    {
        throw TExcepcion("[" + clase + "." + operacion + "]: \n\rFields,Operators y Values deben "
                         + "\n\rla misma cantidad de tokens\n\r" + std::to_string(f.size()) + "\n\r"
                         + std::to_string(o.size()) + "\n\r" + std::to_string(v.size()) + "\n\r");
    }
    std::string sql;
    // Example: fields a and b, operators = and >, values 1 and 2 give ` where "a" = ? and "b" > ?`
    // with 1 and 2 appended after any values already in parametros. Empty lists give an empty
    // string, so no where clause at all.
    for (std::size_t i = 0; i < f.size(); ++i)
    {
        if (!EsOperador(o[i]))
        {
            throw TExcepcion("[" + clase + "." + operacion + "]: El operador " + o[i]
                             + " NO está definido.");
        }
        ComprobarLongitud(operacion, tabla, f[i], v[i]);
        sql += (i == 0 ? " where " : " and ") + Identificador(f[i]) + " " + o[i] + " ?";
        parametros.push_back(v[i]);
    }
    return sql;
}

void TSQLConcreteDB::DeleteRow(const std::string& tabla,
                               const std::string& campos,
                               const std::string& operadores,
                               const std::string& valores)
{
    Conexion("DeleteRow");
    std::vector<std::string> parametros;
    // With an empty condition the statement has no where clause and deletes every row of the
    // table.
    const std::string sql =
        "delete from " + Identificador(tabla)
        + Condicion("DeleteRow", tabla, campos, operadores, valores, parametros);
    try
    {
        Ejecutar(sql, parametros);
    }
    catch (...)
    {
        FalloSentencia("DeleteRow", sql);
    }
}

void TSQLConcreteDB::UpdateRow(const std::string& tabla,
                               const std::string& camposWhere,
                               const std::string& operadoresWhere,
                               const std::string& valoresWhere,
                               const std::string& camposSet,
                               const std::string& valoresSet)
{
    Conexion("UpdateRow");
    const auto campos = Simbolos(camposSet);
    const auto valores = Simbolos(valoresSet);
    if (campos.size() != valores.size())
    {
        throw TExcepcion("[" + clase + ".UpdateRow]: \n\rFields y Values deben "
                         + "\n\rla misma cantidad de tokens\n\r" + std::to_string(campos.size())
                         + "\n\r" + std::to_string(valores.size()) + "\n\r");
    }
    std::vector<std::string> parametros;
    // Set values go into parametros before Condicion appends the condition values, matching the
    // order of the placeholders in the text.
    std::string sql = "update " + Identificador(tabla) + " set ";
    for (std::size_t i = 0; i < campos.size(); ++i)
    {
        ComprobarLongitud("UpdateRow", tabla, campos[i], valores[i]);
        sql += (i == 0 ? "" : ", ") + Identificador(campos[i]) + " = ?";
        parametros.push_back(valores[i]);
    }
    sql += Condicion("UpdateRow", tabla, camposWhere, operadoresWhere, valoresWhere, parametros);
    // The check comes after the condition is built, so a malformed condition still throws even
    // when there is nothing to set.
    if (campos.empty())
    {
        return; // nada que cambiar
    }
    try
    {
        Ejecutar(sql, parametros);
    }
    catch (...)
    {
        FalloSentencia("UpdateRow", sql);
    }
}

std::unique_ptr<TGenericMatrix> TSQLConcreteDB::Matriz(const char* operacion,
                                                       const std::string& sql,
                                                       std::vector<std::string> valores,
                                                       bool conClave)
{
    try
    {
        // The view's row count sizes the matrix ahead, and row 0 of the view supplies the column
        // names written to matrix row 0.
        auto vista = Vista(Consultar(sql, std::move(valores)));
        auto matriz = std::make_unique<TRAMMMatrix>();
        const int columnas = vista->ColCount();
        int capacidad = vista->RowCount();
        matriz->SetColCount(columnas);
        matriz->SetRowCount(capacidad);
        vista->SetRow(0);
        for (int c = 1; c <= columnas; ++c)
        {
            matriz->SetValue(c, 0, vista->GetValue(c));
        }
        int fila = 0;
        for (vista->First(); !vista->Eof(); vista->Next())
        {
            // La cuenta y el recorrido van en la misma transacción; si aun así
            // difieren, la matriz crece al doble.
            if (++fila > capacidad)
            {
                // Example: a count of 10 with 12 rows read grows at row 11 to max(20, 1024) =
                // 1024, and the final trim sets 12.
                capacidad = std::max(2 * capacidad, 1024);
                matriz->SetRowCount(capacidad);
            }
            for (int c = 1; c <= columnas; ++c)
            {
                matriz->SetValue(c, fila, vista->GetValue(c));
            }
            // With conClave, column 0 repeats the first column as the row key; SelectAll passes
            // true and Select false.
            if (conClave && columnas > 0)
            {
                matriz->SetValue(0, fila, vista->GetValue(1));
            }
        }
        // Shrinks to the rows actually read, down to 0 for an empty result.
        if (fila != capacidad)
        {
            matriz->SetRowCount(fila);
        }
        return matriz;
    }
    catch (...)
    {
        // FalloSentencia never returns, so no return statement is needed after it.
        FalloSentencia(operacion, sql);
    }
}

std::unique_ptr<TGenericMatrix> TSQLConcreteDB::SelectAll(const std::string& tabla)
{
    Conexion("SelectAll");
    // All columns, followed by the client's suffix so rows come in write order.
    return Matriz("SelectAll", "select * from " + Identificador(tabla) + OrdenDeEscritura(), {},
                  true);
}

std::unique_ptr<TGenericMatrix> TSQLConcreteDB::Select(const std::string& tabla,
                                                       const std::string& camposWhere,
                                                       const std::string& operadoresWhere,
                                                       const std::string& valoresWhere,
                                                       const std::string& seleccion)
{
    Conexion("Select");
    std::vector<std::string> parametros;
    const auto elegidos = Simbolos(seleccion);
    std::string sql = "select ";
    for (std::size_t i = 0; i < elegidos.size(); ++i)
    {
        sql += (i == 0 ? "" : ", ") + Identificador(elegidos[i]);
    }
    sql += " from " + Identificador(tabla)
           + Condicion("Select", tabla, camposWhere, operadoresWhere, valoresWhere, parametros)
           + OrdenDeEscritura();
    // Column 0 is left unset here: only the selected columns appear.
    return Matriz("Select", sql, std::move(parametros), false);
}
