/*
 * Parses and writes back the text of a network's simple controls and rules. Leer reads line by
 * line. Lines starting with RULE, IF, AND, OR, THEN, ELSE or PRIORITY build TRegla objects through
 * a small state machine (TParte), and every other non-empty line that does not start with '[' is
 * read as a one-line LINK control. TLectura checks each element against TCatalogoControles and
 * multiplies values by the TUnidadesControles factors to store them in SI. EscribirControles and
 * EscribirReglas divide by the same factors to give the text back. Line failures are gathered, so
 * any error yields one exception listing them all and no result.
 */
#include "Logica/TLectorControles.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace
{
// Seconds per hour and per day. Times in the text are hours or h:mm:ss, and they are stored in
// seconds.
constexpr double kHora = 3600.0;
constexpr double kDia = 86400.0;

using TTokens = std::vector<std::string>;

// Fallo de una línea: el lector le antepone su número.
class TErrorLinea : public TExcepcion
{
public:
    using TExcepcion::TExcepcion;
};

// Leer's loop catches only TErrorLinea, so errors raised here are collected with their line
// number, while any other TExcepcion leaves Leer at once.
[[noreturn]] void Falla(const std::string& causa)
{
    throw TErrorLinea(causa);
}

std::string Mayus(std::string s)
{
    // The cast to unsigned char keeps toupper from receiving a negative char, which is undefined
    // behaviour for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

TTokens Tokens(const std::string& linea)
{
    // Everything from the first ';' onward is a comment. With no ';', find returns npos and substr
    // keeps the whole line. For example, "LINK P1 OPEN AT TIME 6 ; nota" gives six tokens.
    const std::string sinComentario = linea.substr(0, linea.find(';'));
    std::istringstream in(sinComentario);
    TTokens t;
    for (std::string s; in >> s;)
    {
        t.push_back(std::move(s));
    }
    return t;
}

const std::string& Token(const TTokens& t, std::size_t i, const char* falta)
{
    // A missing token becomes the line error "falta <falta>" instead of an out-of-range read.
    if (i >= t.size())
    {
        Falla(std::string("falta ") + falta);
    }
    return t[i];
}

double Numero(const std::string& texto, const char* que)
{
    const auto v = IntentarLeerNumero(texto);
    if (!v)
    {
        Falla(std::string(que) + " \"" + texto + "\" no es un número");
    }
    return *v;
}

double NoNegativo(const std::string& texto, const char* que)
{
    const double v = Numero(texto, que);
    // Used for settings, where a negative value is rejected as a line error.
    if (v < 0.0)
    {
        Falla(std::string(que) + " no puede ser negativo: " + texto);
    }
    return v;
}

// "6", "6.5" (horas) o "6:30", "6:30:15": segundos.
double Duracion(const std::string& texto)
{
    // Without ':', the text is decimal hours: "6.5" gives 23400 s, and a negative or non-numeric
    // value fails.
    if (texto.find(':') == std::string::npos)
    {
        const auto h = IntentarLeerNumero(texto);
        if (!h || *h < 0.0)
        {
            Falla("\"" + texto + "\" no es un tiempo");
        }
        return *h * kHora;
    }
    double partes[3] = {0.0, 0.0, 0.0};
    std::size_t n = 0;
    std::size_t desde = 0;
    while (true)
    {
        const std::size_t hasta = texto.find(':', desde);
        const std::string parte = texto.substr(desde, hasta - desde);
        const auto v = IntentarLeerNumero(parte);
        // At most three parts are allowed, each a non-negative number, and minutes and seconds
        // must be below 60. "6:30:15" gives 23415 s, while "1:75" and "1:2:3:4" fail. The hours
        // part has no upper limit.
        if (n >= 3 || !v || *v < 0.0 || (n > 0 && *v >= 60.0))
        {
            Falla("\"" + texto + "\" no es un tiempo");
        }
        partes[n++] = *v;
        if (hasta == std::string::npos)
        {
            break;
        }
        desde = hasta + 1;
    }
    return partes[0] * kHora + partes[1] * 60.0 + partes[2];
}

// Hora del día: "7", "7:30", "19:30" o "7:30 PM"; consume AM/PM si está.
double HoraDelDia(const TTokens& t, std::size_t& i)
{
    // Parses the time token with Duracion, so "7:30" is 27000 s, and leaves i on the token after
    // it.
    double s = Duracion(Token(t, i, "la hora"));
    ++i;
    if (i < t.size())
    {
        const std::string m = Mayus(t[i]);
        if (m == "AM" || m == "PM")
        {
            // With AM/PM, the clock must read from 1:00 up to 12:59:59, so "0:30 AM" and "13 PM"
            // fail.
            if (s >= 13.0 * kHora || s < kHora)
            {
                Falla("\"" + t[i - 1] + " " + t[i] + "\" no es una hora");
            }
            // Example: "12:15 AM" is 44100 s, and subtracting 12 h gives 900 s. "7:30 PM" is 27000
            // s, and adding 12 h below gives 70200 s.
            if (s >= 12.0 * kHora)
            {
                s -= 12.0 * kHora; // 12 AM es la medianoche y 12 PM el mediodía
            }
            if (m == "PM")
            {
                s += 12.0 * kHora;
            }
            ++i;
        }
    }
    // This is reachable only without AM/PM, because a converted time stays under 24 h, so t[i - 1]
    // is then the time token itself. "24" or "25:00" fails here.
    if (s >= kDia)
    {
        Falla("\"" + t[i - 1] + "\" no es una hora del día");
    }
    return s;
}

std::string TextoDuracion(double s)
{
    // Whole seconds print as h:mm:ss without wrapping the hours, so 23415 gives "6:30:15" and
    // 90000 gives "25:00:00". Fractional seconds print as decimal hours instead.
    if (s == std::floor(s))
    {
        const long long total = static_cast<long long>(s);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                      total % 60);
        return buf;
    }
    return FormatearNumero(s / kHora);
}

std::string TextoHoraDelDia(double s)
{
    // Rounds to the nearest second and wraps at one day. 70200 gives "7:30:00 PM", 0 gives
    // "12:00:00 AM" and 43200 gives "12:00:00 PM".
    const long long total = std::llround(s) % 86400;
    long long h = total / 3600;
    const char* m = h >= 12 ? "PM" : "AM";
    h %= 12;
    if (h == 0)
    {
        h = 12;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s", h, total / 60 % 60, total % 60, m);
    return buf;
}

// Parsing helper that holds references to the reader's catalog and units. It is created locally
// inside Leer and the writers and must not outlive them.
class TLectura
{
public:
    TLectura(const TCatalogoControles& c, const TUnidadesControles& u)
        : catalogo(c)
        , unidades(u)
    {
    }

    TCatalogoControles::TEnlace Enlace(const std::string& id) const
    {
        // The catalog returns an optional kind, and an unknown ID becomes a line error.
        const auto e = catalogo.Enlace(id);
        if (!e)
        {
            Falla("el enlace \"" + id + "\" no existe");
        }
        return *e;
    }

    TCatalogoControles::TNudo Nudo(const std::string& id) const
    {
        const auto n = catalogo.Nudo(id);
        if (!n)
        {
            Falla("el nudo \"" + id + "\" no existe");
        }
        return *n;
    }

    // Factor from text units to SI for a link setting. Reading multiplies by it and writing
    // divides by it, so both directions agree. A pipe has no setting and fails, and since Falla
    // never returns, there is no fallthrough into the next case.
    double FactorAjuste(TCatalogoControles::TEnlace e, const std::string& id) const
    {
        using E = TCatalogoControles::TEnlace;
        switch (e)
        {
            case E::Tubo:
                Falla("el tubo \"" + id + "\" no tiene ajuste: sólo OPEN o CLOSED");
            case E::ValvulaPresion:
                return unidades.presion;
            case E::ValvulaCaudal:
                return unidades.caudal;
            default:
                return 1.0;
        }
    }

    // OPEN, CLOSED o un ajuste para el enlace.
    TAccionEnlace Accion(const std::string& id, const std::string& valor) const
    {
        // The link is looked up first, so an unknown ID fails even for OPEN or CLOSED.
        const auto tipo = Enlace(id);
        const std::string m = Mayus(valor);
        if (m == "OPEN" || m == "CLOSED")
        {
            return TAccionEnlace::Estado(id, m == "OPEN");
        }
        return Ajuste(tipo, id, valor);
    }

    // Ajuste del enlace: un número en las unidades del texto o, en una válvula
    // de propósito general, el ID de una curva del catálogo.
    TAccionEnlace
    Ajuste(TCatalogoControles::TEnlace tipo, const std::string& id, const std::string& valor) const
    {
        // A curve valve's setting names a curve, which must exist in the catalog. Its points are
        // copied into the result at the end of Leer.
        if (tipo == TCatalogoControles::TEnlace::ValvulaCurva)
        {
            if (catalogo.Curva(valor) == nullptr)
            {
                Falla("la curva \"" + valor + "\" de la válvula \"" + id + "\" no existe");
            }
            return TAccionEnlace::Curva(id, valor);
        }
        const double factor = FactorAjuste(tipo, id);
        // Example: a setting of "40" on a pressure valve becomes 40 × unidades.presion in SI.
        return TAccionEnlace::Ajuste(id, NoNegativo(valor, "el ajuste") * factor);
    }

    TControlSimple Control(const TTokens& t) const
    {
        // t is never empty here, because Leer skips lines without tokens.
        if (Mayus(t[0]) != "LINK")
        {
            Falla("se esperaba LINK, RULE o una parte de una regla y no \"" + t[0] + "\"");
        }
        // Accepted forms are LINK id value AT TIME t, LINK id value AT CLOCKTIME h [AM|PM], and
        // LINK id value IF NODE n ABOVE|BELOW v.
        TAccionEnlace accion =
            Accion(Token(t, 1, "el enlace"), Token(t, 2, "el estado o el ajuste"));
        const std::string forma = Mayus(Token(t, 3, "AT o IF"));
        // fin is the index just past the last consumed token, and it is used to reject extra
        // tokens at the end.
        std::size_t fin = 0;
        // Placeholder that every successful branch replaces; the other branches throw.
        TControlSimple control = TControlSimple::AlTiempo(accion, 0.0);
        if (forma == "AT")
        {
            const std::string cuando = Mayus(Token(t, 4, "TIME o CLOCKTIME"));
            if (cuando == "TIME")
            {
                control = TControlSimple::AlTiempo(accion, Duracion(Token(t, 5, "el tiempo")));
                fin = 6;
            }
            else if (cuando == "CLOCKTIME")
            {
                std::size_t i = 5;
                control = TControlSimple::ALaHora(accion, HoraDelDia(t, i));
                // HoraDelDia has already moved i past the optional AM/PM, so fin follows it.
                fin = i;
            }
            else
            {
                Falla("se esperaba TIME o CLOCKTIME y no \"" + t[4] + "\"");
            }
        }
        else if (forma == "IF")
        {
            if (Mayus(Token(t, 4, "NODE")) != "NODE")
            {
                Falla("se esperaba NODE y no \"" + t[4] + "\"");
            }
            const std::string& nudo = Token(t, 5, "el nudo");
            const bool tanque = Nudo(nudo) == TCatalogoControles::TNudo::Tanque;
            const std::string rel = Mayus(Token(t, 6, "ABOVE o BELOW"));
            if (rel != "ABOVE" && rel != "BELOW")
            {
                Falla("se esperaba ABOVE o BELOW y no \"" + t[6] + "\"");
            }
            const double v = Numero(Token(t, 7, "el valor"), "el valor");
            // A tank's threshold is a level, converted with the length factor, while any other
            // node's threshold is a pressure.
            control = TControlSimple::PorNudo(accion, nudo, tanque, rel == "ABOVE",
                                              v * (tanque ? unidades.longitud : unidades.presion));
            fin = 8;
        }
        else
        {
            Falla("se esperaba AT o IF y no \"" + t[3] + "\"");
        }
        if (fin < t.size())
        {
            Falla("sobra \"" + t[fin] + "\"");
        }
        return control;
    }

    // Reads one premise line of the form connector, object, [id], attribute, relation, value. Leer
    // chooses the connector from the line's keyword.
    TPremisa Premisa(const TTokens& t, TPremisa::TConector conector) const
    {
        using P = TPremisa;
        using N = TCatalogoControles::TNudo;
        P p;
        p.conector = conector;
        const std::string objeto = Mayus(Token(t, 1, "el objeto"));
        // SYSTEM has no ID, so its attribute is at index 2, while every other object has its
        // attribute at index 3.
        std::size_t i = 2;
        std::optional<N> nudo;
        std::optional<TCatalogoControles::TEnlace> enlace;
        if (objeto == "SYSTEM")
        {
            p.objeto = P::TObjeto::Sistema;
        }
        else
        {
            p.id = Token(t, 2, "el elemento");
            i = 3;
            if (objeto == "NODE" || objeto == "JUNCTION" || objeto == "RESERVOIR"
                || objeto == "TANK")
            {
                nudo = Nudo(p.id);
                // NODE accepts any node kind, whereas JUNCTION, RESERVOIR and TANK must match the
                // kind in the catalog.
                const bool esperado = objeto == "NODE"
                                      || (objeto == "JUNCTION" && *nudo == N::Union)
                                      || (objeto == "RESERVOIR" && *nudo == N::Embalse)
                                      || (objeto == "TANK" && *nudo == N::Tanque);
                if (!esperado)
                {
                    Falla("el nudo \"" + p.id + "\" no es " + objeto);
                }
                // Any tank is stored as Tanque even when written as NODE, and that is what later
                // allows LEVEL, FILLTIME and DRAINTIME on it.
                p.objeto = *nudo == N::Tanque ? P::TObjeto::Tanque : P::TObjeto::Nudo;
            }
            else if (objeto == "LINK" || objeto == "PIPE" || objeto == "PUMP" || objeto == "VALVE")
            {
                EnlaceDeTipo(objeto, p.id, enlace);
                p.objeto = P::TObjeto::Enlace;
            }
            else
            {
                Falla("\"" + t[1] + "\" no es un objeto de una premisa");
            }
        }
        const std::string atributo = Mayus(Token(t, i, "el atributo"));
        ++i;
        // Fails when the attribute does not fit the object, naming the ID when there is one.
        const auto requiere = [&](bool ok)
        {
            if (!ok)
            {
                Falla("el atributo " + atributo + " no se aplica a " + objeto
                      + (p.id.empty() ? "" : " \"" + p.id + "\""));
            }
        };
        double factor = 1.0;
        if (atributo == "DEMAND")
        {
            // Allowed on nodes, tanks and SYSTEM, but not on links.
            requiere(p.objeto != P::TObjeto::Enlace);
            p.atributo = P::TAtributo::Demanda;
            factor = unidades.caudal;
        }
        else if (atributo == "HEAD" || atributo == "GRADE")
        {
            requiere(nudo.has_value());
            p.atributo = P::TAtributo::Carga;
            factor = unidades.longitud;
        }
        else if (atributo == "PRESSURE")
        {
            requiere(nudo.has_value());
            p.atributo = P::TAtributo::Presion;
            factor = unidades.presion;
        }
        else if (atributo == "LEVEL" || atributo == "FILLTIME" || atributo == "DRAINTIME")
        {
            requiere(p.objeto == P::TObjeto::Tanque);
            p.atributo = atributo == "LEVEL"      ? P::TAtributo::Nivel
                         : atributo == "FILLTIME" ? P::TAtributo::TiempoLlenado
                                                  : P::TAtributo::TiempoVaciado;
            // Fill and drain times are in hours in the text, so "FILLTIME >= 2.5" stores 9000 s.
            factor = atributo == "LEVEL" ? unidades.longitud : kHora;
        }
        else if (atributo == "FLOW")
        {
            requiere(enlace.has_value());
            p.atributo = P::TAtributo::Caudal;
            factor = unidades.caudal;
        }
        else if (atributo == "STATUS")
        {
            requiere(enlace.has_value());
            // Status has no factor, and its value is read as a word below.
            p.atributo = P::TAtributo::Estado;
        }
        else if (atributo == "SETTING")
        {
            requiere(enlace.has_value());
            p.atributo = P::TAtributo::Ajuste;
            // Uses the link kind stored by EnlaceDeTipo, so a pipe fails here just as it does in a
            // simple control.
            factor = FactorAjuste(*enlace, p.id);
        }
        else if (atributo == "TIME" || atributo == "CLOCKTIME")
        {
            requiere(p.objeto == P::TObjeto::Sistema);
            p.atributo = atributo == "TIME" ? P::TAtributo::Tiempo : P::TAtributo::HoraDelDia;
        }
        else
        {
            Falla("\"" + t[i - 1] + "\" no es un atributo");
        }
        p.relacion = Relacion(Mayus(Token(t, i, "la relación")));
        ++i;
        const std::string& valor = Token(t, i, "el valor");
        if (p.atributo == P::TAtributo::Estado)
        {
            const std::string m = Mayus(valor);
            if (m == "OPEN")
                p.estado = P::TEstado::Abierto;
            else if (m == "CLOSED")
                p.estado = P::TEstado::Cerrado;
            else if (m == "ACTIVE")
                p.estado = P::TEstado::Activo;
            else
                Falla("\"" + valor + "\" no es un estado (OPEN, CLOSED o ACTIVE)");
            // Only = and <> are allowed for a status, so <, >, <= and >= are rejected.
            if (p.relacion != P::TRelacion::Igual && p.relacion != P::TRelacion::Distinto)
            {
                Falla("un estado sólo se compara con = o <>");
            }
            ++i;
        }
        else if (p.atributo == P::TAtributo::Tiempo)
        {
            p.valor = Duracion(valor);
            ++i;
        }
        else if (p.atributo == P::TAtributo::HoraDelDia)
        {
            // HoraDelDia reads the time and an optional AM/PM and advances i itself, unlike the
            // other branches.
            p.valor = HoraDelDia(t, i);
        }
        else
        {
            p.valor = Numero(valor, "el valor") * factor;
            ++i;
        }
        // i now points past the value, so any remaining token is an error.
        if (i < t.size())
        {
            Falla("sobra \"" + t[i] + "\"");
        }
        return p;
    }

    // Reads a THEN, ELSE or AND action of exactly six tokens: keyword, object, id, STATUS or
    // SETTING, = or IS, and the value.
    TAccionEnlace AccionDeRegla(const TTokens& t) const
    {
        const std::string objeto = Mayus(Token(t, 1, "el enlace"));
        if (objeto != "LINK" && objeto != "PIPE" && objeto != "PUMP" && objeto != "VALVE")
        {
            Falla("una acción actúa sobre un enlace (LINK, PIPE, PUMP o VALVE), no sobre " + t[1]);
        }
        const std::string& id = Token(t, 2, "el enlace");
        std::optional<TCatalogoControles::TEnlace> enlace;
        EnlaceDeTipo(objeto, id, enlace);
        const std::string atributo = Mayus(Token(t, 3, "STATUS o SETTING"));
        const std::string rel = Mayus(Token(t, 4, "= o IS"));
        if (rel != "=" && rel != "IS")
        {
            Falla("una acción usa = o IS, no \"" + t[4] + "\"");
        }
        const std::string& valor = Token(t, 5, "el valor");
        // Extra tokens are rejected before the attribute is examined.
        if (t.size() > 6)
        {
            Falla("sobra \"" + t[6] + "\"");
        }
        if (atributo == "STATUS")
        {
            const std::string m = Mayus(valor);
            // Actions accept only OPEN or CLOSED, since ACTIVE is valid only in premises.
            if (m != "OPEN" && m != "CLOSED")
            {
                Falla("\"" + valor + "\" no es un estado de una acción (OPEN o CLOSED)");
            }
            return TAccionEnlace::Estado(id, m == "OPEN");
        }
        if (atributo == "SETTING")
        {
            return Ajuste(*enlace, id, valor);
        }
        // Falla never returns, so the function needs no return after it.
        Falla("se esperaba STATUS o SETTING y no \"" + t[3] + "\"");
    }

private:
    void EnlaceDeTipo(const std::string& objeto,
                      const std::string& id,
                      std::optional<TCatalogoControles::TEnlace>& enlace) const
    {
        using E = TCatalogoControles::TEnlace;
        // Stores the catalog kind in the caller's optional, which the callers then read to check
        // attributes and to pick the setting factor.
        enlace = Enlace(id);
        const bool esValvula = *enlace == E::ValvulaPresion || *enlace == E::ValvulaCaudal
                               || *enlace == E::Valvula || *enlace == E::ValvulaCurva;
        // LINK accepts any link. PIPE, PUMP and VALVE must match the kind, with VALVE covering all
        // four valve kinds.
        const bool esperado = objeto == "LINK" || (objeto == "PIPE" && *enlace == E::Tubo)
                              || (objeto == "PUMP" && *enlace == E::Bomba)
                              || (objeto == "VALVE" && esValvula);
        if (!esperado)
        {
            Falla("el enlace \"" + id + "\" no es " + objeto);
        }
    }

    // Maps symbols and their word forms to TRelacion, while the writer turns them back into
    // symbols only.
    static TPremisa::TRelacion Relacion(const std::string& r)
    {
        using R = TPremisa::TRelacion;
        if (r == "=" || r == "IS")
            return R::Igual;
        if (r == "<>" || r == "NOT")
            return R::Distinto;
        if (r == "<" || r == "BELOW")
            return R::Menor;
        if (r == ">" || r == "ABOVE")
            return R::Mayor;
        if (r == "<=")
            return R::MenorIgual;
        if (r == ">=")
            return R::MayorIgual;
        Falla("\"" + r + "\" no es una relación");
    }

    const TCatalogoControles& catalogo;
    const TUnidadesControles& unidades;
};

// Partes de una regla en lectura.
enum class TParte
{
    // Outside any rule: a rule keyword other than RULE is an error here, and other lines are
    // simple controls.
    Ninguna,
    // After RULE, where IF, AND and OR add premises.
    Premisas,
    // After THEN, where AND adds another action.
    Entonces,
    // After ELSE, where AND adds another alternative action.
    SiNo,
    // After PRIORITY, where only a new RULE or a simple control may follow.
    Prioridad
};
} // namespace

TControlesRed TLectorControles::Leer(const std::string& texto) const
{
    const TLectura lectura(catalogo, unidades);
    TControlesRed resultado;
    std::vector<std::string> errores;
    std::istringstream in(texto);
    std::string linea;
    int n = 0;
    TParte parte = TParte::Ninguna;
    // Line of the current RULE, used in the missing IF/THEN message.
    int lineaRegla = 0;
    // Set when a line inside the current rule failed, so that rule is not also reported as lacking
    // IF or THEN.
    bool reglaConError = false;

    // Checks the rule being closed, then returns to Ninguna. It is called at each RULE, at each
    // simple control line and after the last line. A rule lacking both IF and THEN is reported
    // only as lacking IF.
    const auto cerrarRegla = [&]()
    {
        if (parte == TParte::Ninguna)
        {
            return;
        }
        // back() exists, because parte leaves Ninguna only right after a successful emplace_back.
        const TRegla& r = resultado.Reglas().back();
        if (!reglaConError && r.GetPremisas().empty())
        {
            errores.push_back("Línea " + std::to_string(lineaRegla) + ": la regla \"" + r.GetID()
                              + "\" no tiene IF");
        }
        else if (!reglaConError && r.GetAcciones().empty())
        {
            errores.push_back("Línea " + std::to_string(lineaRegla) + ": la regla \"" + r.GetID()
                              + "\" no tiene THEN");
        }
        parte = TParte::Ninguna;
    };

    // Reading stops after 100 000 000 lines, which caps the input size.
    while (std::getline(in, linea) && n < 100'000'000)
    {
        ++n;
        // Drops the '\r' of CRLF line ends so the last token compares cleanly.
        if (!linea.empty() && linea.back() == '\r')
        {
            linea.pop_back();
        }
        const TTokens t = Tokens(linea);
        // Section headers such as "[RULES]" are skipped. front() is safe here because tokens are
        // never empty strings.
        if (t.empty() || t[0].front() == '[')
        {
            continue;
        }
        const std::string clave = Mayus(t[0]);
        try
        {
            if (clave == "RULE")
            {
                cerrarRegla();
                if (t.size() != 2)
                {
                    Falla(t.size() < 2 ? "falta el nombre de la regla"
                                       : "sobra \"" + t[2] + "\" tras el nombre de la regla");
                }
                // The duplicate check runs before the new rule is added and compares IDs exactly
                // as written, with case kept.
                for (const TRegla& r : resultado.Reglas())
                {
                    if (r.GetID() == t[1])
                    {
                        Falla("la regla \"" + t[1] + "\" está repetida");
                    }
                }
                resultado.Reglas().emplace_back(t[1]);
                parte = TParte::Premisas;
                lineaRegla = n;
                reglaConError = false;
                // La regla queda abierta aunque falle: sus líneas se leen igual.
                continue;
            }
            if (clave == "IF" || clave == "AND" || clave == "OR" || clave == "THEN"
                || clave == "ELSE" || clave == "PRIORITY")
            {
                if (parte == TParte::Ninguna)
                {
                    Falla(clave + " fuera de una regla (falta RULE)");
                }
                TRegla& r = resultado.Reglas().back();
                if (clave == "IF")
                {
                    // IF must be the rule's first premise.
                    if (!r.GetPremisas().empty() || parte != TParte::Premisas)
                    {
                        Falla("IF repetido o fuera de lugar en la regla \"" + r.GetID() + "\"");
                    }
                    r.AgregarPremisa(lectura.Premisa(t, TPremisa::TConector::Si));
                }
                else if (clave == "OR" || (clave == "AND" && parte == TParte::Premisas))
                {
                    if (parte != TParte::Premisas || r.GetPremisas().empty())
                    {
                        Falla(clave + " fuera de las premisas de la regla \"" + r.GetID() + "\"");
                    }
                    r.AgregarPremisa(lectura.Premisa(t, clave == "OR" ? TPremisa::TConector::O
                                                                      : TPremisa::TConector::Y));
                }
                else if (clave == "THEN")
                {
                    if (parte != TParte::Premisas)
                    {
                        Falla("THEN repetido o fuera de lugar en la regla \"" + r.GetID() + "\"");
                    }
                    // The part changes before the action is parsed, so if the action fails, the
                    // following AND lines still attach as actions.
                    parte = TParte::Entonces;
                    r.AgregarAccion(lectura.AccionDeRegla(t));
                }
                else if (clave == "ELSE")
                {
                    // ELSE must follow the THEN actions, so it is rejected after PRIORITY or a
                    // second ELSE.
                    if (parte != TParte::Entonces)
                    {
                        Falla("ELSE sin THEN antes en la regla \"" + r.GetID() + "\"");
                    }
                    parte = TParte::SiNo;
                    r.AgregarAccionSiNo(lectura.AccionDeRegla(t));
                }
                else if (clave == "AND")
                {
                    if (parte == TParte::Entonces)
                        r.AgregarAccion(lectura.AccionDeRegla(t));
                    else if (parte == TParte::SiNo)
                        r.AgregarAccionSiNo(lectura.AccionDeRegla(t));
                    else
                        Falla("AND tras PRIORITY en la regla \"" + r.GetID() + "\"");
                }
                else // PRIORITY
                {
                    if (parte != TParte::Entonces && parte != TParte::SiNo)
                    {
                        Falla("PRIORITY fuera de lugar en la regla \"" + r.GetID() + "\"");
                    }
                    if (t.size() != 2)
                    {
                        Falla(t.size() < 2 ? "falta la prioridad" : "sobra \"" + t[2] + "\"");
                    }
                    // Any number is accepted as a priority.
                    const double p = Numero(t[1], "la prioridad");
                    r.SetPrioridad(p);
                    parte = TParte::Prioridad;
                }
                continue;
            }
            // Any other line ends an open rule and must be a LINK control.
            cerrarRegla();
            resultado.Controles().push_back(lectura.Control(t));
        }
        catch (const TErrorLinea& e)
        {
            // The line number is prepended and reading continues, so every bad line is reported.
            errores.push_back("Línea " + std::to_string(n) + ": " + e.what());
            if (parte != TParte::Ninguna)
            {
                reglaConError = true;
            }
        }
    }
    // Closes the last rule, which no later RULE or control line has closed.
    cerrarRegla();
    // Las curvas que nombran las acciones van con lo leído.
    const auto conCurva = [&](const TAccionEnlace& a)
    {
        // Only setting actions on curve valves carry a curve ID. emplace keeps the first copy of a
        // curve named more than once, and an ID not found in the catalog is skipped.
        if (!a.curva.empty())
        {
            if (const TPuntosCurva* c = catalogo.Curva(a.curva))
            {
                resultado.Curvas().emplace(a.curva, *c);
            }
        }
    };
    for (const TControlSimple& c : resultado.Controles())
    {
        conCurva(c.GetAccion());
    }
    for (const TRegla& r : resultado.Reglas())
    {
        for (const auto* lista : {&r.GetAcciones(), &r.GetAccionesSiNo()})
        {
            for (const TAccionEnlace& a : *lista)
            {
                conCurva(a);
            }
        }
    }
    // All or nothing: any error discards everything that was read, curves included.
    if (!errores.empty())
    {
        std::string mensaje =
            "[TLectorControles.Leer]: Los controles tienen errores y no se aplican:";
        for (const std::string& e : errores)
        {
            mensaje += "\n" + e;
        }
        throw TExcepcion(mensaje);
    }
    return resultado;
}

namespace
{
// Inverse of the reading conversion, so a value stored as 40 × f prints as 40.
std::string TextoValor(double v, double factor)
{
    return FormatearNumero(v / factor);
}
} // namespace

std::string TLectorControles::EscribirControles(const TControlesRed& red) const
{
    std::string s;
    for (const TControlSimple& c : red.Controles())
    {
        const TAccionEnlace& a = c.GetAccion();
        s += "LINK " + a.enlace + " ";
        if (a.tipo == TAccionEnlace::TTipo::Estado)
        {
            s += a.abierto ? "OPEN" : "CLOSED";
        }
        else if (!a.curva.empty())
        {
            s += a.curva;
        }
        else
        {
            // A link missing from the catalog prints its setting unconverted.
            const auto e = catalogo.Enlace(a.enlace);
            const TLectura l(catalogo, unidades);
            s += TextoValor(a.ajuste, e ? l.FactorAjuste(*e, a.enlace) : 1.0);
        }
        switch (c.GetCondicion())
        {
            case TControlSimple::TCondicion::Tiempo:
                s += " AT TIME " + TextoDuracion(c.GetTiempo());
                break;
            case TControlSimple::TCondicion::HoraDelDia:
                s += " AT CLOCKTIME " + TextoHoraDelDia(c.GetTiempo());
                break;
            // The remaining conditions are node conditions, and a tank's threshold is converted
            // back with the length factor, as on reading.
            default:
                s += " IF NODE " + c.GetNudo()
                     + (c.GetCondicion() == TControlSimple::TCondicion::NudoSobre ? " ABOVE "
                                                                                  : " BELOW ")
                     + TextoValor(c.GetValor(),
                                  c.NudoEsTanque() ? unidades.longitud : unidades.presion);
        }
        s += "\n";
    }
    return s;
}

std::string TLectorControles::EscribirReglas(const TControlesRed& red) const
{
    using P = TPremisa;
    const TLectura l(catalogo, unidades);
    // Same factor rule as in EscribirControles, with 1 used when the link is unknown.
    const auto factorAjuste = [&](const std::string& id)
    {
        const auto e = catalogo.Enlace(id);
        return e ? l.FactorAjuste(*e, id) : 1.0;
    };
    const auto accion = [&](const TAccionEnlace& a)
    {
        if (a.tipo == TAccionEnlace::TTipo::Estado)
        {
            // Actions are written with LINK whatever keyword they were read with (PIPE, PUMP or
            // VALVE).
            return "LINK " + a.enlace + " STATUS = " + (a.abierto ? "OPEN" : "CLOSED");
        }
        return "LINK " + a.enlace + " SETTING = "
               + (a.curva.empty() ? TextoValor(a.ajuste, factorAjuste(a.enlace)) : a.curva);
    };
    std::string s;
    for (const TRegla& r : red.Reglas())
    {
        // A blank line precedes each rule.
        s += "\nRULE " + r.GetID() + "\n";
        for (const TPremisa& p : r.GetPremisas())
        {
            // Connector keywords are padded to five characters so that the objects line up.
            s += p.conector == P::TConector::Si  ? "IF   "
                 : p.conector == P::TConector::Y ? "AND  "
                                                 : "OR   ";
            switch (p.objeto)
            {
                // JUNCTION and RESERVOIR premises were stored as Nudo, so they are written as
                // NODE, and tanks are always written as TANK.
                case P::TObjeto::Nudo:
                    s += "NODE " + p.id;
                    break;
                case P::TObjeto::Tanque:
                    s += "TANK " + p.id;
                    break;
                case P::TObjeto::Enlace:
                    s += "LINK " + p.id;
                    break;
                case P::TObjeto::Sistema:
                    s += "SYSTEM";
                    break;
            }
            // Both tables are indexed by the enum's integer value, so their order must match the
            // declaration order of TAtributo and TRelacion.
            static const char* const kAtributos[] = {"DEMAND",   "HEAD",      "PRESSURE", "LEVEL",
                                                     "FILLTIME", "DRAINTIME", "FLOW",     "STATUS",
                                                     "SETTING",  "TIME",      "CLOCKTIME"};
            static const char* const kRelaciones[] = {"=", "<>", "<", ">", "<=", ">="};
            s += std::string(" ") + kAtributos[static_cast<int>(p.atributo)] + " "
                 + kRelaciones[static_cast<int>(p.relacion)] + " ";
            switch (p.atributo)
            {
                case P::TAtributo::Estado:
                    s += p.estado == P::TEstado::Abierto   ? "OPEN"
                         : p.estado == P::TEstado::Cerrado ? "CLOSED"
                                                           : "ACTIVE";
                    break;
                case P::TAtributo::Tiempo:
                    s += TextoDuracion(p.valor);
                    break;
                case P::TAtributo::HoraDelDia:
                    s += TextoHoraDelDia(p.valor);
                    break;
                case P::TAtributo::Demanda:
                case P::TAtributo::Caudal:
                    s += TextoValor(p.valor, unidades.caudal);
                    break;
                case P::TAtributo::Presion:
                    s += TextoValor(p.valor, unidades.presion);
                    break;
                case P::TAtributo::TiempoLlenado:
                case P::TAtributo::TiempoVaciado:
                    s += TextoValor(p.valor, kHora);
                    break;
                case P::TAtributo::Ajuste:
                    s += TextoValor(p.valor, factorAjuste(p.id));
                    break;
                // Head and level end up here and use the length factor.
                default:
                    s += TextoValor(p.valor, unidades.longitud);
            }
            s += "\n";
        }
        bool primera = true;
        for (const TAccionEnlace& a : r.GetAcciones())
        {
            // The first action gets THEN (or ELSE below) and the rest get AND, which matches what
            // Leer accepts.
            s += (primera ? "THEN " : "AND  ") + accion(a) + "\n";
            primera = false;
        }
        primera = true;
        for (const TAccionEnlace& a : r.GetAccionesSiNo())
        {
            s += (primera ? "ELSE " : "AND  ") + accion(a) + "\n";
            primera = false;
        }
        // PRIORITY is written only when the rule has one, and it is the last line of the rule.
        if (r.TienePrioridad())
        {
            s += "PRIORITY " + FormatearNumero(r.GetPrioridad()) + "\n";
        }
    }
    return s;
}
