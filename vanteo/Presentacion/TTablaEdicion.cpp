/*
 * Builds and edits one table of network elements of a single type. The constructor takes the
 * column list for the type and resolves one conversion variable per column. It then collects the
 * matching elements from the current network and sorts them by ID. Cell reads go through Texto and
 * Valor, which prefer a pending edit in `ediciones` over the value stored in the element; numbers
 * are converted from SI to the column's current unit on every read. Editar records or drops
 * pending edits per row and column, and Grabar sends each edited row through GrabarFila to the
 * network control, keeping the rows that fail. Rows hold raw element pointers, which
 * ElementoQuitado and ElementoReemplazado null or swap, leaving empty rows that FilasVacias and
 * QuitarFila clear later.
 */
#include "Presentacion/TTablaEdicion.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/TControlVariable.h"
#include "Comun/TTiposElemento.h"
#include "Comun/TUnidades.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTablasRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Walks the list with its own cursor (First/Next) and visits at most Count() entries. It keeps
// only entries whose dynamic type is T, so a mixed list such as the fuentes list yields just
// reservoirs or just tanks.
template <class T> void Agregar(TGenericLista& lista, std::vector<THidraObjeto*>& r)
{
    const int n = lista.Count();
    lista.First();
    for (int i = 0; i < n && !lista.Eof(); ++i, lista.Next())
    {
        if (auto* e = dynamic_cast<T*>(lista.Current()))
        {
            r.push_back(e);
        }
    }
}

// Texto de un número: sin redondear; infinitos con su nombre, NaN vacío.
std::string TextoNumero(double x)
{
    // A missing value shows as an empty cell rather than as a number.
    if (std::isnan(x))
    {
        return {};
    }
    if (std::isinf(x))
    {
        return x > 0 ? "Infinito" : "-Infinito";
    }
    return FormatearNumero(x);
}

// En el orden de los IDs del programa (OrdenID.h): los enteros por su valor
// (y su texto) y los demás byte a byte. Las listas de la red ya guardan sus
// elementos byte a byte, así que de los no enteros casi nunca hay que ordenar
// nada, y los enteros se comparan por su valor sin tocar los textos.
void Ordenar(std::vector<THidraObjeto*>& filas)
{
    // Each integer ID is parsed once and kept beside its element, so the comparator never parses
    // IDs again.
    struct TEntero
    {
        std::int32_t valor;
        THidraObjeto* e;
    };

    std::vector<TEntero> enteros;
    std::vector<THidraObjeto*> otros;
    otros.reserve(filas.size());
    for (THidraObjeto* e : filas)
    {
        // Only IDs that EnteroDeID reads as integers get a value. For example, "10", "9" and "A1"
        // split into the integers 10 and 9, with "A1" among the others.
        if (const auto v = EnteroDeID(e->GetID()))
        {
            enteros.push_back({*v, e});
        }
        else
        {
            otros.push_back(e);
        }
    }
    std::stable_sort(enteros.begin(), enteros.end(),
                     [](const TEntero& a, const TEntero& b) {
                         // Integers ascend by value. IDs with the same value but different text
                         // fall back to a string comparison, so the order stays total.
                         return a.valor != b.valor ? a.valor < b.valor
                                                   : a.e->GetID() < b.e->GetID();
                     });
    const auto porTexto = [](const THidraObjeto* a, const THidraObjeto* b)
    {
        return a->GetID() < b->GetID();
    };
    // The check is linear, and the sort only runs when the list is not already in byte order.
    if (!std::is_sorted(otros.begin(), otros.end(), porTexto))
    {
        std::stable_sort(otros.begin(), otros.end(), porTexto);
    }
    // The result has all integer IDs first and then the rest: "9", "10", "A1" rather than "10",
    // "9", "A1".
    filas.clear();
    for (const TEntero& x : enteros)
    {
        filas.push_back(x.e);
    }
    filas.insert(filas.end(), otros.begin(), otros.end());
}

