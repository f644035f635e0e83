#include "Aplicacion/TControladora.h"

#include "Aplicacion/TVistaCalculo.h"
#include "CalculoHidraulico/TCalculoRed.h"
#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlDinamico.h"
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

TControladora& TControladora::GetInstance()
{
    static TControladora instancia;
    return instancia;
}

TControladora::TControladora()
    : directorioInicio(std::filesystem::current_path().string())
    , red(TControlRed::GetInstance())
    , variables(TControlVariable::GetInstance())
    , calculador(TControlCalculoHidraulico::Instance())
{
    // El control de la red ya nace con una red "0" vacía, patrones y curvas; no
    // se reinicia aquí para no borrar lo que alguien haya hecho antes con él.
    TCalculoEpanet::Registrar(calculador);
}

TControladora::~TControladora() = default;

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
        PonerEnUso(TDao::GetInstance().CargarRed(archivo));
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
    documento->CopiarAjustesA(THidraulica::Instance(), TSimulacion::GetInstance());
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
                         THidraulica::Instance(),
                         TSimulacion::GetInstance(),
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
        PonerEnUso(TDao::GetInstance().CargarRedAccess(archivo, usuario, clave));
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
        PonerEnUso(TDao::GetInstance().CargarRedInterBase(archivo, usuario, clave));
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
        TDao::GetInstance().SaveToAccessDB(archivo, RutaPlantilla("VanteoAcD.dll"), usuario, clave,
                                           Contenido());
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
        TDao::GetInstance().SaveToInterBaseDB(archivo, RutaPlantilla("VanteoIbD.dll"), usuario,
                                              clave, Contenido());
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
    TIntercambioInp(red, variables, TSimulacion::GetInstance()).ImportarINP(archivo);
}

void TControladora::ExportarINP(const std::string& archivo) const
{
    TIntercambioInp(red, variables, TSimulacion::GetInstance()).ExportarINP(archivo);
}

void TControladora::SaveToTextFile(const std::string& archivo)
{
    TDao::GetInstance().SaveToTextFile(archivo, Contenido());
    archivoActual = archivo;
}

int TControladora::CalcularDinamico()
{
    // Los resultados quedan disponibles salga como salga la corrida.
    struct TMarcarResultados
    {
        TControlVariable& variables;

        ~TMarcarResultados() { variables.SetCalculadoDinamico(); }
    };

    try
    {
        TRed& r = red.GetRedActual();
        const TMarcarResultados marcar{variables};
        TCalculoRed calculo(calculador, TControlDinamico::Instance());
        return calculo.CalcularDinamico(r, red.GetPatrones(), Verificador);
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
        TCalculoRed calculo(calculador, TControlDinamico::Instance());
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
    TSimulacion::GetInstance().SetInicio(hora);
}

void TControladora::SetDuracion(const std::string& hora)
{
    TSimulacion::GetInstance().SetDuracion(hora);
}

void TControladora::SetDelta(const std::string& hora)
{
    TSimulacion::GetInstance().SetDelta(hora);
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
