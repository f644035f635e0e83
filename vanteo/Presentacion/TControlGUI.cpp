/*
 * Interface-side operations over the TControladora facade. They cover the view axes and the pixel,
 * map-unit and SI transforms, drawing the network and an optional surface, opening, saving,
 * importing and exporting, calculations with collected messages, click hit-tests, moving unions
 * and vertices with undo, ID generation, legends and the finder marker. State shared across
 * methods includes ajustes, ejes, modelo, deshacer, modificada, archivo and the fields of a
 * drawing in progress. Most changes end in DibujarRed, or in a canvas repaint when a lienzo is
 * attached. Edits go through MarcarModificada, which discards results and clears undo history
 * unless the stack is recording.
 */
#include "Presentacion/TControlGUI.h"

#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/OrdenID.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TGenericLista.h"
#include "Comun/TProgreso.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TControlRed.h"
#include "Logica/TFuente.h"
#include "Logica/TGrupo.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Mapa/Geometria.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TLienzoMapa.h"
#include "Presentacion/TPreguntas.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TArco.h"
#include "Vertice/TUnion.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
constexpr const char* kUnidad = "Presentacion/TControlGUI";
// Incoming messages are matched against this prefix to count non-convergence warnings.
constexpr const char* kNoConvergio = "El cálculo hidráulico no convergió";

// Tras cerrar o reemplazar una red: la memoria que queda libre en el montón
// vuelve al sistema (glibc la guarda para el proceso si no se le pide).
void DevolverMemoriaLibre()
{
#if defined(__GLIBC__)
    // On glibc this hands free heap back to the system; on other platforms the function does
    // nothing.
    malloc_trim(0);
#endif
}

using Reloj = std::chrono::steady_clock;

long long Milisegundos(Reloj::time_point desde)
{
    // Elapsed milliseconds on the steady clock, which is unaffected by changes to the wall clock.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - desde).count();
}

// Guarda los mensajes de una corrida para mostrarlos juntos al final; de los
// avisos de no convergencia del calculador se queda con la hora del paso (el
// texto del progreso en ese momento). Los mensajes pueden llegar desde el hilo
// de la corrida.
class TNotificadorCorrida : public TNotificador
{
public:
    explicit TNotificadorCorrida(const TProgreso* progreso_)
        : progreso(progreso_)
    {
    }

    void Notificar(TTipoMensaje, const std::string& texto) override
    {
        // The lock covers all three fields while messages may arrive from the run thread. Callers
        // read the fields only after the calculation has returned.
        const std::lock_guard<std::mutex> cierre(mutex);
        if (texto.rfind(kNoConvergio, 0) == 0)
        {
            ++noConvergidos;
            if (progreso != nullptr)
            {
                std::string hora = progreso->GetTexto();
                // A progress text of "Hora 03:00" is stored as "03:00". The same hour reported
                // several times in a row is stored once.
                if (hora.rfind("Hora ", 0) == 0)
                {
                    hora.erase(0, 5);
                }
                if (!hora.empty() && (pasos.empty() || pasos.back() != hora))
                {
                    pasos.push_back(hora);
                }
            }
            // Non-convergence messages are counted but never added to otros.
            return;
        }
        otros.push_back(texto);
    }

    int noConvergidos = 0;
    std::vector<std::string> pasos;
    std::vector<std::string> otros;

private:
    const TProgreso* progreso;
    std::mutex mutex;
};

std::string Unir(const std::vector<std::string>& partes, const std::string& separador)
{
    std::string r;
    for (std::size_t i = 0; i < partes.size(); ++i)
    {
        // For example, {"a", "b"} with ", " gives "a, b", and an empty vector gives "".
        r += (i == 0 ? "" : separador) + partes[i];
    }
    return r;
}

const char* kAvisoUnidades = "\n\nADVERTENCIA: Verifique las unidades de las variables.";

// Corre calculo() con sus mensajes en registro y devuelve lo que devuelve. Si
// falla, los avisos recogidos pasan al notificador de antes y el error sigue.
template <class FCalculo> int CorrerConRegistro(TNotificadorCorrida& registro, FCalculo calculo)
{
    TNotificador& anterior = Notificador();
    // The previous notifier is captured before the temporary redirection, so that warnings can be
    // forwarded to it on failure.
    const TNotificadorTemporal temporal(registro);
    try
    {
        return calculo();
    }
    catch (...)
    {
        // Only the ordinary messages are forwarded. Non-convergence counts and hours are dropped.
        for (const std::string& m : registro.otros)
        {
            anterior.Notificar(TTipoMensaje::Aviso, m);
        }
        throw;
    }
}
} // namespace

TControlGUI& TControlGUI::GetInstance()
{
    // Built on first use from the facade and ID-generator singletons, and shared by all later
    // calls.
    static TControlGUI instancia(TControladora::GetInstance(), TGeneradorIDs::GetInstance());
    return instancia;
}

TControlGUI::TControlGUI(TControladora& fachada_, TGeneradorIDs& ids_)
    : fachada(fachada_)
    , ids(ids_)
{
}

TRed& TControlGUI::GetRed() const
{
    return fachada.GetControlRed().GetRedActual();
}

// ---- Lienzo, ajustes y ejes ----

void TControlGUI::SetPropiedadesGraficas(int tamanoNodo,
                                         int altoFlecha,
                                         int anchoFlecha,
                                         int grosorTubo)
{
    // All four values are checked before any assignment, so a failed call leaves ajustes
    // unchanged.
    if (tamanoNodo <= 0)
    {
        throw TExcepcion("El tamaño de los Nodos debe ser mayor a 0");
    }
    if (altoFlecha <= 0)
    {
        throw TExcepcion("El alto de las felchas debe ser mayor a 0");
    }
    if (anchoFlecha <= 0)
    {
        throw TExcepcion("El ancho de las flechas debe ser mayor a 0");
    }
    if (grosorTubo <= 0)
    {
        throw TExcepcion("El grosor de los tubos debe ser mayor a 0");
    }
    ajustes.tamanoNodo = tamanoNodo;
    ajustes.altoFlecha = altoFlecha;
    ajustes.anchoFlecha = anchoFlecha;
    ajustes.grosorTubo = grosorTubo;
}

TEjesMapa& TControlGUI::GetEjes()
{
    if (lienzo != nullptr)
    {
        // Keeps the axes' pixel size in step with the canvas each time the axes are requested.
        ejes.SetTamano(lienzo->GetAncho(), lienzo->GetAlto());
    }
    return ejes;
}

