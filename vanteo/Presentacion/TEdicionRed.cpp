/*
 * Carries out the table-based editing of the network. It keeps one lazily built table per element
 * type and performs additions and deletions through TCambiosRed, which changes the network at
 * once. Each operation reports back through TResultadoEdicion: failures become its message instead
 * of propagating, and new elements are listed for the tables to append. The object registers as a
 * listener of TControlRed in its constructor and unregisters in its destructor, forwarding every
 * removal or replacement to each table already built. Grabar gathers the edited IDs of those
 * tables and saves them all in one TCambiosRed::Valores step, together with a function that
 * snapshots their previous properties.
 */
#include "Presentacion/TEdicionRed.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TControlRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"
#include "Presentacion/TCambiosRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPropiedadesElemento.h"
#include "Vertice/GrafoException.h"
#include "Vertice/TUnion.h"

#include <algorithm>
#include <memory>

namespace
{
// True only when the ID exists in the graph and the union with that ID has dynamic type T.
// ExisteUnion is checked first so GetUnion is never asked for a missing ID.
template <class T> bool EsDeClase(const TRed& red, const std::string& id)
{
    return red.GetGrafo().ExisteUnion(id) && dynamic_cast<const T*>(red.GetUnion(id)) != nullptr;
}
} // namespace

namespace
{
// Orden de grabación de las tablas.
const std::vector<std::string>& OrdenGrabar()
{
    // Built once, on first use, from the codes of the types that TiposEnOrden returns for the
    // grabacion member, in that order.
    static const std::vector<std::string> orden = []
    {
        std::vector<std::string> r;
        for (const TDatosTipoElemento* t : TiposEnOrden(&TDatosTipoElemento::grabacion))
        {
            r.emplace_back(t->codigo);
        }
        return r;
    }();
    return orden;
}
} // namespace

TEdicionRed::TEdicionRed(TControlGUI& gui_)
    : gui(gui_)
{
    // Copying is deleted, so exactly one registration is matched by the QuitarOyente in the
    // destructor.
    gui.GetFachada().GetControlRed().AddOyente(this);
}

TEdicionRed::~TEdicionRed()
{
    gui.GetFachada().GetControlRed().QuitarOyente(this);
}

TTablaEdicion& TEdicionRed::Tabla(const std::string& tipo)
{
    // operator[] inserts an empty pointer for an unseen type, which is filled right away. Each
    // type therefore gets at most one table, built from the facade and the type code.
    auto& t = tablas[tipo];
    if (!t)
    {
        t = std::make_unique<TTablaEdicion>(gui.GetFachada(), tipo);
    }
    return *t;
}

TTablaEdicion* TEdicionRed::TablaHecha(const std::string& tipo) const
{
    // Unlike Tabla, find never inserts, so this const lookup only sees tables that were already
    // requested.
    const auto it = tablas.find(tipo);
    return it != tablas.end() ? it->second.get() : nullptr;
}

TResultadoEdicion TEdicionRed::NuevaUnion(bool embalse)
{
    TResultadoEdicion r;
    const std::string id = gui.SiguienteUnion();
    try
    {
        TControladora& f = gui.GetFachada();
        // The lambda performs the real addition inside Alta, with every value set to 0. The change
        // label joins the verb and the new ID.
        TCambiosRed(gui).Alta((embalse ? "Agregar Embalse " : "Agregar Nodo ") + id,
                              {{TElementoCambio::TClase::Union, id}},
                              [&]
                              {
                                  if (embalse)
                                  {
                                      f.AddEmbalse(id, 0.0, 0.0, 0.0, 0.0);
                                  }
                                  else
                                  {
                                      f.AddNodo(id, 0.0, 0.0, 0.0, 0.0);
                                  }
                              });
        // The ID is recorded only after Alta returns without throwing, so a failed union never
        // becomes an endpoint of a later tube.
        agregadas.push_back(id);
        // The element is looked up again after the addition, so nuevos points at the object the
        // network holds.
        r.nuevos.push_back(f.GetControlRed().GetRedActual().GetUnion(id));
    }
    catch (const std::exception& e)
    {
        // Any std::exception becomes the message, and nuevos stays empty.
        r.mensaje = MensajeDe(e);
    }
    return r;
}

