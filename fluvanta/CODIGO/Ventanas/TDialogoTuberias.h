#pragma once

#include "Ventanas/TDialogoPrograma.h"

#include <QStringList>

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

    // Escribe una fila de resultados con cuatro cifras; "??????" si no es finito.
    void MostrarFila(QTableWidget* tabla, int fila, const QStringList& textos);
    QString Cifras(double valor) const;

    // Deja "??????" en las columnas de datos de todas las filas.
    static void MostrarFalloTabla(QTableWidget* tabla);

    QTabWidget* paginas_;
};
