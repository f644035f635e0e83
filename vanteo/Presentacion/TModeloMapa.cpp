/*
 * Caches, for one red, the map geometry and each element's shown value and color, then turns them
 * into a batched draw plan for a view. Actualizar builds a key from the red's address, the
 * versions of both graphs and the element counts. It rebuilds the geometry only when that key
 * changes or after Invalidar or Liberar, then reads every element's current variable, finds the
 * range for each type and maps values to colors. Plan checks the key and the array sizes again,
 * takes the visible positions from the red's map and groups segments, arrowheads and points into
 * lots by color and style. All positions are 1-based like the red's getters, and every array is
 * indexed by position - 1.
 */
#include "Presentacion/TModeloMapa.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TVariable.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TGrupo.h"
#include "Logica/TMapaRed.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace
{

TPuntoMapa PuntoDe(const TUnion& u)
{
    return {u.GetX(), u.GetY()};
}

// With vertices, the symbol sits on vertex vs.size() / 2 in stored order (index 1 of 3, index 2 of
// 4). Without vertices, it sits at the midpoint of the two end unions.
TPuntoMapa LugarSimbolo(const TTubo& t)
{
    const std::vector<TVertice*>& vs = t.GetVertices();
    if (!vs.empty())
    {
        return PuntoDe(*vs[vs.size() / 2]);
    }
    const TUnion* a = t.GetUnionIni();
    const TUnion* b = t.GetUnionFin();
    return {(a->GetX() + b->GetX()) / 2.0, (a->GetY() + b->GetY()) / 2.0};
}

// Valor mostrado: en la unidad del usuario y redondeado; los no finitos tal cual.
double Mostrado(const TVariable& v, int decimales, double si)
{
    return std::isfinite(si) ? RedondearDecimales(decimales, v.ConvertirDeSI(si)) : si;
}

// NaN is mapped to 0 explicitly because std::clamp returns NaN unchanged. Every other value is
// clamped to [0, 1].
double Saturar(double t)
{
    if (std::isnan(t))
    {
        return 0.0;
    }
    return std::clamp(t, 0.0, 1.0);
}

// Running minimum and maximum over finite values only. vacio stays true until the first finite
// value arrives, and while it does both bounds stay 0.
struct TRango
{
    double minimo = 0.0;
    double maximo = 0.0;
    bool vacio = true;

    void Incluir(double v)
    {
        if (!std::isfinite(v))
        {
            return;
        }
        // The first finite value sets both bounds without comparing against the 0 defaults, so the
        // values 5 and 8 give [5, 8] and not [0, 8].
        minimo = vacio ? v : std::min(minimo, v);
        maximo = vacio ? v : std::max(maximo, v);
        vacio = false;
    }
};

// Lotes de un plan indexados por color.
template <class Lote> class TLotes
{
public:
    explicit TLotes(std::vector<Lote>& lotes_)
        : lotes(lotes_)
    {
    }

    // The key is the color shifted left 8 bits and XORed with extra, so one color with different
    // extra values (line width, point shape) gets separate lots. The first request appends a lot
    // with that color and later requests find it by stored index. A returned reference is valid
    // only until the next call that adds a lot, because emplace_back may reallocate.
    Lote& De(TColor color, std::uint64_t extra = 0)
    {
        const std::uint64_t k = (static_cast<std::uint64_t>(color) << 8) ^ extra;
        const auto [it, nuevo] = indice.try_emplace(k, lotes.size());
        if (nuevo)
        {
            lotes.emplace_back();
            lotes.back().color = color;
        }
        return lotes[it->second];
    }

private:
    std::vector<Lote>& lotes;
    std::unordered_map<std::uint64_t, std::size_t> indice;
};
} // namespace

// NaN gives 0, +inf gives 1 and -inf gives 0. A zero-width range gives 1 for every finite value.
// Otherwise the mapping is linear and saturated, so 15 in [10, 30] gives 0.25.
double TModeloMapa::FraccionUnion(double v, double minimo, double maximo)
{
    if (std::isnan(v))
    {
        return 0.0;
    }
    if (std::isinf(v))
    {
        return v > 0 ? 1.0 : 0.0;
    }
    if (maximo == minimo)
    {
        return 1.0;
    }
    return Saturar((v - minimo) / (maximo - minimo));
}

