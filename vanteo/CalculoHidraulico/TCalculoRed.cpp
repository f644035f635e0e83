#include "CalculoHidraulico/TCalculoRed.h"

#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "Comun/Excepciones.h"
#include "Comun/TConjuntoPunteros.h"
#include "Comun/TNotificador.h"
#include "Comun/TProgreso.h"
#include "Logica/TBomba.h"
#include "Logica/TControlDinamico.h"
#include "Logica/TCurva.h"
#include "Logica/TFuente.h"
#include "Logica/TNodo.h"
#include "Logica/TPatrones.h"
#include "Logica/TPreparacionSimulacion.h"
#include "Logica/TRed.h"
#include "Logica/TSeriesRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"

#include <optional>
#include <unordered_map>

namespace
{
// Devuelve su estado a las válvulas de regulación que cerró su apertura 0 al
// salir del cálculo, con éxito o con fallo.
class TReabrirAlSalir
{
public:
    explicit TReabrirAlSalir(std::vector<TValvulaRegulacion*> v)
        : valvulas(std::move(v))
    {
    }

    ~TReabrirAlSalir()
    {
        for (TValvulaRegulacion* v : valvulas)
        {
            v->SetEstado(true);
        }
    }

    TReabrirAlSalir(const TReabrirAlSalir&) = delete;
    TReabrirAlSalir& operator=(const TReabrirAlSalir&) = delete;

private:
    std::vector<TValvulaRegulacion*> valvulas;
};

// Caudal 0 en los pasos dados de los arcos cerrados (fuera de la vista, sus
// caudales de otra corrida no deben quedar como resultado ni sumar en un tanque).
void AnularCerrados(const TRed& red, int pasos)
{
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        if (!TCalculoRed::Conduce(*t))
        {
            for (int k = 0; k < pasos; ++k)
            {
                t->SetCaudalEn(k, 0.0);
            }
        }
    }
}
} // namespace

TCalculoRed::TCalculoRed(TControlCalculoHidraulico& control_, TControlDinamico& dinamico_)
    : control(control_)
    , dinamico(dinamico_)
{
}

bool TCalculoRed::Conduce(const TTubo& tubo)
{
    if (!tubo.GetEstado())
    {
        return false;
    }
    const TValvula* valvula = tubo.ComoValvula();
    if (valvula == nullptr)
    {
        return true;
    }
    if (const auto* vrc = dynamic_cast<const TValvulaRegulacion*>(valvula))
    {
        // Con la curva "CONSTANTE" la apertura no cuenta.
        return vrc->GetPorcentajeApertura() != 0.0 || vrc->GetCurva().GetID() == "CONSTANTE";
    }
    if (const auto* vcc = dynamic_cast<const TValvulaControlCaudal*>(valvula))
    {
        // Objetivo 0: no deja pasar caudal. Calcularla con un objetivo ínfimo
        // multiplica su resistencia en cada pasada hasta desbordarla.
        return vcc->GetCaudalObjetivo() != 0.0;
    }
    return true;
}

