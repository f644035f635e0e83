// La ventana principal con una red grande (Qt sin pantalla), como la usa
// quien abre, cierra y calcula:
//  - abrir la red y "Nuevo" cinco veces: memoria residente al empezar, tras
//    cada apertura y tras cada "Nuevo" (la quinta apertura debe quedar a menos
//    del 10 % de la primera, y "Nuevo" a menos de 100 MB del comienzo);
//  - "Calcular" en estado estable: la espera más larga del bucle de eventos de
//    la ventana durante el cálculo, y cuánto tarda en volver tras "Cancelar"
//    comparado con lo que dura una iteración del cálculo.
//
//   bench_memoria_ventana [nudos]   (300000 por omisión; mallas de 500 filas)
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TPreguntas.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "bench/Medidas.h"
#include "bench/RedGenerada.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
class TSinPreguntas : public TPreguntas
{
public:
    std::optional<std::string> ArchivoAbrir(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<std::string> ArchivoGuardar(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    std::optional<int> Elegir(const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }

    std::optional<std::string> Texto(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

    bool Confirmar(const std::string&, const std::string&) override { return true; }

    std::optional<bool> SiNoCancelar(const std::string&, const std::string&) override
    {
        return false;
    }
};

// Cuenta la espera más larga entre dos vueltas del bucle de eventos mientras vive.
class TEsperaBucle
{
public:
    TEsperaBucle()
    {
        reloj.start();
        QObject::connect(&tic, &QTimer::timeout,
                         [this] { maxima = std::max(maxima, reloj.restart()); });
        tic.start(1);
    }

    qint64 Maxima() const { return maxima; }

private:
    QTimer tic;
    QElapsedTimer reloj;
    qint64 maxima = 0;
};

void Procesar()
{
    for (int i = 0; i < 5; ++i)
    {
        QApplication::processEvents();
    }
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication aplicacion(argc, argv);
    const int nudos = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 300000;
    constexpr int filas = 500;
    const int columnas = std::max(2, nudos / filas);
    const std::string archivo =
        (std::filesystem::temp_directory_path() / "vanteo_bench_memoria_ventana.vnt").string();
    {
        TDocumentoRed documento;
        bench::Generar(documento, filas, columnas);
        // El tanque de la malla sin geometría no se calcula: un cilindro.
        documento.red->GetTanque("K1")->SetGeometria(
            std::make_unique<TGeometriaCilindro>("K1", 10.0, 5.0));
        TDao().SaveToTextFile(archivo, documento.Contenido());
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado(mensajes);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    TSinPreguntas preguntas;
    TFORMenu ventana(gui, &preguntas);
    ventana.resize(1000, 700);
    ventana.show();
    Procesar();

    const long inicio = bench::MemoriaActualMB();
    std::printf("Red de %d x %d uniones (%s)\n", filas, columnas, archivo.c_str());
    std::printf("Memoria residente al empezar: %ld MB\n", inicio);
    long primera = 0;
    long ultima = 0;
    long nuevoMax = 0;
    for (int vez = 1; vez <= 5; ++vez)
    {
        const auto t0 = bench::Reloj::now();
        ventana.AbrirArchivo(archivo);
        Procesar();
        const double abrir = bench::Segundos(t0);
        ultima = bench::MemoriaActualMB();
        const int abiertos = gui.GetRed().GetCountNodos();
        if (vez == 1)
        {
            primera = ultima;
        }
        ventana.Accion("BtnNuevo")->trigger();
        Procesar();
        const long nuevo = bench::MemoriaActualMB();
        nuevoMax = std::max(nuevoMax, nuevo);
        std::printf("  vez %d: abierta %ld MB (%.1f s, %d nudos), tras \"Nuevo\" %ld MB\n", vez,
                    ultima, abrir, abiertos, nuevo);
    }
    std::printf("Quinta apertura / primera: %.3f (objetivo <= 1.10)\n",
                double(ultima) / double(std::max(1L, primera)));
    std::printf("\"Nuevo\" sobre el comienzo, peor vez: %ld MB (objetivo < 100 MB)\n",
                nuevoMax - inicio);

    // Cálculo en estado estable desde el botón, entero y cancelado.
    ventana.AbrirArchivo(archivo);
    Procesar();
    QAction* calcular = ventana.Accion("BtnHidraulica");
    double segundos = 0.0;
    qint64 espera = 0;
    {
        const TEsperaBucle bucle;
        const auto t0 = bench::Reloj::now();
        calcular->trigger();
        segundos = bench::Segundos(t0);
        espera = bucle.Maxima();
    }
    const std::string resultado =
        mensajes.Mensajes().empty() ? "" : mensajes.Mensajes().back().texto;
    std::printf("Cálculo estable: %.2f s; espera más larga del bucle de eventos: %lld ms\n",
                segundos, static_cast<long long>(espera));
    std::printf("  mensaje: %s\n", resultado.substr(0, resultado.find('\n', 40)).c_str());

    QElapsedTimer desdeCancelar;
    const int esperarAntes = static_cast<int>(std::clamp(segundos * 400.0, 50.0, 5000.0));
    QTimer::singleShot(esperarAntes,
                       [&]
                       {
                           if (auto* d = ventana.findChild<QProgressDialog*>())
                           {
                               desdeCancelar.start();
                               d->findChild<QPushButton*>()->click();
                           }
                       });
    calcular->trigger();
    const qint64 vuelta = desdeCancelar.isValid() ? desdeCancelar.elapsed() : -1;
    const std::string cancelado =
        mensajes.Mensajes().empty() ? "" : mensajes.Mensajes().back().texto;
    std::printf("Cancelar a los %d ms: vuelve en %lld ms (\"%s\"); el cálculo entero dura %.0f "
                "ms\n",
                esperarAntes, static_cast<long long>(vuelta), cancelado.c_str(), segundos * 1000.0);
    std::filesystem::remove(archivo);
    return 0;
}
