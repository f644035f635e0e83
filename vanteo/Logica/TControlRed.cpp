#include "Logica/TControlRed.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/StringUtils.h"
#include "Comun/TControlVariable.h"
#include "Comun/TListFactory.h"
#include "Comun/TNotificador.h"
#include "Logica/TBomba.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TControlTime.h"
#include "Logica/TCurva.h"
#include "Logica/TEmbalse.h"
#include "Logica/TGruposRed.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace
{
const char* const kUnidad = "Logica/TControlRed";

const TGenericListFactory& Fabrica()
{
    return TListaOrdenadaFactory::GetInstance();
}

// "ABIERTO" -> true, "CERRADO" -> false; otro texto se rechaza.
bool LeerEstado(const std::string& texto)
{
    const std::string_view estado = Recortar(texto);
    if (estado == "ABIERTO")
    {
        return true;
    }
    if (estado == "CERRADO")
    {
        return false;
    }
    throw TExcepcion("El estado del tubo debe ser ABIERTO o CERRADO, no \"" + texto + "\"");
}
} // namespace

TControlRed& TControlRed::GetInstance()
{
    static TControlRed instancia(TControlVariable::GetInstance(), TControlTime::Instance(),
                                 TSimulacion::GetInstance());
    return instancia;
}

TControlRed::TControlRed(TControlVariable& variables_,
                         TControlTime& reloj_,
                         TSimulacion& simulacion_)
    : variables(&variables_)
    , reloj(&reloj_)
    , simulacion(&simulacion_)
    , escenarios(Fabrica().NewList())
    , patrones(std::make_unique<TPatrones>())
    , curvas(TAppendListFactory::GetInstance().NewList())
{
    curvas->Add(&TCurva::Constante());
    auto red = std::make_unique<TRed>("0", Fabrica());
    redActual = red.get();
    escenarios->Add(std::move(red));
}

TControlRed::~TControlRed() = default;

void TControlRed::Preparar()
{
    decimales = 3;
    patrones = std::make_unique<TPatrones>();
    curvas = TAppendListFactory::GetInstance().NewList();
    curvas->Add(&TCurva::Constante());
    simulacion->Reiniciar();
}

void TControlRed::NuevaRed()
{
    // Primero lo que apunta a los elementos (grupos), luego las redes.
    if (grupos != nullptr)
    {
        grupos->Reset();
    }
    redActual = nullptr;
    escenarios = Fabrica().NewList();
    auto red = std::make_unique<TRed>("0", Fabrica());
    redActual = red.get();
    escenarios->Add(std::move(red));
    patrones = std::make_unique<TPatrones>();
    curvas = TAppendListFactory::GetInstance().NewList();
    curvas->Add(&TCurva::Constante());
    variables->Reset();
    // Sin esto, una red cargada tras ver el paso k heredaría el reloj y los
    // ajustes de simulación de la anterior.
    reloj->Reiniciar();
    simulacion->Reiniciar();
    SetNodoProp("DEMANDA_BASE");
    SetTuboProp("DIAMETRO");
    SetValvulaProp("POS_VALVULA");
    SetBombaProp("DIAMETRO");
    SetTanqueProp("LGH");
    SetVariableEmbalses("LGH");
}

// ---- Redes y escenarios ----

TRed& TControlRed::AddEscenario(const std::string& id)
{
    Asegurar(!escenarios->Contains(id), "El Escenario " + id + " ya existe", kUnidad);
    std::unique_ptr<TRed> red;
    if (id == "0")
    {
        red = std::make_unique<TRed>(id, Fabrica());
    }
    else
    {
        red = GetRed("0").Clonar(id);
    }
    TRed& nueva = *red;
    escenarios->Add(std::move(red));
    redActual = &nueva;
    return nueva;
}

TRed& TControlRed::GetRed(const std::string& id) const
{
    if (!escenarios->Contains(id))
    {
        throw TExcepcion("[TControlRed.GetRed]: El Ecenario " + id + " No esta definido");
    }
    return *Como<TRed>(escenarios->Find(id));
}

void TControlRed::SetRedActual(const std::string& id)
{
    redActual = &GetRed(id);
}

