/*
 * Models a water network. A TGrafo holds the unions and arcs, and a GrafoVertice holds the
 * polyline vertices of the pipes. TGenericLista indexes for tubos, nodos, fuentes, valvulas,
 * bombas, vertices and marcas give the 1-based positions callers use. Additions go to the graph
 * first and then to their lists; removals leave the lists before the graph extracts the object.
 * AgregarArco and QuitarDeListas keep the valve and pump lists in step with tubos. Converting a
 * pipe to a valve or pump, or back, goes through ReemplazarArco, which notifies the TOyenteRed
 * listeners. The Sacar methods return TPiezaRed pieces that Reponer and Sustituir can put back at
 * their former positions.
 */
#include "Logica/TRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TConjuntoPunteros.h"
#include "Comun/TListFactory.h"
#include "Logica/TBomba.h"
#include "Logica/TControlValvula.h"
#include "Logica/TEmbalse.h"
#include "Logica/TMapaRed.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TOyenteRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Vertice/GrafoException.h"
#include "Vertice/GrafoVertice.h"
#include "Vertice/TGeneric_ARI_Calculator.h"
#include "Vertice/TVertice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Unit name passed to every Asegurar in this file.
constexpr const char* kUnidad = "Logica/Red";

// "VALVULA" stands for any valve; the specific kinds are whatever TControlValvula::EsTipoValido
// accepts.
bool EsTipoValvula(const std::string& tipo)
{
    return tipo == "VALVULA" || TControlValvula::EsTipoValido(tipo);
}

// Válvula del tipo pedido ("VALVULA": cualquiera).
bool DeTipo(const TValvula& v, const std::string& tipo)
{
    // Because "VALVULA" matches every valve, counts and position lookups with it cover all kinds.
    return tipo == "VALVULA" || v.GetTipo() == tipo;
}
} // namespace

TRed::TRed(std::string id_, const TGenericListFactory& fabrica_)
    : TItem(std::move(id_))
    , fabrica(fabrica_)
    , grafo(std::make_unique<TGrafo>(fabrica_))
    , grafoVertices(std::make_unique<GrafoVertice>(fabrica_, *grafo))
    , tubos(fabrica_.NewList())
    , nodos(fabrica_.NewList())
    , fuentes(fabrica_.NewList())
    , valvulas(fabrica_.NewList())
    , bombas(fabrica_.NewList())
    , vertices(fabrica_.NewList())
    , marcas(fabrica_.NewList())
    , mapa(std::make_unique<TMapaRed>(*this))
{
    // Only tubos and nodos are set sorted, so their positions follow ID order. The other lists are
    // not set sorted here, which is why InsertarEn restores former positions in them.
    tubos->SetSorted(true);
    nodos->SetSorted(true);
}

TRed::~TRed()
{
    // Empties the five lists that hold pointers to graph objects before the members are destroyed.
    for (auto* l : {tubos.get(), nodos.get(), fuentes.get(), valvulas.get(), bombas.get()})
    {
        l->Clear();
    }
}

// ---------------------------------------------------------------- altas

TNodo* TRed::AddNodo(std::unique_ptr<TNodo> nodo)
{
    try
    {
        // A null pointer is rejected before the graph is touched.
        if (!nodo)
        {
            throw RedException("El Item no es un NODO");
        }
        // The graph takes ownership first; if AddUnion throws, nodos is left unchanged.
        TNodo* n = Como<TNodo>(grafo->AddUnion(std::move(nodo)));
        nodos->Add(n);
        return n;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddNodo]");
    }
}

TNodo* TRed::AddNodo(const std::string& id_, double x, double y, double z, double demandaBase)
{
    try
    {
        return AddNodo(std::make_unique<TNodo>(id_, grafo.get(), x, y, z, demandaBase));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddNodo]");
    }
}

TEmbalse* TRed::AddEmbalse(std::unique_ptr<TEmbalse> embalse)
{
    try
    {
        if (!embalse)
        {
            throw RedException("El Item no es un EMBALSE");
        }
        // Embalses go to fuentes, not nodos, so their positions are source positions.
        TEmbalse* e = Como<TEmbalse>(grafo->AddUnion(std::move(embalse)));
        fuentes->Add(e);
        return e;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddEmbalse]");
    }
}

TEmbalse* TRed::AddEmbalse(const std::string& id_, double x, double y, double z, double lgh)
{
    try
    {
        return AddEmbalse(std::make_unique<TEmbalse>(id_, grafo.get(), x, y, z, lgh));
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddEmbalse]");
    }
}

namespace
{
// Pone el objeto en la posición dada (desde 1) de una lista en orden de alta;
// con 0 o más allá del final, al final.
template <class P> void InsertarEn(TGenericLista& lista, int posicion, P objeto)
{
    // A position from 1 to Count moves the cursor there and inserts; 0, a negative number or
    // anything past the end appends. Example: in a 3-item list, position 4 appends, which is also
    // position 4.
    if (posicion >= 1 && posicion <= lista.Count())
    {
        lista.MoveTo(posicion);
        lista.Insert(std::move(objeto));
    }
    else
    {
        lista.Add(std::move(objeto));
    }
}

// Posición (desde 1) del objeto en la lista, o 0.
int PosicionEn(TGenericLista& lista, const TItem& item)
{
    // Locate leaves the cursor on the item, so after a non-zero result the caller's Remove or
    // Extraer acts on that item.
    return lista.Locate(item) != nullptr ? lista.GetPosition() : 0;
}
} // namespace

TPiezaRed::TPiezaRed() = default;
TPiezaRed::~TPiezaRed() = default;
TPiezaRed::TPiezaRed(TPiezaRed&&) noexcept = default;
TPiezaRed& TPiezaRed::operator=(TPiezaRed&&) noexcept = default;

void TRed::AgregarArco(std::unique_ptr<TTubo> t, int posicionValvula, int posicionBomba)
{
    // Used for every new, replaced and restored arc. The arc enters the graph, then tubos, then
    // the valve or pump list at the requested position; the default position appends it.
    TTubo* crudo = Como<TTubo>(grafo->AddArco(std::move(t)));
    tubos->Add(crudo);
    if (TValvula* v = crudo->ComoValvula())
    {
        InsertarEn<TItem*>(*valvulas, posicionValvula, v);
    }
    if (TBomba* b = crudo->ComoBomba())
    {
        InsertarEn<TItem*>(*bombas, posicionBomba, b);
    }
}

TTubo* TRed::AddTubo(const std::string& id_,
                     const std::string& nodo1,
                     const std::string& nodo2,
                     double diametro,
                     double longitud,
                     double rugosidad,
                     double coefMenores)
{
    // Equal end ids are rejected by Asegurar before the try block, so this failure is not
    // relabelled.
    Asegurar(nodo1 != nodo2, "[TRed.AddTubo]\nLos ID deben ser diferentes", kUnidad);
    try
    {
        // La clave se comprueba antes de crear el tubo: nada se conecta si sobra.
        if (grafo->ExisteArco(id_))
        {
            throw ArcoAlreadyExists("Ya existe el Arco " + id_);
        }
        auto t = std::make_unique<TTubo>(id_, *grafo, nodo1, nodo2);
        t->SetValores(diametro, longitud, rugosidad, coefMenores);
        // The raw pointer is taken before the move and stays valid because the graph owns the pipe
        // from then on.
        TTubo* crudo = t.get();
        AgregarArco(std::move(t));
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddTubo]");
    }
}

TVertice*
TRed::AddVertice(const std::string& id_, const std::string& tuboID, double x, double y, double z)
{
    try
    {
        // The pipe is looked up first, so an unknown pipe throws before the vertex is created. A
        // repeated vertex id is rejected too.
        TTubo* t = GetTubo(tuboID);
        if (grafoVertices->GetVertice(id_) != nullptr)
        {
            throw VerticeException("Ya existe el vértice " + id_);
        }
        auto v = std::make_unique<TVertice>(id_, grafoVertices.get(), tuboID, x, y, z);
        TVertice* crudo = v.get();
        // The vertex is registered in grafoVertices, owned by the vertices list and appended to
        // the pipe, so a pipe's vertices follow the order of the calls.
        grafoVertices->AddVertice(*crudo);
        vertices->Add(std::move(v));
        t->AddVertice(*crudo);
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddVertice]");
    }
}

TMarca* TRed::AddMarca(const std::string& id_, const std::string& texto, double x, double y)
{
    try
    {
        // Marks have no duplicate-id check; they are only addressed by position.
        auto m = std::make_unique<TMarca>(id_, texto, x, y);
        TMarca* crudo = m.get();
        marcas->Add(std::move(m));
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddMarca]");
    }
}

// Accepts only a plain pipe: an existing valve or pump throws RedException with the caller's
// message.
TTubo* TRed::TuboSimple(const std::string& id_, const char* yaValvula, const char* yaBomba) const
{
    TTubo* t = GetTubo(id_);
    if (t->ComoValvula() != nullptr)
    {
        throw RedException(yaValvula);
    }
    if (t->ComoBomba() != nullptr)
    {
        throw RedException(yaBomba);
    }
    return t;
}

