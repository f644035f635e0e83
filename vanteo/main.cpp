// Entrada del programa Vanteo: sin argumentos o con uno (una red que abrir)
// arranca las ventanas; con dos ejecuta el guion de órdenes del segundo sin
// ninguna ventana y termina con 0 si todas sus líneas acabaron bien.
#include "Aplicacion/TControladora.h"
#include "Comandos/TComandosVanteo.h"
#include "Comandos/TMCL_Parser.h"
#include "Comun/Excepciones.h"

#ifdef VANTEO_VENTANAS
#include "Comun/TNotificador.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/Ventanas/TFORSplashScreen.h"
#include "Presentacion/Ventanas/TNotificadorDialogo.h"

#include <QApplication>
#endif

#include <clocale>
#include <iostream>

namespace
{
int EjecutarGuion(const char* archivo)
{
    try
    {
        RegistrarComandosVanteo();
        TMCL_Parser& guion = TMCL_Parser::GetInstance();
        guion.SetArchivo(archivo);
        guion.SetAlIniciar([] { TControladora::GetInstance().NuevaRed(); });
        return guion.Ejecutar() ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::cerr << "Vanteo: " << MensajeDe(e) << std::endl;
        return 2;
    }
}

#ifdef VANTEO_VENTANAS
// La ventana principal; con un argumento abre además esa red como "Abrir".
int EjecutarVentanas(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    // Qt toma la configuración regional del sistema: los números del programa
    // van siempre con punto.
    std::setlocale(LC_NUMERIC, "C");
    {
        TFORSplashScreen bienvenida;
        bienvenida.exec();
    }
    TFORMenu menu(TControlGUI::GetInstance());
    TNotificadorDialogo notificador(&menu);
    const TNotificadorTemporal instalado(notificador);
    menu.show();
    if (argc == 2)
    {
        menu.AbrirArchivo(argv[1]);
    }
    return QApplication::exec();
}
#endif
} // namespace

int main(int argc, char* argv[])
{
    const int argumentos = argc - 1;
    if (argumentos == 2)
    {
        return EjecutarGuion(argv[2]);
    }
    if (argumentos > 2)
    {
        std::cerr << "Uso: vanteo [red.vnt] | vanteo <red> <guion>" << std::endl;
        return 2;
    }
#ifdef VANTEO_VENTANAS
    return EjecutarVentanas(argc, argv);
#else
    std::cerr << "Vanteo: compilado sin ventanas; use el modo de guion (vanteo <red> <guion>)."
              << std::endl;
    return 2;
#endif
}
