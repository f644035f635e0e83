/*
 * Tests the two list adapters and their factories against fixed expectations and against a vector
 * model. The checks cover ordinal order, insertion stamps, cursor moves after removal, error
 * messages, ownership on Liberar and Remove, and deep versus reference copies. Items are either
 * owned by the test (stack objects or a vector of unique_ptr) or handed over as unique_ptr.
 * TItemContado counts destructions to show who frees what. TPila and the rethrow helpers from
 * Excepciones are checked at the end.
 */
#include "Comun/Excepciones.h"
#include "Comun/TAppendListAdapter.h"
#include "Comun/TItem.h"
#include "Comun/TListFactory.h"
#include "Comun/TListaOrdenadaAdapter.h"
#include "Comun/TPila.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace
{
// Objeto que cuenta sus destrucciones para comprobar quién libera qué.
struct TItemContado : TItem
{
    // The counter is held by reference, so it must outlive every item and every copy made through
    // Copia, which shares the same counter.
    TItemContado(std::string id_, int& muertes_)
        : TItem(std::move(id_))
        , muertes(muertes_)
    {
    }

    ~TItemContado() override { ++muertes; }

    std::unique_ptr<TItem> Copia() const override
    {
        return std::make_unique<TItemContado>(GetID(), muertes);
    }

    int& muertes;
};

std::vector<std::string> Claves(TGenericLista& l)
{
    std::vector<std::string> v;
    // Walks with the list's own cursor, so after the call the cursor sits past the end.
    for (l.First(); !l.Eof(); l.Next())
    {
        v.push_back(l.Current()->GetID());
    }
    return v;
}

std::unique_ptr<TGenericLista> Nueva(bool ordenada)
{
    return ordenada ? TListaOrdenadaFactory::GetInstance().NewList()
                    : TAppendListFactory::GetInstance().NewList();
}
} // namespace

TEST(TItemTest, ClaveVaciaFalla)
{
    EXPECT_THAT([] { TItem i(""); },
                ThrowsMessage<TExcepcion>("[TItem.Init]: Imposible crear TItem sin ID"));
}

TEST(TListaOrdenadaTest, OrdenOrdinalYConsecutivo)
{
    auto l = Nueva(true);
    l->SetSorted(true);
    for (const char* k : {"2", "10", "1"})
    {
        l->Add(std::make_unique<TItem>(k));
    }
    // Byte-wise order puts "10" before "2"; the stamps checked below follow insertion order
    // instead, since "2" was added first.
    EXPECT_EQ(Claves(*l), (std::vector<std::string>{"1", "10", "2"}));
    EXPECT_EQ(l->Find("2")->GetConsecutivo(), 1);
    EXPECT_EQ(l->Find("10")->GetConsecutivo(), 2);
    EXPECT_EQ(l->Find("1")->GetConsecutivo(), 3);

    // Quitar el segundo y añadir un cuarto: sello 4 y NextID "4" (cuenta 3 + 1).
    l->Find("10");
    l->Delete();
    l->Add(std::make_unique<TItem>("3"));
    EXPECT_EQ(l->Find("3")->GetConsecutivo(), 4);
    EXPECT_EQ(l->NextID(), "4");
}

TEST(TListaOrdenadaTest, ClavesIgualesQuedanJuntas)
{
    auto l = Nueva(true);
    l->SetSorted(true);
    for (const char* k : {"B", "A", "B", "C", "B", "A"})
    {
        l->Add(std::make_unique<TItem>(k));
    }
    EXPECT_EQ(Claves(*l), (std::vector<std::string>{"A", "A", "B", "B", "B", "C"}));
    EXPECT_EQ(l->Find("B")->GetID(), "B");
}

