#pragma once

#include <string>

class TDao;
class TDocumentoRed;

// Lectores de las tablas del archivo de red abierto en TDao, que llenan un
// documento nuevo. Cada paso se puede llamar por separado en el orden de carga
// de CargarRed; una tabla que falta cuenta como vacía salvo donde se dice.
//
// Los valores con unidad se convierten con la unidad que la tabla UNIDADES eligió
// en el registro del documento (por eso LoadUnidadesFromDB va primero). Un fallo
// lanza con el mensaje del paso ("No se pudieron cargar los nodos"...) seguido de
// la causa, que nombra la tabla y la línea del archivo.
class TLectorRed
{
public:
    TLectorRed(const TDao& dao, TDocumentoRed& documento);

    // Carga todo en el orden de carga. Un fallo del paso de unidades se notifica
    // al usuario y la carga sigue; cualquier otro fallo lanza.
    void CargarRed();

    // UNIDADES: cada fila elige la unidad de su clave. Las filas no válidas se
    // saltan y, al final, lanza un mensaje con todas ("[TControladora.
    // LoadUnidadesFromDB]: ID = <id> Ya no es valido.", unidades desconocidas).
    void LoadUnidadesFromDB();
    void LoadNodos();
    void LoadEmbalses();
    // GEOMETRIA, GEOMETRIA_CILINDRO, GEOMETRIA_PRISMA_PLANO y TANQUE.
    void LoadTanques();
    // UNION: sólo se lee si el archivo tiene UNIDADES.
    void LoadUniones();
    // TUBO y TUBO_ESTADO.
    void LoadTubos();
    void LoadCurvas();
    // Una tabla de válvulas: "VRP", "VBP", "VCC", "VPG", "VRC", "VCHEQUE" o "VSP".
    void LoadValvulas(const std::string& tabla);
    void LoadBombas();
    // PATRONES y MULTIPLICADORES.
    void LoadPatrones();
    void LoadNodoPatron();
    void LoadTanquePatron();
    void LoadSimulacion();
    void LoadPropiedadFisicaFromDB();
    void LoadVariablesTransiente();
    void LoadEmisores();
    // Series, escenarios, sus grupos y acciones, tal como están.
    void LoadTablasTexto();
    void LoadVertices();
    void LoadMarcas();
    // CONJUNTO_DIAMETROS con LISTA_DIAMETROS.
    void LoadDiametros();
    // GRUPO con ELEMENTO_GRUPO, sólo si están las dos.
    void LoadGrupos();
    // Forma de los patrones, curvas y velocidad de las bombas, patrones de
    // carga de los embalses, controles y reglas (tablas que un archivo
    // anterior no tiene).
    void LoadPeriodoExtendido();

private:
    const TDao& dao;
    TDocumentoRed& doc;
};
