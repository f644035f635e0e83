#pragma once

#include <functional>
#include <string>
#include <vector>

class TRed;

// Lo que un cálculo hace con la red antes y después de sus pasos: dimensionar
// las series de los elementos y aplicar los patrones, cerrar para el cálculo
// las válvulas con flujo inverso (y devolverles su estado) y comprobar los
// niveles de los tanques. La red no pasa a ser de la preparación.
class TPreparacionSimulacion
{
public:
    explicit TPreparacionSimulacion(TRed& red);

    // Dimensiona todo a n pasos; multiplicadores(patron) da los n multiplicadores
    // de un patrón. Un patrón que no existe detiene la preparación nombrando al
    // patrón y al elemento.
    void PrepararSimulacion(
        int n, const std::function<std::vector<double>(const std::string&)>& multiplicadores);
    // Un paso con la demanda base; las válvulas de regulación rehacen su km.
    void PrepararEstatico();

    // Cierra cheques y reductoras con caudal negativo en el paso dado, para el
    // cálculo; recuerda las que estaban abiertas. Devuelve si cerró alguna. Un
    // caudal inverso de magnitud no mayor que caudalMinimo (m³/s) es el
    // redondeo de un caudal nulo y no la cierra.
    bool CerrarValvulasInversas(double caudalMinimo = 0.0, int paso = 0);
    // Devuelve a las válvulas cerradas por CerrarValvulasInversas el estado que
    // tenían (las que siguen en la red).
    void RestaurarValvulasInversas();

    // Un tanque vacío en el paso dado lanza ENivel0.
    void ComprobarVacioTanques(int paso);
    // El primer tanque fuera de sus niveles (mínimo, desbordamiento, máximo) lanza ENivel.
    void ComprobarNivelesTanques() const;

private:
    TRed& red;
    std::vector<std::string> cerradasPorInversion; // IDs cerrados por CerrarValvulasInversas
};