// Records where the arc sat in valvulas and bombas so Reponer or Sustituir can restore it. Both
// positions are reset to 0 first, so a plain pipe records 0, which appends on restore.
void TRed::QuitarDeListas(TTubo& t, TPiezaRed& pieza)
{
    if (tubos->Locate(t) != nullptr)
    {
        tubos->Remove();
    }
    pieza.posicionValvula = 0;
    pieza.posicionBomba = 0;
    if (t.ComoValvula() != nullptr)
    {
        if ((pieza.posicionValvula = PosicionEn(*valvulas, t)) > 0)
        {
            valvulas->Remove();
        }
    }
    if (t.ComoBomba() != nullptr)
    {
        if ((pieza.posicionBomba = PosicionEn(*bombas, t)) > 0)
        {
            bombas->Remove();
        }
    }
}

TPiezaRed TRed::ReemplazarArco(TTubo& viejo,
                               std::unique_ptr<TTubo> nuevo,
                               int posicionValvula,
                               int posicionBomba)
{
    // The vertices, id and end ids are captured while the old arc is still in the graph; after
    // extraction they are read from these copies.
    const std::vector<TVertice*> vs = viejo.GetVertices();
    const std::string id_ = viejo.GetID();
    TPiezaRed fuera;
    fuera.extremoIni = viejo.GetUnionIni()->GetID();
    fuera.extremoFin = viejo.GetUnionFin()->GetID();
    // Listeners hear of the swap while the old arc is still fully registered.
    AvisarReemplazado(viejo, *nuevo);
    QuitarDeListas(viejo, fuera);
    fuera.arco.reset(Como<TTubo>(grafo->ExtraerArco(id_).release()));
    // Only the links from the old arc to its vertices are dropped; the vertex objects stay in
    // grafoVertices and in the vertices list, and are reattached below in the same order.
    fuera.arco->QuitarVertices();
    TTubo& destino = *nuevo;
    // A new arc that arrives without ends is connected to the old arc's ends, looked up by id.
    if (destino.GetUnionIni() == nullptr)
    {
        destino.SetUniones(*GetUnion(fuera.extremoIni), *GetUnion(fuera.extremoFin));
    }
    AgregarArco(std::move(nuevo), posicionValvula, posicionBomba);
    for (TVertice* v : vs)
    {
        destino.AddVertice(*v);
    }
    // The returned piece holds the old arc, its end ids and its former valve and pump positions,
    // but no vertices.
    return fuera;
}

// Builds a plain pipe with the old geometry and state, so valve or pump data is dropped. The old
// arc can be handed back through sustituido.
TTubo* TRed::VolverATuboSimple(TTubo& viejo, TPiezaRed* sustituido)
{
    auto t =
        std::make_unique<TTubo>(viejo.GetID(), *grafo, *viejo.GetUnionIni(), *viejo.GetUnionFin());
    t->SetValores(viejo.GetDiametro(), viejo.GetLongitud(), viejo.GetRugosidad(),
                  viejo.GetCoefMenores());
    t->CopiarEstadoDe(viejo);
    TTubo* crudo = t.get();
    TPiezaRed fuera = ReemplazarArco(viejo, std::move(t));
    if (sustituido != nullptr)
    {
        *sustituido = std::move(fuera);
    }
    return crudo;
}

TValvula*
TRed::AddValvula(const std::string& tipo, const std::string& tuboID, TPiezaRed* sustituido)
{
    try
    {
        // Only a plain pipe can become a valve.
        TTubo* t = TuboSimple(tuboID, "El tubo ya es una válvula", "El tubo ya es una bomba");
        // Se crea primero: si la válvula no se puede crear, el tubo sigue intacto.
        auto v = TControlValvula::Instance().CrearValvula(tipo, *grafo,
                                                          {.id = tuboID,
                                                           .nodoInicial = t->GetUnionIni()->GetID(),
                                                           .nodoFinal = t->GetUnionFin()->GetID(),
                                                           .diametro = t->GetDiametro(),
                                                           .longitud = t->GetLongitud(),
                                                           .rugosidad = t->GetRugosidad(),
                                                           .coefMenores = t->GetCoefMenores(),
                                                           .cota = 0.0,
                                                           .posicion = t->GetLongitud() / 2.0});
        v->CopiarEstadoDe(*t);
        v->SetNumeroPasos(v->GetNumeroPasos());
        TValvula* crudo = v.get();
        TPiezaRed fuera = ReemplazarArco(*t, std::move(v));
        if (sustituido != nullptr)
        {
            *sustituido = std::move(fuera);
        }
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddValvula] ");
    }
}

TValvula* TRed::AddValvula(const std::string& tipo, const TParametrosValvula& parametros)
{
    try
    {
        // A duplicate id is rejected before the valve is created.
        if (grafo->ExisteArco(parametros.id))
        {
            throw ArcoAlreadyExists("Ya existe el Arco " + parametros.id);
        }
        auto v = TControlValvula::Instance().CrearValvula(tipo, *grafo, parametros);
        TValvula* crudo = v.get();
        AgregarArco(std::move(v));
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddValvula] ");
    }
}

namespace
{
// The curve must be exactly six values, three (H, Q) pairs in the order given in the message. Any
// other count throws before the pump is touched, so UpdateBomba keeps the old curve.
void PonerPuntos(TBomba& b, const std::vector<double>& p)
{
    if (p.size() != 6)
    {
        throw TExcepcion("La curva de la bomba " + b.GetID()
                         + " necesita tres puntos (H1, Q1, H2, Q2, H3, Q3)");
    }
    b.SetPuntos(p[0], p[1], p[2], p[3], p[4], p[5]);
}
} // namespace

TBomba*
TRed::AddBomba(const std::string& tuboID, const std::vector<double>& puntos, TPiezaRed* sustituido)
{
    try
    {
        TTubo* t = TuboSimple(tuboID, ("El tubo " + tuboID + " ya es una válvula").c_str(),
                              ("El tubo " + tuboID + " ya es una Bomba").c_str());
        // The pump is built and its curve checked before ReemplazarArco, so a bad curve leaves the
        // original pipe in place.
        auto b = std::make_unique<TBomba>(tuboID, *grafo, *t->GetUnionIni(), *t->GetUnionFin());
        b->SetValores(t->GetDiametro(), t->GetLongitud(), t->GetRugosidad(), t->GetCoefMenores());
        b->CopiarEstadoDe(*t);
        PonerPuntos(*b, puntos);
        TBomba* crudo = b.get();
        TPiezaRed fuera = ReemplazarArco(*t, std::move(b));
        if (sustituido != nullptr)
        {
            *sustituido = std::move(fuera);
        }
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddBomba]");
    }
}

TBomba* TRed::AddBomba(const std::string& id_,
                       const std::string& nodo1,
                       const std::string& nodo2,
                       double diametro,
                       double longitud,
                       double rugosidad,
                       double coefMenores,
                       const std::vector<double>& puntos)
{
    try
    {
        // Unlike AddTubo, this check is inside the try block, so its message gets the method
        // label.
        if (nodo1 == nodo2)
        {
            throw TExcepcion("Los ID deben ser diferentes");
        }
        if (grafo->ExisteArco(id_))
        {
            throw ArcoAlreadyExists("Ya existe el Arco " + id_);
        }
        auto b = std::make_unique<TBomba>(id_, *grafo, nodo1, nodo2);
        b->SetValores(diametro, longitud, rugosidad, coefMenores);
        PonerPuntos(*b, puntos);
        TBomba* crudo = b.get();
        AgregarArco(std::move(b));
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddBomba]");
    }
}

TTanque* TRed::AddTanque(const std::string& id_,
                         const std::string& tipo,
                         const std::string& patronEntrada,
                         const std::string& patronSalida,
                         double x,
                         double y,
                         double z)
{
    try
    {
        // A new tank starts with a cylinder geometry; SetCilindro and SetPrisma change it later.
        auto t = std::make_unique<TTanque>(id_, tipo, std::make_unique<TGeometriaCilindro>(id_), x,
                                           y, z, grafo.get());
        // Only pattern ids are stored; PrepararSimulacion resolves them and stops if one does not
        // exist.
        t->SetPatronEntrada(patronEntrada);
        t->SetPatronSalida(patronSalida);
        TTanque* crudo = Como<TTanque>(grafo->AddUnion(std::move(t)));
        fuentes->Add(crudo);
        return crudo;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.AddTanque]");
    }
}

// ---------------------------------------------------------------- búsquedas

TUnion* TRed::GetUnion(const std::string& id_) const
{
    return grafo->GetUnion(id_);
}