TRed& TControlRed::GetRedActual() const
{
    return GetRed(RedActual().GetID());
}

TRed& TControlRed::RedActual() const
{
    Asegurar(redActual != nullptr, "No hay red actual", kUnidad);
    return *redActual;
}

int TControlRed::CountRedes() const
{
    return escenarios->Count();
}

void TControlRed::ResetEscenarios()
{
    TRed& base = GetRed("0");
    for (const char* tipo : {"NODO", "TUBO", "EMBALSE"})
    {
        std::vector<std::string> editables;
        const TGenericLista& lista = variables->GetVariablesEditables(tipo);
        for (int i = 1; i <= lista.Count(); ++i)
        {
            editables.push_back(lista.En(i)->GetID());
        }
        for (int i = 1; i <= escenarios->Count(); ++i)
        {
            auto* red = Como<TRed>(escenarios->En(i));
            if (red != &base)
            {
                red->ResetTo(base, tipo, editables);
            }
        }
    }
}

// ---- Altas y actualizaciones con conversión ----

void TControlRed::AddNodo(const std::string& id, double x, double y, double z, double demandaBase)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double D = variables->ConvertirASI("NODO", "DEMANDA_BASE", demandaBase);
    RedActual().AddNodo(id, X, Y, Z, D);
}

void TControlRed::AddEmbalse(const std::string& id, double x, double y, double z, double lgh)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("EMBALSE", "LGH", lgh);
    RedActual().AddEmbalse(id, X, Y, Z, H);
}

void TControlRed::AddTubo(const std::string& id,
                          const std::string& nodo1,
                          const std::string& nodo2,
                          double diametro,
                          double longitud,
                          double rugosidad,
                          double coefMenores)
{
    try
    {
        const double D = variables->ConvertirASI("TUBO", "DIAMETRO", diametro);
        const double L = variables->ConvertirASI("TUBO", "LONGITUD", longitud);
        const double R = variables->ConvertirASI("TUBO", "RUGOSIDAD", rugosidad);
        RedActual().AddTubo(id, nodo1, nodo2, D, L, R, coefMenores);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.AddTubo]");
    }
}

void TControlRed::UpDateNodo(const std::string& id,
                             const std::string& patron,
                             double x,
                             double y,
                             double z,
                             double demandaBase)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double D = variables->ConvertirASI("NODO", "DEMANDA_BASE", demandaBase);
    patrones->GetPatron(patron); // un patrón que no existe se rechaza antes de cambiar nada
    TRed& red = RedActual();
    red.UpDateNodo(id, X, Y, Z, D);
    red.GetNodo(id)->SetPatron(patron);
}

void TControlRed::UpdateEmbalse(
    const std::string& id, double x, double y, double z, double lgh, double concentracion)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("EMBALSE", "LGH", lgh);
    const double C = variables->ConvertirASI("EMBALSE", "CONCENTRACION", concentracion);
    RedActual().UpDateEmbalse(id, X, Y, Z, H, C);
}

void TControlRed::UpDateTubo(const std::string& id,
                             bool soloUniones,
                             const std::string& nodo1,
                             const std::string& nodo2,
                             double diametro,
                             double longitud,
                             double rugosidad,
                             double coefMenores,
                             const std::string& estado)
{
    try
    {
        if (soloUniones)
        {
            SetUnionesTubo(id, nodo1, nodo2);
            return;
        }
        const bool abierto = LeerEstado(estado);
        const double D = variables->ConvertirASI("TUBO", "DIAMETRO", diametro);
        const double L = variables->ConvertirASI("TUBO", "LONGITUD", longitud);
        const double R = variables->ConvertirASI("TUBO", "RUGOSIDAD", rugosidad);
        TRed& red = RedActual();
        red.UpDateTubo(id, nodo1, nodo2, D, L, R, coefMenores);
        red.GetTubo(id)->SetEstado(abierto);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.UpDateTubo]", " ");
    }
}

void TControlRed::SetUnionesTubo(const std::string& id,
                                 const std::string& nodo1,
                                 const std::string& nodo2)
{
    try
    {
        TRed& red = RedActual();
        TUnion* ini = red.GetUnion(nodo1);
        TUnion* fin = red.GetUnion(nodo2);
        // El arco valida los dos extremos antes de soltar los anteriores.
        red.GetTubo(id)->SetUniones(*ini, *fin);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.SetUnionesTubo]");
    }
}