TRedCalculo TCalculoRed::Vista(const TRed& red)
{
    TRedCalculo vista;
    std::vector<TTubo*> conducen;
    conducen.reserve(static_cast<std::size_t>(red.GetCountTubos()));
    for (int i = 1; i <= red.GetCountTubos(); ++i)
    {
        TTubo* t = red.GetTubo(i);
        if (Conduce(*t))
        {
            conducen.push_back(t);
        }
    }
    // Uniones que alcanza alguna fuente por los arcos que conducen, por las
    // listas de arcos de cada unión (sin armar otra lista de vecinos).
    TConjuntoPunteros alcanzadas(
        static_cast<std::size_t>(red.GetCountNodos() + red.GetCountFuentes()));
    std::vector<const TUnion*> pendientes;
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (alcanzadas.Insertar(red.GetFuente(i)))
        {
            pendientes.push_back(red.GetFuente(i));
        }
    }
    // Cada unión entra una sola vez en pendientes.
    while (!pendientes.empty())
    {
        const TUnion* u = pendientes.back();
        pendientes.pop_back();
        for (const TArco* a : u->GetListaArcos())
        {
            const auto* t = dynamic_cast<const TTubo*>(a);
            if (t == nullptr || !Conduce(*t))
            {
                continue;
            }
            const TUnion* otra = t->GetUnionIni() == u ? t->GetUnionFin() : t->GetUnionIni();
            if (otra != nullptr && alcanzadas.Insertar(otra))
            {
                pendientes.push_back(otra);
            }
        }
    }
    vista.arcos.reserve(conducen.size());
    for (TTubo* t : conducen)
    {
        if (alcanzadas.Contiene(t->GetUnionIni()) && alcanzadas.Contiene(t->GetUnionFin()))
        {
            vista.arcos.push_back(t);
        }
    }
    vista.nodos.reserve(static_cast<std::size_t>(red.GetCountNodos()));
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        TNodo* n = red.GetNodo(i);
        (alcanzadas.Contiene(n) ? vista.nodos : vista.aislados).push_back(n);
    }
    vista.fuentes.reserve(static_cast<std::size_t>(red.GetCountFuentes()));
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        vista.fuentes.push_back(red.GetFuente(i));
    }
    return vista;
}

void TCalculoRed::ResolverAislados(const TRed& red, const TRedCalculo& vista, int pasos)
{
    if (vista.aislados.empty())
    {
        return;
    }
    for (TNodo* n : vista.aislados)
    {
        for (int k = 0; k < pasos; ++k)
        {
            n->SetLGHEn(k, n->GetZ());
        }
        for (const TArco* a : n->GetListaArcos())
        {
            if (const auto* t = dynamic_cast<const TTubo*>(a))
            {
                for (int k = 0; k < pasos; ++k)
                {
                    red.GetTubo(t->GetID())->SetCaudalEn(k, 0.0);
                }
            }
        }
    }
    Notificador().Notificar(
        TTipoMensaje::Aviso,
        "ADVERTENCIA: " + std::to_string(vista.aislados.size())
            + " nudos quedan separados de toda fuente por elementos cerrados; no se calculan, "
              "su caudal es 0 y su carga, su cota\nNodo "
            + vista.aislados.front()->GetID());
}

std::vector<TValvulaRegulacion*> TCalculoRed::PrepararDispositivos(TRed& red)
{
    for (int i = 1; i <= red.GetCountBombas(); ++i)
    {
        red.GetBomba(i)->CalcularCoeficientes();
    }
    std::vector<TValvulaRegulacion*> cerradas;
    try
    {
        for (int i = 1; i <= red.GetCountValvulas(); ++i)
        {
            if (auto* vrc = dynamic_cast<TValvulaRegulacion*>(red.GetValvula(i)))
            {
                const bool abierta = vrc->GetEstado();
                vrc->RecalcularKm();
                if (abierta && !vrc->GetEstado())
                {
                    cerradas.push_back(vrc);
                }
            }
        }
    }
    catch (...)
    {
        for (TValvulaRegulacion* v : cerradas)
        {
            v->SetEstado(true);
        }
        throw;
    }
    return cerradas;
}

void TCalculoRed::Verificar(TRed& red, const TVerificador& verificar)
{
    if (verificar)
    {
        const std::string mensaje = verificar(red);
        if (!mensaje.empty())
        {
            throw TExcepcion(mensaje);
        }
    }
}

int TCalculoRed::CalcularEstatico(TRed& red, const TVerificador& verificar)
{
    TVerificadorVista sinVista;
    if (verificar)
    {
        sinVista = [&verificar](TRed& r, const TRedCalculo&)
        {
            return verificar(r);
        };
    }
    return CalcularEstatico(red, sinVista);
}