TNodo* TRed::GetNodo(const std::string& id_) const
{
    try
    {
        // dynamic_cast rejects embalses and tanks with LaUnionNoEsUnNodo.
        auto* n = dynamic_cast<TNodo*>(grafo->GetUnion(id_));
        if (n == nullptr)
        {
            throw LaUnionNoEsUnNodo("La union No es un Nodo");
        }
        return n;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.GetNodo]");
    }
}

TNodo* TRed::GetNodo(int posicion) const
{
    // The position is in the sorted nodos list; an empty slot fails Asegurar.
    auto* n = Como<TNodo>(nodos->En(posicion));
    Asegurar(n != nullptr, "[TRed.GetNodo]\nNo hay nudo en la posición " + std::to_string(posicion),
             kUnidad);
    return n;
}

TEmbalse* TRed::GetEmbalse(const std::string& id_) const
{
    try
    {
        auto* e = dynamic_cast<TEmbalse*>(grafo->GetUnion(id_));
        if (e == nullptr)
        {
            throw LaUnionNoEsUNEmbalse("La union No es un Embalse");
        }
        return e;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.GetEmbalse]");
    }
}

TEmbalse* TRed::GetEmbalse(int posicion) const
{
    try
    {
        // Positions count every source, so a position holding a tank throws.
        auto* e = dynamic_cast<TEmbalse*>(GetFuente(posicion));
        if (e == nullptr)
        {
            throw LaUnionNoEsUNEmbalse("La union No es un Embalse");
        }
        return e;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.GetEmbalse]");
    }
}

TFuente* TRed::GetFuente(const std::string& id_) const
{
    try
    {
        auto* f = dynamic_cast<TFuente*>(grafo->GetUnion(id_));
        if (f == nullptr)
        {
            throw RedException("La union No es una Fuente");
        }
        return f;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.GetFuente]");
    }
}

TFuente* TRed::GetFuente(int posicion) const
{
    auto* f = Como<TFuente>(fuentes->En(posicion));
    Asegurar(f != nullptr,
             "[TRed.GetFuente]\nNo hay fuente en la posición " + std::to_string(posicion), kUnidad);
    return f;
}

TTanque* TRed::GetTanque(const std::string& id_) const
{
    // Only the source list is searched. An unknown id and an embalse id give the same message.
    // Find moves the list cursor.
    TFuente* f = fuentes->Contains(id_) ? Como<TFuente>(fuentes->Find(id_)) : nullptr;
    auto* t = dynamic_cast<TTanque*>(f);
    if (t == nullptr)
    {
        throw TExcepcion("La fuente " + id_ + " no es un tanque");
    }
    return t;
}

TTubo* TRed::GetTubo(const std::string& id_) const
{
    try
    {
        auto* t = dynamic_cast<TTubo*>(grafo->GetArco(id_));
        if (t == nullptr)
        {
            throw ElArcoNoEsUnTubo("El Arco No es un Tubo");
        }
        return t;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.GetTubo]");
    }
}

TTubo* TRed::GetTubo(int posicion) const
{
    auto* t = Como<TTubo>(tubos->En(posicion));
    Asegurar(t != nullptr, "[TRed.GetTubo]\nNo hay tubo en la posición " + std::to_string(posicion),
             kUnidad);
    return t;
}

TValvula* TRed::GetValvula(int posicion) const
{
    // The valve and pump lists store the arcs as TTubo; ComoValvula and ComoBomba turn them back
    // into the specific class.
    auto* t = Como<TTubo>(valvulas->En(posicion));
    Asegurar(t != nullptr,
             "[TRed.GetValvula]\nNo hay válvula en la posición " + std::to_string(posicion),
             kUnidad);
    return t->ComoValvula();
}

TBomba* TRed::GetBomba(int posicion) const
{
    auto* t = Como<TTubo>(bombas->En(posicion));
    Asegurar(t != nullptr,
             "[TRed.GetBomba]\nNo hay bomba en la posición " + std::to_string(posicion), kUnidad);
    return t->ComoBomba();
}

TMarca* TRed::GetMarca(int posicion) const
{
    auto* m = Como<TMarca>(marcas->En(posicion));
    Asegurar(m != nullptr,
             "[TRed.GetMarca]\nNo hay marca en la posición " + std::to_string(posicion), kUnidad);
    return m;
}

TVertice* TRed::GetVertice(const std::string& id_) const
{
    TVertice* v = grafoVertices->GetVertice(id_);
    if (v == nullptr)
    {
        throw VerticeException("No es un vertice");
    }
    return v;
}

THidraObjeto* TRed::GetElemento(const std::string& tipo, const std::string& id_) const
{
    // The type is checked before the try block, so an invalid type throws RedException without
    // relabelling.
    const bool valido = tipo == "NODO" || tipo == "EMBALSE" || tipo == "TANQUE" || tipo == "TUBO"
                        || tipo == "BOMBA" || tipo == "UNION" || tipo == "VERTICE"
                        || EsTipoValvula(tipo);
    if (!valido)
    {
        throw RedException("El tipo " + tipo + " no es válido");
    }
    try
    {
        if (tipo == "UNION")
        {
            return GetUnion(id_);
        }
        if (tipo == "NODO")
        {
            return GetNodo(id_);
        }
        if (tipo == "EMBALSE")
        {
            auto* e = dynamic_cast<TEmbalse*>(GetFuente(id_));
            if (e == nullptr)
            {
                throw EmbalseException("La fuente " + id_ + " no es un embalse");
            }
            return e;
        }
        if (tipo == "TANQUE")
        {
            auto* t = dynamic_cast<TTanque*>(GetFuente(id_));
            if (t == nullptr)
            {
                throw TExcepcion("La fuente " + id_ + " no es un Tanque");
            }
            return t;
        }
        if (tipo == "VERTICE")
        {
            return GetVertice(id_);
        }
        TTubo* t = GetTubo(id_);
        if (tipo == "TUBO")
        {
            return t;
        }
        if (tipo == "BOMBA")
        {
            if (t->ComoBomba() == nullptr)
            {
                throw TExcepcion("El Arco No es una Bomba");
            }
            return t;
        }
        // Valve kinds must match the valve's own type unless the request is "VALVULA". Example:
        // "VRP" on a CHEQUE valve throws.
        TValvula* v = t->ComoValvula();
        if (v == nullptr || !DeTipo(*v, tipo))
        {
            throw TExcepcion("El Arco No es una Válvula");
        }
        return v;
    }
    catch (const std::exception& e)
    {
        // Any lookup failure becomes a TExcepcion whose text carries the network's id and the
        // inner message.
        throw TExcepcion("No se pudo encontrar el elemento " + GetID() + "\n" + MensajeDe(e));
    }
}

// Only NODO, TUBO and EMBALSE are supported, so GetMaximo and ResetTo accept only these three
// types. NODO and TUBO get a reference copy of the whole list; EMBALSE gets a new list filtered
// from fuentes.
std::unique_ptr<TGenericLista> TRed::GetListaHidraObjetos(const std::string& tipo) const
{
    if (tipo == "NODO")
    {
        return fabrica.CopyReferences(*nodos);
    }
    if (tipo == "TUBO")
    {
        return fabrica.CopyReferences(*tubos);
    }
    if (tipo == "EMBALSE")
    {
        auto l = fabrica.NewList();
        for (int i = 1; i <= fuentes->Count(); ++i)
        {
            if (auto* e = dynamic_cast<TEmbalse*>(fuentes->En(i)))
            {
                l->Add(e);
            }
        }
        return l;
    }
    throw TExcepcion("[TRed.GetListaHidraObjetos]: No está definido el tipo: " + tipo);
}

int TRed::GetCountEmbalses() const
{
    int n = 0;
    for (int i = 1; i <= fuentes->Count(); ++i)
    {
        n += dynamic_cast<TEmbalse*>(fuentes->En(i)) != nullptr ? 1 : 0;
    }
    return n;
}

int TRed::GetCountTanques() const
{
    // Tanks are counted as sources minus embalses.
    return GetCountFuentes() - GetCountEmbalses();
}

int TRed::GetCountValvulas(const std::string& tipo) const
{
    int n = 0;
    for (int i = 1; i <= valvulas->Count(); ++i)
    {
        // With "VALVULA" every valve counts.
        n += DeTipo(*GetValvula(i), tipo) ? 1 : 0;
    }
    return n;
}

bool TRed::EsValvula(const std::string& id_) const
{
    return valvulas->Contains(id_);
}

bool TRed::EsBomba(const std::string& id_) const
{
    return bombas->Contains(id_);
}

bool TRed::TieneVertices(const std::string& tuboID) const
{
    return grafoVertices->TieneVertices(tuboID);
}

int TRed::GetPosicionTubo(const std::string& id_) const
{
    // An unknown id gives -1. Otherwise Find moves the cursor and GetPosition reads it, a position
    // in the sorted tubos list.
    if (!tubos->Contains(id_))
    {
        return -1;
    }
    tubos->Find(id_);
    return tubos->GetPosition();
}

