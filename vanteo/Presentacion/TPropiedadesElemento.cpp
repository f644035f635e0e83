/*
 * Builds the property grid of one network element as rows of name, text, unit, editor and key, and
 * writes an edited grid back to the network. The constructor calls Leer, which adds the data rows
 * for the element's class and then, once a calculation exists, read-only result rows. Numeric rows
 * keep the exact converted value in numero and its shown text in leido, so Numero returns the
 * exact value while the text is untouched. Aceptar reads a second instance as a snapshot before
 * writing, writes that snapshot back if Escribir fails, and registers the before and after
 * instances as one undo action. Trazar, Procedencia, Ruta and BackTrace accept first and then ask
 * the facade for their analysis; CurvaBomba builds the pump-curve chart.
 */
#include "Presentacion/TPropiedadesElemento.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TListFactory.h"
#include "Comun/TTiposElemento.h"
#include "Logica/TBomba.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Presentacion/TControlGUI.h"
#include "Vertice/TGrafo.h"
#include "Vertice/TUnion.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Set as the emitter coefficient's unit both before it is read and before it is written, so both
// directions convert with the same unit.
const char* const kUnidadEmisor = "(Lps)/m^x";

// Texto sin redondear; un valor no finito queda vacío (no se escribe de vuelta).
std::string Texto(double x)
{
    return std::isfinite(x) ? FormatearNumero(x) : std::string();
}

// Texto de un dato con los decimales de la tabla de resultados (una rugosidad
// en milipies no lleva quince cifras); uno menor que 1, con las que hagan falta
// para tres cifras significativas. El número exacto queda aparte
// (TFilaPropiedad::numero) y es el que se escribe si el texto no se toca.
std::string TextoConDecimales(double x, int decimales)
{
    // Non-finite values give an empty text, matching Texto.
    if (!std::isfinite(x))
    {
        return {};
    }
    // Zero and tiny values skip the logarithm, since log10(0) is minus infinity.
    if (x == 0.0 || std::abs(x) < 1e-6)
    {
        return FormatearNumero(x);
    }
    // For x = 0.00345, log10 is about -2.46, floor gives -3 and significativas is 5, which keeps
    // three significant digits; for x = 123 it is 0, so the table's decimals win.
    const int significativas = 2 - static_cast<int>(std::floor(std::log10(std::abs(x))));
    return FormatearNumero(RedondearDecimales(std::max(decimales, significativas), x));
}

// Consignas de cada clase de válvula, tras "TIPO", "POS_VALVULA" y "Z_VALVULA".
std::vector<std::string> Consignas(const std::string& clase)
{
    if (clase == "VRP")
    {
        return {"P_OBJETIVO"};
    }
    if (clase == "VCC")
    {
        return {"Q_OBJETIVO"};
    }
    if (clase == "VPG")
    {
        return {"ALPHA", "BETA", "GAMMA"};
    }
    if (clase == "VRC")
    {
        return {"% APERTURA"};
    }
    if (clase == "VBP")
    {
        return {"CAIDA_PRESION"};
    }
    if (clase == "VSP")
    {
        return {"P_OBJETIVO"};
    }
    // Any other class, including CHEQUE, has no setpoint rows.
    return {};
}
} // namespace

TPropiedadesElemento::TPropiedadesElemento(TControlGUI& gui_, std::string clase_, std::string id_)
    : gui(gui_)
    , clase(std::move(clase_))
    , id(std::move(id_))
{
    // Reading in the constructor means a missing element or a wrong class makes construction
    // throw.
    Leer();
}

std::string TPropiedadesElemento::Titulo(const std::string& clase)
{
    if (clase == "NODO")
    {
        return "Editar Nodo";
    }
    if (clase == "EMBALSE")
    {
        return "Editar Embalse";
    }
    if (clase == "TUBO")
    {
        return "Editar Tubo";
    }
    if (clase == "TANQUE")
    {
        return "Editar Tanque";
    }
    if (clase == "BOMBA")
    {
        return "Editar Bomba";
    }
    if (EsCodigoValvula(clase))
    {
        return "Editar Válvula";
    }
    throw TExcepcion("[TPropiedadesElemento.Titulo]:\nNo hay ventana de propiedades para el tipo "
                     + clase);
}

