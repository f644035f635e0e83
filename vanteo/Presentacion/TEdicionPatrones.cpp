/*
 * Implements pattern editing on the patterns held by the network controller behind the façade. It
 * lists, creates, deletes and assigns patterns, replaces or imports multipliers, samples a pattern
 * at a time, and averages and normalises it. Every lookup by ID goes through Patron, so an unknown
 * ID fails inside GetPatron. Changes to multipliers check the new times first (strictly
 * increasing) and alter the stored pattern only afterwards. Borrar refuses while any node or tank
 * still names the pattern.
 */
#include "Presentacion/TEdicionPatrones.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"

namespace
{
// Minutes in a day. Promedio divides the pattern's area by this value.
constexpr double kMinutosDia = 1440.0;
}

TEdicionPatrones::TEdicionPatrones(TControladora& fachada_)
    : fachada(fachada_)
{
}

TPatron& TEdicionPatrones::Patron(const std::string& id) const
{
    return fachada.GetControlRed().GetPatrones().GetPatron(id);
}

std::vector<std::pair<std::string, std::string>> TEdicionPatrones::Lista() const
{
    const TPatrones& patrones = fachada.GetControlRed().GetPatrones();
    std::vector<std::pair<std::string, std::string>> lista;
    lista.reserve(static_cast<std::size_t>(patrones.Count()));
    for (int i = 1; i <= patrones.Count(); ++i)
    {
        const TPatron& p = patrones.GetPatronEn(i);
        lista.emplace_back(p.GetID(), p.GetDescripcion());
    }
    return lista;
}

std::string TEdicionPatrones::Descripcion(const std::string& id) const
{
    return Patron(id).GetDescripcion();
}

std::string TEdicionPatrones::Crear(const std::string& descripcion)
{
    const std::string nombre(Recortar(descripcion));
    // The trimmed text is both checked and stored, so "  Día " is created as "Día".
    if (nombre.empty())
    {
        throw TExcepcion("No ha definido el Nombre del Patrón");
    }
    TPatrones& patrones = fachada.GetControlRed().GetPatrones();
    // Uniqueness is checked by description. The ID comes from NuevoPatron and is returned to the
    // caller.
    if (patrones.ExisteDescripcion(nombre))
    {
        throw TExcepcion("El PAtrón ya está definido.");
    }
    return patrones.NuevoPatron(nombre);
}

void TEdicionPatrones::Borrar(const std::string& id)
{
    if (id == kConstante)
    {
        throw TExcepcion("No se puede Borrar el Patrón CONSTANTE");
    }
    TPatrones& patrones = fachada.GetControlRed().GetPatrones();
    int posicion = 0;
    // A linear search for the 1-based position that BorrarEn needs. A posicion of 0 means not
    // found, and a match also ends the loop.
    for (int i = 1; i <= patrones.Count() && posicion == 0; ++i)
    {
        if (patrones.GetPatronEn(i).GetID() == id)
        {
            posicion = i;
        }
    }
    if (posicion == 0)
    {
        throw TExcepcion("El patrón " + id + " NO existe");
    }
    // Un tanque que lo nombra quedaría con un patrón inexistente, igual que un nudo.
    const TRed& red = fachada.GetControlRed().GetRedActual();
    const TGenericLista& nodos = red.GetListaNodos();
    for (int i = 1; i <= nodos.Count(); ++i)
    {
        // Each node's pattern is compared with the ID; a single match blocks the deletion.
        if (Como<TNodo>(nodos.En(i))->GetPatron() == id)
        {
            throw TExcepcion("No se puede Borrar Patrones con Nodos Asociados");
        }
    }
    const TGenericLista& fuentes = red.GetListaFuentes();
    for (int i = 1; i <= fuentes.Count(); ++i)
    {
        // Among the sources, only tanks are checked. Other sources give null from the cast and are
        // skipped. Both the inlet and the outlet pattern count as uses.
        const auto* tanque = dynamic_cast<const TTanque*>(fuentes.En(i));
        if (tanque != nullptr
            && (tanque->GetPatronEntrada() == id || tanque->GetPatronSalida() == id))
        {
            throw TExcepcion("No se puede Borrar Patrones con Nodos Asociados");
        }
    }
    // The pattern is removed only after no node or tank names it.
    patrones.BorrarEn(posicion);
}

std::string TEdicionPatrones::Asignar(const std::string& id)
{
    const std::string descripcion = Patron(id).GetDescripcion();
    const TGenericLista& nodos = fachada.GetControlRed().GetRedActual().GetListaNodos();
    for (int i = 1; i <= nodos.Count(); ++i)
    {
        // Every node gets the pattern unconditionally. Tank inlet and outlet patterns are not
        // changed.
        Como<TNodo>(nodos.En(i))->SetPatron(id);
    }
    return "El Patrón " + descripcion + " se aplicó a todos los Nodos!";
}

std::vector<std::pair<std::string, std::string>>
TEdicionPatrones::Filas(const std::string& id) const
{
    const TPatron& p = Patron(id);
    std::vector<std::pair<std::string, std::string>> filas;
    filas.reserve(static_cast<std::size_t>(p.NumeroMultiplicadores()));
    for (int i = 1; i <= p.NumeroMultiplicadores(); ++i)
    {
        filas.emplace_back(p.TextoHora(i), FormatearNumero(p.ValorDe(i)));
    }
    return filas;
}

