// Entrada del programa Vanteo: sin argumentos o con uno (una red que abrir)
// arranca las ventanas; con dos ejecuta el guion de órdenes del segundo sin
// ninguna ventana y termina con 0 si todas sus líneas acabaron bien.
#include "Aplicacion/TControladora.h"
#include "Comandos/TComandosVanteo.h"
#include "Comandos/TMCL_Parser.h"
#include "Comun/Excepciones.h"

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
    std::cerr << "Vanteo: la ventana principal todavía no está construida; use el modo de guion "
                 "(vanteo <red> <guion>)."
              << std::endl;
    return 2;
}
