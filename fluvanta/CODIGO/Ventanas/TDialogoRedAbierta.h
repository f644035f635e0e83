#pragma once

#include "Nucleo/TRedAbierta.h"
#include "Ventanas/TDialogoTuberias.h"

class QStatusBar;
class TPaginaDiametros;

// Base de los programas 14 y 15 (redes abiertas): páginas "Nodos",
// "Tuberías" y "Resultados" (y "Diámetros para el diseño" en el diseño),
// la barra de estado con el saludo y el botón "Nueva Comprobación".
class TDialogoRedAbierta : public TDialogoTuberias
{
    Q_OBJECT

public:
    TDialogoRedAbierta(bool diseno,
                       TEntorno& entorno,
                       const QString& titulo,
                       const QString& textoEjemplo,
                       const QString& saludo,
                       QWidget* padre);

    QStatusBar* Barra() const { return barra_; }

    QPushButton* BotonNueva() const { return btnNueva_; }

    TPaginaDiametros* PaginaDiametros() const { return paginaDiametros_; }

protected:
    // Lee las tres rejillas y el fluido; vacío si algún dato no se pudo leer
    // (el mensaje ya se mostró).
    std::optional<TDatosRedAbierta> LeerRed();

    // Muestra cabezas y tramos; "??????" y el mensaje si falló.
    void MostrarRed(const TResultadoRedAbierta& r, const QString& textoIteraciones);

    // Carga nodos (embalses, q, H) y tuberías en las unidades elegidas.
    void CargarRed(const std::vector<std::vector<double>>& nodos,
                   const std::vector<std::vector<double>>& tubosEmbalse,
                   const std::vector<std::vector<double>>& tubosNodos);

    // Rehace la rejilla de tuberías a embalses desde los embalses por nodo;
    // false (con mensaje) si falta el número de embalses de algún nodo.
    bool RehacerEmbalses();

    void Reiniciar();

    bool diseno_;
    QSpinBox* spnNodos_;
    QSpinBox* spnTubosNodos_;
    QComboBox* cmbCaudal_;
    QComboBox* cmbCabeza_;
    QComboBox* cmbDiametro_ = nullptr;
    QComboBox* cmbLongitud_;
    QComboBox* cmbRugosidad_;
    QTableWidget* tblNodos_;
    QTableWidget* tblEmbalses_;
    QTableWidget* tblTubosNodos_;
    QTableWidget* tblCabezas_;
    QTableWidget* tblTramos_;
    QLineEdit* txtConstante_ = nullptr;
    QLineEdit* txtExponente_ = nullptr;
    QLineEdit* txtCosto_ = nullptr;
    TPaginaDiametros* paginaDiametros_ = nullptr;
    QStatusBar* barra_;
    QPushButton* btnNueva_;
    QString saludo_;
};