TExtension TControlGUI::RangoAutomatico() const
{
    TExtension r = fachada.GetExtension();
    // A network with no width or height, such as an empty one or a single union, is widened with
    // the view extension corners so the range has an area.
    if (r.Ancho() == 0.0 || r.Alto() == 0.0)
    {
        const TExtension& v = ajustes.extensionVista;
        r.Incluir(v.xMin, v.yMin);
        r.Incluir(v.xMax, v.yMax);
    }
    return r;
}

void TControlGUI::AjustarEjes()
{
    mantenerProporcion = false;
    GetEjes().SetAutomatico(RangoAutomatico());
}

void TControlGUI::MantenerProporcion()
{
    mantenerProporcion = true;
    GetEjes().MantenerProporcion();
}

void TControlGUI::SetExtensionVista(const TExtension& extension)
{
    // Order: set the range, store it in ajustes, then restore the aspect ratio if that lock is on.
    GetEjes().SetRango(extension);
    ajustes.extensionVista = extension;
    if (mantenerProporcion)
    {
        ejes.MantenerProporcion();
    }
}

TTransformacion TControlGUI::GetTransformacion() const
{
    if (lienzo != nullptr)
    {
        ejes.SetTamano(lienzo->GetAncho(), lienzo->GetAlto());
    }
    return ejes.GetTransformacion();
}

TTransformacion TControlGUI::GetTransformacionSI() const
{
    // Las unidades de longitud son proporcionales: x_mapa = f · x_SI + o.
    const TControlVariable& v = fachada.GetControlVariable();
    // Composing the two maps gives pixel = t.escala·(f·xSI + o) + d, which is t.escala·f·xSI +
    // (t.escala·o + d). For example, with f = 0.001 and o = 0, the scale becomes t.escalaX·0.001
    // and the offset is unchanged.
    const double ox = v.ConvertirDeSI("UNION", "X", 0.0);
    const double fx = v.ConvertirDeSI("UNION", "X", 1.0) - ox;
    const double oy = v.ConvertirDeSI("UNION", "Y", 0.0);
    const double fy = v.ConvertirDeSI("UNION", "Y", 1.0) - oy;
    const TTransformacion t = GetTransformacion();
    TTransformacion si;
    si.escalaX = t.escalaX * fx;
    si.desplazamientoX = t.escalaX * ox + t.desplazamientoX;
    si.escalaY = t.escalaY * fy;
    si.desplazamientoY = t.escalaY * oy + t.desplazamientoY;
    return si;
}

TPuntoVista TControlGUI::AMapa(TPuntoVista pixel) const
{
    return GetTransformacion().AMundo(pixel);
}

std::vector<TPuntoVista> TControlGUI::GetPuntosExtension() const
{
    const TExtension r = fachada.GetExtension();
    // The points are shown only when the network has no area, the same case in which
    // RangoAutomatico adds them.
    if (r.Ancho() != 0.0 && r.Alto() != 0.0)
    {
        return {};
    }
    const TExtension& v = ajustes.extensionVista;
    return {{v.xMin, v.yMin}, {v.xMax, v.yMax}};
}

// ---- Dibujo ----