template <class T> const T& Como(const THidraObjeto& e)
{
    // Unchecked downcast. The caller must already know the element's class from the table's tipo,
    // which the constructor and Admite enforce.
    return static_cast<const T&>(e);
}
} // namespace

// `columnas` is a reference bound to TTablasRed::Columnas(tipo) and reads `tipo` after it has been
// moved in. This works only because `tipo` is declared before `columnas`.
TTablaEdicion::TTablaEdicion(TControladora& fachada_, std::string tipo_)
    : fachada(fachada_)
    , tipo(std::move(tipo_))
    , columnas(TTablasRed::Columnas(tipo))
{
    const TControlVariable& registro = fachada.GetControlVariable();
    variables.reserve(columnas.size());
    for (const TColumnaTabla& c : columnas)
    {
        // `variables` runs parallel to `columnas`: table column k uses index k-1. A column whose
        // key has an empty tipo has no unit and gets null, which TieneUnidad and the conversions
        // test.
        variables.push_back(c.tipo.empty() ? nullptr
                                           : &registro.GetVariableMostrable(c.tipo, c.variable));
    }
    TRed& red = fachada.GetControlRed().GetRedActual();
    if (tipo == "NODO")
    {
        filas.reserve(static_cast<std::size_t>(red.GetListaNodos().Count()));
        Agregar<TNodo>(red.GetListaNodos(), filas);
    }
    else if (tipo == "EMBALSE")
    {
        // Reservoirs and tanks share the fuentes list and are told apart by class.
        Agregar<TEmbalse>(red.GetListaFuentes(), filas);
    }
    else if (tipo == "TANQUE")
    {
        Agregar<TTanque>(red.GetListaFuentes(), filas);
    }
    else if (tipo == "TUBO")
    {
        filas.reserve(static_cast<std::size_t>(red.GetListaTubos().Count()));
        Agregar<TTubo>(red.GetListaTubos(), filas);
    }
    else if (tipo == "BOMBA")
    {
        Agregar<TBomba>(red.GetListaBombas(), filas);
    }
    else
    {
        // Any other tipo is a valve code. All valves are collected, and Admite then keeps only
        // those whose GetTipo equals tipo.
        Agregar<TValvula>(red.GetListaValvulas(), filas);
        std::erase_if(filas, [this](const THidraObjeto* e) { return !Admite(*e); });
    }
    // Sorting happens only here. Rows added later by AgregarFila are appended at the end, out of
    // order.
    Ordenar(filas);
}

TTablaEdicion::~TTablaEdicion() = default;

const std::vector<std::string>& TTablaEdicion::Tipos()
{
    // Built once, on first use, from the element-type table in its screen order.
    static const std::vector<std::string> tipos = []
    {
        std::vector<std::string> r;
        for (const TDatosTipoElemento* t : TiposEnOrden(&TDatosTipoElemento::pantalla))
        {
            r.emplace_back(t->codigo);
        }
        return r;
    }();
    return tipos;
}

std::string TTablaEdicion::Titulo(const std::string& tipo)
{
    // Las válvulas con consigna llevan su clase; los demás, el plural del tipo.
    const TDatosTipoElemento* d = BuscarTipoElemento(tipo);
    // An unknown code just gets "S" appended, e.g. "FOO" gives "FOOS".
    return d != nullptr ? std::string(d->titulo) : tipo + "S";
}

const TColumnaTabla& TTablaEdicion::Columna(int columna) const
{
    // Table column k (column 0 is the ID) maps to columnas[k-1]. Column 0 is out of range here, so
    // callers check columna > 0 or title first.
    return columnas[static_cast<std::size_t>(columna) - 1];
}

const TVariable* TTablaEdicion::Variable(int columna) const
{
    // Column 0 (the ID) has no variable. There is no upper bound check.
    return columna <= 0 ? nullptr : variables[static_cast<std::size_t>(columna) - 1];
}

const std::string& TTablaEdicion::Encabezado(int columna) const
{
    // Static so that a reference can be returned for column 0, like the titles of the other
    // columns.
    static const std::string id = "ID";
    return columna == 0 ? id : Columna(columna).titulo;
}

