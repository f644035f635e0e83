#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

// Ventana pequeña de un valor numérico: Intro o "Aceptar" aceptan cuando el
// texto es un número ("." o ","); si no, "Valor No válido" y sigue abierta con
// el texto escrito (la celda conserva su valor anterior). Una regla opcional
// puede rechazar además ciertos números con su propio mensaje.
class TFORValor : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kMensajeNoValido = "Valor No válido";

    // Devuelve el mensaje del rechazo, o nada si el número vale.
    using TRegla = std::function<std::optional<std::string>(double)>;

    explicit TFORValor(const QString& texto, QWidget* padre = nullptr);

    void SetRegla(TRegla nueva) { regla = std::move(nueva); }

    // Abre la ventana en el rectángulo dado (coordenadas de pantalla) y
    // devuelve el texto aceptado, o nada si se cerró sin aceptar.
    static std::optional<QString>
    Pedir(QWidget* padre, const QRect& celda, const QString& texto, TRegla regla = {});

    QLineEdit* GetCampo() const { return campo; }

    QPushButton* GetAceptar() const { return botonAceptar; }

    QString Texto() const;

    // El número aceptado (sólo tras Aceptar con éxito).
    std::optional<double> Valor() const { return valor; }

    // Lo que hacen Intro y "Aceptar"; devuelve si el valor se aceptó.
    bool Aceptar();

private:
    QLineEdit* campo;
    QPushButton* botonAceptar;
    TRegla regla;
    std::optional<double> valor;
};
