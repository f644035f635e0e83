/*
 * Drives the gradient page's segment list: every change of type, variable, count mode, segments or
 * decimals recomputes the cut points through the façade. Mostrar resets to NODO with its current
 * variable, empties the list, sets 3 decimals on the network control, then recalculates and reads
 * the scale matrix. Predefinido copies a stored scale's segments into the list. Definir sends the
 * list as a new scale and rereads the grid.
 */
#include "Presentacion/TDegrade.h"

#include "Aplicacion/TControladora.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"
#include "Logica/TEscala.h"
#include "Logica/TEscalaItem.h"
#include "Persistencia/TRAMMMatrix.h"
#include "Presentacion/TControlGUI.h"

#include <cmath>

namespace
{
// Rounds before formatting, e.g. 3.14159 with 2 decimals: f = 100, round(314.159) = 314, giving
// 3.14. NaN or infinity gives empty text.
std::string ConDecimales(double x, int decimales)
{
    if (!std::isfinite(x))
    {
        return {};
    }
    const double f = std::pow(10.0, decimales);
    return FormatearNumero(std::round(x * f) / f);
}
} // namespace

TDegrade::TDegrade(TControlGUI& gui_)
    : gui(gui_)
{
}

void TDegrade::Mostrar()
{
    tipo = "NODO";
    variable = gui.GetFachada().GetControlVariable().GetVariableActual(tipo);
    segmentos.clear();
    gui.GetFachada().GetControlRed().SetDecimales(3);
    Recalcular();
    LeerEscalas();
}

void TDegrade::SetTipo(const std::string& t)
{
    tipo = t;
    // EMBALSE takes its variable from the network control; other types use the variable control.
    variable = tipo == "EMBALSE" ? gui.GetFachada().GetControlRed().GetVariableEmbalses()
                                 : gui.GetFachada().GetControlVariable().GetVariableActual(tipo);
    Recalcular();
}

void TDegrade::SetVariable(const std::string& v)
{
    variable = v;
    Recalcular();
}

void TDegrade::SetCantidadesIguales(bool c)
{
    cantidades = c;
    Recalcular();
}

void TDegrade::Recalcular()
{
    const int n = static_cast<int>(segmentos.size());
    // With no segments or no variable the cuts are cleared; otherwise n segments request n
    // intervals.
    cortes = n == 0 || variable.empty()
                 ? std::vector<double>{}
                 : gui.GetFachada().GetIntervalos(tipo, variable, n, cantidades);
}

void TDegrade::Concatenar(const TSegmentoDegrade& s)
{
    segmentos.push_back(s);
    Recalcular();
}

void TDegrade::Borrar(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(segmentos.size()))
    {
        return;
    }
    segmentos.erase(segmentos.begin() + fila);
    Recalcular();
}

void TDegrade::Iniciar()
{
    segmentos.clear();
    Recalcular();
}

void TDegrade::SetColor(int fila, int columna, TColor color, const std::string& nombre)
{
    if (fila < 0 || fila >= static_cast<int>(segmentos.size()))
    {
        return;
    }
    // Column 0 sets the start colour and name; any other column sets the end.
    TSegmentoDegrade& s = segmentos[static_cast<std::size_t>(fila)];
    (columna == 0 ? s.inicio : s.fin) = color;
    (columna == 0 ? s.nombreInicio : s.nombreFin) = nombre;
}

void TDegrade::Predefinido(int fila)
{
    // Checked against the grid last read by LeerEscalas; the façade numbers scales from 1, hence
    // fila + 1.
    if (fila < 0 || fila >= static_cast<int>(escalas.size()))
    {
        return;
    }
    const TEscala& e = gui.GetFachada().GetEscala(fila + 1);
    segmentos.clear();
    for (int k = 1; k <= e.GetNumSegmentos(); ++k)
    {
        segmentos.push_back({e.GetSegmento(k).GetColorInicio(), e.GetSegmento(k).GetColorFin(),
                             std::string(), std::string()});
    }
    Recalcular();
}

void TDegrade::Definir()
{
    if (segmentos.empty())
    {
        return;
    }
    TRAMMMatrix m;
    m.SetColCount(2);
    m.SetRowCount(static_cast<int>(segmentos.size()));
    // Matrix rows and columns count from 1: column 1 holds the start colour and column 2 the end,
    // as decimal text.
    for (std::size_t i = 0; i < segmentos.size(); ++i)
    {
        const int fila = static_cast<int>(i) + 1;
        m.SetValue(1, fila, std::to_string(segmentos[i].inicio));
        m.SetValue(2, fila, std::to_string(segmentos[i].fin));
    }
    gui.GetFachada().AddEscala(m);
    LeerEscalas();
}

void TDegrade::LeerEscalas()
{
    TRAMMMatrix m;
    gui.GetFachada().GetMatrizEscalas(m);
    // Values are read from column 2 onward, so the grid has one column fewer; max keeps it at 0
    // for an empty matrix.
    columnasEscalas = std::max(0, m.ColCount() - 1);
    escalas.assign(static_cast<std::size_t>(m.RowCount()), {});
    int fila = 0;
    for (m.First(); !m.Eof(); m.Next(), ++fila)
    {
        auto& celdas = escalas[static_cast<std::size_t>(fila)];
        for (int k = 0; k < columnasEscalas; ++k)
        {
            celdas.push_back(m.GetValue(k + 2));
        }
    }
}

std::string TDegrade::GetMin() const
{
    return cortes.empty() ? std::string("0") : ConDecimales(cortes.front(), GetDecimales());
}

std::string TDegrade::GetLimite(int fila) const
{
    // With cuts {0, 5, 10}, row 0 gives 5, row 1 gives 10, and row 2 or a negative row gives empty
    // text.
    const std::size_t i = static_cast<std::size_t>(fila) + 1;
    return fila < 0 || i >= cortes.size() ? std::string() : ConDecimales(cortes[i], GetDecimales());
}

int TDegrade::GetDecimales() const
{
    return gui.GetDecimales();
}

void TDegrade::AumentarDecimales()
{
    gui.AumentarDecimales();
    Recalcular();
}

void TDegrade::DisminuirDecimales()
{
    gui.DisminuirDecimales();
    Recalcular();
}
