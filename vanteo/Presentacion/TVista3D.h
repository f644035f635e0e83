#pragma once

#include <string>

// Estado de una vista en 3D: el zoom de la cámara (por ciento, se aplica su
// parte entera), el retardo de la animación, el dibujo con OpenGL, el sentido
// de la rotación en curso y las reglas de sus órdenes. La ventana sólo aplica
// lo que aquí se decide a su gráfico.
class TVista3D
{
public:
    static constexpr double kZoomInicial = 100.0;
    static constexpr int kPasoRetardo = 5;        // ms por "Aumentar la Velocidad"
    static constexpr int kPasoTransparencia = 2;  // por ciento
    static constexpr int kTopeTransparencia = 98; // se sube sólo por debajo
    static constexpr double kGradosOpenGL = 1.0;  // por paso de la rotación
    static constexpr double kGradosNormal = 10.0;

    explicit TVista3D(int retardo_ = 20)
        : retardo(retardo_)
    {
    }

    // "Zoom In", "Zoom Out" (× 1.1, × 0.9) y "Zoom Extend" (100).
    void ZoomIn() { zoom *= 1.1; }

    void ZoomOut() { zoom *= 0.9; }

    void ZoomExtend() { zoom = kZoomInicial; }

    double GetZoom() const { return zoom; }

    // El zoom que se aplica a la cámara: la parte entera, al menos 1.
    int GetZoomEntero() const;

    // "Aumentar la Velocidad" quita 5 ms mientras el retardo sea mayor que 0;
    // "Disminuir Velocidad" los suma.
    void AumentarVelocidad();
    void DisminuirVelocidad();

    int GetRetardo() const { return retardo; }

    // Transparencia de la superficie: + 2 mientras quede por debajo de 98 y
    // − 2 mientras sea al menos 2; devuelven si cambió.
    static bool AumentarTransparencia(int& transparencia);
    static bool DisminuirTransparencia(int& transparencia);

    // Formato de printf de los rótulos de un eje de [minimo, maximo] con
    // `marcas` intervalos: los decimales justos para que marcas vecinas no se
    // escriban igual ("%.0f" desde pasos de 1, "%.1f" desde 0.1…, a lo sumo 6).
    static std::string FormatoEje(double minimo, double maximo, int marcas = 5);

    // "Open GL/Normal".
    void AlternarOpenGL() { openGL = !openGL; }

    bool GetOpenGL() const { return openGL; }

    // Grados por paso de la rotación: 1 con OpenGL, 10 sin él (o siempre 1 si
    // la vista gira de grado en grado).
    double GetGradosPorPaso() const;

    void SetSiempreUnGrado(bool si) { siempreUnGrado = si; }

    // Sin OpenGL, rotar oculta las paredes.
    bool GetParedesAlRotar(bool paredes) const { return paredes && (openGL || siempreUnGrado); }

    // Rotación: +1 a la derecha, −1 a la izquierda, 0 detenida.
    void Rotar(int sentido_) { sentido = sentido_ > 0 ? 1 : (sentido_ < 0 ? -1 : 0); }

    void Detener() { sentido = 0; }

    int GetSentido() const { return sentido; }

    bool Rotando() const { return sentido != 0; }

    // Un paso de la rotación sobre el ángulo horizontal (grados en [0, 360)).
    double Paso(double angulo) const;

    // Interruptor de la superficie en 3D (apagado al empezar).
    bool superficie = false;

private:
    double zoom = kZoomInicial;
    int retardo;
    bool openGL = true;
    bool siempreUnGrado = false;
    int sentido = 0;
};
