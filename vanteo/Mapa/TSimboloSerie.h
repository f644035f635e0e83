#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Forma de la marca de una serie de símbolos del mapa.
enum class TFormaSimbolo
{
    TrianguloIzquierda,
    TrianguloDerecha,
    Disco,
    Rectangulo
};

// Un símbolo del mapa: etiqueta, color (0xRRGGBB) y posición (m).
struct TPuntoSimbolo
{
    std::string etiqueta;
    std::uint32_t color = 0;
    double x = 0.0; // m
    double y = 0.0; // m
    double z = 0.0; // m
};

// Datos de los símbolos de válvulas y bombas en el mapa: dos series de marcas
// en los mismos puntos, fuera de la leyenda, sin líneas, rótulos ni flechas.
// El dibujo lo hacen las ventanas a partir de estos datos.
class TSimboloSerie
{
public:
    struct TSerie
    {
        TFormaSimbolo forma;
        double ancho; // píxeles
        double alto;  // píxeles
    };

    virtual ~TSimboloSerie() = default;

    // Añade el mismo punto a las dos series.
    void
    AgregarSimbolo(const std::string& etiqueta, std::uint32_t color, double x, double y, double z);

    void Limpiar() { puntos.clear(); }

    const std::vector<TPuntoSimbolo>& GetPuntos() const { return puntos; }

    void SetColorTexto(std::uint32_t c) { colorTexto = c; }

    std::uint32_t GetColorTexto() const { return colorTexto; }

    void SetColorFondo(std::uint32_t c) { colorFondo = c; }

    std::uint32_t GetColorFondo() const { return colorFondo; }

    // Tamaño de las marcas (píxeles); ancho o alto no positivos o no finitos lanzan
    // "[TSimboloSerie.SetTamano] El tamaño del símbolo debe ser mayor que 0".
    void SetTamano(double ancho, double alto);

    double GetAncho() const { return ancho; }

    double GetAlto() const { return alto; }

    // Las dos series, con la forma y el tamaño de cada una.
    virtual TSerie GetPrimera() const = 0;
    virtual TSerie GetSegunda() const = 0;

    // Las series no aparecen en la leyenda ni llevan líneas, rótulos ni flechas.
    static constexpr bool kEnLeyenda = false;

protected:
    TSimboloSerie() = default;

private:
    std::vector<TPuntoSimbolo> puntos;
    std::uint32_t colorTexto = 0x000000;
    std::uint32_t colorFondo = 0xFFFFFF;
    double ancho = 8.0; // píxeles
    double alto = 8.0;  // píxeles
};
