#include "Comandos/TComandosVanteo.h"

#include "Aplicacion/TControladora.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comandos/TControlComando.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TNotificador.h"
#include "Diseno/TControlDiseno.h"
#include "DisenoGenetico/TControlDisenoGenetico.h"
#include "Logica/ICalibra.h"
#include "Logica/TCatalogoRed.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

namespace
{
TControladora& C()
{
    return TControlComando::GetInstance().Fachada();
}

// Orden cuya acción es una función de sus argumentos.
class TComandoFuncion : public TComando
{
public:
    using Accion = void (*)(TComandoFuncion&);

    TComandoFuncion(const char* nombre_, int esperados_, Accion accion_)
        : TComando(nombre_, esperados_)
        , accion(accion_)
    {
    }

    void Ejecutar() override { accion(*this); }

    using TComando::Arg;
    using TComando::ArgEntero;
    using TComando::ArgNumero;
    using TComando::EsBlanco;

private:
    Accion accion;
};

void Registrar(const char* nombre, int esperados, TComandoFuncion::Accion accion)
{
    TControlComando::GetInstance().Registrar(
        nombre, [=] { return std::make_unique<TComandoFuncion>(nombre, esperados, accion); });
}

// SET_CONVERGENCIA MAXIMA | RELATIVA [tolerancia]: la prueba de convergencia de
// los cálculos que siguen (la de siempre, o Σ|ΔQ|/Σ|Q| < tolerancia).
void Convergencia(TComandoFuncion& c)
{
    TConvergencia convergencia;
    const std::string& prueba = c.Arg(1);
    if (prueba == "RELATIVA")
    {
        convergencia.prueba = TPruebaConvergencia::CambioRelativo;
        if (!c.EsBlanco(2))
        {
            convergencia.tolerancia = c.ArgNumero(2);
        }
        if (!(convergencia.tolerancia > 0.0 && convergencia.tolerancia < 1.0))
        {
            throw TExcepcion("[SET_CONVERGENCIA] La tolerancia debe ser mayor que 0 y menor que 1");
        }
    }
    else if (prueba != "MAXIMA")
    {
        throw TExcepcion("[SET_CONVERGENCIA] La prueba " + prueba
                         + " no es válida: debe ser MAXIMA o RELATIVA");
    }
    C().GetControlDiseno().GetHidraulico().SetConvergencia(convergencia);
}

void Report(TComandoFuncion& c)
{
    auto m = C().GetReporte(c.Arg(2), c.Arg(3));
    std::vector<std::string> lineas;
    for (m->First(); !m->Eof(); m->Next())
    {
        lineas.push_back(m->GetValue(1) + "\t" + m->GetValue(2));
    }
    EscribirLineasTexto(c.Arg(1), lineas);
}

// Serie de tiempo: una línea por fila del informe, celdas separadas por
// tabuladores, escrita por partes a un temporal que sólo al final reemplaza el
// archivo. El archivo se abre con la primera fila: un tipo o una variable que no
// valen fallan sin tocar nada.
void ReportSerie(TComandoFuncion& c)
{
    std::optional<TEscritorTextoSeguro> archivo;
    std::string linea;
    C().RecorrerReporteSerie(c.Arg(2), c.Arg(3),
                             [&](const std::vector<std::string>& celdas)
                             {
                                 if (!archivo)
                                 {
                                     archivo.emplace(c.Arg(1));
                                 }
                                 linea.clear();
                                 for (std::size_t i = 0; i < celdas.size(); ++i)
                                 {
                                     if (i > 0)
                                     {
                                         linea += '\t';
                                     }
                                     linea += celdas[i];
                                 }
                                 archivo->EscribirLinea(linea);
                             });
    archivo->Confirmar();
}

void FormatoArchivo(TComandoFuncion& c, bool importar)
{
    const std::string& formato = c.Arg(1);
    if (formato == "INP")
    {
        importar ? C().ImportarINP(c.Arg(2)) : C().ExportarINP(c.Arg(2));
        return;
    }
    // Texto 3 y texto 4: usuario y clave de la base de datos.
    if (formato == "ACCESS")
    {
        importar ? C().AbrirAccess(c.Arg(2), c.Arg(3), c.Arg(4))
                 : C().SalvarAccess(c.Arg(2), c.Arg(3), c.Arg(4));
        return;
    }
    if (formato == "IB")
    {
        importar ? C().AbrirInterBase(c.Arg(2), c.Arg(3), c.Arg(4))
                 : C().SalvarInterBase(c.Arg(2), c.Arg(3), c.Arg(4));
        return;
    }
    // Cualquier otro formato: la orden no hace nada.
}

void AddUnion(TComandoFuncion& c, bool embalse)
{
    std::string id;
    double x = 0, y = 0, z = 0;
    if (!c.EsBlanco(3))
    {
        x = c.ArgNumero(1);
        y = c.ArgNumero(2);
        z = c.ArgNumero(3);
        id = TGeneradorIDs::GetInstance().SiguienteUnion(C().GetControlRed().GetRedActual());
    }
    else
    {
        id = c.Arg(1);
    }
    embalse ? C().AddEmbalse(id, x, y, z, 0) : C().AddNodo(id, x, y, z, 0);
}

void AddTubo(TComandoFuncion& c)
{
    if (!c.EsBlanco(3))
    {
        C().AddTubo(c.Arg(1), c.Arg(2), c.Arg(3), 0, 0, 0, 0);
    }
    else
    {
        const std::string id =
            TGeneradorIDs::GetInstance().SiguienteTubo(C().GetControlRed().GetRedActual());
        C().AddTubo(id, c.Arg(1), c.Arg(2), 0, 0, 0, 0);
    }
}

void Salvar(TComandoFuncion& c)
{
    if (!c.EsBlanco(1))
    {
        C().SaveToTextFile(c.Arg(1));
        return;
    }
    if (C().GetArchivoActual().empty())
    {
        throw TExcepcion(
            "SALVAR sin archivo: no hay un archivo abierto ni guardado antes en este guion");
    }
    C().SaveToTextFile(C().GetArchivoActual());
}

// "VERDADERO" o "FALSO" (en mayúsculas o no); otra palabra deja el valor.
void LeerBandera(const std::string& texto, bool& bandera)
{
    std::string t = texto;
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (t == "VERDADERO")
    {
        bandera = true;
    }
    else if (t == "FALSO")
    {
        bandera = false;
    }
}

// Diseño genético con los parámetros dados (ninguno si el primero es un
// blanco). Para que las órdenes siguientes lo usen, el guion se queda con el
// diseño más barato sin déficit del archivo (si no hay, el mejor calificado),
// calcula la red con él y deja su costo y su presión mínima en el registro.
void DisenoAG(TComandoFuncion& c)
{
    TVO_ParamDisenoGenetico p;
    if (!c.EsBlanco(1))
    {
        p.tamanoPoblacion = c.ArgEntero(1);
        p.numeroGeneraciones = c.ArgEntero(2);
        p.probabilidadMutacion = c.ArgNumero(3);
        p.pesoPresion = c.ArgNumero(4);
        LeerBandera(c.Arg(5), p.probabilidadesSinEscalar);
        LeerBandera(c.Arg(6), p.poblacionAleatoria);
        p.coeficienteReproduccion = c.ArgNumero(7);
    }
    C().DisenoGenetico(p);
    const int rango = C().AplicarMejorDisenoGenetico();
    C().CalcularEstatico();
    int posicion = 0;
    const double presion = C().GetControlRed().GetRedActual().GetPresionMinimaEn(0, posicion);
    Notificador().Notificar(TTipoMensaje::Informacion,
                            "Diseño genético aplicado: rango " + std::to_string(rango)
                                + ", Costo = " + FormatearNumero(C().CostoRed())
                                + ", Presión mínima = " + FormatearNumero(presion) + " m");
}

// Calculador y semilla (entero ≥ 0) de los diseños genéticos siguientes.
void SetOpcionesAG(TComandoFuncion& c)
{
    const std::string& texto = c.Arg(2);
    const bool entero = !texto.empty() && texto.size() <= 19
                        && std::all_of(texto.begin(), texto.end(),
                                       [](unsigned char ch) { return std::isdigit(ch) != 0; });
    if (!entero)
    {
        throw TExcepcion("[SET_OPCIONES_AG]:\nLa semilla debe ser un número entero mayor o igual "
                         "a 0 ('"
                         + texto + "')");
    }
    C().SetOpcionesDisenoGenetico(c.Arg(1), std::stoull(texto));
}

// Un real con los dígitos justos para leerlo de vuelta idéntico.
std::string Exacto(double x)
{
    char texto[32];
    const auto r = std::to_chars(texto, texto + sizeof texto, x);
    return std::string(texto, r.ptr);
}

// El archivo de los mejores diseños de la última corrida genética: una línea
// por rango con generación, costo, déficit (m), nudos con déficit y los genes
// (m), los reales exactos para comparar corridas.
void ReportAG(TComandoFuncion& c)
{
    const TControlDisenoGenetico& ag = C().GetControlDisenoGenetico();
    const TGeneracion* mejores = ag.GetMejores();
    std::vector<std::string> lineas;
    for (int r = 1; r <= ag.NumeroMejores(); ++r)
    {
        const TIndividuo& ind = mejores->GetIndividuoRankeado(r);
        std::string linea = std::to_string(r) + "\t" + std::to_string(ind.GetGeneracion()) + "\t"
                            + Exacto(ind.GetCosto()) + "\t" + Exacto(ind.GetDeficit()) + "\t"
                            + std::to_string(ind.GetNodosDeficit());
        for (const TAlelo& a : ind.GetAlelos())
        {
            linea += "\t" + Exacto(a.diametro);
        }
        lineas.push_back(linea);
    }
    EscribirLineasTexto(c.Arg(1), lineas);
}

// Controles y reglas de un archivo de texto en el formato de intercambio
// ([CONTROLS] y [RULES]), con los valores en las unidades elegidas: sustituyen
// a los de la red en uso sólo si el texto entero es válido; si no, el error
// nombra cada línea mala y la red queda como estaba.
void CargarControles(TComandoFuncion& c)
{
    try
    {
        std::string texto;
        for (const std::string& linea : LeerLineasTexto(c.Arg(1)))
        {
            texto += linea + "\n";
        }
        TRed& red = C().GetControlRed().GetRedActual();
        const TCatalogoRed catalogo(red);
        TControlesRed nuevos =
            TLectorControles(catalogo, UnidadesDelUsuario(C().GetControlVariable())).Leer(texto);
        red.GetControles() = std::move(nuevos);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[CARGAR_CONTROLES]");
    }
}
} // namespace

