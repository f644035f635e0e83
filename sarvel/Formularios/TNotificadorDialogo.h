/*
 * Implements TNotificador with modal Qt message boxes and file dialogs over padre_, which SetPadre
 * can replace after construction; this class never deletes padre_.
 */
#pragma once

#include "Formularios/TNotificador.h"

class QWidget;

// Cajas de mensaje y diálogos de archivo modales sobre la ventana dada.
class TNotificadorDialogo : public TNotificador
{
public:
    explicit TNotificadorDialogo(QWidget* padre = nullptr)
        : padre_(padre)
    {
    }

    void SetPadre(QWidget* padre) { padre_ = padre; }

    void Mensaje(const QString& texto) override;
    void Error(const QString& texto) override;
    TRespuesta Pregunta(const QString& texto) override;
    QString RutaAbrir(const QString& filtro, const QString& carpeta) override;
    QString RutaGuardar(const QString& filtro, const QString& carpeta) override;

private:
    QWidget* padre_;
};
