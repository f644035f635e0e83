#pragma once

#include <string>
#include <vector>

// Claves de la tabla UNIDADES del archivo de red, compartidas por el lector y
// el escritor.

// Clave de la tabla UNIDADES: el ID de la fila y la pareja (tipo, variable) del
// registro cuya unidad elegida guarda.
struct TClaveUnidad
{
    const char* id;
    const char* tipo;
    const char* variable;
};

// Las 26 claves de UNIDADES, en el orden en que se escriben.
const std::vector<TClaveUnidad>& ClavesUnidades();
// Tipos cuya unidad fija una fila de UNIDADES de ID ya traducido ("DIAMETRO"
// da el tubo y todas las válvulas y la bomba); vacío si el ID no es válido.
std::vector<const TClaveUnidad*> DestinosUnidad(const std::string& id);
const std::vector<std::string>& TiposArco();
