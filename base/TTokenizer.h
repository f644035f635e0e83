#pragma once

#include "base/TErrorFluvanta.h"

#include <string>
#include <string_view>
#include <vector>

namespace TextoArchivo
{
// Error de índice de TTokenizer.
class TokenizerException : public TErrorFluvanta
{
public:
    using TErrorFluvanta::TErrorFluvanta;
};

// Corta un texto en cada carácter delimitador. Si el texto no termina en un
// delimitador se le agrega uno, así "a\tb" da dos fichas y "a\t\tb" tres (o
// dos si se unen los delimitadores seguidos).
class TTokenizer
{
public:
    TTokenizer(std::string_view texto, std::string_view delimitadores, bool unirDelimitadores);

    int Count() const { return static_cast<int>(fichas_.size()); }

    // Ficha i (desde 0); lanza TokenizerException fuera de 0..Count()-1.
    const std::string& GetToken(int i) const;

private:
    std::vector<std::string> fichas_;
};
} // namespace TextoArchivo
