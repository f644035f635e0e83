/*
 * Keeps, as a single instance, an ordered list of color scales seeded with the predefined scales
 * built from named basic colors. A current-scale pointer follows the list cursor: it ends on the
 * last predefined scale, moves with GetEscala and jumps to each scale added by AddEscala.
 * GetMatrizEscalas writes every scale into a grid, while AddEscala reads one new scale back from a
 * grid. Basic colors and their names are also offered as fresh lists owned by the caller.
 */
#include "Logica/TControlColor.h"

#include "Comun/Excepciones.h"
#include "Comun/NumeroTexto.h"
#include "Comun/TGenericMatrix.h"
#include "Comun/TListFactory.h"
#include "Logica/TColorItem.h"
#include "Logica/TEscalaItem.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct TColorBasico
{
    std::string_view nombre;
    TColor color;
};

// Los nueve colores básicos, en su orden.
constexpr std::array<TColorBasico, 9> coloresBasicos{{{"Blanco", 16777215},
                                                      {"Negro", 0},
                                                      {"Amarillo", 65535},
                                                      {"Azul", 16711680},
                                                      {"Rojo", 255},
                                                      {"Verde", 65280},
                                                      {"Violeta", 8323199},
                                                      {"Naranja", 32767},
                                                      {"Cyan", 16776960}}};

// Linear search by exact name; an unknown name throws TExcepcion.
TColor ColorBasico(std::string_view nombre)
{
    for (const auto& c : coloresBasicos)
    {
        if (c.nombre == nombre)
        {
            return c.color;
        }
    }
    throw TExcepcion("[TControlColor] Color básico desconocido: " + std::string(nombre));
}

struct TTramoPredefinido
{
    std::string_view inicio;
    std::string_view fin;
};

struct TEscalaPredefinida
{
    std::string_view nombre;
    std::vector<TTramoPredefinido> tramos;
};

// Las doce escalas predefinidas, en su orden. Los tramos de las escalas de un
// solo tramo se llaman como la escala; los demás, "<inicio>-<fin>".
const std::vector<TEscalaPredefinida>& EscalasPredefinidas()
{
    // Built once on the first call and shared afterwards.
    static const std::vector<TEscalaPredefinida> escalas{
        {"Blanco-Blanco", {{"Blanco", "Blanco"}}},
        {"Negro-Negro", {{"Negro", "Negro"}}},
        {"Azul-Azul", {{"Azul", "Azul"}}},
        {"Cyan-Cyan", {{"Cyan", "Cyan"}}},
        {"Verde-Verde", {{"Verde", "Verde"}}},
        {"Amarillo-Amarillo", {{"Amarillo", "Amarillo"}}},
        {"Azul-Rojo", {{"Azul", "Rojo"}}},
        {"Rojo-Amarillo", {{"Rojo", "Amarillo"}}},
        {"Amarillo-Azul-Rojo", {{"Amarillo", "Verde"}, {"Verde", "Azul"}, {"Azul", "Rojo"}}},
        {"Rojo-Naranja-Amarillo-Verde-Cyan-Azul",
         {{"Rojo", "Naranja"},
          {"Naranja", "Amarillo"},
          {"Amarillo", "Verde"},
          {"Verde", "Cyan"},
          {"Cyan", "Azul"}}},
        {"Azul-Cyan-Verde-Amarillo-Naranja-Rojo",
         {{"Azul", "Cyan"},
          {"Cyan", "Verde"},
          {"Verde", "Amarillo"},
          {"Amarillo", "Naranja"},
          {"Naranja", "Rojo"}}},
        // El mismo nombre que la anterior, en cinco franjas planas.
        {"Azul-Cyan-Verde-Amarillo-Naranja-Rojo",
         {{"Azul", "Azul"},
          {"Cyan", "Cyan"},
          {"Verde", "Verde"},
          {"Amarillo", "Amarillo"},
          {"Rojo", "Rojo"}}},
    };
    return escalas;
}

// Reads the given column of the matrix's current row; fila only goes into the error message.
std::int64_t LeerColor(const TGenericMatrix& matriz, int columna, int fila)
{
    const std::string& texto = matriz.GetValue(columna);
    const auto valor = IntentarLeerEntero(texto);
    if (!valor)
    {
        throw TExcepcion("El color '" + texto + "' de la fila " + std::to_string(fila)
                         + " no es un número entero");
    }
    return *valor;
}
} // namespace

TControlColor& TControlColor::GetInstance()
{
    // Created on first use, which is also when the predefined scales are added.
    static TControlColor instancia;
    return instancia;
}

TControlColor::TControlColor()
    : escalas(TListaOrdenadaFactory::GetInstance().NewList())
{
    AgregarPredefinidas();
}

