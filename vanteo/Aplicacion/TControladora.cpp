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
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTubo.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Persistencia/TRAMMMatrix.h"
#include "ProtoEpanet/TCalculoEpanet.h"
#include "ProtoEpanet/TIntercambioInp.h"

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
    , reloj(std::make_unique<TControlTime>())
    , simulacion(std::make_unique<TSimulacion>())
    , red(std::make_unique<TControlRed>(*variables, *reloj, *simulacion, THidraulica::Instance()))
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
        auto documento = dao.CargarRed(archivo);
        red.NuevaRed();
        documento->CopiarUnidadesA(variables);
        documento->CopiarAjustesA(hidraulica, simulacion);
        red.AdoptarRed(std::move(documento->red), std::move(documento->patrones),
                       std::move(documento->curvas));
        // Lo que aún no tiene dueño en el programa (grupos, conjuntos de diámetros,
        // series y escenarios) se guarda para escribirlo de vuelta tal cual.
        restoDocumento = std::move(documento);
        archivoActual = archivo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControladora.LoadFromTextFile]");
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
    const TDocumentoRed* resto = restoDocumento.get();
    dao.SaveToTextFile(archivo, TContenidoRed{red.GetRed("0"), red.GetPatrones(), red.GetCurvas(),
                                              variables, hidraulica, simulacion,
                                              resto != nullptr ? &resto->grupos : nullptr,
                                              resto != nullptr ? &resto->diametros : nullptr,
                                              resto != nullptr ? &resto->tablasTexto : nullptr});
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
std::string TextoInforme(double v)
{
    if (std::isinf(v))
    {
        return v > 0 ? "Infinito" : "-Infinito";
    }
    return FormatearNumero(RedondearDecimales(3, v));
}
} // namespace

std::unique_ptr<TGenericMatrix> TControladora::GetReporte(const std::string& tipo,
                                                          const std::string& variable)
{
    TRed& r = red.GetRedActual();
    std::vector<std::string> ids;
    if (tipo == "NODO")
    {
        for (int i = 1; i <= r.GetCountNodos(); ++i)
        {
            ids.push_back(r.GetNodo(i)->GetID());
        }
    }
    else if (tipo == "TUBO")
    {
        for (int i = 1; i <= r.GetCountTubos(); ++i)
        {
            ids.push_back(r.GetTubo(i)->GetID());
        }
    }
    else if (tipo == "EMBALSE")
    {
        for (int i = 1; i <= r.GetCountFuentes(); ++i)
        {
            if (const auto* e = dynamic_cast<const TEmbalse*>(r.GetFuente(i)))
            {
                ids.push_back(e->GetID());
            }
        }
    }
    else
    {
        throw TExcepcion("NO esta definido el tipo " + tipo);
    }
    if (tipo != "EMBALSE")
    {
        std::sort(ids.begin(), ids.end());
    }
    red.SetObjetoCurrentUnidad(tipo, variable);
    auto matriz = std::make_unique<TRAMMMatrix>();
    matriz->SetColCount(2);
    matriz->SetRowCount(static_cast<int>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const int fila = static_cast<int>(i) + 1;
        matriz->SetValue(0, fila, ids[i]);
        matriz->SetValue(1, fila, ids[i]);
        matriz->SetValue(2, fila, TextoInforme(red.GetValorConvertido(tipo, variable, ids[i])));
    }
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