void TControlRed::SetEstadoTubo(const std::string& id, const std::string& estado)
{
    const bool abierto = LeerEstado(estado);
    RedActual().GetTubo(id)->SetEstado(abierto);
}

// ---- Curvas ----

void TControlRed::AddCurva(const std::string& id)
{
    if (curvas->Contains(id))
    {
        throw TExcepcion("[TControlRed.AddCurva] La curva con ID " + id + " ya existe");
    }
    curvas->Add(std::make_unique<TCurva>(id));
}

TCurva& TControlRed::GetCurva(const std::string& id) const
{
    if (!curvas->Contains(id))
    {
        throw TExcepcion("[TControlRed.GetCurva]: La curva con ID " + id + " NO existe");
    }
    return *Como<TCurva>(curvas->Find(id));
}

void TControlRed::AddPuntoCurva(const std::string& curvaID, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        throw TExcepcion("[TControlRed.AddPuntoCurva]: Los valores del punto deben ser números");
    }
    TCurva& curva = GetCurva(curvaID);
    const int numero = curva.NumeroPuntos() + 1;
    std::string id = std::to_string(numero);
    if (id.size() < 3)
    {
        id.insert(0, 3 - id.size(), '0');
    }
    // La curva guarda los puntos en orden de alta: "1000" va tras "999" aunque su
    // clave ordene antes.
    curva.AgregarPunto(id, x, y);
}

// ---- Patrones ----

void TControlRed::SetPatronDesdeTabla(const std::string& patronID,
                                      const std::vector<std::pair<std::string, std::string>>& filas)
{
    TPatron& patron = patrones->GetPatron(patronID);

    struct TFila
    {
        double minutos;
        double valor;
    };

    std::vector<TFila> leidas;
    leidas.reserve(filas.size());
    // Se validan todas las filas antes de tocar el patrón.
    for (std::size_t i = 0; i < filas.size(); ++i)
    {
        const std::string n = std::to_string(i + 1);
        const auto& [hora, multiplicador] = filas[i];
        if (Recortar(hora).empty())
        {
            throw TExcepcion("Debe escribir una hora en la fila " + n);
        }
        if (Recortar(multiplicador).empty())
        {
            throw TExcepcion("Debe escribir un multiplicador en la fila " + n);
        }
        try
        {
            leidas.push_back({static_cast<double>(GetTimeStringAsInteger(Recortar(hora))),
                              LeerNumero(multiplicador)});
        }
        catch (...)
        {
            RelanzarConEtiqueta("Fila " + n + ":", " ");
        }
    }
    patron.Limpiar();
    for (std::size_t i = 0; i < leidas.size(); ++i)
    {
        patron.AgregarMultiplicador("PAT_" + patronID + "_MULT_" + std::to_string(i + 1),
                                    leidas[i].valor, leidas[i].minutos);
    }
}

// ---- Variables con nombre ----

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       const std::string& id) const
{
    return variables->ConvertirDeSI(tipo, variable,
                                    RedActual().GetValorFromObjeto(tipo, variable, id));
}

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       int posicion) const
{
    return variables->ConvertirDeSI(tipo, variable,
                                    RedActual().GetValorFromObjeto(tipo, variable, posicion));
}

double TControlRed::GetValorConvertido(const std::string& tipo,
                                       const std::string& variable,
                                       int posicion,
                                       int indiceTiempo) const
{
    return variables->ConvertirDeSI(
        tipo, variable, RedActual().GetValorFromObjeto(tipo, variable, posicion, indiceTiempo));
}

void TControlRed::SetValorConvertido(const std::string& tipo,
                                     const std::string& variable,
                                     double valor,
                                     const std::string& id)
{
    const double si = variables->ConvertirASI(tipo, variable, valor);
    RedActual().SetValorFromObjeto(tipo, variable, si, id);
}