void TControlColor::AgregarPredefinidas()
{
    for (const auto& e : EscalasPredefinidas())
    {
        auto escala = std::make_unique<TEscala>(std::string(e.nombre));
        for (const auto& t : e.tramos)
        {
            // For example "Azul-Rojo" has one segment named "Azul-Rojo", while
            // "Amarillo-Azul-Rojo" names its first segment "Amarillo-Verde".
            const std::string nombre = e.tramos.size() == 1
                                           ? std::string(e.nombre)
                                           : std::string(t.inicio) + "-" + std::string(t.fin);
            escala->AddSegmento(nombre, ColorBasico(t.inicio), ColorBasico(t.fin));
        }
        escalas->Add(std::move(escala));
    }
    // Cada alta avanzó el cursor: queda en la última.
    actual = static_cast<const TEscala*>(escalas->Current());
}

// Builds a new list on every call; the caller owns it.
std::unique_ptr<TGenericLista> TControlColor::GetColores() const
{
    auto lista = TListaOrdenadaFactory::GetInstance().NewList();
    for (const auto& c : coloresBasicos)
    {
        lista->Add(std::make_unique<TColorItem>(c.color));
    }
    return lista;
}

std::unique_ptr<TGenericLista> TControlColor::GetNombresColores() const
{
    auto lista = TListaOrdenadaFactory::GetInstance().NewList();
    for (const auto& c : coloresBasicos)
    {
        lista->Add(std::make_unique<TItem>(std::string(c.nombre)));
    }
    return lista;
}

const TEscala& TControlColor::GetEscala(int posicion)
{
    // Moves the list cursor and makes that scale current, so the position also changes what later
    // cursor-based calls see.
    actual = static_cast<const TEscala*>(escalas->MoveTo(posicion));
    return *actual;
}

void TControlColor::GetMatrizEscalas(TGenericMatrix& matriz) const
{
    int maximo = 0;
    for (int i = 1; i <= escalas->Count(); ++i)
    {
        maximo = std::max(maximo, static_cast<const TEscala*>(escalas->En(i))->GetNumSegmentos());
    }
    // One count column plus a start and end column per segment: with a longest scale of 5 segments
    // the grid has 11 columns, and a one-segment scale fills columns 2 and 3 and leaves 4 to 11
    // empty.
    const int columnas = 2 * maximo + 1;
    matriz.SetColCount(columnas);
    matriz.SetRowCount(escalas->Count());
    for (int fila = 1; fila <= escalas->Count(); ++fila)
    {
        const auto* escala = static_cast<const TEscala*>(escalas->En(fila));
        const int n = escala->GetNumSegmentos();
        matriz.SetValue(1, fila, std::to_string(n));
        for (int k = 1; k <= maximo; ++k)
        {
            const bool hay = k <= n;
            matriz.SetValue(2 * k, fila,
                            hay ? std::to_string(escala->GetSegmento(k).GetColorInicio()) : "");
            matriz.SetValue(2 * k + 1, fila,
                            hay ? std::to_string(escala->GetSegmento(k).GetColorFin()) : "");
        }
    }
}

const TEscala& TControlColor::AddEscala(TGenericMatrix& matriz)
{
    std::unique_ptr<TEscala> escala;
    try
    {
        if (matriz.RowCount() < 1)
        {
            throw TExcepcion("La escala debe tener al menos un tramo");
        }
        if (matriz.ColCount() < 2)
        {
            throw TExcepcion("Cada tramo necesita un color inicial y uno final (dos columnas)");
        }
        // The name uses the count before the new scale is added, e.g. with 12 scales present it is
        // "Gama_12" and its segments "Gama_121", "Gama_122" and so on.
        const std::string nombre = "Gama_" + std::to_string(escalas->Count());
        escala = std::make_unique<TEscala>(nombre);
        int fila = 1;
        // Only the first two columns of each row are read; further columns are ignored.
        for (matriz.First(); !matriz.Eof(); matriz.Next(), ++fila)
        {
            const std::int64_t inicio = LeerColor(matriz, 1, fila);
            const std::int64_t fin = LeerColor(matriz, 2, fila);
            escala->AddSegmento(nombre + std::to_string(fila), inicio, fin);
        }
    }
    catch (...)
    {
        // On any failure the partly built scale is dropped and nothing is added to the list.
        RelanzarConEtiqueta("[TControlColor.AddEscala]:");
    }
    // La nueva es siempre la actual, cualquiera que fuera la anterior.
    escalas->Add(std::move(escala));
    escalas->Last();
    actual = static_cast<const TEscala*>(escalas->Current());
    return *actual;
}
