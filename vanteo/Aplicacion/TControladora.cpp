#include "Aplicacion/TControladora.h"

#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TVistaCalculo.h"
#include "CalibracionDifusa/TAG_Fugas.h"
#include "CalibracionDifusa/TControlCalibraLD.h"
#include "CalibracionDifusa/TControl_AG_Fugas.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlEstado.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlColor.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TControlMaterial.h"
#include "Logica/TControlRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TControlValvula.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TRAMMMatrix.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace
{
// Comprobaciones previas sobre la vista de cálculo: "" o el mensaje del fallo.
std::string Verificador(TRed& r)
{
    std::string mensaje;
    return TVistaCalculo(r).Verificar(mensaje) ? std::string() : mensaje;
}
} // namespace

TControladores TControladores::DelProceso()
{
    // Los elementos de una lista entre llaves se evalúan en orden: éste es el
    // orden en que nacen los controladores del proceso.
    return TControladores{TControlRed::GetInstance(),
                          TControlVariable::GetInstance(),
                          TControlCalculoHidraulico::Instance(),
                          TSimulacion::GetInstance(),
                          TControlDinamico::Instance(),
                          TDao::GetInstance(),
                          THidraulica::Instance(),
                          TControlCalibraLD::GetInstance(),
                          TControlColor::GetInstance(),
                          TAG_Fugas::GetInstance(),
                          TControl_AG_Fugas::GetInstance(),
                          TControlMaterial::GetInstance()};
}

TControladoresPropios::TControladoresPropios()
    : estado(std::make_unique<TControlEstado>())
    , variables(std::make_unique<TControlVariable>(*estado))
    , simulacion(std::make_unique<TSimulacion>())
    , red(std::make_unique<TControlRed>(
          *variables, TControlTime::Instance(), *simulacion, THidraulica::Instance()))
    , calculador(std::make_unique<TControlCalculoHidraulico>())
    , dinamico(std::make_unique<TControlDinamico>(*simulacion))
    , dao(std::make_unique<TDao>())
    , calibraLD(std::make_unique<TControlCalibraLD>(*red, *calculador, *variables))
    , colores(std::make_unique<TControlColor>())
    , fugas(std::make_unique<TAG_Fugas>())
    , agFugas(std::make_unique<TControl_AG_Fugas>())
    , materiales(std::make_unique<TControlMaterial>())
{
}

TControladoresPropios::~TControladoresPropios() = default;

TControladores TControladoresPropios::Referencias() const
{
    return TControladores{
        *red,       *variables, *calculador, *simulacion, *dinamico,  *dao, THidraulica::Instance(),
        *calibraLD, *colores,   *fugas,      *agFugas,    *materiales};
}

TControladora& TControladora::GetInstance()
{
    static TControladora instancia(TControladores::DelProceso());
    return instancia;
}

TControladora::TControladora(const TControladores& c)
    : directorioInicio(std::filesystem::current_path().string())
    , red(c.red)
    , variables(c.variables)
    , calculador(c.calculador)
    , simulacion(c.simulacion)
    , dinamico(c.dinamico)
    , dao(c.dao)
    , hidraulica(c.hidraulica)
    , calibraLD(c.calibraLD)
    , colores(c.colores)
    , fugas(c.fugas)
    , agFugas(c.agFugas)
    , materiales(c.materiales)
{
    // El control de la red ya nace con una red "0" vacía, patrones y curvas; no
    // se reinicia aquí para no borrar lo que alguien haya hecho antes con él.
    TControlRed& controlRed = red;
    TCalculoEpanet::Registrar(
        calculador, [&controlRed]() -> const TPatrones& { return controlRed.GetPatrones(); },
        simulacion);
}

TControladora::~TControladora() = default;

void TControladora::MostrarResultados()
{
    red.SetPasosMostrados(simulacion.NumeroPasos());
}

void TControladora::NuevaRed()
{
    restoDocumento.reset();
    red.NuevaRed();
}

void TControladora::AddNodo(const std::string& id, double x, double y, double z, double demandaBase)
{
    red.AddNodo(id, x, y, z, demandaBase);
}

