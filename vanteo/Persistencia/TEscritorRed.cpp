/*
 * Writes a network's content as rows into an open database, one table group at a time. Escribir
 * calls one method per group in a fixed order. Each method converts values from internal SI units
 * to the units chosen in the content's unit registry through TConversionColumna objects, turns
 * them into text with N (or NExacto for points that must read back exactly) and sends them through
 * Fila, which redirects the UNION table to the name given at construction. The rows of each
 * element are written inside ConContexto, so a failure carries the table and the element ID.
 * Optional parts left null in the content produce no rows.
 */
#include "Persistencia/TEscritorRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Logica/TBomba.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TValvula.h"
#include "Persistencia/ClavesUnidades.h"
#include "Persistencia/TConversionColumna.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TGenericDB.h"
#include "Vertice/TVertice.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <unordered_set>

namespace
{
std::string N(double valor)
{
    return FormatearNumero(valor);
}

// Con todas las cifras que hacen falta para leer el mismo double: los puntos
// de una curva de bomba, de los que se derivan otros valores al leerlos.
std::string NExacto(double valor)
{
    // Without a format argument std::to_chars gives the shortest text that reads back as the same
    // double; 32 characters hold the longest such form (around 24, e.g.
    // "-1.2345678901234567e-308"), so r.ptr marks the end of the written text.
    char texto[32];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor);
    return std::string(texto, r.ptr);
}

// Ejecuta la escritura de un elemento; un fallo lleva delante la tabla y el ID.
template <class F> void ConContexto(const char* tabla, const std::string& id, F&& escribir)
{
    // The catch block keeps the current exception active, which is what RelanzarConEtiqueta needs
    // to rethrow it with a label; a failure on node N5 is labelled "Tabla NODO, elemento N5:".
    try
    {
        escribir();
    }
    catch (...)
    {
        RelanzarConEtiqueta("Tabla " + std::string(tabla) + ", elemento " + id + ":", " ");
    }
}

// Recorre los objetos de una lista en orden con su tipo.
template <class T, class F> void PorCada(const TGenericLista& lista, F&& f)
{
    // Lists are indexed from 1 to Count inclusive, and every item is cast to T, so the list must
    // only hold objects of that type.
    for (int i = 1; i <= lista.Count(); ++i)
    {
        f(*Como<T>(lista.En(i)));
    }
}
} // namespace

// tablaUnion is the table name that rows meant for UNION are inserted under, e.g. TUNION when TDao
// writes to SQLite or Firebird.
TEscritorRed::TEscritorRed(TGenericDB& db_, const TContenidoRed& contenido, std::string tablaUnion_)
    : db(db_)
    , c(contenido)
    , tablaUnion(std::move(tablaUnion_))
{
}

// Group IDs that EscribirGrupos never writes; the static list is built on the first call and
// shared afterwards.
const std::vector<std::string>& TEscritorRed::GruposEspeciales()
{
    static const std::vector<std::string> especiales = {"TUBOConsecutivo",
                                                        "VALVULAConsecutivo",
                                                        "BOMBAConsecutivo",
                                                        "X",
                                                        "Y",
                                                        "NODOConsecutivo",
                                                        "EMBALSEConsecutivo",
                                                        "VRPConsecutivo",
                                                        "VBPConsecutivo",
                                                        "VCCConsecutivo",
                                                        "VPGConsecutivo",
                                                        "VRCConsecutivo",
                                                        "CHEQUEConsecutivo",
                                                        "TANQUEConsecutivo",
                                                        "GRUPO_ESPECIAL"};
    return especiales;
}

void TEscritorRed::Fila(const char* tabla, const std::vector<std::string>& valores)
{
    // Only the exact name "UNION" is redirected; tabla is a C string, hence strcmp rather than ==.
    if (std::strcmp(tabla, "UNION") == 0)
    {
        db.InsertRowValores(tablaUnion, valores);
    }
    else
    {
        db.InsertRowValores(tabla, valores);
    }
}

