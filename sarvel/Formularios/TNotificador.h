#pragma once

#include <QString>

// Destino de los mensajes, preguntas y elecciones de archivo de las ventanas de
// Sarvel: cajas de diálogo en el programa, un registro en las pruebas.
class TNotificador
{
public:
    virtual ~TNotificador() = default;

    // Un aviso o resultado ("Proceso de Cálculo Exitoso.").
    virtual void Mensaje(const QString& texto) = 0;

    // Un error que detiene la acción ("Error:\n...").
    virtual void Error(const QString& texto) = 0;

    enum class TRespuesta
    {
        Si,
        No,
        Cancelar,
    };

    // Pregunta con "Sí", "No" y "Cancelar".
    virtual TRespuesta Pregunta(const QString& texto) = 0;

    // Ruta elegida para abrir o guardar, con el diálogo empezando en la
    // carpeta dada; vacía si se cancela.
    virtual QString RutaAbrir(const QString& filtro, const QString& carpeta) = 0;

    virtual QString RutaGuardar(const QString& filtro, const QString& carpeta) = 0;
};
