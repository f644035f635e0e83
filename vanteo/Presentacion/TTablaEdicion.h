#pragma once

#include "Logica/TTablasRed.h"

#include <string>
#include <unordered_map>
#include <vector>

class TControladora;
class THidraObjeto;
class TVariable;

// Una tabla de la red ("NODO", "EMBALSE", "TUBO", "VRP", "VCC", "VPG", "VRC",
// "VBP", "CHEQUE", "BOMBA" o "TANQUE") tal como la edita el usuario: los
// elementos en el orden de los IDs (ordenados una vez, al crearla), las celdas
// calculadas al pedirlas, en la unidad de su columna y sin redondear, y las
// ediciones pendientes hasta grabarlas.
//
// Cada columna se lee, se muestra y se graba con la única clave (tipo, variable)
// de TTablasRed::Columnas, la que su fila de unidades muestra y cambia. Una
// edición numérica se guarda como cantidad (número y unidad): cambiar la unidad
// de la columna cambia el número mostrado, no la cantidad. La celda de un patrón
// guarda el ID del patrón detrás de su descripción.
//
// Grabar escribe sólo las filas editadas, con las formas de actualización del
// control de la red; una fila que falla deja su mensaje y sus ediciones, y las
// demás filas se graban igual.
class TTablaEdicion
{
public:
    TTablaEdicion(TControladora& fachada, std::string tipo);
    ~TTablaEdicion();
    TTablaEdicion(const TTablaEdicion&) = delete;
    TTablaEdicion& operator=(const TTablaEdicion&) = delete;

    // Tipos con tabla en el orden de las pestañas y el título de cada pestaña
    // ("EMBALSES", "NODOS", "TUBOS", "VRP", ..., "CHEQUES", "BOMBAS", "TANQUES").
    static const std::vector<std::string>& Tipos();
    static std::string Titulo(const std::string& tipo);

    const std::string& GetTipo() const { return tipo; }

    int CountFilas() const { return static_cast<int>(filas.size()); }

    // Columnas con el ID (columna 0).
    int CountColumnas() const { return static_cast<int>(columnas.size()) + 1; }

    const std::string& Encabezado(int columna) const;
    bool TieneUnidad(int columna) const;
    // Nombre de la unidad de la columna ("" sin unidad).
    std::string Unidad(int columna) const;
    std::vector<std::string> Unidades(int columna) const;
    // Elige la unidad de presentación de la clave de la columna (el caudal base
    // de los tanques cambia la de entrada y la de salida). Los números mostrados
    // pasan a la unidad nueva; las cantidades no cambian.
    void SetUnidad(int columna, const std::string& unidad);

    // Elemento de la fila (desde 0); nulo si ya no está en la red.
    const THidraObjeto* Elemento(int fila) const { return filas[static_cast<std::size_t>(fila)]; }

    std::string ID(int fila) const;
    // Texto de la celda (columna 0: el ID).
    std::string Texto(int fila, int columna) const;
    // Lo que hay detrás del texto: el ID del patrón en "PATRON"; el texto en las demás.
    std::string Valor(int fila, int columna) const;

    // El ID, la clase de las válvulas y la geometría no se editan en la celda.
    bool Editable(int columna) const;
    bool EsNumerica(int columna) const;
    // Edita la celda con el texto en la unidad actual de la columna. Un número
    // que no se lee lanza "Valor No válido"; un texto igual al mostrado no es
    // una edición. En "PATRON" el texto es el ID del patrón.
    void Editar(int fila, int columna, const std::string& texto);
    bool Editada(int fila, int columna) const;
    bool FilaEditada(int fila) const;

    int CountFilasEditadas() const { return static_cast<int>(ediciones.size()); }

    // IDs de los elementos de las filas editadas, en orden de ID.
    std::vector<std::string> IDsEditados() const;

    // Graba las filas editadas (en el orden de sus IDs) y devuelve un mensaje
    // por fila fallida; las grabadas dejan de estar editadas.
    std::vector<std::string> Grabar();

    // ---- Filas que cambian con las altas y bajas ----
    // Añade una fila al final (un elemento que ya está en la red).
    void AgregarFila(THidraObjeto& elemento);
    // Avisos de la red: un elemento que se va a liberar deja su fila vacía; uno
    // sustituido por otro que la tabla admite se cambia en su fila.
    void ElementoQuitado(const THidraObjeto& elemento);
    void ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo);
    // Filas vacías, de la última a la primera.
    std::vector<int> FilasVacias() const;
    void QuitarFila(int fila);
    // Si la tabla admite el elemento (por su clase).
    bool Admite(const THidraObjeto& elemento) const;

    // Fila del ID (la primera cuyo ID empieza por el texto si ninguno es igual), o -1.
    int Buscar(const std::string& texto) const;

    // Encabezados, unidades y filas; celdas separadas por tabuladores y cada
    // línea terminada en un salto de línea.
    std::string TextoPortapapeles() const;

private:
    struct TCantidad
    {
        double numero = 0.0;
        std::string unidad; // la de la columna cuando se escribió
        std::string texto;  // columnas de texto
    };

    using TFilaEditada = std::unordered_map<int, TCantidad>;

    const TColumnaTabla& Columna(int columna) const;
    // Variable de conversión de la columna (nula sin unidad).
    const TVariable* Variable(int columna) const;
    // Valor de la celda numérica en la unidad actual de la columna.
    double NumeroActual(const THidraObjeto& e, int columna) const;
    // Valor en SI guardado en el elemento.
    double SI(const THidraObjeto& e, int columna) const;
    double NumeroEditado(int columna, const TCantidad& c) const;
    std::string TextoActual(const THidraObjeto& e, int columna) const;
    std::string ValorActual(const THidraObjeto& e, int columna) const;
    // Valor para grabar: el editado o el actual.
    double Numero(const THidraObjeto& e, const TFilaEditada* ed, int columna) const;
    std::string Cadena(const THidraObjeto& e, const TFilaEditada* ed, int columna) const;
    void GrabarFila(const THidraObjeto& e, const TFilaEditada& ed);

    TControladora& fachada;
    std::string tipo;
    const std::vector<TColumnaTabla>& columnas;
    std::vector<const TVariable*> variables;
    std::vector<THidraObjeto*> filas;
    std::unordered_map<const THidraObjeto*, TFilaEditada> ediciones;
};