void TEscritorRed::Escribir()
{
    // Orden de trabajo; cada tabla queda en su lugar del esquema.
    EscribirUnidades();
    // Nodes, reservoirs and tanks each add rows to UNION, so UNION holds the node rows first, then
    // the reservoirs, then the tanks.
    EscribirPatrones();
    EscribirNodos();
    EscribirEmbalses();
    EscribirTanques();
    EscribirTubos();
    EscribirValvulas();
    EscribirBombas();
    EscribirPropiedadFisica();
    EscribirEmisores();
    EscribirTablasTexto();
    EscribirCurvas();
    EscribirVertices();
    EscribirVariablesTransiente();
    EscribirSimulacion();
    EscribirGrupos();
    EscribirMarcas();
    EscribirDiametros();
    EscribirPeriodoExtendido();
}

void TEscritorRed::EscribirUnidades()
{
    for (const TClaveUnidad& clave : ClavesUnidades())
    {
        // One row per unit key: the key ID and the unit name the registry holds for its type and
        // variable.
        Fila("UNIDADES", {clave.id, c.unidades.GetUnidad(clave.tipo, clave.variable)});
    }
}

void TEscritorRed::EscribirPatrones()
{
    for (int i = 1; i <= c.patrones.Count(); ++i)
    {
        const TPatron& p = c.patrones.GetPatronEn(i);
        // Pattern "0" writes neither a PATRONES row nor any multiplier rows.
        if (p.GetID() == "0")
        {
            continue; // el patrón constante existe siempre
        }
        Fila("PATRONES", {p.GetID(), p.GetDescripcion()});
        for (int k = 1; k <= p.NumeroMultiplicadores(); ++k)
        {
            const TMultiplicador& m = p.Multiplicador(k);
            ConContexto("MULTIPLICADORES", m.GetID(),
                        [&] {
                            // Each multiplier row stores the pattern ID as its second column and
                            // the hour as text through MinutosATexto.
                            Fila("MULTIPLICADORES",
                                 {m.GetID(), p.GetID(), MinutosATexto(m.hora), N(m.valor)});
                        });
        }
    }
}

void TEscritorRed::EscribirNodos()
{
    // The conversions are built once per call and reused for every node.
    const TConversionColumna x(c.unidades, "UNION", "X");
    const TConversionColumna y(c.unidades, "UNION", "Y");
    const TConversionColumna z(c.unidades, "UNION", "Z");
    const TConversionColumna demanda(c.unidades, "NODO", "DEMANDA_BASE");
    int numero = 0;
    PorCada<TNodo>(
        c.red.GetListaNodos(),
        [&](const TNodo& n)
        {
            ConContexto(
                "NODO", n.GetID(),
                [&]
                {
                    // A node writes its UNION row, then NODO, then NODO_PATRON; a throw in a later
                    // row leaves the earlier rows already inserted.
                    Fila("UNION", {n.GetID(), N(x.DeSI(n.GetX())), N(y.DeSI(n.GetY())),
                                   N(z.DeSI(n.GetZ()))});
                    Fila("NODO", {n.GetID(), N(demanda.DeSI(n.GetDemandaBase()))});
                    // The pre-increment numbers NODO_PATRON rows from 1 in list order, so the
                    // third node gets "3".
                    Fila("NODO_PATRON", {std::to_string(++numero), n.GetID(), n.GetPatron()});
                });
        });
}