int TControlRed::GetObjectIndex(const std::string& tipo, const std::string& id) const
{
    TRed& red = RedActual();
    if (tipo == "NODO")
    {
        TGenericLista& nodos = red.GetListaNodos();
        nodos.Find(id);
        return nodos.GetPosition();
    }
    if (tipo == "EMBALSE" || tipo == "TANQUE")
    {
        return red.GetPosicionFuente(id);
    }
    if (tipo == "TUBO")
    {
        return red.GetPosicionTubo(id);
    }
    throw TExcepcion("[TControlRed.GetObjectIndex]: El tipo " + tipo + "No esta definido");
}

std::vector<TPuntoSerie> TControlRed::GetSerieTiempo(const std::string& tipo,
                                                     const std::string& variable,
                                                     const std::string& id) const
{
    const int posicion = GetObjectIndex(tipo, id);
    const std::vector<std::string> horas = simulacion->ListaHoras();
    const int pasos = std::min(static_cast<int>(horas.size()), reloj->GetNumeroPasos());
    std::vector<TPuntoSerie> serie;
    serie.reserve(static_cast<std::size_t>(pasos));
    for (int i = 0; i < pasos; ++i)
    {
        const double h = GetTimeStringAsInteger(horas[static_cast<std::size_t>(i)]) / 60.0;
        serie.push_back(
            {h, RedondearDecimales(decimales, GetValorConvertido(tipo, variable, posicion, i))});
    }
    return serie;
}

const TGenericLista& TControlRed::GetVariablesEditables(const std::string& tipo) const
{
    try
    {
        return variables->GetVariablesEditables(tipo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TControlRed.GetVariablesEditables]: ", "");
    }
}

const TGenericLista& TControlRed::GetVariables(const std::string& tipo) const
{
    return variables->GetVariables(tipo);
}

const std::string& TControlRed::GetObjetoCurrentUnidad(const std::string& tipo) const
{
    try
    {
        return variables->GetVariableActual(tipo);
    }
    catch (...)
    {
        throw TExcepcion("[ TControlRed.GetObjetoCurrentUnidad]: El Tipo " + tipo
                         + " NO es válido");
    }
}

void TControlRed::SetObjetoCurrentUnidad(const std::string& tipo, const std::string& variable)
{
    bool tipoValido = true;
    try
    {
        variables->GetVariableActual(tipo);
    }
    catch (...)
    {
        tipoValido = false;
    }
    if (!tipoValido)
    {
        throw TExcepcion("[ TControlRed.SetObjetoCurrentUnidad]: El Tipo " + tipo
                         + " NO es válido");
    }
    variables->SetVariableActual(tipo, variable);
}

namespace
{
void SeleccionarVariable(TControlVariable& variables,
                         const std::string& tipo,
                         const std::string& variable,
                         const char* etiqueta,
                         const char* clase)
{
    Asegurar(variables.ExisteVariable(tipo, variable),
             std::string(etiqueta) + variable + " No es una variable valida para " + clase,
             kUnidad);
    variables.SetVariableActual(tipo, variable);
}
} // namespace

void TControlRed::SetNodoProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "NODO", variable, "[TControlRed.SetNodoProp]: ", "TNodo");
}

void TControlRed::SetTuboProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "TUBO", variable, "[TControlRed.SetTuboProp]: ", "TTubo");
}

void TControlRed::SetValvulaProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "VALVULA", variable,
                        "[TControlRed.SetValvulaProp]: ", "TValvula");
}

void TControlRed::SetBombaProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "BOMBA", variable, "[TControlRed.SetBombaProp]: ", "TBomba");
}

void TControlRed::SetTanqueProp(const std::string& variable)
{
    SeleccionarVariable(*variables, "TANQUE", variable, "[TControlRed.SetTanqueProp]: ", "TTanque");
}

void TControlRed::SetVariableEmbalses(const std::string& variable)
{
    SeleccionarVariable(*variables, "EMBALSE", variable,
                        "[TControlRed.SetVariableEmbalses]: ", "TEmbalse");
    variableEmbalses = variable;
}

// ---- Grupos ----

