#pragma once

#include "Comandos/TComando.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TControladora;

// Registro de las órdenes válidas de los guiones: nombre -> fábrica de la orden.
class TControlComando
{
public:
    using Fabrica = std::function<std::unique_ptr<TComando>()>;

    static TControlComando& GetInstance();

    // Registra (o reemplaza) una orden.
    void Registrar(const std::string& nombre, Fabrica fabrica);

    bool EsComando(const std::string& nombre) const { return fabricas.count(nombre) > 0; }

    // Una orden nueva de la clase que corresponde al nombre; un nombre no
    // registrado lanza "<nombre> NO ES COMANDO VALIDO".
    std::unique_ptr<TComando> CrearComando(const std::string& nombre) const;

    // Nombres en el orden en que se registraron.
    const std::vector<std::string>& Nombres() const { return nombres; }

    // Fachada sobre la que actúan las órdenes: la del proceso, salvo que se
    // indique otra (nula vuelve a la del proceso). Permite correr un guion sobre
    // una red aparte sin tocar la del programa.
    void SetFachada(TControladora* otra) { fachada = otra; }

    TControladora& Fachada() const;

private:
    std::unordered_map<std::string, Fabrica> fabricas;
    std::vector<std::string> nombres;
    TControladora* fachada = nullptr;
};
