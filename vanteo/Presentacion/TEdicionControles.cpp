#include "Presentacion/TEdicionControles.h"

#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TControlGUI.h"
#include "Vertice/TArco.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

namespace
{
// Qué es cada elemento de la red en uso, para el lector de controles.
class TCatalogoRed : public TCatalogoControles
{
public:
    explicit TCatalogoRed(const TRed& red_)
        : red(red_)
    {
    }

    std::optional<TNudo> Nudo(const std::string& id) const override
    {
        if (!red.GetGrafo().ExisteUnion(id))
        {
            return std::nullopt;
        }
        const TUnion* u = red.GetGrafo().GetUnion(id);
        if (dynamic_cast<const TTanque*>(u) != nullptr)
        {
            return TNudo::Tanque;
        }
        if (dynamic_cast<const TFuente*>(u) != nullptr)
        {
            return TNudo::Embalse;
        }
        return TNudo::Union;
    }

    std::optional<TEnlace> Enlace(const std::string& id) const override
    {
        if (!red.GetGrafo().ExisteArco(id))
        {
            return std::nullopt;
        }
        const auto* tubo = dynamic_cast<const TTubo*>(red.GetGrafo().GetArco(id));
        if (tubo == nullptr)
        {
            return std::nullopt;
        }
        if (tubo->ComoBomba() != nullptr)
        {
            return TEnlace::Bomba;
        }
        if (const TValvula* v = tubo->ComoValvula())
        {
            const std::string tipo = v->GetTipo();
            if (tipo == "VRP" || tipo == "VBP" || tipo == "VSP")
            {
                return TEnlace::ValvulaPresion;
            }
            if (tipo == "VCC")
            {
                return TEnlace::ValvulaCaudal;
            }
            return TEnlace::Valvula;
        }
        return TEnlace::Tubo;
    }

private:
    const TRed& red;
};
} // namespace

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
