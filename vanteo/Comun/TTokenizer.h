#pragma once

#include "Comun/Excepciones.h"

#include <string>
#include <string_view>
#include <vector>

// Fallo de acceso a un símbolo fuera de rango (excepción simple).
class TokenizerException : public TExcepcion
{
public:
    using TExcepcion::TExcepcion;
};

// Divide un texto en símbolos por un conjunto de separadores (cada carácter del
// texto de separadores lo es). En modo exacto, dos separadores seguidos dan un
// símbolo vacío; en modo fusionado cuentan como uno.
class TTokenizer
{
public:
    enum class Modo
    {
        Exacto,
        Fusionado
    };

    TTokenizer(std::string_view texto, Modo modo, std::string_view separadores);

    int GetCount() const { return static_cast<int>(tokens.size()); }

    // Símbolo i (desde 0). Fuera de rango lanza TokenizerException.
    const std::string& GetToken(int i) const;

    const std::vector<std::string>& Tokens() const& { return tokens; }

    // Sobre un temporal devuelve los símbolos por valor (seguro en un for de rango).
    std::vector<std::string> Tokens() && { return std::move(tokens); }

private:
    std::vector<std::string> tokens;
};
