/*
 * Program list window: the GRUPOS table defines each group box, its buttons and its cell in the
 * window grid, and the constructor builds them in that order. Each button passes its number to
 * Abrir, which asks CrearPrograma for a new window parented to this one. Design programs are not
 * shown directly; each is handed to a TFORDisAdvertencia, which shows it on "Continuar". Programs
 * 11 and 12 are made application modal before they are shown.
 */
#include "Ventanas/TFORInicioProgramitas.h"

#include "Ventanas/TConstantesGui.h"
#include "Ventanas/TFORDisAdvertencia.h"
#include "Ventanas/TFORDisenoSimples.h"
#include "Ventanas/TFORProg01CompSimples.h"
#include "Ventanas/TFORProg02FactorFriccion.h"
#include "Ventanas/TFORProg03PotSimples.h"
#include "Ventanas/TFORProg06CalibSimples.h"
#include "Ventanas/TFORProg07SelBomba.h"
#include "Ventanas/TFORProg08CompSerie.h"
#include "Ventanas/TFORProg09PotSerie.h"
#include "Ventanas/TFORProg11CompParalelo.h"
#include "Ventanas/TFORProg12PotParalelo.h"
#include "Ventanas/TFORProg13DisParalelo.h"
#include "Ventanas/TFORProg14CompRedesAbiertas.h"
#include "Ventanas/TFORProg15DisRedesAbiertas.h"
#include "Ventanas/TForMenuSeleccionDisSerie.h"
#include "Ventanas/TFrameAdvertenciaConfiguracionRegional.h"
#include "Ventanas/TPortada.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// numero is both the button text and the suffix of its object name, e.g. "2a" gives
// "btnPrograma2a". etiqueta is the UTF-8 label beside the button, and "\n" splits it over two
// lines.
struct TBotonPrograma
{
    const char* numero;
    const char* etiqueta;
};

struct TGrupoProgramas
{
    const char* titulo;
    std::vector<TBotonPrograma> programas;
    // fila, columna and filas are the grid row, column and row span. "Diseño" spans rows 1 and 2
    // of column 1, so "Calibración", at row 2 of column 0, sits beside its lower half.
    int fila, columna, filas; // lugar en la rejilla de la ventana
};

const std::vector<TGrupoProgramas> GRUPOS{
    {"Cálculo del factor de Fricción",
     {{"2a", "Método de Newton"}, {"2b", "Método de\nNewton - Raphson"}},
     0,
     0,
     1},
    {"Comprobación de Diseño",
     {{"1", "Tuberías Simples"},
      {"8", "Tuberías en Serie"},
      {"11", "Tuberías en Paralelo"},
      {"14", "Redes Abiertas"}},
     0,
     1,
     1},
    {"Cálculo de Potencia",
     {{"3", "Tuberías Simples"},
      {"7", "Selección Óptima\nBomba - Tuberías"},
      {"9", "Tuberías en Serie"},
      {"12", "Tuberías en Paralelo"}},
     1,
     0,
     1},
    {"Diseño",
     {{"4", "Tuberías Simples"},
      {"5", "Altas\nPérdidas Menores"},
      {"10", "Tuberías en Serie"},
      {"13", "Tuberías en Paralelo"},
      {"15", "Redes Abiertas"}},
     1,
     1,
     2},
    {"Calibración", {{"6", "Tuberías Simples"}}, 2, 0, 1},
};

// These are the numbers of the "Diseño" group in GRUPOS, including 10, which opens a selection
// menu. A program missing from this list opens without the warning.
bool EsDiseno(const QString& numero)
{
    return numero == QLatin1String("4") || numero == QLatin1String("5")
           || numero == QLatin1String("10") || numero == QLatin1String("13")
           || numero == QLatin1String("15");
}

// Los programas 11 y 12 se muestran modales.
bool EsModal(const QString& numero)
{
    return numero == QLatin1String("11") || numero == QLatin1String("12");
}
} // namespace