bool TTablaEdicion::TieneUnidad(int columna) const
{
    return Variable(columna) != nullptr;
}

std::string TTablaEdicion::Unidad(int columna) const
{
    const TVariable* v = Variable(columna);
    return v != nullptr ? v->GetUnidad() : std::string();
}

std::vector<std::string> TTablaEdicion::Unidades(int columna) const
{
    std::vector<std::string> r;
    if (const TVariable* v = Variable(columna))
    {
        const TUnidades& u = v->GetUnidades();
        for (int i = 1; i <= u.Count(); ++i)
        {
            r.push_back(u.En(i)->GetID());
        }
    }
    return r;
}

void TTablaEdicion::SetUnidad(int columna, const std::string& unidad)
{
    if (!TieneUnidad(columna))
    {
        // This is thrown for the ID column and for columns whose key has no unit.
        throw TExcepcion("La columna " + Encabezado(columna) + " no tiene unidad");
    }
    const TColumnaTabla& c = Columna(columna);
    // Pending numeric edits keep the unit they were typed in, inside TCantidad. The quantity of an
    // edit therefore survives this change, and only its displayed number moves to the new unit.
    fachada.SetUnidad(c.tipo, c.variable, unidad);
    if (c.tipo == "TANQUE" && c.variable == "CAUDAL_BASE_ENTRADA")
    {
        // The tank base-flow column shows the inflow key. The outflow key is given the same unit
        // so that both stay in step.
        fachada.SetUnidad("TANQUE", "CAUDAL_BASE_SALIDA", unidad);
    }
}

bool TTablaEdicion::EsNumerica(int columna) const
{
    if (columna <= 0)
    {
        return false;
    }
    const std::string& t = Columna(columna).titulo;
    // This is decided by column title. Pipe ends, state, type, curve ID, pattern and geometry are
    // text, and every other column is read as a number.
    return t != "NODO1" && t != "NODO2" && t != "ESTADO" && t != "TIPO" && t != "Id_Curva"
           && t != "PATRON" && t != "GEOMETRIA";
}

bool TTablaEdicion::Editable(int columna) const
{
    if (columna <= 0)
    {
        return false;
    }
    const std::string& t = Columna(columna).titulo;
    // Geometry is never editable. TIPO is editable only in the tank table, where it holds the
    // tank's class.
    return t != "GEOMETRIA" && !(t == "TIPO" && tipo != "TANQUE");
}

