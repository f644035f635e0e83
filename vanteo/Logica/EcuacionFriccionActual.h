#pragma once

// Lo que THidraulica y los tubos necesitan de las ecuaciones de fricción, sin
// incluir su declaración (que a su vez ve los tubos). Definidas junto a las
// ecuaciones, en TGenericEcuacionFriccion.cpp.
class TGenericEcuacionFriccion;
class TTubo;
struct TFluido;

// Ecuación de fricción por omisión: Darcy–Weisbach.
const TGenericEcuacionFriccion& EcuacionFriccionPorOmision();

// Pérdida (m) del arco con el caudal q (m³/s) según la ecuación dada.
double PerdidasSegunEcuacion(const TGenericEcuacionFriccion& ecuacion, const TTubo& arco, double q);

// Viscosidad, gravedad y densidad relativa de THidraulica::Instance().
TFluido FluidoDeHidraulica();
