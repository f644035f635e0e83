#pragma once

#include <QDialog>

class QLineEdit;

// Ventana "Marca": un campo de texto; Intro o su botón la cierran.
class TForMarca : public QDialog
{
    Q_OBJECT

public:
    TForMarca(const QString& titulo, const QString& texto, QWidget* padre = nullptr);

    QString GetTexto() const;

private:
    QLineEdit* campo;
};
