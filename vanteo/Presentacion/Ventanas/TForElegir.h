#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;

// Ventana de una elección entre opciones ("Tipos de Tanque", "Insertar
// Válvula", "Eliminar Accesorio"): botones de radio, el primero marcado.
class TForElegir : public QDialog
{
    Q_OBJECT

public:
    TForElegir(const QString& titulo,
               const std::vector<std::string>& opciones,
               QWidget* padre = nullptr);

    int GetEleccion() const;

private:
    QButtonGroup* grupo;
};
