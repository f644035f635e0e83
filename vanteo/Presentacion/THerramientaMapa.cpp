#include "Presentacion/THerramientaMapa.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Logica/TBomba.h"
#include "Logica/TFuente.h"
#include "Logica/TMarca.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "Logica/TValvula.h"
#include "Mapa/TPoligono.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"

#include <array>

namespace
{
constexpr double kTol = TControlGUI::kToleranciaEdicion;

// "Insertar Nodo", "Insertar Embalse", "Insertar Tanque".
class THerramientaUnion : public THerramientaMapa
{
public:
    enum class TClase
    {
        Nodo,
        Embalse,
        Tanque
    };

    THerramientaUnion(TControlGUI& g, TPreguntas& p, TClase c)
        : THerramientaMapa(g, p)
        , clase(c)
    {
    }

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            const TPuntoVista m = gui.AMapa(pixel);
            std::string tipoTanque;
            if (clase == TClase::Tanque)
            {
                const auto eleccion =
                    preguntas.Elegir("Tipos de Tanque", {"Tanque de entrada", "Tanque de salida"});
                if (!eleccion)
                {
                    return false;
                }
                tipoTanque = *eleccion == 1 ? "SALIDA" : "ENTRADA";
            }
            const std::string id = gui.SiguienteUnion();
            TControladora& f = gui.GetFachada();
            switch (clase)
            {
                case TClase::Nodo:
                    f.AddNodo(id, m.x, m.y, 0.0, 0.0);
                    break;
                case TClase::Embalse:
                    f.AddEmbalse(id, m.x, m.y, 0.0, 0.0);
                    break;
                case TClase::Tanque:
                    f.AddTanque(id, tipoTanque, m.x, m.y, 0.0);
                    break;
            }
            gui.MarcarModificada();
            return true;
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo crear el nodo");
        }
    }

private:
    TClase clase;
};

// ID de la unión bajo el píxel: un nudo antes que una fuente; vacío si no hay.
std::string UnionEn(const TControlGUI& gui, TPuntoVista pixel)
{
    using T = TTipoElemento;
    const TElementoMapa e = gui.ElementoEn(
        pixel, kTol, TPrioridadClic().Luego({T::Nodo}).Luego({T::Embalse, T::Tanque}));
    return e.tipo ? e.id : std::string();
}

// "Insertar Tubo": primer extremo, vértices en los clics en vacío y segundo extremo.
class THerramientaTubo : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Dibuja() const override { return true; }

    bool Clic(TPuntoVista pixel) override
    {
        TEstadoEdicion& e = gui.GetEdicion();
        const std::string union_ = UnionEn(gui, pixel);
        if (union_.empty())
        {
            if (!e.primero)
            {
                try
                {
                    const TPuntoVista m = gui.AMapa(pixel);
                    gui.GetVerticesPendientes().emplace_back(gui.SiguienteVertice(), m.x, m.y);
                    e.ultimoClic = pixel;
                    e.hayUltimoClic = true;
                }
                catch (...)
                {
                    RelanzarConEtiqueta("No se pudo agregar el vértice");
                }
            }
            return false;
        }
        if (e.primero)
        {
            e.extremo1 = union_;
        }
        else
        {
            try
            {
                TControladora& f = gui.GetFachada();
                const std::string id = gui.SiguienteTubo();
                f.AddTubo(id, e.extremo1, union_, 0.0, 0.0, 0.0, 0.0);
                gui.MarcarModificada();
                // Los vértices son de este tubo, lleguen o no todos a él.
                const std::vector<TVerticeVO> vs = std::move(gui.GetVerticesPendientes());
                gui.GetVerticesPendientes().clear();
                for (const TVerticeVO& v : vs)
                {
                    f.AddVertice(v.GetID(), id, v.GetX(), v.GetY(), 0.0);
                }
                gui.IniciarTuboDibujado(id);
            }
            catch (...)
            {
                RelanzarConEtiqueta("No se puedo adicionar el tubo");
            }
        }
        e.primero = !e.primero;
        e.ultimoClic = pixel;
        e.hayUltimoClic = true;
        return true;
    }
};

// "Insertar Válvula" e "Insertar bomba": sobre un tubo lo convierte; entre dos
// uniones crea uno nuevo.
class THerramientaAccesorio : public THerramientaMapa
{
public:
    THerramientaAccesorio(TControlGUI& g, TPreguntas& p, bool bomba_)
        : THerramientaMapa(g, p)
        , bomba(bomba_)
    {
    }

    bool Dibuja() const override { return true; }

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            return Actuar(pixel);
        }
        catch (...)
        {
            RelanzarConEtiqueta(bomba ? "No se pudo crear la bomba"
                                      : "No se pudo crear la válvula");
        }
    }

