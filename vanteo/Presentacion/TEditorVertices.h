#pragma once

#include <string>
#include <vector>

class TControlGUI;

// Lo que hace "Editar Vertices" sin ventanas: los tubos que tienen vértices,
// los vértices de uno en el orden de los IDs, el vértice actual con sus
// coordenadas en las unidades de ("VERTICE", "X"/"Y"/"Z") y su escritura.
class TEditorVertices
{
public:
    explicit TEditorVertices(TControlGUI& gui);

    // Estado de partida: el primer tubo con vértices y su primer vértice.
    void Abrir();

    const std::vector<std::string>& GetTubos() const { return tubos; }

    const std::vector<std::string>& GetVertices() const { return vertices; }

    const std::string& GetTubo() const { return tubo; }

    // Vértice actual (vacío si no hay).
    const std::string& GetVertice() const { return vertice; }

    void ElegirTubo(const std::string& tubo);
    // El vértice de la fila (desde 0) pasa a ser el actual.
    void ElegirVertice(int fila);

    // Coordenadas del vértice actual en las unidades actuales (X, Y, Z).
    std::vector<double> GetCoordenadas() const;

    // Escribe los tres textos (en las unidades actuales) en el vértice actual;
    // un texto que no es número lanza sin escribir nada. Sin vértice actual no
    // hace nada y devuelve false.
    bool Guardar(const std::string& x, const std::string& y, const std::string& z);

private:
    TControlGUI& gui;
    std::vector<std::string> tubos;
    std::vector<std::string> vertices;
    std::string tubo;
    std::string vertice;
};
