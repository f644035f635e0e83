/*
 * Handles clicks on the network map, with one tool class per toolbar button. Each tool turns a
 * pixel into map coordinates or finds the element under it with a priority order. It then records
 * each change through TCambiosRed (Alta, Baja, Sustitucion, Valores), so the change can be undone.
 * The tube, accessory and polygon tools keep their progress between clicks in the GUI's shared
 * TEstadoEdicion (primero, extremo1, ultimoClic) and in its pending vertices, so their clicks
 * alternate between a first and a second step. CrearHerramienta builds a tool from a button name,
 * and ClicMapa passes it each click and redraws when the tool asks.
 */
#include "Presentacion/THerramientaMapa.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Mapa/TPoligono.h"
#include "Presentacion/TCambiosRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"

#include <array>

namespace
{
// Pick tolerance for inserting, connecting and deleting; selection uses the node size from the
// settings instead.
constexpr double kTol = TControlGUI::kToleranciaEdicion;

// "Insertar Nodo", "Insertar Embalse", "Insertar Tanque".
class THerramientaUnion : public THerramientaMapa
{
public:
    // The enumerator order is used as an index into the nombres array in Clic: Nodo 0, Embalse 1,
    // Tanque 2.
    enum class TClase
    {
        Nodo,
        Embalse,
        Tanque
    };

    THerramientaUnion(TControlGUI& g, TPreguntas& p, TClase c)
        : THerramientaMapa(g, p)
        , clase(c)
    {
    }

    // The pixel is converted first, so a failed conversion aborts before any question is asked.
    // For a tank, cancelling the type question returns false, so nothing is created and nothing is
    // redrawn. Every new union starts with zero for its remaining numeric values.
    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            const TPuntoVista m = gui.AMapa(pixel);
            std::string tipoTanque;
            if (clase == TClase::Tanque)
            {
                const auto eleccion =
                    preguntas.Elegir("Tipos de Tanque", {"Tanque de entrada", "Tanque de salida"});
                if (!eleccion)
                {
                    return false;
                }
                // Choice 1 is the second option, "Tanque de salida", and gives SALIDA; choice 0
                // gives ENTRADA.
                tipoTanque = *eleccion == 1 ? "SALIDA" : "ENTRADA";
            }
            const std::string id = gui.SiguienteUnion();
            TControladora& f = gui.GetFachada();
            const char* nombres[] = {"Insertar Nodo ", "Insertar Embalse ", "Insertar Tanque "};
            // The lambda captures m, id, tipoTanque and f by reference, so it is only valid while
            // this Clic call is running.
            TCambiosRed(gui).Alta(nombres[static_cast<int>(clase)] + id,
                                  {{TElementoCambio::TClase::Union, id}},
                                  [&]
                                  {
                                      switch (clase)
                                      {
                                          case TClase::Nodo:
                                              f.AddNodo(id, m.x, m.y, 0.0, 0.0);
                                              break;
                                          case TClase::Embalse:
                                              f.AddEmbalse(id, m.x, m.y, 0.0, 0.0);
                                              break;
                                          case TClase::Tanque:
                                              f.AddTanque(id, tipoTanque, m.x, m.y, 0.0);
                                              break;
                                      }
                                  });
            return true;
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo crear el nodo");
        }
    }

private:
    TClase clase;
};

// ID de la unión bajo el píxel: un nudo antes que una fuente; vacío si no hay.
std::string UnionEn(const TControlGUI& gui, TPuntoVista pixel)
{
    using T = TTipoElemento;
    // Tubes and marks are not candidates here. A node within the tolerance wins over a reservoir
    // or tank, and an empty result means no union is under the pixel.
    const TElementoMapa e = gui.ElementoEn(
        pixel, kTol, TPrioridadClic().Luego({T::Nodo}).Luego({T::Embalse, T::Tanque}));
    return e.tipo ? e.id : std::string();
}