// Claves que comparten sus primeros 8 bytes (y hasta 16) con cortas entre
// ellas, añadidas en desorden: bastantes para partir muchos bloques. La lista
// queda en orden ordinal, cada clave se encuentra en su posición y, tras
// quitar un tercio, el resto sigue igual.
TEST(TListaOrdenadaTest, ClavesConElMismoPrincipioTrasPartirBloques)
{
    // 700 numbers under four prefixes give 2800 keys; the fixed seed keeps the shuffle repeatable.
    std::vector<std::string> claves;
    for (int i = 0; i < 700; ++i)
    {
        const std::string n = std::to_string(i);
        for (const char* principio : {"TuberiaPrincipal_", "Tuberia_", "Tub", "T"})
        {
            claves.push_back(principio + n);
        }
    }
    std::mt19937 azar(11);
    std::shuffle(claves.begin(), claves.end(), azar);
    TListaOrdenadaAdapter l;
    l.SetSorted(true);
    // The vector keeps the items alive; the list only receives raw pointers.
    std::vector<std::unique_ptr<TItem>> duenos;
    for (const std::string& k : claves)
    {
        duenos.push_back(std::make_unique<TItem>(k));
        l.Add(duenos.back().get());
    }
    std::vector<std::string> modelo = claves;
    // std::sort on std::string compares bytes, which is the order the list is expected to keep.
    std::sort(modelo.begin(), modelo.end());
    const auto comprobar = [&]
    {
        ASSERT_EQ(Claves(l), modelo);
        // Every 37th key is checked both for presence and for its 1-based position, hence i + 1.
        for (std::size_t i = 0; i < modelo.size(); i += 37)
        {
            ASSERT_NE(l.Find(modelo[i]), nullptr) << modelo[i];
            EXPECT_EQ(l.GetPosition(), static_cast<int>(i) + 1) << modelo[i];
        }
    };
    comprobar();
    // Removes every third key of the shuffled order, 934 in all, each located with Find and then
    // deleted at the cursor.
    for (std::size_t i = 0; i < claves.size(); i += 3)
    {
        l.Find(claves[i]);
        l.Delete();
        modelo.erase(std::find(modelo.begin(), modelo.end(), claves[i]));
    }
    comprobar();
}

TEST(TListasTest, MoveToFueraDeRango)
{
    struct Caso
    {
        bool ordenada;
        int pos;
        const char* mensaje;
    };

    // With two items, 1 and 2 are the only valid positions; each adapter reports 0 and 3 with its
    // own message.
    const Caso casos[] = {
        {true, 0, "[TListaOrdenadaAdapter.MoveTo]: Index(0) Fuera del rango."},
        {true, 3, "[TListaOrdenadaAdapter.MoveTo]: Index(3) Fuera del rango."},
        {false, 0, "La posición 0 está por debajo del lìmite inferior de la Lista"},
        {false, 3, "La posición 3 está por encima del lìmite superior de la Lista"},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.mensaje);
        auto l = Nueva(c.ordenada);
        l->Add(std::make_unique<TItem>("a"));
        l->Add(std::make_unique<TItem>("b"));
        EXPECT_THAT([&] { l->MoveTo(c.pos); }, ThrowsMessage<TExcepcion>(c.mensaje));
    }
}

TEST(TListasTest, FindAusenteFallaYContainsNoMueveElCursor)
{
    for (bool ordenada : {true, false})
    {
        SCOPED_TRACE(ordenada);
        auto l = Nueva(ordenada);
        l->SetSorted(true);
        for (const char* k : {"x", "y", "z"})
        {
            l->Add(std::make_unique<TItem>(k));
        }
        // The cursor is put on "y" so the test can show that neither a miss nor a hit in Contains
        // moves it.
        l->MoveTo(2);
        EXPECT_FALSE(l->Contains("w"));
        EXPECT_TRUE(l->Contains("z"));
        EXPECT_EQ(l->Current()->GetID(), "y");
        const std::string esperado = ordenada ? "No se encontró el Item con ID = w"
                                              : "El Item con ID = w NO está en la Lista";
        EXPECT_THAT([&] { l->Find("w"); }, ThrowsMessage<TExcepcion>(esperado));
    }
}

TEST(TListasTest, CursorTrasRemove)
{
    for (bool ordenada : {true, false})
    {
        SCOPED_TRACE(ordenada);
        auto l = Nueva(ordenada);
        TItem a("a"), b("b"), c("c");
        l->Add(&a);
        l->Add(&b);
        l->Add(&c);
        // After the first item is removed the cursor moves to the next one. After the last item is
        // removed it moves back to the previous one, and emptying the list leaves Eof.
        l->MoveTo(1);
        // The expected value, 2, equals the count left after the removal.
        EXPECT_EQ(l->Remove(), 2);
        EXPECT_EQ(l->Current()->GetID(), "b");
        l->MoveTo(2);
        l->Remove();
        EXPECT_EQ(l->Current()->GetID(), "b");
        l->Remove();
        EXPECT_TRUE(l->Eof());
        EXPECT_EQ(l->Count(), 0);
    }
}