double TTablaEdicion::SI(const THidraObjeto& e, int columna) const
{
    const std::string& t = Columna(columna).titulo;
    // Coordinates are read through TUnion for any element type whose table has these columns.
    if (t == "X" || t == "Y" || t == "Z")
    {
        const auto& u = Como<TUnion>(e);
        return t == "X" ? u.GetX() : t == "Y" ? u.GetY() : u.GetZ();
    }
    if (tipo == "NODO")
    {
        // Any node column other than X, Y or Z reads the base demand.
        return Como<TNodo>(e).GetDemandaBase();
    }
    if (tipo == "EMBALSE")
    {
        const auto& r = Como<TEmbalse>(e);
        // Any reservoir column other than LGH reads the concentration.
        return t == "LGH" ? r.GetLGH() : r.GetConcentracion();
    }
    if (tipo == "TUBO")
    {
        const auto& p = Como<TTubo>(e);
        return t == "DIAMETRO"         ? p.GetDiametro()
               : t == "LONGITUD"       ? p.GetLongitud()
               : t == "RUGOSIDAD"      ? p.GetRugosidad()
               : t == "COEFICIENTE_HW" ? p.GetCoeficienteHW()
                                       : p.GetCoefMenores();
    }
    if (tipo == "BOMBA")
    {
        const auto& b = Como<TBomba>(e);
        // Pump values are chosen by position, not by title: column 1 reads H1 and column 7 the
        // power. The pump columns must keep this order.
        const double v[7] = {b.GetH1(), b.GetH2(), b.GetH3(),      b.GetQ1(),
                             b.GetQ2(), b.GetQ3(), b.GetPotencia()};
        return v[columna - 1];
    }
    if (tipo == "TANQUE")
    {
        const auto& k = Como<TTanque>(e);
        if (t == "LGH_INICIAL")
        {
            return k.GetLGHEn(0);
        }
        if (t == "CONCENTRACION")
        {
            return k.GetConcentracion();
        }
        if (t == "NIVEL_DESBORDAMIENTO")
        {
            return k.GetNivelDesbordamiento();
        }
        if (t == "NIVEL_MAX")
        {
            return k.GetNivelMax();
        }
        if (t == "NIVEL_MIN")
        {
            return k.GetNivelMin();
        }
        // The remaining tank column is the base flow, read from the side given by the tank's
        // class. Any other class shows 0.
        return k.GetTipo() == "ENTRADA"  ? k.GetCaudalBaseEntrada()
               : k.GetTipo() == "SALIDA" ? k.GetCaudalBaseSalida()
                                         : 0.0;
    }
    // Válvulas
    const auto& v = Como<TValvula>(e);
    if (t == "POS_VALVULA")
    {
        return v.GetPosicion();
    }
    if (t == "Z_VALVULA")
    {
        return v.GetCota();
    }
    // Any other valve column reads the value stored under the column's variable name.
    return v.GetValorVariable(Columna(columna).variable);
}

double TTablaEdicion::NumeroActual(const THidraObjeto& e, int columna) const
{
    const double si = SI(e, columna);
    const TVariable* v = Variable(columna);
    // Unitless columns pass the stored value through unchanged.
    return v != nullptr ? v->ConvertirDeSI(si) : si;
}

double TTablaEdicion::NumeroEditado(int columna, const TCantidad& c) const
{
    const TVariable* v = Variable(columna);
    // A number typed in the current unit, or in a unitless column, is returned as typed.
    if (v == nullptr || c.unidad == v->GetUnidad())
    {
        return c.numero;
    }
    // Escrita en otra unidad: la misma cantidad en la unidad de ahora.
    TVariable escrita(*v);
    escrita.SetUnidad(c.unidad);
    return v->ConvertirDeSI(escrita.ConvertirASI(c.numero));
}

std::string TTablaEdicion::ValorActual(const THidraObjeto& e, int columna) const
{
    const std::string& t = Columna(columna).titulo;
    if (t == "NODO1" || t == "NODO2")
    {
        const auto& p = Como<TTubo>(e);
        // The ends of a pipe are shown by the ID of each end.
        return (t == "NODO1" ? p.GetUnionIni() : p.GetUnionFin())->GetID();
    }
    if (t == "ESTADO")
    {
        return Como<TTubo>(e).GetEstado() ? "ABIERTO" : "CERRADO";
    }
    if (t == "TIPO")
    {
        return tipo == "TANQUE" ? Como<TTanque>(e).GetTipo() : tipo;
    }
    if (t == "Id_Curva")
    {
        // A reference dynamic_cast throws std::bad_cast if the valve is not a TValvulaRegulacion.
        return dynamic_cast<const TValvulaRegulacion&>(e).GetCurva().GetID();
    }
    if (t == "GEOMETRIA")
    {
        return Como<TTanque>(e).GetGeometria().GetTipo();
    }
    if (t == "PATRON")
    {
        if (tipo == "NODO")
        {
            return Como<TNodo>(e).GetPatron();
        }
        const auto& k = Como<TTanque>(e);
        // A tank whose class is neither ENTRADA nor SALIDA shows "0" as its pattern.
        return k.GetTipo() == "ENTRADA"  ? k.GetPatronEntrada()
               : k.GetTipo() == "SALIDA" ? k.GetPatronSalida()
                                         : "0";
    }
    // Numeric columns end here, in the current unit and unrounded.
    return TextoNumero(NumeroActual(e, columna));
}