int TRed::GetPosicionFuente(const std::string& id_) const
{
    if (!fuentes->Contains(id_))
    {
        return -1;
    }
    fuentes->Find(id_);
    return fuentes->GetPosition();
}

// Reads the last two unions in the graph's own order. With one union both strings get its id; with
// none both are cleared and 0 is returned. The return value is the union count.
int TRed::GetUltimasUniones(std::string& penultima, std::string& ultima) const
{
    const auto& u = grafo->Uniones();
    if (u.empty())
    {
        penultima.clear();
        ultima.clear();
        return 0;
    }
    ultima = u.back()->GetID();
    penultima = u.size() > 1 ? u[u.size() - 2]->GetID() : ultima;
    return static_cast<int>(u.size());
}

std::vector<std::string> TRed::GetIDsTubosSimples() const
{
    std::vector<std::string> r;
    for (int i = 1; i <= tubos->Count(); ++i)
    {
        const TTubo* t = GetTubo(i);
        // Arcs that are neither valve nor pump, in tubos order.
        if (t->ComoValvula() == nullptr && t->ComoBomba() == nullptr)
        {
            r.push_back(t->GetID());
        }
    }
    return r;
}

std::vector<std::string> TRed::GetIDsVertices() const
{
    std::vector<std::string> r;
    for (int i = 1; i <= vertices->Count(); ++i)
    {
        r.push_back(vertices->En(i)->GetID());
    }
    return r;
}

std::vector<std::string> TRed::GetIDsTanques() const
{
    std::vector<std::string> r;
    for (int i = 1; i <= fuentes->Count(); ++i)
    {
        if (dynamic_cast<TTanque*>(fuentes->En(i)) != nullptr)
        {
            r.push_back(fuentes->En(i)->GetID());
        }
    }
    return r;
}

int TRed::GetPosicionValvula(const std::string& id_, const std::string& tipo) const
{
    if (!valvulas->Contains(id_))
    {
        throw TExcepcion("No se pudo encontrar el tubo " + id_);
    }
    // The returned position is in the valve list, not in tubos; a kind mismatch throws a message
    // chosen by the abbreviation.
    auto* v = Como<TTubo>(valvulas->Find(id_))->ComoValvula();
    if (!DeTipo(*v, tipo))
    {
        const std::string tipoValvula = tipo == "CHEQUE" ? " no es una válvula de cheque"
                                        : tipo == "VCC" ? " no es una válvula de control de caudal"
                                        : tipo == "VPG" ? " no es una válvula de propósito general"
                                        : tipo == "VRC"
                                            ? " no es una válvula de regulación de cierre"
                                        : tipo == "VRP" ? " no es una válvula reductora de presión"
                                                        : " no es una válvula " + tipo;
        throw TExcepcion("El tubo " + id_ + tipoValvula);
    }
    return valvulas->GetPosition();
}

int TRed::GetPosicionTuboDeValvula(int posicionValvula) const
{
    // Converts a valve-list position to a tubos position by going through the id.
    return GetPosicionTubo(GetValvula(posicionValvula)->GetID());
}

int TRed::GetPosicionTuboDeBomba(int posicionBomba) const
{
    return GetPosicionTubo(GetBomba(posicionBomba)->GetID());
}

// ---------------------------------------------------------------- variables

THidraObjeto*
TRed::ElementoPorPosicion(const std::string& tipo, int posicion, const char* etiqueta) const
{
    // Each type's positions index its own list. UNION uses the graph's union list; EMBALSE and
    // TANQUE use fuentes and reject the other kind; any valve type indexes the whole valve list.
    if (tipo == "UNION")
    {
        auto* u = Como<TUnion>(grafo->GetListaUniones().En(posicion));
        Asegurar(u != nullptr, std::string(etiqueta) + ": posición fuera de la lista", kUnidad);
        return u;
    }
    if (tipo == "NODO")
    {
        return GetNodo(posicion);
    }
    if (tipo == "EMBALSE")
    {
        TFuente* f = GetFuente(posicion);
        if (dynamic_cast<TEmbalse*>(f) == nullptr)
        {
            throw EmbalseException("La fuente " + f->GetID() + " no es un embalse");
        }
        return f;
    }
    if (tipo == "TANQUE")
    {
        TFuente* f = GetFuente(posicion);
        if (dynamic_cast<TTanque*>(f) == nullptr)
        {
            throw TExcepcion("La fuente " + f->GetID() + " no es un Tanque");
        }
        return f;
    }
    if (tipo == "TUBO")
    {
        return GetTubo(posicion);
    }
    if (EsTipoValvula(tipo))
    {
        return GetValvula(posicion);
    }
    if (tipo == "BOMBA")
    {
        return GetBomba(posicion);
    }
    if (tipo == "VERTICE")
    {
        auto* v = Como<TVertice>(vertices->En(posicion));
        Asegurar(v != nullptr, std::string(etiqueta) + ": posición fuera de la lista", kUnidad);
        return v;
    }
    throw TExcepcion(std::string(etiqueta) + ": EL tipo " + tipo + " No es valido");
}

double TRed::GetValorFromObjeto(const std::string& tipo,
                                const std::string& variable,
                                const std::string& id_) const
{
    const bool valido = tipo == "NODO" || tipo == "EMBALSE" || tipo == "TANQUE" || tipo == "TUBO"
                        || tipo == "BOMBA" || tipo == "UNION" || tipo == "VERTICE"
                        || EsTipoValvula(tipo);
    if (!valido)
    {
        throw TExcepcion("[TRed.GetValorFromObjeto]: EL tipo " + tipo + " No es valido");
    }
    // Sources are fetched once and checked against the requested class.
    if (tipo == "EMBALSE" || tipo == "TANQUE")
    {
        TFuente* f = GetFuente(id_);
        if (tipo == "EMBALSE" && dynamic_cast<TEmbalse*>(f) == nullptr)
        {
            throw EmbalseException("La fuente " + id_ + " no es un embalse");
        }
        if (tipo == "TANQUE" && dynamic_cast<TTanque*>(f) == nullptr)
        {
            throw TExcepcion("La fuente " + id_ + " no es un Tanque");
        }
        return f->GetValorVariable(variable);
    }
    if (tipo == "UNION")
    {
        return GetUnion(id_)->GetValorVariable(variable);
    }
    if (tipo == "VERTICE")
    {
        return GetVertice(id_)->GetValorVariable(variable);
    }
    if (tipo == "NODO")
    {
        return GetNodo(id_)->GetValorVariable(variable);
    }
    // The remaining arc types, including BOMBA and the valve kinds, are read through GetTubo
    // without a kind check.
    return GetTubo(id_)->GetValorVariable(variable);
}

double
TRed::GetValorFromObjeto(const std::string& tipo, const std::string& variable, int posicion) const
{
    return ElementoPorPosicion(tipo, posicion, "[TRed.GetValorFromObjeto]")
        ->GetValorVariable(variable);
}

double TRed::GetValorFromObjeto(const std::string& tipo,
                                const std::string& variable,
                                int posicion,
                                int indiceTiempo) const
{
    return ElementoPorPosicion(tipo, posicion, "[TRed.GetValorFromObjeto]")
        ->GetValorVariableEn(variable, indiceTiempo);
}

void TRed::SetValorFromObjeto(const std::string& tipo,
                              const std::string& variable,
                              double valor,
                              const std::string& id_)
{
    const bool valido = tipo == "NODO" || tipo == "EMBALSE" || tipo == "TANQUE" || tipo == "TUBO"
                        || tipo == "BOMBA" || tipo == "UNION" || tipo == "VERTICE"
                        || EsTipoValvula(tipo);
    if (!valido)
    {
        throw TExcepcion("[TRed.SetValorFromObjeto]: EL tipo " + tipo + " No es valido");
    }
    // Tanks are checked here first; GetElemento would check the class again. UNION skips
    // GetElemento and goes straight to the graph.
    if (tipo == "TANQUE" && dynamic_cast<TTanque*>(GetFuente(id_)) == nullptr)
    {
        throw TExcepcion("La fuente " + id_ + " no es un tanque");
    }
    THidraObjeto* o = tipo == "UNION" ? GetUnion(id_) : GetElemento(tipo, id_);
    o->SetValorVariable(variable, valor);
}

double TRed::GetMaximo(const std::string& tipo, const std::string& variable) const
{
    auto lista = GetListaHidraObjetos(tipo);
    // Starts at minus infinity, so an empty list returns -infinity.
    double maximo = -std::numeric_limits<double>::infinity();
    for (int i = 1; i <= lista->Count(); ++i)
    {
        maximo = std::max(maximo, Como<THidraObjeto>(lista->En(i))->GetValorVariable(variable));
    }
    return maximo;
}

double TRed::GetDemandaTotal() const
{
    double suma = 0.0;
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        // Sums base demands only; patterns and steps do not enter.
        suma += GetNodo(i)->GetDemandaBase();
    }
    return suma;
}

