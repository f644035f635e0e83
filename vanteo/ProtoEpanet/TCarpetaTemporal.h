#pragma once

#include <string>

// Carpeta temporal propia del proceso (permisos sólo del usuario) para los
// archivos de trabajo del calculador EPANET ("temp.tmp", "rtemp.tmp"). Se crea
// al primer uso y se borra con su contenido al terminar el proceso.
class TCarpetaTemporal
{
public:
    static TCarpetaTemporal& GetInstance();

    TCarpetaTemporal();
    ~TCarpetaTemporal();
    TCarpetaTemporal(const TCarpetaTemporal&) = delete;
    TCarpetaTemporal& operator=(const TCarpetaTemporal&) = delete;

    // Ruta del archivo dado dentro de la carpeta.
    std::string Ruta(const std::string& nombre) const;

private:
    std::string carpeta;
};
