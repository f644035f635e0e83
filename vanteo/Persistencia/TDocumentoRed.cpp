/*
 * Builds a loaded network document and hands its parts to other objects. The constructor gives the
 * document its own unit registry bound to its own state object, an empty network, an empty pattern
 * set and a curve list that starts with the shared constant curve. Curves are then looked up or
 * added by ID. Contenido exposes every part as references so the document can be saved again, and
 * the two copy methods push the units and settings read from the file into registries and objects
 * that are in use.
 */
#include "Persistencia/TDocumentoRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TListFactory.h"
#include "Logica/TCurva.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Persistencia/ClavesUnidades.h"

// unidades is bound to estado, which the class declares before it and so is already constructed
// here; swapping the two members would hand the registry an unconstructed object.
TDocumentoRed::TDocumentoRed()
    : unidades(estado)
    , red(std::make_unique<TRed>("0", TListaOrdenadaFactory::GetInstance()))
    , patrones(std::make_unique<TPatrones>())
    , curvas(TAppendListFactory::GetInstance().NewList())
{
    // The shared constant curve goes in first, by address, so GetCurva("CONSTANTE") works on a
    // fresh document and AddCurva("CONSTANTE") throws as a duplicate.
    curvas->Add(&TCurva::Constante());
}

TDocumentoRed::~TDocumentoRed() = default;

TCurva& TDocumentoRed::GetCurva(const std::string& id) const
{
    TItem* c = curvas->Find(id);
    if (c == nullptr)
    {
        throw TExcepcion("La curva con ID " + id + " NO existe");
    }
    return *Como<TCurva>(c);
}

TCurva& TDocumentoRed::AddCurva(const std::string& id)
{
    if (curvas->Contains(id))
    {
        throw TExcepcion("La curva con ID " + id + " ya existe");
    }
    auto curva = std::make_unique<TCurva>(id);
    TCurva& ref = *curva;
    curvas->Add(std::move(curva));
    return ref;
}

TContenidoRed TDocumentoRed::Contenido() const
{
    return {*red,       *patrones, *curvas,    unidades,    hidraulica,
            simulacion, &grupos,   &diametros, &tablasTexto};
}

void TDocumentoRed::CopiarUnidadesA(TControlVariable& destino) const
{
    for (const TClaveUnidad& clave : ClavesUnidades())
    {
        // One unit key can name several destinations, so every destination of the key gets the
        // same unit.
        for (const TClaveUnidad* d : DestinosUnidad(clave.id))
        {
            destino.SetUnidad(d->tipo, d->variable, unidades.GetUnidad(d->tipo, d->variable));
        }
    }
}

void TDocumentoRed::CopiarAjustesA(THidraulica& h, TSimulacion& s) const
{
    h.SetGravedad(hidraulica.GetGravedad());
    h.SetTemperatura(hidraulica.GetTemperatura());
    // Viscosity is copied only when the document carries a value of its own; otherwise the
    // target's viscosity is left untouched.
    if (hidraulica.GetViscosidadPropia())
    {
        h.SetViscosidad(hidraulica.GetViscosidad());
    }
    h.SetDensidadRelativa(hidraulica.GetDensidadRelativa());
    h.SetTiempoCierre(hidraulica.GetTiempoCierre());
    h.SetTiempoAnalisis(hidraulica.GetTiempoAnalisis());
    h.SetNodoValvula(hidraulica.GetNodoValvula());
    h.SetCeleridad(hidraulica.GetCeleridad());
    h.SetDeltaX(hidraulica.GetDeltaX());
    h.SetNodoRespuesta(hidraulica.GetNodoRespuesta());
    s.SetInicio(simulacion.GetInicio());
    s.SetDuracion(simulacion.GetDuracion());
    s.SetDelta(simulacion.GetDelta());
}
