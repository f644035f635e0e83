#pragma once

#include "Comun/Excepciones.h"

#include <string>

// Fallos propios del solucionador disperso de Cholesky (conserva su clase al
// relanzarse con etiquetas).
VANTEO_EXCEPCION_PROPAGABLE(ESparseSolver);

// Dentro de un bloque catch: añade el sufijo al final del mensaje de la
// excepción en curso y la relanza (las propagables con su clase; el resto como
// TExcepcion). Es la forma de etiquetar de las rutinas del factor disperso.
[[noreturn]] void RelanzarAnexando(const std::string& sufijo);
