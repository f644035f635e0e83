#pragma once

#include <QDialog>
#include <QPixmap>

#include <string>
#include <vector>

class QButtonGroup;

// Ventana de una elección entre opciones ("Tipos de Tanque", "Insertar
// Válvula", "Eliminar Accesorio"): botones de radio, el primero marcado. En
// "Tipos de Tanque" cada opción lleva el dibujo de su clase de tanque.
class TForElegir : public QDialog
{
    Q_OBJECT

public:
    TForElegir(const QString& titulo,
               const std::vector<std::string>& opciones,
               QWidget* padre = nullptr);

    int GetEleccion() const;

    static constexpr int kAnchoDibujo = 128;
    static constexpr int kAltoDibujo = 100;
    // Tanque de entrada (caudal externo que llega) o de salida (que sale).
    static QPixmap DibujoTanque(bool entrada);

private:
    QButtonGroup* grupo;
};
