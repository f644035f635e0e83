/*
 * Reading loads every line up front and hands them out one at a time; writing buffers lines with
 * CR LF and saves them only on Cerrar.
 */
#include "Persistencia/TMyTextClass.h"

#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"

TMyTextClassRead::TMyTextClassRead(std::string archivo)
    : TMyTextClass(std::move(archivo))
{
    lineas = LeerLineasTexto(nombre);
}

const std::string& TMyTextClassRead::ReadLine()
{
    if (Eof())
    {
        throw TExcepcion("Fin de archivo inesperado en " + nombre);
    }
    ultima = lineas[siguiente++];
    // The post-increment leaves siguiente equal to the 1-based number of the line just returned,
    // so the first read gives 1.
    numero = static_cast<int>(siguiente);
    return ultima;
}

void TMyTextClassWrite::WriteLine(const std::string& texto)
{
    contenido += texto;
    contenido += "\r\n";
    ultima = texto;
    ++numero;
}

void TMyTextClassWrite::Cerrar()
{
    EscribirArchivoSeguro(nombre, contenido);
}
