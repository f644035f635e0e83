/*
 * Builds each unit family once. The constructor turns a fixed list of names into TUnidadItem
 * objects owned by a list from the given factory. It also fills a hash index from normalized name
 * to those same objects. Buscar reads only the index, trying the raw name first and a normalized
 * copy second, while En and GetLista expose the list order. Each subclass only supplies its
 * catalog, and CrearUnidades picks the subclass from the enum value.
 */
#include "Comun/TUnidades.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"

TUnidades::TUnidades(const TGenericListFactory& fabrica,
                     TFamiliaUnidad familia_,
                     std::uint8_t dimension_,
                     std::initializer_list<const char*> nombres)
    : familia(familia_)
    , dimension(dimension_)
    , lista(fabrica.NewList())
{
    // One index entry per name; reserving avoids rehashing while the catalog is read.
    indice.reserve(nombres.size());
    for (const char* nombre : nombres)
    {
        // Index keys come from GetID, the normalized name, not from the raw literal, so every
        // lookup must compare against normalized text.
        auto unidad = std::make_unique<TUnidadItem>(nombre, dimension);
        // The raw pointer is taken before the move below. Moving the unique_ptr empties unidad but
        // does not move the object itself, so the pointer in the index keeps pointing at the item.
        const TUnidadItem* referencia = unidad.get();
        // The duplicate check runs before Add, so a repeated name throws while unidad still owns
        // its object, which is then destroyed, and the list never holds two entries with one key.
        Asegurar(indice.emplace(unidad->GetID(), referencia).second,
                 "Unidad repetida en la familia: " + unidad->GetID(), "Comun/Unidades");
        lista->Add(std::move(unidad));
    }
}

const TUnidadItem* TUnidades::En(int posicion) const
{
    // The downcast relies on the list holding only what the constructor added, all of them
    // TUnidadItem objects.
    return static_cast<const TUnidadItem*>(lista->En(posicion));
}

const TUnidadItem* TUnidades::Buscar(std::string_view nombre) const
{
    // The map is keyed by std::string, so the view is copied to build the key.
    if (const auto it = indice.find(std::string(nombre)); it != indice.end())
    {
        return it->second;
    }
    // Un nombre que no es UTF-8 válido viene de un archivo en Windows-1252.
    if (!EsUtf8Valido(nombre))
    {
        // Only names that fail the UTF-8 check are retried in normalized form; a valid UTF-8 name
        // that misses returns null at once.
        if (const auto it = indice.find(NormalizarNombreUnidad(nombre)); it != indice.end())
        {
            return it->second;
        }
    }
    return nullptr;
}

// Catálogo: clase, familia, código de dimensión y unidades en orden (la primera, la interna).
TUnidadesLongitud::TUnidadesLongitud(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Longitud, 0, {"Metros", "Kilometros", "Pies", "Millas"})
{
}

// Diametro passes the same dimension code 0 as Longitud, so a conversion between, say, Milimetros
// and Kilometros gets past the converter's same-code check.
TUnidadesDiametro::TUnidadesDiametro(const TGenericListFactory& f)
    : TUnidades(f,
                TFamiliaUnidad::Diametro,
                0,
                {"Metros", "Milimetros", "Centimetros", "Pulgadas", "Milipies"})
{
}

TUnidadesCaudal::TUnidadesCaudal(const TGenericListFactory& f)
    : TUnidades(f,
                TFamiliaUnidad::Caudal,
                1,
                {"m^3/s", "m3/min", "m^3/h", "Lps", "L/Min", "Pies^3/s", "Pies^3/min",
                 "MegaGalón/día", "Acre-Pie/día", "MegaLitro/día", "m^3/día", "Galones/min"})
{
}

TUnidadesVelocidad::TUnidadesVelocidad(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Velocidad, 2, {"m/s", "Km/h", "Pies/s", "Milla/Hora"})
{
}

TUnidadesPresion::TUnidadesPresion(const TGenericListFactory& f)
    : TUnidades(f,
                TFamiliaUnidad::Presion,
                3,
                {"Pascales", "M.C.A.", "Mega Pascales", "Atmosferas", "Milimetros Hg", "KPa", "PSI",
                 "Bar", "Pulg Hg", "Kgf/cm^2"})
{
}

TUnidadesTiempo::TUnidadesTiempo(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Tiempo, 4, {"Seg", "Min", "Horas", "Dias"})
{
}

TUnidadesVolumen::TUnidadesVolumen(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Volumen, 5, {"m3", "Lts", "Pies^3", "acre-Pie", "Galón(U.S.A.)"})
{
}

TUnidadesConcentracion::TUnidadesConcentracion(const TGenericListFactory& f)
    : TUnidades(f,
                TFamiliaUnidad::Concentracion,
                7,
                {"Kg/m^3", "g/m^3", "g/litro", "mg/litro", "micro g/litro", "g/cm^3", "mg/m^3"})
{
}

TUnidadesAdimensional::TUnidadesAdimensional(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Adimensional, 12, {"-"})
{
}

TUnidadesCaudal_PresionX::TUnidadesCaudal_PresionX(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Caudal_PresionX, 13, {"(m^3/s)/m^x", "(Lps)/m^x"})
{
}

TUnidadesAlpha::TUnidadesAlpha(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Alpha, 14, {"s^2/m^5", "s^2/pies^5", "min^2/m^5"})
{
}

TUnidadesBeta::TUnidadesBeta(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Beta, 15, {"s/m^2", "s/pies^2", "min/m^2"})
{
}

TUnidadesPotencia::TUnidadesPotencia(const TGenericListFactory& f)
    : TUnidades(f, TFamiliaUnidad::Potencia, 16, {"Vatios", "Kilovatios", "HP"})
{
}

std::unique_ptr<TUnidades> CrearUnidades(TFamiliaUnidad familia, const TGenericListFactory& f)
{
    // Each enumerator has its case and every case returns. The throw below is reached only for a
    // value outside the listed enumerators, such as an integer cast to TFamiliaUnidad.
    switch (familia)
    {
        case TFamiliaUnidad::Longitud:
            return std::make_unique<TUnidadesLongitud>(f);
        case TFamiliaUnidad::Diametro:
            return std::make_unique<TUnidadesDiametro>(f);
        case TFamiliaUnidad::Caudal:
            return std::make_unique<TUnidadesCaudal>(f);
        case TFamiliaUnidad::Velocidad:
            return std::make_unique<TUnidadesVelocidad>(f);
        case TFamiliaUnidad::Presion:
            return std::make_unique<TUnidadesPresion>(f);
        case TFamiliaUnidad::Tiempo:
            return std::make_unique<TUnidadesTiempo>(f);
        case TFamiliaUnidad::Volumen:
            return std::make_unique<TUnidadesVolumen>(f);
        case TFamiliaUnidad::Concentracion:
            return std::make_unique<TUnidadesConcentracion>(f);
        case TFamiliaUnidad::Adimensional:
            return std::make_unique<TUnidadesAdimensional>(f);
        case TFamiliaUnidad::Caudal_PresionX:
            return std::make_unique<TUnidadesCaudal_PresionX>(f);
        case TFamiliaUnidad::Alpha:
            return std::make_unique<TUnidadesAlpha>(f);
        case TFamiliaUnidad::Beta:
            return std::make_unique<TUnidadesBeta>(f);
        case TFamiliaUnidad::Potencia:
            return std::make_unique<TUnidadesPotencia>(f);
    }
    throw AssertionException("Familia de unidades desconocida", "Comun/Unidades");
}