void TControladora::AddEmbalse(const std::string& id, double x, double y, double z, double lgh)
{
    red.AddEmbalse(id, x, y, z, lgh);
}

void TControladora::AddTubo(const std::string& id,
                            const std::string& nodo1,
                            const std::string& nodo2,
                            double diametro,
                            double longitud,
                            double rugosidad,
                            double coefMenores)
{
    red.AddTubo(id, nodo1, nodo2, diametro, longitud, rugosidad, coefMenores);
}

void TControladora::UpDateNodo(
    const std::string& id, const std::string& patron, double x, double y, double z, double demanda)
{
    red.UpDateNodo(id, patron, x, y, z, demanda);
}

void TControladora::UpdateEmbalse(
    const std::string& id, double x, double y, double z, double lgh, double concentracion)
{
    red.UpdateEmbalse(id, x, y, z, lgh, concentracion);
}

void TControladora::UpDateTubo(const std::string& id,
                               const std::string& nodo1,
                               const std::string& nodo2,
                               double diametro,
                               double longitud,
                               double rugosidad,
                               double coefMenores,
                               const std::string& estado)
{
    red.UpDateTubo(id, false, nodo1, nodo2, diametro, longitud, rugosidad, coefMenores, estado);
}

void TControladora::DeleteObjeto(const std::string& id, const std::string& tipo)
{
    red.GetRedActual().DeleteObjeto(id, tipo);
}

double TControladora::GetValorFromObjeto(const std::string& tipo,
                                         const std::string& variable,
                                         const std::string& id) const
{
    return red.GetValorConvertido(tipo, variable, id);
}

void TControladora::SetValorFromObjeto(const std::string& tipo,
                                       const std::string& variable,
                                       double valor,
                                       const std::string& id)
{
    red.SetValorConvertido(tipo, variable, valor, id);
}

void TControladora::SetUnidad(const std::string& tipo,
                              const std::string& variable,
                              const std::string& unidad)
{
    variables.SetUnidad(tipo, variable, unidad);
}

const std::string& TControladora::GetUnidad(const std::string& tipo,
                                            const std::string& variable) const
{
    return variables.GetUnidad(tipo, variable);
}

void TControladora::LoadFromTextFile(const std::string& archivo)
{
    // Tras una apertura fallida no queda archivo actual: guardar no pisará el del usuario.
    archivoActual.clear();
    try
    {
        // Se lee entero en un documento aparte; sólo si todo salió bien se pone en uso.
        PonerEnUso(dao.CargarRed(archivo));
        archivoActual = archivo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.LoadFromTextFile]");
    }
}

void TControladora::PonerEnUso(std::unique_ptr<TDocumentoRed> documento)
{
    red.NuevaRed();
    documento->CopiarUnidadesA(variables);
    documento->CopiarAjustesA(hidraulica, simulacion);
    red.AdoptarRed(std::move(documento->red), std::move(documento->patrones),
                   std::move(documento->curvas));
    // Lo que aún no tiene dueño en el programa (grupos, conjuntos de diámetros,
    // series y escenarios) se guarda para escribirlo de vuelta tal cual.
    restoDocumento = std::move(documento);
}

TContenidoRed TControladora::Contenido() const
{
    const TDocumentoRed* resto = restoDocumento.get();
    return TContenidoRed{red.GetRed("0"),
                         red.GetPatrones(),
                         red.GetCurvas(),
                         variables,
                         hidraulica,
                         simulacion,
                         resto != nullptr ? &resto->grupos : nullptr,
                         resto != nullptr ? &resto->diametros : nullptr,
                         resto != nullptr ? &resto->tablasTexto : nullptr};
}

std::string TControladora::RutaPlantilla(const std::string& nombre) const
{
    namespace fs = std::filesystem;
    const fs::path enInicio = fs::path(directorioInicio) / nombre;
    std::error_code ec;
    if (fs::exists(enInicio, ec))
    {
        return enInicio.string();
    }
    const fs::path ejecutable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        const fs::path junto = ejecutable.parent_path() / nombre;
        if (fs::exists(junto, ec))
        {
            return junto.string();
        }
    }
    return enInicio.string();
}

