/*
 * Loads an EPANET input file into a TRed and offers toolkit-style queries and an extended-period
 * run over it. The constructor reads the file through TArchivoInp in a fixed order: units, then
 * times and patterns, then nodes, then links. That order matters because later sections need the
 * conversion factors, the pattern indices and the nodes set up before them. Every value is
 * multiplied into SI on the way in and divided back into file units on the way out. The nudos and
 * enlaces vectors keep junctions, reservoirs and tanks, then pipes, pumps and valves, in file
 * order, so position plus one is the toolkit index. A run follows AbrirHidraulica,
 * IniciarHidraulica, then alternating Resolver and Avanzar, and the resuelto flag enforces that
 * alternation.
 */
#include "ProtoEpanet/VanteoEnD/TProyectoEnD.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "Comun/ColumnaAgua.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TListFactory.h"
#include "Logica/EcuacionFriccionActual.h"
#include "Logica/TBomba.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "ProtoEpanet/TArchivoInp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace
{
// A missing field comes back as a reference to one static empty string, so callers can compare or
// look up optional columns without first checking the row length.
const std::string& Campo(const TArchivoInp::TFila& f, std::size_t i)
{
    static const std::string vacio;
    return i < f.size() ? f[i] : vacio;
}

// An absent field yields omision, while a field that exists but does not parse as a number raises
// error 200, so a short row and a malformed value are told apart.
double Num(const TArchivoInp::TFila& f, std::size_t i, double omision = 0.0)
{
    if (i >= f.size())
    {
        return omision;
    }
    const auto v = IntentarLeerNumero(f[i]);
    if (!v)
    {
        throw TErrorEnD{200};
    }
    return *v;
}

// "h:mm[:ss]" o un número con unidad (horas por omisión), en segundos.
long Segundos(const std::string& texto)
{
    const TArchivoInp::TFila partes = TArchivoInp::Dividir(texto);
    if (partes.empty())
    {
        return 0;
    }
    const std::string& t = partes[0];
    // With colons, the pieces are scaled by 3600, 60 and 1 in turn, and at most three are read;
    // for example "1:30" gives 3600 + 30·60 = 5400, and the loop stops once inicio passes the end
    // of the text.
    if (t.find(':') != std::string::npos)
    {
        long total = 0;
        long factor = 3600;
        std::size_t inicio = 0;
        for (int i = 0; i < 3 && inicio <= t.size(); ++i)
        {
            const std::size_t fin = std::min(t.find(':', inicio), t.size());
            const auto v = IntentarLeerNumero(t.substr(inicio, fin - inicio));
            if (!v)
            {
                throw TErrorEnD{213};
            }
            // Each piece is rounded on its own, so a fractional piece still yields whole seconds,
            // as "0.5:00" gives 1800.
            total += static_cast<long>(std::lround(*v * static_cast<double>(factor)));
            factor /= 60;
            inicio = fin + 1;
        }
        return total;
    }
    const auto v = IntentarLeerNumero(t);
    if (!v)
    {
        throw TErrorEnD{213};
    }
    // Without colons, the second word picks the unit by its prefix; no unit or an unrecognised one
    // keeps hours, so "1.5" gives 5400 and "2 MIN" gives 120.
    double factor = 3600.0;
    const std::string unidad = partes.size() > 1 ? TArchivoInp::Mayusculas(partes[1]) : "";
    if (unidad.starts_with("MIN"))
    {
        factor = 60.0;
    }
    else if (unidad.starts_with("SEC"))
    {
        factor = 1.0;
    }
    else if (unidad.starts_with("DAY"))
    {
        factor = 86400.0;
    }
    return std::lround(*v * factor);
}

} // namespace

TProyectoEnD::TProyectoEnD(const std::string& archivoInp)
    : red("EnD", TListaOrdenadaFactory::GetInstance())
{
    TArchivoInp inp;
    // Any exception while reading the file becomes error 302; during interpretation a TErrorEnD
    // keeps its own code and any other exception becomes 200.
    try
    {
        inp = TArchivoInp::Leer(archivoInp);
    }
    catch (const std::exception&)
    {
        throw TErrorEnD{302};
    }
    try
    {
        // The unit factors are needed by every later reader, LeerTiempos fills indicePatron before
        // LeerNudos resolves junction patterns, and LeerEnlaces checks that link ends already
        // exist.
        LeerUnidades(inp);
        LeerTiempos(inp);
        LeerNudos(inp);
        LeerEnlaces(inp);
        // Coeficientes de las curvas de las bombas, como antes de cualquier
        // cálculo del programa: sin ellos una bomba no da altura y se cierra.
        TCalculoRed::PrepararDispositivos(red);
    }
    catch (const TErrorEnD&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        throw TErrorEnD{200};
    }
    // A file with no nodes or no links is rejected even when every section parsed.
    if (nudos.empty() || enlaces.empty())
    {
        throw TErrorEnD{200};
    }
}

