#pragma once

#include "Comun/Excepciones.h"

#include <string>

// Familia de excepciones del modelo de red. Todas son propagables: al relanzarse
// con RelanzarConEtiqueta conservan su clase, y quien captura más arriba puede
// distinguir un fallo del grafo de cualquier otro fallo.
class GrafoException : public PropagableException
{
public:
    using PropagableException::PropagableException;

    [[noreturn]] void RelanzarCon(const std::string& texto) const override
    {
        throw GrafoException(texto);
    }
};

// Declara una excepción del modelo que hereda de Base y se relanza con su clase.
#define VANTEO_EXCEPCION_GRAFO(Nombre, Base)                                                       \
    class Nombre : public Base                                                                     \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
        [[noreturn]] void RelanzarCon(const std::string& texto) const override                     \
        {                                                                                          \
            throw Nombre(texto);                                                                   \
        }                                                                                          \
    }

VANTEO_EXCEPCION_GRAFO(UnionNotFound, GrafoException);
VANTEO_EXCEPCION_GRAFO(UnionAlreadyExists, GrafoException);
VANTEO_EXCEPCION_GRAFO(UnionFromOtherGrafo, GrafoException);
VANTEO_EXCEPCION_GRAFO(UnionCanNotHaveArcos, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoNotFound, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoAlreadyExists, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoFromOtherGrafo, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoWithEqualIniFin, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoNotPointUnion, GrafoException);
VANTEO_EXCEPCION_GRAFO(ArcoConnected, GrafoException);
VANTEO_EXCEPCION_GRAFO(NullOwnerAssignment, GrafoException);
VANTEO_EXCEPCION_GRAFO(EmptyListaArcos, GrafoException);
VANTEO_EXCEPCION_GRAFO(ObjectIsNull, GrafoException);

// Excepciones de los elementos.
VANTEO_EXCEPCION_GRAFO(NodoException, GrafoException);
VANTEO_EXCEPCION_GRAFO(EmbalseException, GrafoException);
VANTEO_EXCEPCION_GRAFO(VerticeException, GrafoException);
VANTEO_EXCEPCION_GRAFO(TuboException, GrafoException);

// Excepciones del contenedor de la red.
VANTEO_EXCEPCION_GRAFO(RedException, GrafoException);
VANTEO_EXCEPCION_GRAFO(ElArcoNoEsUnTubo, RedException);
VANTEO_EXCEPCION_GRAFO(LaUnionNoEsUnNodo, RedException);
VANTEO_EXCEPCION_GRAFO(LaUnionNoEsUNEmbalse, RedException);
