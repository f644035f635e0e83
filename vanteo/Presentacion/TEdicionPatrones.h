#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TControladora;
class TPatron;

// Reglas de "Edición de Patrones", sin ventanas: crear, borrar y asignar
// patrones, sustituir o cargar sus multiplicadores, normalizarlos y leer su
// valor a una hora. Cada fallo lanza TExcepcion con el mensaje que se muestra,
// y el patrón queda como estaba. Los patrones se nombran por su ID.
class TEdicionPatrones
{
public:
    // El patrón constante, que no se borra.
    static constexpr const char* kConstante = "0";

    explicit TEdicionPatrones(TControladora& fachada);

    // (ID, descripción) de cada patrón, en el orden de la colección.
    std::vector<std::pair<std::string, std::string>> Lista() const;
    std::string Descripcion(const std::string& id) const;

    // Nuevo patrón con la descripción (sin multiplicadores); devuelve su ID.
    // "No ha definido el Nombre del Patrón", "El PAtrón ya está definido."
    std::string Crear(const std::string& descripcion);
    // "No se puede Borrar el Patrón CONSTANTE"; si lo usa un nudo o un tanque,
    // "No se puede Borrar Patrones con Nodos Asociados".
    void Borrar(const std::string& id);
    // El patrón pasa a ser el de todos los nudos; devuelve el mensaje de éxito.
    std::string Asignar(const std::string& id);

    // Filas de la tabla de multiplicadores: ("hh:mm", multiplicador).
    std::vector<std::pair<std::string, std::string>> Filas(const std::string& id) const;
    // Sustituye los multiplicadores por las filas; las horas deben crecer
    // estrictamente fila a fila. El fallo va tras
    // "[TForPatrones.ActualizarMultiplicadores]\n".
    void Actualizar(const std::string& id,
                    const std::vector<std::pair<std::string, std::string>>& filas);
    // Añade los multiplicadores del archivo; si alguna hora se repite en el
    // resultado no cambia nada.
    void Cargar(const std::string& id, const std::string& archivo);
    void Salvar(const std::string& id, const std::string& archivo) const;

    // Hora "hh:mm" de la posición (posición × minutos) y el valor del patrón a
    // esa hora (ninguno si el patrón no tiene multiplicadores).
    struct THoraValor
    {
        std::string hora;
        std::optional<double> valor;
    };

    THoraValor EnPosicion(const std::string& id, int posicion, int minutos) const;

    // "Caudal Promedio  = " + área / 1440; sin multiplicadores lanza.
    std::string Promedio(const std::string& id) const;
    // Divide por el promedio diario; sin multiplicadores o con área nula lanza.
    void Normalizar(const std::string& id);

    // Puntos de la gráfica: (hora en horas, multiplicador).
    std::vector<std::pair<double, double>> Puntos(const std::string& id) const;

private:
    TPatron& Patron(const std::string& id) const;
    void ComprobarNoVacio(const TPatron& p, const std::string& operacion) const;

    TControladora& fachada;
};
