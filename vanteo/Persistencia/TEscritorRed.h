#pragma once

#include <string>
#include <vector>

class TGenericDB;
struct TContenidoRed;

// Escritor de las filas del archivo de red: llena, tabla por tabla, las tablas
// del esquema ya creadas en la base de datos con el contenido dado. Los números
// van en forma general con "." y en la unidad elegida para la clave de su
// columna (o en la interna donde la columna lo es).
class TEscritorRed
{
public:
    // tablaUnion: nombre de la tabla UNION en el destino (en una base de datos de
    // SQL es "TUNION", porque UNION es una palabra de SQL).
    TEscritorRed(TGenericDB& db, const TContenidoRed& contenido, std::string tablaUnion = "UNION");

    // Escribe todas las tablas. Un valor que no se puede escribir (no finito) o un
    // tanque de tipo no válido lanza nombrando la tabla y el elemento.
    void Escribir();

    // IDs de los grupos especiales, que nunca se guardan en GRUPO.
    static const std::vector<std::string>& GruposEspeciales();

private:
    void Fila(const char* tabla, const std::vector<std::string>& valores);

    void EscribirUnidades();
    void EscribirPatrones();
    void EscribirNodos();
    void EscribirEmbalses();
    void EscribirTanques();
    void EscribirTubos();
    void EscribirValvulas();
    void EscribirBombas();
    void EscribirPropiedadFisica();
    void EscribirEmisores();
    void EscribirTablasTexto();
    void EscribirCurvas();
    void EscribirVertices();
    void EscribirVariablesTransiente();
    void EscribirSimulacion();
    void EscribirGrupos();
    void EscribirMarcas();
    void EscribirDiametros();
    void EscribirPeriodoExtendido();

    TGenericDB& db;
    const TContenidoRed& c;
    std::string tablaUnion;
};
