/*
 * Ties each fuzzy-set family controller to its table. The base constructor first creates an empty
 * append list. The TControlFamilia constructor then adds one set per table row, in table order.
 */
#include "CalibracionDifusa/TControlConjuntos.h"

#include "Comun/TListFactory.h"

TGenericControlConj::TGenericControlConj()
    : conjuntos(TAppendListFactory::GetInstance().NewList())
{
}

TControlVelocidad::TControlVelocidad()
    : TControlFamilia(TablasConjuntos::velocidad)
{
}

TControlPresion::TControlPresion()
    : TControlFamilia(TablasConjuntos::presion)
{
}

TControlDeltaQ::TControlDeltaQ()
    : TControlFamilia(TablasConjuntos::deltaQ)
{
}

TControlDeltaP::TControlDeltaP()
    : TControlFamilia(TablasConjuntos::deltaP)
{
}

// The four output families share the salida table and differ only by prefix, so DKs sets are
// named, for example, DKSFUERTEN.
TControlDKs::TControlDKs()
    : TControlFamilia(TablasConjuntos::salida, TablasConjuntos::prefijoDKs)
{
}

TControlDKm::TControlDKm()
    : TControlFamilia(TablasConjuntos::salida, TablasConjuntos::prefijoDKm)
{
}

TControlDCFugas::TControlDCFugas()
    : TControlFamilia(TablasConjuntos::salida, TablasConjuntos::prefijoDCFugas)
{
}

TControlDDiam::TControlDDiam()
    : TControlFamilia(TablasConjuntos::salida, TablasConjuntos::prefijoDDiam)
{
}