// "Insertar Tubo": primer extremo, vértices en los clics en vacío y segundo extremo.
class THerramientaTubo : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Dibuja() const override { return true; }

    // A click on empty space adds a pending vertex only after the first endpoint is chosen; before
    // that it is ignored. Either way it returns false, so vertices do not redraw. A click on a
    // union either stores the first endpoint or creates the tube to it. The state then flips: for
    // example, primero true, then extremo1 set and primero false, then the tube is created and
    // primero is true again.
    bool Clic(TPuntoVista pixel) override
    {
        TEstadoEdicion& e = gui.GetEdicion();
        const std::string union_ = UnionEn(gui, pixel);
        if (union_.empty())
        {
            if (!e.primero)
            {
                try
                {
                    const TPuntoVista m = gui.AMapa(pixel);
                    // The vertex gets its ID now but only joins the network when the tube is
                    // created.
                    gui.GetVerticesPendientes().emplace_back(gui.SiguienteVertice(), m.x, m.y);
                    e.ultimoClic = pixel;
                    e.hayUltimoClic = true;
                }
                catch (...)
                {
                    RelanzarConEtiqueta("No se pudo agregar el vértice");
                }
            }
            return false;
        }
        if (e.primero)
        {
            e.extremo1 = union_;
        }
        else
        {
            try
            {
                TControladora& f = gui.GetFachada();
                const std::string id = gui.SiguienteTubo();
                TCambiosRed(gui).Alta("Insertar Tubo " + id, {{TElementoCambio::TClase::Arco, id}},
                                      [&]
                                      {
                                          // The tube's four numeric properties start at zero.
                                          f.AddTubo(id, e.extremo1, union_, 0.0, 0.0, 0.0, 0.0);
                                          // Los vértices son de este tubo, lleguen o no todos a él.
                                          const std::vector<TVerticeVO> vs =
                                              std::move(gui.GetVerticesPendientes());
                                          gui.GetVerticesPendientes().clear();
                                          for (const TVerticeVO& v : vs)
                                          {
                                              f.AddVertice(v.GetID(), id, v.GetX(), v.GetY(), 0.0);
                                          }
                                          gui.IniciarTuboDibujado(id);
                                      });
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se puedo adicionar el tubo");
            }
        }
        e.primero = !e.primero;
        e.ultimoClic = pixel;
        e.hayUltimoClic = true;
        return true;
    }
};

// "Insertar Válvula" e "Insertar bomba": sobre un tubo lo convierte; entre dos
// uniones crea uno nuevo.
class THerramientaAccesorio : public THerramientaMapa
{
public:
    THerramientaAccesorio(TControlGUI& g, TPreguntas& p, bool bomba_)
        : THerramientaMapa(g, p)
        , bomba(bomba_)
    {
    }

    bool Dibuja() const override { return true; }

    // Any failure is relabelled as a pump or valve error according to the tool.
    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            return Actuar(pixel);
        }
        catch (...)
        {
            RelanzarConEtiqueta(bomba ? "No se pudo crear la bomba"
                                      : "No se pudo crear la válvula");
        }
    }

