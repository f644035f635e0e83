#pragma once

#include "Comun/CanalesColor.h"

#include <optional>
#include <string>
#include <vector>

// Las preguntas que una orden le hace al usuario (archivos, clases, textos,
// confirmaciones). La ventana las hace con diálogos modales; las pruebas las
// contestan sin bucle de mensajes. Sin respuesta (diálogo cancelado): nullopt.
class TPreguntas
{
public:
    virtual ~TPreguntas() = default;

    // Nombre de un archivo que abrir o en el que guardar, con un filtro
    // ("Archivos de VANTEO (*.vnt)").
    virtual std::optional<std::string> ArchivoAbrir(const std::string& titulo,
                                                    const std::string& filtro) = 0;
    virtual std::optional<std::string> ArchivoGuardar(const std::string& titulo,
                                                      const std::string& filtro) = 0;
    // Una de las opciones (por su posición, desde 0); preseleccionada la primera.
    virtual std::optional<int> Elegir(const std::string& titulo,
                                      const std::vector<std::string>& opciones) = 0;
    // Un texto, con el inicial dado (ventana "Marca").
    virtual std::optional<std::string> Texto(const std::string& titulo,
                                             const std::string& inicial) = 0;
    // Sí o no.
    virtual bool Confirmar(const std::string& titulo, const std::string& pregunta) = 0;
    // Sí, no o cancelar (¿guardar los cambios?): nullopt es cancelar.
    virtual std::optional<bool> SiNoCancelar(const std::string& titulo,
                                             const std::string& pregunta) = 0;

    // Un color (rojo + 256·verde + 65536·azul), con el inicial dado. Quien no
    // sabe elegir colores no contesta.
    virtual std::optional<TColor> Color(const std::string& titulo, TColor inicial)
    {
        (void)titulo;
        (void)inicial;
        return std::nullopt;
    }
};
