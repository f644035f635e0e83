#pragma once

#include <string>
#include <vector>

// Una orden de guion: sus argumentos y cuántos espera. Se crea una por línea.
class TComando
{
public:
    // El argumento que el intérprete pone en lugar de uno opcional omitido.
    static constexpr const char* kBlanco = " ";

    TComando(std::string nombre, int esperados);
    virtual ~TComando() = default;

    // Comprueba el número de argumentos y los guarda.
    void SetArgumentos(std::vector<std::string> lista);
    virtual void Ejecutar() = 0;

    const std::string& GetNombre() const { return nombre; }

    int GetEsperados() const { return esperados; }

protected:
    // i desde 1.
    const std::string& Arg(int i) const;

    bool EsBlanco(int i) const { return Arg(i) == kBlanco; }

    double ArgNumero(int i) const;
    int ArgEntero(int i) const;

private:
    std::string nombre;
    int esperados;
    std::vector<std::string> argumentos;
};