private:
    bool Actuar(TPuntoVista pixel)
    {
        TControladora& f = gui.GetFachada();
        const TRed& red = gui.GetRed();
        TEstadoEdicion& e = gui.GetEdicion();
        // Una unión a la distancia tapa los tubos: es una cosa o la otra.
        using T = TTipoElemento;
        const TElementoMapa bajo = gui.ElementoEn(
            pixel, kTol,
            TPrioridadClic().Luego({T::Nodo}).Luego({T::Embalse, T::Tanque}).Luego({T::Tubo}));
        const bool tubo = bajo.tipo == T::Tubo;
        const std::string union_ = bajo.tipo && !tubo ? bajo.id : std::string();
        if (tubo)
        {
            const std::string& id = bajo.id;
            if (red.EsValvula(id))
            {
                throw TExcepcion("El tubo ya es una válvula");
            }
            if (red.EsBomba(id))
            {
                throw TExcepcion("El tubo ya es una bomba");
            }
            if (bomba)
            {
                f.AddBomba(id);
            }
            else
            {
                f.AddValvula(e.tipoValvula, id);
            }
            gui.MarcarModificada();
            return true;
        }
        if (!union_.empty())
        {
            e.ultimoClic = pixel;
            e.hayUltimoClic = true;
            if (e.primero)
            {
                e.extremo1 = union_;
                e.primero = false;
                return true;
            }
            e.primero = true;
            const std::string id = gui.SiguienteTubo();
            if (e.extremo1 != union_)
            {
                if (bomba)
                {
                    f.AddBomba(id, e.extremo1, union_);
                }
                else
                {
                    f.AddValvula(e.tipoValvula, id, e.extremo1, union_);
                    gui.IniciarTuboDibujado(id);
                }
                gui.MarcarModificada();
            }
            return true;
        }
        return false;
    }

    bool bomba;
};

// "Seleccionar Objeto": abre el editor del primer elemento alcanzado.
class THerramientaSeleccion : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool PermiteZoomArrastre() const override { return zoom; }

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            return Actuar(pixel);
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pueden ver las propiedades del elemento");
        }
    }

private:
    bool Abrir(const std::string& tipo, const std::string& id)
    {
        zoom = false;
        TRegistroEditores& editores = gui.GetEditores();
        if (editores.Tiene(tipo))
        {
            return editores.Abrir(tipo, id);
        }
        gui.SetTextoSeleccion(tipo + " " + id);
        return false;
    }

    bool Actuar(TPuntoVista pixel)
    {
        const TElementoMapa e =
            gui.ElementoEn(pixel, gui.GetAjustes().tamanoNodo, TPrioridadClic::Seleccion());
        if (e.tipo)
        {
            return Abrir(std::string(DatosTipo(*e.tipo).codigo), e.id);
        }
        if (e.marca != -1)
        {
            zoom = false;
            const TRed& red = gui.GetRed();
            const auto texto = preguntas.Texto("Marca", red.GetMarca(e.marca)->GetTexto());
            // Cancelar deja la marca como estaba; un texto vacío la deja sin texto.
            if (!texto)
            {
                return false;
            }
            gui.GetFachada().SetTextoMarca(e.marca, TControlGUI::LimpiarTextoMarca(*texto));
            gui.MarcarModificada();
            return true;
        }
        zoom = true;
        return false;
    }

    bool zoom = true;
};

// "Eliminar Objetos".
class THerramientaBorrar : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            const bool borro = Actuar(pixel);
            if (borro)
            {
                gui.MarcarModificada();
            }
            return borro;
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo eliminar el elemento");
        }
    }

private:
    bool Accesorio(const std::string& id, bool bomba)
    {
        const auto opcion =
            preguntas.Elegir("Eliminar Accesorio",
                             {"Eliminar solo el accesorio", "Eliminar el accesorio con el tubo"});
        if (!opcion)
        {
            return false;
        }
        TControladora& f = gui.GetFachada();
        if (*opcion == 1 && gui.GetRed().TieneVertices(id))
        {
            f.DelVerticesTubo(id);
        }
        if (bomba)
        {
            f.DeleteBomba(id);
        }
        else
        {
            f.DeleteValvula(id);
        }
        if (*opcion == 1)
        {
            f.DelTubo(id);
        }
        return true;
    }

    bool Actuar(TPuntoVista pixel)
    {
        TControladora& f = gui.GetFachada();
        const TElementoMapa e = gui.ElementoEn(pixel, kTol, TPrioridadClic::Borrado());
        if (!e.tipo)
        {
            if (e.marca == -1)
            {
                return false;
            }
            f.DelMarca(e.marca);
            return true;
        }
        const TDatosTipoElemento& datos = DatosTipo(*e.tipo);
        if (datos.EsValvula() || datos.tipo == TTipoElemento::Bomba)
        {
            return Accesorio(e.id, datos.tipo == TTipoElemento::Bomba);
        }
        if (datos.tipo == TTipoElemento::Tubo && gui.GetRed().TieneVertices(e.id))
        {
            f.DelVerticesTubo(e.id);
        }
        f.DeleteObjeto(e.id, std::string(datos.codigo));
        return true;
    }
};