void TControlRed::AplicarOperacionSobreGrupo(const std::string& grupoID,
                                             const std::string& variable,
                                             double valor,
                                             const std::string& operacion)
{
    const std::string etiqueta = "[TControlRed.AplicarOperacionSobreGrupo]\n";
    TOperacionGrupo op{};
    bool convertir = true;
    if (operacion == "SUMA")
    {
        op = TOperacionGrupo::Suma;
    }
    else if (operacion == "RESTA")
    {
        op = TOperacionGrupo::Resta;
    }
    else if (operacion == "SUSTITUCION")
    {
        op = TOperacionGrupo::Sustitucion;
    }
    else if (operacion == "MULTIPLICACION")
    {
        op = TOperacionGrupo::Multiplicacion;
        convertir = false;
    }
    else if (operacion == "DIVISION")
    {
        op = TOperacionGrupo::Division;
        convertir = false;
    }
    else
    {
        throw TExcepcion(etiqueta + "La operacion " + operacion + " NO está definida.");
    }
    if (!std::isfinite(valor))
    {
        throw TExcepcion(etiqueta + "El valor de la operacion debe ser un número finito");
    }
    if (grupos == nullptr)
    {
        throw TExcepcion(etiqueta + "No hay grupos definidos");
    }
    const std::string tipo = grupos->GetTipoGrupo(grupoID);
    const double v = convertir ? variables->ConvertirASI(tipo, variable, valor) : valor;
    grupos->AplicarOperacion(grupoID, variable, v, op);
}

// ---- Geometría y caminos ----

double TControlRed::GetLongitudTubo(int posicion) const
{
    TRed& red = RedActual();
    TTubo* tubo = red.GetTubo(posicion);
    const double metros =
        tubo->TieneVertices() ? red.GetLongitudPoligonal(
            tubo->GetID(), tubo->GetUnionIni()->GetID(), tubo->GetUnionFin()->GetID())
                              : tubo->GetDistanciaExtremos();
    return variables->ConvertirDeSI("TUBO", "LONGITUD", metros);
}

TExtension TControlRed::GetExtension() const
{
    // Un recorrido de mínimos y máximos: los mismos números que los extremos de
    // las listas ordenadas por X y por Y, en O(n).
    const auto& uniones = RedActual().GetGrafo().Uniones();
    TExtension e;
    if (uniones.size() < 2)
    {
        return e;
    }
    e.xMin = e.yMin = std::numeric_limits<double>::infinity();
    e.xMax = e.yMax = -std::numeric_limits<double>::infinity();
    for (const TUnion* u : uniones)
    {
        e.xMin = std::min(e.xMin, u->GetX());
        e.xMax = std::max(e.xMax, u->GetX());
        e.yMin = std::min(e.yMin, u->GetY());
        e.yMax = std::max(e.yMax, u->GetY());
    }
    const TVariable& vx = variables->GetVariableMostrable("UNION", "X");
    const TVariable& vy = variables->GetVariableMostrable("UNION", "Y");
    return {vx.ConvertirDeSI(e.xMin), vx.ConvertirDeSI(e.xMax), vy.ConvertirDeSI(e.yMin),
            vy.ConvertirDeSI(e.yMax)};
}

TUnion* TControlRed::GetUnionPadreMaximoCaudal(const std::string& id)
{
    TRed& red = RedActual();
    TCalidadRed(red).ReporteProcedencia(id);
    TUnion* mejor = nullptr;
    double maximo = 0.0;
    for (TUnion* padre : red.GetUnion(id)->GetUnionesPadre())
    {
        double procedencia = 0.0;
        if (const auto* nodo = dynamic_cast<const TNodo*>(padre))
        {
            procedencia = nodo->GetProcedencia();
        }
        else if (const auto* embalse = dynamic_cast<const TEmbalse*>(padre))
        {
            procedencia = embalse->GetProcedencia();
        }
        else
        {
            throw TExcepcion(
                "[TControlRed.GetUnionPadreMaximoCaudal]\nAuxUnion No tiene un tipo válido.");
        }
        if (procedencia > maximo)
        {
            maximo = procedencia;
            mejor = padre;
        }
    }
    return mejor;
}

