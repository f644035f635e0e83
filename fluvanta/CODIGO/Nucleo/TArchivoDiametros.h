#pragma once

#include "Nucleo/EstructuraVector.h"

#include <filesystem>
#include <string>
#include <vector>

// Archivo de grupos de diámetros de diseño ("Diametros.txt"): texto con una
// línea por diámetro, campos separados por un tabulador:
//   [DIAMETROS]
//   ID<tab>VALOR<tab>UNIDADES<tab>GRUPO
//   0<tab>50<tab>Milímetros<tab>PVC
// Se escribe en UTF-8 con CR LF y "." decimal; se lee UTF-8 o Windows-1252,
// con "." o ",". Todo error se lanza como TErrorFluvanta.
class TArchivoDiametros
{
public:
    explicit TArchivoDiametros(std::filesystem::path ruta);

    const std::filesystem::path& Ruta() const { return ruta_; }

    bool Existe() const;

    // Crea (o vacía) el archivo con sus dos líneas de encabezado.
    void Crear();

    // Nombres de los grupos en el orden del archivo.
    std::vector<std::string> NombresGrupos() const;

    // Agrega un grupo al final. Lanza "Ese grupo ya existe" si el nombre está,
    // y rechaza nombres vacíos, con tabuladores o saltos de línea, y diámetros
    // que no sean positivos; en esos casos el archivo no cambia.
    void GuardarGrupo(const EstructuraVector& valores,
                      const std::string& unidades,
                      const std::string& nombre);

    // Valores de todas las líneas del grupo, con las unidades de la primera.
    DiametrosDiseno LeerGrupo(const std::string& nombre) const;

    GruposDiametros LeerGrupos(const std::vector<std::string>& nombres) const;

    std::string UnidadesGrupo(const std::string& nombre) const;

    // Reescribe el archivo sin las líneas de los grupos dados.
    void EliminarGrupos(const std::vector<std::string>& nombres);

private:
    struct TLinea
    {
        double valor;
        std::string unidades;
        std::string grupo;
    };

    std::vector<TLinea> LeerRegistros() const;
    void Escribir(const std::vector<TLinea>& registros);

    std::filesystem::path ruta_;
    int contadorId_ = 0; // ID de cada línea escrita; nunca se vuelve a leer
};