TFORInicioProgramitas::TFORInicioProgramitas(TEntorno& entorno, QWidget* padre)
    : QDialog(padre)
    , entorno_(entorno)
{
    setWindowTitle(QStringLiteral("Programas 1 - 15"));
    // CustomizeWindowHint limits the title bar to the listed hints, so there is no maximize
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto* columna = new QVBoxLayout(this);
    auto* cabecera = new TPortada(QStringLiteral("Programas"), QStringLiteral("Fluvanta"), this);
    cabecera->setFixedHeight(90);
    columna->addWidget(cabecera);

    auto* rejilla = new QGridLayout;
    for (const auto& grupo : GRUPOS)
    {
        auto* caja = new QGroupBox(QString::fromUtf8(grupo.titulo), this);
        auto* filas = new QGridLayout(caja);
        // fila restarts at 0 for each group box, giving one row per program inside it.
        int fila = 0;
        for (const auto& programa : grupo.programas)
        {
            const QString numero = QString::fromLatin1(programa.numero);
            auto* boton = new QPushButton(numero, this);
            boton->setObjectName(QStringLiteral("btnPrograma") + numero);
            boton->setFixedSize(40, 26);
            boton->setFont(TConstantesGui::Fuente());
            filas->addWidget(boton, fila, 0);
            filas->addWidget(new QLabel(QString::fromUtf8(programa.etiqueta), this), fila, 1);
            ++fila;
            // numero is captured by value, so each button keeps its own number after the loop
            // ends.
            connect(boton, &QPushButton::clicked, this, [this, numero] { Abrir(numero); });
        }
        filas->setVerticalSpacing(2);
        rejilla->addWidget(caja, grupo.fila, grupo.columna, grupo.filas, 1);
    }
    columna->addLayout(rejilla);
    auto* cerrar = new QPushButton(QStringLiteral("CERRAR"), this);
    cerrar->setObjectName(QStringLiteral("btnCerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
    // Row 3 is the first row below all the groups.
    rejilla->addWidget(cerrar, 3, 0, Qt::AlignCenter);
    columna->addWidget(new TFrameAdvertenciaConfiguracionRegional(
        QChar::fromLatin1(entorno_.formato.Separador()), this));
    setFixedSize(574, 556);
}

QPushButton* TFORInicioProgramitas::Boton(const QString& numero) const
{
    // Returns nullptr for a number that has no button, since findChild finds no match.
    return findChild<QPushButton*>(QStringLiteral("btnPrograma") + numero);
}

QWidget* TFORInicioProgramitas::CrearPrograma(const QString& numero)
{
    // Each call creates a new window, so pressing a button twice opens two instances; all are
    // children of this dialog and are deleted with it.
    if (numero == QLatin1String("1"))
    {
        return new TFORProg01CompSimples(entorno_, this);
    }
    if (numero == QLatin1String("2a"))
    {
        return new TFORProg02FactorFriccion(TMetodoFactor::Newton, entorno_, this);
    }
    if (numero == QLatin1String("2b"))
    {
        return new TFORProg02FactorFriccion(TMetodoFactor::NewtonRaphson, entorno_, this);
    }
    if (numero == QLatin1String("3"))
    {
        return new TFORProg03PotSimples(entorno_, this);
    }
    if (numero == QLatin1String("4"))
    {
        return new TFORDisenoSimples(TFORDisenoSimples::TPrograma::DisSimples, entorno_, this);
    }
    if (numero == QLatin1String("5"))
    {
        return new TFORDisenoSimples(TFORDisenoSimples::TPrograma::DisSimplesAltas, entorno_, this);
    }
    if (numero == QLatin1String("6"))
    {
        return new TFORProg06CalibSimples(entorno_, this);
    }
    if (numero == QLatin1String("7"))
    {
        return new TFORProg07SelBomba(entorno_, this);
    }
    if (numero == QLatin1String("8"))
    {
        return new TFORProg08CompSerie(entorno_, this);
    }
    if (numero == QLatin1String("9"))
    {
        return new TFORProg09PotSerie(entorno_, this);
    }
    if (numero == QLatin1String("10"))
    {
        return new TForMenuSeleccionDisSerie(entorno_, this);
    }
    if (numero == QLatin1String("11"))
    {
        return new TFORProg11CompParalelo(entorno_, this);
    }
    if (numero == QLatin1String("12"))
    {
        return new TFORProg12PotParalelo(entorno_, this);
    }
    if (numero == QLatin1String("13"))
    {
        return new TFORProg13DisParalelo(entorno_, this);
    }
    if (numero == QLatin1String("14"))
    {
        return new TFORProg14CompRedesAbiertas(entorno_, this);
    }
    if (numero == QLatin1String("15"))
    {
        return new TFORProg15DisRedesAbiertas(entorno_, this);
    }
    // Any number not listed yields nullptr, which Abrir treats as nothing to open.
    return nullptr;
}

QWidget* TFORInicioProgramitas::Abrir(const QString& numero)
{
    QWidget* ventana = CrearPrograma(numero);
    if (ventana == nullptr)
    {
        return nullptr;
    }
    // The design window stays hidden here; the warning, also a child of this dialog, shows it when
    // "Continuar" is pressed.
    if (EsDiseno(numero))
    {
        (new TFORDisAdvertencia(ventana, this))->show();
    }
    else
    {
        if (EsModal(numero))
        {
            // Application modality blocks input to every other window of the application until
            // this one closes.
            ventana->setWindowModality(Qt::ApplicationModal);
        }
        ventana->show();
    }
    // The window is returned even when it is not yet visible, as with design programs waiting on
    // the warning.
    return ventana;
}
