#pragma once

// Respuestas preparadas a las preguntas de las órdenes, para las pruebas de
// ventanas y los bancos que las abren sin nadie delante. Sin preparar nada no
// contesta: cada diálogo queda cancelado y Confirmar dice que no. Anota el
// título de cada pregunta hecha.
#include "Presentacion/TPreguntas.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class TPreguntasFijas : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string& titulo, const std::string&) override
    {
        return SiguienteArchivo(titulo);
    }

    std::optional<std::string> ArchivoGuardar(const std::string& titulo,
                                              const std::string&) override
    {
        return SiguienteArchivo(titulo);
    }

    std::optional<int> Elegir(const std::string& titulo, const std::vector<std::string>&) override
    {
        hechas.push_back(titulo);
        return eleccion;
    }

    std::optional<std::string> Texto(const std::string& titulo, const std::string&) override
    {
        hechas.push_back(titulo);
        return texto;
    }

    bool Confirmar(const std::string& titulo, const std::string&) override
    {
        hechas.push_back(titulo);
        return confirmar;
    }

    std::optional<bool> SiNoCancelar(const std::string& titulo, const std::string&) override
    {
        hechas.push_back(titulo);
        return siNo;
    }

    std::optional<TColor> Color(const std::string& titulo, TColor) override
    {
        hechas.push_back(titulo);
        return color;
    }

    // Quien descarta lo que no guardó y acepta lo que se le confirma (como un
    // usuario que abre y cierra redes sin editarlas).
    static TPreguntasFijas Descartando()
    {
        TPreguntasFijas p;
        p.confirmar = true;
        p.siNo = false;
        return p;
    }

    // Archivos para abrir o guardar, por orden de pregunta; agotados, ninguno.
    std::deque<std::optional<std::string>> archivos;
    std::optional<int> eleccion; // posición de la opción elegida
    std::optional<std::string> texto;
    bool confirmar = false;
    std::optional<bool> siNo; // ¿guardar los cambios?: sin valor, cancelar
    std::optional<TColor> color;
    std::vector<std::string> hechas; // títulos de las preguntas, en orden

private:
    std::optional<std::string> SiguienteArchivo(const std::string& titulo)
    {
        hechas.push_back(titulo);
        if (archivos.empty())
        {
            return std::nullopt;
        }
        std::optional<std::string> r = std::move(archivos.front());
        archivos.pop_front();
        return r;
    }
};
