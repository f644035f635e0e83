#pragma once

#include "Persistencia/TSQLConcreteDB.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// Base de datos del papel de Access: un archivo SQLite. Todo lo que se hace en
// una conexión (crear, quitar y llenar tablas) va en una sola transacción: Save
// la confirma y un fallo o el cierre sin Save la deshacen entera. Abrir no crea
// el archivo si falta. Las filas se leen por rowid, el orden en que se escribieron.
class TAccessConcreteDB : public TSQLConcreteDB
{
public:
    TAccessConcreteDB(std::string separadores, const TGenericListFactory& fabrica);
    ~TAccessConcreteDB() override;
    TAccessConcreteDB(const TAccessConcreteDB&) = delete;
    TAccessConcreteDB& operator=(const TAccessConcreteDB&) = delete;

    // Crea una base de datos vacía (la plantilla VanteoAcD.dll). Un archivo que
    // ya existe no se toca y lanza.
    static void CrearBaseDeDatos(const std::string& archivo);

protected:
    void Conectar(const std::string& archivo) override;
    void Desconectar() noexcept override;
    void Confirmar() override;
    void Comando(const std::string& sql) override;
    void Ejecutar(const std::string& sql, const std::vector<std::string>& valores) override;
    void Insertar(const std::string& tabla,
                  const std::string& sql,
                  const std::vector<std::string>& valores) override;
    void SoltarPreparadas() noexcept override;
    std::unique_ptr<TCursorSQL> Consultar(const std::string& sql,
                                          std::vector<std::string> valores) override;
    std::unique_ptr<TGenericMatrix> Vista(std::unique_ptr<TCursorSQL> cursor) const override;

    std::string OrdenDeEscritura() const override { return " order by rowid"; }

    std::string ConsultaTablas() const override;
    std::string ConsultaColumnas() const override;

private:
    struct TFinalizar
    {
        void operator()(sqlite3_stmt* s) const noexcept;
    };

    using TSentencia = std::unique_ptr<sqlite3_stmt, TFinalizar>;

    sqlite3* db = nullptr;
    bool enTransaccion = false;
    std::unordered_map<std::string, TSentencia> preparadas;
};

class TAccessDBFactory : public TGenericDBFactory
{
public:
    static const TAccessDBFactory& Instance();
    std::unique_ptr<TGenericDB> CreateDB(const std::string& separadores,
                                         const TGenericListFactory& fabrica) const override;
};
