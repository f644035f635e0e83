#include "Diseno/TPlanoOptimo.h"

#include "Comun/Excepciones.h"
#include "Diseno/TGenericEcuacion2D.h"
#include "Logica/TCalidadRed.h"
#include "Logica/TEmbalse.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TRedDiseno.h"
#include "Logica/TTubo.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
const char* const kEtiqueta = "[TPlanoOptimo.CalcularSuperficie]";

std::vector<TNodo*> Nodos(const TRed& red)
{
    std::vector<TNodo*> v;
    v.reserve(static_cast<std::size_t>(red.GetCountNodos()));
    for (int i = 1; i <= red.GetCountNodos(); ++i)
    {
        v.push_back(red.GetNodo(i));
    }
    return v;
}

std::vector<TEmbalse*> Embalses(const TRed& red)
{
    std::vector<TEmbalse*> v;
    for (int i = 1; i <= red.GetCountFuentes(); ++i)
    {
        if (auto* e = dynamic_cast<TEmbalse*>(red.GetFuente(i)))
        {
            v.push_back(e);
        }
    }
    return v;
}

void SetTrazador(TUnion& u, double v)
{
    if (auto* n = dynamic_cast<TNodo*>(&u))
    {
        n->SetTrazador(v);
    }
    else if (auto* e = dynamic_cast<TEmbalse*>(&u))
    {
        e->SetTrazador(v);
    }
}

double CaudalEntrante(const TUnion& u)
{
    double q = 0.0;
    for (const TArco* a : u.GetArcosEntrantes())
    {
        q += std::fabs(static_cast<const TTubo*>(a)->GetCaudal());
    }
    return q;
}

// Trazador inverso desde t limitado a su cono de aguas arriba: fuera del cono
// el recorrido del grafo entero deja 0, y dentro cada unión suma lo mismo y en
// el mismo orden (las hijas fuera del cono aportan 0). Deja los trazadores de
// nudos y embalses como ese recorrido; cono guarda las uniones tocadas para
// anularlas en la pasada siguiente. La red ya pasó una vez el recorrido
// entero, así que no tiene ciclos (un terminal nunca está en uno).
void TrazadorInversoEnCono(TUnion& t, std::vector<TUnion*>& cono)
{
    cono.clear();
    std::unordered_map<const TUnion*, double> valor;

    // Orden posterior de un recorrido en profundidad hacia aguas arriba: cada
    // unión sale después de todas las de aguas arriba; se evalúa en el orden
    // inverso, hijas antes que padres.
    struct TMarco
    {
        TUnion* u;
        std::vector<TUnion*> padres;
        std::size_t siguiente;
    };

    std::vector<TMarco> pila;
    std::unordered_map<const TUnion*, bool> visto;
    visto[&t] = true;
    pila.push_back({&t, t.GetUnionesPadre(), 0});
    std::vector<TUnion*> postorden;
    while (!pila.empty())
    {
        TMarco& m = pila.back();
        if (m.siguiente < m.padres.size())
        {
            TUnion* p = m.padres[m.siguiente++];
            if (visto.emplace(p, true).second)
            {
                pila.push_back({p, p->GetUnionesPadre(), 0});
            }
            continue;
        }
        postorden.push_back(m.u);
        pila.pop_back();
    }
    valor.reserve(postorden.size());
    // t sale el último del postorden: su valor es el inicial, 1.
    valor[&t] = 1.0;
    for (auto it = postorden.rbegin(); it != postorden.rend(); ++it)
    {
        TUnion* u = *it;
        cono.push_back(u);
        if (u == &t)
        {
            continue;
        }
        double v = 0.0;
        const std::vector<TUnion*> hijas = u->GetUnionesHijas();
        const std::vector<TArco*> salientes = u->GetArcosSalientes();
        for (std::size_t i = 0; i < hijas.size(); ++i)
        {
            const double q = std::fabs(static_cast<const TTubo*>(salientes[i])->GetCaudal());
            const double entrante = CaudalEntrante(*hijas[i]);
            const auto h = valor.find(hijas[i]);
            const double vh = h == valor.end() ? 0.0 : h->second;
            if (entrante != 0.0)
            {
                v += vh * q / entrante;
            }
        }
        valor[u] = v;
    }
    for (TUnion* u : cono)
    {
        SetTrazador(*u, valor[u]);
    }
}
} // namespace

double TPlanoOptimo::GetLGHTerminal(const TRed& red) const
{
    return red.GetMaximo("NODO", "Z") + presionMinima;
}

