#include "Comun/TTiposElemento.h"

#include <algorithm>
#include <array>

namespace
{
using T = TTipoElemento;
using F = TFamiliaElemento;

// El lector carga las tablas en el orden de la columna "lectura": el de
// siempre, con las sostenedoras al final, así un archivo con un ID repetido
// entre tablas se sigue leyendo igual.
constexpr std::array<TDatosTipoElemento, kCantidadTiposElemento> kTipos = {{
    {T::Nodo, F::Nodo, "NODO", "NODO", 0, "NODOS"},
    {T::Embalse, F::Fuente, "EMBALSE", "EMBALSE", 1, "EMBALSES"},
    {T::Tanque, F::Fuente, "TANQUE", "TANQUE", 2, "TANQUES"},
    {T::Tubo, F::Tubo, "TUBO", "TUBO", 3, "TUBOS"},
    {T::VRP, F::Valvula, "VRP", "VRP", 4, "VRP"},
    {T::VBP, F::Valvula, "VBP", "VBP", 5, "VBP"},
    {T::VSP, F::Valvula, "VSP", "VSP", 10, "VSP"},
    {T::VCC, F::Valvula, "VCC", "VCC", 6, "VCC"},
    {T::VPG, F::Valvula, "VPG", "VPG", 7, "VPG"},
    {T::VRC, F::Valvula, "VRC", "VRC", 8, "VRC"},
    {T::Cheque, F::Valvula, "CHEQUE", "VCHEQUE", 9, "CHEQUES"},
    {T::Bomba, F::Bomba, "BOMBA", "BOMBA", 11, "BOMBAS"},
}};

constexpr bool EnOrden()
{
    for (std::size_t i = 0; i < kTipos.size(); ++i)
    {
        if (static_cast<std::size_t>(kTipos[i].tipo) != i)
        {
            return false;
        }
    }
    return true;
}

static_assert(EnOrden(), "una fila por clase, en el orden de TTipoElemento");
} // namespace

std::span<const TDatosTipoElemento> TiposElemento()
{
    return kTipos;
}

const TDatosTipoElemento& DatosTipo(TTipoElemento tipo)
{
    return kTipos[static_cast<std::size_t>(tipo)];
}

std::vector<const TDatosTipoElemento*> TiposEnOrdenDeLectura()
{
    std::vector<const TDatosTipoElemento*> r;
    for (const TDatosTipoElemento& t : kTipos)
    {
        r.push_back(&t);
    }
    std::ranges::sort(r, {}, &TDatosTipoElemento::lectura);
    return r;
}

const TDatosTipoElemento* BuscarTipoElemento(std::string_view codigo)
{
    const auto it = std::find_if(kTipos.begin(), kTipos.end(),
                                 [&](const TDatosTipoElemento& t) { return t.codigo == codigo; });
    return it == kTipos.end() ? nullptr : &*it;
}

bool EsCodigoValvula(std::string_view codigo)
{
    const TDatosTipoElemento* t = BuscarTipoElemento(codigo);
    return t != nullptr && t->EsValvula();
}

bool EsCodigoGrupo(std::string_view codigo)
{
    return BuscarTipoElemento(codigo) != nullptr
           || std::find(std::begin(kCodigosAgrupan), std::end(kCodigosAgrupan), codigo)
                  != std::end(kCodigosAgrupan);
}

const std::vector<std::string>& CodigosValvula()
{
    static const std::vector<std::string> codigos = []
    {
        std::vector<std::string> r;
        for (const TDatosTipoElemento& t : kTipos)
        {
            if (t.EsValvula())
            {
                r.emplace_back(t.codigo);
            }
        }
        return r;
    }();
    return codigos;
}

const std::vector<std::string>& CodigosArco()
{
    static const std::vector<std::string> codigos = []
    {
        std::vector<std::string> r{"TUBO", "VALVULA"};
        for (const TDatosTipoElemento& t : kTipos)
        {
            if (t.EsArco() && t.tipo != TTipoElemento::Tubo)
            {
                r.emplace_back(t.codigo);
            }
        }
        return r;
    }();
    return codigos;
}