double TRed::GetLGHMinima() const
{
    // With no nodes the result stays +infinity; the overloads below assert that nodes exist.
    double minimo = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        minimo = std::min(minimo, GetNodo(i)->GetLGH());
    }
    return minimo;
}

double TRed::GetPresionNodo(int posicion) const
{
    const TNodo* n = GetNodo(posicion);
    // Pressure head is the node's LGH minus its elevation Z.
    return n->GetLGH() - n->GetZ();
}

double TRed::GetPresionMinima() const
{
    double minimo = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        minimo = std::min(minimo, GetPresionNodo(i));
    }
    return minimo;
}

double TRed::GetPresionMinimaEn(int paso, int& posicion) const
{
    Asegurar(nodos->Count() > 0, "[TRed.GetPresionMinima]\nLa red no tiene nudos", kUnidad);
    auto presion = [this, paso](int i)
    {
        const TNodo* n = GetNodo(i);
        return n->GetLGHEn(paso) - n->GetZ();
    };
    posicion = 1;
    double minimo = presion(1);
    for (int i = 2; i <= nodos->Count(); ++i)
    {
        const double p = presion(i);
        // Strict comparison: on a tie the lower position is kept. Example: pressures 12, 9, 9
        // report 9 at position 2.
        if (p < minimo)
        {
            minimo = p;
            posicion = i;
        }
    }
    return minimo;
}

std::vector<std::pair<double, int>> TRed::GetPresionesMinimas(int pasos) const
{
    Asegurar(nodos->Count() > 0, "[TRed.GetPresionMinima]\nLa red no tiene nudos", kUnidad);
    // A non-positive pasos gives an empty vector; otherwise there is one (minimum, position) pair
    // per step.
    std::vector<std::pair<double, int>> minimos(static_cast<std::size_t>(std::max(pasos, 0)));
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        const TNodo* n = GetNodo(i);
        for (int paso = 0; paso < pasos; ++paso)
        {
            const double p = n->GetLGHEn(paso) - n->GetZ();
            auto& [minimo, posicion] = minimos[static_cast<std::size_t>(paso)];
            // The first node sets every step's pair; later nodes replace it only when strictly
            // lower, so ties keep the lower position.
            if (i == 1 || p < minimo)
            {
                minimo = p;
                posicion = i;
            }
        }
    }
    return minimos;
}

double TRed::GetPresionMinima(int& posicion) const
{
    Asegurar(nodos->Count() > 0, "[TRed.GetPresionMinima]\nLa red no tiene nudos", kUnidad);
    posicion = 1;
    double minimo = GetPresionNodo(1);
    for (int i = 2; i <= nodos->Count(); ++i)
    {
        const double p = GetPresionNodo(i);
        if (p < minimo)
        {
            minimo = p;
            posicion = i;
        }
    }
    return minimo;
}

int TRed::ContarEmisores() const
{
    int n = 0;
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        // Only nodes with a positive emitter coefficient count.
        n += GetNodo(i)->GetCoeficienteEmisor() > 0.0 ? 1 : 0;
    }
    return n;
}

void TRed::SetCoeficienteEmisor(int posicion, double c)
{
    GetNodo(posicion)->SetCoeficienteEmisor(c);
}

void TRed::SetExponenteEmisor(int posicion, double e)
{
    GetNodo(posicion)->SetExponenteEmisor(e);
}

// ---------------------------------------------------------------- cambios

void TRed::UpDateNodo(const std::string& id_, double x, double y, double z, double demandaBase)
{
    try
    {
        auto* n = dynamic_cast<TNodo*>(GetUnion(id_));
        if (n == nullptr)
        {
            throw LaUnionNoEsUnNodo("La Union NO es un Nodo");
        }
        n->UpDateValores(x, y, z);
        n->SetDemandaBase(demandaBase);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpDateNodo]");
    }
}

void TRed::UpDateEmbalse(
    const std::string& id_, double x, double y, double z, double lgh, double concentracion)
{
    try
    {
        auto* e = dynamic_cast<TEmbalse*>(GetUnion(id_));
        if (e == nullptr)
        {
            throw LaUnionNoEsUnNodo("La Union NO es un Embalse");
        }
        e->UpDateValores(x, y, z);
        e->SetLGH(lgh);
        e->SetConcentracion(concentracion);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpDateNodo]");
    }
}

void TRed::UpDateTubo(const std::string& id_,
                      const std::string& nodo1,
                      const std::string& nodo2,
                      double diametro,
                      double longitud,
                      double rugosidad,
                      double coefMenores)
{
    try
    {
        auto* t = dynamic_cast<TTubo*>(grafo->GetArco(id_));
        if (t == nullptr)
        {
            throw ElArcoNoEsUnTubo("El Arco NO es un Tubo");
        }
        // Extremos primero: si no valen, los valores no cambian.
        t->SetUniones(*GetUnion(nodo1), *GetUnion(nodo2));
        t->SetValores(diametro, longitud, rugosidad, coefMenores);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpDateTubo]");
    }
}

void TRed::UpDateVertice(const std::string& id_, double x, double y, double z)
{
    try
    {
        GetVertice(id_)->UpDateValores(x, y, z);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpDateVertice]");
    }
}

void TRed::UpdateUnion(const std::string& id_, double x, double y, double z)
{
    GetUnion(id_)->UpDateValores(x, y, z);
}

void TRed::MoverUnion(const std::string& id_, double x, double y)
{
    TUnion* u = GetUnion(id_);
    // Changes only x and y; the elevation is kept.
    u->UpDateValores(x, y, u->GetZ());
}

TValvula& TRed::UpDateValvula(const std::string& id_)
{
    try
    {
        // Returns the valve itself so the typed setters below can edit it; a non-valve arc throws.
        TValvula* v = GetTubo(id_)->ComoValvula();
        if (v == nullptr)
        {
            throw RedException("El Arco NO es una válvula");
        }
        return *v;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpDateValvula]");
    }
}

namespace
{
template <class T> T& ValvulaDe(TValvula& v, const char* mensaje)
{
    // Checks the concrete valve class, so each typed update accepts only its own kind.
    auto* t = dynamic_cast<T*>(&v);
    if (t == nullptr)
    {
        throw RedException(mensaje);
    }
    return *t;
}
} // namespace

void TRed::UpdateValvulaVRP(const std::string& id_, double presionObjetivo)
{
    try
    {
        ValvulaDe<TValvulaReductoraPresion>(UpDateValvula(id_),
                                            "La válvula no es una reductora de presión")
            .SetPresionObjetivo(presionObjetivo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpdateValvulaVRP]");
    }
}

void TRed::UpdateValvulaVCC(const std::string& id_, double caudalObjetivo)
{
    try
    {
        ValvulaDe<TValvulaControlCaudal>(UpDateValvula(id_),
                                         "La válvula no es de control de caudal")
            .SetCaudalObjetivo(caudalObjetivo);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpdateValvulaVCC]");
    }
}

void TRed::UpdateValvulaVPG(const std::string& id_, double alpha, double beta, double gamma)
{
    try
    {
        ValvulaDe<TValvulaPropositoGeneral>(UpDateValvula(id_),
                                            "La válvula no es de propósito general")
            .SetCoeficientes(alpha, beta, gamma);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpdateValvulaVPG]");
    }
}

void TRed::UpdateValvulaVRC(const std::string& id_, double apertura)
{
    try
    {
        ValvulaDe<TValvulaRegulacion>(UpDateValvula(id_),
                                      "La válvula no es de regulación de cierre")
            .SetPorcentajeApertura(apertura);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpdateValvulaVRC]");
    }
}

void TRed::UpdateBomba(const std::string& id_, const std::vector<double>& puntos)
{
    try
    {
        // Only pumps are accepted; PonerPuntos then validates the six values.
        TBomba* b = GetTubo(id_)->ComoBomba();
        if (b == nullptr)
        {
            throw RedException("El Arco NO es una bomba");
        }
        PonerPuntos(*b, puntos);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.UpdateBomba]");
    }
}

void TRed::CerrarTubo(const std::string& id_)
{
    GetTubo(id_)->Cerrar();
}

bool TRed::GetEstadoTubo(const std::string& id_) const
{
    // An id whose arc is not a TTubo reads as open.
    auto* t = dynamic_cast<TTubo*>(grafo->GetArco(id_));
    return t == nullptr || t->GetEstado();
}

std::string TRed::GetEstadoTexto(const std::string& id_) const
{
    return GetEstadoTubo(id_) ? "ABIERTO" : "CERRADO";
}

void TRed::CalcularLongitudes()
{
    for (int i = 1; i <= tubos->Count(); ++i)
    {
        GetTubo(i)->CalcularLongitud();
    }
}

