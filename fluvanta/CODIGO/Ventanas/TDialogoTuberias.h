#pragma once

#include "Ventanas/TDialogoPrograma.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// Base de los formularios con rejillas de tuberías (series, paralelos y
// redes abiertas): páginas "Datos Generales", "Tuberías" y "Resultados",
// cantidad de filas con un QSpinBox, rejillas cuya columna 0 lleva el número
// de fila, listas de unidades por columna y rejillas de resultados.
class TDialogoTuberias : public TDialogoPrograma
{
    Q_OBJECT

public:
    TDialogoTuberias(TEntorno& entorno,
                     const QString& titulo,
                     const QString& textoEjemplo,
                     QWidget* padre);

    QTabWidget* Paginas() const { return paginas_; }

protected:
    // Páginas en el orden en que se agregan; la rejilla es la de la página.
    QGridLayout* AgregarPagina(const QString& titulo, const char* nombre);

    // Rejilla de datos con sus columnas; la columna 0 es el número de fila.
    QTableWidget* CrearTabla(const char* nombre, const QStringList& columnas);

    // Rejilla de resultados de solo lectura.
    QTableWidget* CrearTablaResultados(const char* nombre, const QStringList& columnas);

    // Lista de unidades para una columna de las rejillas.
    QComboBox* CrearUnidades(QGridLayout* rejilla,
                             int fila,
                             int columna,
                             const QString& etiqueta,
                             const char* nombre,
                             const char* magnitud);

    QSpinBox* CrearCantidad(QGridLayout* rejilla,
                            int fila,
                            const QString& etiqueta,
                            const char* nombre,
                            int minimo,
                            int maximo);

    // Ajusta las filas de la rejilla y renumera la columna 0.
    static void AjustarFilas(QTableWidget* tabla, int filas);

    // La rejilla sigue a la cantidad: rehacer se llama al cambiar la cantidad
    // o la página, y una vez al dejar la cantidad en 2.
    void EnlazarCantidad(QSpinBox* cantidad, const std::function<void()>& rehacer);
    // Lo mismo cuando rehacer es sólo ajustar las filas de la rejilla.
    void EnlazarCantidad(QSpinBox* cantidad, QTableWidget* tabla);

    // Texto de una celda (vacío si no hay celda).
    static QString Celda(const QTableWidget* tabla, int fila, int columna);
    void PonerCelda(QTableWidget* tabla, int fila, int columna, double valor);
    static void PonerCelda(QTableWidget* tabla, int fila, int columna, const QString& texto);

    // Número de una celda; una celda vacía da 0 si vacioEsCero. Devuelve
    // vacío si no es un número.
    std::optional<double>
    LeerCelda(const QTableWidget* tabla, int fila, int columna, bool vacioEsCero = false) const;

    // Valor de una celda en el SI con la unidad de la lista, o vacío.
    std::optional<double> LeerCeldaSI(const QTableWidget* tabla,
                                      int fila,
                                      int columna,
                                      const QComboBox* unidades,
                                      bool vacioEsCero = false) const;

    // Una columna leída por LeerTabla: su número, su nombre en los mensajes,
    // su lista de unidades (o nada) y si una celda vacía vale 0.
    struct TColumna
    {
        int columna;
        QString etiqueta;
        const QComboBox* unidades = nullptr;
        bool vacioEsCero = false;
    };

    // Lee todas las filas (valores en el SI). Si una celda no es un número
    // muestra mensaje(etiqueta, fila desde 1) y devuelve vacío.
    std::optional<std::vector<std::vector<double>>>
    LeerTabla(const QTableWidget* tabla,
              const std::vector<TColumna>& columnas,
              const std::function<QString(const QString&, int)>& mensaje);

    // Listas de unidades de las columnas longitud, diámetro y rugosidad.
    struct TUnidadesTubo
    {
        QComboBox* longitud;
        QComboBox* diametro;
        QComboBox* rugosidad;
    };

    // Las tres listas en las filas 0 y 1 de la página: longitud y diámetro
    // arriba, rugosidad debajo.
    TUnidadesTubo CrearUnidadesTubo(QGridLayout* rejilla);
    // Columnas 1 a 4 de la rejilla: longitud, diámetro, rugosidad y
    // coeficiente de pérdidas menores (con su nombre en los mensajes).
    static std::vector<TColumna> ColumnasTubo(const TUnidadesTubo& unidades,
                                              const QString& coefMenores);
    // Mensaje de LeerTabla "Error al leer datos de la tubería <fila>: <campo>".
    static QString MensajeTuberia(const QString& campo, int fila);

    // Escribe una fila de resultados con cuatro cifras; "??????" si no es finito.
    void MostrarFila(QTableWidget* tabla, int fila, const QStringList& textos);
    QString Cifras(double valor) const;
    // Escribe valores[i] * escala, con cuatro cifras, en la columna 1 de la fila i.
    void MostrarColumna(QTableWidget* tabla, const std::vector<double>& valores, double escala);

    // Escribe las filas de un ejemplo desde la columna 1; una fila más corta
    // deja vacías sus últimas celdas.
    void PonerFilas(QTableWidget* tabla, const std::vector<std::vector<double>>& filas);

    // Deja "??????" en las columnas de datos de todas las filas.
    static void MostrarFalloTabla(QTableWidget* tabla);

    QTabWidget* paginas_;
};
