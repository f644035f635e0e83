#pragma once

#include "Persistencia/TGenericDB.h"
#include "Persistencia/TQueryMatrix.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Base de datos sobre un cliente de SQL (la parte común de los dos tipos de
// base de datos). Cada operación se traduce a una sentencia con los nombres de
// tablas y columnas entre comillas dobles y todos los valores, también los de
// las condiciones, enlazados como parámetros: ningún valor se pega al texto de
// la sentencia. Todas las columnas son varchar(255): un valor de más de 255
// caracteres se rechaza antes de enviar nada. Las condiciones sólo admiten los
// operadores "=", ">", ">=", "<" y "<="; sus valores se comparan tal cual.
// Las consultas devuelven las filas en el orden en que se escribieron.
//
// Connect abre el archivo (el primer símbolo del argumento; los demás, como
// usuario y clave, se aceptan y no se usan ni se muestran). Los cambios quedan
// pendientes hasta Save, que los confirma y cierra la conexión; destruir el
// objeto sin Save los deshace y cierra.
class TSQLConcreteDB : public TGenericDB
{
public:
    static constexpr int kMaxCaracteres = 255;

    void Connect(const std::string& argumento) override;
    void Save() override;
    void CreateTable(const std::string& tabla, const std::string& columnas) override;
    void DropTable(const std::string& tabla) override;
    void AddColumn(const std::string& tabla, const std::string& columna) override;
    std::unique_ptr<TGenericLista> GetTables() override;
    std::unique_ptr<TGenericLista> GetColumns(const std::string& tabla) override;
    void InsertRow(const std::string& tabla, const std::string& valores) override;
    void InsertRowValores(const std::string& tabla,
                          const std::vector<std::string>& valores) override;
    void DeleteRow(const std::string& tabla,
                   const std::string& campos,
                   const std::string& operadores,
                   const std::string& valores) override;
    void UpdateRow(const std::string& tabla,
                   const std::string& camposWhere,
                   const std::string& operadoresWhere,
                   const std::string& valoresWhere,
                   const std::string& camposSet,
                   const std::string& valoresSet) override;
    std::unique_ptr<TGenericMatrix> SelectAll(const std::string& tabla) override;
    std::unique_ptr<TGenericMatrix> Select(const std::string& tabla,
                                           const std::string& camposWhere,
                                           const std::string& operadoresWhere,
                                           const std::string& valoresWhere,
                                           const std::string& seleccion) override;

    bool Conectada() const { return conectada; }

    // Identificador entre comillas dobles (las interiores se doblan).
    static std::string Identificador(const std::string& nombre);
    // Caracteres de un texto UTF-8.
    static std::size_t Caracteres(const std::string& texto);

protected:
    // clase: la que nombran las etiquetas de los mensajes; etiquetaConexion: la
    // del fallo al conectar.
    TSQLConcreteDB(std::string separadores,
                   const TGenericListFactory& fabrica,
                   std::string clase,
                   std::string etiquetaConexion);

    // Las clases derivadas cierran la conexión en su destructor (Cerrar).
    void Cerrar() noexcept;

    // ---- Lo que pone cada cliente ----
    // Abre el archivo, que existe; un fallo lanza con la causa.
    virtual void Conectar(const std::string& archivo) = 0;
    // Deshace lo pendiente y cierra; nunca lanza.
    virtual void Desconectar() noexcept = 0;
    virtual void Confirmar() = 0;
    // Sentencia de definición de tablas, sin parámetros.
    virtual void Comando(const std::string& sql) = 0;
    // Sentencia con parámetros y sin resultado.
    virtual void Ejecutar(const std::string& sql, const std::vector<std::string>& valores) = 0;
    // Inserción con la sentencia preparada de la tabla (se prepara la primera vez).
    virtual void Insertar(const std::string& tabla,
                          const std::string& sql,
                          const std::vector<std::string>& valores) = 0;
    // Olvida las sentencias preparadas (antes de cambiar la definición de tablas).
    virtual void SoltarPreparadas() noexcept = 0;
    virtual std::unique_ptr<TCursorSQL> Consultar(const std::string& sql,
                                                  std::vector<std::string> valores) = 0;
    // Vista de sólo lectura del cliente sobre un resultado.
    virtual std::unique_ptr<TGenericMatrix> Vista(std::unique_ptr<TCursorSQL> cursor) const = 0;
    // Lo que se añade a una consulta de una tabla para tener sus filas en el
    // orden de escritura ("" si el recorrido natural ya lo da).
    virtual std::string OrdenDeEscritura() const = 0;
    // Consulta de una columna con los nombres de las tablas del usuario.
    virtual std::string ConsultaTablas() const = 0;
    // Consulta de una columna con los nombres de las columnas de la tabla dada
    // como único parámetro, en su orden.
    virtual std::string ConsultaColumnas() const = 0;

private:
    struct TInsercion
    {
        std::string sql;
        std::vector<std::string> columnas;
    };

    void Conexion(const char* operacion) const;
    std::vector<std::string> Simbolos(const std::string& texto) const;
    // " where ..." con los valores de la condición añadidos a parametros; un
    // número distinto de campos, operadores y valores lanza el mensaje de op.
    std::string Condicion(const char* operacion,
                          const std::string& tabla,
                          const std::string& campos,
                          const std::string& operadores,
                          const std::string& valores,
                          std::vector<std::string>& parametros) const;
    std::vector<std::string> Nombres(const std::string& sql, std::vector<std::string> valores);
    void ComandoDefinicion(const std::string& sql);
    void ComprobarLongitud(const char* operacion,
                           const std::string& tabla,
                           const std::string& columna,
                           const std::string& valor) const;
    std::unique_ptr<TGenericMatrix> Matriz(const char* operacion,
                                           const std::string& sql,
                                           std::vector<std::string> valores,
                                           bool conClave);
    [[noreturn]] void FalloSentencia(const char* operacion, const std::string& sql) const;

    std::string clase;
    std::string etiquetaConexion;
    bool conectada = false;
    std::unordered_map<std::string, TInsercion> inserciones;
};
