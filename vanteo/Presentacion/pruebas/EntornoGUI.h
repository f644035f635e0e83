/*
 * Provides test doubles and a gtest fixture for driving the interface controller without windows:
 * a fixed-size canvas that counts repaint requests, a question provider that answers from prepared
 * queues, and a fixture that wires both to a controller over its own facade. SetUp attaches the
 * canvas and starts a new network before choosing the solver and the friction equation. Tests then
 * pick a tool with Pulsar and click in world coordinates with Clic, which converts each point
 * through the controller's current transformation.
 */
#pragma once

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/THerramientaMapa.h"
#include "Presentacion/TLienzoMapa.h"
#include "Presentacion/TPreguntas.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Lienzo de 800 x 400 píxeles que cuenta los repintados.
class TLienzoPrueba : public TLienzoMapa
{
public:
    int GetAncho() const override { return ancho; }

    int GetAlto() const override { return alto; }

    // Only counts the request, so tests can read repintados to see whether an action asked for a
    // redraw.
    void Repintar() override { ++repintados; }

    int ancho = 800;
    int alto = 400;
    int repintados = 0;
};

// Respuestas preparadas; anota las preguntas por su título.
class TPreguntasPrueba : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string& titulo, const std::string&) override
    {
        return Sacar(archivos, titulo);
    }

    std::optional<std::string> ArchivoGuardar(const std::string& titulo,
                                              const std::string&) override
    {
        return Sacar(archivos, titulo);
    }

    std::optional<int> Elegir(const std::string& titulo, const std::vector<std::string>&) override
    {
        return Sacar(elecciones, titulo);
    }

    std::optional<std::string> Texto(const std::string& titulo, const std::string&) override
    {
        return Sacar(textos, titulo);
    }

    // Confirmar has no queue: it records the title and always accepts.
    bool Confirmar(const std::string& titulo, const std::string&) override
    {
        hechas.push_back(titulo);
        return true;
    }

    std::optional<bool> SiNoCancelar(const std::string& titulo, const std::string&) override
    {
        return Sacar(siNo, titulo);
    }

    std::deque<std::optional<std::string>> archivos;
    std::deque<std::optional<int>> elecciones;
    std::deque<std::optional<std::string>> textos;
    std::deque<std::optional<bool>> siNo;
    std::vector<std::string> hechas;

private:
    // The title is recorded before the queue is checked, so hechas lists every question asked,
    // answered or not. An empty queue yields a default T, which for these optional queues is
    // nullopt, the same as a cancelled dialog.
    template <class T> T Sacar(std::deque<T>& cola, const std::string& titulo)
    {
        hechas.push_back(titulo);
        if (cola.empty())
        {
            return T{};
        }
        T r = cola.front();
        cola.pop_front();
        return r;
    }
};

// Un controlador de interfaz sobre una fachada propia, con su lienzo.
class EntornoGUI : public ::testing::Test
{
public:
    void SetUp() override
    {
        gui.SetLienzo(&lienzo);
        gui.NuevaRed();
        fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
        fachada.SetEcuacionFriccion("DARCY-WEISSBACH");
    }

    // Ejes fijos de 0 a 1000 en los dos sentidos.
    void EjesFijos() { gui.SetExtensionVista({0, 1000, 0, 1000}); }

    // The result depends on the last extent set or drawn, so tests call EjesFijos or DibujarRed
    // before converting points.
    TPuntoVista Pixel(double x, double y) const { return gui.GetTransformacion().AVista(x, y); }

    // Pulsa la herramienta (empieza un dibujo si dibuja) y la deja elegida.
    void Pulsar(const std::string& boton)
    {
        // Each call replaces the tool held before. A failed assertion reports the button name.
        herramienta = CrearHerramienta(boton, gui, preguntas);
        ASSERT_NE(herramienta, nullptr) << boton;
        if (herramienta->Dibuja())
        {
            gui.EmpezarDibujo();
        }
    }

    // Passes whatever tool Pulsar left, which is null if Pulsar was never called.
    void Clic(double x, double y) { ClicMapa(gui, herramienta.get(), Pixel(x, y)); }

    TRed& Red() const { return gui.GetRed(); }

    TControladoresPropios propios;
    // Members are built in declaration order: fachada needs propios above it, and gui needs
    // fachada and ids.
    TControladora fachada{propios.Referencias()};
    TGeneradorIDs ids;
    TControlGUI gui{fachada, ids};
    TLienzoPrueba lienzo;
    TPreguntasPrueba preguntas;
    std::unique_ptr<THerramientaMapa> herramienta;
};