std::string TTablaEdicion::TextoActual(const THidraObjeto& e, int columna) const
{
    if (Columna(columna).titulo == "PATRON")
    {
        // La descripción del patrón; su ID si el patrón ya no existe.
        const std::string id = ValorActual(e, columna);
        const TPatrones& patrones = fachada.GetControlRed().GetPatrones();
        return patrones.Existe(id) ? patrones.GetPatron(id).GetDescripcion() : id;
    }
    return ValorActual(e, columna);
}

std::string TTablaEdicion::ID(int fila) const
{
    const THidraObjeto* e = Elemento(fila);
    return e != nullptr ? e->GetID() : std::string();
}

std::string TTablaEdicion::Texto(int fila, int columna) const
{
    const THidraObjeto* e = Elemento(fila);
    if (e == nullptr)
    {
        return {};
    }
    if (columna == 0)
    {
        return e->GetID();
    }
    // A pending edit takes priority over the value stored in the element.
    if (const auto ed = ediciones.find(e); ed != ediciones.end())
    {
        if (const auto c = ed->second.find(columna); c != ed->second.end())
        {
            if (EsNumerica(columna))
            {
                // Numeric edits are re-expressed in the column's current unit, so a unit change
                // alters the shown number but not the stored quantity.
                return TextoNumero(NumeroEditado(columna, c->second));
            }
            if (Columna(columna).titulo == "PATRON")
            {
                const TPatrones& patrones = fachada.GetControlRed().GetPatrones();
                // A pattern edit stores the pattern ID. It is shown as the pattern's description
                // while that pattern exists, and as the bare ID otherwise.
                return patrones.Existe(c->second.texto)
                           ? patrones.GetPatron(c->second.texto).GetDescripcion()
                           : c->second.texto;
            }
            return c->second.texto;
        }
    }
    return TextoActual(*e, columna);
}

std::string TTablaEdicion::Valor(int fila, int columna) const
{
    const THidraObjeto* e = Elemento(fila);
    // Only PATRON differs from Texto: it returns the pattern ID, edited or current, instead of its
    // description.
    if (e == nullptr || columna == 0 || Columna(columna).titulo != "PATRON")
    {
        return Texto(fila, columna);
    }
    const TFilaEditada* ed = nullptr;
    if (const auto it = ediciones.find(e); it != ediciones.end())
    {
        ed = &it->second;
    }
    return Cadena(*e, ed, columna);
}

void TTablaEdicion::Editar(int fila, int columna, const std::string& texto)
{
    // `at` throws std::out_of_range for a bad row. A row emptied by ElementoQuitado is rejected
    // with the not-editable message.
    THidraObjeto* e = filas.at(static_cast<std::size_t>(fila));
    if (e == nullptr || !Editable(columna))
    {
        throw TExcepcion("La columna " + Encabezado(columna) + " no se puede editar");
    }
    const std::string limpio(Recortar(texto));
    TCantidad c;
    bool igual;
    if (EsNumerica(columna))
    {
        // The number must parse first, so unreadable text throws even when it matches the cell.
        const std::optional<double> v = IntentarLeerNumero(limpio);
        if (!v)
        {
            throw TExcepcion("Valor No válido");
        }
        // This compares against the cell as shown, which for an existing edit is the converted
        // number. Retyping it therefore leaves the stored quantity and its unit untouched.
        if (limpio == Texto(fila, columna))
        {
            return; // el mismo texto: nada cambia (ni la última cifra)
        }
        c.numero = *v;
        // The edit records the column's unit at the time of typing, so that NumeroEditado can
        // convert it after later unit changes.
        c.unidad = Unidad(columna);
        // A number equal to the element's own text cancels the edit instead of storing it. For
        // example, a cell showing "5" edited to "7" and then back to "5" removes the pending
        // entry.
        igual = limpio == TextoActual(*e, columna);
    }
    else
    {
        c.texto = limpio;
        igual = limpio == ValorActual(*e, columna);
    }
    // operator[] may create an empty row entry here. The step below removes it again, so
    // `ediciones` only ever holds rows with at least one edit, which CountFilasEditadas and
    // FilaEditada rely on.
    TFilaEditada& ed = ediciones[e];
    if (igual)
    {
        ed.erase(columna);
    }
    else
    {
        ed[columna] = std::move(c);
    }
    if (ed.empty())
    {
        ediciones.erase(e);
    }
}