void TPropiedadesElemento::Agregar(const std::string& nombre,
                                   const std::string& valor,
                                   const std::string& unidad,
                                   TEditorPropiedad editor,
                                   const std::string& clave)
{
    // The exact number starts without a value, so Numero parses the text for rows added here
    // unless AgregarNumero fills it in.
    filas.push_back({nombre, valor, unidad, editor, clave, std::nullopt, {}});
}

void TPropiedadesElemento::AgregarNumero(const std::string& nombre,
                                         const std::string& tipo,
                                         const std::string& variable,
                                         double si,
                                         TEditorPropiedad editor)
{
    const TVariable& v = gui.GetFachada().GetControlVariable().GetVariable(tipo, variable);
    // Las variables sin dimensión no muestran unidad.
    const std::string unidad =
        v.GetFamilia() == TFamiliaUnidad::Adimensional ? std::string() : v.GetUnidad();
    // The value is stored in SI and shown in the unit of the variable looked up by tipo and name.
    const double x = v.ConvertirDeSI(si);
    Agregar(nombre, TextoConDecimales(x, gui.GetDecimales()), unidad, editor);
    // A non-finite value keeps no exact number and shows an empty text, so Numero on that row
    // throws until something is typed.
    if (std::isfinite(x))
    {
        filas.back().numero = x;
        // leido records the rounded text as shown; once the user changes it, Numero parses the new
        // text instead.
        filas.back().leido = filas.back().valor;
    }
}

std::string TPropiedadesElemento::TipoTubo() const
{
    return clase == "TUBO" ? "TUBO" : clase;
}

void TPropiedadesElemento::AgregarTubo(const std::string& tipo)
{
    // Shared by pipes, pumps and valves; tipo picks whose variable table gives the units.
    const TTubo* t = gui.GetRed().GetTubo(id);
    Agregar("NODO1", t->GetUnionIni()->GetID(), "", TEditorPropiedad::Union);
    Agregar("NODO2", t->GetUnionFin()->GetID(), "", TEditorPropiedad::Union);
    AgregarNumero("DIAMETRO", tipo, "DIAMETRO", t->GetDiametro());
    AgregarNumero("LONGITUD", tipo, "LONGITUD", t->GetLongitud(), TEditorPropiedad::Longitud);
    AgregarNumero("RUGOSIDAD", tipo, "RUGOSIDAD", t->GetRugosidad(), TEditorPropiedad::Rugosidad);
    Agregar("COEF_MENORES", Texto(t->GetCoefMenores()));
    if (clase == "TUBO")
    {
        AgregarNumero("COEFICIENTE_HW", tipo, "COEFICIENTE_HW", t->GetCoeficienteHW());
    }
    // Pumps get no ESTADO row, so LeerTubo falls back to "ABIERTO" for them.
    if (clase != "BOMBA")
    {
        Agregar("ESTADO", t->GetEstado() ? "ABIERTO" : "CERRADO", "", TEditorPropiedad::Estado);
    }
}