std::vector<std::string> TControlRed::GetCaminoMaximoCaudal(const std::string& id)
{
    // Los informes de procedencia de cada paso no se muestran.
    TNotificadorRegistro silencio;
    const TNotificadorTemporal temporal(silencio);
    TRed& red = RedActual();
    std::vector<std::string> camino{id};
    std::unordered_set<std::string> visitadas{id};
    TUnion* actual = red.GetUnion(id);
    const int maximo = red.GetCountUniones();
    // Termina en un embalse, en una unión sin padre con caudal, o al repetir una unión.
    for (int paso = 0; paso < maximo && dynamic_cast<TEmbalse*>(actual) == nullptr; ++paso)
    {
        TUnion* padre = GetUnionPadreMaximoCaudal(actual->GetID());
        if (padre == nullptr || !visitadas.insert(padre->GetID()).second)
        {
            break;
        }
        camino.push_back(padre->GetID());
        actual = padre;
    }
    return camino;
}

// ---- Otros ----

void TControlRed::SetDecimales(int d)
{
    Asegurar(d >= 0 && d <= 15, "Número de decimales fuera de rango", kUnidad);
    decimales = d;
}

int TControlRed::GetPasoActual() const
{
    return reloj->GetPasoActual();
}

void TControlRed::SetPasoActual(int paso)
{
    reloj->SetPasoActual(paso);
}

// ---- Válvulas y bombas ----

void TControlRed::ActualizarValvula(const char* etiqueta,
                                    const char* tipoEsperado,
                                    const char* mensajeTipo,
                                    const std::string& id,
                                    const TDatosTubo* tubo,
                                    double posicion,
                                    double cota,
                                    const std::vector<TAjuste>& ajustes,
                                    const std::string* curvaID)
{
    try
    {
        TRed& red = RedActual();
        TValvula* valvula = red.GetTubo(id)->ComoValvula();
        if (valvula == nullptr)
        {
            throw TExcepcion("El Arco NO es una válvula");
        }
        const std::string tipo = valvula->GetTipo();
        if (tipoEsperado != nullptr && tipo != tipoEsperado)
        {
            throw TExcepcion(mensajeTipo);
        }
        // Todo se convierte y se comprueba antes de escribir.
        double d = 0.0;
        double l = valvula->GetLongitud();
        double r = 0.0;
        bool abierto = valvula->GetEstado();
        if (tubo != nullptr)
        {
            d = variables->ConvertirASI(tipo, "DIAMETRO", tubo->diametro);
            l = variables->ConvertirASI(tipo, "LONGITUD", tubo->longitud);
            r = variables->ConvertirASI(tipo, "RUGOSIDAD", tubo->rugosidad);
            abierto = LeerEstado(tubo->estado);
        }
        const double p = variables->ConvertirASI(tipo, "POS_VALVULA", posicion);
        const double z = variables->ConvertirASI(tipo, "Z_VALVULA", cota);
        if (!(p >= 0.0 && p <= l))
        {
            throw TExcepcion("La posición de la válvula debe estar entre 0 y la longitud del tubo");
        }
        std::vector<TAjuste> si;
        for (const TAjuste& a : ajustes)
        {
            si.push_back({a.variable, variables->ConvertirASI(tipo, a.variable, a.valor)});
        }
        TCurva* curva = curvaID != nullptr ? &GetCurva(*curvaID) : nullptr;

        if (tubo != nullptr)
        {
            red.UpDateTubo(id, tubo->nodo1, tubo->nodo2, d, l, r, tubo->coefMenores);
            valvula->SetEstado(abierto);
        }
        valvula->SetPosicion(p);
        valvula->SetCota(z);
        if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(valvula); vrc != nullptr && curva)
        {
            vrc->SetCurva(*curva);
        }
        for (const TAjuste& a : si)
        {
            valvula->SetValorVariable(a.variable, a.valor);
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta(etiqueta, " ");
    }
}

void TControlRed::UpDateValvula(const std::string& id,
                                const TDatosTubo& tubo,
                                double posicion,
                                double cota)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", nullptr, nullptr, id, &tubo, posicion, cota, {},
                      nullptr);
}

void TControlRed::UpDateValvula(const std::string& id, double posicion, double cota)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", nullptr, nullptr, id, nullptr, posicion, cota, {},
                      nullptr);
}

