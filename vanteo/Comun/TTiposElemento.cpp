#include "Comun/TTiposElemento.h"

#include <algorithm>
#include <array>

namespace
{
using T = TTipoElemento;
using F = TFamiliaElemento;

// El lector carga las tablas en el orden de la columna "lectura": el de
// siempre, con las sostenedoras al final, así un archivo con un ID repetido
// entre tablas se sigue leyendo igual. Las ventanas muestran sus pestañas en
// el orden de "pantalla" (los embalses primero, los tanques al final) y
// "Editar Red" escribe las tablas editadas en el de "grabacion" (los tanques al
// final).
// clang-format off
constexpr std::array<TDatosTipoElemento, kCantidadTiposElemento> kTipos = {{
    // tipo      familia     código     tabla      lec. título      pant. grab. resultados
    {T::Nodo,    F::Nodo,    "NODO",    "NODO",    0,  "NODOS",     1,  0,  "ID_NODO"},
    {T::Embalse, F::Fuente,  "EMBALSE", "EMBALSE", 1,  "EMBALSES",  0,  1,  ""},
    {T::Tanque,  F::Fuente,  "TANQUE",  "TANQUE",  2,  "TANQUES",   11, 11, "ID_Tanque"},
    {T::Tubo,    F::Tubo,    "TUBO",    "TUBO",    3,  "TUBOS",     2,  2,  "ID_TUBO"},
    {T::VRP,     F::Valvula, "VRP",     "VRP",     4,  "VRP",       3,  3,  "ID_VRP"},
    {T::VBP,     F::Valvula, "VBP",     "VBP",     5,  "VBP",       7,  4,  "ID_VBP"},
    {T::VSP,     F::Valvula, "VSP",     "VSP",     10, "VSP",       8,  5,  "ID_VSP"},
    {T::VCC,     F::Valvula, "VCC",     "VCC",     6,  "VCC",       4,  6,  "ID_VCC"},
    {T::VPG,     F::Valvula, "VPG",     "VPG",     7,  "VPG",       5,  7,  "ID_VPG"},
    {T::VRC,     F::Valvula, "VRC",     "VRC",     8,  "VRC",       6,  8,  "ID_VRC"},
    {T::Cheque,  F::Valvula, "CHEQUE",  "VCHEQUE", 9,  "CHEQUES",   9,  9,  "ID_Cheque"},
    {T::Bomba,   F::Bomba,   "BOMBA",   "BOMBA",   11, "BOMBAS",    10, 10, "ID_Bomba"},
}};

// clang-format on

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

std::vector<const TDatosTipoElemento*> TiposEnOrden(int TDatosTipoElemento::*columna)
{
    std::vector<const TDatosTipoElemento*> r;
    for (const TDatosTipoElemento& t : kTipos)
    {
        r.push_back(&t);
    }
    std::ranges::sort(r, {}, columna);
    return r;
}

std::vector<const TDatosTipoElemento*> TiposEnOrdenDeLectura()
{
    return TiposEnOrden(&TDatosTipoElemento::lectura);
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