TProyectoEnD::~TProyectoEnD() = default;

void TProyectoEnD::LeerUnidades(const TArchivoInp& inp)
{
    // Each factor turns one flow unit of the file's Units code into m³/s; under LPS a flow of 5 in
    // the file becomes 0.005.
    static const std::map<std::string, double> caudales{
        {"LPS", 0.001},         {"LPM", 1.0 / 60000.0}, {"MLD", 1.0 / 86.4},
        {"CMH", 1.0 / 3600.0},  {"CMD", 1.0 / 86400.0}, {"CFS", 0.028316846592},
        {"GPM", 6.30901964e-5}, {"MGD", 0.0438126364},  {"IMGD", 0.0526167531},
        {"AFD", 0.0142764101}};
    std::string codigo = TArchivoInp::Mayusculas(inp.Opcion("OPTIONS", "Units"));
    // A missing Units option falls back to GPM, and an unknown code raises 213.
    if (codigo.empty())
    {
        codigo = "GPM";
    }
    const auto it = caudales.find(codigo);
    if (it == caudales.end())
    {
        throw TErrorEnD{213};
    }
    fCaudal = it->second;
    // The five metric codes keep metres, millimetres and kilowatts; every other code takes the
    // foot-based factors for length, diameter, pressure and power.
    const bool si =
        codigo == "LPS" || codigo == "LPM" || codigo == "MLD" || codigo == "CMH" || codigo == "CMD";
    fLongitud = si ? 1.0 : 0.3048;
    fDiametro = si ? 0.001 : 0.0254;
    fPresion = si ? 1.0 : 0.70307;
    fPotencia = si ? 1000.0 : 745.699872;
    const std::string perdidas = TArchivoInp::Mayusculas(inp.Opcion("OPTIONS", "Headloss"));
    // H-W leaves the roughness column unscaled because it holds the Hazen-Williams coefficient. An
    // empty option or D-W selects Darcy-Weisbach, with roughness read as thousandths of the length
    // unit (0.001 m, or 0.001 × 0.3048 m). Anything else raises 213.
    if (perdidas == "H-W")
    {
        ecuacion = &TEcuacionHazen_Williams::Instance();
        fRugosidad = 1.0;
    }
    else if (perdidas.empty() || perdidas == "D-W")
    {
        ecuacion = &TEcuacionDarcy_Weissbach::Instance();
        fRugosidad = si ? 0.001 : 0.0003048;
    }
    else
    {
        throw TErrorEnD{213};
    }
    // Viscosidad: mayor que 1e-3, relativa al agua a 20 °C (1e-6 m²/s); menor,
    // cinemática en las unidades del archivo; sin ella, la del agua a 20 °C.
    double viscosidad = 1.0;
    if (const std::string texto = inp.Opcion("OPTIONS", "Viscosity"); !texto.empty())
    {
        const auto v = IntentarLeerNumero(TArchivoInp::Dividir(texto).front());
        if (!v || !std::isfinite(*v) || *v <= 0.0)
        {
            throw TErrorEnD{213};
        }
        viscosidad = *v;
    }
    // Only the first word of the option is read, and a non-positive or non-finite value raises
    // 213. For example, 1.0 is above 1e-3 and gives 1e-6 m²/s, while 1.1e-5 in a foot-based file
    // gives 1.1e-5 × 0.3048² m²/s.
    THidraulica::Instance().SetViscosidad(viscosidad > 1e-3 ? viscosidad * 1e-6
                                                            : viscosidad * fLongitud * fLongitud);
    // Densidad relativa (la carga de una bomba de potencia constante depende de ella).
    double densidad = 1.0;
    if (const std::string texto = inp.Opcion("OPTIONS", "Specific Gravity"); !texto.empty())
    {
        const auto v = IntentarLeerNumero(TArchivoInp::Dividir(texto).front());
        if (!v || !std::isfinite(*v) || *v <= 0.0)
        {
            throw TErrorEnD{213};
        }
        densidad = *v;
    }
    // Viscosity and specific gravity are stored in the shared THidraulica instance, not in this
    // object.
    THidraulica::Instance().SetDensidadRelativa(densidad);
}