void TControladora::AbrirAccess(const std::string& archivo,
                                const std::string& usuario,
                                const std::string& clave)
{
    // Tras abrir una base de datos no hay archivo de red actual.
    archivoActual.clear();
    try
    {
        PonerEnUso(dao.CargarRedAccess(archivo, usuario, clave));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.AbrirAccess]");
    }
}

void TControladora::AbrirInterBase(const std::string& archivo,
                                   const std::string& usuario,
                                   const std::string& clave)
{
    archivoActual.clear();
    try
    {
        PonerEnUso(dao.CargarRedInterBase(archivo, usuario, clave));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.AbrirInterBase]");
    }
}

void TControladora::SalvarAccess(const std::string& archivo,
                                 const std::string& usuario,
                                 const std::string& clave)
{
    try
    {
        dao.SaveToAccessDB(archivo, RutaPlantilla("VanteoAcD.dll"), usuario, clave, Contenido());
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.SalvarAccess]");
    }
}

void TControladora::SalvarInterBase(const std::string& archivo,
                                    const std::string& usuario,
                                    const std::string& clave)
{
    try
    {
        dao.SaveToInterBaseDB(archivo, RutaPlantilla("VanteoIbD.dll"), usuario, clave, Contenido());
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.SalvarInterBase]");
    }
}

void TControladora::ImportarINP(const std::string& archivo)
{
    archivoActual.clear();
    restoDocumento.reset();
    // La ecuación y el fluido del archivo rigen los cálculos que siguen, como
    // los eligió su autor.
    const TOpcionesInp opciones = TIntercambioInp(red, variables, simulacion).ImportarINP(archivo);
    calculador.SetEcuacion(opciones.ecuacion);
    hidraulica.SetViscosidad(opciones.viscosidad);
    hidraulica.SetDensidadRelativa(opciones.densidadRelativa);
}

void TControladora::ExportarINP(const std::string& archivo) const
{
    TIntercambioInp(red, variables, simulacion).ExportarINP(archivo);
}

void TControladora::SaveToTextFile(const std::string& archivo)
{
    dao.SaveToTextFile(archivo, Contenido());
    archivoActual = archivo;
}

int TControladora::CalcularDinamico(TProgreso* progreso)
{
    // Los resultados quedan disponibles salga como salga la corrida.
    struct TMarcarResultados
    {
        TControlVariable& variables;
        TControladora& fachada;

        ~TMarcarResultados()
        {
            variables.SetCalculadoDinamico();
            fachada.MostrarResultados();
        }
    };

    try
    {
        TRed& r = red.GetRedActual();
        const TMarcarResultados marcar{variables, *this};
        TCalculoRed calculo(calculador, dinamico);
        return calculo.CalcularDinamico(r, red.GetPatrones(), Verificador, progreso);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.CalcularDinamico]");
    }
}

void TControladora::SetCalculadorHidraulico(const std::string& nombre)
{
    calculador.SetCalculator(nombre);
}

void TControladora::SetEcuacionFriccion(const std::string& nombre)
{
    calculador.SetEcuacion(nombre);
}

bool TControladora::VerificarRed(std::string& mensaje)
{
    return TVistaCalculo(red.GetRedActual()).Verificar(mensaje);
}

bool TControladora::GetConvergio() const
{
    return calculador.GetConvergio();
}

int TControladora::CalcularEstatico()
{
    try
    {
        struct TMostrarAlSalir
        {
            TControladora& fachada;

            ~TMostrarAlSalir() { fachada.MostrarResultados(); }
        } mostrar{*this};

        TCalculoRed calculo(calculador, dinamico);
        const int iteraciones = calculo.CalcularEstatico(red.GetRedActual(), Verificador);
        variables.SetCalculadoEstatico();
        return iteraciones;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.CalcularEstatico]");
    }
}

void TControladora::CalcularConcentracionRed()
{
    TCalidadRed(red.GetRedActual()).CalcularConcentracionRed();
    variables.SetConcentracion();
}

void TControladora::CalcularEdadRed()
{
    TCalidadRed(red.GetRedActual()).CalcularEdadRed();
    variables.SetEdad();
}

void TControladora::SetPasoActual(int paso)
{
    red.SetPasoActual(paso);
}