private:
    bool Actuar(TPuntoVista pixel)
    {
        TControladora& f = gui.GetFachada();
        const TRed& red = gui.GetRed();
        TEstadoEdicion& e = gui.GetEdicion();
        // Una unión a la distancia tapa los tubos: es una cosa o la otra.
        using T = TTipoElemento;
        // Unions are searched before tubes, so a union within the tolerance hides a tube under the
        // same pixel.
        const TElementoMapa bajo = gui.ElementoEn(
            pixel, kTol,
            TPrioridadClic().Luego({T::Nodo}).Luego({T::Embalse, T::Tanque}).Luego({T::Tubo}));
        const bool tubo = bajo.tipo == T::Tubo;
        // union_ stays empty when the hit is a tube or when nothing was hit.
        const std::string union_ = bajo.tipo && !tubo ? bajo.id : std::string();
        if (tubo)
        {
            const std::string& id = bajo.id;
            // An arc that is already a valve or a pump cannot be converted again; the error
            // reaches the Clic relabelling.
            if (red.EsValvula(id))
            {
                throw TExcepcion("El tubo ya es una válvula");
            }
            if (red.EsBomba(id))
            {
                throw TExcepcion("El tubo ya es una bomba");
            }
            // Sustitucion replaces arc id; the lambda receives the old piece and builds the pump
            // (six zero coefficients) or the valve of the current tipoValvula from it.
            TCambiosRed(gui).Sustitucion((bomba ? "Insertar Bomba " : "Insertar Válvula ") + id, id,
                                         [&](TPiezaRed& viejo)
                                         {
                                             if (bomba)
                                             {
                                                 gui.GetRed().AddBomba(
                                                     id, std::vector<double>(6, 0.0), &viejo);
                                             }
                                             else
                                             {
                                                 gui.GetRed().AddValvula(e.tipoValvula, id, &viejo);
                                             }
                                         });
            return true;
        }
        if (!union_.empty())
        {
            e.ultimoClic = pixel;
            e.hayUltimoClic = true;
            // With no tube under the pixel, two union clicks create a new accessory arc between
            // them, with no intermediate vertices.
            if (e.primero)
            {
                e.extremo1 = union_;
                e.primero = false;
                return true;
            }
            // primero is reset before the arc is created, so even a failed creation leaves the
            // tool waiting for a first endpoint again.
            e.primero = true;
            const std::string id = gui.SiguienteTubo();
            // Clicking the same union as both ends creates nothing, but still returns true and
            // restarts the pair.
            if (e.extremo1 != union_)
            {
                TCambiosRed(gui).Alta((bomba ? "Insertar Bomba " : "Insertar Válvula ") + id,
                                      {{TElementoCambio::TClase::Arco, id}},
                                      [&]
                                      {
                                          if (bomba)
                                          {
                                              f.AddBomba(id, e.extremo1, union_);
                                          }
                                          else
                                          {
                                              f.AddValvula(e.tipoValvula, id, e.extremo1, union_);
                                              gui.IniciarTuboDibujado(id);
                                          }
                                      });
            }
            return true;
        }
        // A click on empty space changes nothing and does not redraw.
        return false;
    }

    bool bomba;
};

// "Seleccionar Objeto": abre el editor del primer elemento alcanzado.
class THerramientaSeleccion : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    // Drag zoom is allowed at start and after a click that hit nothing; opening an element or a
    // mark turns it off until the next empty click.
    bool PermiteZoomArrastre() const override { return zoom; }

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            return Actuar(pixel);
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pueden ver las propiedades del elemento");
        }
    }

private:
    // When the registry has an editor for the type code, its result decides the redraw. Otherwise
    // only the selection text shows the type and ID, and nothing is redrawn.
    bool Abrir(const std::string& tipo, const std::string& id)
    {
        zoom = false;
        TRegistroEditores& editores = gui.GetEditores();
        if (editores.Tiene(tipo))
        {
            return editores.Abrir(tipo, id);
        }
        gui.SetTextoSeleccion(tipo + " " + id);
        return false;
    }

    bool Actuar(TPuntoVista pixel)
    {
        // The hit tolerance here is the node size from the map settings, not kTol.
        const TElementoMapa e =
            gui.ElementoEn(pixel, gui.GetAjustes().tamanoNodo, TPrioridadClic::Seleccion());
        if (e.tipo)
        {
            return Abrir(std::string(DatosTipo(*e.tipo).codigo), e.id);
        }
        // marca is -1 when no mark was hit; any other value is passed to GetMarca as the mark's
        // position.
        if (e.marca != -1)
        {
            zoom = false;
            const TRed& red = gui.GetRed();
            const auto texto = preguntas.Texto("Marca", red.GetMarca(e.marca)->GetTexto());
            // Cancelar deja la marca como estaba; un texto vacío la deja sin texto.
            if (!texto)
            {
                return false;
            }
            const int posicion = e.marca;
            const std::string nuevo = TControlGUI::LimpiarTextoMarca(*texto);
            TControlGUI* g = &gui;
            // The second argument applies the new text and captures by reference. The third
            // returns the undo action, which holds the text the mark has when that factory runs.
            // It captures g and posicion by value, so the undo action does not depend on Actuar's
            // locals.
            TCambiosRed(gui).Valores(
                "Texto de la Marca", [&] { gui.GetFachada().SetTextoMarca(posicion, nuevo); },
                [g, posicion]() -> std::function<void()>
                {
                    return [g, posicion, t = g->GetRed().GetMarca(posicion)->GetTexto()]
                    {
                        g->GetFachada().SetTextoMarca(posicion, t);
                    };
                });
            return true;
        }
        zoom = true;
        return false;
    }

    bool zoom = true;
};

// "Eliminar Objetos": cada baja se puede deshacer.
class THerramientaBorrar : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            return Actuar(pixel);
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo eliminar el elemento");
        }
    }

