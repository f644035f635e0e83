/*
 * Moves the data of one kind of network element between the network (TRed) and a matrix of text
 * cells, with IDs in column 0 and titles in row 0. Llenar writes one row per element, sorted by
 * ID, converting each value from SI to the display unit of its column. Leer parses such a matrix
 * back and validates every row before it changes any element. Both take their column layout from
 * one static table keyed by kind, so a value sits at the same position in both directions.
 * LlenarMapa and LlenarEmisores build read-only tables: element positions with one chosen variable
 * and its range, and the nodes that have emitters.
 */
#include "Logica/TTablasRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace
{
const char* const kUnidad = "Logica/TTablasRed";

using TColumnas = std::vector<TColumnaTabla>;

// Puts the three common valve columns first and then one column per setpoint, so setpoints start
// at index 3 (matrix column 4), where Llenar and Leer look for them; for example, VPG gives TIPO,
// POS_VALVULA, Z_VALVULA, ALPHA, BETA, GAMMA.
TColumnas ColumnasValvula(const std::string& tipo, const std::vector<std::string>& consignas)
{
    // TIPO has an empty variable type, so VariablesDe gives it no conversion variable and it is
    // only ever written as text.
    TColumnas c{
        {"TIPO", "", ""}, {"POS_VALVULA", tipo, "POS_VALVULA"}, {"Z_VALVULA", tipo, "Z_VALVULA"}};
    for (const std::string& v : consignas)
    {
        // La curva de una VRC es un ID, sin unidad; el resto, con la clave del tipo.
        c.push_back({v, v == "Id_Curva" ? "" : tipo, v == "Id_Curva" ? "" : v});
    }
    return c;
}

// Built once on first use. Each entry is a title, a variable type and a variable name, and its
// position in the vector is the matrix column minus 1, so the hard-coded column numbers in Llenar
// and Leer must change with any reordering.
const std::unordered_map<std::string, TColumnas>& Definiciones()
{
    static const std::unordered_map<std::string, TColumnas> tablas{
        {"NODO",
         {{"X", "UNION", "X"},
          {"Y", "UNION", "Y"},
          {"Z", "UNION", "Z"},
          {"DEMANDA_BASE", "NODO", "DEMANDA_BASE"},
          {"PATRON", "", ""}}},
        {"EMBALSE",
         {{"LGH", "EMBALSE", "LGH"},
          {"X", "UNION", "X"},
          {"Y", "UNION", "Y"},
          {"Z", "UNION", "Z"},
          {"CONCENTRACION", "EMBALSE", "CONCENTRACION"}}},
        {"TUBO",
         {{"NODO1", "", ""},
          {"NODO2", "", ""},
          {"DIAMETRO", "TUBO", "DIAMETRO"},
          {"LONGITUD", "TUBO", "LONGITUD"},
          {"RUGOSIDAD", "TUBO", "RUGOSIDAD"},
          {"COEF_MENORES", "", ""},
          {"ESTADO", "", ""},
          {"COEFICIENTE_HW", "TUBO", "COEFICIENTE_HW"}}},
        {"VRP", ColumnasValvula("VRP", {"P_OBJETIVO"})},
        {"VCC", ColumnasValvula("VCC", {"Q_OBJETIVO"})},
        {"VPG", ColumnasValvula("VPG", {"ALPHA", "BETA", "GAMMA"})},
        {"VRC", ColumnasValvula("VRC", {"Id_Curva", "% APERTURA"})},
        {"VBP", ColumnasValvula("VBP", {"CAIDA_PRESION"})},
        {"VSP", ColumnasValvula("VSP", {"P_OBJETIVO"})},
        {"CHEQUE", ColumnasValvula("CHEQUE", {})},
        {"BOMBA",
         {{"H1", "BOMBA", "H1"},
          {"H2", "BOMBA", "H2"},
          {"H3", "BOMBA", "H3"},
          {"Q1", "BOMBA", "Q1"},
          {"Q2", "BOMBA", "Q2"},
          {"Q3", "BOMBA", "Q3"},
          {"POTENCIA", "BOMBA", "POTENCIA"}}},
        // El caudal base se convierte con la variable de la clase de cada tanque
        // (entrada o salida); la columna nombra la de entrada.
        {"TANQUE",
         {{"X", "UNION", "X"},
          {"Y", "UNION", "Y"},
          {"Z", "UNION", "Z"},
          {"LGH_INICIAL", "TANQUE", "LGH"},
          {"CONCENTRACION", "TANQUE", "CONCENTRACION"},
          {"NIVEL_DESBORDAMIENTO", "TANQUE", "NIVEL_DESBORDAMIENTO"},
          {"NIVEL_MAX", "TANQUE", "NIVEL_MAX"},
          {"NIVEL_MIN", "TANQUE", "NIVEL_MIN"},
          {"TIPO", "", ""},
          {"CAUDAL_BASE", "TANQUE", "CAUDAL_BASE_ENTRADA"},
          {"GEOMETRIA", "", ""},
          {"PATRON", "", ""}}},
    };
    return tablas;
}

// Texto de un valor: sin redondear (una tabla leída de vuelta no pierde cifras);
// los infinitos con su nombre y un NaN como celda vacía.
std::string Texto(double x)
{
    // NaN becomes an empty cell, and LlenarMapa relies on this for values that cannot be shown.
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

// Elementos de una lista con la clase dada (los de otra clase se saltan).
template <class T> std::vector<T*> Elementos(TGenericLista& lista)
{
    // Walks the list with its own cursor, stopping at Count items or at Eof, whichever comes
    // first, so the list's current position is moved.
    std::vector<T*> r;
    const int n = lista.Count();
    r.reserve(static_cast<std::size_t>(n));
    lista.First();
    for (int i = 0; i < n && !lista.Eof(); ++i, lista.Next())
    {
        // The sources list holds both reservoirs and tanks; with this cast, Elementos<TEmbalse>
        // and Elementos<TTanque> each keep only their own kind.
        if (auto* e = dynamic_cast<T*>(lista.Current()))
        {
            r.push_back(e);
        }
    }
    return r;
}

// En el orden de los IDs del programa (OrdenID.h).
template <class T> std::vector<T*> OrdenadosPorID(std::vector<T*> elementos)
{
    // Takes the vector by value and returns it sorted, using GetID as the key.
    OrdenarPorID(elementos, [](const T* e) -> const std::string& { return e->GetID(); });
    return elementos;
}

std::vector<TValvula*> ValvulasDeTipo(TRed& red, const std::string& tipo)
{
    std::vector<TValvula*> r;
    for (TValvula* v : Elementos<TValvula>(red.GetListaValvulas()))
    {
        // "VALVULA" acts as a wildcard that selects every valve; any other code must equal GetTipo
        // exactly. The result is in list order, and Llenar sorts it while LlenarMapa does not.
        if (tipo == "VALVULA" || v->GetTipo() == tipo)
        {
            r.push_back(v);
        }
    }
    return r;
}

// Variables de conversión de cada columna (nula si la columna no tiene unidad).
std::vector<const TVariable*> VariablesDe(const TControlVariable& variables, const TColumnas& cols)
{
    std::vector<const TVariable*> r;
    r.reserve(cols.size());
    for (const TColumnaTabla& c : cols)
    {
        // Index i matches matrix column i+1. A column without a type gets nullptr, so it must be
        // read with Numero or Texto, never through SI or num; COEF_MENORES is one such column.
        r.push_back(c.tipo.empty() ? nullptr : &variables.GetVariableMostrable(c.tipo, c.variable));
    }
    return r;
}

// Prepara la matriz: encabezados en la fila 0 y n filas de datos.
void Preparar(TGenericMatrix& m, const TColumnas& cols, std::size_t n)
{
    // The counts exclude the ID column and the header row, as the check against ColCount and the
    // loop over rows 1..RowCount in LeerFilas assume.
    m.SetColCount(static_cast<int>(cols.size()));
    m.SetRowCount(static_cast<int>(n));
    m.SetValue(0, 0, "ID");
    for (std::size_t c = 0; c < cols.size(); ++c)
    {
        m.SetValue(static_cast<int>(c) + 1, 0, cols[c].titulo);
    }
}

// Lector de las celdas de una fila, con las variables de cada columna.
class TFila
{
public:
    // Keeps references only, so a TFila must not outlive the matrix or the variable vector. Cells
    // come from the matrix's current row, which is why LeerFilas calls SetRow before each row's
    // function.
    TFila(TGenericMatrix& m_, const std::vector<const TVariable*>& vars_)
        : m(m_)
        , vars(vars_)
    {
    }

    const std::string& Texto(int c) const { return m.GetValue(c); }

    // Trimmed text, used for IDs and keywords so that stray spaces do not break lookups.
    std::string Clave(int c) const { return std::string(Recortar(m.GetValue(c))); }

    double Numero(int c) const { return LeerNumero(m.GetValue(c)); }

    // Número de la columna c (desde 1) convertido a SI con su variable.
    double SI(int c) const
    {
        // c counts from 1 like the matrix columns, while vars counts from 0.
        return vars[static_cast<std::size_t>(c) - 1]->ConvertirASI(Numero(c));
    }

private:
    TGenericMatrix& m;
    const std::vector<const TVariable*>& vars;
};

// Recorre las filas de datos de una tabla: la función de cada fila comprueba y
// convierte y devuelve la acción que la aplica. Si una fila falla no se aplica
// ninguna.
void LeerFilas(TGenericMatrix& m,
               const TColumnas& cols,
               const std::vector<const TVariable*>& vars,
               const std::function<std::function<void()>(const std::string&, const TFila&)>& fila)
{
    // Reads go up to column cols.size(), so a narrower matrix is rejected; extra columns are
    // allowed and ignored.
    if (m.ColCount() < static_cast<int>(cols.size()))
    {
        throw TExcepcion("La tabla debe tener " + std::to_string(cols.size())
                         + " columnas de datos además del ID");
    }
    const int filas = m.RowCount();
    std::vector<std::function<void()>> acciones;
    // Clamps a negative row count to 0 before the reserve.
    acciones.reserve(static_cast<std::size_t>(std::max(filas, 0)));
    std::unordered_set<std::string> vistos;
    const TFila lector(m, vars);
    for (int i = 1; i <= filas; ++i)
    {
        m.SetRow(i);
        const std::string id(Recortar(m.GetValue(0)));
        try
        {
            // IDs are compared after trimming, so "N1" and " N1" count as the same element, and so
            // do two empty IDs.
            if (!vistos.insert(id).second)
            {
                throw TExcepcion("El elemento " + id + " está repetido en la tabla");
            }
            // The row function does all the parsing and checks now and returns a closure that
            // holds the validated values, to be run later.
            acciones.push_back(fila(id, lector));
        }
        catch (...)
        {
            // Labels the error with the 1-based row number and the row's ID, following the rule in
            // the comment above this function.
            RelanzarConEtiqueta("Fila " + std::to_string(i) + " (" + id + "):", " ");
        }
    }
    // Reached only after every row has passed its checks, so the changes are applied in table
    // order.
    for (const auto& accion : acciones)
    {
        accion();
    }
}

// Requires nMin <= nMax <= nDes, and equal levels pass. The order of the checks picks the message:
// max 5, min 1, overflow 4 reports the first one.
void ComprobarNiveles(double nMax, double nMin, double nDes)
{
    if (nMax > nDes)
    {
        throw TExcepcion("El Nivel máximo debe ser inferior al nivel de desbordamiento");
    }
    if (nDes < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel de desbordamiento");
    }
    if (nMax < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel máximo");
    }
}

// Matching is exact after trimming, so "abierto" in lower case is rejected.
bool LeerEstadoTubo(const std::string& texto)
{
    const std::string_view estado = Recortar(texto);
    if (estado == "ABIERTO")
    {
        return true;
    }
    if (estado == "CERRADO")
    {
        return false;
    }
    throw TExcepcion("El estado del tubo debe ser ABIERTO o CERRADO, no \"" + texto + "\"");
}
} // namespace

// Stores references only; the network, the variables, the patterns and the curves must outlive
// this object.
TTablasRed::TTablasRed(TRed& red_,
                       const TControlVariable& variables_,
                       const TPatrones& patrones_,
                       const TGenericLista& curvas_)
    : red(red_)
    , variables(variables_)
    , patrones(patrones_)
    , curvas(curvas_)
{
}

// Both Llenar and Leer call this first, so a kind with no table throws before the matrix is
// touched. "VALVULA" has no table here, although LlenarMapa accepts it.
const std::vector<TColumnaTabla>& TTablasRed::Columnas(const std::string& tipo)
{
    const auto& tablas = Definiciones();
    const auto it = tablas.find(tipo);
    if (it == tablas.end())
    {
        throw TExcepcion("El tipo " + tipo + " no tiene tabla");
    }
    return it->second;
}

void TTablasRed::Llenar(const std::string& tipo, TGenericMatrix& m) const
{
    // Columnas has already rejected unknown kinds, so the last branch below serves TANQUE, as long
    // as EsCodigoValvula accepts the valve codes in the table.
    const TColumnas& cols = Columnas(tipo);
    const std::vector<const TVariable*> vars = VariablesDe(variables, cols);
    // Celda numérica de la columna c (desde 1), convertida con su variable.
    const auto num = [&](int c, int fila, double si)
    {
        // Only for columns that have a variable type; the text columns are written with SetValue
        // directly.
        m.SetValue(c, fila, Texto(vars[static_cast<std::size_t>(c) - 1]->ConvertirDeSI(si)));
    };
    const auto posicion = [&](int fila, const TUnion& u)
    {
        num(1, fila, u.GetX());
        num(2, fila, u.GetY());
        num(3, fila, u.GetZ());
    };
    // Descripción del patrón; el ID si el patrón ya no existe.
    const auto descripcion = [&](const std::string& id)
    {
        // Leer maps descriptions back to IDs, so a pattern shown by its ID here can only be read
        // back if some pattern has that text as its description.
        return patrones.Existe(id) ? patrones.GetPatron(id).GetDescripcion() : id;
    };

    if (tipo == "NODO")
    {
        const auto nodos = OrdenadosPorID(Elementos<TNodo>(red.GetListaNodos()));
        Preparar(m, cols, nodos.size());
        int f = 1;
        for (const TNodo* n : nodos)
        {
            m.SetValue(0, f, n->GetID());
            posicion(f, *n);
            num(4, f, n->GetDemandaBase());
            m.SetValue(5, f, descripcion(n->GetPatron()));
            ++f;
        }
    }
    else if (tipo == "EMBALSE")
    {
        const auto embalses = OrdenadosPorID(Elementos<TEmbalse>(red.GetListaFuentes()));
        Preparar(m, cols, embalses.size());
        int f = 1;
        for (const TEmbalse* e : embalses)
        {
            m.SetValue(0, f, e->GetID());
            num(1, f, e->GetLGH());
            num(2, f, e->GetX());
            num(3, f, e->GetY());
            num(4, f, e->GetZ());
            num(5, f, e->GetConcentracion());
            ++f;
        }
    }
    else if (tipo == "TUBO")
    {
        const auto tubos = OrdenadosPorID(Elementos<TTubo>(red.GetListaTubos()));
        Preparar(m, cols, tubos.size());
        int f = 1;
        for (const TTubo* t : tubos)
        {
            m.SetValue(0, f, t->GetID());
            // NODO1 and NODO2 hold the IDs of the tube's start and end unions.
            m.SetValue(1, f, t->GetUnionIni()->GetID());
            m.SetValue(2, f, t->GetUnionFin()->GetID());
            num(3, f, t->GetDiametro());
            num(4, f, t->GetLongitud());
            num(5, f, t->GetRugosidad());
            // COEF_MENORES has no variable, so it is written without unit conversion.
            m.SetValue(6, f, Texto(t->GetCoefMenores()));
            m.SetValue(7, f, t->GetEstado() ? "ABIERTO" : "CERRADO");
            num(8, f, t->GetCoeficienteHW());
            ++f;
        }
    }
    else if (EsCodigoValvula(tipo))
    {
        const auto valvulas = OrdenadosPorID(ValvulasDeTipo(red, tipo));
        Preparar(m, cols, valvulas.size());
        int f = 1;
        for (const TValvula* v : valvulas)
        {
            m.SetValue(0, f, v->GetID());
            m.SetValue(1, f, tipo);
            num(2, f, v->GetPosicion());
            num(3, f, v->GetCota());
            // Setpoints start at table index 3, which is matrix column c+1. For a VRC, index 3
            // (Id_Curva) goes to column 4 as a curve ID and index 4 goes to column 5 through
            // GetValorVariable("% APERTURA").
            for (std::size_t c = 3; c < cols.size(); ++c)
            {
                const int col = static_cast<int>(c) + 1;
                if (cols[c].titulo == "Id_Curva")
                {
                    // The reference cast throws std::bad_cast if the valve is not a
                    // TValvulaRegulacion; only VRC has an Id_Curva column.
                    m.SetValue(col, f,
                               dynamic_cast<const TValvulaRegulacion&>(*v).GetCurva().GetID());
                }
                else
                {
                    num(col, f, v->GetValorVariable(cols[c].variable));
                }
            }
            ++f;
        }
    }
    else if (tipo == "BOMBA")
    {
        const auto bombas = OrdenadosPorID(Elementos<TBomba>(red.GetListaBombas()));
        Preparar(m, cols, bombas.size());
        int f = 1;
        for (const TBomba* b : bombas)
        {
            m.SetValue(0, f, b->GetID());
            num(1, f, b->GetH1());
            num(2, f, b->GetH2());
            num(3, f, b->GetH3());
            num(4, f, b->GetQ1());
            num(5, f, b->GetQ2());
            num(6, f, b->GetQ3());
            num(7, f, b->GetPotencia());
            ++f;
        }
    }
    else // "TANQUE"
    {
        const auto tanques = OrdenadosPorID(Elementos<TTanque>(red.GetListaFuentes()));
        // The CAUDAL_BASE column is bound to the inflow variable, so an outflow tank's flow is
        // converted here with its own variable.
        const TVariable& salida = variables.GetVariableMostrable("TANQUE", "CAUDAL_BASE_SALIDA");
        Preparar(m, cols, tanques.size());
        int f = 1;
        for (const TTanque* t : tanques)
        {
            m.SetValue(0, f, t->GetID());
            posicion(f, *t);
            // La carga inicial (paso 0): la que se escribe de vuelta con la tabla.
            num(4, f, t->GetLGHEn(0));
            num(5, f, t->GetConcentracion());
            num(6, f, t->GetNivelDesbordamiento());
            num(7, f, t->GetNivelMax());
            num(8, f, t->GetNivelMin());
            m.SetValue(9, f, t->GetTipo());
            // A tank that is neither ENTRADA nor SALIDA shows a flow of "0" and the description of
            // pattern "0" (or the ID "0" itself if no such pattern exists).
            std::string patron = "0";
            if (t->GetTipo() == "ENTRADA")
            {
                num(10, f, t->GetCaudalBaseEntrada());
                patron = t->GetPatronEntrada();
            }
            else if (t->GetTipo() == "SALIDA")
            {
                m.SetValue(10, f, Texto(salida.ConvertirDeSI(t->GetCaudalBaseSalida())));
                patron = t->GetPatronSalida();
            }
            else
            {
                m.SetValue(10, f, "0");
            }
            // Leer never reads this column, so the geometry cannot be changed through the table.
            m.SetValue(11, f, t->GetGeometria().GetTipo());
            m.SetValue(12, f, descripcion(patron));
            ++f;
        }
    }
}

void TTablasRed::Leer(const std::string& tipo, TGenericMatrix& m)
{
    const TColumnas& cols = Columnas(tipo);
    const std::vector<const TVariable*> vars = VariablesDe(variables, cols);

    // Patrón por su descripción (el primero que la tiene, en orden de ID).
    std::unordered_map<std::string, std::string> porDescripcion;
    // Only NODO and TANQUE have a pattern column. try_emplace keeps the first pattern for each
    // description, so when two patterns share a description the lower index wins on read.
    if (tipo == "NODO" || tipo == "TANQUE")
    {
        for (int i = 1; i <= patrones.Count(); ++i)
        {
            const TPatron& p = patrones.GetPatronEn(i);
            porDescripcion.try_emplace(p.GetDescripcion(), p.GetID());
        }
    }
    const auto patronID = [&](const std::string& texto)
    {
        // Matches the trimmed cell text exactly against the descriptions.
        const auto it = porDescripcion.find(std::string(Recortar(texto)));
        if (it == porDescripcion.end())
        {
            throw TExcepcion("No hay un patrón con la descripción \"" + texto + "\"");
        }
        return it->second;
    };

    if (tipo == "NODO")
    {
        LeerFilas(m, cols, vars,
                  [&](const std::string& id, const TFila& f) -> std::function<void()>
                  {
                      TNodo* n = red.GetNodo(id);
                      // The conversions run during validation; the closure below captures the
                      // plain values and the element pointer by copy.
                      const double x = f.SI(1), y = f.SI(2), z = f.SI(3), d = f.SI(4);
                      const std::string patron = patronID(f.Texto(5));
                      return [=]
                      {
                          n->UpDateValores(x, y, z);
                          n->SetDemandaBase(d);
                          n->SetPatron(patron);
                      };
                  });
    }
    else if (tipo == "EMBALSE")
    {
        LeerFilas(m, cols, vars,
                  [&](const std::string& id, const TFila& f) -> std::function<void()>
                  {
                      TEmbalse* e = red.GetEmbalse(id);
                      // Unlike NODO, LGH comes first here, followed by X, Y, Z.
                      const double h = f.SI(1), x = f.SI(2), y = f.SI(3), z = f.SI(4), c = f.SI(5);
                      return [=]
                      {
                          e->UpDateValores(x, y, z);
                          e->SetLGH(h);
                          e->SetConcentracion(c);
                      };
                  });
    }
    else if (tipo == "TUBO")
    {
        LeerFilas(m, cols, vars,
                  [&](const std::string& id, const TFila& f) -> std::function<void()>
                  {
                      TTubo* t = red.GetTubo(id);
                      TUnion* ini = red.GetUnion(f.Clave(1));
                      TUnion* fin = red.GetUnion(f.Clave(2));
                      // Compares the pointers of the two looked-up unions, so a tube whose ends
                      // name the same ID is rejected.
                      if (ini == fin)
                      {
                          throw TExcepcion("La unión origen es igual a la unión destino: ID = "
                                           + ini->GetID());
                      }
                      const double d = f.SI(3), l = f.SI(4), r = f.SI(5);
                      // Column 6 has no variable and is read as a plain number.
                      const double km = f.Numero(6);
                      const bool abierto = LeerEstadoTubo(f.Texto(7));
                      const double c = f.SI(8);
                      // Written as a negation so that a NaN coefficient fails as well; the upper
                      // limit comes from THidraulica.
                      if (!(c > 0.0 && c <= THidraulica::kCoeficienteHWMaximo))
                      {
                          throw TExcepcion("El coeficiente de Hazen-Williams debe ser mayor que 0 "
                                           "y no mayor que 300, no \""
                                           + f.Texto(8) + "\"");
                      }
                      // For a tube that is also a valve, the valve's current position must not
                      // exceed the new length l; the negated test also rejects a NaN position.
                      if (const TValvula* v = t->ComoValvula(); v && !(v->GetPosicion() <= l))
                      {
                          throw TExcepcion("La posición de la válvula debe estar entre 0 y la "
                                           "longitud del tubo");
                      }
                      return [=]
                      {
                          // The ends are reset only when one of them changed.
                          if (t->GetUnionIni() != ini || t->GetUnionFin() != fin)
                          {
                              t->SetUniones(*ini, *fin);
                          }
                          t->SetValores(d, l, r, km);
                          t->SetEstado(abierto);
                          t->SetCoeficienteHW(c);
                      };
                  });
    }
    else if (EsCodigoValvula(tipo))
    {
        // Curva por ID, para las VRC.
        std::unordered_map<std::string, TCurva*> curvasPorID;
        // The curve index is built only for VRC. The static_cast assumes every item in curvas is a
        // TCurva, and items are numbered from 1.
        for (int i = 1; tipo == "VRC" && i <= curvas.Count(); ++i)
        {
            auto* c = static_cast<TCurva*>(curvas.En(i));
            curvasPorID.try_emplace(c->GetID(), c);
        }
        LeerFilas(
            m, cols, vars,
            [&](const std::string& id, const TFila& f) -> std::function<void()>
            {
                // The element must be a valve of exactly this code, so a VRP row in the VCC table
                // is rejected.
                TValvula* v = red.GetTubo(id)->ComoValvula();
                if (v == nullptr || v->GetTipo() != tipo)
                {
                    throw TExcepcion("El tubo " + id + " no es una válvula " + tipo);
                }
                const double p = f.SI(2), z = f.SI(3);
                // The new position is checked against the valve's current length, not against a
                // length from the TUBO table.
                if (!(p >= 0.0 && p <= v->GetLongitud()))
                {
                    throw TExcepcion("La posición de la válvula debe estar entre 0 y la "
                                     "longitud del tubo");
                }
                // Pairs each setpoint's variable name with its value in SI, applied in column
                // order. Id_Curva becomes curva and stays out of this list.
                std::vector<std::pair<std::string, double>> consignas;
                TCurva* curva = nullptr;
                for (std::size_t c = 3; c < cols.size(); ++c)
                {
                    const int col = static_cast<int>(c) + 1;
                    if (cols[c].titulo == "Id_Curva")
                    {
                        const auto it = curvasPorID.find(f.Clave(col));
                        if (it == curvasPorID.end())
                        {
                            throw TExcepcion("La curva con ID " + f.Clave(col) + " NO existe");
                        }
                        curva = it->second;
                    }
                    else
                    {
                        consignas.emplace_back(cols[c].variable, f.SI(col));
                    }
                }
                // For a VRC, Id_Curva is not in consignas, so front() is the opening percentage.
                // The 0–100 range is inclusive and tested on the converted value.
                if (tipo == "VRC"
                    && !(consignas.front().second >= 0.0 && consignas.front().second <= 100.0))
                {
                    throw TExcepcion("El porcentaje de apertura debe estar entre 0 y 100");
                }
                return [=]
                {
                    v->SetPosicion(p);
                    v->SetCota(z);
                    // Non-null only for VRC rows.
                    if (curva != nullptr)
                    {
                        dynamic_cast<TValvulaRegulacion&>(*v).SetCurva(*curva);
                    }
                    for (const auto& [variable, valor] : consignas)
                    {
                        v->SetValorVariable(variable, valor);
                    }
                };
            });
    }
    else if (tipo == "BOMBA")
    {
        LeerFilas(m, cols, vars,
                  [&](const std::string& id, const TFila& f) -> std::function<void()>
                  {
                      TBomba* b = red.GetTubo(id)->ComoBomba();
                      if (b == nullptr)
                      {
                          throw TExcepcion("El tubo " + id + " no es una bomba");
                      }
                      const double h1 = f.SI(1), h2 = f.SI(2), h3 = f.SI(3);
                      const double q1 = f.SI(4), q2 = f.SI(5), q3 = f.SI(6);
                      const double potencia = f.SI(7);
                      // Runs while the row is being validated, so any exception it throws rejects
                      // the whole table.
                      TBomba::ComprobarPotencia(id, potencia);
                      return [=]
                      {
                          // The table stores H1..H3 and then Q1..Q3, but SetPuntos takes them as
                          // (H, Q) pairs.
                          b->SetPuntos(h1, q1, h2, q2, h3, q3);
                          b->SetPotencia(potencia);
                      };
                  });
    }
    else // "TANQUE"
    {
        const TVariable& salida = variables.GetVariableMostrable("TANQUE", "CAUDAL_BASE_SALIDA");
        LeerFilas(m, cols, vars,
                  [&](const std::string& id, const TFila& f) -> std::function<void()>
                  {
                      TTanque* t = red.GetTanque(id);
                      const double x = f.SI(1), y = f.SI(2), z = f.SI(3), h = f.SI(4), c = f.SI(5);
                      const double nDes = f.SI(6), nMax = f.SI(7), nMin = f.SI(8);
                      // The argument order (max, min, overflow) differs from the column order
                      // (overflow, max, min).
                      ComprobarNiveles(nMax, nMin, nDes);
                      const std::string clase = f.Clave(9);
                      const bool entrada = clase == "ENTRADA";
                      // Only ENTRADA and SALIDA are accepted, exactly and after trimming.
                      if (!entrada && clase != "SALIDA")
                      {
                          throw TExcepcion("El tipo de tanque " + clase + " no es válido");
                      }
                      // The class decides the variable: a SALIDA row's value is converted with
                      // CAUDAL_BASE_SALIDA, not with the inflow variable that the column names.
                      const double q = entrada ? f.SI(10) : salida.ConvertirASI(f.Numero(10));
                      // The pattern comes from column 12; column 11 (GEOMETRIA) is skipped.
                      const std::string patron = patronID(f.Texto(12));
                      return [=]
                      {
                          // The class is set first; after that, only the flow and pattern of that
                          // class change, and the other class keeps its values.
                          t->SetTipo(clase);
                          t->UpDateValores(x, y, z);
                          // La carga de la tabla es la inicial: los pasos calculados no cambian.
                          t->SetLGHEn(0, h);
                          t->SetConcentracion(c);
                          t->SetNivelDesbordamiento(nDes);
                          t->SetNivelMax(nMax);
                          t->SetNivelMin(nMin);
                          if (entrada)
                          {
                              t->SetCaudalBaseEntrada(q);
                              t->SetPatronEntrada(patron);
                          }
                          else
                          {
                              t->SetCaudalBaseSalida(q);
                              t->SetPatronSalida(patron);
                          }
                      };
                  });
    }
}

TRangoMatriz TTablasRed::LlenarMapa(const std::string& tipo,
                                    const std::string& variable,
                                    int decimales,
                                    TGenericMatrix& m) const
{
    // "ID" is refused as a variable name before any lookup.
    Asegurar(variable != "ID", "ID ya no es propiedad valida", kUnidad);
    const TVariable& vx = variables.GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables.GetVariableMostrable("UNION", "Y");
    const TVariable& vz = variables.GetVariableMostrable("UNION", "Z");
    const TVariable& valor = variables.GetVariableMostrable(tipo, variable);

    // Holds an element and the point where it is drawn, in SI units.
    struct TPunto
    {
        const THidraObjeto* elemento;
        double x, y, z;
    };

    std::vector<TPunto> puntos;
    const auto uniones = [&](const auto& lista)
    {
        for (const TUnion* u : lista)
        {
            puntos.push_back({u, u->GetX(), u->GetY(), u->GetZ()});
        }
    };
    const auto arcos = [&](const auto& lista)
    {
        for (const TTubo* t : lista)
        {
            // A link is placed at its midpoint: X and Y from the tube, and Z as the mean of its
            // end elevations, so ends at 10 and 20 give 15.
            puntos.push_back({t, t->GetXMedio(), t->GetYMedio(),
                              (t->GetUnionIni()->GetZ() + t->GetUnionFin()->GetZ()) / 2.0});
        }
    };
    if (tipo == "NODO")
    {
        uniones(Elementos<TNodo>(red.GetListaNodos()));
    }
    else if (tipo == "EMBALSE")
    {
        uniones(Elementos<TEmbalse>(red.GetListaFuentes()));
    }
    else if (tipo == "TANQUE")
    {
        uniones(Elementos<TTanque>(red.GetListaFuentes()));
    }
    else if (tipo == "TUBO")
    {
        arcos(Elementos<TTubo>(red.GetListaTubos()));
    }
    else if (tipo == "VALVULA" || EsCodigoValvula(tipo))
    {
        // Accepts "VALVULA" for all valves, which Llenar and Leer do not. Rows stay in list order,
        // unsorted.
        arcos(ValvulasDeTipo(red, tipo));
    }
    else if (tipo == "BOMBA")
    {
        arcos(Elementos<TBomba>(red.GetListaBombas()));
    }
    else
    {
        // An unknown kind throws before the matrix is resized.
        throw TExcepcion("El tipo " + tipo + " no tiene matriz del mapa");
    }

    // No column has a variable type here, because every conversion is done explicitly in the loop
    // below.
    const TColumnas cols{{"X", "", ""}, {"Y", "", ""}, {"Z", "", ""}, {variable, "", ""}};
    Preparar(m, cols, puntos.size());
    TRangoMatriz rango;
    int f = 1;
    for (const TPunto& p : puntos)
    {
        m.SetValue(0, f, p.elemento->GetID());
        m.SetValue(1, f, Texto(vx.ConvertirDeSI(p.x)));
        m.SetValue(2, f, Texto(vy.ConvertirDeSI(p.y)));
        m.SetValue(3, f, Texto(vz.ConvertirDeSI(p.z)));
        const double si = p.elemento->GetValorVariable(variable);
        if (std::isfinite(si))
        {
            // The value is rounded after conversion, and the range is taken from that rounded
            // displayed value. The first finite value sets both the minimum and the maximum.
            const double v = RedondearDecimales(decimales, valor.ConvertirDeSI(si));
            m.SetValue(4, f, Texto(v));
            rango.minimo = rango.vacio ? v : std::min(rango.minimo, v);
            rango.maximo = rango.vacio ? v : std::max(rango.maximo, v);
            rango.vacio = false;
        }
        else
        {
            // Un infinito conserva su signo en cualquier unidad; NaN queda vacío.
            m.SetValue(4, f, Texto(si));
        }
        ++f;
    }
    // If no value is finite, the range is returned with vacio as it was constructed.
    return rango;
}

void TTablasRed::LlenarEmisores(TGenericMatrix& m) const
{
    // Copia de la variable con la unidad de la tabla: la elección del usuario no cambia.
    TVariable coeficiente(variables.GetVariable("NODO", "Coeficiente_Emisor"));
    // The unit is fixed to "(Lps)/m^x", whatever unit the user picked for the shared variable.
    coeficiente.SetUnidad("(Lps)/m^x");
    std::vector<const TNodo*> emisores;
    for (const TNodo* n : Elementos<TNodo>(red.GetListaNodos()))
    {
        // Only positive coefficients count, so zero and NaN are left out. Rows keep the list
        // order.
        if (n->GetCoeficienteEmisor() > 0.0)
        {
            emisores.push_back(n);
        }
    }
    const TColumnas cols{{"NODO_ID", "", ""}, {"COEFICIENTE", "", ""}, {"EXPONENTE", "", ""}};
    Preparar(m, cols, emisores.size());
    int f = 1;
    for (const TNodo* n : emisores)
    {
        // The row ID is derived from the node ID, so node N7 appears as "Emisor_N7". The exponent
        // in column 3 is written without conversion.
        m.SetValue(0, f, "Emisor_" + n->GetID());
        m.SetValue(1, f, n->GetID());
        m.SetValue(2, f, Texto(coeficiente.ConvertirDeSI(n->GetCoeficienteEmisor())));
        m.SetValue(3, f, Texto(n->GetExponenteEmisor()));
        ++f;
    }
}