void TEscritorRed::EscribirEmbalses()
{
    const TConversionColumna x(c.unidades, "UNION", "X");
    const TConversionColumna y(c.unidades, "UNION", "Y");
    const TConversionColumna z(c.unidades, "UNION", "Z");
    const TConversionColumna lgh(c.unidades, "EMBALSE", "LGH");
    const TConversionColumna concentracion(c.unidades, "EMBALSE", "CONCENTRACION");
    PorCada<TFuente>(c.red.GetListaFuentes(),
                     [&](const TFuente& f)
                     {
                         // The source list holds both reservoirs and tanks; anything other than a
                         // reservoir is skipped here, and tanks are written by EscribirTanques.
                         const auto* e = dynamic_cast<const TEmbalse*>(&f);
                         if (e == nullptr)
                         {
                             return;
                         }
                         ConContexto(
                             "EMBALSE", e->GetID(),
                             [&]
                             {
                                 Fila("UNION", {e->GetID(), N(x.DeSI(e->GetX())),
                                                N(y.DeSI(e->GetY())), N(z.DeSI(e->GetZ()))});
                                 Fila("EMBALSE", {e->GetID(), N(lgh.DeSI(e->GetLGH()))});
                                 Fila("EMBALSE_CONCENTRACION",
                                      {e->GetID(), N(concentracion.DeSI(e->GetConcentracion()))});
                             });
                     });
}

void TEscritorRed::EscribirTanques()
{
    const TConversionColumna x(c.unidades, "UNION", "X");
    const TConversionColumna y(c.unidades, "UNION", "Y");
    const TConversionColumna z(c.unidades, "UNION", "Z");
    // Tanks reuse the EMBALSE LGH unit, and the stored value is the LGH at time 0.
    const TConversionColumna lgh(c.unidades, "EMBALSE", "LGH");
    int numero = 0;
    PorCada<TFuente>(
        c.red.GetListaFuentes(),
        [&](const TFuente& f)
        {
            const auto* t = dynamic_cast<const TTanque*>(&f);
            if (t == nullptr)
            {
                return;
            }
            ConContexto(
                "TANQUE", t->GetID(),
                [&]
                {
                    double caudalBase = 0.0;
                    std::string patron;
                    // The tank type picks which base flow and pattern go in the row; any type
                    // other than ENTRADA or SALIDA throws, and ConContexto labels it with TANQUE
                    // and the tank ID.
                    if (t->GetTipo() == "ENTRADA")
                    {
                        caudalBase = t->GetCaudalBaseEntrada();
                        patron = t->GetPatronEntrada();
                    }
                    else if (t->GetTipo() == "SALIDA")
                    {
                        caudalBase = t->GetCaudalBaseSalida();
                        patron = t->GetPatronSalida();
                    }
                    else
                    {
                        throw TExcepcion("El tanque de tipo " + t->GetTipo() + " no es válido");
                    }
                    const TGenericGeometriaTanque& g = t->GetGeometria();
                    Fila("UNION", {t->GetID(), N(x.DeSI(t->GetX())), N(y.DeSI(t->GetY())),
                                   N(z.DeSI(t->GetZ()))});
                    // Overflow, maximum and minimum levels and the base flow are written as they
                    // stand, with no unit conversion; only LGH is converted.
                    Fila("TANQUE", {t->GetID(), t->GetTipo(), N(lgh.DeSI(t->GetLGHEn(0))),
                                    N(t->GetNivelDesbordamiento()), N(t->GetNivelMax()),
                                    N(t->GetNivelMin()), N(caudalBase), g.GetID()});
                    Fila("GEOMETRIA", {g.GetID(), g.GetTipo()});
                    // A geometry that is neither a cylinder nor a flat prism writes only its
                    // GEOMETRIA row.
                    if (const auto* cil = dynamic_cast<const TGeometriaCilindro*>(&g))
                    {
                        Fila("GEOMETRIA_CILINDRO",
                             {g.GetID(), N(cil->GetAltura()), N(cil->GetDiametro())});
                    }
                    else if (const auto* pri = dynamic_cast<const TGeometriaPrisma*>(&g))
                    {
                        Fila("GEOMETRIA_PRISMA_PLANO", {g.GetID(), N(pri->GetAltura()),
                                                        N(pri->GetAncho()), N(pri->GetLargo())});
                    }
                    // TANQUE_PATRON rows are numbered from 1 across the tanks only, with a counter
                    // separate from the node one.
                    Fila("TANQUE_PATRON", {std::to_string(++numero), t->GetID(), patron});
                });
        });
}

