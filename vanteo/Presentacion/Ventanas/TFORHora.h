#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

// Selector de hora ("Hora:"): un campo con la máscara "99:99" y el botón
// "Listo", que acepta sólo una hora del día (00:00 a 23:59); otra hora se
// avisa con "Hora no válida" y la ventana sigue abierta. Devuelve el texto que
// tiene el campo al cerrarse. Para una duración ("Duración" del período
// extendido), "hhh:mm" con hasta 999 horas: las corridas de varios días.
class TFORHora : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kMensajeNoValida = "Hora no válida";

    explicit TFORHora(const QString& hora, QWidget* padre = nullptr, bool duracion = false);

    // Abre el selector junto al campo pulsado y devuelve el texto final.
    static QString Pedir(QWidget* campo, const QString& hora, bool duracion = false);

    // "hh:mm" con horas 0..23 y minutos 0..59 (uno o dos dígitos cada uno).
    static std::optional<int> MinutosDelDia(const QString& texto);
    // "hhh:mm" con horas 0..999 y minutos 0..59.
    static std::optional<int> MinutosDuracion(const QString& texto);

    QLineEdit* GetCampo() const { return campo; }

    QPushButton* GetListo() const { return listo; }

    QString Texto() const;

    // Lo que hace "Listo"; devuelve si la hora se aceptó.
    bool Listo();

private:
    QLineEdit* campo;
    QPushButton* listo;
    bool duracion;
};
