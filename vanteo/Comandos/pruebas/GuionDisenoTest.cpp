// Las órdenes del diseño de diámetros en guiones de verdad, a través del
// programa vanteo, en una carpeta temporal; el registro se lee de ../MCL_LOG.txt.
#include "Comandos/pruebas/GuionPrueba.h"
#include "Comun/ArchivoTexto.h"
#include "Comun/NumeroTexto.h"
#include "Comun/pruebas/RedesPublicas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace
{
// Adds helpers that write input files and read report values relative to the fixture's raiz
// folder.
class GuionDisenoTest : public TGuionPrueba
{
protected:
    void Escribir(const std::string& relativo, const std::vector<std::string>& lineas) const
    {
        EscribirLineasTexto((raiz / relativo).string(), lineas);
    }

    // Valores de un informe (ID, tabulador, valor).
    std::vector<double> Valores(const std::string& relativo) const
    {
        std::vector<double> v;
        for (const std::string& linea : Leer(relativo))
        {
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
    "UPDATE_TUBO\tT1\tE\tN1\t0.1\t500\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT2\tN1\tN2\t0.1\t400\t0.1\t0\tABIERTO",
    "UPDATE_TUBO\tT3\tN1\tN3\t0.1\t300\t0.1\t0\tABIERTO",
};
} // namespace

TEST_F(GuionDisenoTest, AjustesDeLaSuperficieYCuentasDeArgumentos)
{
    // "SET_PARAMETROS_SOP\tSENO" has two fields and is padded with one blank, so SENO reaches the
    // command and fails there. The bare form has one field, gets no padding and fails the count
    // check with 0 arguments.
    EXPECT_EQ(Ejecutar({"SET_PARAMETROS_SOP\tSENO", "SET_PARAMETROS_SOP\tLINEAL",
                        "SET_PARAMETROS_SOP\tCUADRATICA\t0.2", "SET_PARAMETROS_SOP",
                        "SET_COEF_COSTO\t0.02", "SET_PRESMIN_DISENO\tx", "DISENO_SOP\t1"}),
              1);
    const auto log = Leer("MCL_LOG.txt");
    // There are nine lines for seven orders because the first entry's message spans three lines.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_THAT(log[0], HasSubstr("*ERROR en <SET_PARAMETROS_SOP\tSENO> -> \"[TEcuacion2DFactory."
                                  "GetEcuacion2D]"));
    EXPECT_EQ(log[1], "SENO no es ID valido de Ecuacion");
    EXPECT_THAT(log[2], testing::StartsWith("NumEcuaciones = 6"));
    // LINEAL is padded to two arguments and succeeds. Its entry ends with the line text, since no
    // error or message follows.
    EXPECT_THAT(log[3], EndsWith(" - SET_PARAMETROS_SOP\tLINEAL"));
    EXPECT_THAT(log[4], EndsWith(" - SET_PARAMETROS_SOP\tCUADRATICA\t0.2"));
    EXPECT_THAT(log[5], HasSubstr("El comando SET_PARAMETROS_SOP espera 2 argumentos y recibió 0"));
    EXPECT_THAT(log[6], HasSubstr("El comando SET_COEF_COSTO espera 2 argumentos y recibió 1"));
    EXPECT_THAT(log[7], HasSubstr("*ERROR en <SET_PRESMIN_DISENO\tx>"));
    EXPECT_THAT(log[8], HasSubstr("El comando DISENO_SOP espera 0 argumentos y recibió 1"));
}