void TEscritorRed::EscribirTubos()
{
    const TConversionColumna longitud(c.unidades, "TUBO", "LONGITUD");
    const TConversionColumna diametro(c.unidades, "TUBO", "DIAMETRO");
    const TConversionColumna rugosidad(c.unidades, "TUBO", "RUGOSIDAD");
    PorCada<TTubo>(
        c.red.GetListaTubos(),
        [&](const TTubo& t)
        {
            ConContexto("TUBO", t.GetID(),
                        [&]
                        {
                            Fila("TUBO",
                                 {t.GetID(), t.GetUnionIni()->GetID(), t.GetUnionFin()->GetID(),
                                  N(longitud.DeSI(t.GetLongitud())),
                                  N(diametro.DeSI(t.GetDiametro())),
                                  N(rugosidad.DeSI(t.GetRugosidad())), N(t.GetCoefMenores()),
                                  N(t.GetCoeficienteHW())});
                            Fila("TUBO_ESTADO", {t.GetID(), t.GetEstado() ? "ABIERTO" : "CERRADO"});
                        });
        });
}

void TEscritorRed::EscribirValvulas()
{
    // Posición y cota de la válvula van en metros: la tabla UNIDADES no guarda
    // su unidad, así que el lector sólo puede suponer la interna.
    const TConversionColumna pObjetivo(c.unidades, "VRP", "P_OBJETIVO");
    const TConversionColumna caida(c.unidades, "VBP", "CAIDA_PRESION");
    // La presión de la sostenedora va en la unidad de la fila "P_OBJETIVO" de
    // UNIDADES (la de la reductora), que es con la que el lector la convierte.
    const TConversionColumna pSostenedora(c.unidades, "VRP", "P_OBJETIVO");
    const TConversionColumna qObjetivo(c.unidades, "VCC", "Q_OBJETIVO");
    const TConversionColumna alpha(c.unidades, "VPG", "ALPHA");
    const TConversionColumna beta(c.unidades, "VPG", "BETA");
    const TConversionColumna gamma(c.unidades, "VPG", "GAMMA");
    PorCada<TValvula>(
        c.red.GetListaValvulas(),
        [&](const TValvula& v)
        {
            // tabla starts as VCHEQUE only for check valves; each matching subtype below
            // overwrites it with its own table, and a valve left with nullptr throws.
            const std::string tipo = v.GetTipo();
            const char* tabla = tipo == "CHEQUE" ? "VCHEQUE" : nullptr;
            ConContexto(
                "VALVULA", v.GetID(),
                [&]
                {
                    // The first four columns are shared by every valve table, and each subtype
                    // appends its own columns after them.
                    std::vector<std::string> fila = {v.GetID(), tipo, N(v.GetPosicion()),
                                                     N(v.GetCota())};
                    if (const auto* vrp = dynamic_cast<const TValvulaReductoraPresion*>(&v))
                    {
                        tabla = "VRP";
                        fila.push_back(N(pObjetivo.DeSI(vrp->GetPresionObjetivo())));
                    }
                    else if (const auto* vsp = dynamic_cast<const TValvulaSostenedoraPresion*>(&v))
                    {
                        tabla = "VSP";
                        fila.push_back(N(pSostenedora.DeSI(vsp->GetPresionObjetivo())));
                    }
                    else if (const auto* vbp = dynamic_cast<const TValvulaReguladoraPresion*>(&v))
                    {
                        tabla = "VBP";
                        fila.push_back(N(caida.DeSI(vbp->GetCaidaPresion())));
                    }
                    else if (const auto* vcc = dynamic_cast<const TValvulaControlCaudal*>(&v))
                    {
                        tabla = "VCC";
                        fila.push_back(N(qObjetivo.DeSI(vcc->GetCaudalObjetivo())));
                    }
                    else if (const auto* vpg = dynamic_cast<const TValvulaPropositoGeneral*>(&v))
                    {
                        tabla = "VPG";
                        fila.push_back(N(alpha.DeSI(vpg->GetAlpha())));
                        fila.push_back(N(beta.DeSI(vpg->GetBeta())));
                        fila.push_back(N(gamma.DeSI(vpg->GetGamma())));
                    }
                    else if (const auto* vrc = dynamic_cast<const TValvulaRegulacion*>(&v))
                    {
                        tabla = "VRC";
                        fila.push_back(vrc->GetCurva().GetID());
                        fila.push_back(N(vrc->GetPorcentajeApertura()));
                    }
                    // A "CHEQUE" valve that matches no subtype keeps VCHEQUE and writes only the
                    // four common columns.
                    if (tabla == nullptr)
                    {
                        throw TExcepcion("El tipo de válvula " + tipo + " no es válido");
                    }
                    Fila(tabla, fila);
                });
        });
}

