#pragma once

#include "Dibujo/DibujoRiego.h"
#include "Dibujo/Proyeccion.h"
#include "Formularios/TNotificador.h"
#include "Modelo/Riego.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QWidget;
class TForCalculando;
class TForDatosGenerales;
class TForDisenoRed;
class TForGrafica3D;
class TForGraficaLaterales;
class TForGraficaMultiples;
class TForNodos;
class TForSubModulo;
class TForTuberias;
class TLienzo;

// Ventana principal de Sarvel: el menú, el dibujo del proyecto en planta o en
// tres dimensiones y el proyecto actual, que las demás ventanas leen y cambian.
class TForPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // presentacion: mostrar la ventana "Sarvel 2.01" la primera vez.
    explicit TForPrincipal(TNotificador& notificador,
                           bool presentacion = true,
                           QWidget* padre = nullptr);
    ~TForPrincipal() override;

    Riego& Proyecto() { return *riego_; }

    // Abre un proyecto (también "sarvel <proyecto>"); false si falla, y el
    // proyecto actual se queda.
    bool AbrirRuta(const QString& ruta);

    bool GuardarRuta(const QString& ruta);

    // Imprime (o escribe en PDF) el dibujo actual.
    void Imprimir(QPrinter& impresora);

    // Filtros de los diálogos de archivo: abrir, guardar, importar de la
    // versión 1 y la red de Vanteo.
    static const QString FILTRO_PROYECTO;
    static const QString FILTRO_GUARDAR;
    static const QString FILTRO_SARVEL1;
    static const QString FILTRO_RED;

    // La ruta con ".extension" si no tiene ninguna (vacía sigue vacía).
    static QString ConExtension(const QString& ruta, const QString& extension);

    // Texto del clic en el píxel (px, py) del dibujo; también se muestra.
    QString ClicEn(double px, double py);

    TLienzo* Lienzo() const { return lienzo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CrearMenu();
    QAction* Accion(QMenu* menu, const QString& texto, const char* nombre);

    void Nuevo();
    void Abrir();
    void GuardarComo();
    void ExportarVanteo();
    void Importar(const QString& filtro, Riego (*leer)(const std::filesystem::path&));

    // Carpeta en que empiezan los diálogos: la del proyecto, o la de trabajo.
    QString Carpeta() const;
    void CalcularSubmodulos();
    void DisenoRed();
    void ComprobarDiseno();
    void CabezaBomba();
    void GraficaLaterales();
    void GraficaMultiples();
    void Grafica3D();
    void Alternar3D();
    void AlternarCoordenadas();
    void AlternarConvenciones();
    void ImprimirRed();

    // Dibuja la vista que toca (planta o 3D) con el proyecto actual.
    void DibujarPlanta();
    void Dibujar3D();
    void Redibujar();
    void Mostrar3D(bool si);

    // "¿Desea guardar los cambios?": false si el usuario cancela.
    bool ConfirmarCambios();
    void MarcarGuardado();
    bool Cambiado() const;

    char Decimal() const;

    TNotificador& notificador_;
    std::unique_ptr<Riego> riego_;
    std::vector<std::string> guardado_; // líneas del proyecto al abrir o guardar
    bool presentacion_;
    bool primeraVez_ = true;
    bool redDisenada_ = false;
    Proyeccion::TAngulos angulos_;

    QLineEdit* ruta_;
    TLienzo* lienzo_;
    QWidget* convenciones_;
    QPushButton* botonX_;
    QPushButton* botonY_;
    QComboBox* vista3D_;

    QAction* aGuardar_;
    QAction* aGuardarComo_;
    QMenu* mDatos_;
    QMenu* mCalculos_;
    QAction* aDiseno_;
    QAction* aComprobar_;
    QAction* aBomba_;
    QAction* a3D_;
    QAction* aCoordenadas_;
    QAction* aConvenciones_;
    QActionGroup* gTubo_;
    QActionGroup* gNodo_;

    TForCalculando* calculando_;
    TForDatosGenerales* datosGenerales_;
    TForSubModulo* submodulo_;
    TForNodos* nodos_;
    TForTuberias* tuberias_;
    TForDisenoRed* diseno_;
    TForGraficaLaterales* laterales_;
    TForGraficaMultiples* multiples_;
    TForGrafica3D* grafica3D_;
};
