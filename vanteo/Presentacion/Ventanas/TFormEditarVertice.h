#pragma once

#include "Presentacion/TEditorVertices.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListView;
class TModeloIDs;

// "Editar Vertices": el tubo (de los que tienen vértices), sus vértices y las
// coordenadas X, Y, Z del actual en las unidades actuales. "Guardar" escribe
// y sigue abierta; "Aceptar" escribe y cierra (también si el texto no vale);
// "Cancelar" cierra. Al cerrarse el mapa se redibuja.
class TFormEditarVertice : public QDialog
{
    Q_OBJECT

public:
    TFormEditarVertice(TControlGUI& gui, std::function<void()> redibujar, QWidget* padre = nullptr);

    QComboBox* Tubos() const { return cmbTubos; }

    QListView* Vertices() const { return lstVertices; }

    QLineEdit* Campo(int i) const { return campos[i]; }

    const TEditorVertices& Editor() const { return editor; }

    // "Guardar": devuelve si escribió.
    bool Guardar();

    void done(int resultado) override;

private:
    void ElegirTubo();
    void ElegirVertice(const QModelIndex& indice);
    void MostrarVertice();

    TControlGUI& gui;
    std::function<void()> redibujar;
    TEditorVertices editor;
    QComboBox* cmbTubos;
    TModeloIDs* modeloTubos;
    TModeloIDs* modelo;
    QListView* lstVertices;
    QLineEdit* campos[3];
};