void TEscritorRed::EscribirBombas()
{
    // The arrays are default-constructed and then assigned, so H1..H3 and Q1..Q3 each get their
    // own column conversion.
    TConversionColumna h[3];
    TConversionColumna q[3];
    for (int i = 0; i < 3; ++i)
    {
        h[i] = TConversionColumna(c.unidades, "BOMBA", "H" + std::to_string(i + 1));
        q[i] = TConversionColumna(c.unidades, "BOMBA", "Q" + std::to_string(i + 1));
    }
    const TConversionColumna potencia(c.unidades, "BOMBA", "POTENCIA");
    PorCada<TBomba>(c.red.GetListaBombas(),
                    [&](const TBomba& b)
                    {
                        ConContexto("BOMBA", b.GetID(),
                                    [&]
                                    {
                                        Fila("BOMBA",
                                             {b.GetID(), N(h[0].DeSI(b.GetH1())),
                                              N(h[1].DeSI(b.GetH2())), N(h[2].DeSI(b.GetH3())),
                                              N(q[0].DeSI(b.GetQ1())), N(q[1].DeSI(b.GetQ2())),
                                              N(q[2].DeSI(b.GetQ3())),
                                              N(potencia.DeSI(b.GetPotencia()))});
                                    });
                    });
}

void TEscritorRed::EscribirPropiedadFisica()
{
    // Each property has its own context, so a failure names the property that failed.
    ConContexto("PROPIEDAD_FISICA", "GRAVEDAD",
                [&] {
                    Fila("PROPIEDAD_FISICA", {"GRAVEDAD", N(c.hidraulica.GetGravedad())});
                });
    ConContexto("PROPIEDAD_FISICA", "TEMPERATURA",
                [&] {
                    Fila("PROPIEDAD_FISICA", {"TEMPERATURA", N(c.hidraulica.GetTemperatura())});
                });
    // El fluido de un archivo importado; el agua a su temperatura no escribe más filas.
    if (c.hidraulica.GetViscosidadPropia())
    {
        ConContexto("PROPIEDAD_FISICA", "VISCOSIDAD",
                    [&] {
                        Fila("PROPIEDAD_FISICA", {"VISCOSIDAD", N(c.hidraulica.GetViscosidad())});
                    });
    }
    // The comparison is exact: a relative density of exactly 1.0 writes no row, and any other
    // value, even 1.0000001, writes one.
    if (c.hidraulica.GetDensidadRelativa() != 1.0)
    {
        ConContexto("PROPIEDAD_FISICA", "DENSIDAD_RELATIVA",
                    [&] {
                        Fila("PROPIEDAD_FISICA",
                             {"DENSIDAD_RELATIVA", N(c.hidraulica.GetDensidadRelativa())});
                    });
    }
}