// Compares |v| with a range built from absolute values. The infinity test uses the sign of v
// before the absolute value is taken, so -inf gives 0. A zero width divides by 1 instead, so equal
// values give t = 0. For example, -20 in [10, 30] gives 0.5.
double TModeloMapa::FraccionTubo(double v, double minimo, double maximo)
{
    if (std::isnan(v))
    {
        return 0.0;
    }
    if (std::isinf(v))
    {
        return v > 0 ? 1.0 : 0.0;
    }
    const double d = maximo - minimo;
    return Saturar((std::fabs(v) - minimo) / (d == 0.0 ? 1.0 : d));
}

// NaN yields an empty string, so an undefined value shows no label text.
std::string TModeloMapa::TextoValor(double v)
{
    if (std::isnan(v))
    {
        return {};
    }
    if (std::isinf(v))
    {
        return v > 0 ? "Infinito" : "-Infinito";
    }
    return FormatearNumero(v);
}

// Nodes and fuentes share the last slot as nodos × 1000003 + fuentes; for example, 10 nodes and 2
// fuentes give 10000032.
TModeloMapa::TClave TModeloMapa::Clave(const TRed& red) const
{
    const TGrafo& g = red.GetGrafo();
    const GrafoVertice& gv = red.GetGrafoVertices();
    const auto n = [](int c)
    {
        return static_cast<std::uint64_t>(c);
    };
    return {reinterpret_cast<std::uintptr_t>(&red),
            g.GetVersion(),
            g.GetVersionGeometria(),
            gv.GetVersion(),
            gv.GetVersionGeometria(),
            n(red.GetCountValvulas()),
            n(red.GetCountBombas()),
            n(red.GetCountTubos()),
            n(red.GetCountNodos()) * 1000003ULL + n(red.GetCountFuentes())};
}

// Swapping each vector with an empty one releases its capacity, which clear() would keep.
// Resetting hayGeometria and clave forces the next Actualizar to rebuild the geometry.
void TModeloMapa::Liberar()
{
    hayGeometria = false;
    clave = {};
    std::vector<TPuntoMapa>().swap(puntosNodos);
    std::vector<TPuntoMapa>().swap(puntosFuentes);
    std::vector<bool>().swap(esTanque);
    std::vector<TPuntoMapa>().swap(poligonales);
    std::vector<std::size_t>().swap(inicioPoligonal);
    std::vector<TPuntoMapa>().swap(valvulas);
    std::vector<TPuntoMapa>().swap(bombas);
    nodos = {};
    fuentes = {};
    tubos = {};
    std::vector<bool>().swap(sentido);
    std::vector<double>().swap(valoresValvulas);
    std::vector<double>().swap(valoresBombas);
}

// Each tube adds its start union, its vertices in stored order and its end union, so a tube with 2
// vertices adds 4 points. The reserve covers two ends per tube plus every vertex of the red.
void TModeloMapa::RehacerGeometria(const TRed& red)
{
    ++reconstrucciones;
    const int nn = red.GetCountNodos();
    puntosNodos.resize(static_cast<std::size_t>(nn));
    for (int i = 1; i <= nn; ++i)
    {
        puntosNodos[i - 1] = PuntoDe(*red.GetNodo(i));
    }
    const int nf = red.GetCountFuentes();
    puntosFuentes.resize(static_cast<std::size_t>(nf));
    esTanque.assign(static_cast<std::size_t>(nf), false);
    for (int i = 1; i <= nf; ++i)
    {
        const TFuente* f = red.GetFuente(i);
        puntosFuentes[i - 1] = PuntoDe(*f);
        // A fuente counts as a tank only if it is a TTanque. Plan draws tanks as rhombi and every
        // other fuente as a rectangle.
        esTanque[i - 1] = dynamic_cast<const TTanque*>(f) != nullptr;
    }
    const int nt = red.GetCountTubos();
    poligonales.clear();
    // Starting at {0} and appending the running size after each tube lets tube i span
    // [inicioPoligonal[i], inicioPoligonal[i + 1]); for example, tubes with 0 and 2 vertices give
    // {0, 2, 6}.
    inicioPoligonal.assign(1, 0);
    inicioPoligonal.reserve(static_cast<std::size_t>(nt) + 1);
    poligonales.reserve(2 * static_cast<std::size_t>(nt) + red.GetCountVertices());
    for (int i = 1; i <= nt; ++i)
    {
        const TTubo* t = red.GetTubo(i);
        poligonales.push_back(PuntoDe(*t->GetUnionIni()));
        for (const TVertice* v : t->GetVertices())
        {
            poligonales.push_back(PuntoDe(*v));
        }
        poligonales.push_back(PuntoDe(*t->GetUnionFin()));
        inicioPoligonal.push_back(poligonales.size());
    }
    valvulas.resize(static_cast<std::size_t>(red.GetCountValvulas()));
    for (int i = 1; i <= red.GetCountValvulas(); ++i)
    {
        valvulas[i - 1] = LugarSimbolo(*red.GetValvula(i));
    }
    bombas.resize(static_cast<std::size_t>(red.GetCountBombas()));
    for (int i = 1; i <= red.GetCountBombas(); ++i)
    {
        bombas[i - 1] = LugarSimbolo(*red.GetBomba(i));
    }
}

