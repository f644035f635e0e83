#include "CalculoHidraulico/TModeloEstados.h"

#include "CalculoHidraulico/TCalculoGauss.h"
#include "CalculoHidraulico/TCalculoSparseSolver.h"
#include "Comun/ColumnaAgua.h"
#include "Logica/TControlValvula.h"
#include "Logica/TValvula.h"
#include "RedPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using E = TEstadoValvula;
using L = TModeloEstados::TLectura;

struct TCasoRegla
{
    const char* nombre;
    TRegulada clase;
    E antes;
    L lectura; // hi, hf, q, arriba, abajo, objetivo, perdidaObjetivo
    E despues;
};

// Reductora VRP de A a B (10 m, Ø 0,3 m, toda la longitud antes de su
// posición) con presión objetivo de 30 m en cota 0, alimentada por un embalse
// de 100 m; B pide 0,02 m³/s. Con paralelo, un tubo largo y estrecho une
// también el embalse con B.
struct TRedReductora
{
    explicit TRedReductora(bool paralelo)
    {
        red.Embalse("R", 100.0);
        red.Nodo("A", 0.0);
        b = &red.Nodo("B", 0.02);
        red.Tubo("T1", "R", "A", 0.3, 100.0);
        auto v = TControlValvula::Instance().CrearValvula("VRP", red.grafo,
                                                          {.id = "V",
                                                           .nodoInicial = "A",
                                                           .nodoFinal = "B",
                                                           .diametro = 0.3,
                                                           .longitud = 10.0,
                                                           .rugosidad = 1e-4,
                                                           .coefMenores = 0.0,
                                                           .cota = 0.0,
                                                           .posicion = 10.0});
        auto* vrp = static_cast<TValvulaReductoraPresion*>(v.get());
        vrp->SetPresionObjetivo(30.0 * kPascalesPorMetroAgua);
        vrp->SetNumeroPasos(1);
        red.grafo.AddArco(std::move(v));
        red.vista.arcos.push_back(vrp);
        if (paralelo)
        {
            red.Tubo("T2", "R", "B", 0.02, 5000.0);
        }
    }

    TRedPrueba red;
    TNodo* b = nullptr;
};
} // namespace

// Cada regla de estado en sus ramas, con cargas a mano (objetivo 30 m en las
// de presión, 0,05 m³/s en la de caudal, 50 m a caudal 0 en la bomba; holguras
// de 1e-4 m y 1e-6 m³/s).
TEST(TModeloEstadosTest, ReglasDeEstadoPorClase)
{
    const TCasoRegla casos[] = {
        {"reductora activa con caudal inverso",
         TRegulada::Reductora,
         E::Activa,
         {50, 30, -1e-3, 50, 30, 30},
         E::Cerrada},
        {"reductora activa sin carga arriba",
         TRegulada::Reductora,
         E::Activa,
         {29, 20, 0.01, 29, 20, 30},
         E::Abierta},
        {"reductora activa que sigue",
         TRegulada::Reductora,
         E::Activa,
         {35, 30, 0.01, 35, 30, 30},
         E::Activa},
        {"reductora abierta con carga de más abajo",
         TRegulada::Reductora,
         E::Abierta,
         {40, 31, 0.01, 40, 31, 30},
         E::Activa},
        {"reductora abierta con caudal inverso",
         TRegulada::Reductora,
         E::Abierta,
         {40, 29, -1e-3, 40, 29, 30},
         E::Cerrada},
        {"reductora cerrada que hace falta",
         TRegulada::Reductora,
         E::Cerrada,
         {35, 25, 0.0, 35, 25, 30},
         E::Activa},
        {"reductora cerrada sin carga arriba",
         TRegulada::Reductora,
         E::Cerrada,
         {29, 20, 0.0, 29, 20, 30},
         E::Abierta},
        {"reductora cerrada con más carga abajo",
         TRegulada::Reductora,
         E::Cerrada,
         {20, 25, 0.0, 20, 25, 30},
         E::Cerrada},
        {"sostenedora activa con carga de más abajo",
         TRegulada::Sostenedora,
         E::Activa,
         {40, 31, 0.01, 40, 31, 30},
         E::Abierta},
        {"sostenedora activa con caudal inverso",
         TRegulada::Sostenedora,
         E::Activa,
         {40, 20, -1e-3, 40, 20, 30},
         E::Cerrada},
        {"sostenedora abierta sin carga arriba",
         TRegulada::Sostenedora,
         E::Abierta,
         {29, 20, 0.01, 29, 20, 30},
         E::Activa},
        {"sostenedora cerrada que se abre",
         TRegulada::Sostenedora,
         E::Cerrada,
         {40, 31, 0.0, 40, 31, 30},
         E::Abierta},
        {"sostenedora cerrada que se activa",
         TRegulada::Sostenedora,
         E::Cerrada,
         {35, 25, 0.0, 35, 25, 30},
         E::Activa},
        {"sostenedora cerrada con más carga abajo",
         TRegulada::Sostenedora,
         E::Cerrada,
         {20, 40, 0.0, 20, 40, 30},
         E::Cerrada},
        {"control de caudal sin carga para el objetivo",
         TRegulada::ControlCaudal,
         E::Activa,
         {50, 40, 0.05, 0, 0, 0.05, 12},
         E::Abierta},
        {"control de caudal con carga de sobra",
         TRegulada::ControlCaudal,
         E::Activa,
         {50, 40, 0.05, 0, 0, 0.05, 5},
         E::Activa},
        {"control de caudal abierta que llega",
         TRegulada::ControlCaudal,
         E::Abierta,
         {50, 40, 0.05, 0, 0, 0.05},
         E::Activa},
        {"control de caudal abierta que no llega",
         TRegulada::ControlCaudal,
         E::Abierta,
         {50, 40, 0.04, 0, 0, 0.05},
         E::Abierta},
        {"cheque con más carga abajo", TRegulada::Cheque, E::Abierta, {10, 20, 0.01}, E::Cerrada},
        {"cheque con caudal inverso", TRegulada::Cheque, E::Abierta, {20, 20, -1e-3}, E::Cerrada},
        {"cheque cerrado con más carga arriba",
         TRegulada::Cheque,
         E::Cerrada,
         {20, 10, 0},
         E::Abierta},
        {"cheque cerrado con cargas iguales",
         TRegulada::Cheque,
         E::Cerrada,
         {10, 10, 0},
         E::Cerrada},
        {"bomba con caudal inverso",
         TRegulada::Bomba,
         E::Abierta,
         {0, 60, -1e-3, 0, 0, 50},
         E::Cerrada},
        {"bomba cerrada con carga a su alcance",
         TRegulada::Bomba,
         E::Cerrada,
         {0, 40, 0, 0, 0, 50},
         E::Abierta},
        {"bomba cerrada sin alcance",
         TRegulada::Bomba,
         E::Cerrada,
         {0, 60, 0, 0, 0, 50},
         E::Cerrada},
        {"potencia: sólo en su propia revisión",
         TRegulada::Potencia,
         E::Abierta,
         {0, 60, -1.0, 0, 0, 50},
         E::Abierta},
        {"tubo: sin estados", TRegulada::No, E::Abierta, {10, 20, -1.0}, E::Abierta},
    };
    for (const auto& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(TModeloEstados::Siguiente(c.clase, c.antes, c.lectura), c.despues);
    }
}