// Sums straight 3D segments from nodo1 through each vertex of the pipe, in grafoVertices order, to
// nodo2. Example: (0,0,0) to vertex (3,4,0) to (3,4,12) gives 5 + 12 = 17.
double TRed::GetLongitudPoligonal(const std::string& tuboID,
                                  const std::string& nodo1,
                                  const std::string& nodo2) const
{
    const TUnion* a = GetUnion(nodo1);
    const TUnion* b = GetUnion(nodo2);
    double x = a->GetX(), y = a->GetY(), z = a->GetZ();
    double longitud = 0.0;
    auto tramo = [&](double x2, double y2, double z2)
    {
        longitud += std::sqrt((x2 - x) * (x2 - x) + (y2 - y) * (y2 - y) + (z2 - z) * (z2 - z));
        x = x2;
        y = y2;
        z = z2;
    };
    for (const TVertice* v : grafoVertices->GetVerticesDeArco(tuboID))
    {
        tramo(v->GetX(), v->GetY(), v->GetZ());
    }
    tramo(b->GetX(), b->GetY(), b->GetZ());
    return longitud;
}

// ---------------------------------------------------------------- bajas

namespace
{
void QuitarDeLista(TGenericLista& l, const TItem& item)
{
    // Locate leaves the cursor on the item so Remove takes exactly that item; an absent item is
    // ignored.
    if (l.Locate(item) != nullptr)
    {
        l.Remove();
    }
}
} // namespace

void TRed::AddOyente(TOyenteRed* oyente)
{
    // Null and repeated listeners are ignored. Listeners are only pointed to, not owned, so they
    // must be removed with QuitarOyente before they are destroyed.
    if (oyente != nullptr && std::find(oyentes.begin(), oyentes.end(), oyente) == oyentes.end())
    {
        oyentes.push_back(oyente);
    }
}

void TRed::QuitarOyente(TOyenteRed* oyente)
{
    std::erase(oyentes, oyente);
}

// Called before the element leaves the lists and the graph, so listeners can still read it.
void TRed::AvisarQuitado(const THidraObjeto& e) const
{
    for (TOyenteRed* o : oyentes)
    {
        o->ElementoQuitado(e);
    }
}

void TRed::AvisarReemplazado(const THidraObjeto& viejo, THidraObjeto& nuevo) const
{
    for (TOyenteRed* o : oyentes)
    {
        o->ElementoReemplazado(viejo, nuevo);
    }
}

namespace
{
// Lo que distingue la baja de cada clase de unión: su prueba de clase, la
// lista que la guarda y los mensajes de cada una.
struct TBajaUnion
{
    // The type text BajaUnion matches against.
    const char* tipo;        // "NODO", "EMBALSE", "TANQUE"
    const char* noEsDeClase; // la unión es de otra clase
    const char* conTubos;    // la unión tiene arcos (DeleteObjeto)
    bool (*esDeClase)(const TUnion&);
    void (*lanzarNoEsDeClase)(const char*);
    bool esNodo; // en la lista de nudos; el resto, en la de fuentes
    // Un fallo antepone la etiqueta a su mensaje o, sin etiqueta, da
    // "<fallo> <id>" y el mensaje en una TExcepcion.
    const char* etiqueta;
    const char* fallo;
};

template <class T> bool EsDeClase(const TUnion& u)
{
    return dynamic_cast<const T*>(&u) != nullptr;
}

template <class E> void Lanzar(const char* mensaje)
{
    throw E(mensaje);
}

// One row per removable union type. TANQUE has no label, so its failures become a TExcepcion that
// starts with its fallo text and the id.
constexpr TBajaUnion kBajasUnion[] = {
    {"NODO", "La Union NO es un Nodo", "No se puede Borrar un Nodo con Tubos", EsDeClase<TNodo>,
     Lanzar<LaUnionNoEsUnNodo>, true, "[TRed.DelNodo]", nullptr},
    {"EMBALSE", "La Union NO es un Embalse", "No se puede Borrar un Embalse con Tubos",
     EsDeClase<TEmbalse>, Lanzar<LaUnionNoEsUNEmbalse>, false, "[TRed.DelEmbalse]", nullptr},
    {"TANQUE", "La Union NO es un Tanque", "No se puede Borrar un tanque con Tubos",
     EsDeClase<TTanque>, Lanzar<LaUnionNoEsUNEmbalse>, false, nullptr,
     "No se pudo eliminar el tanque"},
};

// Baja de una clase de unión; nullptr si el tipo no es de una unión.
const TBajaUnion* BajaUnion(const std::string& tipo)
{
    // Callers also use the null result to tell union types from arc types.
    for (const TBajaUnion& b : kBajasUnion)
    {
        if (tipo == b.tipo)
        {
            return &b;
        }
    }
    return nullptr;
}
} // namespace

TPiezaRed TRed::SacarUnion(const std::string& tipo, const std::string& id_)
{
    const TBajaUnion* baja = BajaUnion(tipo);
    // An unsupported type fails before the try block.
    Asegurar(baja != nullptr, "[TRed.DelUnion]\nEl tipo " + tipo + " no es una unión", kUnidad);
    try
    {
        TUnion* u = GetUnion(id_);
        if (!baja->esDeClase(*u))
        {
            baja->lanzarNoEsDeClase(baja->noEsDeClase);
        }
        // Only a union with no arcs can be taken out.
        if (u->CountArcos() > 0)
        {
            throw UnionCanNotHaveArcos("La Union no puede tener Arcos");
        }
        AvisarQuitado(*u);
        TPiezaRed pieza;
        // Nodes record position 0, which Reponer reads as "back into nodos". Sources record their
        // position in fuentes.
        if (baja->esNodo)
        {
            QuitarDeLista(*nodos, *u);
        }
        else
        {
            pieza.posicionFuente = PosicionEn(*fuentes, *u);
            QuitarDeLista(*fuentes, *u);
        }
        // The graph hands over the union itself; DelUnion ignores the returned piece, so nothing
        // is kept for Reponer.
        pieza.unionSacada = grafo->ExtraerUnion(id_);
        return pieza;
    }
    catch (const std::exception& e)
    {
        if (baja->etiqueta == nullptr)
        {
            throw TExcepcion(std::string(baja->fallo) + " " + id_ + "\n" + MensajeDe(e));
        }
        RelanzarConEtiqueta(baja->etiqueta);
    }
}

void TRed::DelUnion(const std::string& tipo, const std::string& id_)
{
    SacarUnion(tipo, id_);
}

void TRed::DelNodo(const std::string& id_)
{
    DelUnion("NODO", id_);
}

void TRed::DelEmbalse(const std::string& id_)
{
    DelUnion("EMBALSE", id_);
}

void TRed::DelTanque(const std::string& id_)
{
    DelUnion("TANQUE", id_);
}

TPiezaRed TRed::SacarArco(const std::string& id_)
{
    try
    {
        auto* t = dynamic_cast<TTubo*>(grafo->GetArco(id_));
        if (t == nullptr)
        {
            throw ElArcoNoEsUnTubo("El Arco NO es un Tubo");
        }
        TPiezaRed pieza;
        // End ids are stored so Reponer can reconnect the arc by looking the unions up again.
        pieza.extremoIni = t->GetUnionIni()->GetID();
        pieza.extremoFin = t->GetUnionFin()->GetID();
        // Los vértices, en el orden del tubo, salen de la lista de vértices
        // (que guarda el orden de alta) anotando dónde estaba cada uno.
        const std::vector<TVertice*> vs = grafoVertices->GetVerticesDeArco(id_);
        t->QuitarVertices();
        grafoVertices->QuitarArco(id_);
        for (TVertice* v : vs)
        {
            const int p = PosicionEn(*vertices, *v);
            if (p > 0)
            {
                pieza.posicionesVertices.push_back(p);
                pieza.vertices.emplace_back(Como<TVertice>(vertices->Extraer().release()));
            }
        }
        // Listeners hear of the removal after the vertices are gone but while the arc is still in
        // the lists and the graph.
        AvisarQuitado(*t);
        QuitarDeListas(*t, pieza);
        pieza.arco.reset(Como<TTubo>(grafo->ExtraerArco(id_).release()));
        return pieza;
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DelTubo]");
    }
}

void TRed::DelTubo(const std::string& id_)
{
    SacarArco(id_);
}

TPiezaRed TRed::SacarMarca(int posicion)
{
    // Positions outside 1 to Count fail Asegurar before anything changes.
    Asegurar(posicion >= 1 && posicion <= marcas->Count(),
             "[TRed.DelMarca]\nPosición fuera de la lista", kUnidad);
    TPiezaRed pieza;
    marcas->MoveTo(posicion);
    pieza.marca.reset(Como<TMarca>(marcas->Extraer().release()));
    pieza.posicionMarca = posicion;
    return pieza;
}