void TModeloMapa::Actualizar(const TRed& red,
                             const TControlVariable& variables,
                             const TAjustesMapa& a,
                             int decimales_,
                             const TFuncionColor& color,
                             const TGrupo* especial)
{
    const TClave nueva = Clave(red);
    // The key is stored only after RehacerGeometria returns. If the rebuild throws, hayGeometria
    // stays false and Plan draws nothing.
    if (!hayGeometria || nueva != clave)
    {
        hayGeometria = false; // si falla a medias, se rehará la próxima vez
        RehacerGeometria(red);
        clave = nueva;
        hayGeometria = true;
    }
    decimales = decimales_;

    // Miembros resaltados: un conjunto por actualización, no una búsqueda por elemento.
    std::unordered_set<const TAgrupableItem*> resaltados;
    std::string tipoEspecial;
    // tipoEspecial stays empty unless highlighting is on and a group exists. Because every type
    // literal passed to colorSin is non-empty, an empty tipoEspecial makes colorSin return black.
    if (a.resaltarEspecial && especial != nullptr)
    {
        tipoEspecial = especial->GetTipo();
        resaltados.insert(especial->Miembros().begin(), especial->Miembros().end());
    }
    // Returns red only when the group's type equals this list's type and the element is a member.
    // Any other case returns 0 (black).
    const auto colorSin = [&](const TAgrupableItem* e, const char* tipo)
    {
        return tipoEspecial == tipo && resaltados.count(e) != 0 ? kRojo : TColor{0};
    };

    const auto variable = [&](const char* tipo) -> const TVariable&
    {
        return variables.GetVariableMostrable(tipo, variables.GetVariableActual(tipo));
    };

    // Nudos.
    {
        const TVariable& v = variable("NODO");
        const std::string& nombre = v.GetID();
        const int n = red.GetCountNodos();
        nodos.valores.resize(static_cast<std::size_t>(n));
        nodos.colores.resize(static_cast<std::size_t>(n));
        TRango r;
        for (int i = 1; i <= n; ++i)
        {
            const double x = Mostrado(v, decimales, red.GetNodo(i)->GetValorVariable(nombre));
            nodos.valores[i - 1] = x;
            r.Incluir(x);
        }
        // Colors need the full range, so they are computed in a second pass after every value has
        // been added to the range.
        for (int i = 1; i <= n; ++i)
        {
            nodos.colores[i - 1] =
                a.colorearNodos ? color(FraccionUnion(nodos.valores[i - 1], r.minimo, r.maximo))
                                : colorSin(red.GetNodo(i), "NODO");
        }
        // hay is false when no node value was finite. The range is then [0, 0].
        escalaNodos = {nombre, v.GetUnidad(), r.minimo, r.maximo, !r.vacio};
    }
    // Embalses y tanques, cada clase con su variable y su rango.
    {
        const TVariable& ve = variable("EMBALSE");
        const TVariable& vt = variable("TANQUE");
        const int n = red.GetCountFuentes();
        fuentes.valores.resize(static_cast<std::size_t>(n));
        fuentes.colores.resize(static_cast<std::size_t>(n));
        TRango re;
        // Embalses and tanques keep separate ranges, so each type is colored relative to its own
        // values.
        TRango rt;
        for (int i = 1; i <= n; ++i)
        {
            const bool tanque = esTanque[i - 1];
            const TVariable& v = tanque ? vt : ve;
            const double x = Mostrado(v, decimales, red.GetFuente(i)->GetValorVariable(v.GetID()));
            fuentes.valores[i - 1] = x;
            (tanque ? rt : re).Incluir(x);
        }
        for (int i = 1; i <= n; ++i)
        {
            const bool tanque = esTanque[i - 1];
            const TRango& r = tanque ? rt : re;
            if (a.colorearFuentes)
            {
                fuentes.colores[i - 1] =
                    color(FraccionUnion(fuentes.valores[i - 1], r.minimo, r.maximo));
            }
            else
            {
                // Without fuente coloring, tanks are always black. Embalses turn red only when the
                // special group's type is "EMBALSE".
                fuentes.colores[i - 1] = tanque ? 0 : colorSin(red.GetFuente(i), "EMBALSE");
            }
        }
    }
    // Tubos (válvulas y bombas incluidas), con los valores absolutos.
    {
        const TVariable& v = variable("TUBO");
        const std::string& nombre = v.GetID();
        const int n = red.GetCountTubos();
        tubos.valores.resize(static_cast<std::size_t>(n));
        tubos.colores.resize(static_cast<std::size_t>(n));
        sentido.resize(static_cast<std::size_t>(n));
        TRango r;
        for (int i = 1; i <= n; ++i)
        {
            const TTubo* t = red.GetTubo(i);
            const double x = Mostrado(v, decimales, t->GetValorVariable(nombre));
            tubos.valores[i - 1] = x;
            sentido[i - 1] = t->GetSentido();
            // The range uses absolute values, so flows of -20 and 20 get the same color. The
            // signed value is still kept for the label.
            r.Incluir(std::fabs(x));
        }
        for (int i = 1; i <= n; ++i)
        {
            tubos.colores[i - 1] =
                a.colorearTubos ? color(FraccionTubo(tubos.valores[i - 1], r.minimo, r.maximo))
                                : colorSin(red.GetTubo(i), "TUBO");
        }
        escalaTubos = {nombre, v.GetUnidad(), r.minimo, r.maximo, !r.vacio};
    }
    // Textos de los símbolos.
    {
        const TVariable& vv = variable("VALVULA");
        valoresValvulas.resize(static_cast<std::size_t>(red.GetCountValvulas()));
        // Valve and pump values are only used as label texts, never for colors.
        for (int i = 1; i <= red.GetCountValvulas(); ++i)
        {
            valoresValvulas[i - 1] =
                Mostrado(vv, decimales, red.GetValvula(i)->GetValorVariable(vv.GetID()));
        }
        const TVariable& vb = variable("BOMBA");
        valoresBombas.resize(static_cast<std::size_t>(red.GetCountBombas()));
        for (int i = 1; i <= red.GetCountBombas(); ++i)
        {
            valoresBombas[i - 1] =
                Mostrado(vb, decimales, red.GetBomba(i)->GetValorVariable(vb.GetID()));
        }
    }
}