void TPlanoOptimo::CalcularSuperficie(TRed& red, TGenericEcuacion2D& ecuacion) const
{
    const std::vector<TNodo*> nodos = Nodos(red);
    const std::vector<TEmbalse*> embalses = Embalses(red);
    const double ht = GetLGHTerminal(red);

    // Superficie inicial: la ecuación desde cada embalse hasta el nudo más
    // lejano; el último embalse decide.
    for (TNodo* n : nodos)
    {
        n->SetLGHIdeal(0.0);
    }
    for (TEmbalse* e : embalses)
    {
        TNodo* lejano = nullptr;
        for (TNodo* n : nodos)
        {
            const double d = n->GetDistancia();
            if (std::isfinite(d) && d > 0.0 && (lejano == nullptr || d > lejano->GetDistancia()))
            {
                lejano = n;
            }
        }
        Asegurar(lejano != nullptr,
                 std::string(kEtiqueta)
                     + "\nNingún nudo está a una distancia mayor que 0 de las "
                       "fuentes",
                 "Diseno/PlanoOptimo");
        ecuacion.SetParametros(ht, lejano->GetDistancia(), e->GetLGHEn(0), 0.0);
        for (TNodo* n : nodos)
        {
            // Un nudo al que el agua no llega (sin distancia finita) es un
            // extremo: toma la carga terminal.
            n->SetLGHIdeal(std::isfinite(n->GetDistancia()) ? ecuacion.Evaluar(n->GetDistancia())
                                                            : ht);
        }
        if (nodos.back() != lejano)
        {
            lejano->SetLGHIdeal(lejano->GetZ() + presionMinima);
        }
    }

    // Nudos terminales: todos sus arcos abiertos les traen agua.
    std::vector<TNodo*> terminales;
    std::unordered_map<const TUnion*, bool> esTerminal;
    for (TNodo* n : nodos)
    {
        if (n->GetArcosEntrantes().size() == n->GetArcosAbiertos().size())
        {
            terminales.push_back(n);
            esTerminal[n] = true;
        }
    }
    const bool hayNoTerminales = terminales.size() < nodos.size();

    // Los trazadores no dependen del embalse: sólo las pasadas del último
    // cuentan. Los ajustes de los anteriores se hacen igual (pueden fallar).
    for (std::size_t r = 0; r + 1 < embalses.size(); ++r)
    {
        for (TNodo* t : terminales)
        {
            ecuacion.SetParametros(ht, t->GetDistancia(), embalses[r]->GetLGHEn(0), 0.0);
        }
    }
    if (!embalses.empty() && !terminales.empty())
    {
        const double cargaEmbalse = embalses.back()->GetLGHEn(0);
        std::vector<TUnion*> cono;
        bool primera = true;
        for (TNodo* t : terminales)
        {
            if (primera)
            {
                // El recorrido entero: comprueba el grafo (ciclos) una vez.
                TRedDiseno(red).AnularTrazadores();
                t->SetTrazador(1.0);
                TCalidadRed(red, THidraulica::Instance()).CalcularTrazadorInverso(t->GetID());
                cono.clear();
                for (TNodo* n : nodos)
                {
                    if (n->GetTrazador() != 0.0)
                    {
                        cono.push_back(n);
                    }
                }
                for (TEmbalse* e : embalses)
                {
                    if (e->GetTrazador() != 0.0)
                    {
                        cono.push_back(e);
                    }
                }
                primera = false;
            }
            else
            {
                for (TUnion* u : cono)
                {
                    SetTrazador(*u, 0.0);
                }
                TrazadorInversoEnCono(*t, cono);
            }
            ecuacion.SetParametros(ht, t->GetDistancia(), cargaEmbalse, 0.0);
            if (hayNoTerminales)
            {
                t->SetLGHIdeal(ht);
            }
            for (TUnion* u : cono)
            {
                auto* j = dynamic_cast<TNodo*>(u);
                if (j != nullptr && esTerminal.count(j) == 0 && j->GetTrazador() >= 0.5)
                {
                    j->SetLGHIdeal(ecuacion.Evaluar(j->GetDistancia()));
                }
            }
        }
    }

    for (TNodo* n : nodos)
    {
        if (!std::isfinite(n->GetLGHIdeal()))
        {
            throw TExcepcion(std::string(kEtiqueta) + ":\nLa ecuación " + ecuacion.GetID()
                             + " da una LGH ideal no finita en el nudo " + n->GetID()
                             + " (distancia " + std::to_string(n->GetDistancia()) + " m)");
        }
    }
}
