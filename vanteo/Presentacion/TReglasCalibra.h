#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class TControlVariable;

// Reglas de las ventanas de la calibración manual, sin Qt: textos libres,
// valores de los grupos por condición y de las acciones, marcas de los grupos
// enumerados y horas de las series.

// Tabuladores, retornos y saltos de línea pasan a blancos (descripciones de
// grupos, que pueden quedar vacías).
std::string LimpiarTexto(const std::string& texto);

// Un texto libre (nombre o descripción de un escenario, descripción de una
// serie) tal como se guarda: tabuladores y saltos de línea pasan a blancos y
// se quitan los blancos de los extremos. Sin nada que guardar falla con
// "[<etiqueta>]:\nEl campo \"<campo>\" no puede estar vacío".
std::string
TextoLibre(const std::string& texto, const std::string& campo, const std::string& etiqueta);

// Cuántos campos de valor muestra un operador de condición (0, 1 o 2).
int CamposCondicion(const std::string& operador);

struct TValoresCondicion
{
    double valor1 = 0.0;
    double valor2 = 0.0;
};

// VALOR1 y VALOR2 de un grupo por condición a partir de los textos tal como se
// escribieron (en unidades internas): sin campos, 0 y 0; con uno, VALOR2 igual
// a VALOR1; con dos, VALOR1 mayor que VALOR2 falla con "El valor1 debe ser
// menor o igual al valor2". Un texto que no es número falla con el mensaje de
// la conversión.
TValoresCondicion
ValoresCondicion(const std::string& operador, const std::string& texto1, const std::string& texto2);

// Una acción nueva lleva su valor a unidades internas sólo si suma, resta o
// sustituye: un factor (multiplicar, dividir) no tiene unidades.
bool AccionConUnidades(const std::string& operador);

double ValorAccionInterno(const TControlVariable& variables,
                          const std::string& tipo,
                          const std::string& variable,
                          const std::string& operador,
                          double valor);

// Marcas "Si"/"No" de los elementos de un grupo enumerado, en el orden de la
// lista de la red. Los miembros se buscan en un conjunto: cargar n elementos
// con m miembros es O(n + m).
class TMarcasElementos
{
public:
    void Cargar(std::vector<std::string> ids, const std::vector<std::string>& miembros = {});

    int Count() const { return static_cast<int>(ids.size()); }

    const std::string& GetID(int fila) const { return ids.at(static_cast<std::size_t>(fila)); }

    bool Marcado(int fila) const { return marcas.at(static_cast<std::size_t>(fila)) != 0; }

    int GetNumMarcados() const { return marcados; }

    void Cambiar(int fila);
    void Todos();
    void Ninguno();
    void Invertir();

    // Los IDs marcados en el orden de la lista.
    std::vector<std::string> Seleccion() const;

private:
    std::vector<std::string> ids;
    std::vector<char> marcas;
    int marcados = 0;
};

// Hora "h:mm" de una serie medida en horas (7:30 → 7.5); los fallos son los de
// la lectura de horas.
double HorasDeTexto(const std::string& hora);