void TEscritorRed::EscribirEmisores()
{
    // El coeficiente va siempre en (Lps)/m^x; se convierte con una copia de la
    // variable, así la unidad que el usuario eligió no cambia.
    TVariable variable(c.unidades.GetVariable("NODO", "Coeficiente_Emisor"));
    variable.SetUnidad("(Lps)/m^x");
    const TConversionColumna coeficiente(variable);
    PorCada<TNodo>(c.red.GetListaNodos(),
                   [&](const TNodo& n)
                   {
                       // The negated comparison also skips a NaN coefficient, so only strictly
                       // positive coefficients produce an EMISOR row.
                       if (!(n.GetCoeficienteEmisor() > 0.0))
                       {
                           return;
                       }
                       ConContexto("EMISOR", n.GetID(),
                                   [&]
                                   {
                                       // The emitter ID is built from the node ID, e.g.
                                       // "Emisor_N5" for node N5.
                                       Fila("EMISOR",
                                            {"Emisor_" + n.GetID(), n.GetID(),
                                             N(coeficiente.DeSI(n.GetCoeficienteEmisor())),
                                             N(n.GetExponenteEmisor())});
                                   });
                   });
}

void TEscritorRed::EscribirTablasTexto()
{
    if (c.tablasTexto == nullptr)
    {
        return;
    }
    // Walking kTablasTexto instead of the map writes the tables in file order, and map entries
    // under any other name are never written.
    for (const char* tabla : kTablasTexto)
    {
        const auto it = c.tablasTexto->find(tabla);
        if (it == c.tablasTexto->end())
        {
            continue;
        }
        const bool esGrupo = std::string(tabla) == "GRUPO_ENUMERADO";
        // Each row is copied, so replacing an empty description changes only the written row and
        // leaves the content untouched.
        for (std::vector<std::string> fila : it->second)
        {
            // The size check keeps fila[1] in range for rows with fewer than two values.
            if (esGrupo && fila.size() >= 2 && fila[1].empty())
            {
                fila[1] = "."; // una descripción vacía de grupo se guarda como "."
            }
            Fila(tabla, fila);
        }
    }
}

void TEscritorRed::EscribirCurvas()
{
    PorCada<TCurva>(
        c.curvas,
        [&](const TCurva& curva)
        {
            if (curva.GetID() == "CONSTANTE")
            {
                return; // la curva constante existe siempre y no tiene puntos
            }
            ConContexto("CURVA", curva.GetID(),
                        [&]
                        {
                            // Points are indexed from 1 and written with N, one row per point with
                            // the curve ID repeated.
                            for (int i = 1; i <= curva.NumeroPuntos(); ++i)
                            {
                                Fila("CURVA", {curva.GetID(), N(curva.GetX(i)), N(curva.GetY(i))});
                            }
                        });
        });
}

void TEscritorRed::EscribirVertices()
{
    const TConversionColumna x(c.unidades, "UNION", "X");
    const TConversionColumna y(c.unidades, "UNION", "Y");
    const TConversionColumna z(c.unidades, "UNION", "Z");
    PorCada<TVertice>(c.red.GetListaVertices(),
                      [&](const TVertice& v)
                      {
                          ConContexto("VERTICES", v.GetID(),
                                      [&]
                                      {
                                          // The last column links the vertex to its pipe by ID.
                                          Fila("VERTICES",
                                               {v.GetID(), N(x.DeSI(v.GetX())), N(y.DeSI(v.GetY())),
                                                N(z.DeSI(v.GetZ())), v.GetTuboID()});
                                      });
                      });
}