void TPropiedadesElemento::Leer()
{
    TRed& red = gui.GetRed();
    TControladora& f = gui.GetFachada();
    const TPatrones& patrones = f.GetControlRed().GetPatrones();
    const auto descripcion = [&](const std::string& patron)
    {
        // Shows the pattern's description when it exists, otherwise the raw ID; the row's key
        // keeps the ID that Escribir sends.
        return patrones.Existe(patron) ? patrones.GetPatron(patron).GetDescripcion() : patron;
    };
    // Node classes take their ID from the union list, every other class from the pipe list.
    const std::string& tituloID = clase == "NODO" || clase == "EMBALSE" || clase == "TANQUE"
                                      ? red.GetUnion(id)->GetID()
                                      : red.GetTubo(id)->GetID();
    Agregar("ID", tituloID, "", TEditorPropiedad::SoloLectura);
    if (clase == "NODO")
    {
        const TNodo* n = red.GetNodo(id);
        // The emitter coefficient is shown in (Lps)/m^x before it is converted for display.
        f.SetUnidad("NODO", "Coeficiente_Emisor", kUnidadEmisor);
        AgregarNumero("X", "UNION", "X", n->GetX());
        AgregarNumero("Y", "UNION", "Y", n->GetY());
        AgregarNumero("Z", "UNION", "Z", n->GetZ());
        AgregarNumero("DEMANDA_BASE", "NODO", "DEMANDA_BASE", n->GetDemandaBase());
        Agregar("PATRON", descripcion(n->GetPatron()), "", TEditorPropiedad::Patron,
                n->GetPatron());
        AgregarNumero("TRAZADOR", "NODO", "TRAZADOR", n->GetValorVariable("TRAZADOR"));
        AgregarNumero("Coeficiente_Emisor", "NODO", "Coeficiente_Emisor",
                      n->GetCoeficienteEmisor());
        AgregarNumero("Exponente_Emisor", "NODO", "Exponente_Emisor", n->GetExponenteEmisor());
    }
    else if (clase == "EMBALSE")
    {
        // The cast checks that the source is really a reservoir before any row is added.
        const auto* e = dynamic_cast<const TEmbalse*>(red.GetFuente(id));
        if (e == nullptr)
        {
            throw TExcepcion("La fuente " + id + " no es un embalse");
        }
        AgregarNumero("X", "UNION", "X", e->GetX());
        AgregarNumero("Y", "UNION", "Y", e->GetY());
        AgregarNumero("Z", "UNION", "Z", e->GetZ());
        AgregarNumero("LGH", "EMBALSE", "LGH", e->GetValorVariable("LGH"));
        AgregarNumero("CONCENTRACION", "EMBALSE", "CONCENTRACION", e->GetConcentracion());
        AgregarNumero("TRAZADOR", "EMBALSE", "TRAZADOR", e->GetValorVariable("TRAZADOR"));
    }
    else if (clase == "TANQUE")
    {
        const auto* t = dynamic_cast<const TTanque*>(red.GetFuente(id));
        if (t == nullptr)
        {
            throw TExcepcion("La fuente " + id + " no es un Tanque");
        }
        Agregar("TIPO", t->GetTipo(), "", TEditorPropiedad::TipoTanque);
        AgregarNumero("X", "UNION", "X", t->GetX());
        AgregarNumero("Y", "UNION", "Y", t->GetY());
        AgregarNumero("Z", "UNION", "Z", t->GetZ());
        // La carga inicial, que es la que se escribe de vuelta.
        AgregarNumero("LGH", "TANQUE", "LGH", t->GetLGHEn(0));
        AgregarNumero("CONCENTRACION", "TANQUE", "CONCENTRACION", t->GetConcentracion());
        AgregarNumero("TRAZADOR", "TANQUE", "TRAZADOR", t->GetValorVariable("TRAZADOR"));
        AgregarNumero("NIVEL_DESBORDAMIENTO", "TANQUE", "NIVEL_DESBORDAMIENTO",
                      t->GetNivelDesbordamiento());
        AgregarNumero("NIVEL_MAX", "TANQUE", "NIVEL_MAX", t->GetNivelMax());
        AgregarNumero("NIVEL_MIN", "TANQUE", "NIVEL_MIN", t->GetNivelMin());
        const bool salida = t->GetTipo() == "SALIDA";
        const bool entrada = t->GetTipo() == "ENTRADA";
        // Only SALIDA and ENTRADA have a base flow and pattern; any other tank type shows 0 and
        // pattern "0", with the entry variable's unit.
        AgregarNumero(
            "CAUDAL_BASE", "TANQUE", salida ? "CAUDAL_BASE_SALIDA" : "CAUDAL_BASE_ENTRADA",
            salida ? t->GetCaudalBaseSalida() : (entrada ? t->GetCaudalBaseEntrada() : 0.0));
        const std::string patron =
            salida ? t->GetPatronSalida() : (entrada ? t->GetPatronEntrada() : "0");
        Agregar("PATRON", descripcion(patron), "", TEditorPropiedad::Patron, patron);
        Agregar("GEOMETRIA", t->GetGeometria().GetTipo(), "", TEditorPropiedad::Geometria);
    }
    else if (clase == "TUBO")
    {
        AgregarTubo("TUBO");
    }
    else if (clase == "BOMBA")
    {
        const TBomba* b = red.GetTubo(id)->ComoBomba();
        if (b == nullptr)
        {
            throw TExcepcion("El tubo " + id + " no es una bomba");
        }
        AgregarTubo("BOMBA");
        // Fixed order: H1 to H3, then Q1 to Q3, each shown with its own variable's unit.
        const std::pair<const char*, double> puntos[] = {{"H1", b->GetH1()}, {"H2", b->GetH2()},
                                                         {"H3", b->GetH3()}, {"Q1", b->GetQ1()},
                                                         {"Q2", b->GetQ2()}, {"Q3", b->GetQ3()}};
        for (const auto& [nombre, si] : puntos)
        {
            AgregarNumero(nombre, "BOMBA", nombre, si);
        }
        AgregarNumero("POTENCIA", "BOMBA", "POTENCIA", b->GetPotencia());
    }
    else if (EsCodigoValvula(clase))
    {
        const TValvula* v = red.GetTubo(id)->ComoValvula();
        // The valve must also be of exactly the class asked for, so a VRP opened as VCC throws.
        if (v == nullptr || v->GetTipo() != clase)
        {
            throw TExcepcion("El tubo " + id + " no es una válvula " + clase);
        }
        AgregarTubo(clase);
        Agregar("TIPO", clase, "", TEditorPropiedad::SoloLectura);
        AgregarNumero("POS_VALVULA", clase, "POS_VALVULA", v->GetPosicion());
        AgregarNumero("Z_VALVULA", clase, "Z_VALVULA", v->GetCota());
        for (const std::string& c : Consignas(clase))
        {
            AgregarNumero(c, clase, c, v->GetValorVariable(c));
        }
        // Only regulating valves carry a curve row.
        if (const auto* vrc = dynamic_cast<const TValvulaRegulacion*>(v))
        {
            Agregar("Id_Curva", vrc->GetCurva().GetID(), "", TEditorPropiedad::Curva);
        }
    }
    else
    {
        Titulo(clase); // lanza el mensaje del tipo sin ventana
    }
    // Results go after the data rows, so Fila finds the data row first for any shared name.
    AgregarResultados();
}

