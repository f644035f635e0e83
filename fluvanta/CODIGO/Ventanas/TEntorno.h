#pragma once

#include "Nucleo/TFormato.h"
#include "Ventanas/TNotificador.h"

#include <QString>

#include <filesystem>

// Lo que todas las ventanas comparten: a quién se muestran los mensajes, el
// formato de números con el separador decimal regional y la ruta del archivo
// de diámetros. Lo crea main() (o cada prueba) y vive más que las ventanas.
struct TEntorno
{
    TNotificador& notificador;
    TFormato formato;                       // separador decimal de la configuración regional
    std::filesystem::path archivoDiametros; // "Diametros.txt" de la carpeta de trabajo
};