void TControladora::SetInicio(const std::string& hora)
{
    simulacion.SetInicio(hora);
}

void TControladora::SetDuracion(const std::string& hora)
{
    simulacion.SetDuracion(hora);
}

void TControladora::SetDelta(const std::string& hora)
{
    simulacion.SetDelta(hora);
}

namespace
{
// Texto de un valor de informe (ya en la unidad de presentación).
void TextoInforme(double v, std::string& texto)
{
    if (std::isnan(v))
    {
        texto.clear(); // como las tablas: un valor indefinido es una celda vacía
    }
    else if (std::isinf(v))
    {
        texto = v > 0 ? "Infinito" : "-Infinito";
    }
    else
    {
        FormatearRedondeado(3, v, texto);
    }
}

// Valor interno de la variable del elemento: paso < 0, el del paso actual (el que
// se muestra); si no, el del paso dado, leído sin mover el reloj.
double ValorEnPaso(const THidraObjeto& o, const std::string& variable, int paso)
{
    return paso < 0 ? o.GetValorVariable(variable) : o.GetValorVariableEn(variable, paso);
}

// Elementos del tipo en el orden de los informes: por ID, salvo los embalses, que
// van en el orden de las fuentes.
std::vector<const THidraObjeto*> ElementosDelInforme(const TRed& r, const std::string& tipo)
{
    std::vector<const THidraObjeto*> e;
    if (tipo == "UNION")
    {
        const auto& uniones = r.GetGrafo().Uniones();
        e.assign(uniones.begin(), uniones.end());
    }
    else if (tipo == "NODO")
    {
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            e.push_back(r.GetNodo(i));
        }
    }
    else if (tipo == "EMBALSE" || tipo == "TANQUE")
    {
        for (int i = 1; i <= r.GetCountFuentes(); ++i)
        {
            const TFuente* f = r.GetFuente(i);
            const bool esTanque = dynamic_cast<const TTanque*>(f) != nullptr;
            if (esTanque == (tipo == "TANQUE"))
            {
                e.push_back(f);
            }
        }
        if (tipo == "EMBALSE")
        {
            return e;
        }
    }
    else if (tipo == "TUBO")
    {
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            e.push_back(r.GetTubo(i));
        }
    }
    else if (tipo == "VALVULA" || TControlValvula::EsTipoValido(tipo))
    {
        for (int i = 1; i <= r.GetCountValvulas(); ++i)
        {
            const TValvula* v = r.GetValvula(i);
            if (tipo == "VALVULA" || v->GetTipo() == tipo)
            {
                e.push_back(v);
            }
        }
    }
    else if (tipo == "BOMBA")
    {
        for (int i = 1; i <= r.GetCountBombas(); ++i)
        {
            e.push_back(r.GetBomba(i));
        }
    }
    else if (tipo == "VERTICE")
    {
        TGenericLista& vertices = r.GetListaVertices();
        for (int i = 1; i <= vertices.Count(); ++i)
        {
            e.push_back(Como<TVertice>(vertices.En(i)));
        }
    }
    else
    {
        throw TExcepcion("NO esta definido el tipo " + tipo);
    }
    std::sort(e.begin(), e.end(),
              [](const THidraObjeto* a, const THidraObjeto* b) { return a->GetID() < b->GetID(); });
    return e;
}
} // namespace

int TControladora::PasosDelPeriodoExtendido() const
{
    // Sólo un período extendido deja resultados en más de un paso; el número de
    // pasos de esa corrida es el del reloj.
    const TControlEstado& estado = variables.GetEstado();
    return estado.IsCalculado() && estado.IsDinamico() ? red.GetPasosMostrados() : 0;
}

