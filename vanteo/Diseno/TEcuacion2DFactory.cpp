/*
 * Builds one object of each of the six curve shapes and stores its identifier in a parallel
 * vector. GetEcuacion2D finds an identifier by a linear search and returns a reference to the
 * object the factory owns, so every caller shares that object's fitted state.
 */
#include "Diseno/TEcuacion2DFactory.h"

#include "Comun/Excepciones.h"

TEcuacion2DFactory::TEcuacion2DFactory()
{
    ecuaciones.push_back(std::make_unique<TEcuacionLineal>());
    ecuaciones.push_back(std::make_unique<TCuadratica>());
    ecuaciones.push_back(std::make_unique<TCatenaria>());
    ecuaciones.push_back(std::make_unique<TComplementoElipse>());
    ecuaciones.push_back(std::make_unique<TGaussiana>());
    ecuaciones.push_back(std::make_unique<TCurvaInversa>());
    // The identifiers are read only after all six objects exist, so index i in both vectors always
    // names the same curve.
    for (const auto& e : ecuaciones)
    {
        identificadores.emplace_back(e->GetID());
    }
}

TGenericEcuacion2D& TEcuacion2DFactory::GetEcuacion2D(const std::string& id) const
{
    for (std::size_t i = 0; i < identificadores.size(); ++i)
    {
        if (identificadores[i] == id)
        {
            return *ecuaciones[i];
        }
    }
    throw TExcepcion("[TEcuacion2DFactory.GetEcuacion2D]\n" + id + " no es ID valido de Ecuacion"
                     + "\n" + "NumEcuaciones = " + std::to_string(identificadores.size()));
}
