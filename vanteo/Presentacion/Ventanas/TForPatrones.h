#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QAreaSeries;
class QChart;
class QLineEdit;
class QLineSeries;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QValueAxis;
class QWidget;
class TControladora;
class TEdicionPatrones;
class TPreguntas;

// "Edición de Patrones": la lista de patrones con "Crear", "Borrar" y
// "Asignar"; para el patrón elegido (no "CONSTANTE"), la tabla de
// multiplicadores ("HORA [24:00]", "MULTIPLICADOR": la hora se elige con el
// selector de hora y el multiplicador con la ventana de un valor), "Añadir",
// "Eliminar", "Actualizar", el valor a una hora ("Minutos:" por la posición),
// "Normalizar", "Promedio", "Cargar", "Salvar" y la gráfica de área del día.
// Las reglas están en TEdicionPatrones; un fallo se muestra y no cambia nada.
class TForPatrones : public QDialog
{
    Q_OBJECT

public:
    TForPatrones(TControladora& fachada, TPreguntas& preguntas, QWidget* padre = nullptr);
    ~TForPatrones() override;

    QListWidget* GetLista() const { return lista; }

    QLineEdit* GetNombre() const { return nombre; }

    QTableWidget* GetRejilla() const { return rejilla; }

    QSpinBox* GetMinutos() const { return minutos; }

    QSpinBox* GetPosicion() const { return posicion; }

    QLineEdit* GetHora() const { return hora; }

    QLineEdit* GetValor() const { return valor; }

    QWidget* GetPanel() const { return panel; }

    QAreaSeries* GetArea() const { return area; }

    QPushButton* Boton(const QString& texto) const;

    // ID del patrón elegido, o vacío.
    std::string Seleccionado() const;
    // Elige el patrón de la posición de la lista (desde 0; -1 ninguno).
    void Elegir(int fila);

    // Si algún botón cambió los patrones o los nudos.
    bool GetCambios() const { return cambios; }

    // Lo que hace cada botón.
    void Crear();
    void Borrar();
    void Asignar();
    void Anadir();
    void Eliminar();
    void Actualizar();
    void Normalizar();
    void Promedio();
    void Cargar();
    void Salvar();

private:
    void LlenarLista(const std::string& elegir);
    void CambioDePatron();
    void LlenarRejilla();
    void RefrescarValor();
    void RefrescarGrafica();
    void RefrescarBotones();
    void ClicCelda(int fila, int columna);
    template <class F> bool Ejecutar(F&& orden);

    TControladora& fachada;
    TPreguntas& preguntas;
    std::unique_ptr<TEdicionPatrones> edicion;
    QListWidget* lista;
    QLineEdit* nombre;
    QWidget* panel;
    QTableWidget* rejilla;
    QSpinBox* minutos;
    QSpinBox* posicion;
    QLineEdit* hora;
    QLineEdit* valor;
    QChart* grafica;
    QLineSeries* linea;
    QAreaSeries* area;
    QValueAxis* ejeX;
    QValueAxis* ejeY;
    bool cambios = false;
};