// "Aumentar" y "Disminuir".
class THerramientaZoom : public THerramientaMapa
{
public:
    THerramientaZoom(TControlGUI& g, TPreguntas& p, bool aumentar_)
        : THerramientaMapa(g, p)
        , aumentar(aumentar_)
    {
    }

    bool PermiteZoomArrastre() const override { return true; }

    bool Clic(TPuntoVista pixel) override
    {
        TEjesMapa& ejes = gui.GetEjes();
        const TExtension r =
            aumentar ? ejes.RectanguloAumentar(pixel) : ejes.RectanguloDisminuir(pixel);
        ejes.Acercar(r, gui.GetMantenerProporcion());
        return true;
    }

private:
    bool aumentar;
};

// "Insertar marca".
class THerramientaMarca : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Clic(TPuntoVista pixel) override
    {
        try
        {
            const TPuntoVista m = gui.AMapa(pixel);
            const auto texto = preguntas.Texto("Marca", "");
            // Cancelar no crea nada; una marca puede quedar sin texto.
            if (!texto)
            {
                return false;
            }
            gui.GetFachada().AddMarca(gui.SiguienteMarca(), TControlGUI::LimpiarTextoMarca(*texto),
                                      m.x, m.y);
            gui.MarcarModificada();
            return true;
        }
        catch (...)
        {
            RelanzarConEtiqueta("No se pudo crear la marca");
        }
    }
};

// "Seleccionar varios objetos": cada clic es un vértice del polígono de la
// zona; el clic que lo cierra hace el grupo con los datos de "GRUPO POR ZONA"
// y devuelve la herramienta a "Seleccionar Objeto". Hasta entonces los clics
// no redibujan.
class THerramientaPoligono : public THerramientaMapa
{
public:
    using THerramientaMapa::THerramientaMapa;

    bool Dibuja() const override { return true; }

    // Un vértice fallido no redibuja; una zona cerrada sí, aunque el grupo falle.
    bool RedibujaTrasFallo() const override { return terminada; }

    bool Terminada() const override { return terminada; }

    bool Clic(TPuntoVista pixel) override
    {
        const TPuntoVista m = gui.AMapa(pixel);
        const std::optional<TPoligono> poligono = gui.GetConstructorPoligono().Agregar(m.x, m.y);
        TEstadoEdicion& e = gui.GetEdicion();
        if (!poligono)
        {
            e.primero = false;
            e.ultimoClic = pixel;
            e.hayUltimoClic = true;
            return false;
        }
        terminada = true;
        gui.CerrarZona(*poligono);
        return true;
    }

private:
    bool terminada = false;
};

} // namespace

std::unique_ptr<THerramientaMapa>
CrearHerramienta(const std::string& boton, TControlGUI& gui, TPreguntas& preguntas)
{
    using TClase = THerramientaUnion::TClase;
    if (boton == "BtnNormal")
    {
        return std::make_unique<THerramientaSeleccion>(gui, preguntas);
    }
    if (boton == "BtnNodo")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Nodo);
    }
    if (boton == "BtnEmbalse")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Embalse);
    }
    if (boton == "BtnTanque")
    {
        return std::make_unique<THerramientaUnion>(gui, preguntas, TClase::Tanque);
    }
    if (boton == "BtnTubo")
    {
        return std::make_unique<THerramientaTubo>(gui, preguntas);
    }
    if (boton == "BtnValvula" || boton == "BtnBomba")
    {
        return std::make_unique<THerramientaAccesorio>(gui, preguntas, boton == "BtnBomba");
    }
    if (boton == "BtnBorrar")
    {
        return std::make_unique<THerramientaBorrar>(gui, preguntas);
    }
    if (boton == "BtnPoligono")
    {
        return std::make_unique<THerramientaPoligono>(gui, preguntas);
    }
    if (boton == "BtnLabel")
    {
        return std::make_unique<THerramientaMarca>(gui, preguntas);
    }
    if (boton == "BtnZoomIn" || boton == "BtnZoomOut")
    {
        return std::make_unique<THerramientaZoom>(gui, preguntas, boton == "BtnZoomIn");
    }
    return nullptr;
}

void ClicMapa(TControlGUI& gui, THerramientaMapa* herramienta, TPuntoVista pixel)
{
    if (herramienta == nullptr)
    {
        throw TExcepcion("[TFORMenu.DrawNetMouseDown]\nEstado No Definido.");
    }
    bool redibujar = false;
    try
    {
        redibujar = herramienta->Clic(pixel);
    }
    catch (...)
    {
        if (herramienta->RedibujaTrasFallo())
        {
            try
            {
                gui.DibujarRed();
            }
            catch (...) // el fallo del clic es el que se muestra
            {
            }
        }
        throw;
    }
    if (redibujar)
    {
        gui.DibujarRed();
    }
}