void TEdicionPatrones::Actualizar(const std::string& id,
                                  const std::vector<std::pair<std::string, std::string>>& filas)
{
    try
    {
        // Dos horas iguales dejarían un tramo de duración nula y unas
        // desordenadas no serían lo que la tabla muestra.
        std::optional<int> anterior;
        for (std::size_t i = 0; i < filas.size(); ++i)
        {
            const std::string hora(Recortar(filas[i].first));
            if (hora.empty())
            {
                continue; // el control de la red da el mensaje de la fila vacía
            }
            int minutos = 0;
            try
            {
                // Hours are compared as the integers that GetTimeStringAsInteger returns. A bad
                // hour is relabelled with its 1-based row number.
                minutos = GetTimeStringAsInteger(hora);
            }
            catch (...)
            {
                RelanzarConEtiqueta("Fila " + std::to_string(i + 1) + ":", " ");
            }
            // Blank rows do not reset "anterior", so the comparison runs across them. For example,
            // 06:00, a blank row, then 05:00 fails.
            if (anterior && minutos <= *anterior)
            {
                throw TExcepcion("Las horas deben ser crecientes: la hora " + hora + " de la fila "
                                 + std::to_string(i + 1) + " no es posterior a la de la fila "
                                 + std::to_string(i));
            }
            anterior = minutos;
        }
        // The controller replaces the multipliers only after every hour has passed.
        fachada.GetControlRed().SetPatronDesdeTabla(id, filas);
    }
    catch (...)
    {
        // Any failure, whether from checking or from the controller, gets this label in front.
        RelanzarConEtiqueta("[TForPatrones.ActualizarMultiplicadores]");
    }
}

void TEdicionPatrones::Cargar(const std::string& id, const std::string& archivo)
{
    TPatron& patron = Patron(id);
    // The file is imported into a copy, so a result with repeated or falling times leaves the
    // stored pattern unchanged.
    TPatron copia(patron);
    copia.Importar(archivo);
    for (int i = 2; i <= copia.NumeroMultiplicadores(); ++i)
    {
        // The merged times must rise strictly; equal consecutive times also fail.
        if (copia.HoraDe(i) <= copia.HoraDe(i - 1))
        {
            throw TExcepcion("[TForPatrones.Cargar]\nLa hora " + copia.TextoHora(i)
                             + " se repite en el patrón " + patron.GetDescripcion()
                             + ": no se cargó el archivo " + archivo);
        }
    }
    // The stored pattern object is kept, then cleared and refilled from the copy's multipliers.
    patron.Limpiar();
    for (int i = 1; i <= copia.NumeroMultiplicadores(); ++i)
    {
        const TMultiplicador& m = copia.Multiplicador(i);
        patron.AgregarMultiplicador(m.GetID(), m.valor, m.hora);
    }
}

void TEdicionPatrones::Salvar(const std::string& id, const std::string& archivo) const
{
    Patron(id).Exportar(archivo);
}

TEdicionPatrones::THoraValor
TEdicionPatrones::EnPosicion(const std::string& id, int posicion, int minutos) const
{
    const TPatron& p = Patron(id);
    // The sample time is posicion × minutos. For example, position 3 with 15-minute steps gives
    // 45.
    const double t = static_cast<double>(posicion) * static_cast<double>(minutos);
    THoraValor r;
    r.hora = MinutosATexto(t);
    // An empty pattern or a negative time leaves valor empty instead of calling ValorEn.
    if (p.NumeroMultiplicadores() > 0 && t >= 0)
    {
        r.valor = p.ValorEn(t);
    }
    return r;
}

void TEdicionPatrones::ComprobarNoVacio(const TPatron& p, const std::string& operacion) const
{
    if (p.NumeroMultiplicadores() == 0)
    {
        throw TExcepcion("[TForPatrones." + operacion + "]\nEl patrón " + p.GetDescripcion()
                         + " no tiene multiplicadores");
    }
}

std::string TEdicionPatrones::Promedio(const std::string& id) const
{
    const TPatron& p = Patron(id);
    ComprobarNoVacio(p, "Promedio");
    // The daily average is the area divided by 1440, so an area of 2880 gives 2.
    return "Caudal Promedio  = " + FormatearNumero(p.Area() / kMinutosDia);
}

void TEdicionPatrones::Normalizar(const std::string& id)
{
    TPatron& p = Patron(id);
    // Empty patterns are rejected before Normalizar runs.
    ComprobarNoVacio(p, "Normalizar");
    p.Normalizar();
}

std::vector<std::pair<double, double>> TEdicionPatrones::Puntos(const std::string& id) const
{
    const TPatron& p = Patron(id);
    std::vector<std::pair<double, double>> puntos;
    puntos.reserve(static_cast<std::size_t>(p.NumeroMultiplicadores()));
    for (int i = 1; i <= p.NumeroMultiplicadores(); ++i)
    {
        // Minutes are converted to hours for the chart axis, so 90 gives 1.5.
        puntos.emplace_back(p.HoraDe(i) / 60.0, p.ValorDe(i));
    }
    return puntos;
}
