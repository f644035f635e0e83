#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TControladora;
class TEdicionCurvas;

// Ventanas de las curvas de válvulas (coeficiente de pérdidas menores según
// el % de apertura). Las reglas están en TEdicionCurvas; un fallo se muestra y
// no deja nada a medias.

// "Curvas": "Crear una curva" o "Editar una Curva" abren su ventana y después
// cierran ésta; "Cerrar".
class TFORCurvas : public QDialog
{
    Q_OBJECT

public:
    explicit TFORCurvas(TControladora& fachada, QWidget* padre = nullptr);

    // Si se creó o se cambió alguna curva.
    bool GetCambios() const { return cambios; }

private:
    TControladora& fachada;
    bool cambios = false;
};

// Tabla de dos columnas ("COEF_MENORES", "% APERTURA") con "Añadir fila" y
// "Quitar fila" (siempre queda una fila de datos).
class TRejillaCurva : public QWidget
{
    Q_OBJECT

public:
    explicit TRejillaCurva(QWidget* padre = nullptr);

    QTableWidget* GetTabla() const { return tabla; }

    QPushButton* GetAnadir() const { return anadir; }

    QPushButton* GetQuitar() const { return quitar; }

    std::vector<std::pair<std::string, std::string>> Filas() const;
    // Llena la tabla (una fila vacía si no hay ninguna).
    void SetFilas(const std::vector<std::pair<std::string, std::string>>& filas);
    // Habilita o no los botones de filas.
    void SetEditableFilas(bool si);

private:
    void RefrescarBotones();

    QTableWidget* tabla;
    QPushButton* anadir;
    QPushButton* quitar;
    bool editableFilas = true;
};

// "Crear una curva": "Nombre", la tabla y "Aceptar" ("La curva ha sido creada").
class TFORCrearCurva : public QDialog
{
    Q_OBJECT

public:
    explicit TFORCrearCurva(TControladora& fachada, QWidget* padre = nullptr);
    ~TFORCrearCurva() override;

    QLineEdit* GetNombre() const { return nombre; }

    TRejillaCurva* GetRejilla() const { return rejilla; }

    // Lo que hace "Aceptar"; devuelve si la curva se creó.
    bool Aceptar();

    bool GetCambios() const { return cambios; }

private:
    bool cambios = false;
    std::unique_ptr<TEdicionCurvas> edicion;
    QLineEdit* nombre;
    TRejillaCurva* rejilla;
};

// Editor de curvas: la lista de curvas ("No hay curvas disponibles" si no
// hay), la tabla de la elegida y "Guardar cambios".
class TFOREditarCurvas : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kSinCurvas = "No hay curvas disponibles";

    explicit TFOREditarCurvas(TControladora& fachada, QWidget* padre = nullptr);
    ~TFOREditarCurvas() override;

    QListWidget* GetLista() const { return lista; }

    TRejillaCurva* GetRejilla() const { return rejilla; }

    // Lo que hace "Guardar cambios"; devuelve si la curva cambió.
    bool Guardar();

    bool GetCambios() const { return cambios; }

private:
    bool cambios = false;
    std::string Seleccionada() const;
    void CambioDeCurva();

    std::unique_ptr<TEdicionCurvas> edicion;
    QListWidget* lista;
    TRejillaCurva* rejilla;
};
