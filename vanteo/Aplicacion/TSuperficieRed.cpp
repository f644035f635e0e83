/*
 * Builds the interpolated surface of a network variable. PuntosDatos reads X, Y and the value from
 * the node matrix and, depending on which element types show the variable, from the reservoir and
 * tank matrices. CrearEcuacion picks the interpolator by point count. Calcular keeps one cached
 * result for the plane view and one for the relative view, and rebuilds only when the points, the
 * rectangle or the settings differ. Read errors are rethrown under the matrix label and
 * interpolation errors under the drawing label.
 */
#include "Aplicacion/TSuperficieRed.h"

#include "CalculoHidraulico/TEcuacion3D_Kriging.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"
#include "Mapa/TEcuacion3D_Gravitacional.h"
#include "Mapa/TSuperficie.h"
#include "Persistencia/TRAMMMatrix.h"

#include <cmath>
#include <optional>

namespace
{
// Lee los puntos de una matriz del mapa (columnas 1, 2 y 4: X, Y y el valor).
void Leer(TGenericMatrix& m, const std::string& tipo, std::vector<TPuntoDato>& puntos)
{
    // Empty text, "Infinito" and "-Infinito" give no value, so the row is dropped. Any other text
    // that does not parse throws, naming the element kind, the ID from column 0 and the row.
    const auto numero = [&](int fila, int columna) -> std::optional<double>
    {
        const std::string& texto = m.GetValue(columna);
        const std::string_view t = Recortar(texto);
        if (t.empty() || t == "Infinito" || t == "-Infinito")
        {
            return std::nullopt;
        }
        if (const auto v = IntentarLeerNumero(t))
        {
            return v;
        }
        throw TExcepcion(tipo + " " + m.GetValue(0) + " (fila " + std::to_string(fila)
                         + "): el texto \"" + texto + "\" no es un número");
    };
    for (int f = 1; f <= m.RowCount(); ++f)
    {
        // GetValue reads from the current row, so the cursor must move before the columns are
        // read.
        m.SetRow(f);
        const auto x = numero(f, 1);
        const auto y = numero(f, 2);
        const auto z = numero(f, 4);
        // If any of X, Y or the value is missing, the whole element is skipped.
        if (x && y && z)
        {
            puntos.push_back({*x, *y, *z});
        }
    }
}

bool Visible(const TControlVariable& variables, const std::string& tipo, const std::string& v)
{
    return variables.GetVariablesMostrables(tipo).Contains(v);
}
} // namespace

TSuperficieRed::TDatos TSuperficieRed::PuntosDatos(const TControlRed& red,
                                                   const TControlVariable& variables,
                                                   const std::string& variable,
                                                   bool relativa)
{
    TDatos d;
    try
    {
        TRAMMMatrix m;
        red.GetMatrizNodos(variable, m);
        Leer(m, "NODO", d.puntos);
        // Reservoirs are never added for "PRESION", even when that variable is visible for them.
        if (variable != "PRESION" && Visible(variables, "EMBALSE", variable))
        {
            TRAMMMatrix e;
            red.GetMatrizEmbalses(variable, e);
            Leer(e, "EMBALSE", d.puntos);
        }
        if (Visible(variables, "TANQUE", variable))
        {
            TRAMMMatrix t;
            red.GetMatrizTanques(variable, t);
            Leer(t, "TANQUE", d.puntos);
        }
    }
    catch (...)
    {
        // Any read failure, including the TExcepcion from Leer, is rethrown with the matrix label
        // in front.
        RelanzarConEtiqueta(TSuperficie::kMensajeMatriz);
    }
    d.rectangulo = red.GetExtension();
    // For example, an extension starting at xMin 100 and yMin 200 moves a point at (150, 260) to
    // (50, 60). The rectangle keeps its width and height but starts at the origin.
    if (relativa)
    {
        const double x0 = d.rectangulo.xMin;
        const double y0 = d.rectangulo.yMin;
        for (TPuntoDato& p : d.puntos)
        {
            p.x -= x0;
            p.y -= y0;
        }
        d.rectangulo = {0.0, d.rectangulo.Ancho(), 0.0, d.rectangulo.Alto()};
    }
    return d;
}

std::unique_ptr<TGenericEcuacion> TSuperficieRed::CrearEcuacion(std::vector<TPuntoDato> puntos)
{
    if (static_cast<long long>(puntos.size()) >= TSuperficie::kMinPuntosGravitacional)
    {
        return std::make_unique<TEcuacion3D_Gravitacional>(std::move(puntos), 2.0);
    }
    return std::make_unique<TEcuacion3D_Kriging>(std::move(puntos));
}

std::shared_ptr<const TSuperficie> TSuperficieRed::Calcular(const TControlRed& red,
                                                            const TControlVariable& variables,
                                                            const std::string& variable,
                                                            const TAjustesSuperficie& ajustes,
                                                            bool relativa)
{
    // The matrices are read on every call, and only the interpolation is skipped. A read error
    // leaves from here with the matrix label, because this call is outside the try below.
    TDatos nuevos = PuntosDatos(red, variables, variable, relativa);
    // Slot 1 holds the relative data and slot 0 the plane data, so switching views does not evict
    // the other.
    TGuardada& g = guardadas[relativa ? 1 : 0];
    // Los datos ya llevan la variable, sus unidades y la extensión: si son los
    // mismos, la superficie también.
    const TExtension& a = nuevos.rectangulo;
    const TExtension& b = g.datos.rectangulo;
    if (g.superficie && ajustes == g.ajustes && nuevos.puntos == g.datos.puntos && a.xMin == b.xMin
        && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax)
    {
        return g.superficie;
    }
    try
    {
        std::unique_ptr<TGenericEcuacion> ecuacion = CrearEcuacion(nuevos.puntos);
        ecuacion->SetRectangulo(nuevos.rectangulo);
        auto superficie =
            std::make_shared<const TSuperficie>(TSuperficie::Calcular(*ecuacion, ajustes));
        // The slot is written only after the surface is built, so a throw leaves the previous
        // cache intact.
        g.superficie = std::move(superficie);
        g.datos = std::move(nuevos);
        g.ajustes = ajustes;
        return g.superficie;
    }
    catch (...)
    {
        RelanzarConEtiqueta(TSuperficie::kMensajeDibujo);
    }
}
