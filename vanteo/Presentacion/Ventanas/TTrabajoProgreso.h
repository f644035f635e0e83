#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <string>

class QWidget;
class TProgreso;

// Corre un trabajo largo sin ventanas (período extendido, diseño genético,
// escenarios) en un hilo aparte mientras una ventana modal de progreso con
// "Cancelar" muestra la fracción y el texto de `progreso`; "Cancelar" pide la
// cancelación, que el trabajo atiende en su próximo punto de comprobación. La
// ventana que llama sigue pintándose. `alAvanzar`, si se da, corre en el hilo
// de la interfaz en cada refresco (para mostrar resultados parciales).
// Los mensajes que llegan al notificador durante la corrida se muestran al
// terminar, en el hilo de la interfaz (un texto repetido, una vez con sus
// repeticiones). Devuelve el fallo del trabajo (nulo si terminó bien) para que
// quien llama lo muestre; el hilo siempre se espera antes de volver.
std::exception_ptr EjecutarConProgreso(QWidget* padre,
                                       const QString& titulo,
                                       const QString& texto,
                                       TProgreso& progreso,
                                       const std::function<void()>& trabajo,
                                       const std::function<void()>& alAvanzar = {});

// Muestra el fallo que devolvió EjecutarConProgreso (nada si es nulo): la
// cancelación pedida por el usuario es una información, el resto un error
// (con lo que `completar`, si se da, añade a su texto). Devuelve si hubo fallo.
bool NotificarFallo(const std::exception_ptr& fallo,
                    const std::function<std::string(const std::string&)>& completar = {});
