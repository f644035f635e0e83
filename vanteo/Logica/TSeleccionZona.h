#pragma once

#include <string>
#include <vector>

class TAgrupableItem;
class TControlVariable;
class TPoligono;
class TRed;

// Elementos de una red que caen dentro de un polígono dibujado en el mapa.
class TSeleccionZona
{
public:
    // "NODO": los nudos por su posición; "TUBO": los tubos de la lista de
    // tubos (válvulas y bombas incluidas) por su punto medio. El polígono está
    // en las unidades del mapa (las de ("UNION", "X") y ("UNION", "Y")): cada
    // posición se convierte a ellas antes de la prueba. Los elementos salen en
    // el orden de su lista; uno sin posición finita no está en ninguna zona.
    // Otro tipo lanza TExcepcion "Tipo no definido".
    static std::vector<TAgrupableItem*> Elementos(const TRed& red,
                                                  const TControlVariable& variables,
                                                  const TPoligono& poligono,
                                                  const std::string& tipo);
};
