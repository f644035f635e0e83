/*
 * Converts the network's controls and rules to a "[CONTROLS]" and "[RULES]" text and back. Both
 * directions build a TCatalogoRed over the network in use and hand it to TLectorControles, so the
 * names in the text are resolved against that network. Aplicar parses into a separate
 * TControlesRed first and assigns it only after the whole text has been read, so a parse error
 * leaves the network untouched.
 */
#include "Presentacion/TEdicionControles.h"

#include "Comun/Excepciones.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TFuente.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TControlGUI.h"
#include "Vertice/TArco.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

TEdicionControles::TEdicionControles(TControlGUI& gui_)
    : gui(gui_)
{
}

std::string TEdicionControles::Texto() const
{
    const TRed& red = gui.GetRed();
    const TCatalogoRed catalogo(red);
    const TLectorControles lector(catalogo);
    return "[CONTROLS]\n" + lector.EscribirControles(red.GetControles()) + "\n[RULES]\n"
           + lector.EscribirReglas(red.GetControles());
}

std::pair<int, int> TEdicionControles::Aplicar(const std::string& texto)
{
    TRed& red = gui.GetRed();
    TControlesRed leidos;
    try
    {
        const TCatalogoRed catalogo(red);
        leidos = TLectorControles(catalogo).Leer(texto);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TEdicionControles.Aplicar]");
    }
    // If the parsed set equals the current one, the counts are returned without assigning anything
    // or calling MarcarModificada.
    if (leidos == red.GetControles())
    {
        return {static_cast<int>(leidos.Controles().size()),
                static_cast<int>(leidos.Reglas().size())};
    }
    red.GetControles() = std::move(leidos);
    gui.MarcarModificada();
    return {static_cast<int>(red.GetControles().Controles().size()),
            static_cast<int>(red.GetControles().Reglas().size())};
}
