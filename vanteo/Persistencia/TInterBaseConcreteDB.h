#pragma once

#include "Persistencia/TSQLConcreteDB.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Firebird
{
class IAttachment;
class ITransaction;
} // namespace Firebird

// Base de datos del papel de InterBase: Firebird 3 incrustado (sin servidor),
// dialecto 3 y textos UTF8. El motor incrustado no comprueba claves: se entra
// siempre como SYSDBA. Las filas van en una transacción de lectura confirmada
// que Save confirma; la definición de tablas se confirma en el momento en otra
// transacción (Firebird no deja llenar una tabla antes de confirmarla), así que
// un guardado que no deba perder nada trabaja sobre una copia del archivo
// (TDao). Las filas salen en el recorrido natural de la tabla, que es el orden
// de RDB$DB_KEY: en una tabla creada y llenada de nuevo, el orden de escritura.
class TInterBaseConcreteDB : public TSQLConcreteDB
{
public:
    TInterBaseConcreteDB(std::string separadores, const TGenericListFactory& fabrica);
    ~TInterBaseConcreteDB() override;
    TInterBaseConcreteDB(const TInterBaseConcreteDB&) = delete;
    TInterBaseConcreteDB& operator=(const TInterBaseConcreteDB&) = delete;

    // Crea una base de datos vacía (la plantilla VanteoIbD.dll): dialecto 3,
    // UTF8, sin escrituras forzadas (quien guarda vuelca el archivo al final).
    // Un archivo que ya existe no se toca y lanza.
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

    // Ordenar por RDB$DB_KEY haría ordenar la tabla entera con cada texto a su
    // ancho máximo; el recorrido natural ya va en ese orden.
    std::string OrdenDeEscritura() const override { return ""; }

    std::string ConsultaTablas() const override;
    std::string ConsultaColumnas() const override;

public:
    // Sentencia preparada con su mensaje de entrada (definida en el .cpp).
    class TSentencia;

private:
    Firebird::ITransaction& Transaccion();

    Firebird::IAttachment* conexion = nullptr;
    Firebird::ITransaction* transaccion = nullptr;
    std::unordered_map<std::string, std::unique_ptr<TSentencia>> preparadas;
};

class TInterBaseDBFactory : public TGenericDBFactory
{
public:
    static const TInterBaseDBFactory& Instance();
    std::unique_ptr<TGenericDB> CreateDB(const std::string& separadores,
                                         const TGenericListFactory& fabrica) const override;
};
