#pragma once

#include "Comun/CanalesColor.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Q3DSurface;
class QLabel;
class QSurface3DSeries;
class QTimer;
class QToolBar;
class QAction;
class TPreguntas;
class TEscena3D;
class TVista3D;
class TPanelLeyenda;

// El gráfico de las dos vistas en 3D: un Q3DSurface dentro de la ventana, con
// la superficie de la escena como serie y los nudos, tubos y curvas como tres
// mallas (archivos OBJ en una carpeta temporal, texturadas con la paleta). El
// gráfico se crea la primera vez que se muestra; sin contexto OpenGL no se
// crea y se avisa "No se pudo iniciar la vista en 3D". Aplica lo que dice su
// TVista3D (zoom de la cámara, rotación en un QTimer, paredes) y detiene la
// rotación al ocultarse.
class TGrafico3D : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kSinContexto = "No se pudo iniciar la vista en 3D";
    static constexpr int kRetardoMinimo = 10; // ms entre pasos de la rotación

    TGrafico3D(TVista3D& vista, QWidget* padre = nullptr);
    ~TGrafico3D() override;

    // Crea el gráfico si aún no existe; devuelve si hay gráfico.
    bool Iniciar();

    bool Listo() const { return grafico != nullptr; }

    Q3DSurface* GetGrafico() const { return grafico; }

    // Cambia lo que muestra el gráfico (si lo hay). Lanza si no puede escribir
    // las mallas.
    void Mostrar(const TEscena3D& escena);
    // Opacidad de la superficie por la transparencia (por ciento).
    void SetTransparencia(int transparencia);
    void AplicarZoom();
    void SetEjes(bool visibles, int tamanoTexto);

    bool GetEjes() const { return ejes; }

    void SetParedes(bool visibles);

    bool GetParedes() const { return paredes; }

    // Leyenda de los colores junto al gráfico y en sus imágenes.
    void SetLeyenda(bool visible);

    bool GetLeyenda() const { return leyenda; }

    // Rotación: empieza (+1 derecha, −1 izquierda) o se detiene.
    void Rotar(int sentido);
    void Detener();
    bool Rotando() const;
    void SetRetardo(int ms);

    // Ángulo horizontal de la cámara (grados).
    double GetAngulo() const;

    // Objetos del gráfico: series y objetos propios (mallas y rótulos).
    int GetObjetos() const;

    // Imagen del gráfico con sus leyendas abajo a la derecha (vacía sin
    // gráfico).
    QImage Imagen(QSize tamano = QSize()) const;
    // Guarda la imagen como PNG en un temporal que luego se renombra; lanza
    // "No se pudo guardar la imagen <archivo>".
    void GuardarImagen(const std::string& archivo) const;

    // Orden de la barra de una vista: muestra `corto`; `texto` es su nombre (las
    // pruebas la buscan por él) y su pista, en español si el nombre no lo es.
    static QAction* Orden(QToolBar* barra, const QString& texto, const QString& corto);
    // La orden "Mostrar/Ocultar la Leyenda de Colores" del gráfico, marcada.
    QAction* OrdenLeyenda(QToolBar* barra);
    // Crea el gráfico si hace falta y muestra la escena que da `escena`, con
    // los ejes al tamaño dado; un fallo se avisa por el notificador.
    void Dibujar(const std::function<TEscena3D()>& escena, int tamanoTextoEjes);
    // "Guardar imagen": pide el archivo (se le añade ".png") y escribe la
    // imagen; un fallo se avisa por el notificador.
    void GuardarImagenComo(TPreguntas& preguntas) const;

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void Paso();
    void AplicarParedes();

    TVista3D& vista;
    Q3DSurface* grafico = nullptr;
    QWidget* contenedor = nullptr;
    QLabel* aviso = nullptr;
    TPanelLeyenda* panelLeyenda = nullptr;
    QSurface3DSeries* serie = nullptr;
    QTimer* reloj;
    std::unique_ptr<QTemporaryDir> carpeta;
    int numeroMallas = 0;
    std::vector<QString> archivos;              // mallas del dibujo actual
    TColor colores[3] = {255, 65535, 16711680}; // principio, mitad y final de la superficie
    bool intentado = false;
    bool ejes = true;
    bool leyenda = true;
    bool paredes = true;
};