int TCalculoRed::CalcularEstatico(TRed& red, const TVerificadorVista& verificar)
{
    try
    {
        const TPasoCalculo paso{0, 1, dinamico.GetDelta()};
        // Antes de PrepararEstatico, que también cierra las de apertura 0.
        const TReabrirAlSalir reabrir(PrepararDispositivos(red));
        TPreparacionSimulacion(red).PrepararEstatico();
        AnularCerrados(red, 1);
        // Cheques y reductoras se cierran y se abren dentro del cálculo, sin
        // cambiar su estado ni sacarlas de la red.
        const TRedCalculo vista = Vista(red);
        if (verificar)
        {
            const std::string mensaje = verificar(red, vista);
            if (!mensaje.empty())
            {
                throw TExcepcion(mensaje);
            }
        }
        vistasConstruidas = 1;
        iteraciones = control.Calcular(0, vista, paso);
        ResolverAislados(red, vista, 1);
        AvisarPresionesEstatico(red);
        return iteraciones;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TCalculoRed.CalcularEstatico]");
    }
}

void TCalculoRed::AvisarPresionesEstatico(const TRed& red)
{
    if (red.GetCountNodos() == 0)
    {
        return;
    }
    int posicion = 0;
    if (red.GetPresionMinimaEn(0, posicion) <= 0.0)
    {
        Notificador().Notificar(TTipoMensaje::Aviso,
                                "ADVERTENCIA: Hay presiones negativas o nulas!\nNodo "
                                    + red.GetNodo(posicion)->GetID());
    }
}

int TCalculoRed::CalcularDinamico(TRed& red,
                                  const TPatrones& patrones,
                                  const TVerificador& verificar,
                                  TProgreso* progreso)
{
    // Sólo una corrida que se puede cancelar guarda los resultados de antes.
    std::optional<TSeriesRed> antes;
    if (progreso != nullptr)
    {
        antes.emplace(red);
    }
    try
    {
        // 1. Patrones, dispositivos y series por paso (una vez por corrida).
        dinamico.SetPatrones(&patrones);
        const int n = dinamico.NumeroPasos();
        const TReabrirAlSalir reabrir(PrepararDispositivos(red));
        TPreparacionSimulacion(red).PrepararSimulacion(
            n, [this](const std::string& patron) { return dinamico.MultiplicadoresCache(patron); });
        AnularCerrados(red, n);
        cambios.clear();
        if (TCorridaEventos::Necesaria(red, patrones))
        {
            if (control.GetCalculadoraActual() == "EPANET"
                && !TCorridaEventos::Necesaria(red, patrones, false))
            {
                // Los patrones de carga de los embalses y de velocidad de las
                // bombas van en su archivo y los aplica el toolkit.
                return PasosDinamicos(red, verificar, n, progreso);
            }
            // Los controles, las reglas y los patrones escalonados los aplica la
            // corrida, con cualquier calculador (el toolkit resuelve cada paso
            // como un régimen permanente).
            return PasosPorEventos(red, patrones, verificar, n, progreso);
        }
        return PasosDinamicos(red, verificar, n, progreso);
    }
    catch (const ECancelado&)
    {
        if (antes)
        {
            antes->Restaurar(red);
        }
        throw;
    }
}