void TRed::Reponer(TPiezaRed& pieza)
{
    try
    {
        // A marker goes back to its former position. A union is restored before any arc, because
        // an arc's ends are found by id through GetUnion.
        if (pieza.marca)
        {
            InsertarEn<std::unique_ptr<TItem>>(*marcas, pieza.posicionMarca,
                                               std::move(pieza.marca));
        }
        if (pieza.unionSacada)
        {
            TUnion* u = grafo->AddUnion(std::move(pieza.unionSacada));
            // Position 0 marks a node (see SacarUnion); sources return to their former place in
            // fuentes.
            if (pieza.posicionFuente == 0)
            {
                nodos->Add(u);
            }
            else
            {
                InsertarEn<TItem*>(*fuentes, pieza.posicionFuente, u);
            }
        }
        if (pieza.arco)
        {
            TTubo& t = *pieza.arco;
            // The restored arc is reconnected to its original ends by id and re-enters the lists
            // at its former valve and pump positions.
            t.SetUniones(*GetUnion(pieza.extremoIni), *GetUnion(pieza.extremoFin));
            AgregarArco(std::move(pieza.arco), pieza.posicionValvula, pieza.posicionBomba);
            std::vector<TVertice*> enOrden;
            enOrden.reserve(pieza.vertices.size());
            for (const auto& v : pieza.vertices)
            {
                enOrden.push_back(v.get());
            }
            // A la lista de vértices al revés de como salieron: cada uno vuelve
            // a su posición.
            for (std::size_t i = pieza.vertices.size(); i-- > 0;)
            {
                InsertarEn<std::unique_ptr<TItem>>(*vertices, pieza.posicionesVertices[i],
                                                   std::move(pieza.vertices[i]));
            }
            // grafoVertices and the pipe get the vertices in the pipe's order.
            for (TVertice* v : enOrden)
            {
                grafoVertices->AddVertice(*v);
                t.AddVertice(*v);
            }
            pieza.vertices.clear();
            pieza.posicionesVertices.clear();
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.Reponer]");
    }
}

TPiezaRed TRed::Sustituir(TPiezaRed& pieza)
{
    try
    {
        // The piece must hold an arc. The arc now in the graph under the same id is swapped for
        // it, and the displaced arc comes back in a new piece; passing that piece to Sustituir
        // again swaps back.
        Asegurar(pieza.arco != nullptr, "[TRed.Sustituir]\nNo hay arco que poner", kUnidad);
        TTubo* viejo = GetTubo(pieza.arco->GetID());
        const int posicionValvula = pieza.posicionValvula;
        const int posicionBomba = pieza.posicionBomba;
        return ReemplazarArco(*viejo, std::move(pieza.arco), posicionValvula, posicionBomba);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.Sustituir]");
    }
}

// The arc is not removed; the valve is replaced by a plain pipe with the same id, ends and
// vertices.
TTubo* TRed::DeleteValvula(const std::string& id_, TPiezaRed* sustituido)
{
    try
    {
        TTubo* viejo = GetTubo(id_);
        if (viejo->ComoValvula() == nullptr)
        {
            throw RedException("El Arco NO es una válvula");
        }
        return VolverATuboSimple(*viejo, sustituido);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DeleteValvula]");
    }
}

TTubo* TRed::DeleteBomba(const std::string& id_, TPiezaRed* sustituido)
{
    try
    {
        TTubo* viejo = GetTubo(id_);
        if (viejo->ComoBomba() == nullptr)
        {
            throw RedException("El Arco NO es una bomba");
        }
        return VolverATuboSimple(*viejo, sustituido);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DeleteBomba]");
    }
}

// Unlike DeleteValvula, this removes the whole arc with its vertices.
void TRed::DeleteValvulaTubo(const std::string& id_)
{
    try
    {
        if (GetTubo(id_)->ComoValvula() == nullptr)
        {
            throw RedException("El Arco NO es una válvula");
        }
        DelTubo(id_);
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DeleteValvulaTubo]");
    }
}

void TRed::DelVertice(const std::string& id_)
{
    try
    {
        TVertice* v = GetVertice(id_);
        // The pipe may already be gone; the vertex is then only removed from grafoVertices and
        // from its list.
        if (grafo->ExisteArco(v->GetTuboID()))
        {
            GetTubo(v->GetTuboID())->QuitarVertice(*v);
        }
        grafoVertices->DelVertice(id_);
        if (vertices->Locate(*v) != nullptr)
        {
            vertices->Delete();
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DelVertice]");
    }
}

void TRed::DelVerticesTubo(const std::string& tuboID)
{
    // The pipe's vertex list is copied first, because grafoVertices forgets them before they are
    // deleted from the vertices list. This works even if the pipe no longer exists.
    const std::vector<TVertice*> vs = grafoVertices->GetVerticesDeArco(tuboID);
    if (grafo->ExisteArco(tuboID))
    {
        GetTubo(tuboID)->QuitarVertices();
    }
    grafoVertices->QuitarArco(tuboID);
    for (TVertice* v : vs)
    {
        if (vertices->Locate(*v) != nullptr)
        {
            vertices->Delete();
        }
    }
}

void TRed::DelMarca(int posicion)
{
    Asegurar(posicion >= 1 && posicion <= marcas->Count(),
             "[TRed.DelMarca]\nPosición fuera de la lista", kUnidad);
    marcas->DeleteAt(posicion);
}

void TRed::DeleteObjeto(int posicion, const std::string& tipo)
{
    try
    {
        if (BajaUnion(tipo) != nullptr)
        {
            // A union position is turned into an id through its own list (nodos, or fuentes for
            // sources), and the id overload then checks the class and the arcs.
            TUnion* u =
                tipo == "NODO" ? static_cast<TUnion*>(GetNodo(posicion)) : GetFuente(posicion);
            DeleteObjeto(u->GetID(), tipo);
        }
        else if (tipo == "TUBO")
        {
            DelTubo(GetTubo(posicion)->GetID());
        }
        else if (tipo == "VALVULA")
        {
            // VALVULA and BOMBA revert to plain pipes rather than removing the arc. Specific valve
            // kinds such as "VRP" are rejected here.
            DeleteValvula(GetValvula(posicion)->GetID());
        }
        else if (tipo == "BOMBA")
        {
            DeleteBomba(GetBomba(posicion)->GetID());
        }
        else if (tipo == "VERTICE")
        {
            const TItem* v = vertices->En(posicion);
            Asegurar(v != nullptr, "Posición fuera de la lista", kUnidad);
            DelVertice(v->GetID());
        }
        else
        {
            throw TExcepcion("[TRed.DeleteObjeto]:\nEl tipo " + tipo + " No es valido");
        }
    }
    catch (...)
    {
        RelanzarConEtiqueta("[TRed.DeleteObjeto]");
    }
}

void TRed::ComprobarBaja(const std::string& id_, const std::string& tipo) const
{
    // For union types, a union with arcs throws the type's own message before SacarUnion's generic
    // one; other types pass.
    if (const TBajaUnion* baja = BajaUnion(tipo);
        baja != nullptr && GetUnion(id_)->CountArcos() > 0)
    {
        throw TExcepcion(baja->conTubos);
    }
}

void TRed::DeleteObjeto(const std::string& id_, const std::string& tipo)
{
    if (BajaUnion(tipo) != nullptr)
    {
        ComprobarBaja(id_, tipo);
        DelUnion(tipo, id_);
    }
    else if (tipo == "TUBO")
    {
        DelTubo(id_);
    }
    else
    {
        throw TExcepcion("[TRed.DeleteObjeto]:\nEl tipo " + tipo + " No es valido");
    }
}

// ---------------------------------------------------------------- tanques

void TRed::UpdateTanque(const std::string& id_,
                        const std::string& tipo,
                        const std::string& patron,
                        double x,
                        double y,
                        double z,
                        double lgh,
                        double concentracion,
                        double nivelMax,
                        double nivelMin,
                        double nivelDesbordamiento,
                        double caudalBase)
{
    TTanque* t = GetTanque(id_);
    // Every check runs before the first setter, so a rejected update changes nothing. The levels
    // must satisfy minimum <= maximum <= overflow.
    if (nivelMin > nivelMax)
    {
        throw TExcepcion("El nivel mínimo del tanque " + id_
                         + " no puede ser mayor a su nivel máximo");
    }
    if (nivelMax > nivelDesbordamiento)
    {
        throw TExcepcion("El nivel máximo del tanque " + id_
                         + " no puede ser mayor a su nivel de desbordamiento");
    }
    if (nivelMin > nivelDesbordamiento)
    {
        throw TExcepcion("El nivel mínimo del tanque " + id_
                         + " no puede ser mayor a su nivel de desbordamiento");
    }
    // Only the base flow and pattern of the given direction are updated; the other direction's
    // values are kept.
    if (tipo == "ENTRADA")
    {
        t->SetCaudalBaseEntrada(caudalBase);
        t->SetPatronEntrada(patron);
    }
    else if (tipo == "SALIDA")
    {
        t->SetCaudalBaseSalida(caudalBase);
        t->SetPatronSalida(patron);
    }
    else
    {
        throw TExcepcion("El tipo de tanque " + tipo + " no es válido");
    }
    t->SetTipo(tipo);
    t->UpDateValores(x, y, z);
    t->SetLGH(lgh);
    t->SetConcentracion(concentracion);
    t->SetNivelMax(nivelMax);
    t->SetNivelMin(nivelMin);
    t->SetNivelDesbordamiento(nivelDesbordamiento);
}