void TPropiedadesElemento::AgregarResultados()
{
    // Tras un cálculo, los resultados del elemento (en la hora mostrada), sólo
    // para leer, debajo de sus datos: las variables que se pueden mostrar de
    // su clase que no son ya una fila.
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // Without a calculation no result rows are added at all.
    if (!v.GetEstado().IsCalculado())
    {
        return;
    }
    TRed& red = gui.GetRed();
    const bool union_ = clase == "NODO" || clase == "EMBALSE" || clase == "TANQUE";
    const THidraObjeto* e = union_ ? static_cast<const THidraObjeto*>(red.GetUnion(id))
                                   : static_cast<const THidraObjeto*>(red.GetTubo(id));
    const TGenericLista& mostrables = v.GetVariablesMostrables(clase);
    for (int i = 1; i <= mostrables.Count(); ++i)
    {
        const std::string& variable = mostrables.En(i)->GetID();
        // A variable already shown as a data row is not repeated.
        if (Fila(variable) >= 0)
        {
            continue;
        }
        // Con los decimales del mapa y de la tabla de resultados.
        const TVariable& var = v.GetVariable(clase, variable);
        const double x = var.ConvertirDeSI(e->GetValorVariable(variable));
        // Result rows are rounded to the GUI's decimals and keep no exact number.
        Agregar(variable,
                std::isfinite(x) ? FormatearNumero(RedondearDecimales(gui.GetDecimales(), x)) : "",
                var.GetFamilia() == TFamiliaUnidad::Adimensional ? std::string() : var.GetUnidad(),
                TEditorPropiedad::SoloLectura);
    }
}

