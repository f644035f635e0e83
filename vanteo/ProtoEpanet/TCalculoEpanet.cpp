/*
 * Runs hydraulic calculations through the EPANET toolkit on behalf of the calculation control.
 * Each request writes the network view to an input file in the process temporary folder, opens
 * that file through TControlEpanet, solves it, and copies heads and flows back onto nodes, tanks
 * and pipes. Escribir also keeps maps from arc and source positions to toolkit link and node
 * indices, and both LeerResultados and the diameter updates of a design series rely on them. A
 * project stays open between calls only inside an extended-period run or a design series, and any
 * failure closes it.
 */
#include "ProtoEpanet/TCalculoEpanet.h"

#include "CalculoHidraulico/TControlCalculoHidraulico.h"
#include "CalculoHidraulico/TRedCalculo.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/Excepciones.h"
#include "Logica/TFuente.h"
#include "Logica/TGenericEcuacionFriccion.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TSimulacion.h"
#include "Logica/TTanque.h"
#include "Logica/TTubo.h"
#include "ProtoEpanet/TCarpetaTemporal.h"
#include "ProtoEpanet/TEscritorInp.h"

#include <cmath>

TCalculoEpanet::TCalculoEpanet(TFuentePatrones patrones_,
                               const TSimulacion& simulacion_,
                               std::string rutaBiblioteca)
    : TGenericCalculoHidraulico("EPANET")
    , patrones(std::move(patrones_))
    , simulacion(&simulacion_)
    , epanet(std::move(rutaBiblioteca))
{
}

void TCalculoEpanet::Registrar(TControlCalculoHidraulico& control,
                               TFuentePatrones patrones,
                               const TSimulacion& simulacion)
{
    // The factory holds the simulation by reference, so the simulation has to outlive the control.
    // Each calculator it makes loads the library from the default path.
    control.RegistrarCalculadora("EPANET",
                                 [patrones = std::move(patrones), &simulacion] {
                                     return std::make_unique<TCalculoEpanet>(patrones, simulacion);
                                 });
}

void TCalculoEpanet::Escribir(const TRedCalculo& red,
                              const TGenericEcuacionFriccion& ecuacion,
                              bool estatico,
                              int paso)
{
    TVistaInp vista;
    vista.nodos = red.nodos;
    vista.fuentes = red.fuentes;
    vista.arcos = red.arcos;
    const THidraulica& h = THidraulica::Instance();
    TEscritorInp escritor(patrones(), *simulacion, ecuacion.GetCodigo(),
                          {h.GetViscosidad(), h.GetDensidadRelativa()});
    escritor.SetTramosDeBombas(true);
    // With paso at its default of -1, the writer uses base demands and current tank heads. A step
    // index makes it use that step's demands and tank heads instead.
    escritor.SetPaso(paso);
    TArchivoEscrito archivo = escritor.Escribir(vista, estatico);
    // The index maps are replaced on every write, because the toolkit numbering follows the view
    // written this time.
    enlaceDeArco = std::move(archivo.enlaceDeArco);
    nudoDeFuente = std::move(archivo.nudoDeFuente);
    const TCarpetaTemporal& carpeta = TCarpetaTemporal::GetInstance();
    EscribirLineasTexto(carpeta.Ruta("temp.tmp"), archivo.lineas);
    // Both work files have fixed names in the shared temporary folder, so each write overwrites
    // the previous input and report.
    epanet.Abrir(carpeta.Ruta("temp.tmp"), carpeta.Ruta("rtemp.tmp"));
}

void TCalculoEpanet::LeerResultados(const TRedCalculo& red, int paso, bool soloCargas, bool tanques)
{
    for (std::size_t j = 0; j < red.nodos.size(); ++j)
    {
        // Junctions are written first and in view order, so node j of the view is toolkit node j +
        // 1.
        red.nodos[j]->SetLGHEn(paso, epanet.GetLGH(static_cast<int>(j) + 1));
    }
    if (soloCargas)
    {
        return;
    }
    // With tanques false, the loop is skipped and tank heads stay as the run set them.
    for (std::size_t i = 0; i < red.fuentes.size() && tanques; ++i)
    {
        // Tank heads are read at the toolkit node the writer assigned. A zero index marks a source
        // without one and is skipped.
        if (auto* t = dynamic_cast<TTanque*>(red.fuentes[i]); t != nullptr && nudoDeFuente[i] > 0)
        {
            t->SetLGHEn(paso, epanet.GetLGH(nudoDeFuente[i]));
        }
    }
    for (std::size_t i = 0; i < red.arcos.size(); ++i)
    {
        TTubo* t = red.arcos[i];
        t->SetCaudalEn(paso, epanet.GetValor(enlaceDeArco[i], "TUBO", "CAUDAL"));
        // The direction flag is true when the start union's head for this step is at least the end
        // union's head, using the heads just stored above.
        t->SetSentido(LGHDeUnion(*t->GetUnionIni(), paso) >= LGHDeUnion(*t->GetUnionFin(), paso));
    }
}