TResultadoEdicion TEdicionRed::AgregarNodo()
{
    return NuevaUnion(false);
}

TResultadoEdicion TEdicionRed::AgregarEmbalse()
{
    return NuevaUnion(true);
}

TResultadoEdicion TEdicionRed::NuevoTubo(const std::function<void(const std::string&)>& ademas,
                                         const std::string& nombre)
{
    TResultadoEdicion r;
    TControladora& f = gui.GetFachada();
    TRed& red = f.GetControlRed().GetRedActual();
    std::string nodo1;
    std::string nodo2;
    const std::size_t n = agregadas.size();
    // Example: with agregadas = {A, B, C}, the new tube joins C (NODO1) and B.
    if (n >= 2)
    {
        nodo1 = agregadas[n - 1];
        nodo2 = agregadas[n - 2];
    }
    else
    {
        std::string penultima;
        std::string ultima;
        // With fewer than two added unions, the network's two most recent unions are used. If the
        // network has fewer than two, the method returns the message before SiguienteTubo is
        // called, so no tube ID is taken.
        if (red.GetUltimasUniones(penultima, ultima) < 2)
        {
            r.mensaje = "Hay que definir por lo menos 2 Uniones\nEmbalses o Nodos.";
            return r;
        }
        if (n == 1)
        {
            // La agregada y otra de las últimas de la red (nunca ella misma).
            nodo1 = agregadas[0];
            // Example: with agregadas = {X}, if X is also the network's last union, the
            // penultimate one is used, so a tube never joins a union to itself.
            nodo2 = ultima != nodo1 ? ultima : penultima;
        }
        else
        {
            // With nothing added, the network's last union becomes NODO1.
            nodo1 = ultima;
            nodo2 = penultima;
        }
    }
    const std::string id = gui.SiguienteTubo();
    try
    {
        TCambiosRed(gui).Alta(nombre + " " + id, {{TElementoCambio::TClase::Arco, id}},
                              [&]
                              {
                                  f.AddTubo(id, nodo1, nodo2, 0.0, 0.0, 0.0, 0.0);
                                  // ademas runs inside the same Alta lambda, so the tube and any
                                  // extra change on it form a single change entry.
                                  if (ademas)
                                  {
                                      ademas(id);
                                  }
                              });
        r.nuevos.push_back(red.GetTubo(id));
    }
    catch (const std::exception& e)
    {
        r.mensaje = MensajeDe(e);
    }
    return r;
}

TResultadoEdicion TEdicionRed::AgregarTubo()
{
    return NuevoTubo({}, "Agregar Tubo");
}

TResultadoEdicion TEdicionRed::AgregarValvula(const std::string& tipo,
                                              const std::optional<std::string>& tubo)
{
    TControlRed& red = gui.GetFachada().GetControlRed();
    // Only "BOMBA" selects a pump. Any other type string goes to AddValvula as the valve type.
    const std::string nombre = tipo == "BOMBA" ? "Agregar Bomba" : "Agregar Válvula";
    // sustituido is null for a fresh tube, or the existing piece when an existing tube is
    // converted.
    const auto convertir = [&](const std::string& id, TPiezaRed* sustituido)
    {
        if (tipo == "BOMBA")
        {
            red.AddBomba(id, TPuntosBomba{}, sustituido);
        }
        else
        {
            red.AddValvula(tipo, id, 0.0, 0.0, sustituido);
        }
    };
    if (!tubo)
    {
        // Tubo nuevo y accesorio: una sola alta. Si el accesorio falla, el
        // tubo nuevo queda en la red (y en su tabla).
        std::string fallo;
        // ademas catches the accessory's error itself, so Alta completes and the new tube is kept.
        TResultadoEdicion r = NuevoTubo(
            [&](const std::string& id)
            {
                try
                {
                    convertir(id, nullptr);
                }
                catch (const std::exception& e)
                {
                    fallo = MensajeDe(e);
                }
            },
            nombre);
        // The accessory's message is reported only when the tube itself was created without error.
        if (r.mensaje.empty() && !fallo.empty())
        {
            r.mensaje = fallo;
        }
        return r;
    }
    TResultadoEdicion r;
    const std::string& id = *tubo;
    try
    {
        // Sustitucion hands the existing piece to convertir, which passes it as sustituido to
        // AddBomba or AddValvula.
        TCambiosRed(gui).Sustitucion(nombre + " " + id, id,
                                     [&](TPiezaRed& viejo) { convertir(id, &viejo); });
        // After the replacement, the element returned is whatever the network now holds under the
        // same ID.
        r.nuevos.push_back(red.GetRedActual().GetTubo(id));
    }
    catch (const std::exception& e)
    {
        r.mensaje = MensajeDe(e);
    }
    return r;
}