void TProyectoEnD::LeerTiempos(const TArchivoInp& inp)
{
    // An absent TIMES option leaves the member default in place: duration 0, both steps 3600 s,
    // start 0.
    auto leer = [&](const char* clave, long& destino)
    {
        const std::string v = inp.Opcion("TIMES", clave);
        if (!v.empty())
        {
            destino = Segundos(v);
        }
    };
    leer("Duration", duracion);
    leer("Hydraulic Timestep", pasoHidraulico);
    leer("Pattern Timestep", pasoPatron);
    leer("Pattern Start", inicioPatron);
    // pasoPatron divides in Multiplicador and pasoHidraulico in ResolverTodo, so zero or negative
    // steps are rejected with 213.
    if (pasoHidraulico <= 0 || pasoPatron <= 0 || duracion < 0)
    {
        throw TErrorEnD{213};
    }
    for (const auto& f : inp.Seccion("PATTERNS"))
    {
        // A pattern may span several rows with the same ID. The first row assigns the next 1-based
        // index and records the ID, and every row appends its multipliers, so rows "P1 1 2" and
        // "P1 3" give P1 = {1, 2, 3}.
        auto [it, nuevo] = indicePatron.try_emplace(f[0], static_cast<int>(patrones.size()) + 1);
        if (nuevo)
        {
            idsPatron.push_back(f[0]);
            patrones.emplace_back();
        }
        for (std::size_t i = 1; i < f.size(); ++i)
        {
            patrones[static_cast<std::size_t>(it->second - 1)].push_back(Num(f, i));
        }
    }
}

void TProyectoEnD::LeerNudos(const TArchivoInp& inp)
{
    // Junctions without a pattern field use the OPTIONS Pattern ID, or "1" when that option is
    // absent.
    std::string omision = inp.Opcion("OPTIONS", "Pattern");
    if (omision.empty())
    {
        omision = "1";
    }
    auto patron = [&](const std::string& id) -> int
    {
        // A named pattern that does not exist raises 205, while a missing default pattern just
        // gives −1, which Multiplicador turns into a constant factor of 1.
        const auto it = indicePatron.find(id.empty() ? omision : id);
        if (it == indicePatron.end())
        {
            if (!id.empty())
            {
                throw TErrorEnD{205};
            }
            return -1;
        }
        return it->second;
    };
    for (const auto& f : inp.Seccion("JUNCTIONS"))
    {
        // Elevation is converted with fLongitud and base demand with fCaudal; patronDeNudo is
        // pushed in step so it stays parallel to nudos.
        TNodo* n = red.AddNodo(f[0], 0.0, 0.0, Num(f, 1) * fLongitud, Num(f, 2) * fCaudal);
        nudos.push_back(n);
        patronDeNudo.push_back(patron(Campo(f, 3)));
    }
    // Without the Emitter Exponent option every emitter uses 0.5.
    double exponente = 0.5;
    if (const std::string e = inp.Opcion("OPTIONS", "Emitter Exponent"); !e.empty())
    {
        exponente = LeerNumero(e);
    }
    for (const auto& f : inp.Seccion("EMITTERS"))
    {
        TNodo* n = red.GetNodo(f[0]);
        if (n == nullptr)
        {
            throw TErrorEnD{203};
        }
        // The coefficient is converted from file flow per file pressure raised to the exponent
        // into SI; an emitter on an unknown node ID raises 203.
        n->SetCoeficienteEmisor(Num(f, 1) * fCaudal / std::pow(fPresion, exponente));
        n->SetExponenteEmisor(exponente);
    }
    for (const auto& f : inp.Seccion("RESERVOIRS"))
    {
        const double h = Num(f, 1) * fLongitud;
        // The converted head is passed for both head arguments, the row's later columns are not
        // read, and the reservoir gets no demand pattern.
        nudos.push_back(red.AddEmbalse(f[0], 0.0, 0.0, h, h));
        patronDeNudo.push_back(-1);
    }
    for (const auto& f : inp.Seccion("TANKS"))
    {
        const double z = Num(f, 1) * fLongitud;
        // Tank rows are read as elevation, initial level, minimum level, maximum level and
        // diameter; levels become heads by adding the elevation, and the area π d²/4 drives the
        // level update in Avanzar.
        TEmbalse* e = red.AddEmbalse(f[0], 0.0, 0.0, z, z + Num(f, 2) * fLongitud);
        const double d = Num(f, 5) * fLongitud;
        nudos.push_back(e);
        patronDeNudo.push_back(-1);
        tanques.push_back({e, std::numbers::pi * d * d / 4.0, z + Num(f, 3) * fLongitud,
                           z + Num(f, 4) * fLongitud});
    }
}