void TControlGUI::DibujarRed()
{
    try
    {
        const TControlGrupo& grupos = fachada.GetControlGrupo();
        // Null when there is no special group; nothing is highlighted in that case.
        const TGrupo* especial =
            grupos.ExisteGrupo("GRUPO_ESPECIAL") ? &grupos.GetGrupo("GRUPO_ESPECIAL") : nullptr;
        modelo.Actualizar(
            GetRed(), fachada.GetControlVariable(), ajustes, GetDecimales(),
            [this](double t) { return fachada.GetColor(t); }, especial);
        GetEjes().ActualizarAutomatico(RangoAutomatico());
    }
    catch (...)
    {
        // The failure is rethrown with a label, so the surface step and the repaint are skipped.
        RelanzarConEtiqueta("No se pudo dibujar la red");
    }
    // La superficie no impide dibujar la red: su fallo se avisa aparte.
    superficie.reset();
    const TExtension r = fachada.GetExtension();
    // A surface is computed only when enabled and when the network has an area.
    if (ajustes.superficie && r.Ancho() != 0.0 && r.Alto() != 0.0)
    {
        try
        {
            TAjustesSuperficie a;
            a.niveles = ajustes.nivelesContorno;
            a.intervalosX = ajustes.intervalosX;
            a.intervalosY = ajustes.intervalosY;
            a.transparencia = ajustes.transparencia;
            a.colorInicio = ajustes.colorInicio;
            a.colorMedio = ajustes.colorMedio;
            a.colorFin = ajustes.colorFin;
            superficie = fachada.CalcularSuperficie(
                fachada.GetControlVariable().GetVariableActual("NODO"), a);
        }
        catch (const std::exception& e)
        {
            // A surface error is reported through the notifier, and the repaint still happens.
            Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        }
    }
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

TPlanDibujo TControlGUI::Plan() const
{
    TVista vista;
    // The model plans in SI coordinates, so it receives the SI transform.
    vista.transformacion = GetTransformacionSI();
    vista.ancho = ejes.GetAncho();
    vista.alto = ejes.GetAlto();
    TPlanDibujo plan = modelo.Plan(GetRed(), vista, ajustes);
    const std::vector<TPuntoVista> puntos = GetPuntosBorrador();
    // Consecutive draft points become segments: n points give n − 1 segments, and 0 or 1 point
    // gives none.
    for (std::size_t i = 1; i < puntos.size(); ++i)
    {
        plan.borrador.push_back({float(puntos[i - 1].x), float(puntos[i - 1].y), float(puntos[i].x),
                                 float(puntos[i].y)});
    }
    return plan;
}

std::vector<TPuntoVista> TControlGUI::GetPuntosBorrador() const
{
    std::vector<TPuntoVista> puntos;
    if (!Dibujando())
    {
        return puntos;
    }
    const TTransformacion t = GetTransformacion();
    // A zone polygon being built takes precedence over a tube draft. Its vertices and the pending
    // points are in map units and use t. The start union is in SI and goes through the SI
    // transform.
    if (!constructorPoligono.GetVertices().empty())
    {
        for (const TVerticeVO& v : constructorPoligono.GetVertices())
        {
            puntos.push_back(t.AVista(v.GetX(), v.GetY()));
        }
        return puntos;
    }
    // The start union may no longer exist, so it is checked before use.
    if (GetRed().GetGrafo().ExisteUnion(edicion.extremo1))
    {
        const TUnion* u = GetRed().GetUnion(edicion.extremo1);
        puntos.push_back(GetTransformacionSI().AVista(u->GetX(), u->GetY()));
    }
    for (const TVerticeVO& v : pendientes)
    {
        puntos.push_back(t.AVista(v.GetX(), v.GetY()));
    }
    return puntos;
}

// ---- Red, archivos ----

void TControlGUI::NuevaRed()
{
    fachada.NuevaRed();
    // The facade resets first. The drawing model, zone polygon, ID counters, file name and history
    // follow, and then a redraw on the empty network.
    modelo.Liberar();
    poligonoCerrado.reset();
    ids.Reiniciar();
    archivo.clear();
    modificada = false;
    deshacer.Limpiar();
    EmpezarDibujo();
    DibujarRed();
    DevolverMemoriaLibre();
}

void TControlGUI::AjustarVistaALaRed()
{
    const TExtension r = fachada.GetExtension();
    if (r.EsFinita())
    {
        ajustes.extensionVista = TEjesMapa::Ensanchar(r);
    }
    mantenerProporcion = false;
    GetEjes().SetAutomatico(RangoAutomatico());
}

void TControlGUI::Abrir(const std::string& nombre)
{
    try
    {
        // La fachada lee aparte: un fallo deja la red en pantalla como estaba.
        fachada.LoadFromTextFile(nombre);
    }
    catch (...)
    {
        // On failure the file name is cleared, so a later Guardar asks for a name through
        // GuardarComo.
        modelo.Invalidar();
        archivo.clear();
        RelanzarConEtiqueta("No se pudo abrir el archivo ", "");
    }
    // From here on the load has succeeded: state is reset, units are adapted to the network, and
    // the view is fitted before drawing.
    modelo.Liberar();
    DevolverMemoriaLibre();
    poligonoCerrado.reset();
    ids.Reiniciar();
    archivo = nombre;
    modificada = false;
    deshacer.Limpiar();
    UnidadesSegunLaRed();
    EmpezarDibujo();
    AjustarVistaALaRed();
    DibujarRed();
}

std::string TControlGUI::GetTitulo() const
{
    if (archivo.empty())
    {
        return kTitulo;
    }
    // Both kinds of path separator are handled, and only the last component goes into the title.
    const std::size_t barra = archivo.find_last_of("/\\");
    return std::string(kTitulo) + " - "
           + (barra == std::string::npos ? archivo : archivo.substr(barra + 1));
}

std::string TControlGUI::ConExtension(const std::string& nombre, const std::string& extension)
{
    if (nombre.empty())
    {
        return nombre;
    }
    const std::size_t punto = nombre.rfind('.');
    const std::string ultima = punto == std::string::npos ? nombre : nombre.substr(punto + 1);
    // For example, ("red", "vnt") gives "red.vnt", "red.vnt" is returned unchanged, and "red.inp"
    // becomes "red.inp.vnt". The comparison is case-sensitive, and an empty name stays empty.
    return ultima == extension ? nombre : nombre + "." + extension;
}

void TControlGUI::GuardarEn(const std::string& nombre)
{
    fachada.SaveToTextFile(nombre);
    // archivo and modificada change only once the save has returned without throwing.
    archivo = nombre;
    modificada = false;
}

bool TControlGUI::Guardar(TPreguntas& preguntas)
{
    if (!archivo.empty())
    {
        GuardarEn(archivo);
        return true;
    }
    return GuardarComo(preguntas);
}

bool TControlGUI::GuardarComo(TPreguntas& preguntas)
{
    const auto nombre = preguntas.ArchivoGuardar("Guardar Red", kFiltroVNT);
    // A cancelled or empty name returns false and nothing is saved.
    if (!nombre || nombre->empty())
    {
        return false;
    }
    // Uses ConExtension with its default extension.
    GuardarEn(ConExtension(*nombre));
    return true;
}

bool TControlGUI::PermiteDescartar(TPreguntas& preguntas)
{
    if (!modificada)
    {
        return true;
    }
    const auto guardar =
        preguntas.SiNoCancelar(kTitulo, "La red tiene cambios sin guardar.\n¿Desea guardarlos?");
    // No answer, meaning cancel, gives false. "No" allows the discard. "Yes" allows it only if the
    // save completes, and a cancelled save dialog returns false.
    if (!guardar)
    {
        return false;
    }
    return !*guardar || Guardar(preguntas);
}

std::string TControlGUI::FiltroFuente(TFuenteDatos fuente)
{
    switch (fuente)
    {
        case TFuenteDatos::INP:
            return "Archivos de EPANET (*.inp)";
        case TFuenteDatos::Access:
            return "Archivos de Base de Datos ACCESS(*.mdb)";
        case TFuenteDatos::InterBase:
            return "Archivos de Base de Datos InterBase(*.gdb)";
    }
    // Reached only for a value outside the listed cases; the result is then empty.
    return {};
}

std::string TControlGUI::ExtensionFuente(TFuenteDatos fuente)
{
    switch (fuente)
    {
        case TFuenteDatos::INP:
            return "inp";
        case TFuenteDatos::Access:
            return "mdb";
        case TFuenteDatos::InterBase:
            return "gdb";
    }
    return {};
}

void TControlGUI::Importar(TFuenteDatos fuente,
                           const std::string& nombre,
                           const std::string& usuario,
                           const std::string& clave)
{
    // Salga bien o mal, la red ya no es la del archivo actual.
    archivo.clear();
    // History and the drawing model are reset before the attempt, so even a failed import leaves
    // them cleared.
    deshacer.Limpiar();
    modelo.Invalidar();
    try
    {
        switch (fuente)
        {
            case TFuenteDatos::INP:
                fachada.ImportarINP(nombre);
                break;
            case TFuenteDatos::Access:
                fachada.AbrirAccess(nombre, usuario, clave);
                break;
            case TFuenteDatos::InterBase:
                fachada.AbrirInterBase(nombre, usuario, clave);
                break;
        }
    }
    catch (...)
    {
        // Rethrows with a label. The rest of the method is skipped, so modificada and the ID
        // counters stay as they were.
        RelanzarConEtiqueta("[TForImportar.SeleccionarFuenteDeDatos]");
    }
    modelo.Liberar();
    DevolverMemoriaLibre();
    ids.Reiniciar();
    modificada = false;
    UnidadesSegunLaRed();
    EmpezarDibujo();
    // Only an INP import refits the view; database sources keep the current view.
    if (fuente == TFuenteDatos::INP)
    {
        AjustarVistaALaRed();
    }
    DibujarRed();
}

void TControlGUI::Exportar(TFuenteDatos fuente,
                           const std::string& nombre,
                           const std::string& usuario,
                           const std::string& clave)
{
    try
    {
        const std::string destino = ConExtension(nombre, ExtensionFuente(fuente));
        switch (fuente)
        {
            case TFuenteDatos::INP:
                fachada.ExportarINP(destino);
                break;
            case TFuenteDatos::Access:
                fachada.SalvarAccess(destino, usuario, clave);
                break;
            case TFuenteDatos::InterBase:
                fachada.SalvarInterBase(destino, usuario, clave);
                break;
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TForImportar.SeleccionarFuenteDeDatos]");
    }
}

// ---- Variables, unidades, decimales, textos ----

void TControlGUI::SetNodoProp(const std::string& variable)
{
    fachada.GetControlRed().SetNodoProp(variable);
}

void TControlGUI::SetEmbalseProp(const std::string& variable)
{
    fachada.GetControlRed().SetVariableEmbalses(variable);
}

void TControlGUI::SetTuboProp(const std::string& variable)
{
    // Only the tube variable is validated here; node and reservoir variables go straight to the
    // network control.
    Asegurar(fachada.GetControlVariable().ExisteVariable("TUBO", variable),
             "[TControlGUI.SetTuboProp]:" + variable + " NO es una variable valida para los Tubos",
             kUnidad);
    fachada.GetControlRed().SetTuboProp(variable);
}

int TControlGUI::GetDecimales() const
{
    return fachada.GetControlRed().GetDecimales();
}

void TControlGUI::AumentarDecimales()
{
    const int d = GetDecimales();
    // Together with DisminuirDecimales this keeps the count between 1 and 11.
    if (d <= 10)
    {
        fachada.GetControlRed().SetDecimales(d + 1);
    }
}

void TControlGUI::DisminuirDecimales()
{
    const int d = GetDecimales();
    if (d > 1)
    {
        fachada.GetControlRed().SetDecimales(d - 1);
    }
}

std::string TControlGUI::GetTextoVariables() const
{
    const TControlVariable& v = fachada.GetControlVariable();
    std::vector<std::string> partes;
    for (const char* tipo : {"NODO", "EMBALSE", "TUBO"})
    {
        const std::string& variable = v.GetVariableActual(tipo);
        // Each part reads like "NODO.PRESION(M.C.A.)", and the parts are joined with "  ::  ".
        partes.push_back(std::string(tipo) + "." + variable + "(" + v.GetUnidad(tipo, variable)
                         + ")");
    }
    return Unir(partes, "  ::  ");
}

std::string TControlGUI::GetTextoTiempo() const
{
    const std::vector<std::string> horas = GetTiempos();
    const int paso = GetPasoActual();
    // A step out of range, or a single "00:00" entry without a dynamic run, gives "00:00".
    if (paso >= 0 && paso < static_cast<int>(horas.size()))
    {
        return horas[static_cast<std::size_t>(paso)];
    }
    return "00:00";
}

std::string TControlGUI::GetTextoPosicion(TPuntoVista pixel) const
{
    const TPuntoVista m = AMapa(pixel);
    const auto texto = [](double x)
    {
        // Non-finite coordinates are shown empty; finite ones are rounded to 2 decimals.
        return std::isfinite(x) ? FormatearNumero(RedondearDecimales(2, x)) : std::string();
    };
    return "[X = " + texto(m.x) + " , Y = " + texto(m.y) + "]";
}

TEstadoBotones TControlGUI::GetEstadoBotones() const
{
    const TControlEstado& e = fachada.GetControlVariable().GetEstado();
    TEstadoBotones b;
    // Quality, age and results are enabled after any calculation. Time steps are enabled only
    // after a dynamic one.
    b.calidad = b.edad = b.resultados = e.IsCalculado();
    b.tiempos = e.IsCalculado() && e.IsDinamico();
    return b;
}

std::optional<std::string> TControlGUI::GetAvisoTabla() const
{
    if (GetEstadoBotones().resultados)
    {
        return std::nullopt;
    }
    return "Hay que calcular la Hidráulica de la red para ver los resultados";
}

void TControlGUI::SeleccionarElementos(const std::string& tipo,
                                       const std::string& variable,
                                       const std::string& unidad,
                                       const std::string& operador,
                                       double a,
                                       double b)
{
    // NaN and infinities are rejected first, and "ENTRE" also requires a ≤ b.
    if (!std::isfinite(a) || !std::isfinite(b))
    {
        throw TExcepcion("[TControlGUI.SeleccionarElementos]:\nLos valores deben ser números");
    }
    if (operador == "ENTRE" && a > b)
    {
        throw TExcepcion("El parámetro B debe ser Mayor o igual al parámetro A:\nA = "
                         + FormatearNumero(a) + "\nB = " + FormatearNumero(b));
    }
    // Any type other than NODO or EMBALSE goes to SetTuboProp, which validates it.
    if (tipo == "NODO")
    {
        SetNodoProp(variable);
    }
    else if (tipo == "EMBALSE")
    {
        SetEmbalseProp(variable);
    }
    else
    {
        SetTuboProp(variable);
    }
    // The unit is set before conversion, so a and b are read in that unit and then converted to
    // SI.
    if (!unidad.empty())
    {
        fachada.SetUnidad(tipo, variable, unidad);
    }
    const TControlVariable& v = fachada.GetControlVariable();
    fachada.GetControlGrupo().NewGrupoEspecial("", v.ConvertirASI(tipo, variable, a),
                                               v.ConvertirASI(tipo, variable, b), variable, tipo,
                                               operador);
    // Turns on the red highlighting of the special group that was just created.
    ajustes.resaltarEspecial = true;
}

// ---- Cálculos ----

TResultadoCalculo TControlGUI::CalcularEstatico(TProgreso* progreso)
{
    TNotificadorCorrida registro(nullptr);
    const auto inicio = Reloj::now();
    const int n = CorrerConRegistro(registro, [this, progreso]
                                    { return fachada.CalcularEstatico(progreso); });
    const long long ms = Milisegundos(inicio);
    TResultadoCalculo r;
    r.avisos = registro.otros;
    // A count of zero returns only the units warning, together with the collected notices.
    if (n == 0)
    {
        r.tipo = TTipoMensaje::Aviso;
        r.texto = kAvisoUnidades;
        return r;
    }
    const std::string cifras = "Iteraciones = " + std::to_string(n)
                               + "\nTiempo de Cálculo = " + std::to_string(ms) + " ms";
    // Static runs judge convergence by the facade's flag; dynamic runs judge it by the collected
    // warnings.
    if (fachada.GetConvergio())
    {
        r.texto = "CALCULO EXITOSO\n" + cifras;
    }
    else
    {
        r.tipo = TTipoMensaje::Aviso;
        r.texto = "ADVERTENCIA: El cálculo no convergió; se muestran los resultados de la "
                  "última iteración\n"
                  + cifras;
    }
    return r;
}

std::optional<std::string> TControlGUI::MarcarUnionesDesconectadas()
{
    // Desde las fuentes por todos los tubos, abiertos o cerrados, como la
    // comprobación de la red.
    const TRed& red = GetRed();
    // The walk starts from every TFuente and crosses only arcs that are TTubo. Unions reachable
    // only through other arcs therefore count as disconnected.
    const std::vector<TUnion*>& uniones = red.GetGrafo().Uniones();
    std::unordered_set<const TUnion*> alcanzadas;
    alcanzadas.reserve(uniones.size());
    std::vector<const TUnion*> porVisitar;
    for (const TUnion* u : uniones)
    {
        // The second field of insert prevents queuing a union twice.
        if (dynamic_cast<const TFuente*>(u) != nullptr && alcanzadas.insert(u).second)
        {
            porVisitar.push_back(u);
        }
    }
    while (!porVisitar.empty())
    {
        const TUnion* u = porVisitar.back();
        porVisitar.pop_back();
        for (const TArco* a : u->GetListaArcos())
        {
            if (dynamic_cast<const TTubo*>(a) == nullptr)
            {
                continue;
            }
            const TUnion* otra = a->GetUnionIni() == u ? a->GetUnionFin() : a->GetUnionIni();
            if (otra != nullptr && alcanzadas.insert(otra).second)
            {
                porVisitar.push_back(otra);
            }
        }
    }
    std::vector<std::string> sueltas;
    std::vector<std::string> nodos;
    for (const TUnion* u : uniones)
    {
        // All unreached unions appear in the message, but only nodes go into the highlighted
        // group.
        if (!alcanzadas.contains(u))
        {
            sueltas.push_back(u->GetID());
            if (dynamic_cast<const TNodo*>(u) != nullptr)
            {
                nodos.push_back(u->GetID());
            }
        }
    }
    if (sueltas.empty())
    {
        return std::nullopt;
    }
    OrdenarPorID(sueltas, [](const std::string& id) -> const std::string& { return id; });
    fachada.GetControlGrupo().NewGrupoEspecialPorElementos("Uniones desconectadas", nodos, "NODO");
    ajustes.resaltarEspecial = true;
    // Nudos coloreados por una variable no muestran el rojo del resaltado.
    ajustes.colorearNodos = false;
    constexpr std::size_t kPrimeras = 10;
    std::string texto = "Uniones desconectadas: " + std::to_string(sueltas.size()) + "\n";
    // For example, 13 loose unions list the first 10 and add " y 3 más".
    for (std::size_t i = 0; i < std::min(kPrimeras, sueltas.size()); ++i)
    {
        texto += (i == 0 ? "" : ", ") + sueltas[i];
    }
    if (sueltas.size() > kPrimeras)
    {
        texto += " y " + std::to_string(sueltas.size() - kPrimeras) + " más";
    }
    return texto + "\nQuedan resaltadas en rojo en el mapa.";
}

std::optional<std::string> TControlGUI::GetAvisoSinPatrones() const
{
    if (fachada.GetControlRed().GetPatrones().Count() < 1)
    {
        return "NO HAY PATRONES DEFINIDOS";
    }
    return std::nullopt;
}

std::optional<std::string> TControlGUI::GetAvisoPatronesVacios() const
{
    // A minimum of zero or less triggers the warning.
    if (fachada.GetControlRed().GetPatrones().MinimoMultiplicadores() <= 0)
    {
        return "HAY PATRONES SIN VALORES ASOCIADOS";
    }
    return std::nullopt;
}

TResultadoCalculo TControlGUI::CalcularDinamico(TProgreso* progreso)
{
    TProgreso propio;
    // A private progress object stands in when none is given, so the step hours can still be read.
    TProgreso* p = progreso != nullptr ? progreso : &propio;
    TNotificadorCorrida registro(p);
    const auto inicio = Reloj::now();
    const int n = CorrerConRegistro(registro, [this, p] { return fachada.CalcularDinamico(p); });
    const long long ms = Milisegundos(inicio);
    TResultadoCalculo r;
    r.avisos = registro.otros;
    if (n == 0)
    {
        r.tipo = TTipoMensaje::Aviso;
        r.texto = kAvisoUnidades;
        return r;
    }
    const std::string cifras = "Número de Simulaciones = " + std::to_string(n)
                               + "\nTiempo de Cálculo = " + std::to_string(ms) + " ms\n";
    // Convergence is judged by the collected warnings. The text lists hours when they are known,
    // such as "los pasos 02:00, 05:00", and otherwise only the count.
    if (registro.noConvergidos == 0)
    {
        r.texto = "CALCULO EXITOSO\n" + cifras;
    }
    else
    {
        r.tipo = TTipoMensaje::Aviso;
        r.texto = "ADVERTENCIA: El cálculo no convergió en "
                  + (registro.pasos.empty() ? std::to_string(registro.noConvergidos) + " pasos"
                                            : "los pasos " + Unir(registro.pasos, ", "))
                  + "; se muestran los resultados de la última iteración\n" + cifras;
    }
    return r;
}

TResultadoCalculo TControlGUI::CalcularCalidad(bool edad)
{
    const auto inicio = Reloj::now();
    if (edad)
    {
        fachada.CalcularEdadRed();
    }
    else
    {
        fachada.CalcularConcentracionRed();
    }
    TResultadoCalculo r;
    r.texto = "Listo!\nTiempo = " + std::to_string(Milisegundos(inicio)) + " ms";
    return r;
}

std::vector<std::string> TControlGUI::GetTiempos() const
{
    const TControlEstado& e = fachada.GetControlVariable().GetEstado();
    if (e.IsCalculado() && e.IsDinamico())
    {
        return fachada.GetSimulacion().ListaHoras();
    }
    return {"00:00"};
}

int TControlGUI::GetPasoActual() const
{
    return fachada.GetControlRed().GetPasoActual();
}

void TControlGUI::SetPasoActual(int paso)
{
    fachada.SetPasoActual(paso);
}

// ---- Clics ----

TElementoMapa
TControlGUI::ElementoEn(TPuntoVista p, double tolerancia, const TPrioridadClic& prioridad) const
{
    return GetRed().GetMapa().ElementoEn(GetTransformacionSI(), tolerancia, p, prioridad);
}

namespace
{
int Posicion(const TElementoMapa& e)
{
    // Returns −1 when no element was hit; otherwise the element's position.
    return e.tipo ? e.posicion : -1;
}
} // namespace

int TControlGUI::BuscarNodo(TPuntoVista p, double tolerancia) const
{
    return Posicion(ElementoEn(p, tolerancia, TPrioridadClic().Luego({TTipoElemento::Nodo})));
}

int TControlGUI::BuscarFuente(TPuntoVista p, double tolerancia) const
{
    return Posicion(ElementoEn(
        p, tolerancia, TPrioridadClic().Luego({TTipoElemento::Embalse, TTipoElemento::Tanque})));
}

int TControlGUI::BuscarTubo(TPuntoVista p, double tolerancia) const
{
    return Posicion(ElementoEn(p, tolerancia, TPrioridadClic().Luego({TTipoElemento::Tubo})));
}

int TControlGUI::BuscarValvula(TPuntoVista p, double tolerancia, const std::string& tipo) const
{
    TPrioridadClic prioridad;
    // An empty type or "VALVULA" searches all valves, and a specific valve type searches only that
    // type. An unknown or non-valve type leaves the priority empty.
    if (tipo.empty() || tipo == "VALVULA")
    {
        prioridad.LuegoValvulas();
    }
    else if (const TDatosTipoElemento* d = BuscarTipoElemento(tipo); d != nullptr && d->EsValvula())
    {
        prioridad.Luego({d->tipo});
    }
    return Posicion(ElementoEn(p, tolerancia, prioridad));
}

int TControlGUI::BuscarBomba(TPuntoVista p, double tolerancia) const
{
    return Posicion(ElementoEn(p, tolerancia, TPrioridadClic().Luego({TTipoElemento::Bomba})));
}

int TControlGUI::BuscarMarca(TPuntoVista p, double tolerancia) const
{
    // Returns the mark field of the hit as it is, without going through Posicion.
    return ElementoEn(p, tolerancia, TPrioridadClic().ConMarcas()).marca;
}

std::string TControlGUI::SiguienteUnion()
{
    return ids.SiguienteUnion(GetRed());
}

std::string TControlGUI::SiguienteTubo()
{
    return ids.SiguienteTubo(GetRed());
}

std::string TControlGUI::SiguienteVertice()
{
    const TRed& red = GetRed();
    // Acotado: cada ID ocupado es un vértice de la red (búsqueda por tabla hash).
    for (int intento = 0; intento <= red.GetCountVertices(); ++intento)
    {
        const std::string id = std::to_string(++contadorVertices);
        if (red.GetGrafoVertices().GetVertice(id) == nullptr)
        {
            return id;
        }
    }
    throw TExcepcion("[TControlGUI.SiguienteVertice]:\nNo se encontró un identificador libre");
}

std::string TControlGUI::SiguienteMarca()
{
    const TRed& red = GetRed();
    std::unordered_set<std::string> usados;
    // Every mark ID in use is collected first. By the same counting as SiguienteVertice,
    // usados.size() + 1 tries always find a free number.
    for (int i = 1; i <= red.GetCountMarcas(); ++i)
    {
        usados.insert(red.GetMarca(i)->GetID());
    }
    for (std::size_t intento = 0; intento <= usados.size(); ++intento)
    {
        const std::string id = std::to_string(++contadorMarcas);
        if (usados.count(id) == 0)
        {
            return id;
        }
    }
    throw TExcepcion("[TControlGUI.SiguienteMarca]:\nNo se encontró un identificador libre");
}

void TControlGUI::EmpezarDibujo()
{
    // primero set to true means no drawing is in progress, because Dibujando returns its negation.
    edicion.primero = true;
    edicion.extremo1.clear();
    edicion.hayUltimoClic = false;
    pendientes.clear();
    constructorPoligono.Vaciar();
}

namespace
{
bool EnBlanco(const std::string& texto)
{
    // An empty string counts as blank.
    return texto.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

void TControlGUI::SetDatosZona(const TDatosZona& datos)
{
    if (EnBlanco(datos.id))
    {
        throw TExcepcion("No ingreso ninguna ID");
    }
    // Checked in order: a non-blank ID, an ID that no group uses, then a non-blank description.
    // The data is stored only if all three pass.
    if (fachada.GetControlGrupo().ExisteGrupo(datos.id))
    {
        throw TExcepcion("El ID que ingreso ya existe");
    }
    if (EnBlanco(datos.descripcion))
    {
        throw TExcepcion("No ingreso la Descripción");
    }
    datosZona = datos;
}

std::string TControlGUI::NombreVariable(const std::string& variable)
{
    static const std::unordered_map<std::string, std::string> nombres = {
        {"X", "Coordenada X"},
        {"Y", "Coordenada Y"},
        {"Z", "Cota"},
        {"DEMANDA_BASE", "Demanda base"},
        {"DEMANDA_ACTUAL", "Demanda"},
        {"DEMANDA", "Demanda"},
        {"Coeficiente_Emisor", "Coeficiente del emisor"},
        {"Exponente_Emisor", "Exponente del emisor"},
        {"CAUDAL_EMISOR", "Caudal del emisor"},
        {"LGH", "Carga hidráulica"},
        {"LGH_Ideal", "Carga hidráulica ideal"},
        {"PRESION", "Presión"},
        {"EDAD", "Edad del agua"},
        {"CONCENTRACION", "Concentración"},
        {"TRAZADOR", "Trazador"},
        {"PROCEDENCIA", "Procedencia"},
        {"DISTANCIA", "Distancia"},
        {"NIVEL", "Nivel"},
        {"DIAMETRO", "Diámetro"},
        {"LONGITUD", "Longitud"},
        {"RUGOSIDAD", "Rugosidad"},
        {"COEF_MENORES", "Coeficiente de pérdidas menores"},
        {"COEFICIENTE_HW", "Coeficiente de Hazen-Williams"},
        {"CAUDAL", "Caudal"},
        {"VELOCIDAD", "Velocidad"},
        {"PERDIDAS_TOTALES", "Pérdidas totales"},
        {"PERDIDAS_FRICCION", "Pérdidas por fricción"},
        {"PERDIDAS_MENORES", "Pérdidas menores"},
        {"PERDIDAS_VALVULA", "Pérdidas en la válvula"},
        {"TIEMPO_RETENCION", "Tiempo de retención"},
        {"REYNOLDS", "Número de Reynolds"},
        {"FACTOR_FRICCION", "Factor de fricción"},
    };
    const auto it = nombres.find(variable);
    // Unknown variable names are returned unchanged.
    return it != nombres.end() ? it->second : variable;
}

TLeyendaMapa TControlGUI::Leyenda(const std::string& tipo,
                                  const std::string& variable,
                                  const std::string& unidad,
                                  double minimo,
                                  double maximo,
                                  const std::function<TColor(double)>& color,
                                  double tUnico) const
{
    // The title reads like "Nudos: Presión (M.C.A.)". Legend values are rounded to the current
    // number of decimals.
    return TLeyendaMapa::Crear(
        tipo + ": " + NombreVariable(variable) + (unidad.empty() ? "" : " (" + unidad + ")"),
        minimo, maximo, color,
        [this](double v) { return FormatearNumero(RedondearDecimales(GetDecimales(), v)); },
        tUnico);
}

std::vector<TLeyendaMapa>
TControlGUI::LeyendasEscalas(bool nudos, bool tubos, const TSuperficie* s) const
{
    std::vector<TLeyendaMapa> r;
    const auto escala = [this](double t)
    {
        return fachada.GetColor(t);
    };
    // Un solo valor: los nudos van con el color del final de la escala y los
    // tubos con el del principio, como en el mapa.
    const auto agregar = [&](const char* tipo, const TEscalaMapa& e, double tUnico)
    {
        if (e.hay)
        {
            // A scale with nothing to show adds no legend.
            r.push_back(Leyenda(tipo, e.variable, e.unidad, e.minimo, e.maximo, escala, tUnico));
        }
    };
    if (nudos)
    {
        agregar("Nudos", modelo.GetEscalaNodos(), 1.0);
    }
    if (tubos)
    {
        agregar("Tubos", modelo.GetEscalaTubos(), 0.0);
    }
    // La superficie y sus curvas van con su propio degradado sobre el rango de
    // la rejilla.
    if (s != nullptr)
    {
        const std::string variable = fachada.GetControlVariable().GetVariableActual("NODO");
        const TAjustesSuperficie& a = s->GetAjustes();
        r.push_back(Leyenda(
            "Superficie", variable, fachada.GetControlVariable().GetUnidad("NODO", variable),
            s->GetRejilla().GetMinimo(), s->GetRejilla().GetMaximo(),
            [&a](double t) { return a.Color(t); }, 0.0));
    }
    return r;
}

std::vector<TLeyendaMapa> TControlGUI::Leyendas() const
{
    if (!ajustes.leyenda)
    {
        return {};
    }
    // The surface legend appears only while the surface option is on and a surface exists.
    return LeyendasEscalas(ajustes.colorearNodos, ajustes.colorearTubos,
                           ajustes.superficie ? superficie.get() : nullptr);
}

void TControlGUI::UnidadesSegunLaRed()
{
    // La unidad de caudal de la red es la de sus demandas; sin una propia
    // (m³/s, la interna) no se toca nada.
    const TControlVariable& v = fachada.GetControlVariable();
    const std::string caudal = v.GetUnidad("NODO", "DEMANDA_BASE");
    if (caudal == "m^3/s")
    {
        return;
    }
    static const std::vector<std::string> metricas = {"Lps",   "L/Min",   "m3/min",
                                                      "m^3/h", "m^3/día", "MegaLitro/día"};
    // A metric flow unit puts pressure in "M.C.A."; any other flow unit puts it in "PSI".
    const bool metrica = std::find(metricas.begin(), metricas.end(), caudal) != metricas.end();
    const auto poner = [&](const std::string& tipo, const char* variable, const std::string& unidad)
    {
        try
        {
            // A rejected unit on one variable is skipped without stopping the others.
            fachada.SetUnidad(tipo, variable, unidad);
        }
        catch (const std::exception&)
        {
            // El tipo no tiene la variable o la unidad: queda la que tenía.
        }
    };
    for (const std::string& tipo : TControlVariable::GetTipos())
    {
        for (const char* q : {"CAUDAL", "DEMANDA_ACTUAL", "DEMANDA", "CAUDAL_EMISOR",
                              "CAUDAL_ENTRADA", "CAUDAL_SALIDA"})
        {
            poner(tipo, q, caudal);
        }
        poner(tipo, "PRESION", metrica ? "M.C.A." : "PSI");
    }
}

std::string TControlGUI::UnionEn(TPuntoVista pixel) const
{
    // The tolerance is at least kToleranciaEdicion pixels, even when nodes are drawn smaller.
    const double tolerancia = std::max<double>(ajustes.tamanoNodo, kToleranciaEdicion);
    // Nodes take priority over reservoirs and tanks at the same point.
    if (const int n = BuscarNodo(pixel, tolerancia); n >= 1)
    {
        return GetRed().GetNodo(n)->GetID();
    }
    if (const int f = BuscarFuente(pixel, tolerancia); f >= 1)
    {
        return GetRed().GetFuente(f)->GetID();
    }
    return {};
}

void TControlGUI::MoverUnion(const std::string& id, TPuntoVista pixel)
{
    const TPuntoVista m = AMapa(pixel);
    if (!std::isfinite(m.x) || !std::isfinite(m.y))
    {
        return;
    }
    const TControlVariable& v = fachada.GetControlVariable();
    TRed& red = GetRed();
    const TUnion* u = red.GetUnion(id);
    const double x0 = u->GetX();
    const double y0 = u->GetY();
    // The click is converted to map units, then to SI, before the move. The old position is
    // captured so undo can restore it.
    const double x = v.ConvertirASI("UNION", "X", m.x);
    const double y = v.ConvertirASI("UNION", "Y", m.y);
    red.MoverUnion(id, x, y);
    // The data flag is false, so undoing or redoing the move does not discard results.
    deshacer.Registrar({"Mover " + id, [this, id, x0, y0] { GetRed().MoverUnion(id, x0, y0); },
                        [this, id, x, y] { GetRed().MoverUnion(id, x, y); }, false});
    modelo.Invalidar();
    MarcarModificadaSinDatos();
    DibujarRed();
}

std::string TControlGUI::VerticeEn(TPuntoVista pixel) const
{
    const double tolerancia = std::max<double>(ajustes.tamanoNodo, kToleranciaEdicion);
    const TTransformacion t = GetTransformacionSI();
    const auto caja = t.CajaMundo(pixel, tolerancia, tolerancia);
    // Without a search box nothing can be found, so the result is an empty ID.
    if (!caja)
    {
        return {};
    }
    const TRed& red = GetRed();
    const GrafoVertice& gv = red.GetGrafoVertices();
    const std::vector<TArco*>& arcos = red.GetGrafo().Arcos();
    // El más cercano; a igual distancia, el del primer tubo de la lista y,
    // en el tubo, el primero de su poligonal.
    const TVertice* mejor = nullptr;
    double dMejor = 0.0;
    int tuboMejor = 0;
    // The spatial index visits the polylines whose boxes meet the search box. i indexes the
    // graph's arc list.
    gv.IndicePoligonales().Visitar(
        *caja,
        [&](int i)
        {
            for (const TVertice* v :
                 gv.GetVerticesDeArco(arcos[static_cast<std::size_t>(i)]->GetID()))
            {
                const double d =
                    std::hypot(t.VistaX(v->GetX()) - pixel.x, t.VistaY(v->GetY()) - pixel.y);
                // Only vertices within the tolerance are considered. Ties in distance go to the
                // lower arc index, and within an arc the first vertex found is kept.
                if (d <= tolerancia
                    && (mejor == nullptr || d < dMejor || (d == dMejor && i < tuboMejor)))
                {
                    mejor = v;
                    dMejor = d;
                    tuboMejor = i;
                }
            }
        });
    return mejor != nullptr ? mejor->GetID() : std::string();
}

void TControlGUI::MoverVertice(const std::string& id, TPuntoVista pixel)
{
    // The vertex moves in SI straight from the SI transform and keeps its z.
    const TPuntoVista m = GetTransformacionSI().AMundo(pixel);
    if (!std::isfinite(m.x) || !std::isfinite(m.y))
    {
        return;
    }
    TRed& red = GetRed();
    const TVertice* v = red.GetVertice(id);
    const double x0 = v->GetX();
    const double y0 = v->GetY();
    const double z = v->GetZ();
    red.UpDateVertice(id, m.x, m.y, z);
    deshacer.Registrar({"Mover Vértice " + id + " del Tubo " + v->GetTuboID(),
                        [this, id, x0, y0, z] { GetRed().UpDateVertice(id, x0, y0, z); },
                        [this, id, m, z] { GetRed().UpDateVertice(id, m.x, m.y, z); }, false});
    modelo.Invalidar();
    MarcarModificadaSinDatos();
    DibujarRed();
}

void TControlGUI::MarcarModificada()
{
    modificada = true;
    fachada.DescartarResultados();
    // While the stack is recording, the history is kept so the action being recorded can be
    // registered.
    if (!deshacer.Grabando())
    {
        deshacer.Limpiar();
    }
}

std::string TControlGUI::Deshacer()
{
    try
    {
        const TPilaDeshacer::TAccion& a = deshacer.Deshacer();
        // Redraws, and discards results only if the action changes data.
        TrasDeshacer(a.datos);
        return a.nombre;
    }
    catch (...)
    {
        // After a failed undo, results are discarded and the view is redrawn anyway before the
        // labelled rethrow.
        TrasDeshacer(true);
        RelanzarConEtiqueta("[TControlGUI.Deshacer]");
    }
}

std::string TControlGUI::Rehacer()
{
    try
    {
        const TPilaDeshacer::TAccion& a = deshacer.Rehacer();
        TrasDeshacer(a.datos);
        return a.nombre;
    }
    catch (...)
    {
        TrasDeshacer(true);
        RelanzarConEtiqueta("[TControlGUI.Rehacer]");
    }
}

void TControlGUI::TrasDeshacer(bool datos)
{
    modificada = true;
    if (datos)
    {
        fachada.DescartarResultados();
    }
    modelo.Invalidar();
    DibujarRed();
}

void TControlGUI::IniciarTuboDibujado(const std::string& id)
{
    TRed& red = GetRed();
    TTubo* tubo = red.GetTubo(id);
    // The length is the polyline length when the tube has vertices, otherwise the distance between
    // its ends. A non-finite length becomes 0. The diameter and roughness come from ajustes, and
    // the minor-loss coefficient is kept.
    const double metros = tubo->TieneVertices() ? red.GetLongitudPoligonal(
                              id, tubo->GetUnionIni()->GetID(), tubo->GetUnionFin()->GetID())
                                                : tubo->GetDistanciaExtremos();
    tubo->SetValores(ajustes.diametroNuevo, std::isfinite(metros) ? metros : 0.0,
                     ajustes.rugosidadNueva, tubo->GetCoefMenores());
}

void TControlGUI::CerrarZona(const TPoligono& poligono)
{
    // Ends the drawing and creates the group from datosZona, so SetDatosZona must run before this.
    poligonoCerrado.emplace(poligono);
    edicion.primero = true;
    edicion.hayUltimoClic = false;
    fachada.SetPoligonoZona(poligono);
    fachada.CrearGrupoZona(datosZona.id, datosZona.descripcion, datosZona.tipo);
    modificada = true;
}

void TControlGUI::MostrarMarcador(double x, double y, int periodo)
{
    marcador.activo = true;
    marcador.x = x;
    marcador.y = y;
    // Periods below 1 are raised to 1.
    marcador.periodo = std::max(1, periodo);
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

void TControlGUI::CentrarEn(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        return;
    }
    const TExtension actual = GetEjes().GetRango();
    const TExtension red = fachada.GetExtension();
    double ancho = actual.Ancho();
    double alto = actual.Alto();
    // Zooms in when the view is wider than a tenth of the network's larger side, keeping the
    // aspect ratio. For example, a 1000×500 network seen at 800×400 gives cerca 100, so the new
    // view is 100×50. A degenerate size falls back to a square of side max(cerca, 1).
    const double cerca = std::max(red.Ancho(), red.Alto()) / 10.0;
    if (std::isfinite(cerca) && cerca > 0.0 && ancho > cerca && ancho > 0.0)
    {
        alto *= cerca / ancho;
        ancho = cerca;
    }
    if (!(ancho > 0.0) || !(alto > 0.0))
    {
        ancho = alto = std::max(cerca, 1.0);
    }
    GetEjes().SetRango({x - ancho / 2.0, x + ancho / 2.0, y - alto / 2.0, y + alto / 2.0});
    if (mantenerProporcion)
    {
        ejes.MantenerProporcion();
    }
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

void TControlGUI::SetMarcador(const TMarcador& m)
{
    // Unlike MostrarMarcador, which raises a period below 1 to 1, this rejects it.
    Asegurar(m.periodo >= 1, "[TControlGUI.SetMarcador]: periodo no válido", kUnidad);
    marcador = m;
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

void TControlGUI::OcultarMarcador()
{
    marcador.activo = false;
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

bool TControlGUI::Dibujando() const
{
    return !edicion.primero;
}

void TControlGUI::AbandonarDibujo()
{
    EmpezarDibujo();
    if (lienzo != nullptr)
    {
        lienzo->Repintar();
    }
}

std::string TControlGUI::LimpiarTextoMarca(const std::string& texto)
{
    std::string r = texto;
    for (char& c : r)
    {
        // Tabs, carriage returns and newlines become spaces. A text made only of spaces, such as
        // "\t\n", returns empty.
        if (c == '\t' || c == '\r' || c == '\n')
        {
            c = ' ';
        }
    }
    if (r.find_first_not_of(' ') == std::string::npos)
    {
        return {};
    }
    return r;
}