int TPropiedadesElemento::Fila(const std::string& nombre) const
{
    // Linear search returning the first row with that name, or -1.
    for (std::size_t i = 0; i < filas.size(); ++i)
    {
        if (filas[i].nombre == nombre)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& TPropiedadesElemento::Valor(const std::string& nombre) const
{
    const int f = Fila(nombre);
    if (f < 0)
    {
        throw TExcepcion("[TPropiedadesElemento.Valor]:\nNo hay fila " + nombre);
    }
    return filas[static_cast<std::size_t>(f)].valor;
}

void TPropiedadesElemento::SetValor(int fila, const std::string& texto, const std::string& clave)
{
    // Row 0 (the ID) and out-of-range indexes, including the -1 from an unknown name, are ignored
    // silently.
    if (fila <= 0 || fila >= static_cast<int>(filas.size()))
    {
        return;
    }
    TFilaPropiedad& f = filas[static_cast<std::size_t>(fila)];
    if (f.editor == TEditorPropiedad::SoloLectura)
    {
        return;
    }
    f.valor = texto;
    if (f.editor == TEditorPropiedad::Patron)
    {
        // Pattern rows keep an ID separate from the shown text; an empty key takes the text itself
        // as the ID.
        f.clave = clave.empty() ? texto : clave;
    }
}

void TPropiedadesElemento::SetValor(const std::string& nombre,
                                    const std::string& texto,
                                    const std::string& clave)
{
    SetValor(Fila(nombre), texto, clave);
}

double TPropiedadesElemento::Numero(const std::string& nombre) const
{
    const int f = Fila(nombre);
    if (f >= 0)
    {
        const TFilaPropiedad& fila = filas[static_cast<std::size_t>(f)];
        // With three decimals, 0.123456 shows as "0.123": left untouched it returns 0.123456, and
        // retyped as "0.124" the new text is parsed.
        if (fila.numero && fila.valor == fila.leido)
        {
            return *fila.numero;
        }
    }
    // Valor throws when there is no row with that name, before any parse is tried.
    const std::optional<double> x = IntentarLeerNumero(Valor(nombre));
    if (!x)
    {
        throw TExcepcion("El valor de " + nombre + " no es un número: \"" + Valor(nombre) + "\"");
    }
    return *x;
}

TDatosTubo TPropiedadesElemento::LeerTubo() const
{
    TDatosTubo t;
    t.nodo1 = Valor("NODO1");
    t.nodo2 = Valor("NODO2");
    t.diametro = Numero("DIAMETRO");
    t.longitud = Numero("LONGITUD");
    t.rugosidad = Numero("RUGOSIDAD");
    t.coefMenores = Numero("COEF_MENORES");
    t.estado = Fila("ESTADO") >= 0 ? Valor("ESTADO") : "ABIERTO";
    return t;
}

void TPropiedadesElemento::Aceptar()
{
    TPilaDeshacer& pila = gui.GetDeshacer();
    // Held for the whole of Aceptar, so the MarcarModificada at the end of Escribir does not clear
    // the undo history.
    const TPilaDeshacer::TGrabacion grabacion(pila);
    // A fresh read of the element as it stands in the network, before anything is written.
    auto antes = std::make_shared<const TPropiedadesElemento>(gui, clase, id);
    // Sin ningún valor cambiado no hay nada que escribir: la red y sus
    // resultados siguen como estaban.
    const bool igual =
        std::equal(filas.begin(), filas.end(), antes->filas.begin(), antes->filas.end(),
                   [](const TFilaPropiedad& a, const TFilaPropiedad& b)
                   { return a.nombre == b.nombre && a.valor == b.valor && a.clave == b.clave; });
    if (igual)
    {
        return;
    }
    try
    {
        Escribir();
    }
    catch (...)
    {
        try
        {
            // Puts back what was there before; the original error is then rethrown.
            antes->Escribir();
        }
        catch (...)
        {
            // Lo de antes ya no se puede escribir tal cual (una red de un
            // archivo con valores que hoy se rechazan): queda lo escrito, y
            // el historial ya no corresponde a la red.
            pila.Limpiar();
        }
        throw;
    }
    // Read again after writing, so redo holds the values as the network stored them rather than
    // the typed texts.
    auto despues = std::make_shared<const TPropiedadesElemento>(gui, clase, id);
    // The lambdas share ownership of both snapshots, keeping them alive as long as the action;
    // true marks it as a change to calculation data.
    pila.Registrar({"Propiedades de " + TituloVentana(), [antes] { antes->Escribir(); },
                    [despues] { despues->Escribir(); }, true});
}

void TPropiedadesElemento::Escribir() const
{
    TControladora& f = gui.GetFachada();
    TControlRed& control = f.GetControlRed();
    if (clase == "NODO")
    {
        // Nodes always have a PATRON row from Leer, so the index is not checked here.
        control.UpDateNodo(id, filas[static_cast<std::size_t>(Fila("PATRON"))].clave, Numero("X"),
                           Numero("Y"), Numero("Z"), Numero("DEMANDA_BASE"));
        control.SetValorConvertido("NODO", "TRAZADOR", Numero("TRAZADOR"), id);
        // El coeficiente se escribe en "(Lps)/m^x": 2 queda como 0,002 en SI.
        f.SetUnidad("NODO", "Coeficiente_Emisor", kUnidadEmisor);
        control.SetValorConvertido("NODO", "Coeficiente_Emisor", Numero("Coeficiente_Emisor"), id);
        control.SetValorConvertido("NODO", "Exponente_Emisor", Numero("Exponente_Emisor"), id);
    }
    else if (clase == "EMBALSE")
    {
        control.UpdateEmbalse(id, Numero("X"), Numero("Y"), Numero("Z"), Numero("LGH"),
                              Numero("CONCENTRACION"));
        control.SetValorConvertido("EMBALSE", "TRAZADOR", Numero("TRAZADOR"), id);
    }
    else if (clase == "TANQUE")
    {
        // All ten values are parsed before UpdateTanque, so a bad field stops the write with
        // nothing changed.
        double v[10] = {};
        try
        {
            const char* nombres[] = {"X",
                                     "Y",
                                     "Z",
                                     "LGH",
                                     "CONCENTRACION",
                                     "NIVEL_MAX",
                                     "NIVEL_MIN",
                                     "NIVEL_DESBORDAMIENTO",
                                     "CAUDAL_BASE",
                                     "TRAZADOR"};
            for (int i = 0; i < 10; ++i)
            {
                v[i] = Numero(nombres[i]);
            }
        }
        catch (const std::exception&)
        {
            throw TExcepcion("No se pudieron leer los valores");
        }
        try
        {
            // El caudal base va con la clave de la clase elegida (la de su unidad).
            const std::string tipo = Valor("TIPO");
            control.UpdateTanque(id, tipo, filas[static_cast<std::size_t>(Fila("PATRON"))].clave,
                                 v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            control.SetValorConvertido("TANQUE", "TRAZADOR", v[9], id);
        }
        catch (const std::exception& e)
        {
            // Any failure from the update is reported with the tank's ID and the original message.
            throw TExcepcion("No se pudo actualizar el tanque " + id + "\n" + MensajeDe(e));
        }
    }
    else if (clase == "TUBO")
    {
        const TDatosTubo t = LeerTubo();
        // El coeficiente de Hazen-Williams va primero: fuera de (0, 300] falla
        // sin cambiar nada; si después falla el resto, vuelve el de antes.
        const double antes = gui.GetRed().GetTubo(id)->GetCoeficienteHW();
        control.SetValorConvertido("TUBO", "COEFICIENTE_HW", Numero("COEFICIENTE_HW"), id);
        try
        {
            control.UpDateTubo(id, false, t.nodo1, t.nodo2, t.diametro, t.longitud, t.rugosidad,
                               t.coefMenores, t.estado);
        }
        catch (...)
        {
            // Restores the coefficient written just before, so a failed update leaves the pipe as
            // it was.
            gui.GetRed().GetTubo(id)->SetCoeficienteHW(antes);
            throw;
        }
    }
    else if (clase == "BOMBA")
    {
        const TDatosTubo t = LeerTubo();
        TPuntosBomba p;
        p.h1 = Numero("H1");
        p.h2 = Numero("H2");
        p.h3 = Numero("H3");
        p.q1 = Numero("Q1");
        p.q2 = Numero("Q2");
        p.q3 = Numero("Q3");
        p.potencia = Numero("POTENCIA");
        control.UpDateBomba(id, t, p);
    }
    else if (EsCodigoValvula(clase))
    {
        const TDatosTubo t = LeerTubo();
        const double posicion = Numero("POS_VALVULA");
        const double cota = Numero("Z_VALVULA");
        // Check valves skip the position test.
        if (clase != "CHEQUE")
        {
            // Posición y longitud pueden estar en unidades distintas: se comparan en SI.
            const TControlVariable& r = f.GetControlVariable();
            const double p = r.ConvertirASI(clase, "POS_VALVULA", posicion);
            const double l = r.ConvertirASI(clase, "LONGITUD", t.longitud);
            // Negated so that NaN also fails; the message shows the length in the units it was
            // typed in.
            if (!(p >= 0.0 && p <= l))
            {
                throw TExcepcion("La posición de la válvula debe estar entre 0 y "
                                 + FormatearNumero(t.longitud));
            }
        }
        if (clase == "VRP")
        {
            control.UpdateValvulaVRP(id, t, posicion, cota, Numero("P_OBJETIVO"));
        }
        else if (clase == "VCC")
        {
            control.UpdateValvulaVCC(id, t, posicion, cota, Numero("Q_OBJETIVO"));
        }
        else if (clase == "VPG")
        {
            control.UpdateValvulaVPG(id, t, posicion, cota, Numero("ALPHA"), Numero("BETA"),
                                     Numero("GAMMA"));
        }
        else if (clase == "VRC")
        {
            control.UpdateValvulaVRC(id, t, posicion, cota, Valor("Id_Curva"),
                                     Numero("% APERTURA"));
        }
        else if (clase == "VBP")
        {
            control.UpdateValvulaVBP(id, t, posicion, cota, Numero("CAIDA_PRESION"));
        }
        else if (clase == "VSP")
        {
            control.UpdateValvulaVSP(id, t, posicion, cota, Numero("P_OBJETIVO"));
        }
        else
        {
            control.UpDateValvula(id, t, posicion, cota);
        }
    }
    // Reached only when every write succeeded; any throw above skips it.
    gui.MarcarModificada();
}

void TPropiedadesElemento::Trazar()
{
    // Accepting first makes the trace run on the values just edited; the map then shows TRAZADOR
    // for nodes and reservoirs.
    Aceptar();
    gui.GetFachada().CalcularTrazadorDesde(id);
    gui.SetNodoProp("TRAZADOR");
    gui.SetEmbalseProp("TRAZADOR");
}

std::string TPropiedadesElemento::Procedencia()
{
    Aceptar();
    return gui.GetFachada().ReporteProcedencia(id);
}

std::string TPropiedadesElemento::Ruta()
{
    Aceptar();
    const std::vector<std::string> camino = gui.GetFachada().GetCaminoMaximoCaudal(id);
    // The path is listed in reverse after a count: ["A", "B"] gives "Num = 2\nB\nA".
    std::string texto = "Num = " + std::to_string(camino.size());
    for (auto it = camino.rbegin(); it != camino.rend(); ++it)
    {
        texto += "\n" + *it;
    }
    return texto;
}

void TPropiedadesElemento::BackTrace()
{
    Aceptar();
    gui.GetFachada().CalcularTrazadorInverso(id);
    gui.SetNodoProp("TRAZADOR");
    gui.SetEmbalseProp("TRAZADOR");
}

TCurvaBombaGrafica TPropiedadesElemento::CurvaBomba() const
{
    TCurvaBombaGrafica c;
    const char* hs[] = {"H1", "H2", "H3"};
    const char* qs[] = {"Q1", "Q2", "Q3"};
    for (int i = 0; i < 3; ++i)
    {
        // Reads the texts as typed, in display units, not the exact stored numbers.
        const std::optional<double> h = IntentarLeerNumero(Valor(hs[i]));
        const std::optional<double> q = IntentarLeerNumero(Valor(qs[i]));
        // Un punto falta cuando no se lee o cuando su caudal y su cabeza son 0;
        // el de caudal 0 y cabeza no nula es el de cierre, y vale.
        if (!h || !q || (*h == 0.0 && *q == 0.0))
        {
            // One missing point drops all of them, and the result returns without touching
            // faltanPuntos.
            c.puntos.clear();
            return c;
        }
        c.puntos.push_back({*q, *h});
    }
    c.faltanPuntos = false;
    const auto [mn, mx] = std::minmax_element(c.puntos.begin(), c.puntos.end(),
                                              [](const TPuntoGrafica& a, const TPuntoGrafica& b)
                                              { return a.x < b.x; });
    c.qMin = mn->x;
    c.qMax = mx->x;
    // Three flows of 5 give an axis from 4 to 6.
    if (!(c.qMax > c.qMin))
    {
        // Tres caudales iguales: un eje de ancho 2 alrededor, nunca de paso 0.
        c.qMin -= 1.0;
        c.qMax += 1.0;
    }
    // A fifth of the range rounded to two decimals; a range of 0.01 gives 0.002, which rounds to
    // 0, so the unrounded step is used instead.
    c.paso = RedondearDecimales(2, (c.qMax - c.qMin) / 5.0);
    if (!(c.paso > 0.0))
    {
        c.paso = (c.qMax - c.qMin) / 5.0;
    }
    c.curva = CurvaCalculo(c.puntos);
    return c;
}

std::vector<TPuntoGrafica>
TPropiedadesElemento::CurvaCalculo(const std::vector<TPuntoGrafica>& puntos) const
{
    const TBomba* real = gui.GetRed().GetTubo(id)->ComoBomba();
    const TControlVariable& v = gui.GetFachada().GetControlVariable();
    // A power pump, a missing pump or anything but three points gives no curve line.
    if (real == nullptr || real->EsDePotencia() || puntos.size() != 3)
    {
        return {};
    }
    // Una copia de la bomba, entre dos uniones propias, con los puntos de la
    // ventana: la curva es la que le daría "Aceptar" (la del archivo si los
    // puntos son los suyos, si no la parábola por ellos).
    TGrafo grafo{TListaOrdenadaFactory::GetInstance()};
    for (const TUnion* u : {real->GetUnionIni(), real->GetUnionFin()})
    {
        grafo.AddUnion(std::make_unique<TNodo>(u->GetID(), &grafo, 0.0, 0.0, 0.0));
    }
    std::unique_ptr<TTubo> copia = real->Clonar(id, grafo);
    TBomba* b = copia->ComoBomba();
    grafo.AddArco(std::move(copia));
    // Heads and flows interleaved in SI: h1, q1, h2, q2, h3, q3, the order SetPuntos and
    // MismosPuntos take.
    double si[6];
    for (std::size_t i = 0; i < 3; ++i)
    {
        const std::string k = std::to_string(i + 1);
        si[2 * i] = v.ConvertirASI("BOMBA", "H" + k, puntos[i].y);
        si[2 * i + 1] = v.ConvertirASI("BOMBA", "Q" + k, puntos[i].x);
    }
    // The curve is drawn at least up to the largest flow among the points.
    double qFin = std::max({si[1], si[3], si[5]});
    try
    {
        // Speed 1 gives the curve at nominal speed.
        b->SetVelocidad(1.0);
        // The pump's own curve is kept only when it is not a parabola and its points equal the
        // ones shown; otherwise a parabola through the shown points is fitted.
        if (b->GetForma() == TBomba::TFormaCurva::Parabola
            || !b->MismosPuntos(si[0], si[1], si[2], si[3], si[4], si[5]))
        {
            b->SetCurva(TBomba::TFormaCurva::Parabola, {});
            b->SetPuntos(si[0], si[1], si[2], si[3], si[4], si[5]);
            b->CalcularCoeficientes();
        }
        else
        {
            for (const auto& [q, h] : b->GetPuntosCurva())
            {
                qFin = std::max(qFin, q);
            }
        }
    }
    catch (const std::exception&)
    {
        return {}; // los puntos no dan una curva: sólo se ven los puntos
    }
    // The sampled range reaches 10% beyond the largest flow.
    qFin *= 1.1;
    if (!(qFin > 0.0) || !std::isfinite(qFin))
    {
        return {};
    }
    // 61 samples, from flow 0 to qFin inclusive.
    constexpr int kMuestras = 60;
    std::vector<TPuntoGrafica> r;
    double qAnterior = 0.0;
    double hAnterior = 0.0;
    for (int k = 0; k <= kMuestras; ++k)
    {
        const double q = qFin * k / kMuestras;
        const double h = b->Altura(q);
        if (!std::isfinite(h))
        {
            break;
        }
        if (h < 0.0)
        {
            // Termina donde la altura llega a 0.
            if (k > 0)
            {
                // Linear interpolation of the zero crossing: h = 2 at q = 10 and h = -2 at q = 12
                // give q0 = 10 + 2 × 2 / 4 = 11.
                const double q0 = qAnterior + (q - qAnterior) * hAnterior / (hAnterior - h);
                // Every flow is shown with Q1's unit and every head with H1's.
                r.push_back({v.ConvertirDeSI("BOMBA", "Q1", q0), 0.0});
            }
            break;
        }
        r.push_back({v.ConvertirDeSI("BOMBA", "Q1", q), v.ConvertirDeSI("BOMBA", "H1", h)});
        qAnterior = q;
        hAnterior = h;
    }
    return r;
}

std::vector<std::pair<std::string, std::string>> TPropiedadesElemento::Patrones() const
{
    const TPatrones& p = gui.GetFachada().GetControlRed().GetPatrones();
    std::vector<std::pair<std::string, std::string>> r;
    for (int i = 1; i <= p.Count(); ++i)
    {
        // Pairs of description and ID, in the list's 1-based order.
        r.emplace_back(p.GetPatronEn(i).GetDescripcion(), p.GetPatronEn(i).GetID());
    }
    return r;
}

std::vector<std::string> TPropiedadesElemento::Curvas() const
{
    const TGenericLista& c = gui.GetFachada().GetControlRed().GetCurvas();
    std::vector<std::string> r;
    for (int i = 1; i <= c.Count(); ++i)
    {
        r.push_back(c.En(i)->GetID());
    }
    return r;
}

double TPropiedadesElemento::LongitudDibujada() const
{
    TControlRed& control = gui.GetFachada().GetControlRed();
    // The length is taken from the control by the pipe's position and shown in the LONGITUD unit
    // of the class TipoTubo returns.
    const double si = control.GetLongitudTubo(gui.GetRed().GetPosicionTubo(id));
    return gui.GetFachada().GetControlVariable().ConvertirDeSI(TipoTubo(), "LONGITUD", si);
}
