// Las vistas en 3D del controlador de la interfaz.
#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlGrupo.h"
#include "Logica/TGrupo.h"
#include "Mapa/TAjustesSuperficie.h"
#include "Mapa/TSuperficie.h"
#include "Presentacion/TControlGUI.h"

// Rebuilds the map model from the current network first, so the scene uses the same colours as the
// 2D map. A failure there is rethrown with the label. A surface failure is only notified: it
// leaves s null, and the scene is built without a surface.
TEscena3D TControlGUI::Escena3D(TEscena3D::TModo modo)
{
    const auto color = [this](double t)
    {
        return fachada.GetColor(t);
    };
    try
    {
        const TControlGrupo& grupos = fachada.GetControlGrupo();
        // Pointer to "GRUPO_ESPECIAL", or null when that group does not exist. GetGrupo is only
        // called after ExisteGrupo confirms the group.
        const TGrupo* especial =
            grupos.ExisteGrupo("GRUPO_ESPECIAL") ? &grupos.GetGrupo("GRUPO_ESPECIAL") : nullptr;
        modelo.Actualizar(GetRed(), fachada.GetControlVariable(), ajustes, GetDecimales(), color,
                          especial);
    }
    catch (...)
    {
        RelanzarConEtiqueta("No se pudo dibujar la red");
    }
    std::shared_ptr<const TSuperficie> s;
    const TExtension r = fachada.GetExtension();
    // Asks for a surface only in Mapa mode, only when either the 3D switch or the map setting
    // requests it, and only when the network extent has nonzero width and height.
    if (modo == TEscena3D::TModo::Mapa && (vista3D.superficie || ajustes.superficie)
        && r.Ancho() != 0.0 && r.Alto() != 0.0)
    {
        try
        {
            TAjustesSuperficie a;
            a.niveles = ajustes.nivelesContorno;
            a.intervalosX = ajustes.intervalosX;
            a.intervalosY = ajustes.intervalosY;
            a.transparencia = ajustes.transparencia;
            a.colorInicio = ajustes.colorInicio;
            a.colorMedio = ajustes.colorMedio;
            a.colorFin = ajustes.colorFin;
            s = fachada.CalcularSuperficie(fachada.GetControlVariable().GetVariableActual("NODO"),
                                           a, true);
        }
        catch (const std::exception& e)
        {
            Notificador().Notificar(TTipoMensaje::Error, MensajeDe(e));
        }
    }
    // En 3D los tubos van siempre con los colores de la escala.
    std::vector<TLeyendaMapa> leyendas = LeyendasEscalas(ajustes.colorearNodos, true, s.get());
    // The legends are read just above, before s is moved into the scene, because LeyendasEscalas
    // still needs s.get().
    TEscena3D e = TEscena3D::Construir(GetRed(), fachada.GetControlVariable(), r, modelo, color,
                                       ajustes, modo, std::move(s), vista3D.superficie);
    e.SetLeyendas(std::move(leyendas));
    return e;
}