int TCalculoRed::PasosDinamicos(TRed& red,
                                const TVerificador& verificar,
                                int n,
                                TProgreso* progreso)
{
    const TRedCalculo vista = Vista(red);
    vistasConstruidas = 1;
    iteraciones = 0;
    pasadasPorPaso.clear();
    calculos = n;

    // 2. Un cálculo por paso; el nivel de cada tanque sale del paso anterior.
    for (int i = 0; i < n; ++i)
    {
        ComprobarCancelado(progreso);
        InformarProgreso(progreso, static_cast<double>(i) / n, "Hora " + dinamico.HoraDePaso(i));
        Verificar(red, verificar);
        // Cada paso parte de los caudales y estados con que acabó el anterior.
        TPasoCalculo paso{i, n, dinamico.GetDelta()};
        paso.serie = i == 0 ? TSerieCalculo::Empieza : TSerieCalculo::Sigue;
        pasadasPorPaso.push_back(control.Calcular(1, vista, paso));
        iteraciones += pasadasPorPaso.back();
        try
        {
            TPreparacionSimulacion(red).ComprobarVacioTanques(i);
        }
        catch (const ENivel0& e)
        {
            throw ENivel0("Error a las " + dinamico.HoraDePaso(i) + " horas. " + e.GetPropagable());
        }
    }
    InformarProgreso(progreso, 1.0);
    ResolverAislados(red, vista, n);

    // 3. Primera presión negativa o nula de la corrida.
    AvisarPresionesDinamico(red, n);

    // 4. Límites de los tanques (el primero que falla).
    try
    {
        TPreparacionSimulacion(red).ComprobarNivelesTanques();
    }
    catch (const ENivel& e)
    {
        throw ENivel("ADVERTENCIA: A las " + dinamico.HoraDePaso(e.GetPaso()) + " horas\n"
                         + e.GetPropagable(),
                     e.GetPaso());
    }
    return n;
}

int TCalculoRed::PasosPorEventos(
    TRed& red, const TPatrones& patrones, const TVerificador& verificar, int n, TProgreso* progreso)
{
    TCorridaEventos corrida(red, patrones, control,
                            TAjustesCorrida{dinamico.GetInicio(), dinamico.GetDelta(), n,
                                            dinamico.GetPasoHidraulico(), pasoReglas});
    vistasConstruidas = 0;
    calculos = 0;
    pasadasPorPaso.clear();
    try
    {
        iteraciones = corrida.Correr([&] { Verificar(red, verificar); }, progreso);
    }
    catch (...)
    {
        vistasConstruidas = corrida.GetVistas();
        calculos = corrida.GetCalculos();
        cambios = corrida.GetCambios();
        throw;
    }
    vistasConstruidas = corrida.GetVistas();
    calculos = corrida.GetCalculos();
    cambios = corrida.GetCambios();
    for (int i = 0; i < n; ++i)
    {
        try
        {
            TPreparacionSimulacion(red).ComprobarVacioTanques(i);
        }
        catch (const ENivel0& e)
        {
            throw ENivel0("Error a las " + dinamico.HoraDePaso(i) + " horas. " + e.GetPropagable());
        }
    }
    if (corrida.GetAislados() > 0)
    {
        Notificador().Notificar(
            TTipoMensaje::Aviso,
            "ADVERTENCIA: " + std::to_string(corrida.GetAislados())
                + " nudos quedan separados de toda fuente por elementos cerrados; no se calculan, "
                  "su caudal es 0 y su carga, su cota\nNodo "
                + corrida.GetPrimerAislado());
    }
    AvisarPresionesDinamico(red, n);
    // Los tanques no pasan de sus límites (sus enlaces se cierran): lo que
    // quede fuera es una nota con la hora, no un fallo de la corrida.
    try
    {
        TPreparacionSimulacion(red).ComprobarNivelesTanques();
    }
    catch (const ENivel& e)
    {
        Notificador().Notificar(TTipoMensaje::Aviso, "ADVERTENCIA: A las "
                                                         + dinamico.HoraDePaso(e.GetPaso())
                                                         + " horas\n" + e.GetPropagable());
    }
    return n;
}

void TCalculoRed::AvisarPresionesDinamico(const TRed& red, int n) const
{
    if (red.GetCountNodos() == 0)
    {
        return;
    }
    const auto minimos = red.GetPresionesMinimas(n);
    for (int j = 0; j < n; ++j)
    {
        const auto [presion, posicion] = minimos[static_cast<std::size_t>(j)];
        if (presion <= 0.0)
        {
            Notificador().Notificar(TTipoMensaje::Aviso,
                                    "ADVERTENCIA: Hay presiones negativas o nulas\nHora = "
                                        + dinamico.HoraDePaso(j) + "\nNodo "
                                        + red.GetNodo(posicion)->GetID());
            return;
        }
    }
}
