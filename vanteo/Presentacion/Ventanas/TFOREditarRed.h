#pragma once

#include "Comun/TNotificador.h"

#include <QDialog>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TControlGUI;
class TDelegadoCelda;
class TEdicionRed;
class TModeloTablaRed;
struct TEditorCelda;
struct TResultadoEdicion;

// "Editar Red": la red como una tabla por tipo de elemento ("EMBALSES" ...
// "TANQUES"), con la fila de unidades, los editores de celda, las altas y bajas
// (que actúan en la red en el momento y quedan aunque se cancele), "Copiar al
// Portapapeles", "Buscar" y la línea de estado en rojo con cada mensaje y el
// número de filas editadas. "Aceptar" graba las filas editadas y cierra si
// todas se grabaron; "Cancelar" descarta las ediciones. Cada pestaña se hace la
// primera vez que se muestra.
class TFOREditarRed : public QDialog
{
    Q_OBJECT

public:
    explicit TFOREditarRed(TControlGUI& gui, QWidget* padre = nullptr);
    ~TFOREditarRed() override;

    QTabWidget* Pestanas() const { return pestanas; }

    // La vista y el modelo de la pestaña del tipo (se hace si aún no existe).
    QTableView* Vista(const std::string& tipo);
    TModeloTablaRed* Modelo(const std::string& tipo);
    QPushButton* BotonAgregar(const std::string& tipo) const;
    QPushButton* BotonEliminar(const std::string& tipo) const;

    QLineEdit* Buscar() const { return buscar; }

    QLabel* Estado() const { return estado; }

    TEdicionRed& GetEdicion() const { return *edicion; }

    // Tipo de la pestaña a la vista.
    std::string TipoActual() const;

    // Lo que hacen los botones (las pruebas los llaman sin diálogos).
    void Agregar(const std::string& tipo);
    // Válvula o bomba en el tubo dado o, sin él, en un tubo nuevo.
    void AgregarEn(const std::string& tipo, const std::optional<std::string>& tubo);
    void Eliminar(const std::string& tipo);
    // Graba; true si todas las filas se grabaron.
    bool Aplicar();
    // Copia la pestaña a la vista; true si el portapapeles la tiene.
    bool CopiarAlPortapapeles();
    // Salta a la fila del ID de la pestaña a la vista.
    void BuscarID(const QString& texto);

    // Muestra el mensaje (cuadro de mensaje y línea de estado).
    void Mostrar(const std::string& mensaje);

    void accept() override;

private:
    // Reenvía los mensajes al notificador anterior y los deja en la línea de estado.
    class TNotificadorVentana : public TNotificador
    {
    public:
        explicit TNotificadorVentana(TFOREditarRed& ventana_)
            : ventana(ventana_)
        {
        }

        void Notificar(TTipoMensaje tipo, const std::string& texto) override;

        TNotificador* anterior = nullptr;

    private:
        TFOREditarRed& ventana;
    };

    struct TPestana
    {
        QWidget* pagina = nullptr;
        QTableView* vista = nullptr;
        TModeloTablaRed* modelo = nullptr;
        TDelegadoCelda* delegado = nullptr;
        QPushButton* agregar = nullptr;
        QPushButton* eliminar = nullptr;
    };

    void Construir(const std::string& tipo);
    TEditorCelda EditorDe(const std::string& tipo, const QModelIndex& indice);
    void Aplicar(const TResultadoEdicion& r, const std::string& tipo);
    void EscribirEstado(const std::string& mensaje);
    void ActualizarConteo();

    TControlGUI& gui;
    std::unique_ptr<TEdicionRed> edicion;
    std::map<std::string, TPestana> paginas;
    // La lista de las uniones para NODO1/NODO2, hecha al primer uso (se rehace tras un alta).
    std::unique_ptr<TEditorCelda> uniones;
    QTabWidget* pestanas = nullptr;
    QLineEdit* buscar = nullptr;
    QLabel* estado = nullptr;
    QLabel* conteo = nullptr;
    std::string ultimoMensaje;
    TNotificadorVentana notificador{*this};
};
