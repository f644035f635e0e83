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
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#endif

#ifdef VANTEO_MPI
#include "Mpi/TRepartoMpi.h"

#include <cstdlib>
#include <mpi.h>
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

#ifdef VANTEO_MPI
// Bajo mpirun o srun: el rango 0 corre el guion y reparte el diseño genético y
// la corrida de calibración; los demás rangos sólo calculan lo que les toca.
int EjecutarRepartido(int argc, char* argv[])
{
    // Open MPI gira sin soltar el núcleo en sus esperas salvo que se le pida
    // ceder; aquí los hilos de cálculo del mismo nodo lo necesitan. Quien lo
    // fije en el entorno manda.
    ::setenv("OMPI_MCA_mpi_yield_when_idle", "1", 0);
    int provisto = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provisto);
    int rango = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rango);
    int resultado = 0;
    if (argc - 1 != 2)
    {
        if (rango == 0)
        {
            std::cerr << "Uso: mpirun -np N vanteo_mpi <red> <guion>" << std::endl;
        }
        resultado = 2;
    }
    else
    {
        TRepartoMpi reparto;
        if (rango != 0)
        {
            try
            {
                reparto.Servir();
            }
            catch (const std::exception& e)
            {
                std::cerr << "Vanteo (rango " << rango << "): " << MensajeDe(e) << std::endl;
                MPI_Abort(MPI_COMM_WORLD, 3);
            }
        }
        else
        {
            TControladora& fachada = TControladora::GetInstance();
            fachada.SetReparto(&reparto);
            resultado = EjecutarGuion(argv[2]);
            fachada.SetReparto(nullptr);
        }
    }
    MPI_Finalize();
    return resultado;
}
#endif

#ifdef VANTEO_VENTANAS
// La ventana principal; con un argumento abre además esa red como "Abrir".
int EjecutarVentanas(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    // Botones y diálogos estándar de Qt ("Sí", "Cancelar", abrir archivo) en
    // español, antes de la primera ventana.
    QTranslator traduccionQt;
    if (traduccionQt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        QApplication::installTranslator(&traduccionQt);
    }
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
#ifdef VANTEO_MPI
    return EjecutarRepartido(argc, argv);
#endif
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
