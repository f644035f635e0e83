// La ventana principal con una red grande (Qt sin pantalla), como la usa
// quien abre, cierra y calcula:
//  - "memoria": abrir la red generada de los bancos de archivos (válvulas,
//    bomba, tanque, patrones, vértices y marcas) y "Nuevo" cinco veces: memoria
//    residente al empezar, tras cada apertura y tras cada "Nuevo" (la quinta
//    apertura debe quedar a menos del 10 % de la primera, y "Nuevo" a menos de
//    100 MB del comienzo), y lo que el montón tiene aún en uso;
//  - "calculo": "Calcular" en estado estable sobre la rejilla de los bancos del
//    cálculo (la de bench_gradiente): la espera más larga del bucle de eventos
//    de la ventana mientras calcula (un reloj de 10 ms que anota el mayor
//    intervalo entre dos vueltas), lo que la ventana queda ocupada antes y
//    después, y cuánto tarda en volver tras "Cancelar" comparado con lo que
//    dura una pasada del cálculo.
//
//   bench_memoria_ventana [memoria|calculo]... [nudos]
//   (las dos partes y 300000 nudos por omisión; mallas de 500 filas)
#include "Aplicacion/TControladora.h"
#include "Comandos/TGeneradorIDs.h"
#include "Comun/TNotificador.h"
#include "Logica/TGeometriaTanque.h"
#include "Logica/TRed.h"
#include "Logica/TTanque.h"
#include "Persistencia/TDao.h"
#include "Persistencia/TDocumentoRed.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/Ventanas/TFORMenu.h"
#include "Presentacion/pruebas/TPreguntasFijas.h"
#include "bench/Medidas.h"
#include "bench/RedGenerada.h"
#include "bench/Rejilla.h"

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
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// Las vueltas del bucle de eventos de la ventana mientras vive: un reloj de
// 10 ms anota cuándo corre. El intervalo más largo entre dos vueltas es lo más
// que la ventana tardó en atender un clic (más los 10 ms del reloj).
class TVueltasBucle
{
public:
    TVueltasBucle()
    {
        desde.start();
        QObject::connect(&tic, &QTimer::timeout, &tic,
                         [this]
                         {
                             const qint64 ahora = desde.elapsed();
                             if (vueltas == 0)
                             {
                                 primera = ahora;
                             }
                             else
                             {
                                 maxima = std::max(maxima, ahora - ultima);
                             }
                             ultima = ahora;
                             ++vueltas;
                         });
        tic.start(10);
    }

    // Intervalo más largo entre dos vueltas, ms.
    qint64 Maxima() const { return maxima; }

    // De la creación a la primera vuelta y de la última a ahora, ms.
    qint64 HastaPrimera() const { return vueltas == 0 ? desde.elapsed() : primera; }

    qint64 DesdeUltima() const { return desde.elapsed() - (vueltas == 0 ? 0 : ultima); }

    qint64 Transcurrido() const { return desde.elapsed(); }

    int Vueltas() const { return vueltas; }

private:
    QTimer tic;
    QElapsedTimer desde;
    qint64 primera = 0;
    qint64 ultima = 0;
    qint64 maxima = 0;
    int vueltas = 0;
};

void Procesar()
{
    for (int i = 0; i < 5; ++i)
    {
        QApplication::processEvents();
    }
}

// Lo que el montón tiene en uso (bloques vivos, incluidos los de mmap), MB.
long MontonEnUsoMB()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / (1024 * 1024));
#else
    return -1;
#endif
}

std::string UltimoMensaje(const TNotificadorRegistro& mensajes)
{
    return mensajes.Mensajes().empty() ? "" : mensajes.Mensajes().back().texto;
}

// Un número tras "etiqueta" en el texto (0 si no está).
long Cifra(const std::string& texto, const std::string& etiqueta)
{
    const std::size_t p = texto.find(etiqueta);
    return p == std::string::npos ? 0 : std::atol(texto.c_str() + p + etiqueta.size());
}