void TEscritorRed::EscribirVariablesTransiente()
{
    const THidraulica& h = c.hidraulica;
    // All transient rows share one context with an empty ID, so a failure is labelled by table
    // only.
    ConContexto("VARIABLES_TRANSIENTE", "",
                [&]
                {
                    Fila("VARIABLES_TRANSIENTE", {"TIEMPO_DE_CIERRE", N(h.GetTiempoCierre())});
                    Fila("VARIABLES_TRANSIENTE", {"TIEMPO_DE_ANALISIS", N(h.GetTiempoAnalisis())});
                    // NODO_VALVULA and NODO_RESPUESTA rows are written only when a node is set;
                    // the key "DELTA X" keeps its space.
                    if (!h.GetNodoValvula().empty())
                    {
                        Fila("VARIABLES_TRANSIENTE", {"NODO_VALVULA", h.GetNodoValvula()});
                    }
                    Fila("VARIABLES_TRANSIENTE", {"CELERIDAD", N(h.GetCeleridad())});
                    Fila("VARIABLES_TRANSIENTE", {"DELTA X", N(h.GetDeltaX())});
                    if (!h.GetNodoRespuesta().empty())
                    {
                        Fila("VARIABLES_TRANSIENTE", {"NODO_RESPUESTA", h.GetNodoRespuesta()});
                    }
                });
}

void TEscritorRed::EscribirSimulacion()
{
    // Una fila con las tres horas, que el lector aplica: así se conservan.
    Fila("SIMULACION", {"1", c.simulacion.GetTextoInicio(), c.simulacion.GetTextoDuracion(),
                        c.simulacion.GetTextoDelta()});
}

void TEscritorRed::EscribirGrupos()
{
    if (c.grupos == nullptr)
    {
        return;
    }
    const auto& lista = GruposEspeciales();
    // The set is built on each call for quick lookup; a group whose ID is in the list writes
    // neither its GRUPO row nor any ELEMENTO_GRUPO rows.
    const std::unordered_set<std::string> especiales(lista.begin(), lista.end());
    for (const TGrupoArchivo& g : *c.grupos)
    {
        if (especiales.contains(g.id))
        {
            continue;
        }
        Fila("GRUPO", {g.id, g.tipo});
        for (const std::string& e : g.elementos)
        {
            Fila("ELEMENTO_GRUPO", {g.id, e});
        }
    }
}

void TEscritorRed::EscribirMarcas()
{
    const TConversionColumna x(c.unidades, "UNION", "X");
    const TConversionColumna y(c.unidades, "UNION", "Y");
    PorCada<TMarca>(c.red.GetListaMarcas(),
                    [&](const TMarca& m)
                    {
                        ConContexto("MARCAS", m.GetID(),
                                    [&] {
                                        // Marks keep only X and Y, both converted, plus their
                                        // text.
                                        Fila("MARCAS", {m.GetID(), N(x.DeSI(m.GetX())),
                                                        N(y.DeSI(m.GetY())), m.GetTexto()});
                                    });
                    });
}

