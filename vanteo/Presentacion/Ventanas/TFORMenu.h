#pragma once

#include <QMainWindow>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class TControlGUI;
class TForHidraulica;
class TFORDisenoGenetico;
class TForDiseno;
class TFORMapa3D;
class TForTiempos;
class TForTopografia3D;
class THerramientaMapa;
class TPreguntas;
struct TResultadoCalculo;
class TVistaMapa;

// Ventana principal de Vanteo ("Vanteo 2007"): dos barras de herramientas, el
// menú, el mapa y la barra de estado de tres paneles. Cada orden va al
// controlador de la interfaz; un fallo se muestra con el notificador del
// proceso. Las preguntas al usuario pasan por TPreguntas (diálogos de Qt si no
// se da otro). Las entradas de ventanas que aún no existen están, apagadas y
// con una nota.
class TFORMenu : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFORMenu(TControlGUI& gui, TPreguntas* preguntas = nullptr, QWidget* padre = nullptr);
    ~TFORMenu() override;

    TVistaMapa* GetMapa() const { return mapa; }

    // Acción por el nombre de su botón o por su texto de menú.
    QAction* Accion(const QString& nombre) const;

    QLabel* Panel(int i) const { return paneles[i]; }

    TForTiempos* GetTiempos() const { return tiempos; }

    // "Propiedades Físicas" (nula hasta que se abre por primera vez).
    TForHidraulica* GetHidraulica() const { return hidraulica; }

    TFORDisenoGenetico* GetDisenoGenetico() const { return disenoGenetico; }

    // "Diseño Óptimo" (nulo hasta que se abre por primera vez).
    TForDiseno* GetDiseno() const { return diseno; }

    // Vistas en 3D: la topografía existe desde el arranque; el mapa en 3D, desde
    // que se pide por primera vez (nulo antes).
    TForTopografia3D* GetTopografia() const { return topografia; }

    TFORMapa3D* GetMapa3D() const { return mapa3D; }

    // Abre un archivo como "Abrir" (arranque con un argumento); un ".inp" se
    // importa como "Importar Modelo".
    void AbrirArchivo(const std::string& archivo);
    // Período extendido con los ajustes de simulación actuales (sin la ventana
    // de tiempos), con avance y cancelación.
    void CorrerDinamico();

    void Redibujar();
    void RefrescarBotones();
    // "Deshacer" y "Rehacer" del menú "Editar": si se puede y qué.
    void RefrescarDeshacer();
    void RefrescarTitulo();
    // Paneles de la barra de estado y la variable marcada de cada tipo en "Ver".
    void RefrescarEstado();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    template <class F> void Ejecutar(F&& orden);
    QAction* Boton(class QToolBar* barra,
                   const QString& nombre,
                   const QString& pista,
                   const QString& texto,
                   bool disponible = true);
    void CrearBarras();
    void CrearMenu();
    void ElegirHerramienta(const QString& nombre);
    void ClicMapa(QPoint pixel);
    void MovidoMapa(QPoint pixel);
    void Escape();
    void RefrescarMenuVer();
    void DeshacerRehacer(bool rehacer);

    void Nuevo();
    void Abrir();
    void Guardar();
    void GuardarComo();
    // "Guardar Imagen del Mapa...": el mapa como se ve, con su leyenda, en PNG.
    void GuardarImagenMapa();
    void ImportarExportar(bool exportar);
    void CalcularEstatico();
    void CalcularDinamico();
    // El fallo (la cancelación, como información) o los avisos y el mensaje
    // del cálculo.
    void MostrarResultadoCalculo(const std::exception_ptr& fallo,
                                 const std::optional<TResultadoCalculo>& resultado);
    void CalcularCalidad(bool edad);
    void Tabla();
    void MostrarTiempos();
    void VerVariable(const std::string& tipo, const std::string& variable);
    void Visualizar();
    void MaxMin();
    void PropiedadesGraficas();
    void SeleccionarElementos();
    void CargarFondo();
    void Costo();
    void Patrones();
    void Curvas();
    void Controles();
    void PropiedadesFisicas();
    void PropiedadesCalidad();
    void Diseno();
    void VerTopografia();
    void VerMapa3D();

    TControlGUI& gui;
    std::unique_ptr<TPreguntas> preguntasPropias;
    TPreguntas& preguntas;
    TVistaMapa* mapa;
    QLabel* paneles[3];
    QActionGroup* herramientas;
    std::vector<QAction*> menuVer;
    std::unique_ptr<THerramientaMapa> herramienta;
    TForTiempos* tiempos = nullptr;
    TForHidraulica* hidraulica = nullptr;
    TFORDisenoGenetico* disenoGenetico = nullptr;
    TForDiseno* diseno = nullptr;
    TForTopografia3D* topografia = nullptr;
    TFORMapa3D* mapa3D = nullptr;
    bool porEscape = false;
};