TEST(TAppendListTest, RecorridoInsertYFallos)
{
    TAppendListAdapter l;
    EXPECT_THAT([&] { l.Current(); }, ThrowsMessage<TExcepcion>("No hay elementos en la Lista"));
    EXPECT_THAT([&] { l.Remove(); },
                ThrowsMessage<TExcepcion>(
                    "No se puede eliminar un elemento fuera de los limites de la Lista."));
    TItem a("a"), b("b"), c("c");
    l.Add(&a);
    l.Add(&c);
    // Insert puts the new item before the current one, c here, giving a, b, c.
    l.MoveTo(2);
    l.Insert(&b);
    EXPECT_EQ(l.GetPosition(), 1); // el cursor queda en el anterior al insertado
    EXPECT_EQ(Claves(l), (std::vector<std::string>{"a", "b", "c"}));
    // Next desde el último pasa el final; Prior desde el primero pasa el principio.
    l.Last();
    l.Next();
    EXPECT_TRUE(l.Eof());
    l.Next();
    EXPECT_TRUE(l.Eof());
    l.First();
    l.Prior();
    EXPECT_TRUE(l.Bof());
    // BuscarSiguiente is not available on the append adapter and throws.
    EXPECT_THAT([&] { l.BuscarSiguiente("a"); },
                ThrowsMessage<TExcepcion>(HasSubstr("NO está definido")));
}

TEST(TListaOrdenadaTest, InsertSinActualFalla)
{
    TListaOrdenadaAdapter l;
    TItem a("a");
    // An empty ordered list has no current item to insert before; the failure leaves the count at
    // 0.
    EXPECT_THROW(l.Insert(&a), TExcepcion);
    EXPECT_EQ(l.Count(), 0);
}

TEST(TListasTest, LiberarYPropiedad)
{
    int muertes = 0;
    {
        // La lista de anexión libera sus objetos; la ordenada que los comparte no.
        auto anexion = Nueva(false);
        anexion->Add(std::make_unique<TItemContado>("a", muertes));
        anexion->Add(std::make_unique<TItemContado>("b", muertes));
        auto ordenada = TListaOrdenadaFactory::GetInstance().NewList();
        // MoveTo returns the item at that position, so both lists now point to the same object.
        ordenada->Add(anexion->MoveTo(1));
        // Neither Liberar nor destruction of the ordered list frees shared items; only the append
        // list's Liberar destroys both.
        ordenada->Liberar();
        ordenada.reset();
        EXPECT_EQ(muertes, 0);
        EXPECT_EQ(anexion->MoveTo(1)->GetID(), "a");
        anexion->Liberar();
        EXPECT_EQ(muertes, 2);
    }
    muertes = 0;
    {
        // Remove no libera: el objeto sigue vivo hasta destruir la lista.
        auto l = Nueva(false);
        l->Add(std::make_unique<TItemContado>("a", muertes));
        TItem* a = l->MoveTo(1);
        // The removed item is still alive here and dies when l goes out of scope, which raises
        // muertes to 1.
        l->Remove();
        EXPECT_EQ(muertes, 0);
        EXPECT_EQ(a->GetID(), "a");
    }
    EXPECT_EQ(muertes, 1);
}

TEST(TListasTest, CopiasProfundaYDeReferencias)
{
    int muertes = 0;
    auto l = Nueva(false);
    l->Add(std::make_unique<TItemContado>("a", muertes));
    auto profunda = TAppendListFactory::GetInstance().CopyList(*l);
    auto refs = TAppendListFactory::GetInstance().CopyReferences(*l);
    // CopyList makes new objects while CopyReferences shares the same pointers; each factory
    // rejects a source list from the other adapter.
    EXPECT_NE(profunda->MoveTo(1), l->MoveTo(1));
    EXPECT_EQ(refs->MoveTo(1), l->MoveTo(1));
    EXPECT_THAT([&] { TListaOrdenadaFactory::GetInstance().CopyList(*l); },
                ThrowsMessage<TExcepcion>(
                    "TListaOrdenadaAdapter.Copia: Lista1 No es TListaOrdenadaAdapter"));
    auto o = Nueva(true);
    EXPECT_THAT(
        [&] { TAppendListFactory::GetInstance().CopyReferences(*o); },
        ThrowsMessage<TExcepcion>("TAppendListAdapter.Copia: Lista1 No es TAppendListAdapter"));
}

