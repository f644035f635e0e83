#pragma once

#include "Logica/TGrupo.h"

// Grupos por tipo de elemento: cada clase fija su nombre de tipo y sus claves
// de orden (las de su padre salvo donde se dice).

class TGrupoUnion : public TGrupo
{
public:
    TGrupoUnion(std::string id, std::string descripcion, std::string tipo = "UNION")
        : TGrupo(std::move(id), std::move(descripcion), std::move(tipo))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

class TGrupoNodo : public TGrupoUnion
{
public:
    TGrupoNodo(std::string id, std::string descripcion)
        : TGrupoUnion(std::move(id), std::move(descripcion), "NODO")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Sus claves no son las de TGrupoUnion: X, Y, Z y las de una fuente.
class TGrupoFuente : public TGrupoUnion
{
public:
    TGrupoFuente(std::string id, std::string descripcion, std::string tipo = "FUENTE")
        : TGrupoUnion(std::move(id), std::move(descripcion), std::move(tipo))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

class TGrupoEmbalse : public TGrupoFuente
{
public:
    TGrupoEmbalse(std::string id, std::string descripcion)
        : TGrupoFuente(std::move(id), std::move(descripcion), "EMBALSE")
    {
    }
};

class TGrupoTanque : public TGrupoFuente
{
public:
    TGrupoTanque(std::string id, std::string descripcion)
        : TGrupoFuente(std::move(id), std::move(descripcion), "TANQUE")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

class TGrupoArco : public TGrupo
{
public:
    TGrupoArco(std::string id, std::string descripcion, std::string tipo = "ARCO")
        : TGrupo(std::move(id), std::move(descripcion), std::move(tipo))
    {
    }
};

class TGrupoTubo : public TGrupoArco
{
public:
    TGrupoTubo(std::string id, std::string descripcion, std::string tipo = "TUBO")
        : TGrupoArco(std::move(id), std::move(descripcion), std::move(tipo))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

class TGrupoValvula : public TGrupoTubo
{
public:
    TGrupoValvula(std::string id, std::string descripcion, std::string tipo = "VALVULA")
        : TGrupoTubo(std::move(id), std::move(descripcion), std::move(tipo))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Una clase de válvula: las claves de TGrupoValvula más las propias.
class TGrupoValvulaClase : public TGrupoValvula
{
public:
    TGrupoValvulaClase(std::string id,
                       std::string descripcion,
                       std::string tipo,
                       std::vector<std::string> propias)
        : TGrupoValvula(std::move(id), std::move(descripcion), std::move(tipo))
        , propias(std::move(propias))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;

private:
    std::vector<std::string> propias; // claves que son variables de la válvula
};

class TGrupoVRP : public TGrupoValvulaClase
{
public:
    TGrupoVRP(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "VRP", {"P_OBJETIVO"})
    {
    }
};

class TGrupoVCC : public TGrupoValvulaClase
{
public:
    TGrupoVCC(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "VCC", {"Q_OBJETIVO"})
    {
    }
};

class TGrupoVPG : public TGrupoValvulaClase
{
public:
    TGrupoVPG(std::string id, std::string descripcion)
        : TGrupoValvulaClase(
            std::move(id), std::move(descripcion), "VPG", {"ALPHA", "BETA", "GAMMA"})
    {
    }
};

class TGrupoVRC : public TGrupoValvulaClase
{
public:
    TGrupoVRC(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "VRC", {"% APERTURA"})
    {
    }
};

class TGrupoVCheque : public TGrupoValvulaClase
{
public:
    TGrupoVCheque(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "CHEQUE", {})
    {
    }
};

class TGrupoVBP : public TGrupoValvulaClase
{
public:
    TGrupoVBP(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "VBP", {"CAIDA_PRESION"})
    {
    }
};

class TGrupoVSP : public TGrupoValvulaClase
{
public:
    TGrupoVSP(std::string id, std::string descripcion)
        : TGrupoValvulaClase(std::move(id), std::move(descripcion), "VSP", {"P_OBJETIVO"})
    {
    }
};

class TGrupoBomba : public TGrupoTubo
{
public:
    TGrupoBomba(std::string id, std::string descripcion)
        : TGrupoTubo(std::move(id), std::move(descripcion), "BOMBA")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};