// La rejilla de bench/Rejilla.h como archivo de red, con los nudos a 100 m
// unos de otros en el mapa.
void GuardarRejilla(const bench::TTamano& t, const std::string& archivo)
{
    TDocumentoRed documento;
    TRed& r = *documento.red;
    int tubos = 0;
    bench::RecorrerRejilla(
        t, 0.0,
        [&](const std::string& id, int f, int c)
        { r.AddNodo(id, 100.0 * c, 100.0 * f, 0.0, bench::kDemandaRejilla); },
        [&](const std::string& id, double carga, int nudo)
        {
            r.AddEmbalse(id, 100.0 * (nudo % t.columnas) + 30.0, 100.0 * (nudo / t.columnas) + 30.0,
                         0.0, carga);
        },
        [&](const std::string& a, const std::string& b, double d, int, int)
        {
            r.AddTubo("T" + std::to_string(tubos++), a, b, d, bench::kLongitudRejilla,
                      bench::kRugosidadRejilla, 0.0);
        });
    TDao().SaveToTextFile(archivo, documento.Contenido());
}

// La red generada de los bancos de archivos (bench/RedGenerada.h) como archivo de red.
void GuardarRedGenerada(int filas, int columnas, const std::string& archivo)
{
    TDocumentoRed documento;
    bench::Generar(documento, filas, columnas);
    // El tanque de la malla sin geometría no se calcula: un cilindro.
    documento.red->GetTanque("K1")->SetGeometria(
        std::make_unique<TGeometriaCilindro>("K1", 10.0, 5.0));
    TDao().SaveToTextFile(archivo, documento.Contenido());
}

void Memoria(TFORMenu& ventana, const TControlGUI& gui, const std::string& archivo)
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const long inicio = bench::MemoriaActualMB();
    std::printf("-- Memoria: abrir y \"Nuevo\" con %s\n", archivo.c_str());
    std::printf("Memoria residente al empezar: %ld MB (montón en uso %ld MB)\n", inicio,
                MontonEnUsoMB());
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
        std::printf("  vez %d: abierta %ld MB (%.1f s, %d nudos), tras \"Nuevo\" %ld MB (montón "
                    "en uso %ld MB)\n",
                    vez, ultima, abrir, abiertos, nuevo, MontonEnUsoMB());
    }
    std::printf("Quinta apertura / primera: %.3f (objetivo <= 1.10)\n",
                double(ultima) / double(std::max(1L, primera)));
    std::printf("\"Nuevo\" sobre el comienzo, peor vez: %ld MB (objetivo < 100 MB)\n",
                nuevoMax - inicio);
}

