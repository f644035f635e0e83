#pragma once

#include "CalibracionDifusa/TControlConjuntos.h"
#include "CalibracionDifusa/TDaoCalibra.h"
#include "CalibracionDifusa/TReglasLD.h"
#include "Comun/TGenericLista.h"

#include <array>
#include <memory>

class TControlCalculoHidraulico;
class TControlRed;
class TControlVariable;

// Bloques de la calibración por lógica difusa: la base de reglas, el almacén de
// medidas, los ocho controladores de conjuntos (llenos al crearse), el control
// de la red, el del cálculo hidráulico y el registro de variables. Ningún
// procedimiento del programa los usa todavía para calibrar.
class TControlCalibraLD
{
public:
    // Instancia del proceso, creada al primer uso sobre los controladores del proceso.
    static TControlCalibraLD& GetInstance();

    TControlCalibraLD(TControlRed& red_,
                      TControlCalculoHidraulico& calculador_,
                      TControlVariable& variables_);
    ~TControlCalibraLD();
    TControlCalibraLD(const TControlCalibraLD&) = delete;
    TControlCalibraLD& operator=(const TControlCalibraLD&) = delete;

    TReglasLD& GetReglas() { return reglas; }

    int GetNumReglas() const { return numReglas; }

    TDaoCalibra& GetDao() { return dao; }

    TControlVelocidad& GetControlVelocidad() { return velocidad; }

    TControlPresion& GetControlPresion() { return presion; }

    TControlDeltaQ& GetControlDeltaQ() { return deltaQ; }

    TControlDeltaP& GetControlDeltaP() { return deltaP; }

    TControlDKs& GetControlDKs() { return dKs; }

    TControlDKm& GetControlDKm() { return dKm; }

    TControlDCFugas& GetControlDCFugas() { return dCFugas; }

    TControlDDiam& GetControlDDiam() { return dDiam; }

    TControlRed& GetControlRed() const { return red; }

    TControlCalculoHidraulico& GetCalculador() const { return calculador; }

    TControlVariable& GetVariables() const { return variables; }

    // Cinco listas ordenadas, vacías al crearse, para el procedimiento de
    // calibración (i desde 1).
    TGenericLista& GetLista(int i);

private:
    TReglasLD reglas;
    int numReglas = TReglasLD::numReglas;
    TDaoCalibra dao;
    TControlVelocidad velocidad;
    TControlPresion presion;
    TControlDeltaQ deltaQ;
    TControlDeltaP deltaP;
    TControlDKs dKs;
    TControlDKm dKm;
    TControlDCFugas dCFugas;
    TControlDDiam dDiam;
    TControlRed& red;
    TControlCalculoHidraulico& calculador;
    TControlVariable& variables;
    std::array<std::unique_ptr<TGenericLista>, 5> listas;
};