// Forma de los patrones escalonados (los interpolados no escriben fila), curva
// y velocidad de las bombas que no son la parábola de siempre a la velocidad
// nominal, patrón de carga de los embalses, y los controles y reglas en el
// formato de texto de intercambio, una línea por fila. Todo en las unidades
// internas: min, m³/s, m.
void TEscritorRed::EscribirPeriodoExtendido()
{
    for (int i = 1; i <= c.patrones.Count(); ++i)
    {
        const TPatron& p = c.patrones.GetPatronEn(i);
        if (p.EsEscalonado())
        {
            // Only stepped patterns write a PATRON_FORMA row, with the period as the third column.
            Fila("PATRON_FORMA", {p.GetID(), "ESCALONADO", N(p.GetPeriodo())});
        }
    }
    // One counter runs across all pumps so BOMBA_PUNTO keys stay distinct: pump A with 3 points
    // takes 1 to 3, and the next pump starts at 4.
    int punto = 0;
    PorCada<TBomba>(
        c.red.GetListaBombas(),
        [&](const TBomba& b)
        {
            ConContexto("BOMBA_CURVA", b.GetID(),
                        [&]
                        {
                            // A parabola at speed exactly 1.0 writes no curve or point rows; a
                            // parabola at 0.9 writes a PARABOLA row plus its points, and a
                            // potential or piecewise curve is always written.
                            const bool parabola = b.GetForma() == TBomba::TFormaCurva::Parabola;
                            if (!parabola || b.GetVelocidad() != 1.0)
                            {
                                const char* forma = parabola ? "PARABOLA"
                                                    : b.GetForma() == TBomba::TFormaCurva::Potencial
                                                        ? "POTENCIAL"
                                                        : "TRAMOS";
                                Fila("BOMBA_CURVA", {b.GetID(), forma, N(b.GetVelocidad())});
                                for (const auto& [q, h] : b.GetPuntosCurva())
                                {
                                    Fila("BOMBA_PUNTO", {std::to_string(++punto), b.GetID(),
                                                         NExacto(q), NExacto(h)});
                                }
                            }
                            // The speed pattern row is written apart from the curve check, so a
                            // plain parabola can still carry a pattern.
                            if (!b.GetPatronVelocidad().empty())
                            {
                                Fila("BOMBA_PATRON", {b.GetID(), b.GetPatronVelocidad()});
                            }
                        });
        });
    PorCada<TFuente>(c.red.GetListaFuentes(),
                     [&](const TFuente& f)
                     {
                         const auto* e = dynamic_cast<const TEmbalse*>(&f);
                         // Only reservoirs with a load pattern write an EMBALSE_PATRON row, which
                         // also stores the base load.
                         if (e != nullptr && !e->GetPatronCarga().empty())
                         {
                             ConContexto(
                                 "EMBALSE_PATRON", e->GetID(),
                                 [&] {
                                     Fila("EMBALSE_PATRON",
                                          {e->GetID(), e->GetPatronCarga(), N(e->GetCargaBase())});
                                 });
                         }
                     });
    const TControlesRed& controles = c.red.GetControles();
    // With no controls, neither CONTROLES nor CURVA_CONTROL gets any rows.
    if (controles.Vacio())
    {
        return;
    }
    const TCatalogoRed catalogo(c.red);
    const TUnidadesControles internas{1.0, 1.0, 1.0};
    // The catalog built from the network lets TLectorControles turn the controls into text, and
    // the unit factors of 1.0 keep every value in internal units.
    std::istringstream texto(TLectorControles(catalogo, internas).Escribir(controles));
    int numero = 0;
    // The text is split into lines, blank lines are dropped, and the rest are numbered from 1 in
    // order.
    for (std::string linea; std::getline(texto, linea);)
    {
        if (!linea.empty())
        {
            Fila("CONTROLES", {std::to_string(++numero), linea});
        }
    }
    // Control curve points share one running number across all curves, and both values are written
    // with NExacto.
    int puntoCurva = 0;
    for (const auto& [idCurva, puntosCurva] : controles.Curvas())
    {
        for (const auto& [caudal, perdida] : puntosCurva)
        {
            Fila("CURVA_CONTROL",
                 {std::to_string(++puntoCurva), idCurva, NExacto(caudal), NExacto(perdida)});
        }
    }
}

void TEscritorRed::EscribirDiametros()
{
    if (c.diametros == nullptr)
    {
        return;
    }
    for (const TConjuntoDiametros& conjunto : *c.diametros)
    {
        // A failure inside a set is labelled with the set ID, whether it comes from the set row or
        // from one of its diameters.
        ConContexto("CONJUNTO_DIAMETROS", conjunto.id,
                    [&]
                    {
                        Fila("CONJUNTO_DIAMETROS", {conjunto.id, conjunto.descripcion});
                        for (double d : conjunto.diametros)
                        {
                            // Each diameter is written in metres, in the set's own order, one row
                            // per value.
                            Fila("LISTA_DIAMETROS", {conjunto.id, N(d)});
                        }
                    });
    }
}
