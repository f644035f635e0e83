/*
 * Shows one result variable for the element type of the selected tab. CargarElementos loads that
 * type's elements once per tab into `objetos`, sorted by ID, with pointers to their IDs in `ids`.
 * Llenar fills `valores` with one value per element, or, in series mode, one value per time step
 * for `elemento`, and resets `orden`, a permutation that sorting rearranges without moving data.
 * Celda, Buscar, Grafica and the clipboard text read this state, so Llenar must run after any
 * change of tab, variable, unit or step. The current variable and unit per type are kept by the
 * facade, not here.
 */
#include "Presentacion/TTablaResultados.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TControlGUI.h"

#include <algorithm>
#include <cmath>

namespace
{
// Elementos de una lista con la clase dada que cumplen la condición.
template <class T, class Cond>
void Agregar(TGenericLista& lista, Cond cumple, std::vector<const THidraObjeto*>& r)
{
    const int n = lista.Count();
    r.reserve(r.size() + static_cast<std::size_t>(n));
    // Lists are read 1-based through En, and only elements of class T that satisfy the condition
    // are kept.
    for (int i = 1; i <= n; ++i)
    {
        if (const auto* e = dynamic_cast<const T*>(lista.En(i)); e != nullptr && cumple(*e))
        {
            r.push_back(e);
        }
    }
}

} // namespace

TTablaResultados::TTablaResultados(TControlGUI& gui_)
    : gui(gui_)
{
}

const std::vector<TPestanaResultados>& TTablaResultados::Pestanas()
{
    // Las clases con pestaña de resultados, en el orden de las pestañas de las
    // ventanas (los textos de la tabla de clases son literales: terminan en 0).
    static const std::vector<TPestanaResultados> p = []
    {
        std::vector<TPestanaResultados> r;
        for (const TDatosTipoElemento* t : TiposEnOrden(&TDatosTipoElemento::pantalla))
        {
            // Only types with a results label get a results tab.
            if (!t->rotuloResultados.empty())
            {
                r.push_back({t->titulo.data(), t->codigo.data(), t->rotuloResultados.data()});
            }
        }
        return r;
    }();
    return p;
}

void TTablaResultados::PonerVariablesIniciales()
{
    TControladora& f = gui.GetFachada();
    const std::pair<const char*, const char*> iniciales[] = {{"NODO", "LGH"},
                                                             {"TUBO", "CAUDAL"},
                                                             {"VRP", "PERDIDAS_VALVULA"},
                                                             {"VCC", "PERDIDAS_VALVULA"},
                                                             {"VPG", "PERDIDAS_VALVULA"},
                                                             {"VRC", "PERDIDAS_VALVULA"},
                                                             {"VSP", "PERDIDAS_VALVULA"},
                                                             {"CHEQUE", "PERDIDAS_VALVULA"},
                                                             {"BOMBA", "CABEZA_BOMBA"},
                                                             {"TANQUE", "LGH"}};
    // This overwrites the current variable of each listed type. Types not listed, such as EMBALSE,
    // keep theirs.
    for (const auto& [tipo, variable] : iniciales)
    {
        f.SetVariableActual(tipo, variable);
    }
}

bool TTablaResultados::PermiteSerie() const
{
    return gui.GetEstadoBotones().tiempos;
}

std::vector<std::string> TTablaResultados::GetTiempos() const
{
    return gui.GetTiempos();
}

int TTablaResultados::GetPasoActual() const
{
    return gui.GetPasoActual();
}

void TTablaResultados::SetPasoActual(int paso)
{
    gui.SetPasoActual(paso);
}

void TTablaResultados::SetPestana(int p)
{
    if (p < 0 || p >= static_cast<int>(Pestanas().size()))
    {
        throw TExcepcion("[TTablaResultados.SetPestana]:\nNo existe la pestaña "
                         + std::to_string(p));
    }
    // The chosen element belongs to the old type, so it is cleared when the tab changes.
    // `pestanaCargada` still names the old tab, which makes CargarElementos reload.
    if (p != pestana)
    {
        elemento.clear();
    }
    pestana = p;
}

const std::string& TTablaResultados::GetTipo() const
{
    static const std::vector<std::string> tipos = []
    {
        std::vector<std::string> t;
        for (const TPestanaResultados& p : Pestanas())
        {
            t.emplace_back(p.tipo);
        }
        return t;
    }();
    // `pestana` is used as an index without a check, and only SetPestana validates it.
    return tipos[static_cast<std::size_t>(pestana)];
}

std::vector<std::string> TTablaResultados::GetVariables() const
{
    const TGenericLista& lista =
        gui.GetFachada().GetControlVariable().GetVariablesMostrables(GetTipo());
    std::vector<std::string> r;
    for (int i = 1; i <= lista.Count(); ++i)
    {
        r.push_back(lista.En(i)->GetID());
    }
    return r;
}

