#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TGenericDB;
class TPlainTextConcreteDB;

// Almacén de medidas de la calibración difusa: una base de datos de tablas de
// texto con cuatro tablas, PRESION (NODO_ID, PRESION), CAUDAL (ID_TUBO, CAUDAL),
// ELEMENTOS (ID, TIPO) y UNIDADES (ID, UNIDAD). Nace vacía, con las cuatro
// tablas sin filas.
class TDaoCalibra
{
public:
    TDaoCalibra();
    ~TDaoCalibra();
    TDaoCalibra(const TDaoCalibra&) = delete;
    TDaoCalibra& operator=(const TDaoCalibra&) = delete;

    // Las cuatro tablas con sus columnas separadas por tabuladores, en orden.
    static const std::vector<std::pair<std::string, std::string>>& Tablas();

    // Lee un archivo de tablas de texto, que debe tener las cuatro tablas con
    // sus columnas; si no las tiene o no se puede leer, lanza
    // "[TDaoCalibra.Abrir]:\n..." y la base abierta sigue siendo la anterior.
    void Abrir(const std::string& archivo);
    // Escribe la base entera de forma atómica; un fallo lanza
    // "[TDaoCalibra.Salvar]:\n..." y deja el archivo anterior intacto.
    void Salvar(const std::string& archivo) const;

    TGenericDB& GetDB();

private:
    std::unique_ptr<TPlainTextConcreteDB> db;
};
