#pragma once

#include <string>
#include <utility>
#include <vector>

class TControladora;

// Reglas de las ventanas de curvas de válvulas, sin ventanas. Una fila de la
// tabla es (coeficiente de pérdidas menores, % de apertura) como texto; las
// filas con alguna celda vacía no cuentan. Todas las filas se leen y se
// comprueban antes de crear o cambiar la curva: un fallo lanza TExcepcion con
// el mensaje que se muestra y no deja nada a medias.
class TEdicionCurvas
{
public:
    using TFila = std::pair<std::string, std::string>;

    explicit TEdicionCurvas(TControladora& fachada);

    // IDs de las curvas, en el orden de la red ("CONSTANTE" incluida).
    std::vector<std::string> Ids() const;
    // Las filas de los puntos de la curva.
    std::vector<TFila> Filas(const std::string& id) const;

    // "Tiene que poner un ID a la curva."; los mensajes de las filas
    // (apertura mayor que 100 o menor que 0, coeficiente negativo). Devuelve
    // "La curva ha sido creada".
    std::string Crear(const std::string& id, const std::vector<TFila>& filas);
    // "Debe seleccionar una curva"; la curva compartida "CONSTANTE" no se
    // cambia. Devuelve "La curva <id> ha sido actualizada".
    std::string Guardar(const std::string& id, const std::vector<TFila>& filas);

private:
    struct TPunto
    {
        double apertura;
        double coeficiente;
    };

    static std::vector<TPunto> Leer(const std::vector<TFila>& filas);

    TControladora& fachada;
};
