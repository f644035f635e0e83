#pragma once

#include <string>
#include <vector>

// Archivo de texto abierto por nombre, leído o escrito línea a línea.
class TMyTextClass
{
public:
    explicit TMyTextClass(std::string archivo)
        : nombre(std::move(archivo))
    {
    }

    virtual ~TMyTextClass() = default;

    const std::string& GetNombre() const { return nombre; }

    const std::string& LastLine() const { return ultima; }

    // Número (desde 1) de la última línea leída o escrita.
    int NumeroLinea() const { return numero; }

protected:
    std::string nombre;
    std::string ultima;
    int numero = 0;
};

// Lee el archivo entero al crearse (UTF-8 o Windows-1252, sin los CR finales).
// Un archivo ausente o ilegible lanza TExcepcion.
class TMyTextClassRead : public TMyTextClass
{
public:
    explicit TMyTextClassRead(std::string archivo);

    bool Eof() const { return siguiente >= lineas.size(); }

    // Devuelve la línea sin su final; al final del archivo lanza TExcepcion.
    const std::string& ReadLine();

private:
    std::vector<std::string> lineas;
    std::size_t siguiente = 0;
};

// Acumula las líneas y las escribe al cerrar, en UTF-8 con CR LF, a un archivo
// temporal que luego sustituye al destino: un fallo deja intacto el anterior.
class TMyTextClassWrite : public TMyTextClass
{
public:
    explicit TMyTextClassWrite(std::string archivo)
        : TMyTextClass(std::move(archivo))
    {
    }

    void WriteLine(const std::string& texto);
    // Escribe el archivo; sin llamarlo no se toca nada.
    void Cerrar();

private:
    std::string contenido;
};
