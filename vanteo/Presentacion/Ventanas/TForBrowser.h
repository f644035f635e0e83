#pragma once

#include "Presentacion/TBuscador.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class TModeloIDs;

// "Buscador": elige un tipo y un identificador (con un filtro que acota la
// lista al escribir) y lo señala en el mapa con el marcador que parpadea, de
// la forma, colores y periodo elegidos. Cada apertura vuelve al estado de
// partida; al cerrarse apaga el marcador y redibuja el mapa.
class TForBrowser : public QDialog
{
    Q_OBJECT

public:
    TForBrowser(TControlGUI& gui, std::function<void()> redibujar, QWidget* padre = nullptr);

    // Estado de partida y muestra la ventana.
    void Abrir();

    QComboBox* Elementos() const { return cmbElementos; }

    QListView* IDs() const { return lstIDs; }

    QLineEdit* Filtro() const { return filtro; }

    QComboBox* Forma() const { return cmbForma; }

    QComboBox* Central() const { return cmbCentral; }

    QComboBox* Alrededor() const { return cmbAlrededor; }

    QCheckBox* Gradiente() const { return ckGradiente; }

    QLineEdit* Tiempo() const { return editTiempo; }

    const TBuscador& Buscador() const { return buscador; }

    // "Aceptar" junto a "Tiempo (s):".
    void Aceptar();

protected:
    void hideEvent(QHideEvent* evento) override;

private:
    void ElegirTipo();
    void ElegirFila(const QModelIndex& indice);
    void MostrarLista();

    TControlGUI& gui;
    std::function<void()> redibujar;
    TBuscador buscador;
    TModeloIDs* modelo;
    QSortFilterProxyModel* filtrado;
    QComboBox* cmbElementos;
    QLineEdit* filtro;
    QListView* lstIDs;
    QComboBox* cmbForma;
    QComboBox* cmbCentral;
    QComboBox* cmbAlrededor;
    QCheckBox* ckGradiente;
    QLineEdit* editTiempo;
    bool abriendo = false;
};