private:
    // Cancelling deletes nothing. Option 0 keeps the arc and only removes the pump or valve from
    // it through a substitution, while option 1 deletes the whole arc.
    bool Accesorio(const std::string& id, bool bomba)
    {
        const auto opcion =
            preguntas.Elegir("Eliminar Accesorio",
                             {"Eliminar solo el accesorio", "Eliminar el accesorio con el tubo"});
        if (!opcion)
        {
            return false;
        }
        const std::string nombre = bomba ? "Eliminar Bomba " : "Eliminar Válvula ";
        if (*opcion == 1)
        {
            // El accesorio y su tubo son el mismo arco: sale con sus vértices.
            TCambiosRed(gui).Baja(nombre + id, {{TElementoCambio::TClase::Arco, id}});
            return true;
        }
        TCambiosRed(gui).Sustitucion(nombre + id, id,
                                     [&](TPiezaRed& accesorio)
                                     {
                                         if (bomba)
                                         {
                                             gui.GetRed().DeleteBomba(id, &accesorio);
                                         }
                                         else
                                         {
                                             gui.GetRed().DeleteValvula(id, &accesorio);
                                         }
                                     });
        return true;
    }

    bool Actuar(TPuntoVista pixel)
    {
        // If no element is hit, a mark can still be deleted; it is identified by its position with
        // an empty ID.
        const TElementoMapa e = gui.ElementoEn(pixel, kTol, TPrioridadClic::Borrado());
        using TClase = TElementoCambio::TClase;
        if (!e.tipo)
        {
            if (e.marca == -1)
            {
                return false;
            }
            TCambiosRed(gui).Baja("Eliminar Marca", {{TClase::Marca, "", e.marca}});
            return true;
        }
        const TDatosTipoElemento& datos = DatosTipo(*e.tipo);
        // Valves and pumps are checked before plain tubes, so they always go through the accessory
        // question.
        if (datos.EsValvula() || datos.tipo == TTipoElemento::Bomba)
        {
            return Accesorio(e.id, datos.tipo == TTipoElemento::Bomba);
        }
        if (datos.tipo == TTipoElemento::Tubo)
        {
            TCambiosRed(gui).Baja("Eliminar Tubo " + e.id, {{TClase::Arco, e.id}});
            return true;
        }
        const std::string tipo(datos.codigo);
        // Los mensajes de siempre para una unión con tubos.
        gui.GetRed().ComprobarBaja(e.id, tipo);
        // Only reached if ComprobarBaja did not throw; the union is then removed as one undoable
        // change.
        TCambiosRed(gui).Baja("Eliminar " + NombreTipo(tipo) + " " + e.id, {{TClase::Union, e.id}});
        return true;
    }

    static std::string NombreTipo(const std::string& tipo)
    {
        // Any code other than NODO or TANQUE is named Embalse.
        return tipo == "NODO" ? "Nodo" : tipo == "TANQUE" ? "Tanque" : "Embalse";
    }
};

// "Aumentar" y "Disminuir".
class THerramientaZoom : public THerramientaMapa
{
public:
    THerramientaZoom(TControlGUI& g, TPreguntas& p, bool aumentar_)
        : THerramientaMapa(g, p)
        , aumentar(aumentar_)
    {
    }

    bool PermiteZoomArrastre() const override { return true; }

    // The zoom-in or zoom-out rectangle is built around the clicked pixel and applied with the
    // current keep-proportion setting; it always redraws.
    bool Clic(TPuntoVista pixel) override
    {
        TEjesMapa& ejes = gui.GetEjes();
        const TExtension r =
            aumentar ? ejes.RectanguloAumentar(pixel) : ejes.RectanguloDisminuir(pixel);
        ejes.Acercar(r, gui.GetMantenerProporcion());
        return true;
    }

private:
    bool aumentar;
};