void Calculo(TFORMenu& ventana, const TNotificadorRegistro& mensajes, const std::string& archivo)
{
    std::printf("-- Cálculo desde la ventana con %s\n", archivo.c_str());
    ventana.AbrirArchivo(archivo);
    Procesar();
    QAction* calcular = ventana.Accion("BtnHidraulica");

    // Un cálculo entero.
    double segundos = 0.0;
    qint64 espera = 0;
    qint64 antes = 0;
    qint64 despues = 0;
    int vueltas = 0;
    {
        const TVueltasBucle bucle;
        const auto t0 = bench::Reloj::now();
        calcular->trigger();
        segundos = bench::Segundos(t0);
        espera = bucle.Maxima();
        antes = bucle.HastaPrimera();
        despues = bucle.DesdeUltima();
        vueltas = bucle.Vueltas();
    }
    const std::string resultado = UltimoMensaje(mensajes);
    const long pasadas = Cifra(resultado, "Iteraciones = ");
    const long ms = Cifra(resultado, "Tiempo de Cálculo = ");
    std::printf("Cálculo estable: %.2f s en la ventana, %ld ms de cálculo, %ld pasadas (%.0f ms "
                "por pasada, preparación incluida)\n",
                segundos, ms, pasadas, pasadas > 0 ? double(ms) / double(pasadas) : 0.0);
    std::printf("  mensaje: %s\n", resultado.substr(0, resultado.find('\n')).c_str());
    std::printf("  bucle de eventos (reloj de 10 ms, %d vueltas): intervalo más largo mientras "
                "calcula %lld ms; ocupada antes de la primera vuelta %lld ms, tras la última "
                "(resultados y mapa) %lld ms\n",
                vueltas, static_cast<long long>(espera), static_cast<long long>(antes),
                static_cast<long long>(despues));

    // El mismo cálculo cancelado a media marcha con el botón "Cancelar". La
    // corrida acaba cuando el bucle de la ventana de progreso deja de dar
    // vueltas (lo mira cada 30 ms); lo que sigue es la ventana poniendo los
    // resultados de antes y el mapa.
    const int esperarAntes = static_cast<int>(std::clamp(segundos * 500.0, 50.0, 10000.0));
    qint64 clic = -1;
    qint64 finCorrida = -1;
    qint64 finVentana = -1;
    {
        const TVueltasBucle bucle;
        QTimer::singleShot(esperarAntes,
                           [&]
                           {
                               if (auto* d = ventana.findChild<QProgressDialog*>())
                               {
                                   clic = bucle.Transcurrido();
                                   d->findChild<QPushButton*>()->click();
                               }
                           });
        calcular->trigger();
        finVentana = bucle.Transcurrido();
        finCorrida = finVentana - bucle.DesdeUltima();
    }
    const double porPasada = pasadas > 0 ? double(ms) / double(pasadas) : 0.0;
    if (clic < 0)
    {
        std::printf("Cancelar a los %d ms: el cálculo ya había terminado\n", esperarAntes);
    }
    else
    {
        std::printf("Cancelar a los %d ms (\"%s\"): la corrida acaba %lld ms después del clic y la "
                    "ventana vuelve a los %lld ms; una pasada dura unos %.0f ms\n",
                    esperarAntes, UltimoMensaje(mensajes).c_str(),
                    static_cast<long long>(finCorrida - clic),
                    static_cast<long long>(finVentana - clic), porPasada);
    }

    // Lo que queda del cálculo tras cerrar la red.
    const long conResultados = bench::MemoriaActualMB();
    ventana.Accion("BtnNuevo")->trigger();
    Procesar();
    std::printf("Memoria residente con la red calculada %ld MB; tras \"Nuevo\" %ld MB (montón en "
                "uso %ld MB)\n",
                conResultados, bench::MemoriaActualMB(), MontonEnUsoMB());
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication aplicacion(argc, argv);
    std::vector<std::string> partes;
    int nudos = 300000;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "memoria" || a == "calculo")
        {
            partes.push_back(a);
        }
        else
        {
            nudos = std::max(1000, std::atoi(argv[i]));
        }
    }
    const auto pedida = [&partes](const std::string& parte)
    {
        return partes.empty() || std::find(partes.begin(), partes.end(), parte) != partes.end();
    };
    constexpr int filas = 500;
    const int columnas = std::max(2, nudos / filas);
    // Los archivos se escriben antes de crear la ventana: la memoria del
    // comienzo es la de la ventana vacía.
    const auto temporal = std::filesystem::temp_directory_path();
    const std::string redGenerada = (temporal / "vanteo_bench_memoria_ventana.vnt").string();
    const std::string rejilla = (temporal / "vanteo_bench_calculo_ventana.vnt").string();
    if (pedida("memoria"))
    {
        GuardarRedGenerada(filas, columnas, redGenerada);
        std::printf("Red generada de %d x %d uniones: %s\n", filas, columnas, redGenerada.c_str());
    }
    if (pedida("calculo"))
    {
        GuardarRejilla({filas, columnas}, rejilla);
        std::printf("Rejilla de los bancos del cálculo de %d x %d nudos: %s\n", filas, columnas,
                    rejilla.c_str());
    }

    TNotificadorRegistro mensajes;
    TNotificadorTemporal instalado(mensajes);
    TControladoresPropios propios;
    TControladora fachada(propios.Referencias());
    fachada.SetCalculadorHidraulico("SPARSE_SOLVER");
    fachada.SetEcuacionFriccion("DARCY-WEISSBACH");
    TGeneradorIDs ids;
    TControlGUI gui(fachada, ids);
    // Sin cambios que guardar: "Nuevo" no pregunta, y si preguntara, se descarta.
    TPreguntasFijas preguntas = TPreguntasFijas::Descartando();
    TFORMenu ventana(gui, &preguntas);
    ventana.resize(1000, 700);
    ventana.show();
    Procesar();

    if (pedida("memoria"))
    {
        Memoria(ventana, gui, redGenerada);
        std::filesystem::remove(redGenerada);
    }
    if (pedida("calculo"))
    {
        Calculo(ventana, mensajes, rejilla);
        std::filesystem::remove(rejilla);
    }
    return 0;
}
