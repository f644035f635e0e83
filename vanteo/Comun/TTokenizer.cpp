/*
 * Splits a text into tokens at any character from a separator set. Exacto mode keeps empty tokens
 * and Fusionado mode collapses runs of separators.
 */
#include "Comun/TTokenizer.h"

TTokenizer::TTokenizer(std::string_view texto, Modo modo, std::string_view separadores)
{
    if (texto.empty())
    {
        return;
    }
    if (separadores.empty())
    {
        tokens.emplace_back(texto);
        return;
    }
    const auto esSeparador = [&](char c)
    {
        return separadores.find(c) != std::string_view::npos;
    };
    std::string actual;
    bool anteriorSeparador = false;
    bool primero = true;
    const auto procesar = [&](char c)
    {
        if (!esSeparador(c))
        {
            actual.push_back(c);
            anteriorSeparador = false;
        }
        else
        {
            // Fusionado skips only a separator that follows another, so a leading one still yields
            // an empty token: ",,a" gives "" and "a".
            if (!(modo == Modo::Fusionado && anteriorSeparador && !primero))
            {
                tokens.push_back(std::move(actual));
            }
            actual.clear();
            anteriorSeparador = true;
        }
        primero = false;
    };
    for (char c : texto)
    {
        procesar(c);
    }
    // A text that does not end in a separator is flushed with a synthetic one. A trailing
    // separator adds no empty token, so "a," gives only "a".
    if (!esSeparador(texto.back()))
    {
        procesar(separadores.front());
    }
}

const std::string& TTokenizer::GetToken(int i) const
{
    if (i < 0 || i >= GetCount())
    {
        throw TokenizerException("[Tokenizer.GetToken]: Out of Range, i = " + std::to_string(i)
                                 + " Count = " + std::to_string(GetCount()));
    }
    return tokens[static_cast<std::size_t>(i)];
}