namespace
{
const char* const kNoVRP = "La válvula no es una reductora de presión";
const char* const kNoVBP = "La válvula no es una reguladora de presión";
const char* const kNoVCC = "La válvula no es de control de caudal";
const char* const kNoVPG = "La válvula no es de propósito general";
const char* const kNoVRC = "La válvula no es de regulación de cierre";
} // namespace

void TControlRed::UpdateValvulaVRP(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double presion)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRP", kNoVRP, id, &tubo, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVRP(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double presion)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRP", kNoVRP, id, nullptr, posicion, cota,
                      {{"P_OBJETIVO", presion}}, nullptr);
}

void TControlRed::UpdateValvulaVBP(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double caida)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VBP", kNoVBP, id, &tubo, posicion, cota,
                      {{"CAIDA_PRESION", caida}}, nullptr);
}

void TControlRed::UpdateValvulaVBP(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double caida)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VBP", kNoVBP, id, nullptr, posicion, cota,
                      {{"CAIDA_PRESION", caida}}, nullptr);
}

void TControlRed::UpdateValvulaVCC(
    const std::string& id, const TDatosTubo& tubo, double posicion, double cota, double caudal)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VCC", kNoVCC, id, &tubo, posicion, cota,
                      {{"Q_OBJETIVO", caudal}}, nullptr);
}

void TControlRed::UpdateValvulaVCC(const std::string& id,
                                   double posicion,
                                   double cota,
                                   double caudal)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VCC", kNoVCC, id, nullptr, posicion, cota,
                      {{"Q_OBJETIVO", caudal}}, nullptr);
}

void TControlRed::UpdateValvulaVPG(const std::string& id,
                                   const TDatosTubo& tubo,
                                   double posicion,
                                   double cota,
                                   double alpha,
                                   double beta,
                                   double gamma)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VPG", kNoVPG, id, &tubo, posicion, cota,
                      {{"ALPHA", alpha}, {"BETA", beta}, {"GAMMA", gamma}}, nullptr);
}

void TControlRed::UpdateValvulaVPG(
    const std::string& id, double posicion, double cota, double alpha, double beta, double gamma)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VPG", kNoVPG, id, nullptr, posicion, cota,
                      {{"ALPHA", alpha}, {"BETA", beta}, {"GAMMA", gamma}}, nullptr);
}

void TControlRed::UpdateValvulaVRC(const std::string& id,
                                   const TDatosTubo& tubo,
                                   double posicion,
                                   double cota,
                                   const std::string& curvaID,
                                   double apertura)
{
    ActualizarValvula("[TControlRed.UpdateValvulaVCC]", "VRC", kNoVRC, id, &tubo, posicion, cota,
                      {{"% APERTURA", apertura}}, &curvaID);
}

void TControlRed::UpdateValvulaVRC(const std::string& id,
                                   double posicion,
                                   double cota,
                                   const std::string& curvaID,
                                   double apertura)
{
    ActualizarValvula("[TControlRed.UpDateTubo]", "VRC", kNoVRC, id, nullptr, posicion, cota,
                      {{"% APERTURA", apertura}}, &curvaID);
}

void TControlRed::ActualizarBomba(const char* etiqueta,
                                  const std::string& id,
                                  const TDatosTubo* tubo,
                                  const TPuntosBomba& p)
{
    try
    {
        TRed& red = RedActual();
        TBomba* bomba = red.GetTubo(id)->ComoBomba();
        if (bomba == nullptr)
        {
            throw TExcepcion("El Arco NO es una bomba");
        }
        const auto si = [&](const char* variable, double v)
        {
            return variables->ConvertirASI("BOMBA", variable, v);
        };
        const double h1 = si("H1", p.h1), h2 = si("H2", p.h2), h3 = si("H3", p.h3);
        const double q1 = si("Q1", p.q1), q2 = si("Q2", p.q2), q3 = si("Q3", p.q3);
        if (tubo != nullptr)
        {
            const bool abierto = LeerEstado(tubo->estado);
            const double d = variables->ConvertirASI("BOMBA", "DIAMETRO", tubo->diametro);
            const double l = variables->ConvertirASI("BOMBA", "LONGITUD", tubo->longitud);
            const double r = variables->ConvertirASI("BOMBA", "RUGOSIDAD", tubo->rugosidad);
            red.UpDateTubo(id, tubo->nodo1, tubo->nodo2, d, l, r, tubo->coefMenores);
            bomba->SetEstado(abierto);
        }
        bomba->SetPuntos(h1, q1, h2, q2, h3, q3);
    }
    catch (...)
    {
        RelanzarConEtiqueta(etiqueta, " ");
    }
}

