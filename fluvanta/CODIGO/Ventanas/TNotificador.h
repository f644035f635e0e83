#pragma once

#include <QString>

// Destino de los mensajes que las ventanas muestran al usuario: cajas de
// mensaje en el programa, un registro en las pruebas.
class TNotificador
{
public:
    virtual ~TNotificador() = default;

    // Un error que detiene la acción ("Error en el dato: diametro").
    virtual void Error(const QString& texto) = 0;

    // Un aviso que no impide mostrar resultados ("El número de reynolds ...").
    virtual void Aviso(const QString& texto) = 0;

    // Pregunta con "Sí" y "No"; true con "Sí".
    virtual bool Confirmar(const QString& texto) = 0;
};
