#pragma once

#include <string>

// Lo que los controles y las reglas leen del estado de una corrida en un
// instante: valores de nudos, enlaces y del sistema en las unidades del
// modelo (m, m³/s, s). Lo da el cálculo en período extendido; las pruebas dan
// el suyo.
class TEstadoControles
{
public:
    virtual ~TEstadoControles() = default;

    virtual double CargaNodo(const std::string& id) const = 0;
    virtual double PresionNodo(const std::string& id) const = 0;
    // Nivel de un tanque sobre su fondo.
    virtual double NivelTanque(const std::string& id) const = 0;
    virtual double DemandaNodo(const std::string& id) const = 0;
    // Segundos para llenarse o vaciarse un tanque al caudal actual; negativo si
    // no se llena (o no se vacía) a ese caudal.
    virtual double TiempoLlenado(const std::string& id) const = 0;
    virtual double TiempoVaciado(const std::string& id) const = 0;

    virtual double CaudalEnlace(const std::string& id) const = 0;
    virtual bool EnlaceAbierto(const std::string& id) const = 0;
    // Una válvula que regula (ni abierta del todo ni cerrada).
    virtual bool EnlaceActivo(const std::string& id) const = 0;
    virtual double AjusteEnlace(const std::string& id) const = 0;

    // Segundos desde el comienzo de la corrida y hora del día (segundos desde
    // la medianoche, en [0, 86400)).
    virtual double Tiempo() const = 0;
    virtual double HoraDelDia() const = 0;
    // Demanda total de la red.
    virtual double DemandaSistema() const = 0;
};
