#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TControladora;
class TFORValor;

// Editores de las celdas de valor de la tabla de la red y de las ventanas de
// propiedades de un elemento. Cada celda dice qué editor le toca con un
// TEditorCelda; el delegado TDelegadoCelda lo abre sobre la celda y escribe el
// resultado en el modelo:
//   - Qt::EditRole: el texto que se muestra (número, ID, descripción...);
//   - Qt::UserRole: el valor que hay detrás cuando no es el texto (el ID del
//     patrón detrás de su descripción); se escribe después del texto.

enum class TClaseEditor
{
    Ninguno,   // celda de sólo lectura
    Numero,    // ventana de valor: un número
    Positivo,  // ventana de valor: un número mayor que 0 (diámetros)
    Lista,     // lista desplegable de opciones fijas
    Union,     // ID de una unión: lista con búsqueda sobre todas las uniones
    Longitud,  // ventana de longitud con el botón de la longitud dibujada
    Rugosidad, // ventana de rugosidad con la lista de materiales
    Ventana    // una ventana propia (geometría del tanque): la abre abrirVentana
};

struct TOpcionCelda
{
    std::string texto; // lo que se muestra
    std::string valor; // lo que hay detrás (vacío: el texto)
};

struct TEditorCelda
{
    TClaseEditor clase = TClaseEditor::Ninguno;
    // Lista y Union: las opciones.
    std::vector<TOpcionCelda> opciones;
    // Lista sin opciones: el aviso que se da en lugar de abrir el editor.
    std::string sinOpciones;
    // Longitud: la longitud dibujada del tubo en la unidad de la columna.
    std::function<double()> longitudDibujada;
    // Rugosidad: materiales (nombre) y la rugosidad de uno en la unidad de la columna.
    std::vector<std::string> materiales;
    std::function<double(const std::string&)> rugosidadMaterial;
    // Ventana: la abre y devuelve el texto nuevo de la celda (nullopt si se canceló).
    std::function<std::optional<std::string>(QWidget* padre)> abrirVentana;
    // El nombre de la columna o fila que se edita (los mensajes de rechazo lo nombran).
    std::string campo;
};

// Editores de las columnas con nombre, leídos de la fachada (unidades del
// usuario). tipo es el de la tabla ("NODO", "TUBO", "TANQUE", una clase de
// válvula, "BOMBA"...); id el del elemento de la fila (longitud dibujada).
namespace EditoresCelda
{
TEditorCelda Numero();
TEditorCelda Positivo();   // "DIAMETRO"
TEditorCelda Estado();     // "ABIERTO", "CERRADO"
TEditorCelda TipoTanque(); // "ENTRADA", "SALIDA"
// Descripciones de los patrones con su ID detrás; sin patrones, el aviso
// "No hay patrones definidos!".
TEditorCelda Patron(const TControladora& fachada);
// IDs de las curvas (VRC).
TEditorCelda Curva(const TControladora& fachada);
// IDs de todas las uniones, en el orden de los IDs.
TEditorCelda Uniones(const TControladora& fachada);
TEditorCelda Longitud(TControladora& fachada, const std::string& tuboID);
TEditorCelda Rugosidad(const TControladora& fachada);
// Por nombre de columna: "PATRON", "NODO1"/"NODO2", "LONGITUD", "RUGOSIDAD",
// "ESTADO", "Id_Curva", "TIPO" (sólo tanques; en válvulas, de sólo lectura),
// "GEOMETRIA" (de sólo lectura), "ID" (de sólo lectura) y los números. Las
// uniones se pasan ya hechas (editorUniones) para no rehacer la lista en cada
// clic; vacío, se hace aquí.
TEditorCelda DeColumna(TControladora& fachada,
                       const std::string& tipo,
                       const std::string& columna,
                       const std::string& id,
                       const TEditorCelda* editorUniones = nullptr);
} // namespace EditoresCelda

// Comprobación de cada ventana de valor: el número aceptado, o el mensaje.
// Número: "Valor No válido" si el texto no es un número; longitud: además
// "La longitud es inferior a la longitud minima posible" salvo v > 0 (un tubo
// de longitud 0 no se puede calcular); positivo: "El valor debe ser mayor que
// Cero" salvo v > 0; rugosidad: "Valor No válido" salvo v > 0. Con el campo,
// el mensaje sigue con una línea que lo nombra y dice qué valores admite
// ("DIAMETRO: se espera un número mayor que 0.").
struct TValidacionCelda
{
    std::optional<double> valor;
    std::string mensaje;
};

// Lo que admite una celda de la clase ("un número mayor que 0").
std::string ValoresPermitidos(TClaseEditor clase);
TValidacionCelda
ValidarCelda(TClaseEditor clase, const std::string& texto, const std::string& campo = {});

// Ventana de valor (TFORValor) de una celda numérica, de longitud o de
// rugosidad, con su regla y, según la clase, el botón "Longitud dibujada" o la
// lista de materiales; sin abrirla.
std::unique_ptr<TFORValor>
CrearVentanaValor(const TEditorCelda& editor, const QString& texto, QWidget* padre);

// Delegado de las celdas de valor: abre el editor que la función fuente da para
// la celda. Números, longitudes y rugosidades se piden con la ventana de valor
// (modal, sobre la celda); las listas se despliegan en la celda. Los avisos
// (valor rechazado, lista sin opciones) salen por Notificador(); los de las
// listas también por la señal Aviso.
class TDelegadoCelda : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using TFuenteEditor = std::function<TEditorCelda(const QModelIndex&)>;

    TDelegadoCelda(TFuenteEditor fuente, QObject* padre = nullptr);

    QWidget* createEditor(QWidget* padre,
                          const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor,
                      QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;
    void updateEditorGeometry(QWidget* editor,
                              const QStyleOptionViewItem& opcion,
                              const QModelIndex& indice) const override;

    // El editor de la celda (sin abrirlo).
    TEditorCelda EditorDe(const QModelIndex& indice) const { return fuente(indice); }

signals:
    void Aviso(const QString& mensaje);

private:
    void Avisar(const std::string& mensaje) const;

    TFuenteEditor fuente;
};