std::string TTablaResultados::GetVariable() const
{
    return gui.GetFachada().GetControlVariable().GetVariableActual(GetTipo());
}

void TTablaResultados::SetVariable(const std::string& variable)
{
    gui.GetFachada().SetVariableActual(GetTipo(), variable);
}

std::vector<std::string> TTablaResultados::GetUnidades() const
{
    const TUnidades& u =
        gui.GetFachada().GetControlVariable().GetUnidades(GetTipo(), GetVariable());
    std::vector<std::string> r;
    for (int i = 1; i <= u.Count(); ++i)
    {
        r.push_back(u.En(i)->GetID());
    }
    return r;
}

std::string TTablaResultados::GetUnidad() const
{
    return gui.GetFachada().GetControlVariable().GetUnidad(GetTipo(), GetVariable());
}

void TTablaResultados::SetUnidad(const std::string& u)
{
    gui.GetFachada().SetUnidad(GetTipo(), GetVariable(), u);
}

void TTablaResultados::CargarElementos()
{
    // The cache is keyed on the tab index alone, so the element list is rebuilt only when the tab
    // changes.
    if (pestanaCargada == pestana)
    {
        return;
    }
    objetos.clear();
    ids.clear();
    TRed& red = gui.GetRed();
    const std::string& tipo = GetTipo();
    const auto todos = [](const auto&)
    {
        return true;
    };
    if (tipo == "NODO")
    {
        Agregar<TNodo>(red.GetListaNodos(), todos, objetos);
    }
    else if (tipo == "TUBO")
    {
        Agregar<TTubo>(red.GetListaTubos(), todos, objetos);
    }
    else if (EsCodigoValvula(tipo))
    {
        Agregar<TValvula>(
            red.GetListaValvulas(), [&](const TValvula& v) { return v.GetTipo() == tipo; },
            objetos);
    }
    else if (tipo == "BOMBA")
    {
        Agregar<TBomba>(red.GetListaBombas(), todos, objetos);
    }
    else
    {
        // The remaining tab takes tanks out of the fuentes list by class.
        Agregar<TTanque>(red.GetListaFuentes(), todos, objetos);
    }
    OrdenarPorID(objetos, [](const THidraObjeto* o) -> const std::string& { return o->GetID(); });
    ids.reserve(objetos.size());
    for (const THidraObjeto* o : objetos)
    {
        // `ids` points into the elements' own ID strings rather than holding copies.
        ids.push_back(&o->GetID());
    }
    pestanaCargada = pestana;
}

const std::vector<const std::string*>& TTablaResultados::GetIDs()
{
    CargarElementos();
    return ids;
}

const THidraObjeto* TTablaResultados::Objeto(const std::string& id) const
{
    // The binary search relies on `objetos` being in the MenorID order produced by the sort in
    // CargarElementos.
    const auto it = std::lower_bound(objetos.begin(), objetos.end(), id,
                                     [](const THidraObjeto* o, const std::string& b)
                                     { return MenorID(o->GetID(), b); });
    return it != objetos.end() && (*it)->GetID() == id ? *it : nullptr;
}

void TTablaResultados::Llenar()
{
    CargarElementos();
    const TControlVariable& registro = gui.GetFachada().GetControlVariable();
    const std::string& tipo = GetTipo();
    const std::string variable = GetVariable();
    const TVariable& v = registro.GetVariableMostrable(tipo, variable);
    // Decimals are captured now, so TextoValor rounds with the setting in force when the table was
    // filled.
    decimales = gui.GetDecimales();
    titulo1 = variable;
    unidad = v.GetUnidad();
    valores.clear();
    horas.clear();
    if (!serie)
    {
        titulo0 = "ID";
        valores.reserve(objetos.size());
        for (const THidraObjeto* o : objetos)
        {
            valores.push_back(v.ConvertirDeSI(o->GetValorVariable(variable)));
        }
    }
    else
    {
        titulo0 = "HORA";
        // In series mode, with no element chosen, the table stays empty.
        if (!elemento.empty())
        {
            const THidraObjeto* o = Objeto(elemento);
            if (o == nullptr)
            {
                throw TExcepcion("[TTablaResultados.Llenar]:\nNo existe el elemento " + elemento);
            }
            // Un valor por paso de la última corrida.
            std::vector<std::string> h = GetTiempos();
            // The step count is capped by both the number of time labels and the number of shown
            // steps, and a negative result is clamped to zero by the resize.
            const int pasos = std::min(static_cast<int>(h.size()),
                                       gui.GetFachada().GetControlRed().GetPasosMostrados());
            h.resize(static_cast<std::size_t>(std::max(pasos, 0)));
            horas = std::move(h);
            valores.reserve(horas.size());
            for (int i = 0; i < pasos; ++i)
            {
                valores.push_back(v.ConvertirDeSI(o->GetValorVariableEn(variable, i)));
            }
        }
    }
    // Resetting `orden` to the identity puts the rows back in key order after every fill.
    orden.resize(valores.size());
    for (std::size_t i = 0; i < orden.size(); ++i)
    {
        orden[i] = static_cast<int>(i);
    }
}