// Una reductora que es el único camino hasta su zona parte activa y fija la
// carga de B (30 m: todo su tramo queda antes de la posición) sin cambio alguno;
// con otro camino desde el embalse parte cerrada, y como ese camino no da la
// carga, la primera revisión la activa: un solo cambio anotado, con su pasada y
// su causa, y el mismo resultado.
TEST(TModeloEstadosTest, EstadoDePartidaYCambiosAnotados)
{
    for (const bool paralelo : {false, true})
    {
        SCOPED_TRACE(paralelo ? "con camino paralelo" : "sin otro camino");
        TRedReductora red(paralelo);
        TCalculoSparseSolver calculador;
        calculador.Calcular(0, red.red.vista, TEcuacionDarcy_Weissbach::Instance());
        ASSERT_TRUE(calculador.GetConvergio());
        EXPECT_EQ(calculador.GetEstadoArco(1), E::Activa);
        EXPECT_NEAR(red.b->GetLGHEn(0), 30.0, 1e-3);
        const auto& cambios = calculador.GetModeloEstados().GetCambios();
        EXPECT_EQ(static_cast<int>(cambios.size()), calculador.GetCambiosEstado());
        if (!paralelo)
        {
            EXPECT_TRUE(cambios.empty());
            continue;
        }
        const std::vector<TCambioEstado> esperados = {
            {1, E::Cerrada, E::Activa, 1, TCausaEstado::Revision}};
        EXPECT_EQ(cambios, esperados);
        // Un cálculo nuevo parte de cero: el registro no arrastra el anterior.
        calculador.Calcular(0, red.red.vista, TEcuacionDarcy_Weissbach::Instance());
        EXPECT_EQ(calculador.GetModeloEstados().GetCambios(), esperados);
    }
}

// Con la reductora activa, el calculador denso ajusta también la salida de su
// nudo inicial con la inversa de la pasada (sin ello sus pasadas siguen otro
// camino: en ky10 acababa en otro estado de válvulas y bombas). Las mismas
// pasadas, los mismos cambios y las mismas cargas que el disperso.
TEST(TModeloEstadosTest, GaussSigueLasMismasPasadasQueElDisperso)
{
    TRedReductora red(true);
    TCalculoSparseSolver disperso;
    disperso.Calcular(0, red.red.vista, TEcuacionDarcy_Weissbach::Instance());
    ASSERT_TRUE(disperso.GetConvergio());
    const double cargaB = red.b->GetLGHEn(0);
    TCalculoGauss gauss;
    gauss.Calcular(0, red.red.vista, TEcuacionDarcy_Weissbach::Instance());
    ASSERT_TRUE(gauss.GetConvergio());
    EXPECT_EQ(gauss.GetIteracion(), disperso.GetIteracion());
    EXPECT_EQ(gauss.GetModeloEstados().GetCambios(), disperso.GetModeloEstados().GetCambios());
    EXPECT_NEAR(red.b->GetLGHEn(0), cargaB, 1e-9);
}
