#pragma once

// Rectángulo alineado con los ejes: extensión de una red, caja de un elemento o
// parte del mundo que cubre una vista. Los cuatro valores a 0 (el valor por
// defecto) son un punto en el origen; Vacia() es la extensión que no contiene
// nada y que Incluir va agrandando.
struct TExtension
{
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;

    static TExtension Vacia();

    bool operator==(const TExtension&) const = default;

    // Sin ningún punto (mínimo mayor que máximo o algún valor NaN).
    bool EsVacia() const;
    // Los cuatro valores finitos y no vacía.
    bool EsFinita() const;

    double Ancho() const { return xMax - xMin; }

    double Alto() const { return yMax - yMin; }

    // Agranda la extensión hasta el punto; un punto no finito se ignora (no se
    // puede colocar) y devuelve false.
    bool Incluir(double x, double y);
    void Incluir(const TExtension& otra);

    // Bordes incluidos: dos cajas que sólo se tocan se cortan.
    bool Corta(const TExtension& otra) const;
    bool Contiene(double x, double y) const;
};