void TRed::SetCilindro(const std::string& id_, double diametro, double altura)
{
    TTanque* t = GetTanque(id_);
    // The geometry is replaced only when the tank has another kind; an existing cylinder is
    // resized in place.
    if (t->GetGeometria().GetTipo() != "CILINDRO")
    {
        t->SetGeometria(std::make_unique<TGeometriaCilindro>(id_));
    }
    t->SetCilindro(diametro, altura);
}

void TRed::SetPrisma(const std::string& id_, double largo, double ancho, double altura)
{
    TTanque* t = GetTanque(id_);
    if (t->GetGeometria().GetTipo() != "PRISMA_PLANO")
    {
        t->SetGeometria(std::make_unique<TGeometriaPrisma>(id_));
    }
    t->SetPrisma(ancho, largo, altura);
}

void TRed::ValidarGeometria(const std::string& id_) const
{
    GetTanque(id_)->ValidarGeometria();
}

std::string TRed::GetIDTanqueEn(int posicion) const
{
    TFuente* f = GetFuente(posicion);
    if (dynamic_cast<TTanque*>(f) == nullptr)
    {
        throw TExcepcion("La fuente index = " + std::to_string(posicion)
                         + " no es un tanque de entrada");
    }
    return f->GetID();
}

// ---------------------------------------------------------------- pasadas

void TRed::OrientarTubos()
{
    for (TArco* a : grafo->Arcos())
    {
        // Every arc in the graph is visited, and arcs that are not TTubo are skipped.
        auto* t = dynamic_cast<TTubo*>(a);
        if (t == nullptr)
        {
            continue;
        }
        if (t->ComoBomba() != nullptr)
        {
            // Una bomba eleva la carga en el sentido de su caudal.
            t->SetSentido(t->GetCaudal() >= 0.0);
        }
        else
        {
            // Other arcs point from the end with the higher LGH; on a tie they point from the
            // initial to the final end. Pumps point along their flow, with zero counting as
            // forward.
            t->SetSentido(LGHDeUnion(*t->GetUnionIni(), -1) >= LGHDeUnion(*t->GetUnionFin(), -1));
        }
    }
}

std::vector<TUnion*> TRed::FuentesComoUniones() const
{
    std::vector<TUnion*> r;
    r.reserve(static_cast<std::size_t>(fuentes->Count()));
    for (int i = 1; i <= fuentes->Count(); ++i)
    {
        r.push_back(Como<TUnion>(fuentes->En(i)));
    }
    return r;
}

bool TRed::EsConexa(const std::function<bool(const TTubo&)>& conduce) const
{
    // The set is sized to the union count. Insertar is true only for a union not seen before, so
    // each union is pushed once.
    TConjuntoPunteros alcanzadas(static_cast<std::size_t>(grafo->GetcountUniones()));
    std::vector<const TUnion*> pendientes;
    for (int i = 1; i <= fuentes->Count(); ++i)
    {
        const auto* f = Como<TUnion>(fuentes->En(i));
        if (alcanzadas.Insertar(f))
        {
            pendientes.push_back(f);
        }
    }
    while (!pendientes.empty())
    {
        const TUnion* u = pendientes.back();
        pendientes.pop_back();
        for (const TArco* a : u->GetListaArcos())
        {
            const auto* tubo = dynamic_cast<const TTubo*>(a);
            // With a predicate, only TTubo arcs that satisfy it conduct; without one, any open arc
            // does.
            const bool pasa = conduce ? tubo != nullptr && conduce(*tubo) : a->IsAbierto();
            if (!pasa)
            {
                continue;
            }
            const TUnion* otra = a->GetUnionIni() == u ? a->GetUnionFin() : a->GetUnionIni();
            if (otra != nullptr && alcanzadas.Insertar(otra))
            {
                pendientes.push_back(otra);
            }
        }
    }
    // The network is connected when the walk from all sources reaches every union. Example: 10
    // unions with 9 reached gives false. With no sources, only a network without unions counts as
    // connected.
    return static_cast<int>(alcanzadas.Tamano()) == grafo->GetcountUniones();
}

void TRed::CalcularGrafoRed(TGeneric_ARI_Calculator& calculador,
                            TSentidoRecorrido sentido,
                            const std::string& desde)
{
    try
    {
        // An empty desde starts from every source.
        const std::vector<TUnion*> inicio =
            desde.empty() ? FuentesComoUniones() : std::vector<TUnion*>{GetUnion(desde)};
        grafo->CalcularGrafo(inicio, calculador, sentido);
    }
    catch (const std::exception& e)
    {
        // Any failure becomes RedException, with the cycle note appended to its message.
        throw RedException(MensajeDe(e) + "\nHAY CICLOS HIDRÁULICOS DEBIDO A LAS BAJAS DEMANDAS");
    }
}

// ---------------------------------------------------------------- vista

int TRed::BuscarNodo(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    return mapa->BuscarNodo(t, tolerancia, p);
}

int TRed::BuscarFuente(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    return mapa->BuscarFuente(t, tolerancia, p);
}

int TRed::BuscarTubo(const TTransformacion& t, double tolerancia, TPuntoVista p) const
{
    bool enUnion = false;
    // A hit on a union rather than a pipe body reports -1.
    const int pos = grafoVertices->BuscarArco(t, tolerancia, p, &enUnion);
    // Todos los arcos de la red son tubos y las dos listas van por ID: la
    // posición en el grafo es la posición en la lista de tubos.
    return enUnion ? -1 : pos;
}

// ---------------------------------------------------------------- copias

std::unique_ptr<TRed> TRed::Clonar(const std::string& id_) const
{
    // Nodes and sources are cloned into the new graph before pipes, because a pipe's clone
    // attaches to unions of that graph.
    auto copia = std::make_unique<TRed>(id_, fabrica);
    TGrafo& g = *copia->grafo;
    for (int i = 1; i <= nodos->Count(); ++i)
    {
        const TNodo* n = GetNodo(i);
        TNodo* c = copia->AddNodo(n->Clonar(n->GetID(), g));
        c->SetNumeroPasos(1);
    }
    for (int i = 1; i <= fuentes->Count(); ++i)
    {
        const TFuente* f = GetFuente(i);
        // Sources are added to the graph and to fuentes directly, without AddEmbalse or AddTanque.
        auto* c = Como<TFuente>(g.AddUnion(f->Clonar(f->GetID(), g)));
        c->SetNumeroPasos(1);
        copia->fuentes->Add(c);
    }
    for (int i = 1; i <= tubos->Count(); ++i)
    {
        const TTubo* t = GetTubo(i);
        auto c = t->Clonar(t->GetID(), g);
        c->SetNumeroPasos(1);
        // Every cloned element is reset to one step. Valves and pumps are appended in tubos order,
        // so their list positions follow that order.
        copia->AgregarArco(std::move(c));
    }
    for (int i = 1; i <= vertices->Count(); ++i)
    {
        const auto* v = Como<TVertice>(vertices->En(i));
        // Vertices go through AddVertice, which needs their pipe to be in the copy already. The
        // listeners are not copied.
        copia->AddVertice(v->GetID(), v->GetTuboID(), v->GetX(), v->GetY(), v->GetZ());
    }
    for (int i = 1; i <= marcas->Count(); ++i)
    {
        const TMarca* m = GetMarca(i);
        copia->AddMarca(m->GetID(), m->GetTexto(), m->GetX(), m->GetY());
    }
    copia->controles = controles;
    return copia;
}

void TRed::ResetTo(TRed& otra, const std::string& tipo, const std::vector<std::string>& variables)
{
    auto mias = GetListaHidraObjetos(tipo);
    auto suyas = otra.GetListaHidraObjetos(tipo);
    // Both lists are checked for equal size and matching ids position by position before any value
    // changes.
    if (mias->Count() != suyas->Count())
    {
        throw TExcepcion("[TRed.ResetTo]: Las listas tienen diferente tamaño");
    }
    for (int i = 1; i <= mias->Count(); ++i)
    {
        if (mias->En(i)->GetID() != suyas->En(i)->GetID())
        {
            throw TExcepcion("[TRed.ResetTo]: Los Objetos tienen ID diferente");
        }
    }
    for (int i = 1; i <= mias->Count(); ++i)
    {
        auto* destino = Como<THidraObjeto>(mias->En(i));
        const auto* origen = Como<THidraObjeto>(suyas->En(i));
        for (const std::string& v : variables)
        {
            // Each named variable is copied from the other network's element to this network's
            // element with the same id.
            destino->SetValorVariable(v, origen->GetValorVariable(v));
        }
    }
}
