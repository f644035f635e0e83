/*
 * Declares one group class for each network element type, in a hierarchy rooted at TGrupo. Each
 * constructor passes a fixed type string such as "NODO" or "VRP" up to TGrupo. Classes that
 * override the protected ClavesOrden supply their own sort keys, and the rest inherit the nearest
 * ancestor's. Several constructors take a defaulted type argument, so a subclass can reuse its
 * parent's keys under its own type name. The valve classes share TGrupoValvulaClase, which carries
 * the extra valve-variable keys that each concrete class fixes.
 */
#pragma once

#include "Logica/TGrupo.h"

// Grupos por tipo de elemento: cada clase fija su nombre de tipo y sus claves
// de orden (las de su padre salvo donde se dice).

class TGrupoUnion : public TGrupo
{
public:
    // The defaulted tipo_ lets TGrupoNodo and TGrupoFuente reuse this constructor with their own
    // type names, while a plain union group gets "UNION".
    TGrupoUnion(std::string id_, std::string descripcion_, std::string tipo_ = "UNION")
        : TGrupo(std::move(id_), std::move(descripcion_), std::move(tipo_))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Derives from TGrupoUnion but has its own ClavesOrden override, and its type is always "NODO".
class TGrupoNodo : public TGrupoUnion
{
public:
    TGrupoNodo(std::string id_, std::string descripcion_)
        : TGrupoUnion(std::move(id_), std::move(descripcion_), "NODO")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Sus claves no son las de TGrupoUnion: X, Y, Z y las de una fuente.
class TGrupoFuente : public TGrupoUnion
{
public:
    TGrupoFuente(std::string id_, std::string descripcion_, std::string tipo_ = "FUENTE")
        : TGrupoUnion(std::move(id_), std::move(descripcion_), std::move(tipo_))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Has no ClavesOrden override, so a reservoir group sorts by the keys of TGrupoFuente and differs
// only in its type name, "EMBALSE".
class TGrupoEmbalse : public TGrupoFuente
{
public:
    TGrupoEmbalse(std::string id_, std::string descripcion_)
        : TGrupoFuente(std::move(id_), std::move(descripcion_), "EMBALSE")
    {
    }
};

// Unlike TGrupoEmbalse, it overrides ClavesOrden, so tank groups can sort by keys that other
// source groups lack.
class TGrupoTanque : public TGrupoFuente
{
public:
    TGrupoTanque(std::string id_, std::string descripcion_)
        : TGrupoFuente(std::move(id_), std::move(descripcion_), "TANQUE")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Has no ClavesOrden override, so an arc group takes TGrupo's keys. Its defaulted type lets
// TGrupoTubo and its descendants pass their own names.
class TGrupoArco : public TGrupo
{
public:
    TGrupoArco(std::string id_, std::string descripcion_, std::string tipo_ = "ARCO")
        : TGrupo(std::move(id_), std::move(descripcion_), std::move(tipo_))
    {
    }
};

class TGrupoTubo : public TGrupoArco
{
public:
    TGrupoTubo(std::string id_, std::string descripcion_, std::string tipo_ = "TUBO")
        : TGrupoArco(std::move(id_), std::move(descripcion_), std::move(tipo_))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Its defaulted type is replaced by each TGrupoValvulaClase subclass with that class's own name.
class TGrupoValvula : public TGrupoTubo
{
public:
    TGrupoValvula(std::string id_, std::string descripcion_, std::string tipo_ = "VALVULA")
        : TGrupoTubo(std::move(id_), std::move(descripcion_), std::move(tipo_))
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};

// Una clase de válvula: las claves de TGrupoValvula más las propias.
class TGrupoValvulaClase : public TGrupoValvula
{
public:
    // propias_ is moved into the member after the base is built. Each concrete valve class below
    // passes a fixed list, for example {"ALPHA", "BETA", "GAMMA"} for TGrupoVPG.
    TGrupoValvulaClase(std::string id_,
                       std::string descripcion_,
                       std::string tipo_,
                       std::vector<std::string> propias_)
        : TGrupoValvula(std::move(id_), std::move(descripcion_), std::move(tipo_))
        , propias(std::move(propias_))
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
    TGrupoVRP(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "VRP", {"P_OBJETIVO"})
    {
    }
};

class TGrupoVCC : public TGrupoValvulaClase
{
public:
    TGrupoVCC(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "VCC", {"Q_OBJETIVO"})
    {
    }
};

class TGrupoVPG : public TGrupoValvulaClase
{
public:
    TGrupoVPG(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(
            std::move(id_), std::move(descripcion_), "VPG", {"ALPHA", "BETA", "GAMMA"})
    {
    }
};

class TGrupoVRC : public TGrupoValvulaClase
{
public:
    TGrupoVRC(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "VRC", {"% APERTURA"})
    {
    }
};

// Passes an empty list of own keys, and its type string is "CHEQUE".
class TGrupoVCheque : public TGrupoValvulaClase
{
public:
    TGrupoVCheque(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "CHEQUE", {})
    {
    }
};

class TGrupoVBP : public TGrupoValvulaClase
{
public:
    TGrupoVBP(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "VBP", {"CAIDA_PRESION"})
    {
    }
};

class TGrupoVSP : public TGrupoValvulaClase
{
public:
    TGrupoVSP(std::string id_, std::string descripcion_)
        : TGrupoValvulaClase(std::move(id_), std::move(descripcion_), "VSP", {"P_OBJETIVO"})
    {
    }
};

// Derives from TGrupoTubo directly rather than from the valve branch, has its own ClavesOrden
// override, and always has the type "BOMBA".
class TGrupoBomba : public TGrupoTubo
{
public:
    TGrupoBomba(std::string id_, std::string descripcion_)
        : TGrupoTubo(std::move(id_), std::move(descripcion_), "BOMBA")
    {
    }

protected:
    void ClavesOrden(std::vector<TClaveOrden>& claves) const override;
};
