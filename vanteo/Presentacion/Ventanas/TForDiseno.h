#pragma once

#include "Presentacion/TOpcionesDiseno.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TControlGUI;
class TPreguntas;

// Ventana no modal "Diseño Óptimo": la ecuación de fricción, la presión mínima
// y la flecha de la superficie óptima, los coeficientes del costo, la lista
// activa de diámetros comerciales y los conjuntos con nombre, y el diseño
// genético. Las reglas están en TOpcionesDiseno; los mensajes van al
// notificador del proceso y los archivos se piden por TPreguntas.
class TForDiseno : public QDialog
{
    Q_OBJECT

public:
    TForDiseno(TControlGUI& gui, TPreguntas& preguntas, QWidget* padre = nullptr);

    // Lo que hace "Alg. Genético" además de refrescar el costo.
    void SetAbrirGenetico(std::function<void()> f) { abrirGenetico = std::move(f); }

    TOpcionesDiseno& GetOpciones() { return opciones; }

    QTabWidget* GetPestanas() const { return pestanas; }

    QComboBox* GetEcuacion() const { return ecuacion; }

    QLineEdit* GetPresion() const { return presion; }

    QLineEdit* GetFlecha() const { return flecha; }

    QLineEdit* GetK() const { return k; }

    QLineEdit* GetX() const { return x; }

    QLabel* GetCosto() const { return costo; }

    QListWidget* GetConjuntos() const { return conjuntos; }

    QListWidget* GetLista() const { return lista; }

    QRadioButton* GetPulgadas() const { return pulgadas; }

    QRadioButton* GetMilimetros() const { return milimetros; }

    QTableWidget* GetRejilla() const { return rejilla; }

    QSpinBox* GetNumero() const { return numero; }

    QLineEdit* GetFactor() const { return factor; }

    // Órdenes de los botones (también para las pruebas).
    void AceptarPresion();
    void AceptarFlecha();
    void AceptarCosto();
    void RefrescarCosto();
    void ElegirConjunto(int fila);
    void SeleccionarTodo();
    void InvertirSeleccion();
    void CopiarSeleccion();
    void Multiplicar();
    void AceptarDiametros();
    void Predeterminados();
    // Abre "Crear Diametros" (modal) y al cerrar rellena las listas y la rejilla.
    void CrearDiametros(bool editar);
    void Importar();
    void Exportar();
    void AlgGenetico();
    // La lista de conjuntos y la lista marcada desde el control del diseño.
    void Refrescar();

protected:
    void showEvent(class QShowEvent* evento) override;

private:
    QWidget* CrearSuperficie();
    QWidget* CrearCosto();
    QWidget* CrearDiametros();
    QWidget* CrearDisenar();
    bool EnPulgadas() const;
    void RellenarLista();
    void CambiarUnidad();
    template <class F> void Ejecutar(F&& orden);

    TControlGUI& gui;
    TPreguntas& preguntas;
    TOpcionesDiseno opciones;
    std::function<void()> abrirGenetico;
    QTabWidget* pestanas;
    QComboBox* ecuacion = nullptr;
    QLineEdit* presion = nullptr;
    QLineEdit* flecha = nullptr;
    QLineEdit* k = nullptr;
    QLineEdit* x = nullptr;
    QLabel* costo = nullptr;
    QListWidget* conjuntos = nullptr;
    QListWidget* lista = nullptr;
    QRadioButton* pulgadas = nullptr;
    QRadioButton* milimetros = nullptr;
    QTableWidget* rejilla = nullptr;
    QSpinBox* numero = nullptr;
    QLineEdit* factor = nullptr;
    bool enPulgadas = true;
};
