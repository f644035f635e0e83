#pragma once

#include "Nucleo/TMedida.h"
#include "Ventanas/TEntorno.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPaginaDiametros;
struct TDatosDisenoSimples;

// Base de los formularios de los programas: campos con su lista de unidades,
// grupo del fluido, campos de resultado de solo lectura, botones "Calcular",
// de ejemplo y "Cerrar", y la línea de estado en rojo. Las excepciones de
// una acción se atrapan aquí y se muestran por el notificador.
class TDialogoPrograma : public QDialog
{
    Q_OBJECT

public:
    TDialogoPrograma(TEntorno& entorno,
                     const QString& titulo,
                     const QString& textoEjemplo,
                     QWidget* padre);

    QPushButton* BotonCalcular() const { return btnCalcular_; }

    QPushButton* BotonEjemplo() const { return btnEjemplo_; }

    QLabel* Estado() const { return lblEstado_; }

protected:
    virtual void Calcular() = 0;
    virtual void CargarEjemplo() = 0;

    // Un campo leído con leerCampos: el editor, la etiqueta de los mensajes y
    // si debe ser entero ("decimales").
    struct TCampo
    {
        QLineEdit* editor;
        QString etiqueta;
        bool entero = false;
    };

    // --- Construcción ---
    // Fila etiqueta + editor (+ lista de unidades de la magnitud, si hay).
    QLineEdit* CrearCampo(QGridLayout* rejilla,
                          int fila,
                          const QString& etiqueta,
                          const char* nombre,
                          const char* magnitud = nullptr);
    // Fila etiqueta + campo de resultado de solo lectura + unidad.
    QLineEdit* CrearResultado(QGridLayout* rejilla,
                              int fila,
                              const QString& etiqueta,
                              const char* nombre,
                              const QString& unidad = {});
    // Grupo "Datos del fluido": lista de fluidos, densidad y viscosidad.
    QGroupBox* CrearGrupoFluido();
    // Fila de botones con la línea de estado encima.
    QWidget* CrearBotones();

    // Campos de la tubería simple que se diseña con la lista de diámetros.
    struct TCamposDiseno
    {
        QLineEdit* rugosidad;
        QLineEdit* longitud;
        QLineEdit* coefMenores;
        QLineEdit* cabezaTotal;
        QLineEdit* cabezaLlegada;
        QLineEdit* caudal;
    };

    // Grupo "Datos de la tubería" con los seis campos.
    QGroupBox* CrearGrupoDiseno(TCamposDiseno& campos);
    // Ventana de diseño: páginas "Datos", con los grupos en dos columnas (la
    // derecha termina en un espacio que se estira), y "Diámetros para el
    // diseño", con los botones debajo. Devuelve la página de diámetros.
    TPaginaDiametros* CrearPaginasDiseno(const std::vector<QWidget*>& izquierda,
                                         const std::vector<QWidget*>& derecha);
    // Fija el tamaño y los botones de la ventana (menú del sistema y minimizar).
    void Terminar();

    QComboBox* ListaUnidades(QLineEdit* campo) const;

    // --- Lectura y escritura ---
    // Lee los campos en orden; el primero que no es un número muestra
    // "Error en el dato: " + etiqueta y devuelve vacío.
    std::optional<std::vector<double>> LeerCampos(const std::vector<TCampo>& campos);
    // Los seis campos de diseño y el fluido, ya validados y sin la lista de
    // diámetros; vacío si un campo no es un número.
    std::optional<TDatosDisenoSimples> LeerDatosDiseno(const TCamposDiseno& campos);
    TMedida Medida(QLineEdit* campo, double valor) const;
    void PonerTexto(QLineEdit* campo, double valor, const char* unidad = nullptr);
    void MostrarResultado(QLineEdit* campo, double valor);
    void MostrarFallo(const std::vector<QLineEdit*>& campos,
                      const QString& marca = QStringLiteral("??????"));
    void MostrarAvisos(const std::vector<std::string>& avisos);
    void SeleccionarFluido(const QString& nombre);
    std::optional<double> Numero(const QString& texto) const;

    // Ejecuta la acción y muestra cualquier error que escape de ella.
    void Ejecutar(const std::function<void()>& accion);

    TEntorno& entorno_;
    QLabel* lblEstado_ = nullptr;
    QPushButton* btnCalcular_ = nullptr;
    QPushButton* btnEjemplo_ = nullptr;
    QPushButton* btnCerrar_ = nullptr;
    QComboBox* cmbFluido_ = nullptr;
    QLineEdit* txtDensidad_ = nullptr;
    QLineEdit* txtViscosidad_ = nullptr;

private:
    std::map<QLineEdit*, QComboBox*> unidades_;
    QString textoEjemplo_;
};
