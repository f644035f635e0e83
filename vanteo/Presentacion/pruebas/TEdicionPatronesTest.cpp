// Reglas de las ventanas de patrones, curvas y propiedades del agua, sobre una
// fachada propia.
#include "Presentacion/TEdicionPatrones.h"

#include "Aplicacion/TControladora.h"
#include "Comun/Excepciones.h"
#include "Logica/TControlRed.h"
#include "Logica/TCurva.h"
#include "Logica/THidraulica.h"
#include "Logica/TNodo.h"
#include "Logica/TPatron.h"
#include "Logica/TPatrones.h"
#include "Logica/TRed.h"
#include "Presentacion/TEdicionCurvas.h"
#include "Presentacion/TEdicionPropiedades.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

namespace
{
// Each test gets its own controllers and façade. Member order matters, because fachada is built
// from propios and both editors are built from fachada.
class TEdicionTest : public ::testing::Test
{
protected:
    // Every test starts from an empty network.
    void SetUp() override { fachada.NuevaRed(); }

    // Uses a per-process temporary folder, so concurrent runs do not share files.
    // create_directories does not fail if the folder already exists.
    std::string Carpeta()
    {
        const auto dir = std::filesystem::temp_directory_path()
                         / ("edicion-patrones-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    // The error_code overload keeps a missing folder from throwing during teardown.
    void TearDown() override
    {
        std::error_code e;
        std::filesystem::remove_all(std::filesystem::temp_directory_path()
                                        / ("edicion-patrones-" + std::to_string(::getpid())),
                                    e);
    }

    TControladoresPropios propios;
    TControladora fachada{propios.Referencias()};
    TEdicionPatrones patrones{fachada};
    TEdicionCurvas curvas{fachada};
};
} // namespace

// Con 06:00 -> 1.5 y 18:00 -> 0.5, cada 10 minutos: la posición 72 es el
// mediodía (1), la 18 las 03:00 (1.25, el tramo que cruza la medianoche) y el
// promedio del día es 1, así que normalizar no cambia nada.
TEST_F(TEdicionTest, ValoresHoraYPromedioDelPatron)
{
    // Crear returns the pattern's ID. The description passed in is not that ID.
    const std::string id = patrones.Crear("Residencial");
    EXPECT_EQ(patrones.Filas(id).size(), 0u);
    EXPECT_FALSE(patrones.EnPosicion(id, 72, 10).valor.has_value()); // vacío: sin valor
    // "0,5" is accepted with a decimal comma and is shown later as "0.5".
    patrones.Actualizar(id, {{"06:00", "1.5"}, {"18:00", "0,5"}});

    // Position 72 at 10 minutes each is 720 min, or 12:00. That is halfway between 06:00 (1.5) and
    // 18:00 (0.5), giving 1.0.
    const auto mediodia = patrones.EnPosicion(id, 72, 10);
    EXPECT_EQ(mediodia.hora, "12:00");
    EXPECT_DOUBLE_EQ(*mediodia.valor, 1.0);
    // 18 × 10 = 180 min = 03:00. This lies on the segment from 18:00 (0.5) to 06:00 of the next
    // day (1.5): 9 h of 12, so 0.5 + 0.75 × 1 = 1.25.
    const auto madrugada = patrones.EnPosicion(id, 18, 10);
    EXPECT_EQ(madrugada.hora, "03:00");
    EXPECT_DOUBLE_EQ(*madrugada.valor, 1.25);
    // The average over the day is 1, so Normalizar leaves the rows as they are.
    EXPECT_EQ(patrones.Promedio(id), "Caudal Promedio  = 1");
    patrones.Normalizar(id);
    EXPECT_EQ(patrones.Filas(id), (std::vector<std::pair<std::string, std::string>>{
                                      {"06:00", "1.5"}, {"18:00", "0.5"}}));
    // Puntos gives the hours as numbers, so 06:00 becomes 6.
    EXPECT_EQ(patrones.Puntos(id), (std::vector<std::pair<double, double>>{{6, 1.5}, {18, 0.5}}));
    EXPECT_EQ(patrones.Promedio(TEdicionPatrones::kConstante), "Caudal Promedio  = 1");
}

// Cada rechazo con su mensaje, y el patrón o la colección como estaban.
TEST_F(TEdicionTest, RechazosDejanLosPatronesComoEstaban)
{
    const std::string usado = patrones.Crear("Usado");
    const std::string tanque = patrones.Crear("Del tanque");
    const std::string vacio = patrones.Crear("Vacío");
    const std::string nulo = patrones.Crear("Nulo");
    // usado and nulo get rows. vacio stays with none, and nulo's multipliers are all zero, for the
    // average and normalization cases.
    patrones.Actualizar(usado, {{"06:00", "1.5"}, {"18:00", "0.5"}});
    patrones.Actualizar(nulo, {{"00:00", "0"}, {"12:00", "0"}});
    fachada.AddNodo("N1", 0, 0, 10, 1);
    fachada.AddNodo("N2", 10, 0, 10, 1);
    // usado is assigned to node N1 and tanque is the inflow pattern of tank T1. Both assignments
    // block deletion below.
    fachada.GetControlRed().GetRedActual().GetNodo("N1")->SetPatron(usado);
    fachada.AddTanque("T1", "ENTRADA", 5, 5, 20);
    fachada.GetControlRed().SetPatronEntradaTanque("T1", tanque);

    struct Caso
    {
        const char* nombre;
        std::function<void()> orden;
        const char* mensaje;
    };

    const Caso casos[] = {
        {"sin nombre", [&] { patrones.Crear("  "); }, "No ha definido el Nombre del Patrón"},
        {"repetido", [&] { patrones.Crear("Usado"); }, "El PAtrón ya está definido."},
        {"constante", [&] { patrones.Borrar("0"); }, "No se puede Borrar el Patrón CONSTANTE"},
        {"de un nudo", [&] { patrones.Borrar(usado); },
         "No se puede Borrar Patrones con Nodos Asociados"},
        {"de un tanque", [&] { patrones.Borrar(tanque); },
         "No se puede Borrar Patrones con Nodos Asociados"},
        {"horas repetidas",
         [&] {
             // A repeated hour counts as not increasing, and the message names the second row.
             patrones.Actualizar(usado, {{"06:00", "1"}, {"06:00", "2"}});
         },
         "[TForPatrones.ActualizarMultiplicadores]\nLas horas deben ser crecientes: la hora "
         "06:00 de la fila 2"},
        {"horas desordenadas",
         [&] {
             patrones.Actualizar(usado, {{"12:00", "1"}, {"06:00", "2"}});
         },
         "Las horas deben ser crecientes"},
        {"hora mala",
         [&] {
             patrones.Actualizar(usado, {{"06:00", "1"}, {"7:60", "2"}});
         },
         "[TForPatrones.ActualizarMultiplicadores]\nFila 2: "},
        {"fila sin multiplicador",
         [&] {
             patrones.Actualizar(usado, {{"06:00", ""}});
         },
         "Debe escribir un multiplicador en la fila 1"},
        {"promedio vacío", [&] { patrones.Promedio(vacio); }, "no tiene multiplicadores"},
        {"normalizar vacío", [&] { patrones.Normalizar(vacio); }, "no tiene multiplicadores"},
        {"normalizar área nula", [&] { patrones.Normalizar(nulo); }, "su área es nula"},
    };
    // After each rejection, the list size, the rows of usado and the zero row of nulo must be
    // unchanged. Five patterns are listed: the four created here plus one more already in the
    // list.
    for (const Caso& c : casos)
    {
        SCOPED_TRACE(c.nombre);
        EXPECT_THAT(c.orden, ThrowsMessage<TExcepcion>(HasSubstr(c.mensaje)));
        EXPECT_EQ(patrones.Lista().size(), 5u);
        EXPECT_EQ(patrones.Filas(usado).size(), 2u);
        EXPECT_EQ(patrones.Filas(usado)[0].second, "1.5");
        EXPECT_EQ(patrones.Filas(nulo)[1].second, "0");
    }

    // Asignar sets tanque on every node, N1 included, so no node uses usado any more and its
    // deletion below succeeds.
    EXPECT_EQ(patrones.Asignar(tanque), "El Patrón Del tanque se aplicó a todos los Nodos!");
    EXPECT_EQ(fachada.GetControlRed().GetRedActual().GetNodo("N2")->GetPatron(), tanque);
    patrones.Borrar(usado); // ya nadie lo usa
    EXPECT_EQ(patrones.Lista().size(), 4u);
}

// Crear A y B, borrar A y crear C: C no repite el ID de B, y tras guardar y
// abrir B y C conservan cada uno sus multiplicadores.
TEST_F(TEdicionTest, PatronNuevoTrasBorrarNoRepiteIDAlGuardar)
{
    // Checks that deleting A and then creating C does not give C the same ID as B, which would
    // merge their multipliers.
    const std::string a = patrones.Crear("A");
    const std::string b = patrones.Crear("B");
    patrones.Actualizar(b, {{"00:00", "2"}});
    patrones.Borrar(a);
    const std::string c = patrones.Crear("C");
    EXPECT_NE(c, b);
    patrones.Actualizar(c, {{"00:00", "3"}, {"12:00", "4"}});

    const std::string archivo = Carpeta() + "/red.vnt";
    // Save, clear the network, then load into the same façade.
    fachada.SaveToTextFile(archivo);
    fachada.NuevaRed();
    fachada.LoadFromTextFile(archivo);
    // A new editor over the reloaded network. Patterns are found by description, so the test does
    // not rely on their IDs.
    TEdicionPatrones leidos(fachada);
    const std::string b2 = fachada.GetControlRed().GetPatrones().IDPorDescripcion("B");
    const std::string c2 = fachada.GetControlRed().GetPatrones().IDPorDescripcion("C");
    ASSERT_FALSE(b2.empty());
    ASSERT_FALSE(c2.empty());
    EXPECT_EQ(leidos.Filas(b2), (std::vector<std::pair<std::string, std::string>>{{"00:00", "2"}}));
    EXPECT_EQ(leidos.Filas(c2),
              (std::vector<std::pair<std::string, std::string>>{{"00:00", "3"}, {"12:00", "4"}}));
}

// "Cargar" lee un archivo con CR LF y coma decimal; uno que repetiría una hora
// del patrón no cambia nada. "Salvar" escribe con CR LF y ".".
TEST_F(TEdicionTest, CargarYSalvarArchivoDePatron)
{
    const std::string id = patrones.Crear("Industrial");
    patrones.Actualizar(id, {{"00:00", "1"}});
    const std::string archivo = Carpeta() + "/patron.txt";
    // Binary mode keeps the CR LF as written. The "1,5" uses a decimal comma.
    std::ofstream(archivo, std::ios::binary) << "06:00\t1,5\r\n18:00\t0.5\r\n";
    // Cargar adds the file's rows to the existing 00:00 row, keeping hours in order.
    patrones.Cargar(id, archivo);
    EXPECT_EQ(patrones.Filas(id), (std::vector<std::pair<std::string, std::string>>{
                                      {"00:00", "1"}, {"06:00", "1.5"}, {"18:00", "0.5"}}));

    std::ofstream(archivo, std::ios::binary) << "12:00\t2\r\n18:00\t3\r\n";
    // 18:00 is already in the pattern, so the load is refused. Its 12:00 row is not added either,
    // which leaves three rows.
    EXPECT_THAT([&] { patrones.Cargar(id, archivo); },
                ThrowsMessage<TExcepcion>(StartsWith("[TForPatrones.Cargar]\nLa hora 18:00")));
    EXPECT_EQ(patrones.Filas(id).size(), 3u);

    const std::string salida = Carpeta() + "/salida.txt";
    patrones.Salvar(id, salida);
    std::ifstream leido(salida, std::ios::binary);
    std::stringstream texto;
    texto << leido.rdbuf();
    // Salvar writes tab-separated rows with CR LF and a decimal point.
    EXPECT_EQ(texto.str(), "00:00\t1\r\n06:00\t1.5\r\n18:00\t0.5\r\n");
}

// Una curva con una apertura mayor que 100 no se crea; una fila mala al
// guardar deja los puntos de antes; "CONSTANTE", compartida, no se cambia.
TEST_F(TEdicionTest, CurvasSeCompruebanAntesDeCambiar)
{
    EXPECT_THAT(
        [&] {
            // 120 in the opening column is over 100, so no curve is created and only CONSTANTE
            // remains.
            curvas.Crear("V1", {{"2.5", "50"}, {"0.3", "120"}});
        },
        ThrowsMessage<TExcepcion>("Los porcentajes de apertura deben ser menores de 100%"));
    EXPECT_EQ(curvas.Ids(), std::vector<std::string>{"CONSTANTE"});
    EXPECT_THAT([&] { curvas.Crear("", {}); },
                ThrowsMessage<TExcepcion>("Tiene que poner un ID a la curva."));

    // The row with an empty first cell is skipped, leaving two points. The first column is the
    // loss coefficient and the second is the opening percentage.
    EXPECT_EQ(curvas.Crear("V1", {{"2.5", "50"}, {"", "60"}, {"0.3", "100"}}),
              "La curva ha sido creada");
    const std::vector<TEdicionCurvas::TFila> puntos{{"2.5", "50"}, {"0.3", "100"}};
    EXPECT_EQ(curvas.Filas("V1"), puntos);
    // 75% lies halfway between 50% (2.5) and 100% (0.3): 2.5 + 0.5 × (0.3 − 2.5) = 1.4.
    EXPECT_DOUBLE_EQ(fachada.GetControlRed().GetCurva("V1").Interpolar(75), 1.4);

    struct Caso
    {
        std::vector<TEdicionCurvas::TFila> filas;
        const char* mensaje;
    };

    // A negative opening, a negative coefficient and a non-numeric cell, each reported with its
    // own message.
    const Caso casos[] = {
        {{{"1", "10"}, {"1", "-5"}}, "Los porcentajes de apertura deben ser mayores a 0%"},
        {{{"1", "10"}, {"-1", "20"}}, "Los coeficientes de pérdidas menores deben ser positivos"},
        {{{"1", "10"}, {"x", "20"}}, "Fila 2: "},
    };
    for (const Caso& c : casos)
    {
        EXPECT_THAT([&] { curvas.Guardar("V1", c.filas); },
                    ThrowsMessage<TExcepcion>(HasSubstr(c.mensaje)));
        // Each failed Guardar leaves the earlier points in place.
        EXPECT_EQ(curvas.Filas("V1"), puntos);
    }
    EXPECT_THAT([&] { curvas.Guardar("", {}); },
                ThrowsMessage<TExcepcion>("Debe seleccionar una curva"));
    EXPECT_THAT(
        [&] {
            // The shared CONSTANTE curve cannot be changed, and it keeps zero points.
            curvas.Guardar("CONSTANTE", {{"1", "10"}});
        },
        ThrowsMessage<TExcepcion>(HasSubstr("CONSTANTE")));
    EXPECT_EQ(TCurva::Constante().NumeroPuntos(), 0);
    // A valid Guardar replaces all the rows.
    EXPECT_EQ(curvas.Guardar("V1", {{"4", "0"}, {"1", "100"}}), "La curva V1 ha sido actualizada");
    EXPECT_EQ(curvas.Filas("V1"), (std::vector<TEdicionCurvas::TFila>{{"4", "0"}, {"1", "100"}}));
}

// Gravedad no positiva o temperatura fuera de rango: nada cambia. Los
// coeficientes de calidad se comprueban juntos.
TEST(TEdicionPropiedadesTest, PropiedadesSeCompruebanAntesDeCambiar)
{
    THidraulica h;
    TEdicionPropiedades e(h);
    h.SetGravedad(9.81);
    h.SetTemperatura(20);
    const double viscosidad = h.GetViscosidad();
    // Zero or negative gravity, a temperature of 101, and non-numeric gravity. In the 9.7/101 case
    // the gravity is valid, yet nothing changes, so both values are checked before either is set.
    for (const auto& [g, t] : {std::pair{"0", "25"}, {"-9.8", "25"}, {"9.7", "101"}, {"x", "25"}})
    {
        EXPECT_THROW(e.SetFisicas(g, t), TExcepcion) << g << " " << t;
        EXPECT_EQ(h.GetGravedad(), 9.81);
        EXPECT_EQ(h.GetTemperatura(), 20.0);
        EXPECT_EQ(h.GetViscosidad(), viscosidad);
    }
    EXPECT_THAT([&] { e.SetFisicas("0", "25"); },
                ThrowsMessage<TExcepcion>("La gravedad debe ser mayor que 0"));
    // A decimal comma is accepted, and Gravedad reports the value with a point. Going from 20 to
    // 30 degrees recomputes a lower viscosity.
    e.SetFisicas("9,7", "30");
    EXPECT_EQ(e.Gravedad(), "9.7");
    EXPECT_EQ(h.GetTemperatura(), 30.0);
    EXPECT_LT(h.GetViscosidad(), viscosidad);

    // Una viscosidad propia sigue si la temperatura no cambia.
    h.SetViscosidad(2e-6);
    // The temperature stays at 30, so the viscosity set by hand is kept.
    e.SetFisicas("9.81", "30");
    EXPECT_EQ(h.GetViscosidad(), 2e-6);

    // A zero first coefficient and a negative third one are each rejected. Difusividad still shows
    // its earlier value afterwards.
    EXPECT_THROW(e.SetCalidad("0", "0.5", "0.1"), TExcepcion);
    EXPECT_THROW(e.SetCalidad("1e-9", "0.5", "-0.1"), TExcepcion);
    EXPECT_EQ(e.Difusividad(), "1.26E-9");
    // A decimal comma and a Kw of 0 are both accepted.
    e.SetCalidad("2e-9", "0,3", "0");
    EXPECT_EQ(e.Difusividad(), "2E-9");
    EXPECT_EQ(e.Kb(), "0.3");
    EXPECT_EQ(e.Kw(), "0");
}
