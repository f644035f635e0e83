#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Intérprete de guiones: ejecuta un archivo de órdenes línea a línea y anota
// el resultado de cada línea en el registro. Un fallo de una línea no detiene
// el guion. Los mensajes que las operaciones muestran al usuario van a la
// salida de errores y a la entrada del registro de su línea; nunca bloquean.
class TMCL_Parser
{
public:
    static TMCL_Parser& GetInstance();

    void SetArchivo(const std::string& archivo) { archivoGuion = archivo; }

    // Registro; por omisión "../MCL_LOG.txt" respecto a la carpeta actual.
    void SetArchivoRegistro(const std::string& archivo) { archivoRegistro = archivo; }

    // Se llama una vez antes de la primera línea (deja la red vacía).
    void SetAlIniciar(std::function<void()> f) { alIniciar = std::move(f); }

    // Ejecuta el guion entero; devuelve true si todas las líneas acabaron bien.
    // Un guion que no se puede leer lanza TExcepcion.
    bool Ejecutar();
    // Ejecuta una línea; un fallo lanza con su mensaje.
    void EjecutarLinea(const std::string& texto);

    // Campos de una línea separados por tabuladores; dos seguidos, o uno al
    // final, dan un campo vacío.
    static std::vector<std::string> Campos(const std::string& texto);

    // La línea tal como se anota: el usuario y la clave de una base de datos
    // (IMPORTAR/EXPORTAR con ACCESS o IB) se tapan con "****".
    static std::string TextoParaRegistro(const std::string& linea);

private:
    void Anotar(const std::string& entrada);

    std::string archivoGuion;
    std::string archivoRegistro = "../MCL_LOG.txt";
    std::function<void()> alIniciar;
    std::ofstream registro;
    bool avisoRegistro = false;
};
