// Banco de medida de las ventanas de la calibración manual sobre una cadena de
// 300 000 nudos y 300 000 tubos (Qt sin pantalla): abrir "Nuevo Grupo
// Enumerado" de tubos, "Invertir", crear el grupo con todos, abrir su edición
// (los miembros se buscan en un conjunto) y abrir "CALIBRA". Los tiempos son
// informativos: dependen de la carga.
//   bench_calibra [n]    (n nudos y n tubos; 300000 si no se da)

#include "Aplicacion/TControladora.h"
#include "Comun/TNotificador.h"
#include "Logica/ICalibra.h"
#include "Logica/TControlRed.h"
#include "Logica/TRed.h"
#include "Presentacion/Ventanas/TFORCalibra.h"
#include "Presentacion/Ventanas/TFORGrupoEnu.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
template <class F> double Segundos(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 300000;
    if (n < 2)
    {
        std::fprintf(stderr, "n debe ser al menos 2\n");
        return 2;
    }
    TNotificadorRegistro avisos;
    const TNotificadorTemporal guarda(avisos);
    TControladoresPropios propios;
    TControladora c(propios.Referencias());
    c.NuevaRed();
    TRed& r = c.GetControlRed().GetRed("0");
    const double tRed = Segundos(
        [&]
        {
            r.AddEmbalse("R", 0, 0, 0, 100);
            std::string anterior = "R";
            for (int i = 1; i <= n; ++i)
            {
                const std::string id = "N" + std::to_string(i);
                r.AddNodo(id, 10.0 * i, 0, 0, 0.0001);
                r.AddTubo("T" + std::to_string(i), anterior, id, 0.2, 100, 1e-4, 0);
                anterior = id;
            }
        });
    std::printf("red: %d nudos y %d tubos en %.2f s\n", n, n, tRed);

    TPreguntasFijas preguntas;
    std::string grupo;
    {
        std::unique_ptr<TFORNuevoGrupoEnu> v;
        const double abrir = Segundos(
            [&]
            {
                v = std::make_unique<TFORNuevoGrupoEnu>(c);
                v->GetTipo()->setCurrentText("TUBO");
            });
        const double invertir = Segundos([&] { v->GetBoton("Invertir")->click(); });
        grupo = v->GetID()->text().toStdString();
        const double crear = Segundos([&] { v->Confirmar(); });
        std::printf("Nuevo Grupo Enumerado: listar %d tubos %.3f s, Invertir %.3f s, Crear %.3f s "
                    "(%zu miembros)\n",
                    v->GetModelo().GetMarcas().Count(), abrir, invertir, crear,
                    c.GetCalibra().GetElementosGrupo("0", grupo).size());
    }
    {
        std::unique_ptr<TFOREditarGrupoEnu> v;
        const double abrir = Segundos([&] { v = std::make_unique<TFOREditarGrupoEnu>(c, grupo); });
        std::printf("Editar Grupo Enumerado: abrir con %d marcados %.3f s\n",
                    v->GetModelo().GetMarcas().GetNumMarcados(), abrir);
    }
    {
        std::unique_ptr<TFORCalibra> v;
        const double abrir = Segundos([&] { v = std::make_unique<TFORCalibra>(c, preguntas); });
        std::printf("CALIBRA: abrir %.3f s\n", abrir);
    }
    for (const auto& m : avisos.Mensajes())
    {
        std::fprintf(stderr, "%s\n", m.texto.c_str());
    }
    return avisos.Mensajes().empty() ? 0 : 1;
}
