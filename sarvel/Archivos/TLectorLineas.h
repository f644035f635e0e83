#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Lectura línea a línea de los archivos de Sarvel: el campo n de una línea es
// la n-ésima tira de caracteres sin el separador (los separadores al principio
// o repetidos no cuentan). Los errores llevan el número de la línea.
class TLectorLineas
{
public:
    TLectorLineas(const std::filesystem::path& ruta, char separador);

    int NumLineas() const { return static_cast<int>(lineas_.size()); }

    // Campos de la línea i (desde 0).
    std::vector<std::string> Campos(int i) const;

    // Primer campo de la línea i, o "" si no tiene.
    std::string Primero(int i) const;

    // Ejecuta leer(campos) sobre la línea i; un error sale como TErrorLectura
    // "[etiqueta]:\nLínea n:\n" + causa, con el nombre de clase de la causa.
    void EnLinea(int i,
                 const std::string& etiqueta,
                 const std::function<void(const std::vector<std::string>&)>& leer) const;

    // Lanza TErrorLectura "el archivo termina antes de la línea n".
    [[noreturn]] void Falta(int i, const std::string& etiqueta) const;

private:
    std::vector<std::string> lineas_;
    char separador_;
};

// Campo n (desde 0) de una línea como real, entero o texto; lanza
// TErrorConversion si falta o no es un número.
double CampoReal(const std::vector<std::string>& campos, std::size_t n);

int CampoEntero(const std::vector<std::string>& campos, std::size_t n);
