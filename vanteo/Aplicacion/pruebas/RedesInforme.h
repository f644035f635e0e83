#pragma once

// Redes pequeñas comprobadas a mano para las pruebas de los informes (fachada y
// guiones). Unidades internas del registro (m, m³/s, Pa).
#include "Aplicacion/TControladora.h"
#include "Comun/TControlVariable.h"
#include "Logica/TControlRed.h"

#include <cmath>
#include <numbers>

namespace redes_informe
{
// Dos tanques, cada uno con su nudo (dos partes sin unir, cada una con su fuente):
// - KA: prisma de 10 × 6 m (60 m²), cota 50, carga inicial 55 (nivel 5), sin
//   caudal externo; entrega a JA (cota 0) sus 10 L/s y baja 0.01·3600/60 = 0.6 m
//   por hora: 5, 4.4, 3.8, 3.2, 2.6, 2, 1.4.
// - KB: cilindro de 4 m (4π m²), cota 20, carga inicial 22 (nivel 2), de entrada
//   con 5 L/s constantes; entrega a JB 2 L/s y sube 0.003·3600/(4π) = 0.859437 m
//   por hora.
// Límites holgados: ningún aviso de nivel en 6 horas.
constexpr double kAreaA = 60.0;
constexpr double kAreaB = 4.0 * std::numbers::pi;
constexpr double kBajadaA = 0.01 * 3600 / kAreaA;
constexpr double kSubidaB = 0.003 * 3600 / kAreaB;

inline void RedDosTanques(TControladora& c)
{
    TControlVariable::GetInstance().RestablecerUnidades();
    TControlRed& r = c.GetControlRed();
    r.AddTanque("KA", "SALIDA", 0, 0, 50);
    r.SetPrisma("KA", 10, 6, 10);
    r.UpdateTanque("KA", "SALIDA", "0", 0, 0, 50, 55, 0, 9, 0.5, 9.5, 0);
    r.AddTanque("KB", "ENTRADA", 500, 0, 20);
    r.SetCilindro("KB", 4, 10);
    r.UpdateTanque("KB", "ENTRADA", "0", 500, 0, 20, 22, 0, 9, 0.5, 9.5, 0.005);
    c.AddNodo("JA", 0, 100, 0, 0.01);
    c.AddNodo("JB", 500, 100, 0, 0.002);
    c.AddTubo("TA", "KA", "JA", 0.2, 100, 0.0001, 0);
    c.AddTubo("TB", "KB", "JB", 0.2, 100, 0.0001, 0);
}

// Embalse R (cota 0, carga 10) -> bomba B -> J1 (10 L/s) -> T1 -> J2 (5 L/s) ->
// reductora V (20 m) -> J3 (15 L/s). Curva de la bomba: 50, 45 y 30 m a 0, 0.05 y
// 0.1 m³/s, es decir H = 50 − 2000·Q². Todo en serie: la bomba lleva 30 L/s con
// 50 − 2000·0.03² = 48.2 m, T1 20 L/s y la reductora 15 L/s.
inline void RedBombaYReductora(TControladora& c)
{
    TControlVariable::GetInstance().RestablecerUnidades();
    TControlRed& r = c.GetControlRed();
    c.AddEmbalse("R", 0, 0, 0, 10);
    c.AddNodo("J1", 100, 0, 0, 0.01);
    c.AddNodo("J2", 200, 0, 0, 0.005);
    c.AddNodo("J3", 300, 0, 0, 0.015);
    r.AddBomba("B", TDatosTubo{"R", "J1", 0.3, 10, 0.0001, 0, "ABIERTO"},
               TPuntosBomba{50, 45, 30, 0, 0.05, 0.1});
    c.AddTubo("T1", "J1", "J2", 0.3, 500, 0.0001, 0);
    r.AddValvula("VRP", "V", TDatosTubo{"J2", "J3", 0.2, 10, 0.0001, 0, "ABIERTO"}, 5, 0);
    r.UpdateValvulaVRP("V", 5, 0, 20 * 9806.0);
}
} // namespace redes_informe
