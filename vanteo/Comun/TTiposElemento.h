#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Clases de elemento de la red, en el orden de las tablas del archivo de red.
// Las válvulas van en el orden en que se ofrecen al insertar una.
enum class TTipoElemento : unsigned char
{
    Nodo,
    Embalse,
    Tanque,
    Tubo,
    VRP,
    VBP,
    VSP,
    VCC,
    VPG,
    VRC,
    Cheque,
    Bomba
};

inline constexpr std::size_t kCantidadTiposElemento = 12;

// Lista de la red en que vive cada clase.
enum class TFamiliaElemento : unsigned char
{
    Nodo,
    Fuente,
    Tubo,
    Valvula,
    Bomba
};

struct TDatosTipoElemento
{
    TTipoElemento tipo;
    TFamiliaElemento familia;
    std::string_view codigo; // clase en variables, grupos, editores y tablas ("CHEQUE")
    std::string_view tabla;  // tabla del archivo de red ("VCHEQUE")
    int lectura;             // orden en que el lector carga las tablas (desde 0)
    std::string_view titulo; // título de su tabla en pantalla ("CHEQUES", "VRP")
    int pantalla;            // orden de su pestaña en las tablas de las ventanas (desde 0)
    int grabacion;           // orden en que "Editar Red" escribe sus tablas en la red (desde 0)
    // Rótulo de la lista de IDs de su pestaña de resultados ("ID_Cheque"); vacío
    // si los resultados no tienen pestaña de la clase.
    std::string_view rotuloResultados;

    bool EsUnion() const { return familia == TFamiliaElemento::Nodo || EsFuente(); }

    bool EsFuente() const { return familia == TFamiliaElemento::Fuente; }

    bool EsArco() const { return !EsUnion(); }

    bool EsValvula() const { return familia == TFamiliaElemento::Valvula; }
};

// La tabla de las clases, una fila por clase en el orden de TTipoElemento.
std::span<const TDatosTipoElemento> TiposElemento();

const TDatosTipoElemento& DatosTipo(TTipoElemento tipo);

// Las clases en el orden de una de sus columnas de orden (lectura, pantalla o
// grabacion).
std::vector<const TDatosTipoElemento*> TiposEnOrden(int TDatosTipoElemento::*columna);

// Las clases en el orden en que el lector del archivo de red carga sus tablas.
std::vector<const TDatosTipoElemento*> TiposEnOrdenDeLectura();

// Fila de la clase con ese código, o nula (los códigos que agrupan, "UNION",
// "FUENTE", "ARCO" y "VALVULA", no son clases).
const TDatosTipoElemento* BuscarTipoElemento(std::string_view codigo);

// Si el código es el de una clase de válvula ("VRP" ... "CHEQUE").
bool EsCodigoValvula(std::string_view codigo);

// Códigos que agrupan clases: uniones ("UNION": nudos y fuentes), fuentes
// ("FUENTE": embalses y tanques), arcos ("ARCO": tubos, válvulas y bombas) y
// válvulas ("VALVULA").
inline constexpr std::string_view kCodigosAgrupan[] = {"UNION", "FUENTE", "ARCO", "VALVULA"};

// Si el código es de una clase o de los que agrupan: los tipos de los grupos.
bool EsCodigoGrupo(std::string_view codigo);

// Códigos de las clases de válvula, en el orden de la tabla.
const std::vector<std::string>& CodigosValvula();

// Códigos de los arcos, que comparten las unidades de diámetro, longitud y
// rugosidad: "TUBO", "VALVULA", las clases de válvula y "BOMBA".
const std::vector<std::string>& CodigosArco();
