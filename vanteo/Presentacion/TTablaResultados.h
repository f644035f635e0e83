#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TControlGUI;
class THidraObjeto;

// Pestaña de "RESULTADOS": su título, el tipo de elemento (clave de las
// variables) y el rótulo de su lista de IDs.
struct TPestanaResultados
{
    const char* titulo;
    const char* tipo;
    const char* etiquetaID;
};

// Punto de la gráfica de resultados.
struct TPuntoGrafica
{
    double x;
    double y;
};

// Lo que la gráfica dibuja de la tabla. "Serie de Tiempo": un punto por hora
// (minutos, valor). "Hora Fija": los elementos como categorías, un punto por
// elemento en el orden de los IDs (x = 1, 2...) con su ID en `categorias`, y el
// perfil de los mismos valores de menor a mayor (x = 1, 2...) para cuando son
// demasiados para ver uno a uno; los IDs no tienen que ser números. Una fila
// sin valor numérico queda fuera y se nombra en `omitidos`.
struct TDatosGrafica
{
    std::vector<TPuntoGrafica> puntos;
    std::vector<std::string> categorias;
    std::vector<TPuntoGrafica> perfil;
    std::string tituloX;
    std::string tituloY;
    std::vector<std::string> omitidos;
};

// La tabla de "RESULTADOS" sin ventanas: una variable de un tipo de elemento,
// para todos los elementos del tipo en el paso actual ("Hora Fija") o para un
// elemento en todos los pasos del último período extendido ("Serie de Tiempo").
// Fila 0 los títulos, fila 1 la unidad, luego los datos; los textos se hacen al
// pedirlos, con los decimales del programa. Los IDs de un tipo se ordenan una
// sola vez por tabla; un valor por fila, nada más.
class TTablaResultados
{
public:
    explicit TTablaResultados(TControlGUI& gui);

    static const std::vector<TPestanaResultados>& Pestanas();

    // Variables que se muestran al abrir la ventana (quedan para el mapa).
    void PonerVariablesIniciales();

    // Sólo tras un período extendido.
    bool PermiteSerie() const;
    std::vector<std::string> GetTiempos() const;
    int GetPasoActual() const;
    void SetPasoActual(int paso);

    // Pestaña actual (posición en Pestanas()); cambiarla vacía el elemento de la serie.
    void SetPestana(int pestana);

    int GetPestana() const { return pestana; }

    const std::string& GetTipo() const;

    void SetSerie(bool serie_) { serie = serie_; }

    bool GetSerie() const { return serie; }

    // Elemento de la serie de tiempo (vacío: ninguno).
    void SetElemento(const std::string& id) { elemento = id; }

    const std::string& GetElemento() const { return elemento; }

    // Variables del tipo que se pueden mostrar ahora y la que se muestra.
    std::vector<std::string> GetVariables() const;
    std::string GetVariable() const;
    void SetVariable(const std::string& variable);
    // Unidades de la variable mostrada y la elegida; elegir una la hace la de
    // presentación de (tipo, variable).
    std::vector<std::string> GetUnidades() const;
    std::string GetUnidad() const;
    void SetUnidad(const std::string& unidad);

    // IDs del tipo de la pestaña en el orden de los IDs.
    const std::vector<const std::string*>& GetIDs();

    // Vuelve a leer la tabla con la pestaña, el modo, la variable, la unidad y
    // el paso actuales (el orden vuelve al de los IDs).
    void Llenar();

    // Filas de datos (sin títulos ni unidad).
    int Filas() const { return static_cast<int>(valores.size()); }

    // Texto de la celda (fila 0 títulos, 1 unidad, 2... datos; columnas 0 y 1).
    std::string Celda(int fila, int columna) const;
    // Texto de la columna 0 de la fila de datos i (desde 0) en el orden de la gráfica.
    std::string Clave(int i) const;

    // Ordena las filas de datos de "Hora Fija" por su valor (los que no son
    // números, al final); la gráfica no cambia de orden.
    void OrdenarPorValor(bool ascendente);
    void OrdenarPorClave();

    // Fila de datos (desde 0, en el orden mostrado) del ID o de la hora, o -1.
    int Buscar(std::string_view texto) const;

    TDatosGrafica Grafica() const;

    // Todas las filas, celdas separadas por tabuladores y cada línea terminada
    // en salto de línea.
    std::string TextoPortapapeles() const;

private:
    const THidraObjeto* Objeto(const std::string& id) const;
    void CargarElementos();
    // Texto del valor con los decimales ("Infinito", "-Infinito"; vacío si no es número).
    std::string TextoValor(double v) const;

    TControlGUI& gui;
    int pestana = 0;
    bool serie = false;
    std::string elemento;

    // Elementos de la pestaña en el orden de sus IDs (se cargan una vez por pestaña).
    int pestanaCargada = -1;
    std::vector<const THidraObjeto*> objetos;
    std::vector<const std::string*> ids;

    // Tabla leída: un valor por fila; en la serie, la hora de cada fila.
    std::string titulo0;
    std::string titulo1;
    std::string unidad;
    std::vector<double> valores;
    std::vector<std::string> horas;
    std::vector<int> orden; // fila mostrada -> fila de la gráfica
    int decimales = 3;
};