std::unique_ptr<TGenericMatrix> TControladora::GetReporte(const std::string& tipo,
                                                          const std::string& variable)
{
    const auto elementos = ElementosDelInforme(red.GetRedActual(), tipo);
    red.SetObjetoCurrentUnidad(tipo, variable);
    auto matriz = std::make_unique<TRAMMMatrix>();
    matriz->SetColCount(2);
    matriz->SetRowCount(static_cast<int>(elementos.size()));
    if (elementos.empty())
    {
        return matriz;
    }
    const TVariable& unidad = variables.GetVariableMostrable(tipo, variable);
    std::string texto;
    for (std::size_t i = 0; i < elementos.size(); ++i)
    {
        const int fila = static_cast<int>(i) + 1;
        const std::string& id = elementos[i]->GetID();
        const double si = ValorEnPaso(*elementos[i], variable, -1);
        TextoInforme(std::isnan(si) ? si : unidad.ConvertirDeSI(si), texto);
        matriz->SetValue(0, fila, id);
        matriz->SetValue(1, fila, id);
        matriz->SetValue(2, fila, texto);
    }
    return matriz;
}

void TControladora::RecorrerReporteSerie(const std::string& tipo,
                                         const std::string& variable,
                                         const TFilaInforme& fila)
{
    const auto elementos = ElementosDelInforme(red.GetRedActual(), tipo);
    red.SetObjetoCurrentUnidad(tipo, variable);
    const TVariable* unidad =
        elementos.empty() ? nullptr : &variables.GetVariableMostrable(tipo, variable);
    const int pasosDinamico = PasosDelPeriodoExtendido();
    const int pasos = std::max(pasosDinamico, 1);

    std::vector<std::string> celdas(static_cast<std::size_t>(pasos) + 1);
    celdas[0] = "ID";
    if (pasosDinamico > 0)
    {
        for (int i = 0; i < pasos; ++i)
        {
            celdas[static_cast<std::size_t>(i) + 1] =
                MinutosATexto(simulacion.GetInicio() + simulacion.GetDelta() * i);
        }
    }
    else
    {
        celdas[1] = variable;
    }
    fila(celdas);

    for (const THidraObjeto* o : elementos)
    {
        celdas[0] = o->GetID();
        for (int i = 0; i < pasos; ++i)
        {
            const double si = ValorEnPaso(*o, variable, i);
            TextoInforme(std::isnan(si) ? si : unidad->ConvertirDeSI(si),
                         celdas[static_cast<std::size_t>(i) + 1]);
        }
        fila(celdas);
    }
}

std::unique_ptr<TGenericMatrix> TControladora::GetReporteSerie(const std::string& tipo,
                                                               const std::string& variable)
{
    auto matriz = std::make_unique<TRAMMMatrix>();
    int n = 0;
    RecorrerReporteSerie(tipo, variable,
                         [&](const std::vector<std::string>& celdas)
                         {
                             const int columnas = static_cast<int>(celdas.size());
                             if (n == 0)
                             {
                                 matriz->SetColCount(columnas);
                             }
                             else
                             {
                                 matriz->SetRowCount(n);
                             }
                             matriz->SetValue(0, n, celdas[0]);
                             for (int c = 0; c < columnas; ++c)
                             {
                                 matriz->SetValue(c + 1, n, celdas[static_cast<std::size_t>(c)]);
                             }
                             ++n;
                         });
    return matriz;
}

std::unique_ptr<TGenericLista> TControladora::GetColores() const
{
    return colores.GetColores();
}

std::unique_ptr<TGenericLista> TControladora::GetNombresColores() const
{
    return colores.GetNombresColores();
}

const TEscala& TControladora::GetEscala(int posicion)
{
    return colores.GetEscala(posicion);
}

int TControladora::GetNumEscalas() const
{
    return colores.GetNumEscalas();
}

TColor TControladora::GetColor(double x) const
{
    return colores.GetColor(x);
}

void TControladora::GetMatrizEscalas(TGenericMatrix& matriz) const
{
    colores.GetMatrizEscalas(matriz);
}

const TEscala& TControladora::AddEscala(TGenericMatrix& matriz)
{
    return colores.AddEscala(matriz);
}

void TControladora::GetMatrizMateriales(TGenericMatrix& matriz) const
{
    materiales.GetMatrizMateriales(matriz);
}

double TControladora::GetRugosidad(const std::string& material) const
{
    // La tabla está en mm; la unidad interna de la rugosidad es el metro.
    return variables.ConvertirDeSI("TUBO", "RUGOSIDAD", materiales.GetRugosidad(material) / 1000.0);
}