// Una lista de diámetros desordenada y con coma decimal sirve; una línea que no
// es un número deja la lista como estaba.
TEST_F(GuionDisenoTest, DiametrosDeUnArchivoYDisenoPorPresion)
{
    // The script names resolve under run/, where these files and the reports live.
    Escribir("run/diametros.txt", {"0.3", "0,2", "0.1"});
    Escribir("run/malos.txt", {"0.15", "abc"});
    auto lineas = kRed;
    lineas.insert(lineas.end(), {"SET_DIAMETROS\tdiametros.txt", "SET_DIAMETROS\tmalos.txt",
                                 "SET_PRESMIN_DISENO\t30", "DISENO_PR_AUMENTAR",
                                 "REPORT\tdiam.txt\tTUBO\tDIAMETRO", "DISENO_PR_DISMINUIR",
                                 "HIDRA_EST", "REPORT\tpres.txt\tNODO\tPRESION"});
    // The result is 1 only because the malos.txt line fails; every other order succeeds.
    EXPECT_EQ(Ejecutar(lineas), 1);
    std::string log;
    for (const std::string& linea : Leer("MCL_LOG.txt"))
    {
        log += linea + "\n";
    }
    EXPECT_THAT(log, HasSubstr(" - SET_DIAMETROS\tdiametros.txt\n"));
    EXPECT_THAT(log, HasSubstr("*ERROR en <SET_DIAMETROS\tmalos.txt> -> \"[TControlDiseno."
                               "CargarDiametros]:\nLa línea 2 de malos.txt ('abc') no es un "
                               "número válido"));
    EXPECT_THAT(log, HasSubstr(" - DISENO_PR_AUMENTAR\n"));
    EXPECT_THAT(log, HasSubstr(" - DISENO_PR_DISMINUIR\n"));
    for (double d : Valores("run/diam.txt"))
    {
        // No 0.15 from malos.txt appears, which confirms that the failed load left the first list
        // in place.
        EXPECT_TRUE(d == 0.1 || d == 0.2 || d == 0.3) << d;
    }
    for (double p : Valores("run/pres.txt"))
    {
        EXPECT_GE(p, 30.0);
    }
}

// El diseño de Hanói de principio a fin con las órdenes de un guion.
TEST_F(GuionDisenoTest, DisenoRapidoDeHanoi)
{
    // The test is skipped when the public example networks are not available.
    SALTAR_SIN_REDES_PUBLICAS();
    const double kHanoi[] = {0.3048, 0.4064, 0.508, 0.6096, 0.762, 1.016};
    Escribir("run/hanoi.txt", {"0.3048", "0.4064", "0.508", "0.6096", "0.762", "1.016"});
    std::vector<std::string> lineas = {"IMPORTAR\tINP\t" + CarpetaRedesPublicas() + "/Hanoi.inp",
                                       "SET_UNIDAD\tTUBO\tDIAMETRO\tMetros",
                                       "SET_UNIDAD\tUNION\tZ\tMetros",
                                       "SET_UNIDAD\tNODO\tPRESION\tM.C.A."};
    // This adds 31 elevation updates, for IDs 2 through 32, which matches the 31 pressures checked
    // below.
    for (int i = 2; i <= 32; ++i)
    {
        lineas.push_back("UPDATE\tNODO\tZ\t" + std::to_string(i) + "\t0");
    }
    lineas.insert(lineas.end(), {"SET_ECUACION_FRICC\tHAZEN-WILLIAMS", "SET_DIAMETROS\thanoi.txt",
                                 "SET_COEF_COSTO\t0.0085929465\t1.5", "SET_PRESMIN_DISENO\t30",
                                 "DISENO_RAPIDO", "HIDRA_EST", "REPORT\tdiam.txt\tTUBO\tDIAMETRO",
                                 "REPORT\tpres.txt\tNODO\tPRESION"});
    // On failure, only the last log line is printed.
    EXPECT_EQ(Ejecutar(lineas), 0) << Leer("MCL_LOG.txt").back();
    const auto diametros = Valores("run/diam.txt");
    // The Hanoi network yields 34 pipe diameters in the report.
    EXPECT_EQ(diametros.size(), 34u);
    // The 6e-4 tolerance covers the up to 5e-4 lost when a diameter is printed with three
    // decimals. For example, 0.4064 prints as 0.406, a difference of 4e-4.
    for (double d : diametros)
    {
        // Tres decimales en el informe.
        EXPECT_TRUE(std::any_of(std::begin(kHanoi), std::end(kHanoi),
                                [d](double h) { return std::fabs(h - d) < 6e-4; }))
            << d;
    }
    const auto presiones = Valores("run/pres.txt");
    ASSERT_EQ(presiones.size(), 31u);
    // The smallest reported pressure must still meet the design minimum of 30.
    EXPECT_GE(*std::min_element(presiones.begin(), presiones.end()), 30.0);
}