TResultadoEdicion TEdicionRed::AgregarBomba(const std::optional<std::string>& tubo)
{
    return AgregarValvula("BOMBA", tubo);
}

std::vector<std::string> TEdicionRed::TubosSimples() const
{
    return gui.GetFachada().GetControlRed().GetRedActual().GetIDsTubosSimples();
}

TResultadoEdicion TEdicionRed::Eliminar(const std::string& tipo, int fila)
{
    TResultadoEdicion r;
    TTablaEdicion& tabla = Tabla(tipo);
    // A row out of range, or one whose element is null (an emptied row), returns an empty result:
    // no message and nothing new.
    if (fila < 0 || fila >= tabla.CountFilas() || tabla.Elemento(fila) == nullptr)
    {
        return r;
    }
    // The ID is read before anything changes, because the removal may empty the row.
    const std::string id = tabla.ID(fila);
    TControladora& f = gui.GetFachada();
    TRed& red = f.GetControlRed().GetRedActual();
    // Una fila cuyo elemento ya no está en la red se quita sin más.
    const auto quitarFila = [&]
    {
        // Used only in the "not found" branches. The element is no longer in the network, so its
        // row is emptied here directly.
        tabla.ElementoQuitado(*tabla.Elemento(fila));
    };
    try
    {
        if (tipo == "NODO" || tipo == "EMBALSE")
        {
            const bool nodo = tipo == "NODO";
            try
            {
                // Como DelNodo o DelEmbalse, con sus mensajes, pero deshacible.
                if (!(nodo ? EsDeClase<TNodo>(red, id) : EsDeClase<TEmbalse>(red, id)))
                {
                    // When the ID is missing or belongs to the other class, the plain DelNodo or
                    // DelEmbalse runs only so that its exception supplies the message caught
                    // below.
                    nodo ? red.DelNodo(id) : red.DelEmbalse(id);
                }
                else
                {
                    // Baja removes the union registered under this ID as a single change entry.
                    TCambiosRed(gui).Baja((nodo ? "Eliminar Nodo " : "Eliminar Embalse ") + id,
                                          {{TElementoCambio::TClase::Union, id}});
                }
            }
            catch (const UnionNotFound& e)
            {
                // UnionNotFound and UnionCanNotHaveArcos are caught before std::exception, so each
                // gets its own prefix. Only the not-found case empties the row.
                r.mensaje =
                    (nodo ? "El nodo no se había aceptado " : "El embalse no se había aceptado ")
                    + MensajeDe(e);
                quitarFila();
            }
            catch (const UnionCanNotHaveArcos& e)
            {
                // A union with connected tubes is not removed, and its row stays as it is.
                r.mensaje = (nodo ? "El Nodo tiene tubos conectados. "
                                  : "El Embalse tiene tubos conectados. ")
                            + MensajeDe(e);
            }
            catch (const std::exception& e)
            {
                r.mensaje = (nodo ? "[TFOREditarRed.DeleteNodo]" : "[TFOREditarRed.DeleteEmbalse]")
                            + MensajeDe(e);
            }
        }
        else if (tipo == "TUBO")
        {
            try
            {
                // Only ArcoNotFound is handled here. Any other error reaches the outer catch
                // without a prefix.
                TCambiosRed(gui).Baja("Eliminar Tubo " + id, {{TElementoCambio::TClase::Arco, id}});
            }
            catch (const ArcoNotFound& e)
            {
                r.mensaje = "El tubo no se habia aceptado " + MensajeDe(e);
                quitarFila();
            }
        }
        else if (tipo == "BOMBA")
        {
            try
            {
                TCambiosRed(gui).Sustitucion("Eliminar Bomba " + id, id,
                                             [&](TPiezaRed& bomba)
                                             { red.DeleteBomba(id, &bomba); });
            }
            catch (const std::exception& e)
            {
                r.mensaje = "TFOREditarRed.DeleteBomba " + MensajeDe(e);
            }
        }
        else if (tipo != "TANQUE")
        {
            try
            {
                TCambiosRed(gui).Sustitucion("Eliminar Válvula " + id, id,
                                             [&](TPiezaRed& valvula)
                                             { red.DeleteValvula(id, &valvula); });
            }
            catch (const std::exception& e)
            {
                r.mensaje = "TFOREditarRed.DeleteValvula " + MensajeDe(e);
            }
        }
        // Una válvula o bomba devuelta a tubo vuelve a su fila de "TUBOS".
        if (tipo != "TUBO" && tipo != "NODO" && tipo != "EMBALSE" && r.mensaje.empty())
        {
            r.nuevos.push_back(red.GetTubo(id));
        }
    }
    catch (const std::exception& e)
    {
        // Catches whatever the inner handlers let through, including exceptions from the TUBO
        // branch and from GetTubo.
        r.mensaje = MensajeDe(e);
    }
    return r;
}

