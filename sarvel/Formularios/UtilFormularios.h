#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TNotificador;

// Ayudas comunes de las ventanas de datos y de las gráficas de Sarvel.
namespace UtilFormularios
{
// Registra las imágenes de las ventanas (el recurso va en una biblioteca
// estática, que no lo registra sola). Se puede llamar más de una vez.
void IniciarImagenes();

// Separador decimal de la configuración regional ('.' o ',').
char Decimal();

// Un número con el separador de la configuración regional.
QString Numero(double x);

// Campo de texto con nombre de objeto (las pruebas lo buscan por él).
QLineEdit* Campo(QWidget* padre, const char* nombre, bool soloLectura = false);

// Botón con nombre de objeto.
QPushButton* Boton(QWidget* padre, const QString& texto, const char* nombre);

// Lista "Lista" de los elementos de una ventana, con su indicación mientras
// no hay ninguno elegido.
QComboBox* Lista(QWidget* padre, const QString& indicacion);

// Fila "texto [total]" con el campo de sólo lectura "Total", al final de capa.
QLineEdit* Total(QBoxLayout* capa, QWidget* padre, const QString& texto);

// Grupo con los campos "X (m)", "Y (m)" y "Z (m)" (objetos X, Y y Z).
QGroupBox*
GrupoXYZ(QWidget* padre, const QString& titulo, QLineEdit*& x, QLineEdit*& y, QLineEdit*& z);

// Fila de botones "Agregar …", "Eliminar …", "Aceptar" y "Cerrar" (objetos
// Agregar, Eliminar, Aceptar y Cerrar) al final de capa; "Cerrar" acepta la
// ventana.
void BotonesEdicion(QBoxLayout* capa,
                    QDialog* ventana,
                    const QString& agregar,
                    const QString& eliminar,
                    std::function<void()> alAgregar,
                    std::function<void()> alEliminar,
                    std::function<void()> alAceptar);

// Material de un tubo y su rugosidad (mm); negativa en "Otro", que se escribe
// a mano.
struct TMaterial
{
    const char* nombre;
    double rugosidad;
};

// Lista "Material" con los nombres de los materiales.
QComboBox* ListaMateriales(QWidget* padre, std::span<const TMaterial> materiales);

// Elige el material i en la lista y muestra su rugosidad (MostrarRugosidad).
void ElegirMaterial(QComboBox* lista,
                    std::span<const TMaterial> materiales,
                    int i,
                    QLineEdit* rugosidad);

// Rugosidad del material i: fija y de sólo lectura, o vacía y editable en
// "Otro". Fuera de la tabla no hace nada.
void MostrarRugosidad(std::span<const TMaterial> materiales, int i, QLineEdit* rugosidad);

// Índice del material de esa rugosidad; el último ("Otro") si no es ninguno.
int IndiceMaterial(std::span<const TMaterial> materiales, double rugosidad);

// Ejecuta la acción de un botón. Si lanza, muestra el error tras el
// encabezado (o como mensaje simple si su texto es uno de los avisos) y
// devuelve false.
bool Intentar(TNotificador& notificador,
              const char* encabezado,
              const std::function<void()>& accion,
              std::initializer_list<const char*> avisos = {});

// Fila "texto [número] Anterior Siguiente" de las gráficas que recorren los
// submódulos o los laterales, al final de capa; el número es de sólo lectura.
struct TFilaNavegacion
{
    QLineEdit* numero;
    QPushButton* anterior;
    QPushButton* siguiente;
};

TFilaNavegacion FilaNavegacion(QBoxLayout* capa,
                               QWidget* padre,
                               const QString& texto,
                               const char* nombre,
                               const char* anterior,
                               const char* siguiente);

// Mueve indice en paso si queda en [0, cuantos); si no, lo deja y avisa con
// primero o con ultimo. Devuelve si lo movió.
bool Avanzar(TNotificador& notificador,
             int& indice,
             int paso,
             int cuantos,
             const QString& primero,
             const QString& ultimo);

// Lee un campo: acepta "." y ","; lanza TErrorConversion si no es un número.
double Real(const QLineEdit* campo);

int Entero(const QLineEdit* campo);

QString Q(const std::string& s);
} // namespace UtilFormularios
