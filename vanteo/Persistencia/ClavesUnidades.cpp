/*
 * Maps each key of the UNIDADES table to the element types and variables it applies to.
 * ClavesUnidades holds the base table of id, type and variable. CrearDestinos expands that table
 * once. DestinosUnidad then looks up the entries that match a given id in the expanded copy.
 */
#include "Persistencia/ClavesUnidades.h"

#include "Comun/TTiposElemento.h"

#include <cstring>
#include <iterator>

namespace
{
// Claves de UNIDADES y, para diámetro, longitud y rugosidad, una entrada más por
// cada tipo de arco.
std::vector<TClaveUnidad> CrearDestinos()
{
    std::vector<TClaveUnidad> destinos;
    for (const TClaveUnidad& c : ClavesUnidades())
    {
        // An entry whose type is "TUBO" is not copied as it is. Each arc code gets its own entry
        // instead, with the same id and variable.
        if (std::strcmp(c.tipo, "TUBO") == 0)
        {
            // Los tipos de arco comparten diámetro, longitud y rugosidad.
            for (const std::string& tipo : CodigosArco())
            {
                destinos.push_back({c.id, tipo.c_str(), c.variable});
            }
        }
        else
        {
            destinos.push_back(c);
            // La sostenedora comparte la fila de la presión objetivo de la
            // reductora: un archivo sin ella se sigue leyendo igual.
            if (std::strcmp(c.id, "P_OBJETIVO") == 0)
            {
                destinos.push_back({c.id, "VSP", c.variable});
            }
        }
    }
    return destinos;
}
} // namespace

const std::vector<TClaveUnidad>& ClavesUnidades()
{
    // The table is built once, on the first call. Its order sets the order of the expanded table
    // and of every DestinosUnidad result.
    static const std::vector<TClaveUnidad> claves = {
        {"X", "UNION", "X"},
        {"Y", "UNION", "Y"},
        {"Z", "UNION", "Z"},
        {"DEMANDA_BASE", "NODO", "DEMANDA_BASE"},
        {"LGH", "EMBALSE", "LGH"},
        {"CONCENTRACION", "EMBALSE", "CONCENTRACION"},
        {"DIAMETRO", "TUBO", "DIAMETRO"},
        {"LONGITUD", "TUBO", "LONGITUD"},
        {"RUGOSIDAD", "TUBO", "RUGOSIDAD"},
        {"P_OBJETIVO", "VRP", "P_OBJETIVO"},
        {"CAIDA_PRESION", "VBP", "CAIDA_PRESION"},
        {"Q_OBJETIVO", "VCC", "Q_OBJETIVO"},
        {"ALPHA", "VPG", "ALPHA"},
        {"BETA", "VPG", "BETA"},
        {"GAMMA", "VPG", "GAMMA"},
        {"H1", "BOMBA", "H1"},
        {"H2", "BOMBA", "H2"},
        {"H3", "BOMBA", "H3"},
        {"Q1", "BOMBA", "Q1"},
        {"Q2", "BOMBA", "Q2"},
        {"Q3", "BOMBA", "Q3"},
        {"POTENCIA", "BOMBA", "POTENCIA"},
        {"PRISMA_PLANO_ALTURA", "PRISMA_PLANO", "ALTURA"},
        {"PRISMA_PLANO_ANCHO", "PRISMA_PLANO", "ANCHO"},
        {"PRISMA_PLANO_LARGO", "PRISMA_PLANO", "LARGO"},
        {"CILINDRO_ALTURA", "CILINDRO", "ALTURA"},
        {"CILINDRO_DIAMETRO", "CILINDRO", "DIAMETRO"},
    };
    return claves;
}

std::vector<const TClaveUnidad*> DestinosUnidad(const std::string& id)
{
    // The expanded table is built once, on the first call. The pointers returned point into it and
    // stay valid for the rest of the run.
    static const std::vector<TClaveUnidad> destinos = CrearDestinos();
    std::vector<const TClaveUnidad*> encontrados;
    for (const TClaveUnidad& d : destinos)
    {
        // The id must match exactly. "P_OBJETIVO" gives two entries, VRP then VSP.
        // "CILINDRO_DIAMETRO" does not match "DIAMETRO". An unknown id gives an empty vector.
        if (id == d.id)
        {
            encontrados.push_back(&d);
        }
    }
    return encontrados;
}

// This is the same list of codes that CrearDestinos uses to expand the "TUBO" entries.
const std::vector<std::string>& TiposArco()
{
    return CodigosArco();
}
