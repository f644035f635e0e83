#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

// "Deshacer" y "Rehacer" de las ediciones de la red: cada edición registrada
// guarda cómo volver atrás y cómo repetirse. Se guardan las últimas kMaximo;
// una edición nueva borra lo que se podía rehacer.
//
// Una edición que cambia la red sin registrarse rompe la cadena (lo de antes
// ya no se puede deshacer sobre la red nueva): quien marca la red como
// cambiada llama a Limpiar salvo mientras Grabando().
class TPilaDeshacer
{
public:
    static constexpr std::size_t kMaximo = 100;

    struct TAccion
    {
        // Lo que se muestra en el menú: "Deshacer <nombre>".
        std::string nombre;
        std::function<void()> deshacer;
        std::function<void()> rehacer;
        // Si cambia datos del cálculo (los resultados dejan de valer) o sólo
        // el dibujo.
        bool datos = true;
    };

    // Mientras vive, las ediciones que se hagan se van a registrar (o son un
    // Deshacer/Rehacer): no rompen la cadena.
    class TGrabacion
    {
    public:
        explicit TGrabacion(TPilaDeshacer& pila_)
            : pila(pila_)
        {
            ++pila.grabando;
        }

        ~TGrabacion() { --pila.grabando; }

        TGrabacion(const TGrabacion&) = delete;
        TGrabacion& operator=(const TGrabacion&) = delete;

    private:
        TPilaDeshacer& pila;
    };

    // Durante un Deshacer o Rehacer no se registra nada.
    void Registrar(TAccion accion);

    bool PuedeDeshacer() const { return !hechas.empty(); }

    bool PuedeRehacer() const { return !deshechas.empty(); }

    // Nombre de lo que se desharía o rehará (vacío si no hay).
    std::string NombreDeshacer() const { return hechas.empty() ? "" : hechas.back().nombre; }

    std::string NombreRehacer() const { return deshechas.empty() ? "" : deshechas.back().nombre; }

    std::size_t Hechas() const { return hechas.size(); }

    // Devuelven la acción aplicada (para saber si tocó datos). Si la acción
    // falla, el historial se vacía (ya no corresponde a la red) y se relanza.
    const TAccion& Deshacer();
    const TAccion& Rehacer();

    void Limpiar();

    bool Grabando() const { return grabando > 0; }

private:
    const TAccion& Aplicar(std::deque<TAccion>& desde, std::deque<TAccion>& hacia, bool rehacer);

    std::deque<TAccion> hechas;
    std::deque<TAccion> deshechas;
    int grabando = 0;
    bool aplicando = false;
};
