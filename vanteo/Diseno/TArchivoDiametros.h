#pragma once

#include "Diseno/TDiameterClass.h"

#include <string>
#include <vector>

class TDiameterAproximer;

// Archivo de texto de los conjuntos de diámetros con nombre, uno tras otro:
// el ID, la descripción, la palabra de la unidad ("Milimetros" o "Pulgadas"),
// un diámetro por línea en esa unidad y una línea vacía.
class TArchivoDiametros
{
public:
    static constexpr double kPulgadasPorMetro = 39.37007874015748;
    static constexpr const char* kMilimetros = "Milimetros";
    static constexpr const char* kPulgadas = "Pulgadas";

    // El nombre con ".txt" añadido (siempre, aunque ya lo lleve).
    static std::string NombreArchivo(const std::string& nombre);

    // Escribe los conjuntos en NombreArchivo(nombre), de una vez (temporal y
    // renombrado); una descripción vacía se escribe "." para que el bloque se
    // pueda leer. Devuelve la ruta escrita.
    static std::string Exportar(const std::string& nombre,
                                const std::vector<TDiameterClass>& conjuntos,
                                bool pulgadas);

    // Lee los conjuntos del archivo, en metros, ordenados de menor a mayor. Un
    // bloque sin diámetros, un diámetro que no es un número mayor que 0 o un
    // bloque cortado antes de su unidad lanzan nombrando la línea.
    static std::vector<TDiameterClass> Leer(const std::string& archivo);

    // Lee el archivo y da de alta cada conjunto; el que ya existe se reemplaza.
    // Si el archivo falla no cambia nada. Devuelve cuántos conjuntos leyó.
    static int Importar(const std::string& archivo, TDiameterAproximer& aproximer);

    // La lista de un conjunto o de la lista activa tal como se guarda: no
    // vacía, números finitos mayores que 0, de menor a mayor. Lanza con la
    // etiqueta dada.
    static std::vector<double> ComprobarLista(std::vector<double> diametros,
                                              const std::string& etiqueta);
};