bool TTablaEdicion::Editada(int fila, int columna) const
{
    // Elemento indexes `filas` without a check, so `fila` must be in range.
    const auto it = ediciones.find(Elemento(fila));
    return it != ediciones.end() && it->second.contains(columna);
}

bool TTablaEdicion::FilaEditada(int fila) const
{
    return ediciones.contains(Elemento(fila));
}

double TTablaEdicion::Numero(const THidraObjeto& e, const TFilaEditada* ed, int columna) const
{
    if (ed != nullptr)
    {
        if (const auto c = ed->find(columna); c != ed->end())
        {
            return NumeroEditado(columna, c->second);
        }
    }
    return NumeroActual(e, columna);
}

std::string TTablaEdicion::Cadena(const THidraObjeto& e, const TFilaEditada* ed, int columna) const
{
    if (ed != nullptr)
    {
        if (const auto c = ed->find(columna); c != ed->end())
        {
            return c->second.texto;
        }
    }
    return ValorActual(e, columna);
}

void TTablaEdicion::GrabarFila(const THidraObjeto& e, const TFilaEditada& ed)
{
    TControlRed& red = fachada.GetControlRed();
    const std::string& id = e.GetID();
    // `n` and `s` read each column as edited or current. Every update call therefore receives the
    // whole row, not just the edited cells. The integers are column numbers, listed in the order
    // each update takes its arguments.
    const auto n = [&](int c)
    {
        return Numero(e, &ed, c);
    };
    const auto s = [&](int c)
    {
        return Cadena(e, &ed, c);
    };
    if (tipo == "NODO")
    {
        red.UpDateNodo(id, s(5), n(1), n(2), n(3), n(4));
    }
    else if (tipo == "EMBALSE")
    {
        red.UpdateEmbalse(id, n(2), n(3), n(4), n(1), n(5));
    }
    else if (tipo == "TUBO")
    {
        // El coeficiente de Hazen-Williams va primero: fuera de (0, 300] falla
        // sin cambiar nada; si después falla el resto, vuelve el de antes.
        const double antes = red.GetRedActual().GetTubo(id)->GetCoeficienteHW();
        // This is set from the displayed value through the facade's conversion, before the other
        // fields.
        red.SetValorConvertido("TUBO", "COEFICIENTE_HW", n(8), id);
        try
        {
            red.UpDateTubo(id, false, s(1), s(2), n(3), n(4), n(5), n(6), s(7));
        }
        catch (...)
        {
            // The previous coefficient is restored and the exception is rethrown, so Grabar
            // records the row as failed and keeps its edits.
            red.GetRedActual().GetTubo(id)->SetCoeficienteHW(antes);
            throw;
        }
    }
    else if (tipo == "VRP")
    {
        red.UpdateValvulaVRP(id, n(2), n(3), n(4));
    }
    else if (tipo == "VBP")
    {
        red.UpdateValvulaVBP(id, n(2), n(3), n(4));
    }
    else if (tipo == "VSP")
    {
        red.UpdateValvulaVSP(id, n(2), n(3), n(4));
    }
    else if (tipo == "VCC")
    {
        red.UpdateValvulaVCC(id, n(2), n(3), n(4));
    }
    else if (tipo == "VPG")
    {
        red.UpdateValvulaVPG(id, n(2), n(3), n(4), n(5), n(6));
    }
    else if (tipo == "VRC")
    {
        red.UpdateValvulaVRC(id, n(2), n(3), s(4), n(5));
    }
    else if (tipo == "CHEQUE")
    {
        red.UpDateValvula(id, n(2), n(3));
    }
    else if (tipo == "BOMBA")
    {
        red.UpDateBomba(id, TPuntosBomba{n(1), n(2), n(3), n(4), n(5), n(6), n(7)});
    }
    else // "TANQUE"
    {
        // Column 9 holds the tank class, possibly edited, and decides where the base flow goes.
        const std::string clase = s(9);
        // El caudal base se muestra en la unidad de la columna (la de entrada);
        // se graba en la de la clase del tanque.
        double caudal = n(10);
        if (clase == "SALIDA")
        {
            const TControlVariable& registro = fachada.GetControlVariable();
            // The flow is taken to SI with the column's inflow variable and then into the outflow
            // key's display unit, which is the unit UpdateTanque expects for a SALIDA tank.
            caudal = registro.ConvertirDeSI("TANQUE", "CAUDAL_BASE_SALIDA",
                                            Variable(10)->ConvertirASI(caudal));
        }
        // The arguments are not in column order: columns 7 and 8 come before 6.
        red.UpdateTanque(id, clase, s(12), n(1), n(2), n(3), n(4), n(5), n(7), n(8), n(6), caudal);
    }
}