void TControlRed::UpDateBomba(const std::string& id,
                              const TDatosTubo& tubo,
                              const TPuntosBomba& puntos)
{
    ActualizarBomba("[TControlRed.UpDateBomba]", id, &tubo, puntos);
}

void TControlRed::UpDateBomba(const std::string& id, const TPuntosBomba& puntos)
{
    ActualizarBomba("[TControlRed.UpDateTubo]", id, nullptr, puntos);
}

// ---- Tanques ----

const std::vector<std::string>& TControlRed::GetTiposTanque()
{
    static const std::vector<std::string> tipos{"ENTRADA", "SALIDA"};
    return tipos;
}

void TControlRed::AddTanque(
    const std::string& id, const std::string& tipo, double x, double y, double z)
{
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    RedActual().AddTanque(id, tipo, "0", "0", X, Y, Z);
}

void TControlRed::UpdateTanque(const std::string& id,
                               const std::string& tipo,
                               const std::string& patronID,
                               double x,
                               double y,
                               double z,
                               double lgh,
                               double concentracion,
                               double nivelMax,
                               double nivelMin,
                               double nivelDesbordamiento,
                               double caudalBase)
{
    // Cada columna con la misma clave que la tabla de tanques, en los dos sentidos.
    const double X = variables->ConvertirASI("UNION", "X", x);
    const double Y = variables->ConvertirASI("UNION", "Y", y);
    const double Z = variables->ConvertirASI("UNION", "Z", z);
    const double H = variables->ConvertirASI("TANQUE", "LGH", lgh);
    const double C = variables->ConvertirASI("TANQUE", "CONCENTRACION", concentracion);
    const double nMax = variables->ConvertirASI("TANQUE", "NIVEL_MAX", nivelMax);
    const double nMin = variables->ConvertirASI("TANQUE", "NIVEL_MIN", nivelMin);
    const double nDes =
        variables->ConvertirASI("TANQUE", "NIVEL_DESBORDAMIENTO", nivelDesbordamiento);
    if (nMax > nDes)
    {
        throw TExcepcion("El Nivel máximo debe ser inferior al nivel de desbordamiento");
    }
    if (nDes < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel de desbordamiento");
    }
    if (nMax < nMin)
    {
        throw TExcepcion("El Nivel mínimo debe ser inferior al nivel máximo");
    }
    double q = 0.0;
    if (tipo == "ENTRADA")
    {
        q = variables->ConvertirASI("TANQUE", "CAUDAL_BASE_ENTRADA", caudalBase);
    }
    else if (tipo == "SALIDA")
    {
        q = variables->ConvertirASI("TANQUE", "CAUDAL_BASE_SALIDA", caudalBase);
    }
    else
    {
        throw TExcepcion("El tipo de tanque " + tipo + " no es válido");
    }
    patrones->GetPatron(patronID);
    RedActual().UpdateTanque(id, tipo, patronID, X, Y, Z, H, C, nMax, nMin, nDes, q);
}

void TControlRed::SetCilindro(const std::string& id, double diametro, double altura)
{
    const double d = variables->ConvertirASI("CILINDRO", "DIAMETRO", diametro);
    const double h = variables->ConvertirASI("CILINDRO", "ALTURA", altura);
    RedActual().SetCilindro(id, d, h);
}

void TControlRed::SetPrisma(const std::string& id, double largo, double ancho, double altura)
{
    const double l = variables->ConvertirASI("PRISMA_PLANO", "LARGO", largo);
    const double a = variables->ConvertirASI("PRISMA_PLANO", "ANCHO", ancho);
    const double h = variables->ConvertirASI("PRISMA_PLANO", "ALTURA", altura);
    RedActual().SetPrisma(id, l, a, h);
}
