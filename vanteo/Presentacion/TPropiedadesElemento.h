#pragma once

#include "Presentacion/TTablaResultados.h"

#include <optional>
#include <string>
#include <vector>

class TControlGUI;
struct TDatosTubo;

// Editor de la celda de valor de una fila de propiedades.
enum class TEditorPropiedad
{
    SoloLectura,
    Numero,
    Union,      // "NODO1", "NODO2": una de las uniones de la red
    Longitud,   // con la longitud dibujada del tubo
    Rugosidad,  // > 0
    Estado,     // "ABIERTO", "CERRADO"
    Patron,     // descripción a la vista, ID del patrón detrás
    TipoTanque, // "ENTRADA", "SALIDA"
    Geometria,
    Curva // ID de una curva
};

// Fila de una ventana de propiedades: nombre, texto del valor (sin redondear),
// unidad de presentación (vacía si no tiene) y el ID que hay detrás del texto
// (el del patrón cuya descripción se muestra).
struct TFilaPropiedad
{
    std::string nombre;
    std::string valor;
    std::string unidad;
    TEditorPropiedad editor = TEditorPropiedad::Numero;
    std::string clave;
    // El número leído, sin pasar por su texto: se escribe tal cual mientras
    // el texto no cambie (así "Aceptar" no mueve cifras que no se tocaron).
    std::optional<double> numero;
    std::string leido;
};

// Curva de una bomba para su gráfica: los tres puntos y el eje de caudales, o
// "Faltan puntos" si a algún punto le faltan su caudal y su cabeza.
struct TCurvaBombaGrafica
{
    bool faltanPuntos = true;
    std::vector<TPuntoGrafica> puntos;
    double qMin = 0.0;
    double qMax = 0.0;
    double paso = 0.0;
    // La curva que usará el cálculo con esos puntos, a la velocidad nominal,
    // muestreada desde caudal 0 hasta que la altura llega a 0 o pasa el mayor
    // caudal (en las unidades de la ventana); vacía si los puntos no dan una
    // curva (o la bomba es de potencia constante).
    std::vector<TPuntoGrafica> curva;
};

// Las propiedades de un elemento sin ventanas: las filas que muestra su
// ventana (fila 0 "ID") leídas en las unidades de presentación, con cada
// número leído y escrito con la misma clave (tipo, variable) cuya unidad
// muestra, y "Aceptar" con las actualizaciones de la capa de control de la red.
//
// Clases: "NODO", "EMBALSE", "TUBO", "TANQUE", "BOMBA", "VRP", "VCC", "VPG",
// "VRC", "VBP", "VSP" y "CHEQUE".
class TPropiedadesElemento
{
public:
    // Lee el elemento; uno que no existe lanza el mensaje de la red.
    TPropiedadesElemento(TControlGUI& gui, std::string clase, std::string id);

    // "Editar Nodo"... y el título con el ID ("Editar Nodo 12").
    static std::string Titulo(const std::string& clase);

    std::string TituloVentana() const { return Titulo(clase) + " " + id; }

    const std::string& GetClase() const { return clase; }

    const std::string& GetID() const { return id; }

    const std::vector<TFilaPropiedad>& Filas() const { return filas; }

    // Fila por nombre, o -1.
    int Fila(const std::string& nombre) const;
    const std::string& Valor(const std::string& nombre) const;
    // Cambia el texto de la fila (y el ID de detrás, si lo hay). La fila "ID"
    // y las de sólo lectura no cambian.
    void SetValor(int fila, const std::string& texto, const std::string& clave = {});
    void
    SetValor(const std::string& nombre, const std::string& texto, const std::string& clave = {});

    // Escribe los valores en la red, como una edición que se puede deshacer.
    // Lanza con el mensaje del fallo; lo escrito antes del paso que falla
    // vuelve a como estaba.
    void Aceptar();

    // Botones de nudos, embalses y tanques (cada uno escribe antes).
    // "Trazar": trazador desde el elemento, mostrado en nudos y embalses.
    void Trazar();
    // "%Procedencia": el informe de procedencia de la unión.
    std::string Procedencia();
    // "Ruta": "Num = n" y los IDs del camino de mayor caudal, del último al primero.
    std::string Ruta();
    // "Trazar Inverso": trazador inverso desde la unión, mostrado en nudos y embalses.
    void BackTrace();

    // Gráfica de la curva con los valores de las filas H1... Q3.
    TCurvaBombaGrafica CurvaBomba() const;

    // Patrones (descripción, ID) y curvas de la red, para los editores.
    std::vector<std::pair<std::string, std::string>> Patrones() const;
    std::vector<std::string> Curvas() const;
    // Longitud dibujada del tubo, en la unidad de la fila "LONGITUD".
    double LongitudDibujada() const;

    // Escribe las filas en la red sin registrarlo para deshacer (una foto de
    // los valores del elemento que deshacer o rehacer vuelve a escribir).
    void Escribir() const;

private:
    void AgregarResultados();
    std::vector<TPuntoGrafica> CurvaCalculo(const std::vector<TPuntoGrafica>& puntos) const;
    void Leer();
    void Agregar(const std::string& nombre,
                 const std::string& valor,
                 const std::string& unidad = {},
                 TEditorPropiedad editor = TEditorPropiedad::Numero,
                 const std::string& clave = {});
    // Número con la clave (tipo, variable) de la fila: su texto sin redondear y su unidad.
    void AgregarNumero(const std::string& nombre,
                       const std::string& tipo,
                       const std::string& variable,
                       double si,
                       TEditorPropiedad editor = TEditorPropiedad::Numero);
    void AgregarTubo(const std::string& tipo);
    double Numero(const std::string& nombre) const;
    TDatosTubo LeerTubo() const;
    // Tipo con que se convierten los valores de tubo de la clase.
    std::string TipoTubo() const;

    TControlGUI& gui;
    std::string clase;
    std::string id;
    std::vector<TFilaPropiedad> filas;
};
