#pragma once

#include "Presentacion/TPreguntas.h"

class QWidget;

// Las preguntas de las órdenes con diálogos modales de Qt: archivos, una
// elección entre opciones (botones de radio, la primera marcada), el texto de
// una marca (junto al puntero) y confirmaciones.
class TPreguntasQt : public TPreguntas
{
public:
    explicit TPreguntasQt(QWidget* padre_)
        : padre(padre_)
    {
    }

    std::optional<std::string> ArchivoAbrir(const std::string& titulo,
                                            const std::string& filtro) override;
    std::optional<std::string> ArchivoGuardar(const std::string& titulo,
                                              const std::string& filtro) override;
    std::optional<int> Elegir(const std::string& titulo,
                              const std::vector<std::string>& opciones) override;
    std::optional<std::string> Texto(const std::string& titulo,
                                     const std::string& inicial) override;
    bool Confirmar(const std::string& titulo, const std::string& pregunta) override;
    std::optional<bool> SiNoCancelar(const std::string& titulo,
                                     const std::string& pregunta) override;
    std::optional<TColor> Color(const std::string& titulo, TColor inicial) override;

private:
    QWidget* padre;
};