// "Insertar marca".
class THerramientaMarca : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            const TPuntoVista m = gui.AMapa(pixel);
            // The position is converted before the question, so the mark lands where the user
            // clicked.
            const auto texto = preguntas.Texto("Marca", "");
            // Cancelar no crea nada; una marca puede quedar sin texto.
            if (!texto)
            {
                return false;
            }
            const std::string id = gui.SiguienteMarca();
            // The change records the mark at the current count plus one; for example, with 3 marks
            // the new one is recorded at 4.
            TCambiosRed(gui).Alta(
                "Insertar Marca",
                {{TElementoCambio::TClase::Marca, id, gui.GetRed().GetCountMarcas() + 1}},
                [&] {
                    gui.GetFachada().AddMarca(id, TControlGUI::LimpiarTextoMarca(*texto), m.x, m.y);
                });
            return true;
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo crear la marca");
        }
    }
};

// "Seleccionar varios objetos": cada clic es un vértice del polígono de la
// zona; el clic que lo cierra hace el grupo con los datos de "GRUPO POR ZONA"
// y devuelve la herramienta a "Seleccionar Objeto". Hasta entonces los clics
// no redibujan.
class THerramientaPoligono : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Dibuja() const override { return true; }

    // Un vértice fallido no redibuja; una zona cerrada sí, aunque el grupo falle.
    bool RedibujaTrasFallo() const override { return terminada; }

    bool Terminada() const override { return terminada; }

    // Agregar returns no polygon until the clicked point closes the zone. Each open vertex sets
    // primero to false and returns false, so nothing is redrawn. The closing click sets terminada
    // before CerrarZona, so a failure in the grouping still redraws and ends the tool.
    bool Clic(TPuntoVista pixel) override
    {
        const TPuntoVista m = gui.AMapa(pixel);
        const std::optional<TPoligono> poligono = gui.GetConstructorPoligono().Agregar(m.x, m.y);
        TEstadoEdicion& e = gui.GetEdicion();
        if (!poligono)
        {
            e.primero = false;
            e.ultimoClic = pixel;
            e.hayUltimoClic = true;
            return false;
        }
        terminada = true;
        gui.CerrarZona(*poligono);
        return true;
    }

private:
    bool terminada = false;
};

} // namespace

// An unknown button name returns nullptr, which ClicMapa rejects with an exception.
std::unique_ptr<THerramientaMapa>
CrearHerramienta(const std::string& boton, TControlGUI& gui, TPreguntas& preguntas)
{
    using TClase = THerramientaUnion::TClase;
    if (boton == "BtnNormal")
    {
        return std::make_unique<THerramientaSeleccion>(gui, preguntas);
    }
    if (boton == "BtnNodo")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Nodo);
    }
    if (boton == "BtnEmbalse")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Embalse);
    }
    if (boton == "BtnTanque")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Tanque);
    }
    if (boton == "BtnTubo")
    {
        return std::make_unique<THerramientaTubo>(gui, preguntas);
    }
    if (boton == "BtnValvula" || boton == "BtnBomba")
    {
        return std::make_unique<THerramientaAccesorio>(gui, preguntas, boton == "BtnBomba");
    }
    if (boton == "BtnBorrar")
    {
        return std::make_unique<THerramientaBorrar>(gui, preguntas);
    }
    if (boton == "BtnPoligono")
    {
        return std::make_unique<THerramientaPoligono>(gui, preguntas);
    }
    if (boton == "BtnLabel")
    {
        return std::make_unique<THerramientaMarca>(gui, preguntas);
    }
    if (boton == "BtnZoomIn" || boton == "BtnZoomOut")
    {
        return std::make_unique<THerramientaZoom>(gui, preguntas, boton == "BtnZoomIn");
    }
    return nullptr;
}

// A null tool is an error, not a no-op.
void ClicMapa(TControlGUI& gui, THerramientaMapa* herramienta, TPuntoVista pixel)
{
    if (herramienta == nullptr)
    {
        throw TExcepcion("[TFORMenu.DrawNetMouseDown]\nEstado No Definido.");
    }
    bool redibujar = false;
    try
    {
        redibujar = herramienta->Clic(pixel);
    }
    catch (...)
    {
        // On a failed click, the tool decides whether to redraw first. Any redraw error is
        // swallowed so that the click's own exception is the one rethrown.
        if (herramienta->RedibujaTrasFallo())
        {
            try
            {
                gui.DibujarRed();
            }
            catch (...) // el fallo del clic es el que se muestra
            {
            }
        }
        throw;
    }
    // Without an exception, the redraw happens only when Clic returned true.
    if (redibujar)
    {
        gui.DibujarRed();
    }
}
