// "DISENO_AG" y "SET_OPCIONES_AG" en guiones de verdad, a través del programa
// vanteo, en una carpeta temporal; el registro se lee de ../MCL_LOG.txt.
#include "Comandos/pruebas/GuionPrueba.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/NumeroTexto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Builds on TGuionPrueba's raiz folder: the log is read from raiz/MCL_LOG.txt and reports from
// files under it.
class GuionDisenoGeneticoTest : public TGuionPrueba
{
protected:
    // Lines are joined with "\n", so expectations can span the lines of one multi-line log entry.
    // The result is also printed when an assertion fails.
    std::string Log() const
    {
        std::string t;
        for (const std::string& linea : LeerLineasTexto((raiz / "MCL_LOG.txt").string()))
        {
            t += linea + "\n";
        }
        return t;
    }

    std::vector<double> Valores(const std::string& relativo) const
    {
        std::vector<double> v;
        for (const std::string& linea : LeerLineasTexto((raiz / relativo).string()))
        {
            // The value after the first tab is parsed. With no tab, npos + 1 wraps to 0 and the
            // whole line is parsed.
            v.push_back(LeerNumero(linea.substr(linea.find('\t') + 1)));
        }
        return v;
    }
};

// Embalse de 80 m y un árbol de tres nudos a 10 m con 10 L/s cada uno.
const std::vector<std::string> kRed = {
    "SET_UNIDAD\tNODO\tDEMANDA_BASE\tLps",
    "SET_UNIDAD\tTUBO\tDIAMETRO\tMetros",
    "SET_UNIDAD\tNODO\tPRESION\tM.C.A.",
    "ADD_EMBALSE\tE",
    "ADD_NODO\tN1",
    "ADD_NODO\tN2",
    "ADD_NODO\tN3",
    "ADD_TUBO\tT1\tE\tN1",
    "ADD_TUBO\tT2\tN1\tN2",
    "ADD_TUBO\tT3\tN1\tN3",
    "UPDATE_EMBALSE\tE\t0\t0\t0\t80\t0",
    "UPDATE_NODO\tN1\t500\t0\t10\t10",
    "UPDATE_NODO\tN2\t900\t0\t10\t10",
    "UPDATE_NODO\tN3\t500\t300\t10\t10",
    "UPDATE_TUBO\tT1\tE\tN1\t0.3048\t500\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT2\tN1\tN2\t0.3048\t400\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT3\tN1\tN3\t0.3048\t300\t0.1\t0\tABIERTO",
    "SET_PRESMIN_DISENO\t30",
};
} // namespace

// Sola, la orden corre 100 generaciones de 50 con "EPANET" y el guion se queda
// con el diseño aplicado: diámetros de la lista y presión de diseño.
TEST_F(GuionDisenoGeneticoTest, DisenoAGSoloConLosValoresDeOmision)
{
    // A bare "DISENO_AG" has one field, so the parser pads it with seven blank arguments before
    // the command runs.
    auto lineas = kRed;
    lineas.insert(lineas.end(), {"DISENO_AG", "REPORT\tdiam.txt\tTUBO\tDIAMETRO",
                                 "REPORT\tpres.txt\tNODO\tPRESION"});
    EXPECT_EQ(Ejecutar(lineas), 0) << Log();
    const std::string log = Log();
    // The calculation summary travels as a collected message inside the DISENO_AG log entry.
    EXPECT_THAT(log, HasSubstr("Número de Simulaciones Hidráulicas = 21501\nTiempo de Cálculo = "));
    EXPECT_THAT(log, HasSubstr("Diseño genético aplicado: rango "));
    // Every node pressure in the report must meet the 30 set by SET_PRESMIN_DISENO in kRed.
    for (double p : Valores("run/pres.txt"))
    {
        EXPECT_GE(p, 30.0);
    }
    for (double d : Valores("run/diam.txt"))
    {
        // The 1e-9 slack absorbs the rounding of the printed diameter.
        EXPECT_LE(d, 0.3556 + 1e-9);
    }
}

TEST_F(GuionDisenoGeneticoTest, ArgumentosBanderasYOpciones)
{
    auto lineas = kRed;
    // SET_OPCIONES_AG has no padding rule, so its one-argument form reaches the command short.
    // "DISENO_AG\t10\t1" has three fields, which matches no rule, so it stays at two arguments.
    lineas.insert(lineas.end(),
                  {"SET_OPCIONES_AG\tNINGUNO\t5", "SET_OPCIONES_AG\tSPARSE_SOLVER\t-3",
                   "SET_OPCIONES_AG\tSPARSE_SOLVER", "SET_OPCIONES_AG\tSPARSE_SOLVER\t5",
                   "DISENO_AG\t10\t1\t0.05\t100\tfalso\tOTRA\t6",
                   "DISENO_AG\t9\t1\t0.05\t100\tVERDADERO\tVERDADERO\t6", "DISENO_AG\t10\t1",
                   "DISENO_AG\t10\t0\t0.05\t100\tVERDADERO\tVERDADERO\t6"});
    // The result is 1 because several of these lines fail, while the rest of the script still
    // runs.
    EXPECT_EQ(Ejecutar(lineas), 1);
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("*ERROR en <SET_OPCIONES_AG\tNINGUNO\t5> -> \"[TControladora."
                               "SetOpcionesDisenoGenetico]:\nNINGUNO NO es un identificador de "
                               "Calculadora Hidráulica Válida\""));
    EXPECT_THAT(log, HasSubstr("La semilla debe ser un número entero mayor o igual a 0 ('-3')"));
    EXPECT_THAT(log, HasSubstr("El comando SET_OPCIONES_AG espera 2 argumentos y recibió 1"));
    // The valid SET_OPCIONES_AG entry ends right after its text: it has no error and no messages.
    EXPECT_THAT(log, HasSubstr(" - SET_OPCIONES_AG\tSPARSE_SOLVER\t5\n"));
    // Población 10, una generación: 10 + 20 + (19 + … + 10) + 1.
    EXPECT_THAT(log, HasSubstr(" - DISENO_AG\t10\t1\t0.05\t100\tfalso\tOTRA\t6 -> \"Número de "
                               "Simulaciones Hidráulicas = 176\nTiempo de Cálculo = "));
    EXPECT_THAT(log, HasSubstr("La población debe ser mayor o igual a 10\""));
    // This count confirms that three-field DISENO_AG lines get no padding, unlike the bare form.
    EXPECT_THAT(log, HasSubstr("El comando DISENO_AG espera 7 argumentos y recibió 2"));
    EXPECT_THAT(log, HasSubstr("El número de generaciones debe ser mayor o igual a 1\""));
}