std::vector<std::string> TTablaEdicion::IDsEditados() const
{
    std::vector<std::string> ids;
    ids.reserve(ediciones.size());
    for (const auto& [e, ed] : ediciones)
    {
        ids.push_back(e->GetID());
    }
    // `ediciones` is unordered, so the IDs are sorted here.
    OrdenarPorID(ids, [](const std::string& id) -> const std::string& { return id; });
    return ids;
}

std::vector<std::string> TTablaEdicion::Grabar()
{
    std::vector<const THidraObjeto*> editados;
    editados.reserve(ediciones.size());
    for (const auto& [e, ed] : ediciones)
    {
        editados.push_back(e);
    }
    // Rows are saved, and failures reported, in ID order.
    OrdenarPorID(editados, [](const THidraObjeto* e) -> const std::string& { return e->GetID(); });
    std::vector<std::string> mensajes;
    for (const THidraObjeto* e : editados)
    {
        try
        {
            GrabarFila(*e, ediciones.at(e));
            // The edits are dropped only after a successful save. A failed row keeps its edits so
            // it can be corrected and saved again.
            ediciones.erase(e);
        }
        catch (const std::exception& x)
        {
            // The message prefix depends on the table type. Pipe messages are the cause alone, and
            // tank messages name the element.
            const std::string causa = MensajeDe(x);
            if (tipo == "NODO")
            {
                mensajes.push_back("TFOREditarRed.GrabarNodos\n" + causa);
            }
            else if (tipo == "EMBALSE")
            {
                mensajes.push_back("TFOREditarRed.GrabarEmbalses\n" + causa);
            }
            else if (tipo == "TUBO")
            {
                mensajes.push_back(causa);
            }
            else if (tipo == "VCC")
            {
                mensajes.push_back("[TFOREditarRed.UpDateVCC] " + causa);
            }
            else if (tipo == "VPG")
            {
                mensajes.push_back("[TFOREditarRed.UpDateVPG] " + causa);
            }
            else if (tipo == "CHEQUE")
            {
                mensajes.push_back("[TFOREditarRed.UpDateCheque] " + causa);
            }
            else if (tipo == "BOMBA")
            {
                mensajes.push_back("[TFOREditarRed.UpDateBomba] " + causa);
            }
            else if (tipo == "TANQUE")
            {
                mensajes.push_back("No se pudo actualizar el tanque " + e->GetID() + "\n" + causa);
            }
            else
            {
                mensajes.push_back("[TFOREditarRed.UpDateValvula] " + causa);
            }
        }
    }
    return mensajes;
}

