#pragma once

#include "DisenoGenetico/TVO_ParamDisenoGenetico.h"

#include <string>
#include <vector>

class TControladora;
class TControlDiseno;

// Textos de los campos del diseño genético tal como los dio el usuario.
struct TTextosDisenoGenetico
{
    std::string poblacion = "50";
    std::string generaciones = "100";
    std::string mutacion = "0.05";
    std::string peso = "100";
    std::string coeficiente = "6";
    bool sinEscalar = true;
    bool aleatoria = true;
};

// Las reglas de las ventanas "Diseño Óptimo" y "Crear Diametros" y del diálogo
// del diseño genético, sin ventanas: leen los textos de los campos, comprueban
// y pasan los valores al control del diseño de la fachada, y devuelven el
// mensaje que la ventana muestra. Los fallos lanzan TExcepcion con el texto
// para el usuario. Las unidades de la pantalla son pulgadas o milímetros; el
// control guarda metros.
class TOpcionesDiseno
{
public:
    static constexpr double kPulgadasPorMetro = 39.370078740157480317;
    static constexpr double kMilimetrosPorPulgada = 25.4;
    static constexpr const char* kDeterminados = "DETERMINADOS";
    static constexpr const char* kFiltroDiametros = "Archivos de Diametros (*.txt)";

    explicit TOpcionesDiseno(TControladora& fachada);

    // ---- Superficie óptima ----
    std::vector<std::string> GetEcuaciones() const;
    std::string GetEcuacionActual() const;
    void SetEcuacion(const std::string& id);
    // "Presión Mínima = " + el valor guardado.
    std::string SetPresionMinima(const std::string& texto);
    // Entre -0.5 y 0.5; "Flecha = " + valor × 100 + "%".
    std::string SetFlecha(const std::string& texto);
    std::string GetPresionMinimaTexto() const;
    std::string GetFlechaTexto() const;

    // ---- Costo ----
    // "Coeficiente K = " + K + "\nCoeficiente X = " + x.
    std::string SetCosto(const std::string& k, const std::string& x);
    std::string GetCoeficienteTexto() const;
    std::string GetExponenteTexto() const;
    // Costo de los tubos de la red actual.
    double CostoActual() const;

    // ---- Diámetros comerciales ----
    // Metros → unidad de la pantalla.
    static double Factor(bool pulgadas) { return pulgadas ? kPulgadasPorMetro : 1000.0; }

    // "DETERMINADOS" y los IDs de los conjuntos, en su orden.
    std::vector<std::string> GetListaConjuntos() const;
    // 0: la lista por omisión; i > 0: el conjunto i - 1 pasa a ser la lista activa.
    void ElegirConjunto(int i);
    // La lista activa en la unidad de la pantalla.
    std::vector<double> GetDiametrosActivos(bool pulgadas) const;
    // Marcar los n primeros de una lista de m: n > m lanza
    // "[TControlGUI.CheckN]\nN  = n debe ser menor o igual a M = m".
    static void CheckN(int n, int m);
    // Los valores de la rejilla en la unidad de la pantalla pasan a ser la
    // lista activa (ordenada); "Diámetros Definidos!". Una celda vacía, que no
    // es un número o no es mayor que 0 lanza sin cambiar nada.
    std::string AceptarDiametros(const std::vector<std::string>& celdas, bool pulgadas);
    void DiametrosPredeterminados();
    // Una celda multiplicada por el factor; la vacía o la que no es un número
    // queda como está.
    static std::string MultiplicarCelda(const std::string& celda, double factor);

    // ---- Conjuntos ("Crear Diametros") ----
    // Diámetros del conjunto en la unidad de la pantalla de "Crear Diametros".
    std::vector<double> GetDiametrosConjunto(const std::string& id, bool pulgadas) const;
    std::string GetDescripcionConjunto(const std::string& id) const;
    // "Aceptar" de "Crear Diametros": crear rechaza un ID que ya existe,
    // editar exige uno que exista. Tabulador, CR y LF pasan a blancos.
    void GuardarConjunto(bool crear,
                         const std::string& id,
                         const std::string& descripcion,
                         const std::vector<std::string>& celdas,
                         bool pulgadas);
    // Archivo de conjuntos: la ruta escrita (nombre + ".txt").
    std::string ExportarConjuntos(const std::string& nombre, bool pulgadas) const;
    int ImportarConjuntos(const std::string& archivo);

    // ---- Diseño genético ----
    // Lee los campos del diálogo: población, generaciones y peso enteros, la
    // probabilidad entre 0 y 1; una población menor que el número de mejores
    // lanza "La población debe ser mayor o igual a " + numeroMejores.
    static TVO_ParamDisenoGenetico LeerParametros(const TTextosDisenoGenetico& textos);

    // Texto libre que se guarda en una tabla: sin tabuladores ni saltos de línea.
    static std::string Limpiar(const std::string& texto);

private:
    TControlDiseno& Diseno() const;

    TControladora& fachada;
};
