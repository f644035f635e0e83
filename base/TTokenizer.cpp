/*
 * Splits the text into pieces once, in the constructor, and afterwards only serves them by index.
 */
#include "base/TTokenizer.h"

namespace TextoArchivo
{

TTokenizer::TTokenizer(std::string_view texto,
                       std::string_view delimitadores,
                       bool unirDelimitadores)
{
    const auto esDelimitador = [&](char c)
    {
        return delimitadores.find(c) != std::string_view::npos;
    };
    std::string actual;
    bool anteriorDelimitador = false;
    for (const char c : texto)
    {
        if (!esDelimitador(c))
        {
            actual.push_back(c);
            anteriorDelimitador = false;
            continue;
        }
        // With joined delimiters only the first of a run closes a piece, so "a\t\tb" gives "a" and
        // "b". A leading delimiter still closes an empty first piece.
        if (!(unirDelimitadores && anteriorDelimitador))
        {
            fichas_.push_back(std::move(actual));
            // Clearing leaves the moved-from string empty for the next piece.
            actual.clear();
        }
        anteriorDelimitador = true;
    }
    // Delimitador final implícito.
    if (texto.empty() || !esDelimitador(texto.back()))
    {
        // Empty text gives one empty piece, while a trailing delimiter has already closed the last
        // one.
        fichas_.push_back(std::move(actual));
    }
}

const std::string& TTokenizer::GetToken(int i) const
{
    if (i < 0 || i >= Count())
    {
        throw TokenizerException("[Tokenizer.GetToken]: Out of Range, i = " + std::to_string(i)
                                 + " Count = " + std::to_string(Count()));
    }
    return fichas_[static_cast<std::size_t>(i)];
}
} // namespace TextoArchivo