// Un paso de una corrida por eventos: la corrida ya puso los estados, los
// ajustes, las velocidades de las bombas, las cargas de los embalses y las
// demandas del paso; aquí el nivel de cada tanque avanza desde el paso
// anterior con su caudal neto (como en el método del gradiente) y la vista se
// resuelve como un régimen permanente con los tanques a ese nivel. El nivel
// es el de la corrida, no el que devuelve el toolkit (en precisión simple).
void TCalculoEpanet::PasoPorEventos(const TRedCalculo& red,
                                    const TGenericEcuacionFriccion& ecuacion,
                                    const TPasoCalculo& pasoCalculo)
{
    // Tank levels advance before writing, so the static file carries them as fixed reservoir heads
    // for this step.
    const int paso = pasoCalculo.indice;
    for (TFuente* f : red.fuentes)
    {
        if (auto* t = dynamic_cast<TTanque*>(f))
        {
            t->ActualizarNivel(pasoCalculo.delta, paso);
        }
    }
    Escribir(red, ecuacion, true, paso);
    epanet.Resolver();
    // Tanks are excluded from reading, so each tank keeps the level the run computed rather than
    // the toolkit's single-precision value.
    LeerResultados(red, paso, false, false);
    epanet.Cerrar();
}

int TCalculoEpanet::CalcularEnPaso(int tipo_,
                                   const TRedCalculo& red,
                                   const TGenericEcuacionFriccion& ecuacion,
                                   const TPasoCalculo& pasoCalculo)
{
    tipo = tipo_;
    try
    {
        const int paso = pasoCalculo.indice;
        switch (tipo)
        {
            case 0:
                // contador restarts at every fresh write and counts the calculations completed on
                // that file.
                contador = 0;
                Escribir(red, ecuacion, true);
                epanet.Resolver();
                LeerResultados(red, paso, false);
                epanet.Cerrar();
                break;
            case 1:
            {
                if (pasoCalculo.porEventos)
                {
                    PasoPorEventos(red, ecuacion, pasoCalculo);
                    break;
                }
                if (paso == 0)
                {
                    contador = 0;
                    Escribir(red, ecuacion, false);
                }
                // Minutes are converted to whole seconds. For example, a delta of 15 gives 900 s,
                // and step 4 then targets a toolkit clock of 3600 s.
                const long delta = std::lround(pasoCalculo.delta * 60.0);
                epanet.PasoEPS(paso, delta);
                LeerResultados(red, paso, false);
                // The project stays open across steps and closes after the last one, for example
                // at step 23 of 24.
                if (paso + 1 >= pasoCalculo.numeroPasos)
                {
                    epanet.Cerrar();
                }
                break;
            }
            case 2:
                contador = 0;
                Escribir(red, ecuacion, true);
                // Type 2 opens the hydraulics once on a fresh file, so that later types 3 and 4
                // can re-solve the same project with new diameters.
                epanet.PasoDiseno(2);
                LeerResultados(red, paso, false);
                break;
            case 3:
            case 4:
                // Without an open series, a type 3 or 4 request is a full static calculation
                // started the way type 2 starts.
                if (!epanet.EstaAbierto())
                {
                    Escribir(red, ecuacion, true);
                    epanet.PasoDiseno(2);
                    LeerResultados(red, paso, false);
                    if (tipo == 4)
                    {
                        epanet.Cerrar();
                    }
                    break;
                }
                // New diameters are sent link by link through the map from the last write, so red
                // must have the same arcs in the same order.
                for (std::size_t i = 0; i < red.arcos.size(); ++i)
                {
                    epanet.SetDiametro(enlaceDeArco[i], red.arcos[i]->GetDiametro());
                }
                epanet.PasoDiseno(tipo);
                // Type 3 reads only heads. Type 4 also reads flows and directions, and then closes
                // the series.
                LeerResultados(red, paso, tipo == 3);
                if (tipo == 4)
                {
                    epanet.Cerrar();
                }
                break;
            default:
                throw TExcepcion("El Codigo = " + std::to_string(tipo) + " NO es válido");
        }
        ++contador;
        return 1;
    }
    catch (...)
    {
        // Closing on any failure makes the next call start again from a fresh file.
        epanet.Cerrar();
        RelanzarConEtiqueta("[TCalculoEpanet.Calcular]");
    }
}