// Copies the tube's stored polyline and reverses it when sentido is false, so the result runs in
// flow order. A position outside 1 to the number of tubes throws std::out_of_range through at().
// If sentido has no entry for the tube, the points come back in stored order.
std::vector<TPuntoMapa> TModeloMapa::GetRecorrido(int posicionTubo) const
{
    const std::size_t i = static_cast<std::size_t>(posicionTubo - 1);
    std::vector<TPuntoMapa> r(poligonales.begin() + static_cast<long>(inicioPoligonal.at(i)),
                              poligonales.begin() + static_cast<long>(inicioPoligonal.at(i + 1)));
    if (i < sentido.size() && !sentido[i])
    {
        std::reverse(r.begin(), r.end());
    }
    return r;
}

TPlanDibujo TModeloMapa::Plan(const TRed& red, const TVista& vista, const TAjustesMapa& a) const
{
    TPlanDibujo plan;
    plan.tamanoNodo = a.tamanoNodo;
    plan.tamanoSimbolo = a.tamanoSimbolo;
    // Sin geometría, o de otra versión de la red (cambiada y aún sin
    // actualizar): nada que pintar, nunca posiciones fuera de los arreglos.
    if (!hayGeometria || Clave(red) != clave || nodos.colores.size() != puntosNodos.size()
        || tubos.colores.size() + 1 != inicioPoligonal.size()
        || fuentes.colores.size() != puntosFuentes.size())
    {
        return plan;
    }
    // Only the positions the map lists for this view are drawn. The list's own adelgazada flag
    // starts the plan's flag.
    const TListaDibujo lista = red.GetMapa().GetListaDibujo(vista);
    plan.adelgazado = lista.adelgazada;
    const TTransformacion& t = vista.transformacion;
    const auto px = [&](const TPuntoMapa& p)
    {
        return std::pair<float, float>{float(t.VistaX(p.x)), float(t.VistaY(p.y))};
    };

    // Marks always count toward the label total. Each other type counts only if its labels are
    // enabled.
    std::size_t rotulosPosibles = lista.marcas.size();
    if (a.rotulosTubos)
    {
        rotulosPosibles += lista.tubos.size() + lista.valvulas.size() + lista.bombas.size();
    }
    if (a.rotulosNodos)
    {
        rotulosPosibles += lista.nodos.size();
    }
    if (a.rotulosFuentes)
    {
        rotulosPosibles += lista.fuentes.size();
    }
    // Above kMaxRotulos, no element labels are made and the plan is marked thinned. For example,
    // 2500 tubes plus 600 nodes with both label options give 3100, which is over 3000. Marks are
    // labeled either way.
    const bool conRotulos = rotulosPosibles <= kMaxRotulos;
    plan.adelgazado = plan.adelgazado || !conRotulos;
    const auto rotulo = [&](const TPuntoMapa& p, std::string texto)
    {
        const auto [x, y] = px(p);
        plan.rotulos.push_back({x, y, std::move(texto)});
    };
    const auto textoDe = [&](const TItem& e, double valor)
    {
        return a.rotuloID ? e.GetID() : TextoValor(valor);
    };

    // Tubos: los tramos hasta el último vértice sin punta, el último con ella.
    // Las puntas que no se verían (tramos más cortos que la punta, o la vista
    // adelgazada) no se dibujan.
    {
        TLotes<TPlanDibujo::TLoteLineas> lineas(plan.lineas);
        TLotes<TPlanDibujo::TLoteFlechas> flechas(plan.flechas);
        const double alto = a.altoFlecha;
        const double medio = a.anchoFlecha / 2.0;
        const bool puntas = !lista.adelgazada;
        for (const int pos : lista.tubos)
        {
            const std::size_t i = static_cast<std::size_t>(pos - 1);
            const TColor c = tubos.colores[i];
            const std::size_t ini = inicioPoligonal[i];
            const std::size_t fin = inicioPoligonal[i + 1];
            const bool directo = sentido[i];
            // Returns the k-th point in flow order by walking the stored polyline from the other
            // end when the flow is reversed.
            const auto punto = [&](std::size_t k)
            {
                return poligonales[directo ? ini + k : fin - 1 - k];
            };
            const std::size_t n = fin - ini;
            // Every segment except the last goes into the thin-line lot (extra 1). For n points,
            // the loop emits n - 2 segments, so with 4 points the segments 0–1 and 1–2 are thin
            // and 2–3 is drawn with an arrowhead.
            auto& delgadas = lineas.De(c, 1);
            for (std::size_t k = 0; k + 2 < n; ++k)
            {
                const auto [x1, y1] = px(punto(k));
                const auto [x2, y2] = px(punto(k + 1));
                delgadas.trazos.push_back({x1, y1, x2, y2});
            }
            const auto [x1, y1] = px(punto(n - 2));
            const auto [x2, y2] = px(punto(n - 1));
            // The last segment goes into a lot keyed by 2 + grosorTubo, which keeps it apart from
            // the thin lines of the same color.
            lineas.De(c, 2 + static_cast<std::uint64_t>(a.grosorTubo))
                .trazos.push_back({x1, y1, x2, y2});
            lineas.De(c, 2 + static_cast<std::uint64_t>(a.grosorTubo)).grosor = a.grosorTubo;
            const double dx = x2 - x1;
            const double dy = y2 - y1;
            const double largo = std::hypot(dx, dy);
            // The arrowhead is a triangle stored as 6 floats. For a segment from (0,0) to (10,0)
            // with alto 4 and ancho 6, the tip is (10,0), the base point is (6,0) and the corners
            // are (6,3) and (6,-3).
            if (puntas && largo >= alto)
            {
                const double ux = dx / largo;
                const double uy = dy / largo;
                const double bx = x2 - ux * alto;
                const double by = y2 - uy * alto;
                auto& v = flechas.De(c).vertices;
                v.insert(v.end(), {x2, y2, float(bx - uy * medio), float(by + ux * medio),
                                   float(bx + uy * medio), float(by - ux * medio)});
            }
            else if (!puntas || largo < alto)
            {
                // With arrowheads enabled but a last segment shorter than alto, the plan is
                // flagged as thinned. When arrowheads are disabled, the flag is already set from
                // the list.
                plan.adelgazado = plan.adelgazado || puntas;
            }
            // sumaColores adds the colors of tubes, nodes and fuentes, but not of symbols or
            // marks.
            plan.elementos += 1;
            plan.sumaColores += c;
            if (a.rotulosTubos && conRotulos)
            {
                const TPuntoMapa& p0 = punto(0);
                const TPuntoMapa& p1 = punto(n - 1);
                // A tube with vertices is labeled at a middle point in flow order (5 points give
                // punto(2)). A tube without vertices is labeled at the midpoint of its ends.
                const TPuntoMapa lugar = n > 2
                                             ? punto(1 + (n - 2) / 2)
                                             : TPuntoMapa{(p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0};
                rotulo(lugar, textoDe(*red.GetTubo(pos), tubos.valores[i]));
            }
        }
    }
    // Nudos, embalses y tanques.
    {
        TLotes<TPlanDibujo::TLotePuntos> puntos(plan.puntos);
        for (const int pos : lista.nodos)
        {
            const TColor c = nodos.colores[pos - 1];
            const auto [x, y] = px(puntosNodos[pos - 1]);
            // The extra values 1, 2 and 3 give nodes, embalses and tanks of the same color
            // separate lots, so each lot has a single shape.
            auto& l = puntos.De(c, 1);
            l.forma = TPlanDibujo::TForma::Circulo;
            l.xy.insert(l.xy.end(), {x, y});
            plan.elementos += 1;
            plan.sumaColores += c;
            if (a.rotulosNodos && conRotulos)
            {
                rotulo(puntosNodos[pos - 1], textoDe(*red.GetNodo(pos), nodos.valores[pos - 1]));
            }
        }
        for (const int pos : lista.fuentes)
        {
            const TColor c = fuentes.colores[pos - 1];
            const bool tanque = esTanque[pos - 1];
            const auto [x, y] = px(puntosFuentes[pos - 1]);
            auto& l = puntos.De(c, tanque ? 3 : 2);
            l.forma = tanque ? TPlanDibujo::TForma::Rombo : TPlanDibujo::TForma::Rectangulo;
            l.xy.insert(l.xy.end(), {x, y});
            plan.elementos += 1;
            plan.sumaColores += c;
            if (a.rotulosFuentes && conRotulos)
            {
                rotulo(puntosFuentes[pos - 1],
                       textoDe(*red.GetFuente(pos), fuentes.valores[pos - 1]));
            }
        }
    }
    // Válvulas y bombas, en negro, con su valor.
    for (const int pos : lista.valvulas)
    {
        const auto [x, y] = px(valvulas[pos - 1]);
        // The flag is false for a valve and true for a pump. Symbols carry no color of their own.
        plan.simbolos.push_back({x, y, false});
        plan.elementos += 1;
        if (a.rotulosTubos && conRotulos)
        {
            rotulo(valvulas[pos - 1], textoDe(*red.GetValvula(pos), valoresValvulas[pos - 1]));
        }
    }
    for (const int pos : lista.bombas)
    {
        const auto [x, y] = px(bombas[pos - 1]);
        plan.simbolos.push_back({x, y, true});
        plan.elementos += 1;
        if (a.rotulosTubos && conRotulos)
        {
            rotulo(bombas[pos - 1], textoDe(*red.GetBomba(pos), valoresBombas[pos - 1]));
        }
    }
    // Marcas del mapa: siempre.
    for (const int pos : lista.marcas)
    {
        // Marks are labeled even when conRotulos is false or element labels are disabled.
        const TMarca* m = red.GetMarca(pos);
        rotulo({m->GetX(), m->GetY()}, m->GetTexto());
    }
    return plan;
}
