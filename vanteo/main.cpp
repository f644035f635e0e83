// Entrada del programa Vanteo: sin argumentos o con uno (una red que abrir)
// arranca las ventanas; con dos ejecuta el guion de órdenes del segundo.
#include <iostream>

int main(int argc, char* argv[])
{
    const int argumentos = argc - 1;
    if (argumentos == 2)
    {
        std::cerr << "Vanteo: el intérprete de guiones de órdenes todavía no está construido; "
                     "no se puede ejecutar el guion "
                  << argv[2] << std::endl;
        return 2;
    }
    if (argumentos > 2)
    {
        std::cerr << "Uso: vanteo [red.vnt] | vanteo <red> <guion>" << std::endl;
        return 2;
    }
    std::cerr << "Vanteo: la ventana principal todavía no está construida." << std::endl;
    return 2;
}