std::string TTablaResultados::TextoValor(double x) const
{
    if (std::isnan(x))
    {
        return {};
    }
    if (std::isinf(x))
    {
        return x > 0 ? "Infinito" : "-Infinito";
    }
    std::string t;
    // Unlike the edit table, result values are rounded to the chosen decimals.
    FormatearRedondeado(decimales, x, t);
    return t;
}

std::string TTablaResultados::Clave(int i) const
{
    const auto k = static_cast<std::size_t>(i);
    return serie ? horas[k] : *ids[k];
}

std::string TTablaResultados::Celda(int fila, int columna) const
{
    if (fila == 0)
    {
        return columna == 0 ? titulo0 : titulo1;
    }
    if (fila == 1)
    {
        return columna == 0 ? std::string() : unidad;
    }
    // Data starts at row 2 after the title and unit rows. Display row 2 shows the element at
    // orden[0].
    const int i = orden[static_cast<std::size_t>(fila - 2)];
    return columna == 0 ? Clave(i) : TextoValor(valores[static_cast<std::size_t>(i)]);
}

void TTablaResultados::OrdenarPorValor(bool ascendente)
{
    // Los valores que no son números van al final en los dos sentidos.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b)
                     {
                         const double x = valores[static_cast<std::size_t>(a)];
                         const double y = valores[static_cast<std::size_t>(b)];
                         if (std::isnan(x) || std::isnan(y))
                         {
                             // This returns true only when x is a number and y is NaN. NaNs
                             // therefore sort last in both directions and compare equal to each
                             // other, and the stable sort keeps them in their previous order.
                             return !std::isnan(x) && std::isnan(y);
                         }
                         return ascendente ? x < y : y < x;
                     });
}

void TTablaResultados::OrdenarPorClave()
{
    for (std::size_t i = 0; i < orden.size(); ++i)
    {
        orden[i] = static_cast<int>(i);
    }
}

int TTablaResultados::Buscar(std::string_view texto) const
{
    // Only exact key matches count. The result is a position in `orden`, so the Celda row is that
    // position plus 2.
    const std::string_view t = Recortar(texto);
    for (std::size_t f = 0; f < orden.size(); ++f)
    {
        if (Clave(orden[f]) == t)
        {
            return static_cast<int>(f);
        }
    }
    return -1;
}

TDatosGrafica TTablaResultados::Grafica() const
{
    TDatosGrafica g;
    g.tituloX = serie ? "Minutos" : "ID";
    g.tituloY = titulo1;
    g.puntos.reserve(valores.size());
    if (!serie)
    {
        g.categorias.reserve(valores.size());
    }
    for (std::size_t i = 0; i < valores.size(); ++i)
    {
        const std::string clave = Clave(static_cast<int>(i));
        std::optional<double> x;
        if (serie)
        {
            try
            {
                // A series point's x is its time label read as an integer (the axis is titled
                // "Minutos"). A label that fails to parse drops the point.
                x = GetTimeStringAsInteger(clave);
            }
            catch (const std::exception&)
            {
            }
        }
        else
        {
            // A category's x is its 1-based position among the points kept so far.
            x = static_cast<double>(g.categorias.size() + 1);
        }
        // y is parsed from the rounded display text, so the plot uses the same digits as the cell.
        // Anything that does not parse or is not finite is listed in `omitidos`.
        const std::optional<double> y = IntentarLeerNumero(TextoValor(valores[i]));
        if (!x || !y || !std::isfinite(*y))
        {
            g.omitidos.push_back(clave);
            continue;
        }
        g.puntos.push_back({*x, *y});
        if (!serie)
        {
            g.categorias.push_back(clave);
        }
    }
    // The profile ranks the kept values from smallest to largest as points 1 to n, whatever the
    // element order.
    if (!serie)
    {
        std::vector<double> ys;
        ys.reserve(g.puntos.size());
        for (const TPuntoGrafica& p : g.puntos)
        {
            ys.push_back(p.y);
        }
        std::sort(ys.begin(), ys.end());
        g.perfil.reserve(ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
        {
            g.perfil.push_back({static_cast<double>(i + 1), ys[i]});
        }
    }
    return g;
}

std::string TTablaResultados::TextoPortapapeles() const
{
    std::string r;
    r.reserve(static_cast<std::size_t>(Filas() + 2) * 24);
    // The two header rows, title and unit, come before the Filas() data rows.
    for (int f = 0; f < Filas() + 2; ++f)
    {
        r += Celda(f, 0);
        r += '\t';
        r += Celda(f, 1);
        r += '\n';
    }
    return r;
}
