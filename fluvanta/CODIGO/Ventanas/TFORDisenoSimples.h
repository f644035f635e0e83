#pragma once

#include "Ventanas/TDialogoPrograma.h"

class QRadioButton;
class TPaginaDiametros;

// Programas 4 (diseño de tuberías simples) y 5 (diseño con pérdidas menores
// altas): mismos campos, distinto método de diseño.
class TFORDisenoSimples : public TDialogoPrograma
{
    Q_OBJECT

public:
    enum class TPrograma
    {
        DisSimples,     // programa 4
        DisSimplesAltas // programa 5
    };

    TFORDisenoSimples(TPrograma programa, TEntorno& entorno, QWidget* padre = nullptr);

    TPaginaDiametros* PaginaDiametros() const { return paginaDiametros_; }

protected:
    void Calcular() override;
    void CargarEjemplo() override;

private:
    // Seis campos de resultado de un diámetro, en el orden: diámetro, caudal,
    // velocidad, pérdidas por fricción, pérdidas menores y Reynolds.
    QGroupBox*
    CrearPanel(const QString& titulo, const char* sufijo, std::vector<QLineEdit*>& campos);
    void MostrarPanel();

    TPrograma programa_;
    TCamposDiseno campos_{};
    QRadioButton* rbReal_;
    QRadioButton* rbComercial_;
    QGroupBox* panelReal_;
    QGroupBox* panelComercial_;
    std::vector<QLineEdit*> real_;
    std::vector<QLineEdit*> comercial_;
    TPaginaDiametros* paginaDiametros_;
};