void RegistrarComandosVanteo()
{
    Registrar("OPEN", 1, [](TComandoFuncion& c) { C().LoadFromTextFile(c.Arg(1)); });
    Registrar("HIDRA_EST", 0, [](TComandoFuncion&) { C().CalcularEstatico(); });
    Registrar("REPORT", 3, Report);
    Registrar("HIDRA_DIN", 3,
              [](TComandoFuncion& c)
              {
                  C().SetInicio(c.Arg(1));
                  C().SetDuracion(c.Arg(2));
                  C().SetDelta(c.Arg(3));
                  C().CalcularDinamico();
              });
    Registrar("CONCENTRACION", 0, [](TComandoFuncion&) { C().CalcularConcentracionRed(); });
    Registrar("EDAD", 0, [](TComandoFuncion&) { C().CalcularEdadRed(); });
    Registrar("UPDATE", 4,
              [](TComandoFuncion& c)
              { C().SetValorFromObjeto(c.Arg(1), c.Arg(2), c.ArgNumero(4), c.Arg(3)); });
    Registrar("IMPORTAR", 4, [](TComandoFuncion& c) { FormatoArchivo(c, true); });
    Registrar("EXPORTAR", 4, [](TComandoFuncion& c) { FormatoArchivo(c, false); });
    Registrar("ADD_NODO", 3, [](TComandoFuncion& c) { AddUnion(c, false); });
    // Sin ventanas no hay mapa que redibujar.
    Registrar("DIBUJAR", 0, [](TComandoFuncion&) {});
    Registrar("ADD_EMBALSE", 3, [](TComandoFuncion& c) { AddUnion(c, true); });
    Registrar("ADD_TUBO", 3, AddTubo);
    Registrar("DEL_OBJETO", 2, [](TComandoFuncion& c) { C().DeleteObjeto(c.Arg(2), c.Arg(1)); });
    Registrar("SET_HIDRACALCULATOR", 1,
              [](TComandoFuncion& c) { C().SetCalculadorHidraulico(c.Arg(1)); });
    Registrar("SET_CONVERGENCIA", 2, Convergencia);
    Registrar("SET_ECUACION_FRICC", 1,
              [](TComandoFuncion& c) { C().SetEcuacionFriccion(c.Arg(1)); });
    Registrar("SALVAR", 1, Salvar);
    Registrar("CARGAR_CONTROLES", 1, CargarControles);
    Registrar("DISENO_RAPIDO", 0, [](TComandoFuncion&) { C().DisenoRapido(); });
    Registrar("DISENO_SOP", 0, [](TComandoFuncion&) { C().DisenoSOP(); });
    Registrar("DISENO_PR_DISMINUIR", 0, [](TComandoFuncion&) { C().DisenoPresion(1); });
    Registrar("DISENO_PR_AUMENTAR", 0, [](TComandoFuncion&) { C().DisenoPresion(2); });
    Registrar("SET_COEF_COSTO", 2,
              [](TComandoFuncion& c) { C().SetCoeficientesCosto(c.ArgNumero(1), c.ArgNumero(2)); });
    Registrar("SET_DIAMETROS", 1, [](TComandoFuncion& c) { C().CargarDiametros(c.Arg(1)); });
    Registrar("SET_PRESMIN_DISENO", 1,
              [](TComandoFuncion& c) { C().SetPresionMinimaDiseno(c.ArgNumero(1)); });
    // Con un segundo argumento, la flecha; después la ecuación.
    Registrar("SET_PARAMETROS_SOP", 2,
              [](TComandoFuncion& c)
              {
                  if (c.EsBlanco(2))
                  {
                      C().SetParametrosSOP(c.Arg(1));
                      return;
                  }
                  const double flecha = c.ArgNumero(2);
                  C().SetParametrosSOP(c.Arg(1), &flecha);
              });
    Registrar("DISENO_AG", 7, DisenoAG);
    Registrar("UPDATE_EMBALSE", 6,
              [](TComandoFuncion& c)
              {
                  C().UpdateEmbalse(c.Arg(1), c.ArgNumero(2), c.ArgNumero(3), c.ArgNumero(4),
                                    c.ArgNumero(5), c.ArgNumero(6));
              });
    Registrar("UPDATE_NODO", 5,
              [](TComandoFuncion& c) {
                  C().UpDateNodo(c.Arg(1), "0", c.ArgNumero(2), c.ArgNumero(3), c.ArgNumero(4),
                                 c.ArgNumero(5));
              });
    Registrar("UPDATE_TUBO", 8,
              [](TComandoFuncion& c)
              {
                  C().UpDateTubo(c.Arg(1), c.Arg(2), c.Arg(3), c.ArgNumero(4), c.ArgNumero(5),
                                 c.ArgNumero(6), c.ArgNumero(7),
                                 c.Arg(8) == "ABIERTO" ? "ABIERTO" : "CERRADO");
              });
    Registrar("SET_TIMEINDEX", 1, [](TComandoFuncion& c) { C().SetPasoActual(c.ArgEntero(1)); });
    Registrar("SET_UNIDAD", 3,
              [](TComandoFuncion& c) { C().SetUnidad(c.Arg(1), c.Arg(2), c.Arg(3)); });

    // Órdenes añadidas después: siempre detrás de las de siempre, en este orden.
    Registrar("REPORT_SERIE", 3, ReportSerie);
    Registrar("SET_OPCIONES_AG", 2, SetOpcionesAG);
    // Corrida de calibración: acciones de los escenarios y un período
    // extendido por escenario (inicio, duración, paso); con vanteo_mpi, los
    // escenarios se reparten entre procesos.
    Registrar("CORRER_ESCENARIOS", 3,
              [](TComandoFuncion& c) { C().CorrerCalibracion(c.Arg(1), c.Arg(2), c.Arg(3)); });
    // Escenario (y su red) actual, para los informes que siguen.
    Registrar("SET_ESCENARIO", 1,
              [](TComandoFuncion& c) { C().GetCalibra().SetEscenarioActual(c.Arg(1)); });
    Registrar("REPORT_AG", 1, ReportAG);
}