void TProyectoEnD::LeerEnlaces(const TArchivoInp& inp)
{
    // The three vectors stay parallel to enlaces, so one index reaches a link, its initial status
    // and whether it is a check valve.
    auto agregar = [&](TTubo* t, bool abierto, bool cv)
    {
        enlaces.push_back(t);
        abiertos.push_back(abierto);
        retencion.push_back(cv);
    };
    auto comprobarNudos = [&](const TArchivoInp::TFila& f)
    {
        // Both end IDs must already be nodes, so an unknown end raises 203 before anything is
        // added.
        if (red.GetUnion(Campo(f, 1)) == nullptr || red.GetUnion(Campo(f, 2)) == nullptr)
        {
            throw TErrorEnD{203};
        }
    };
    for (const auto& f : inp.Seccion("PIPES"))
    {
        comprobarNudos(f);
        // Field 3 is the length and field 4 the diameter, each with its own factor; field 6, the
        // minor-loss coefficient, is taken without conversion.
        TTubo* t = red.AddTubo(f[0], f[1], f[2], Num(f, 4) * fDiametro, Num(f, 3) * fLongitud,
                               Num(f, 5) * fRugosidad, Num(f, 6));
        if (ecuacion == &TEcuacionHazen_Williams::Instance())
        {
            const double c = Num(f, 5);
            // Under H-W the raw roughness value must lie in (0, kCoeficienteHWMaximo], or 211 is
            // raised; the roughness passed above equals it because fRugosidad is 1.
            if (!(c > 0.0 && c <= THidraulica::kCoeficienteHWMaximo))
            {
                throw TErrorEnD{211};
            }
            t->SetCoeficienteHW(c);
        }
        const std::string estado = TArchivoInp::Mayusculas(Campo(f, 7));
        if (estado == "CV")
        {
            t = red.AddValvula("CHEQUE", f[0]);
        }
        // Only "CLOSED" starts the link closed; "CV" keeps it open and marks it as a check valve
        // that Resolver may close.
        agregar(t, estado != "CLOSED", estado == "CV");
    }
    // Curves are collected before pumps and valves, which look them up by ID; points keep file
    // order and are stored in SI, and an ID missing from [CURVES] raises 206.
    std::unordered_map<std::string, std::vector<std::pair<double, double>>> curvas;
    for (const auto& f : inp.Seccion("CURVES"))
    {
        curvas[f[0]].emplace_back(Num(f, 1) * fCaudal, Num(f, 2) * fLongitud);
    }
    auto curva = [&](const std::string& id)
    {
        const auto it = curvas.find(id);
        if (it == curvas.end())
        {
            throw TErrorEnD{206};
        }
        return it->second;
    };
    for (const auto& f : inp.Seccion("PUMPS"))
    {
        comprobarNudos(f);
        std::string id;
        std::size_t potencia = 0;  // campo de la potencia, 0 si no hay
        std::size_t velocidad = 0; // campo de la velocidad, 0 si no hay
        // Fields after the end nodes are read as keyword/value pairs from field 3; an odd trailing
        // word is ignored, and a repeated keyword keeps its last value.
        for (std::size_t i = 3; i + 1 < f.size(); i += 2)
        {
            const std::string clave = TArchivoInp::Mayusculas(f[i]);
            if (clave == "HEAD")
            {
                id = f[i + 1];
            }
            else if (clave == "POWER")
            {
                potencia = i + 1;
            }
            else if (clave == "SPEED")
            {
                velocidad = i + 1;
            }
        }
        // A speed is set only when a SPEED keyword is present; a negative or non-finite value
        // raises 202.
        const auto conVelocidad = [&](TBomba* b)
        {
            if (velocidad > 0)
            {
                const double s = Num(f, velocidad);
                if (!(std::isfinite(s) && s >= 0.0))
                {
                    throw TErrorEnD{202};
                }
                b->SetVelocidad(s);
            }
            return b;
        };
        // Power-only pumps start from all-zero curve coefficients and rely on SetPotencia; the
        // converted power must be positive and finite, or 202 is raised.
        if (id.empty() && potencia > 0)
        {
            // Potencia constante: kW en los archivos métricos, HP en los de pies.
            const double p = Num(f, potencia) * fPotencia;
            if (!(std::isfinite(p) && p > 0.0))
            {
                throw TErrorEnD{202};
            }
            TBomba* b = red.AddBomba(f[0], f[1], f[2], 0.3, 0.001, 1e-4, 0.0,
                                     {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
            b->SetPotencia(p);
            agregar(conVelocidad(b), true, false);
            continue;
        }
        if (id.empty())
        {
            // Sin curva ni potencia: tramo abierto.
            agregar(red.AddTubo(f[0], f[1], f[2], 0.3, 0.001, fRugosidad * 0.1, 0.0), true, false);
            continue;
        }
        // La forma de la curva, como la importación: un punto, o tres desde
        // caudal 0, la potencial; tres que no empiezan en 0, la parábola del
        // programa; otra cantidad, la poligonal.
        TBomba::TPuntos puntos = curva(id);
        TBomba* b = nullptr;
        // Points (10, 50), (20, 45), (30, 35), for example, do not start at flow 0, so they go
        // straight in as six values in (head, flow) order.
        if (puntos.size() == 3 && puntos[0].first != 0.0)
        {
            b = red.AddBomba(f[0], f[1], f[2], 0.3, 0.001, 1e-4, 0.0,
                             {puntos[0].second, puntos[0].first, puntos[1].second, puntos[1].first,
                              puntos[2].second, puntos[2].first});
        }
        else
        {
            b = red.AddBomba(f[0], f[1], f[2], 0.3, 0.001, 1e-4, 0.0,
                             {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
            try
            {
                // La forma, antes de mover los puntos a la bomba.
                const auto forma = puntos.size() == 1 || puntos.size() == 3
                                       ? TBomba::TFormaCurva::Potencial
                                       : TBomba::TFormaCurva::Tramos;
                // A point set that SetCurva rejects is reported as 227.
                b->SetCurva(forma, std::move(puntos));
            }
            catch (const std::exception&)
            {
                throw TErrorEnD{227};
            }
        }
        agregar(conVelocidad(b), true, false);
    }
    for (const auto& f : inp.Seccion("VALVES"))
    {
        comprobarNudos(f);
        const std::string tipo = TArchivoInp::Mayusculas(Campo(f, 4));
        const double d = Num(f, 3) * fDiametro;
        // El ajuste de una GPV es el ID de su curva, que no tiene por qué ser un número.
        const double ajuste = tipo == "GPV" ? 0.0 : Num(f, 5);
        const double km = Num(f, 6);
        // The valve's elevation comes from its upstream node, which comprobarNudos has already
        // shown to exist.
        const double cota = red.GetUnion(f[1])->GetZ();
        auto valvula = [&](const char* t)
        {
            return red.AddValvula(t, {.id = f[0],
                                      .nodoInicial = f[1],
                                      .nodoFinal = f[2],
                                      .diametro = d,
                                      .longitud = 0.001,
                                      .rugosidad = 1e-4,
                                      .coefMenores = km,
                                      .cota = cota,
                                      .posicion = 0.0});
        };
        TTubo* t = nullptr;
        if (tipo == "PRV")
        {
            t = valvula("VRP");
            // Pressure settings go from file units to metres with fPresion and then to pascals; 40
            // in a metric file becomes 40 × kPascalesPorMetroAgua Pa.
            t->SetValorVariable("P_OBJETIVO", ajuste * fPresion * kPascalesPorMetroAgua);
        }
        else if (tipo == "PSV")
        {
            t = valvula("VSP");
            t->SetValorVariable("P_OBJETIVO", ajuste * fPresion * kPascalesPorMetroAgua);
        }
        else if (tipo == "PBV")
        {
            t = valvula("VBP");
            t->SetValorVariable("CAIDA_PRESION", ajuste * fPresion * kPascalesPorMetroAgua);
        }
        else if (tipo == "FCV")
        {
            t = valvula("VCC");
            // The flow setting is converted to m³/s with fCaudal.
            t->SetValorVariable("Q_OBJETIVO", ajuste * fCaudal);
        }
        else if (tipo == "GPV")
        {
            t = valvula("VPG");
            std::vector<double> q;
            std::vector<double> h;
            for (const auto& [x, y] : curva(Campo(f, 5)))
            {
                q.push_back(x);
                h.push_back(y);
            }
            // The GPV curve is reduced to the three coefficients returned by RegresionCuadratica,
            // which are stored on the valve by its ID.
            const TParabolaRegresion r = RegresionCuadratica(q, h);
            red.UpdateValvulaVPG(f[0], r.alfa, r.beta, r.gamma);
        }
        else
        {
            // TCV y otros: tramo corto con el coeficiente de pérdidas del ajuste.
            t = red.AddTubo(f[0], f[1], f[2], d, 0.001, 1e-4 * fRugosidad / 0.001,
                            tipo == "TCV" ? ajuste : km);
        }
        agregar(t, true, false);
    }
    // Only links already read can be closed here; an unknown ID or any status word other than
    // CLOSED is ignored, and each row searches enlaces linearly.
    for (const auto& f : inp.Seccion("STATUS"))
    {
        const auto it = std::find_if(enlaces.begin(), enlaces.end(),
                                     [&](const TTubo* t) { return t->GetID() == f[0]; });
        if (it != enlaces.end() && TArchivoInp::Mayusculas(Campo(f, 1)) == "CLOSED")
        {
            abiertos[static_cast<std::size_t>(it - enlaces.begin())] = false;
        }
    }
}

double TProyectoEnD::Multiplicador(int patron) const
{
    // A non-positive index (no pattern) and an empty pattern both give a factor of 1.
    if (patron <= 0)
    {
        return 1.0;
    }
    const auto& p = patrones[static_cast<std::size_t>(patron - 1)];
    if (p.empty())
    {
        return 1.0;
    }
    // The period counts from the pattern start and wraps around the pattern; with pasoPatron 3600,
    // inicioPatron 0 and 24 values, reloj 7200 picks p[2] and reloj 90000 (period 25) picks p[1].
    const long periodo = (reloj + inicioPatron) / pasoPatron;
    return p[static_cast<std::size_t>(periodo % static_cast<long>(p.size()))];
}

void TProyectoEnD::AplicarDemandas()
{
    // Only TNodo entries take demands, so reservoirs and tanks are skipped; each junction is cut
    // to one time step holding the multiplier for the current clock.
    for (std::size_t i = 0; i < nudos.size(); ++i)
    {
        if (auto* n = dynamic_cast<TNodo*>(nudos[i]))
        {
            n->SetNumeroPasos(1);
            n->SetDemandaEn(0, Multiplicador(patronDeNudo[i]));
        }
    }
}

void TProyectoEnD::AbrirHidraulica()
{
    // Opening rewinds the clock and clears resuelto, so Avanzar cannot run until Resolver has been
    // called.
    hidraulicaAbierta = true;
    resuelto = false;
    reloj = 0;
}

void TProyectoEnD::IniciarHidraulica()
{
    // Without AbrirHidraulica this raises 103; otherwise it rewinds the clock but leaves tank
    // heads as they are.
    if (!hidraulicaAbierta)
    {
        throw TErrorEnD{103};
    }
    reloj = 0;
    resuelto = false;
}

long TProyectoEnD::Resolver()
{
    if (!hidraulicaAbierta)
    {
        throw TErrorEnD{103};
    }
    AplicarDemandas();
    // The loop works on a copy of the file statuses, so check valves closed here start open again
    // on the next call.
    std::vector<bool> abierto = abiertos;
    // Cada vuelta cierra al menos una válvula de retención: a lo sumo una por enlace.
    for (std::size_t vuelta = 0; vuelta <= enlaces.size(); ++vuelta)
    {
        // The view is rebuilt every round: TNodo entries become demand nodes, and every other
        // union is treated as a fixed-head source.
        TRedCalculo vista;
        for (std::size_t i = 0; i < nudos.size(); ++i)
        {
            if (auto* n = dynamic_cast<TNodo*>(nudos[i]))
            {
                vista.nodos.push_back(n);
            }
            else
            {
                vista.fuentes.push_back(static_cast<TFuente*>(nudos[i]));
            }
        }
        for (std::size_t i = 0; i < enlaces.size(); ++i)
        {
            // Every link, open or not, gets one step with zero flow, so a link left out of the
            // view reads zero flow afterwards.
            enlaces[i]->SetNumeroPasos(1);
            enlaces[i]->SetCaudalEn(0, 0.0);
            if (abierto[i])
            {
                vista.arcos.push_back(enlaces[i]);
            }
        }
        try
        {
            // A fresh solver is built each round, and any exception from it is reported as 110.
            TCalculoSparseSolver nuevo;
            TPasoCalculo paso;
            paso.fluido = FluidoDeHidraulica();
            nuevo.Calcular(0, vista, *ecuacion, paso);
        }
        catch (const std::exception&)
        {
            throw TErrorEnD{110};
        }
        bool cerrada = false;
        for (std::size_t i = 0; i < enlaces.size(); ++i)
        {
            // A check valve carrying negative flow is dropped and the network is solved again; a
            // round that closes none ends the loop and its result stands.
            if (retencion[i] && abierto[i] && enlaces[i]->GetCaudalEn(0) < 0.0)
            {
                abierto[i] = false;
                cerrada = true;
            }
        }
        if (!cerrada)
        {
            break;
        }
    }
    // Setting resuelto lets Avanzar move on; the returned clock is in seconds.
    resuelto = true;
    return reloj;
}

long TProyectoEnD::Avanzar()
{
    if (!resuelto)
    {
        throw TErrorEnD{103};
    }
    // At or past the duration nothing changes and 0 is returned, which ends a caller's stepping
    // loop.
    if (reloj >= duracion)
    {
        return 0;
    }
    // The last step is shortened to land on the duration exactly; a duration of 5400 with a step
    // of 3600 gives steps of 3600 and 1800.
    const long paso = std::min(pasoHidraulico, duracion - reloj);
    // Nivel de cada tanque con su caudal neto de entrada.
    for (TTanqueEnD& t : tanques)
    {
        // Flow on an attached link counts as inflow when the link ends at the tank and as outflow
        // otherwise. A net 0.01 m³/s for 3600 s into 100 m² raises the head by 0.36 m, which is
        // then clamped between the minimum and maximum heads.
        double entrada = 0.0;
        for (const TArco* a : t.embalse->GetListaArcos())
        {
            const auto* tubo = static_cast<const TTubo*>(a);
            const double q = tubo->GetCaudalEn(0);
            entrada += tubo->GetUnionFin() == t.embalse ? q : -q;
        }
        const double h = t.embalse->GetLGH() + entrada * static_cast<double>(paso) / t.area;
        t.embalse->SetLGH(std::clamp(h, t.minimo, t.maximo));
    }
    reloj += paso;
    // Clearing resuelto forces a Resolver at the new clock before the next Avanzar.
    resuelto = false;
    return paso;
}

void TProyectoEnD::ResolverTodo()
{
    AbrirHidraulica();
    IniciarHidraulica();
    // Un período por paso hidráulico: a lo sumo duración / paso + 1 vueltas.
    const long vueltas = duracion / pasoHidraulico + 2;
    for (long i = 0; i < vueltas; ++i)
    {
        Resolver();
        if (reloj >= duracion)
        {
            break;
        }
        Avanzar();
    }
}

double TProyectoEnD::ValorNudo(int indice, int parametro) const
{
    // Node indices are 1-based, and any index outside 1..nudos.size() raises 203.
    if (indice < 1 || indice > static_cast<int>(nudos.size()))
    {
        throw TErrorEnD{203};
    }
    const TUnion* u = nudos[static_cast<std::size_t>(indice - 1)];
    const auto* n = dynamic_cast<const TNodo*>(u);
    const auto* f = dynamic_cast<const TFuente*>(u);
    // Junctions report the head of their single computed step; reservoirs and tanks report their
    // current fixed head.
    const double h = n != nullptr ? n->GetLGHEn(0) : f->GetLGH();
    // Values are divided by the same factors used on input. Codes 8 and 11 both give head minus
    // elevation, divided by fLongitud and by fPresion respectively, code 12 always gives 0, and an
    // unlisted code raises 251.
    switch (parametro)
    {
        case 0:
            return u->GetZ() / fLongitud;
        case 1:
            return n != nullptr ? n->GetDemandaBase() / fCaudal : 0.0;
        case 3:
            return n != nullptr ? n->GetCoeficienteEmisor() / fCaudal : 0.0;
        case 8:
            return (h - u->GetZ()) / fLongitud;
        case 9:
            return n != nullptr ? n->GetDemandaEn(0) / fCaudal : 0.0;
        case 10:
            return h / fLongitud;
        case 11:
            return (h - u->GetZ()) / fPresion;
        case 12:
            return 0.0;
        default:
            throw TErrorEnD{251};
    }
}

double TProyectoEnD::ValorEnlace(int indice, int parametro) const
{
    // Link indices are 1-based, and an index out of range raises 204.
    if (indice < 1 || indice > static_cast<int>(enlaces.size()))
    {
        throw TErrorEnD{204};
    }
    const TTubo* t = enlaces[static_cast<std::size_t>(indice - 1)];
    const double q = t->GetCaudalEn(0);
    switch (parametro)
    {
        case 0:
            return t->GetDiametro() / fDiametro;
        case 1:
            return t->GetLongitud() / fLongitud;
        case 2:
            // Under H-W fRugosidad is 1, so the stored roughness is returned as it is.
            return t->GetRugosidad() / fRugosidad;
        case 3:
            return t->GetCoefMenores();
        case 8:
            return q / fCaudal;
        case 9:
            // Flow over area gives m/s, which is then converted to file length units per second; a
            // zero area gives 0.
            return t->GetArea() > 0.0 ? q / t->GetArea() / fLongitud : 0.0;
        case 10:
            // The result is the absolute head difference between the two end unions, in file
            // length units.
            return std::fabs(LGHDeUnion(*t->GetUnionIni(), 0) - LGHDeUnion(*t->GetUnionFin(), 0))
                   / fLongitud;
        case 11:
            // This reports the status read from the file, not closures that Resolver made to check
            // valves.
            return abiertos[static_cast<std::size_t>(indice - 1)] ? 1.0 : 0.0;
        default:
            throw TErrorEnD{251};
    }
}

void TProyectoEnD::FijarEnlace(int indice, int parametro, double valor)
{
    if (indice < 1 || indice > static_cast<int>(enlaces.size()))
    {
        throw TErrorEnD{204};
    }
    // Only code 0, the diameter, can be set, and only to a positive value in file diameter units;
    // anything else raises 251.
    if (parametro != 0 || !(valor > 0.0))
    {
        throw TErrorEnD{251};
    }
    enlaces[static_cast<std::size_t>(indice - 1)]->SetDiametro(valor * fDiametro);
}

int TProyectoEnD::IndicePatron(const std::string& id) const
{
    // Pattern indices are 1-based, in the order their IDs first appeared in [PATTERNS].
    const auto it = indicePatron.find(id);
    if (it == indicePatron.end())
    {
        throw TErrorEnD{205};
    }
    return it->second;
}

int TProyectoEnD::LongitudPatron(int indice) const
{
    if (indice < 1 || indice > static_cast<int>(patrones.size()))
    {
        throw TErrorEnD{205};
    }
    return static_cast<int>(patrones[static_cast<std::size_t>(indice - 1)].size());
}

double TProyectoEnD::ValorPatron(int indice, int periodo) const
{
    // LongitudPatron checks the index first, so a bad index raises 205 before the period is
    // checked; periods run from 1 to the pattern length.
    if (periodo < 1 || periodo > LongitudPatron(indice))
    {
        throw TErrorEnD{251};
    }
    return patrones[static_cast<std::size_t>(indice - 1)][static_cast<std::size_t>(periodo - 1)];
}

long TProyectoEnD::ParametroTiempo(int parametro) const
{
    // All values are in seconds; codes 0, 1, 3 and 4 give the duration, hydraulic step, pattern
    // step and pattern start, and any other code raises 251.
    switch (parametro)
    {
        case 0:
            return duracion;
        case 1:
            return pasoHidraulico;
        case 3:
            return pasoPatron;
        case 4:
            return inicioPatron;
        default:
            throw TErrorEnD{251};
    }
}
