/*
 * Reads, creates and rewrites valve loss curves held by the network controller behind the façade.
 * A table row is a pair of text cells: loss coefficient first, opening percentage second. Leer
 * parses and checks every row into points before Crear or Guardar touch any curve, so a bad row
 * throws with nothing changed. A stored point keeps the opening as X and the coefficient as Y.
 */
#include "Presentacion/TEdicionCurvas.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"

TEdicionCurvas::TEdicionCurvas(TControladora& fachada_)
    : fachada(fachada_)
{
}

std::vector<std::string> TEdicionCurvas::Ids() const
{
    const TGenericLista& curvas = fachada.GetControlRed().GetCurvas();
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(curvas.Count()));
    // Curve positions are 1-based, from 1 to Count inclusive.
    for (int i = 1; i <= curvas.Count(); ++i)
    {
        ids.push_back(curvas.En(i)->GetID());
    }
    return ids;
}

std::vector<TEdicionCurvas::TFila> TEdicionCurvas::Filas(const std::string& id) const
{
    const TCurva& curva = fachada.GetControlRed().GetCurva(id);
    std::vector<TFila> filas;
    filas.reserve(static_cast<std::size_t>(curva.NumeroPuntos()));
    for (int i = 1; i <= curva.NumeroPuntos(); ++i)
    {
        // Rows are built as (Y, X), which is coefficient then opening, the same order Leer reads
        // back.
        filas.emplace_back(FormatearNumero(curva.GetY(i)), FormatearNumero(curva.GetX(i)));
    }
    return filas;
}

std::vector<TEdicionCurvas::TPunto> TEdicionCurvas::Leer(const std::vector<TFila>& filas)
{
    std::vector<TPunto> puntos;
    puntos.reserve(filas.size());
    for (std::size_t i = 0; i < filas.size(); ++i)
    {
        const std::string_view coef = Recortar(filas[i].first);
        const std::string_view apertura = Recortar(filas[i].second);
        // A row with either cell blank after trimming is skipped, not rejected. For example,
        // ("0.5", "  ") adds no point and raises no error.
        if (coef.empty() || apertura.empty())
        {
            continue;
        }
        TPunto p{};
        try
        {
            p.coeficiente = LeerNumero(coef);
            p.apertura = LeerNumero(apertura);
        }
        catch (...)
        {
            // A parse error is relabelled with the 1-based row number, so the third row reports as
            // "Fila 3:".
            RelanzarConEtiqueta("Fila " + std::to_string(i + 1) + ":", " ");
        }
        // Both bounds are inclusive: openings of 0 and 100 pass, while 100.5 or -1 throw.
        if (p.apertura > 100)
        {
            throw TExcepcion("Los porcentajes de apertura deben ser menores de 100%");
        }
        if (p.apertura < 0)
        {
            throw TExcepcion("Los porcentajes de apertura deben ser mayores a 0%");
        }
        if (p.coeficiente < 0)
        {
            throw TExcepcion("Los coeficientes de pérdidas menores deben ser positivos");
        }
        puntos.push_back(p);
    }
    return puntos;
}

std::string TEdicionCurvas::Crear(const std::string& id, const std::vector<TFila>& filas)
{
    const std::string nombre(Recortar(id));
    if (nombre.empty())
    {
        throw TExcepcion("Tiene que poner un ID a la curva.");
    }
    const std::vector<TPunto> puntos = Leer(filas);
    TControlRed& red = fachada.GetControlRed();
    // The curve is added only after every row is valid, and then its points are added in row
    // order.
    red.AddCurva(nombre);
    for (const TPunto& p : puntos)
    {
        red.AddPuntoCurva(nombre, p.apertura, p.coeficiente);
    }
    return "La curva ha sido creada";
}

std::string TEdicionCurvas::Guardar(const std::string& id, const std::vector<TFila>& filas)
{
    if (Recortar(id).empty())
    {
        throw TExcepcion("Debe seleccionar una curva");
    }
    TControlRed& red = fachada.GetControlRed();
    TCurva& curva = red.GetCurva(id);
    // The check compares addresses, not IDs.
    if (&curva == &TCurva::Constante())
    {
        // La comparten todas las redes del proceso.
        throw TExcepcion("La curva CONSTANTE no se puede modificar");
    }
    const std::vector<TPunto> puntos = Leer(filas);
    // Old points are cleared only after Leer has succeeded, so a failing table keeps the previous
    // points.
    curva.LimpiarPuntos();
    for (const TPunto& p : puntos)
    {
        red.AddPuntoCurva(id, p.apertura, p.coeficiente);
    }
    return "La curva " + id + " ha sido actualizada";
}