// La estructura por bloques debe comportarse como un vector: se compara con
// uno en una secuencia aleatoria de inserciones y borrados.
TEST(TListasTest, CoincideConUnVectorEnOperacionesAleatorias)
{
    std::mt19937 azar(7);
    TListaOrdenadaAdapter l;
    std::vector<std::unique_ptr<TItem>> duenos;
    std::vector<std::string> modelo;
    // Runs 6000 steps with a fixed seed; about two in three steps insert, and an empty list always
    // inserts.
    for (int paso = 0; paso < 6000; ++paso)
    {
        const int n = l.Count();
        if (n == 0 || azar() % 3 != 0)
        {
            // There are only 500 distinct keys, so duplicates are common and Find's choice among
            // them is tested below.
            duenos.push_back(std::make_unique<TItem>("k" + std::to_string(azar() % 500)));
            // pos runs from 0 to n-1. MoveTo takes 1-based positions and Insert goes before the
            // current item, which matches a vector insert at pos. No step inserts past the last
            // item.
            const int pos = n == 0 ? 0 : static_cast<int>(azar() % static_cast<unsigned>(n));
            if (n == 0)
            {
                l.Add(duenos.back().get());
                modelo.push_back(duenos.back()->GetID());
            }
            else
            {
                l.MoveTo(pos + 1);
                l.Insert(duenos.back().get());
                modelo.insert(modelo.begin() + pos, duenos.back()->GetID());
            }
        }
        else
        {
            const int pos = static_cast<int>(azar() % static_cast<unsigned>(n));
            // RemoveAt is 1-based, hence pos + 1.
            l.RemoveAt(pos + 1);
            modelo.erase(modelo.begin() + pos);
        }
    }
    ASSERT_EQ(Claves(l), modelo);
    for (const auto& k : {"k1", "k77", "k499"})
    {
        const auto it = std::find(modelo.begin(), modelo.end(), k);
        if (it != modelo.end())
        {
            l.Find(k);
            // With duplicates present, Find is expected to land on the first occurrence in the
            // model.
            EXPECT_EQ(l.GetPosition(), it - modelo.begin() + 1);
        }
    }
}

TEST(TPilaTest, OrdenYRepetidos)
{
    TPila pila(TListaOrdenadaFactory::GetInstance());
    pila.Push("A");
    pila.Push("B");
    // Pushing a name already on the stack throws; the stack pops in reverse order and throws when
    // empty.
    EXPECT_THAT([&] { pila.Push("A"); },
                ThrowsMessage<PilaException>("[TPila.Push] El Elemento A ya está en la Pila."));
    EXPECT_EQ(pila.Pop(), "B");
    EXPECT_EQ(pila.Pop(), "A");
    EXPECT_TRUE(pila.IsEmpty());
    EXPECT_THROW(pila.Pop(), PilaException);
}

TEST(ExcepcionesTest, RelanzarConservaLaClasePropagable)
{
    // Generic lambda, so each exception is thrown with its own static type before
    // RelanzarConEtiqueta rethrows it.
    const auto relanzar = [](auto excepcion)
    {
        try
        {
            throw excepcion;
        }
        catch (...)
        {
            RelanzarConEtiqueta("[TRed.AddNodo]");
        }
    };
    // A propagable class keeps its type and gets the label plus a newline before its message; a
    // standard exception becomes TExcepcion with the same text.
    EXPECT_THAT([&] { relanzar(TimeStringException("causa")); },
                ThrowsMessage<TimeStringException>("[TRed.AddNodo]\ncausa"));
    EXPECT_THAT([&] { relanzar(std::out_of_range("fuera")); },
                ThrowsMessage<TExcepcion>("[TRed.AddNodo]\nfuera"));
    // Asegurar with false throws AssertionException, appending the module in parentheses.
    EXPECT_THAT([] { Asegurar(false, "Variable desconocida", "Logica/Nodo"); },
                ThrowsMessage<AssertionException>("Variable desconocida (Logica/Nodo)"));
}
