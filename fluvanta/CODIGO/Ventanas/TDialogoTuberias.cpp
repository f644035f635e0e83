/*
 * Shared building blocks for tabbed pipe dialogs: grid pages in paginas_, input and read-only
 * tables, unit lists, count spin boxes, and cell reading and writing. Reading runs from LeerTabla
 * through LeerCeldaSI to LeerCelda and Numero, converting with the unit list's current text. It
 * stops at the first bad cell with a message built by the caller's function. Writes go through
 * PonerCelda, which reuses a cell's item or creates one. Column 0 of tables sized by AjustarFilas
 * holds read-only row numbers, which is why several writers start at column 1.
 */
#include "Ventanas/TDialogoTuberias.h"

#include "Nucleo/Unidades.h"
#include "Ventanas/UtilidadesInterfaz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::S;

TDialogoTuberias::TDialogoTuberias(TEntorno& entorno,
                                   const QString& titulo,
                                   const QString& textoEjemplo,
                                   QWidget* padre)
    : TDialogoPrograma(entorno, titulo, textoEjemplo, padre)
    , paginas_(new QTabWidget(this))
{
    paginas_->setObjectName(QStringLiteral("paginas"));
}

// The tab position follows the order of calls. The returned grid is owned by the new page.
QGridLayout* TDialogoTuberias::AgregarPagina(const QString& titulo, const char* nombre)
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QString::fromLatin1(nombre));
    auto* rejilla = new QGridLayout(pagina);
    paginas_->addTab(pagina, titulo);
    return rejilla;
}

QTableWidget* TDialogoTuberias::CrearTabla(const char* nombre, const QStringList& columnas)
{
    // Tables start with no rows and one column per header. Row headers are hidden, and the minimum
    // width of 560 is often replaced by callers.
    auto* tabla = new QTableWidget(0, static_cast<int>(columnas.size()), this);
    tabla->setObjectName(QString::fromLatin1(nombre));
    tabla->setHorizontalHeaderLabels(columnas);
    tabla->verticalHeader()->setVisible(false);
    tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabla->setMinimumWidth(560);
    tabla->setMinimumHeight(160);
    return tabla;
}

QTableWidget* TDialogoTuberias::CrearTablaResultados(const char* nombre,
                                                     const QStringList& columnas)
{
    auto* tabla = CrearTabla(nombre, columnas);
    // NoEditTriggers makes the cells read-only for the user, while the code can still write them.
    // The width drops to 300.
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setMinimumWidth(300);
    return tabla;
}

QComboBox* TDialogoTuberias::CrearUnidades(QGridLayout* rejilla,
                                           int fila,
                                           int columna,
                                           const QString& etiqueta,
                                           const char* nombre,
                                           const char* magnitud)
{
    auto* lista = new QComboBox(this);
    lista->setObjectName(QString::fromLatin1(nombre));
    UtilidadesInterfaz::llenarUnidades(lista, magnitud);
    // Each label and list pair takes two grid columns; for example, column 2 puts the label in 2
    // and the list in 3.
    rejilla->addWidget(new QLabel(etiqueta, this), fila, columna);
    rejilla->addWidget(lista, fila, columna + 1);
    return lista;
}

QSpinBox* TDialogoTuberias::CrearCantidad(QGridLayout* rejilla,
                                          int fila,
                                          const QString& etiqueta,
                                          const char* nombre,
                                          int minimo,
                                          int maximo)
{
    auto* cantidad = new QSpinBox(this);
    cantidad->setObjectName(QString::fromLatin1(nombre));
    cantidad->setRange(minimo, maximo);
    // The label and spin box always take columns 0 and 1.
    rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
    rejilla->addWidget(cantidad, fila, 1);
    return cantidad;
}

// Shrinking drops the trailing rows. Column 0 of every row is rewritten with a number from 1 to
// filas whose only flag is ItemIsEnabled, so it cannot be edited or selected; other columns are
// untouched.
void TDialogoTuberias::AjustarFilas(QTableWidget* tabla, int filas)
{
    tabla->setRowCount(filas);
    for (int f = 0; f < filas; ++f)
    {
        auto* numero = new QTableWidgetItem(QString::number(f + 1));
        numero->setFlags(Qt::ItemIsEnabled);
        tabla->setItem(f, 0, numero);
    }
}

// rehacer runs on every count change and also on every tab change. The count starts at 2, and
// rehacer is called once more because setValue emits nothing if the value is already 2.
void TDialogoTuberias::EnlazarCantidad(QSpinBox* cantidad, const std::function<void()>& rehacer)
{
    connect(cantidad, &QSpinBox::valueChanged, this, [rehacer] { rehacer(); });
    connect(paginas_, &QTabWidget::currentChanged, this, [rehacer] { rehacer(); });
    cantidad->setValue(2);
    rehacer();
}

void TDialogoTuberias::EnlazarCantidad(QSpinBox* cantidad, QTableWidget* tabla)
{
    EnlazarCantidad(cantidad, [cantidad, tabla] { AjustarFilas(tabla, cantidad->value()); });
}

// A cell that was never filled has no item and yields an empty string.
QString TDialogoTuberias::Celda(const QTableWidget* tabla, int fila, int columna)
{
    const auto* item = tabla->item(fila, columna);
    return item ? item->text() : QString();
}

void TDialogoTuberias::PonerCelda(QTableWidget* tabla, int fila, int columna, double valor)
{
    PonerCelda(tabla, fila, columna, Q(entorno_.formato.Texto(valor)));
}

void TDialogoTuberias::PonerCelda(QTableWidget* tabla, int fila, int columna, const QString& texto)
{
    // Reusing the existing item keeps its flags, such as those of read-only number cells.
    if (auto* item = tabla->item(fila, columna))
    {
        item->setText(texto);
    }
    else
    {
        tabla->setItem(fila, columna, new QTableWidgetItem(texto));
    }
}