std::vector<std::string> TEdicionRed::Grabar()
{
    // Los elementos editados (clase de su tabla e ID): lo que se puede deshacer.
    std::vector<std::pair<std::string, std::string>> editados;
    // This first pass only collects (type, ID) pairs; nothing is saved yet.
    for (const std::string& tipo : OrdenGrabar())
    {
        if (TTablaEdicion* t = TablaHecha(tipo); t != nullptr)
        {
            for (const std::string& id : t->IDsEditados())
            {
                editados.emplace_back(tipo, id);
            }
        }
    }
    std::vector<std::string> mensajes;
    // With nothing edited, no change entry is made and the message list is empty.
    if (editados.empty())
    {
        return mensajes;
    }
    TControlGUI* g = &gui;
    // foto captures the gui pointer and its own copy of editados, so it never refers to Grabar's
    // locals.
    const auto foto = [g, editados]() -> std::function<void()>
    {
        // Each call snapshots the current properties of every edited element into one shared
        // vector. The function returned writes them all back, and copies of it share the same
        // snapshots.
        auto fotos = std::make_shared<std::vector<TPropiedadesElemento>>();
        fotos->reserve(editados.size());
        for (const auto& [tipo, id] : editados)
        {
            fotos->emplace_back(*g, tipo, id);
        }
        return [fotos]
        {
            for (const TPropiedadesElemento& p : *fotos)
            {
                p.Escribir();
            }
        };
    };
    // The whole save is a single Valores step named "Editar Tablas". Only tables with edited rows
    // are saved, in OrdenGrabar order, and the messages of rows that failed are gathered.
    TCambiosRed(gui).Valores(
        "Editar Tablas",
        [&]
        {
            for (const std::string& tipo : OrdenGrabar())
            {
                if (TTablaEdicion* t = TablaHecha(tipo);
                    t != nullptr && t->CountFilasEditadas() > 0)
                {
                    for (std::string& m : t->Grabar())
                    {
                        mensajes.push_back(std::move(m));
                    }
                }
            }
        },
        foto);
    return mensajes;
}

int TEdicionRed::CountFilasEditadas() const
{
    // Sums over every table built, whatever its type.
    int n = 0;
    for (const auto& [tipo, t] : tablas)
    {
        n += t->CountFilasEditadas();
    }
    return n;
}

void TEdicionRed::ElementoQuitado(const THidraObjeto& elemento)
{
    // Forwarded to every table; each one decides whether the element belongs to one of its rows.
    for (auto& [tipo, t] : tablas)
    {
        t->ElementoQuitado(elemento);
    }
}

void TEdicionRed::ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo)
{
    for (auto& [tipo, t] : tablas)
    {
        t->ElementoReemplazado(viejo, nuevo);
    }
}