bool TTablaEdicion::Admite(const THidraObjeto& e) const
{
    if (tipo == "NODO")
    {
        return dynamic_cast<const TNodo*>(&e) != nullptr;
    }
    if (tipo == "EMBALSE")
    {
        return dynamic_cast<const TEmbalse*>(&e) != nullptr;
    }
    if (tipo == "TANQUE")
    {
        return dynamic_cast<const TTanque*>(&e) != nullptr;
    }
    if (tipo == "TUBO")
    {
        return dynamic_cast<const TTubo*>(&e) != nullptr;
    }
    if (tipo == "BOMBA")
    {
        return dynamic_cast<const TBomba*>(&e) != nullptr;
    }
    const auto* v = dynamic_cast<const TValvula*>(&e);
    // A valve table admits only valves whose GetTipo equals its code exactly.
    return v != nullptr && v->GetTipo() == tipo;
}

void TTablaEdicion::AgregarFila(THidraObjeto& elemento)
{
    // The element is appended without sorting, type checking or duplicate checking.
    filas.push_back(&elemento);
}

void TTablaEdicion::ElementoQuitado(const THidraObjeto& elemento)
{
    // The row stays in place as null so that the indices of later rows do not shift. Its pending
    // edits are discarded.
    for (THidraObjeto*& e : filas)
    {
        if (e == &elemento)
        {
            e = nullptr;
        }
    }
    ediciones.erase(&elemento);
}

void TTablaEdicion::ElementoReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo)
{
    const bool admite = Admite(nuevo);
    for (THidraObjeto*& e : filas)
    {
        if (e == &viejo)
        {
            // If the new element is not of this table's type, the row becomes empty and its edits
            // are lost.
            e = admite ? &nuevo : nullptr;
        }
    }
    if (const auto it = ediciones.find(&viejo); it != ediciones.end())
    {
        if (admite)
        {
            // The old entry is then erased by key rather than through `it`, because inserting
            // `&nuevo` may rehash and invalidate that iterator.
            ediciones[&nuevo] = std::move(it->second);
        }
        ediciones.erase(&viejo);
    }
}

std::vector<int> TTablaEdicion::FilasVacias() const
{
    std::vector<int> r;
    // Indices are listed from last to first, so calling QuitarFila on each in turn never shifts an
    // index that is still to be removed.
    for (int i = CountFilas() - 1; i >= 0; --i)
    {
        if (filas[static_cast<std::size_t>(i)] == nullptr)
        {
            r.push_back(i);
        }
    }
    return r;
}

void TTablaEdicion::QuitarFila(int fila)
{
    const auto it = filas.begin() + fila;
    // `fila` is not bounds-checked. A null row erases nothing from `ediciones`.
    ediciones.erase(*it);
    filas.erase(it);
}

int TTablaEdicion::Buscar(const std::string& texto) const
{
    const std::string buscado(Recortar(texto));
    if (buscado.empty())
    {
        return -1;
    }
    // An exact match wins wherever it is; otherwise the first prefix match is used. For example,
    // searching "1" over rows "10" and "1" returns row 1. Empty rows are skipped.
    int prefijo = -1;
    for (int i = 0; i < CountFilas(); ++i)
    {
        const THidraObjeto* e = filas[static_cast<std::size_t>(i)];
        if (e == nullptr)
        {
            continue;
        }
        if (e->GetID() == buscado)
        {
            return i;
        }
        if (prefijo < 0 && e->GetID().starts_with(buscado))
        {
            prefijo = i;
        }
    }
    return prefijo;
}

std::string TTablaEdicion::TextoPortapapeles() const
{
    std::string r;
    const int nc = CountColumnas();
    // `nc` includes the ID column. The unit line therefore starts with an empty cell, because
    // Unidad(0) finds no variable.
    const auto linea = [&](auto celda)
    {
        for (int c = 0; c < nc; ++c)
        {
            if (c > 0)
            {
                r += '\t';
            }
            r += celda(c);
        }
        r += '\n';
    };
    linea([&](int c) { return Encabezado(c); });
    linea([&](int c) { return Unidad(c); });
    for (int f = 0; f < CountFilas(); ++f)
    {
        linea([&](int c) { return Texto(f, c); });
    }
    return r;
}