std::optional<double> TDialogoTuberias::LeerCelda(const QTableWidget* tabla,
                                                  int fila,
                                                  int columna,
                                                  bool vacioEsCero) const
{
    const QString texto = Celda(tabla, fila, columna).trimmed();
    // An empty cell counts as 0 only when vacioEsCero is set; otherwise the trimmed text, empty or
    // not, goes to Numero.
    if (texto.isEmpty() && vacioEsCero)
    {
        return 0.0;
    }
    return Numero(texto);
}

std::optional<double> TDialogoTuberias::LeerCeldaSI(const QTableWidget* tabla,
                                                    int fila,
                                                    int columna,
                                                    const QComboBox* unidades,
                                                    bool vacioEsCero) const
{
    const auto valor = LeerCelda(tabla, fila, columna, vacioEsCero);
    if (!valor)
    {
        return std::nullopt;
    }
    // The unit is taken from the list's current text at read time, so changing the list changes
    // how the values already in the table are read.
    return Unidades::ConvertirASI(S(unidades->currentText()), *valor);
}

// Rows and columns are read in order, so each row's vector is indexed by position in columnas, not
// by table column. A table with no rows gives an empty result, not nullopt.
std::optional<std::vector<std::vector<double>>>
TDialogoTuberias::LeerTabla(const QTableWidget* tabla,
                            const std::vector<TColumna>& columnas,
                            const std::function<QString(const QString&, int)>& mensaje)
{
    std::vector<std::vector<double>> filas;
    for (int f = 0; f < tabla->rowCount(); ++f)
    {
        std::vector<double> valores;
        for (const auto& c : columnas)
        {
            const auto valor = c.unidades
                                   ? LeerCeldaSI(tabla, f, c.columna, c.unidades, c.vacioEsCero)
                                   : LeerCelda(tabla, f, c.columna, c.vacioEsCero);
            if (!valor)
            {
                // The row is reported 1-based.
                entorno_.notificador.Error(mensaje(c.etiqueta, f + 1));
                return std::nullopt;
            }
            valores.push_back(*valor);
        }
        filas.push_back(std::move(valores));
    }
    return filas;
}

TDialogoTuberias::TUnidadesTubo TDialogoTuberias::CrearUnidadesTubo(QGridLayout* rejilla)
{
    TUnidadesTubo unidades{};
    unidades.longitud =
        CrearUnidades(rejilla, 0, 0, QStringLiteral("Longitud"), "cmbLongitud", "Longitud");
    unidades.diametro =
        CrearUnidades(rejilla, 0, 2, QStringLiteral("Diámetro"), "cmbDiametro", "Diámetro");
    unidades.rugosidad =
        CrearUnidades(rejilla, 1, 0, QStringLiteral("Rugosidad"), "cmbRugosidad", "Rugosidad");
    return unidades;
}

std::vector<TDialogoTuberias::TColumna>
TDialogoTuberias::ColumnasTubo(const TUnidadesTubo& unidades, const QString& coefMenores)
{
    // Column 0 is left out, and the coefficient column has no unit list, so it is read as a plain
    // number.
    return {{1, QStringLiteral("Longitud"), unidades.longitud},
            {2, QStringLiteral("Diametro"), unidades.diametro},
            {3, QStringLiteral("Rugosidad"), unidades.rugosidad},
            {4, coefMenores}};
}

QString TDialogoTuberias::MensajeTuberia(const QString& campo, int fila)
{
    return QStringLiteral("Error al leer datos de la tubería %1: %2\nNo es un número")
        .arg(fila)
        .arg(campo);
}

void TDialogoTuberias::MostrarFila(QTableWidget* tabla, int fila, const QStringList& textos)
{
    // The table only grows here, never shrinks. Texts are written from column 0.
    if (tabla->rowCount() <= fila)
    {
        tabla->setRowCount(fila + 1);
    }
    for (int c = 0; c < textos.size(); ++c)
    {
        PonerCelda(tabla, fila, c, textos[c]);
    }
}

QString TDialogoTuberias::Cifras(double valor) const
{
    // The number is passed to FormatoCifras with 4 as its first argument.
    return Q(entorno_.formato.FormatoCifras(4, valor));
}

void TDialogoTuberias::MostrarColumna(QTableWidget* tabla,
                                      const std::vector<double>& valores,
                                      double escala)
{
    for (std::size_t i = 0; i < valores.size(); ++i)
    {
        // Values are scaled by escala and written to column 1 from row 0 on; for example, escala
        // 1000 turns 0.05 into 50.
        PonerCelda(tabla, static_cast<int>(i), 1, Cifras(valores[i] * escala));
    }
}

// Values are written from column 1, keeping the numbering column. The table is not resized, so its
// rows must already exist.
void TDialogoTuberias::PonerFilas(QTableWidget* tabla,
                                  const std::vector<std::vector<double>>& filas)
{
    for (std::size_t f = 0; f < filas.size(); ++f)
    {
        for (std::size_t c = 0; c < filas[f].size(); ++c)
        {
            PonerCelda(tabla, static_cast<int>(f), static_cast<int>(c) + 1, filas[f][c]);
        }
    }
}

// Every row from column 1 onward is overwritten, leaving the numbers in column 0.
void TDialogoTuberias::MostrarFalloTabla(QTableWidget* tabla)
{
    for (int f = 0; f < tabla->rowCount(); ++f)
    {
        for (int c = 1; c < tabla->columnCount(); ++c)
        {
            PonerCelda(tabla, f, c, QStringLiteral("??????"));
        }
    }
}
