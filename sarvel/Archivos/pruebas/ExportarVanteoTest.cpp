// La red que Sarvel exporta "a Vanteo" del proyecto de tres submódulos
// (pruebas/datos/tres-submodulos.vnt, que ArchivosTest comprueba byte a byte
// contra la exportación, con las cotas piezométricas y caudales de Sarvel en
// tres-submodulos-resultados.txt) se abre con el lector de red de Vanteo y se
// resuelve allí con los mismos resultados.
#include "Aplicacion/TControladora.h"
#include "Comun/TNotificador.h"
#include "Logica/TControlRed.h"
#include "Logica/TNodo.h"
#include "Logica/TRed.h"
#include "Logica/TTubo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

namespace
{
std::map<std::string, double> LeerResultados(const std::string& ruta)
{
    std::map<std::string, double> valores;
    std::ifstream f(ruta);
    std::string id;
    double v = 0.0;
    while (f >> id >> v)
        valores[id] = v;
    return valores;
}
} // namespace

TEST(ExportarVanteoTest, LaRedExportadaSeResuelveEnVanteo)
{
    const auto sarvel = LeerResultados(DATOS_PRUEBA "/tres-submodulos-resultados.txt");
    ASSERT_EQ(sarvel.size(), 9u); // 3 submódulos y 6 tubos

    TNotificadorRegistro avisos;
    const TNotificadorTemporal instalado(avisos);
    TControladoresPropios propios;
    TControladora f(propios.Referencias());
    f.LoadFromTextFile(DATOS_PRUEBA "/tres-submodulos.vnt");
    f.SetEcuacionFriccion("DARCY-WEISSBACH");
    f.CalcularEstatico();
    const TRed& red = f.GetControlRed().GetRedActual();
    EXPECT_EQ(red.GetCountTubos(), 6);
    for (const auto& [id, valor] : sarvel)
    {
        SCOPED_TRACE(id);
        if (id.front() == 'S')
        {
            const TNodo* s = red.GetNodo(id);
            ASSERT_NE(s, nullptr);
            // Las dos fricciones son de Colebrook; difieren en la viscosidad
            // del agua y en g: centímetros.
            EXPECT_NEAR(s->GetLGH(), valor, 0.05);
        }
        else
        {
            const TTubo* t = red.GetTubo(id);
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(std::fabs(t->GetCaudal()) * 1000.0, valor, 1e-4); // L/s
        }
    }
}
