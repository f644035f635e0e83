#pragma once

// Lo que el controlador de la interfaz necesita de la superficie en la que se
// dibuja el mapa: su tamaño en píxeles y volver a pintarla. La ventana lo
// implementa con un widget; las pruebas, con un objeto que cuenta repintados.
class TLienzoMapa
{
public:
    virtual ~TLienzoMapa() = default;

    virtual int GetAncho() const = 0;
    virtual int GetAlto() const = 0;
    // El contenido del mapa cambió: hay que volver a pintarlo.
    virtual void Repintar() = 0;
};
