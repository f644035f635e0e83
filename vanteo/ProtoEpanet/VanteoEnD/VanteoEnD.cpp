// Biblioteca de cálculo sustituta del toolkit de EPANET 2: exporta las funciones
// EN* que usa el programa con sus firmas publicadas (valores en precisión simple)
// sobre un único proyecto abierto, como el toolkit.
#include "ProtoEpanet/VanteoEnD/TProyectoEnD.h"

#include <exception>
#include <memory>

// C linkage and default visibility keep the EN* names unmangled and exported from the shared
// library, even when the rest is built with hidden visibility.
#define VANTEO_EXPORTA extern "C" __attribute__((visibility("default")))

namespace
{
// El proyecto abierto de la biblioteca (ENopen/ENclose).
std::unique_ptr<TProyectoEnD>& Proyecto()
{
    // A function-local static holds the single open project. It stays empty until ENopen succeeds,
    // and ENclose or a later ENopen resets it.
    static std::unique_ptr<TProyectoEnD> proyecto;
    return proyecto;
}

// Ejecuta la operación sobre el proyecto abierto y traduce los fallos a códigos.
template <class F> int Llamar(F&& f)
{
    // Every EN* call except ENopen and ENclose goes through here, so with no project open they
    // return 102 without running the operation.
    if (!Proyecto())
    {
        return 102;
    }
    try
    {
        f(*Proyecto());
        return 0;
    }
    catch (const TErrorEnD& e)
    {
        // A TErrorEnD carries its own code; any other std::exception becomes 200. The operation
        // may have changed the project partly before throwing.
        return e.codigo;
    }
    catch (const std::exception&)
    {
        return 200;
    }
}
} // namespace

VANTEO_EXPORTA int ENopen(const char* inp, const char*, const char*)
{
    // The old project is discarded before validating the new one, so a null path or a failed load
    // leaves no project open and later calls return 102.
    Proyecto().reset();
    if (inp == nullptr)
    {
        return 302;
    }
    try
    {
        // If the constructor throws, the assignment never happens and Proyecto() stays empty.
        Proyecto() = std::make_unique<TProyectoEnD>(inp);
        return 0;
    }
    catch (const TErrorEnD& e)
    {
        return e.codigo;
    }
    catch (const std::exception&)
    {
        return 200;
    }
}

VANTEO_EXPORTA int ENclose()
{
    Proyecto().reset();
    return 0;
}

VANTEO_EXPORTA int ENsolveH()
{
    return Llamar([](TProyectoEnD& p) { p.ResolverTodo(); });
}

VANTEO_EXPORTA int ENopenH()
{
    return Llamar([](TProyectoEnD& p) { p.AbrirHidraulica(); });
}

VANTEO_EXPORTA int ENinitH(int)
{
    return Llamar([](TProyectoEnD& p) { p.IniciarHidraulica(); });
}

VANTEO_EXPORTA int ENrunH(long* t)
{
    return Llamar(
        [t](TProyectoEnD& p)
        {
            // The clock is computed even when the caller passes no pointer to receive it.
            const long reloj = p.Resolver();
            if (t != nullptr)
            {
                *t = reloj;
            }
        });
}

VANTEO_EXPORTA int ENnextH(long* paso)
{
    return Llamar(
        [paso](TProyectoEnD& p)
        {
            const long v = p.Avanzar();
            if (paso != nullptr)
            {
                *paso = v;
            }
        });
}

VANTEO_EXPORTA int ENgetnodevalue(int indice, int parametro, float* valor)
{
    // Values are narrowed from double to float here, as in the published signatures, so callers
    // see single-precision results.
    return Llamar([&](TProyectoEnD& p)
                  { *valor = static_cast<float>(p.ValorNudo(indice, parametro)); });
}

VANTEO_EXPORTA int ENgetlinkvalue(int indice, int parametro, float* valor)
{
    return Llamar([&](TProyectoEnD& p)
                  { *valor = static_cast<float>(p.ValorEnlace(indice, parametro)); });
}

VANTEO_EXPORTA int ENsetlinkvalue(int indice, int parametro, float valor)
{
    return Llamar([&](TProyectoEnD& p) { p.FijarEnlace(indice, parametro, valor); });
}

VANTEO_EXPORTA int ENgetpatternindex(const char* id, int* indice)
{
    // A null id is looked up as an empty string rather than dereferenced.
    return Llamar([&](TProyectoEnD& p) { *indice = p.IndicePatron(id != nullptr ? id : ""); });
}

VANTEO_EXPORTA int ENgetpatternlen(int indice, int* longitud)
{
    return Llamar([&](TProyectoEnD& p) { *longitud = p.LongitudPatron(indice); });
}

VANTEO_EXPORTA int ENgetpatternvalue(int indice, int periodo, float* valor)
{
    return Llamar([&](TProyectoEnD& p)
                  { *valor = static_cast<float>(p.ValorPatron(indice, periodo)); });
}

VANTEO_EXPORTA int ENgettimeparam(int parametro, long* valor)
{
    return Llamar([&](TProyectoEnD& p) { *valor = p.ParametroTiempo(parametro); });
}
