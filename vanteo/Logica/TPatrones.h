#pragma once

#include "Comun/TGenericLista.h"
#include "Logica/TPatron.h"

#include <memory>
#include <string>
#include <vector>

// Colección de patrones de una red, por ID y en el orden en que se añadieron.
// Se crea con el patrón constante "0" ("CONSTANTE", 1 a toda hora).
class TPatrones
{
public:
    TPatrones();
    TPatrones(const TPatrones& otra);
    TPatrones& operator=(const TPatrones&) = delete;

    // Sólo se añade si el ID es nuevo.
    void AgregarPatron(const std::string& id, const std::string& descripcion);
    // ID = primer número libre desde count + 1; lo devuelve.
    std::string NuevoPatron(const std::string& descripcion);
    void AgregarMultiplicador(const std::string& idPatron,
                              const std::string& idMultiplicador,
                              double valor,
                              double hora);
    void AgregarMultiplicador(const std::string& idPatron,
                              const std::string& idMultiplicador,
                              double valor,
                              const std::string& hora);

    // Lanza TExcepcion nombrando el patrón si no existe.
    TPatron& GetPatron(const std::string& id) const;
    // i desde 1.
    TPatron& GetPatronEn(int i) const;

    bool Existe(const std::string& id) const { return lista->Contains(id); }

    int Count() const { return lista->Count(); }

    void BorrarEn(int i);
    std::vector<std::string> ListaDescripciones() const;
    // Primer patrón con esa descripción, o vacío.
    std::string IDPorDescripcion(const std::string& descripcion) const;

    bool ExisteDescripcion(const std::string& descripcion) const
    {
        return !IDPorDescripcion(descripcion).empty();
    }

    int MinimoMultiplicadores() const;

    double Area(int i) const { return GetPatronEn(i).Area(); }

    void Normalizar(int i) { GetPatronEn(i).Normalizar(); }

    void Importar(int i, const std::string& archivo) { GetPatronEn(i).Importar(archivo); }

    void Exportar(int i, const std::string& archivo) const { GetPatronEn(i).Exportar(archivo); }

private:
    std::unique_ptr<TGenericLista> lista; // posee los patrones
};
