#pragma once

#include "Comun/CanalesColor.h"
#include "Comun/TGenericLista.h"
#include "Logica/TEscala.h"

#include <memory>

class TGenericMatrix;

// Escalas de colores del mapa: las doce predefinidas, las que añade el usuario
// y la actual, que es la que está bajo el cursor de la lista (sin ordenar).
// Al crearse añade las predefinidas en orden y queda actual la 12. Las escalas
// nunca se quitan.
class TControlColor
{
public:
    // Instancia del proceso, creada al primer uso.
    static TControlColor& GetInstance();

    TControlColor();
    TControlColor(const TControlColor&) = delete;
    TControlColor& operator=(const TControlColor&) = delete;

    // Listas nuevas de los nueve colores básicos (claves: sus números en decimal)
    // y de sus nombres, en el mismo orden.
    std::unique_ptr<TGenericLista> GetColores() const;
    std::unique_ptr<TGenericLista> GetNombresColores() const;

    // Escala de la posición dada (desde 1), que pasa a ser la actual; fuera de
    // 1..GetNumEscalas lanza el mensaje de MoveTo de la lista.
    const TEscala& GetEscala(int posicion);

    const TEscala& GetEscalaActual() const { return *actual; }

    int GetNumEscalas() const { return escalas->Count(); }

    // Color de la fracción x con la escala actual (TEscala::GetColor): orden
    // constante, sin reservas de memoria; x fuera de [0, 1] o no finita lanza.
    TColor GetColor(double x) const { return actual->GetColor(x); }

    // Una fila por escala: columna 1 el número de tramos; para el tramo k,
    // columna 2k su color inicial y 2k + 1 el final. 2·(máximo de tramos) + 1
    // columnas; las celdas que sobran en una fila quedan vacías.
    void GetMatrizEscalas(TGenericMatrix& matriz) const;

    // Añade la escala "Gama_<número de escalas antes>" con un tramo por fila de
    // la matriz (columna 1 color inicial, 2 final, números enteros), llamado
    // como la escala seguido del número de fila. La nueva escala pasa a ser la
    // actual. Una matriz sin filas, con menos de dos columnas o con un color que
    // no es un número entero lanza "[TControlColor.AddEscala]:\n..." y no añade nada.
    const TEscala& AddEscala(TGenericMatrix& matriz);

private:
    void AgregarPredefinidas();

    std::unique_ptr<TGenericLista> escalas;
    const TEscala* actual = nullptr; // la del cursor de escalas
};
