/*
 * Connects four main-window actions to the element dialogs. Each action found by name is enabled,
 * shows its status tip as its tooltip, and opens its dialog when triggered. An action missing from
 * the menu is skipped without notice.
 */
#include "Presentacion/Ventanas/TVentanasElementos.h"

#include "Presentacion/Ventanas/TFORMateriales.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TForBrowser.h"
#include "Presentacion/Ventanas/TForGrupo.h"
#include "Presentacion/Ventanas/TFormEditarVertice.h"

#include <QAction>

namespace
{
template <class F> void Conectar(TFORMenu& menu, const char* nombre, F&& orden)
{
    QAction* a = menu.Accion(nombre);
    if (a == nullptr)
    {
        return;
    }
    a->setEnabled(true);
    a->setToolTip(a->statusTip());
    // The menu is the connection's context, so these lambdas, which hold a pointer to the menu,
    // are disconnected when the menu is destroyed.
    QObject::connect(a, &QAction::triggered, &menu, std::forward<F>(orden));
}
} // namespace

void ConectarVentanasElementos(TFORMenu& menu, TControlGUI& gui)
{
    TFORMenu* m = &menu;
    Conectar(menu, "BtnGrupos",
             [m, &gui]
             {
                 TForGrupo grupos(gui, m);
                 // A modal dialog on the stack; the map is redrawn after it closes.
                 grupos.exec();
                 m->Redibujar();
             });
    Conectar(menu, "BtnVertice",
             [m, &gui]
             {
                 TFormEditarVertice vertices(
                     gui, [m] { m->Redibujar(); }, m);
                 vertices.exec();
             });
    Conectar(menu, "BtnRugosidades",
             [m, &gui]
             {
                 TFORMateriales materiales(gui, m);
                 materiales.exec();
             });
    Conectar(menu, "BtnBrowser",
             [m, &gui]
             {
                 // Una sola instancia para el resto del programa.
                 auto* buscador = m->findChild<TForBrowser*>();
                 if (buscador == nullptr)
                 {
                     buscador = new TForBrowser(
                         gui, [m] { m->Redibujar(); }, m);
                 }
                 buscador->Abrir();
             });
}
