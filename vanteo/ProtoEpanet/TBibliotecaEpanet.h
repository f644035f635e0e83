#pragma once

#include <string>

// Funciones del toolkit de EPANET 2 que usa el programa, con sus firmas
// publicadas (valores en precisión simple).
struct TFuncionesEpanet
{
    int (*ENopen)(const char*, const char*, const char*) = nullptr;
    int (*ENclose)() = nullptr;
    int (*ENsolveH)() = nullptr;
    int (*ENopenH)() = nullptr;
    int (*ENinitH)(int) = nullptr;
    int (*ENrunH)(long*) = nullptr;
    int (*ENnextH)(long*) = nullptr;
    int (*ENgetnodevalue)(int, int, float*) = nullptr;
    int (*ENgetlinkvalue)(int, int, float*) = nullptr;
    int (*ENsetlinkvalue)(int, int, float) = nullptr;
    int (*ENgetpatternindex)(const char*, int*) = nullptr;
    int (*ENgetpatternlen)(int, int*) = nullptr;
    int (*ENgetpatternvalue)(int, int, float*) = nullptr;
    int (*ENgettimeparam)(int, long*) = nullptr;
};

// Biblioteca del toolkit cargada en tiempo de ejecución (dlopen); se descarga al
// destruirse. La ruta es la de la variable de entorno VANTEO_EPANET si está
// definida; si no, "libVanteoEnD.so" junto al ejecutable.
class TBibliotecaEpanet
{
public:
    static constexpr const char* kVariableEntorno = "VANTEO_EPANET";
    static constexpr const char* kNombre = "libVanteoEnD.so";

    // Lanza "No se pudo cargar la biblioteca de cálculo EPANET <ruta>..." si falta
    // la biblioteca o alguna de sus funciones.
    explicit TBibliotecaEpanet(const std::string& ruta = RutaPorOmision());
    ~TBibliotecaEpanet();
    TBibliotecaEpanet(const TBibliotecaEpanet&) = delete;
    TBibliotecaEpanet& operator=(const TBibliotecaEpanet&) = delete;

    static std::string RutaPorOmision();

    const TFuncionesEpanet& Funciones() const { return funciones; }

    const std::string& GetRuta() const { return ruta; }

private:
    std::string ruta;
    void* manejador = nullptr;
    TFuncionesEpanet funciones;
};
