#pragma once

#include "Logica/TSerie.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Filas (hora, valor) de texto de una serie: "07:05" y el número.
using TFilasSerie = std::vector<std::pair<std::string, std::string>>;

// Quien dibuja una serie medida (el gráfico de la calibración).
class TReceptorSerie
{
public:
    virtual ~TReceptorSerie() = default;
    virtual void PintarSerie(const TFilasSerie& filas) = 0;
};

// Árbol de series (la vista de la calibración): raíces por tipo, una hoja por serie.
class TArbolSeries
{
public:
    virtual ~TArbolSeries() = default;
    // Devuelve un número con que nombrar la raíz.
    virtual int AddRaiz(const std::string& texto) = 0;
    virtual void AddHijo(int raiz, const std::string& texto) = 0;
};

// Las series medidas, en orden de creación. Su ID es el número de series
// creadas desde el último Reset más uno.
class TControlSeries
{
public:
    // Sin series y con la cuenta a cero (red nueva o archivo abierto).
    void Reset();

    std::string AddSerie(const std::string& descripcion,
                         const std::string& tipo,
                         const std::string& variable,
                         const std::string& objeto);
    // Todas las filas se leen antes de crear la serie: un fallo no deja nada.
    std::string AddSerieConValores(const std::string& descripcion,
                                   const std::string& tipo,
                                   const std::string& variable,
                                   const std::string& objeto,
                                   const TFilasSerie& filas);
    // Hora "h:mm" y valor; la serie debe existir (contrato).
    void AddValorSerie(const std::string& serie, const std::string& hora, const std::string& valor);
    void AddValoresSerie(const std::string& serie, const TFilasSerie& filas);

    // La primera serie del tipo, elemento y variable.
    TFilasSerie
    GetSerie(const std::string& tipo, const std::string& variable, const std::string& objeto) const;
    void GetSerie(const std::string& tipo,
                  const std::string& variable,
                  const std::string& objeto,
                  TReceptorSerie& receptor) const;
    void ConstruirArbol(TArbolSeries& arbol) const;

    // Un archivo de bloques: cada bloque empieza en una línea cuyo primer valor
    // (separado por tabuladores) no está vacío ni empieza por ";" y sigue hasta
    // la línea anterior al bloque siguiente. Las líneas de datos tienen tres
    // valores: elemento (sólo en la primera), hora y valor. Todo el archivo se
    // lee antes de crear nada. Escribe los inicios en "Inicios.txt" de la
    // carpeta actual si puede. Devuelve cuántas series creó.
    int ImportarSeries(const std::string& archivo,
                       const std::string& descripcion,
                       const std::string& tipo,
                       const std::string& variable);

    int GetNumValores() const;

    int Count() const { return static_cast<int>(series.size()); }

    const std::vector<std::unique_ptr<TSerie>>& GetSeries() const { return series; }

    // Filas de "SERIE" y "SERIE_VALOR", y su lectura (tras un Reset; un fallo no deja nada).
    void EscribirTablas(std::map<std::string, std::vector<std::vector<std::string>>>& t) const;
    void LeerTablas(const std::map<std::string, std::vector<std::vector<std::string>>>& t);

private:
    TSerie* Buscar(const std::string& id) const;

    std::vector<std::unique_ptr<TSerie>> series;
    int creadas = 0;
};

// "07:05".
std::string HoraSerie(int minutos);
