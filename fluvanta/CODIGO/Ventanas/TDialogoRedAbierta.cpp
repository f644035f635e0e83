/*
 * Builds the open-network dialog, reads its three input grids into a TDatosRedAbierta and writes
 * results or example data back into them. The constructor adds the "Nodos" tab first and the
 * "Tuberías" tab second, which the tab index constants depend on. The reservoir count typed for
 * each node drives RehacerEmbalses, which rebuilds the node-to-reservoir grid. LeerRed checks the
 * node cells, rebuilds that grid and then reads all three grids through LeerTabla, converting
 * values to SI. The diseno_ flag, fixed at construction, adds or removes columns in both the
 * layout and every reader and writer, so the two must change together.
 */
#include "Ventanas/TDialogoRedAbierta.h"

#include "Nucleo/Unidades.h"
#include "Ventanas/TPaginaDiametros.h"
#include "Ventanas/UtilidadesInterfaz.h"
#include "base/TextoNumerico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using UtilidadesInterfaz::Q;
using UtilidadesInterfaz::S;

namespace
{
// Columnas de la rejilla de nodos.
enum ColumnaNodo
{
    // These values are column indices in the header order given to CrearTabla for tblNodos_. NODO
    // is column 0, which AjustarFilas fills with read-only row numbers.
    NODO,
    EMBALSES,
    CAUDAL_LATERAL,
    CABEZA_SUPUESTA
};

// These indices hold only while "Nodos" and "Tuberías" are the first two tabs added. The
// design-only diameter tab and "Resultados" come after them, so they do not shift these indices.
constexpr int PAGINA_NODOS = 0;
constexpr int PAGINA_TUBERIAS = 1;
} // namespace

TDialogoRedAbierta::TDialogoRedAbierta(bool diseno,
                                       TEntorno& entorno,
                                       const QString& titulo,
                                       const QString& textoEjemplo,
                                       const QString& saludo,
                                       QWidget* padre)
    : TDialogoTuberias(entorno, titulo, textoEjemplo, padre)
    , diseno_(diseno)
    , saludo_(saludo)
{
    // Página "Nodos".
    auto* nodos = AgregarPagina(QStringLiteral("Nodos"), "paginaNodos");
    // Allows from 1 to 100 nodes. Its valueChanged handler, connected further down, resizes the
    // node grid.
    spnNodos_ = CrearCantidad(nodos, 0, QStringLiteral("Número de nodos"), "spnNodos", 1, 100);
    cmbCaudal_ = CrearUnidades(nodos, 1, 0, QStringLiteral("Caudal"), "cmbCaudal", "Caudal");
    cmbCabeza_ = CrearUnidades(nodos, 1, 2, QStringLiteral("Cabeza"), "cmbCabeza", "Cabeza");
    tblNodos_ = CrearTabla("tblNodos",
                           {QStringLiteral("Nodo"), QStringLiteral("No. Embalses"),
                            QStringLiteral("Caudal lateral"), QStringLiteral("Cabeza supuesta")});
    nodos->addWidget(tblNodos_, 2, 0, 1, 4);
    nodos->addWidget(
        new QLabel(QStringLiteral("El embalse alimentador es el Embalse 1 del nodo 1"), this), 3, 0,
        1, 4);
    nodos->addWidget(CrearGrupoFluido(), 4, 0, 1, 4);

    // Página "Tuberías".
    auto* tuberias = AgregarPagina(QStringLiteral("Tuberías"), "paginaTuberias");
    int fila = 0;
    // In analysis mode the diameter is an input with its own unit list in grid columns 0 and 1, so
    // length moves to columns 2 and 3. In design mode no diameter list exists and length takes
    // column 0.
    if (!diseno_)
    {
        cmbDiametro_ =
            CrearUnidades(tuberias, fila, 0, QStringLiteral("Diámetro"), "cmbDiametro", "Diámetro");
    }
    cmbLongitud_ = CrearUnidades(tuberias, fila, diseno_ ? 0 : 2, QStringLiteral("Longitud"),
                                 "cmbLongitud", "Longitud");
    cmbRugosidad_ = CrearUnidades(tuberias, ++fila, 0, QStringLiteral("Rugosidad"), "cmbRugosidad",
                                  "Rugosidad");
    // The diameter header goes right after the two endpoint headers, and only in analysis mode.
    // LeerRed counts its data columns from index 2 in this same order.
    QStringList embalses{QStringLiteral("Del Nodo"), QStringLiteral("Al Embalse")};
    QStringList entreNodos{QStringLiteral("Nodo inicial"), QStringLiteral("Nodo final")};
    if (!diseno_)
    {
        embalses << QStringLiteral("Diámetro");
        entreNodos << QStringLiteral("Diámetro");
    }
    // The two labels differ only in capitalization.
    const QString menores =
        diseno_ ? QStringLiteral("Coef. Menores") : QStringLiteral("Coef. menores");
    embalses << QStringLiteral("Longitud") << QStringLiteral("Rugosidad") << menores
             << QStringLiteral("Cabeza embalse");
    entreNodos << QStringLiteral("Longitud") << QStringLiteral("Rugosidad") << menores;
    if (diseno_)
    {
        // In design mode the reservoir grid gains a last column for demand flow. LeerRed reads it
        // at index 6 in that mode.
        embalses << QStringLiteral("Caudal demanda");
    }
    tuberias->addWidget(new QLabel(QStringLiteral("Tuberías de nodo a embalse"), this), ++fila, 0,
                        1, 4);
    tblEmbalses_ = CrearTabla("tblEmbalses", embalses);
    tuberias->addWidget(tblEmbalses_, ++fila, 0, 1, 4);
    spnTubosNodos_ = new QSpinBox(this);
    spnTubosNodos_->setObjectName(QStringLiteral("spnTubosNodos"));
    // Allows from 0 to 200 pipes between nodes. The node-count handler sets it to one less than
    // the number of nodes.
    spnTubosNodos_->setRange(0, 200);
    tuberias->addWidget(new QLabel(QStringLiteral("Tuberías entre nodos"), this), ++fila, 0);
    tuberias->addWidget(spnTubosNodos_, fila, 1);
    tblTubosNodos_ = CrearTabla("tblTubosNodos", entreNodos);
    tuberias->addWidget(tblTubosNodos_, ++fila, 0, 1, 4);
    if (diseno_)
    {
        txtConstante_ =
            CrearCampo(tuberias, ++fila, QStringLiteral("Constante de costo"), "txtConstante");
        txtExponente_ =
            CrearCampo(tuberias, ++fila, QStringLiteral("Exponente de costo"), "txtExponente");
        // These are the default cost constant and exponent, shown with the environment's number
        // format.
        txtConstante_->setText(Q(entorno_.formato.Texto(0.015)));
        txtExponente_->setText(Q(entorno_.formato.Texto(1.46)));
        // In design mode this tab is added after "Tuberías", so that tab keeps index 1.
        paginaDiametros_ = new TPaginaDiametros(entorno, this);
        paginas_->addTab(paginaDiametros_, QStringLiteral("Diámetros para el diseño"));
    }

    // Página "Resultados".
    auto* resultados = AgregarPagina(QStringLiteral("Resultados"), "paginaResultados");
    // The result headers state metres, millimetres and L/s. MostrarRed multiplies diameter and
    // flow by 1000 to match them; it does not scale head.
    tblCabezas_ =
        CrearTablaResultados("tblCabezas", {QStringLiteral("Nodo"), QStringLiteral("Cabeza (m)")});
    tblCabezas_->setMinimumWidth(200);
    QStringList tramos{QStringLiteral("Desde"), QStringLiteral("Hasta")};
    if (diseno_)
    {
        tramos << QStringLiteral("Diámetro (mm)");
    }
    tramos << QStringLiteral("Caudal (L/s)");
    tblTramos_ = CrearTablaResultados("tblTramos", tramos);
    // The design layout has one more column here (the diameter), so the table is made wider.
    tblTramos_->setMinimumWidth(diseno_ ? 520 : 420);
    // Las rejillas de tuberías tienen muchas columnas.
    tblEmbalses_->setMinimumWidth(780);
    tblTubosNodos_->setMinimumWidth(780);
    resultados->addWidget(tblCabezas_, 0, 0);
    resultados->addWidget(tblTramos_, 0, 1, 1, 2);
    // The cost field exists only in design mode. Otherwise txtCosto_ stays null, and Reiniciar and
    // MostrarRed check for that.
    if (diseno_)
    {
        txtCosto_ = CrearResultado(resultados, 1, QStringLiteral("Costo total"), "txtCosto");
    }

    btnNueva_ = new QPushButton(QStringLiteral("Nueva Comprobación"), this);
    btnNueva_->setObjectName(QStringLiteral("btnNueva"));
    connect(btnNueva_, &QPushButton::clicked, this, [this] { Reiniciar(); });
    // The bar shows saludo_ after each reset and the iteration count after each calculation.
    barra_ = new QStatusBar(this);
    barra_->setObjectName(QStringLiteral("barraEstado"));
    barra_->setSizeGripEnabled(false);

    // The main column holds, from top to bottom, the tabs, "Nueva Comprobación" aligned right, the
    // button row from CrearBotones and the status bar.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(paginas_);
    principal->addWidget(btnNueva_, 0, Qt::AlignRight);
    principal->addWidget(CrearBotones());
    principal->addWidget(barra_);

    // AjustarFilas keeps cells from column 1 onward in rows that remain. The pipe count follows as
    // n − 1: for example, 4 nodes give 3 pipes between nodes and 1 node gives 0.
    connect(spnNodos_, &QSpinBox::valueChanged, this,
            [this](int n)
            {
                AjustarFilas(tblNodos_, n);
                spnTubosNodos_->setValue(n - 1);
            });
    // Only the row count changes here. Columns 0 and 1 of this grid hold node numbers the user
    // types, so they are not numbered.
    connect(spnTubosNodos_, &QSpinBox::valueChanged, this,
            [this](int n) { tblTubosNodos_->setRowCount(n); });
    // Switching back to "Nodos" raises currentChanged again with index 0, which this handler
    // ignores, so it cannot loop.
    connect(paginas_, &QTabWidget::currentChanged, this,
            [this](int pagina)
            {
                // La página de tuberías necesita los embalses de cada nodo.
                if (pagina == PAGINA_TUBERIAS && !RehacerEmbalses())
                {
                    paginas_->setCurrentIndex(PAGINA_NODOS);
                }
            });
    // Reiniciar needs every widget it touches, including the status label, so it runs last, just
    // before Terminar fixes the window.
    Reiniciar();
    Terminar();
}

// Empties every grid, then returns to one node, the "Nodos" tab and the greeting.
void TDialogoRedAbierta::Reiniciar()
{
    for (auto* tabla : {tblNodos_, tblEmbalses_, tblTubosNodos_, tblCabezas_, tblTramos_})
    {
        tabla->clearContents();
        tabla->setRowCount(0);
    }
    spnNodos_->setValue(1);
    // QSpinBox only emits valueChanged when the value actually changes. If the count was already
    // 1, no signal would refill the emptied node grid, so it is refilled directly.
    AjustarFilas(tblNodos_, 1);
    spnTubosNodos_->setValue(0);
    if (txtCosto_ != nullptr)
    {
        txtCosto_->clear();
    }
    lblEstado_->clear();
    paginas_->setCurrentIndex(PAGINA_NODOS);
    barra_->showMessage(saludo_);
}

// Each node's reservoir count must be a non-negative integer; empty or non-integer text is
// rejected along with negative values. A count of 0 gives that node no rows, and all zeros leave
// the grid empty.
bool TDialogoRedAbierta::RehacerEmbalses()
{
    const int n = tblNodos_->rowCount();
    std::vector<int> porNodo;
    for (int k = 0; k < n; ++k)
    {
        const auto embalses = TextoNumerico::TextoAEntero(S(Celda(tblNodos_, k, EMBALSES)));
        if (!embalses || *embalses < 0)
        {
            entorno_.notificador.Error(
                QStringLiteral("Tiene que ingresar el número de embalses por nodo antes de pasar "
                               "a ingresar los datos de las tuberìas"));
            return false;
        }
        porNodo.push_back(static_cast<int>(*embalses));
    }
    // The grid gets one row per reservoir, summed over all nodes. Cells from column 2 onward in
    // rows that remain are left as they were.
    int filas = 0;
    for (const int e : porNodo)
    {
        filas += e;
    }
    tblEmbalses_->setRowCount(filas);
    int fila = 0;
    for (int k = 0; k < n; ++k)
    {
        for (int e = 0; e < porNodo[static_cast<std::size_t>(k)]; ++e, ++fila)
        {
            for (const int c : {0, 1})
            {
                // Column 0 gets the node number. Column 1 gets a reservoir number counted on after
                // the n nodes. For example, 3 nodes with counts 2, 0 and 1 give the rows (1,4),
                // (1,5) and (3,6).
                const int numero = c == 0 ? k + 1 : n + fila + 1;
                auto* item = new QTableWidgetItem(QString::number(numero));
                item->setFlags(Qt::ItemIsEnabled);
                tblEmbalses_->setItem(fila, c, item);
            }
        }
    }
    return true;
}

// Reads the fluid fields, then checks the node cells, then rebuilds the reservoir grid, then reads
// the nodes, reservoir pipes and inter-node pipes. It stops at the first failure, after a message
// has been shown.
std::optional<TDatosRedAbierta> TDialogoRedAbierta::LeerRed()
{
    const auto fluido = LeerCampos({{txtDensidad_, QStringLiteral("Densidad")},
                                    {txtViscosidad_, QStringLiteral("Viscosidad")}});
    if (!fluido)
    {
        return std::nullopt;
    }
    // The node and pipe vectors start empty and are filled in grid row order below.
    TDatosRedAbierta red{
        Medida(txtDensidad_, (*fluido)[0]), Medida(txtViscosidad_, (*fluido)[1]), {}, {}, {}};
    // Nodos: un dato vacío falta; uno que no es número no se pudo leer.
    for (int k = 0; k < tblNodos_->rowCount(); ++k)
    {
        // Empty cells are caught here and reported as missing. That leaves LeerTabla's message for
        // text that is present but not a number.
        for (const auto& [columna, nombre] :
             {std::pair{CAUDAL_LATERAL, QStringLiteral("Caudal lateral")},
              std::pair{CABEZA_SUPUESTA, QStringLiteral("Cabeza del nodo")}})
        {
            if (Celda(tblNodos_, k, columna).trimmed().isEmpty())
            {
                entorno_.notificador.Error(QStringLiteral("Falta el dato: ") + nombre);
                return std::nullopt;
            }
        }
    }
    // The reservoir grid is rebuilt before reading so that its rows match the current counts. This
    // call also rejects a bad "No. Embalses" cell before the node grid is read.
    if (!RehacerEmbalses())
    {
        return std::nullopt;
    }
    // The row passed to the message is 1-based, so it equals the node number.
    const auto nodos = LeerTabla(tblNodos_,
                                 {{EMBALSES, QStringLiteral("No. Embalses")},
                                  {CAUDAL_LATERAL, QStringLiteral("Caudal lateral"), cmbCaudal_},
                                  {CABEZA_SUPUESTA, QStringLiteral("Cabeza del nodo"), cmbCabeza_}},
                                 [](const QString& campo, int fila)
                                 {
                                     return QStringLiteral("Error en el nodo %1\nError al leer el "
                                                           "dato: %2")
                                         .arg(fila)
                                         .arg(campo);
                                 });
    if (!nodos)
    {
        return std::nullopt;
    }
    for (const auto& f : *nodos)
    {
        // La cabeza se pasa a metros de agua.
        red.nodos.push_back(
            {static_cast<int>(f[0]), f[1], f[2] * Unidades::METROS_AGUA_POR_PASCAL});
    }
    const auto mensaje = [](const QString& campo, int fila)
    {
        return QStringLiteral("Error al leer el dato: %1\nFila %2").arg(campo).arg(fila);
    };
    // Columnas de datos desde la 2 (las dos primeras son los extremos).
    std::vector<TColumna> comunes;
    // In analysis mode the indices are Diámetro 2, Longitud 3, Rugosidad 4, coefficient 5 and
    // reservoir head 6. In design mode they are Longitud 2, Rugosidad 3, coefficient 4, head 5 and
    // demand 6.
    int c = 2;
    if (!diseno_)
    {
        comunes.push_back({c++, QStringLiteral("Diámetro"), cmbDiametro_});
    }
    comunes.push_back({c++, QStringLiteral("Longitud"), cmbLongitud_});
    comunes.push_back({c++, QStringLiteral("Rugosidad"), cmbRugosidad_});
    comunes.push_back({c++, QStringLiteral("Coef. menores")});
    auto deEmbalse = comunes;
    deEmbalse.push_back({c++, QStringLiteral("Cabeza embalse"), cmbCabeza_});
    if (diseno_)
    {
        deEmbalse.push_back({c++, QStringLiteral("Caudal demanda"), cmbCaudal_});
    }
    // The endpoint columns 0 and 1 are not read. Each row's node follows from the order
    // RehacerEmbalses wrote.
    const auto embalses = LeerTabla(tblEmbalses_, deEmbalse, mensaje);
    if (!embalses)
    {
        paginas_->setCurrentIndex(PAGINA_TUBERIAS);
        return std::nullopt;
    }
    // Each row's values follow the list order, not the grid columns. In analysis mode f is [D, L,
    // e, K, H] and d = 1. In design mode f is [L, e, K, H, Q] and d = 0. So f[d] through f[d+3]
    // are always L, e, K and H.
    const int d = diseno_ ? 0 : 1; // desplazamiento por la columna del diámetro
    for (const auto& f : *embalses)
    {
        red.tubosEmbalse.push_back(
            {diseno_ ? 0.0 : f[0], f[static_cast<std::size_t>(d)],
             f[static_cast<std::size_t>(d + 1)], f[static_cast<std::size_t>(d + 2)],
             f[static_cast<std::size_t>(d + 3)] * Unidades::METROS_AGUA_POR_PASCAL,
             diseno_ ? f[4] : 0.0});
    }
    // The endpoints are read as numbers at list positions 0 and 1. The diameter then sits at index
    // 2 only in analysis mode, which shifts L, e and K by d.
    auto entreNodos = comunes;
    entreNodos.insert(entreNodos.begin(),
                      {{0, QStringLiteral("Nodo inicial")}, {1, QStringLiteral("Nodo final")}});
    const auto tubos = LeerTabla(tblTubosNodos_, entreNodos, mensaje);
    if (!tubos)
    {
        paginas_->setCurrentIndex(PAGINA_TUBERIAS);
        return std::nullopt;
    }
    for (const auto& f : *tubos)
    {
        // Node numbers are truncated by the int cast, so "2.7" becomes node 2.
        red.tubosNodos.push_back({static_cast<int>(f[0]), static_cast<int>(f[1]),
                                  diseno_ ? 0.0 : f[2], f[static_cast<std::size_t>(2 + d)],
                                  f[static_cast<std::size_t>(3 + d)],
                                  f[static_cast<std::size_t>(4 + d)]});
    }
    return red;
}

void TDialogoRedAbierta::MostrarRed(const TResultadoRedAbierta& r, const QString& textoIteraciones)
{
    // Adding a table to a page's layout makes the page its parent, so this selects the
    // "Resultados" tab.
    paginas_->setCurrentWidget(tblCabezas_->parentWidget());
    const int n = tblNodos_->rowCount();
    // The heads table gets one numbered row per node. The segments table is emptied, and
    // MostrarFila grows it again row by row.
    AjustarFilas(tblCabezas_, n);
    tblTramos_->setRowCount(0);
    if (!r.Exito())
    {
        MostrarFalloTabla(tblCabezas_);
        if (txtCosto_ != nullptr)
        {
            MostrarFallo({txtCosto_});
        }
        barra_->showMessage(textoIteraciones + QStringLiteral("??????"));
        entorno_.notificador.Error(QString::fromStdString(r.error));
        return;
    }
    barra_->showMessage(textoIteraciones + QString::number(r.iteraciones));
    for (int k = 0; k < n; ++k)
    {
        PonerCelda(tblCabezas_, k, 1, Cifras(r.cabezas[static_cast<std::size_t>(k)]));
    }
    for (std::size_t i = 0; i < r.tramos.size(); ++i)
    {
        const auto& t = r.tramos[i];
        QStringList fila{Q(t.desde), Q(t.hasta)};
        if (diseno_)
        {
            // Converts diameter to millimetres and flow to L/s, matching the headers.
            fila << Cifras(t.diametro * 1000);
        }
        fila << Cifras(t.caudal * 1000);
        MostrarFila(tblTramos_, static_cast<int>(i), fila);
    }
    if (txtCosto_ != nullptr)
    {
        txtCosto_->setText(QStringLiteral("US$") + Q(entorno_.formato.FormatoMiles(r.costo)));
    }
}

// Each node row supplies the reservoir count, lateral flow and head, written into columns 1 to 3.
// The raw numbers are taken in the units currently selected in the lists.
void TDialogoRedAbierta::CargarRed(const std::vector<std::vector<double>>& nodos,
                                   const std::vector<std::vector<double>>& tubosEmbalse,
                                   const std::vector<std::vector<double>>& tubosNodos)
{
    const int n = static_cast<int>(nodos.size());
    // setValue does not emit when the count is unchanged, so the rows are resized directly. When
    // it does emit, it also sets the pipe count to n − 1, which the explicit value set for the
    // inter-node pipes replaces.
    spnNodos_->setValue(n);
    AjustarFilas(tblNodos_, n);
    for (int k = 0; k < n; ++k)
    {
        for (int c = 0; c < 3; ++c)
        {
            PonerCelda(tblNodos_, k, c + 1,
                       nodos[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    }
    // The reservoir grid is sized from the counts just written. The tubosEmbalse rows therefore
    // need to come in that node order and number; their values start at column 2, after the two
    // read-only endpoint columns.
    RehacerEmbalses();
    for (std::size_t f = 0; f < tubosEmbalse.size(); ++f)
    {
        for (std::size_t c = 0; c < tubosEmbalse[f].size(); ++c)
        {
            PonerCelda(tblEmbalses_, static_cast<int>(f), static_cast<int>(c) + 2,
                       tubosEmbalse[f][c]);
        }
    }
    spnTubosNodos_->setValue(static_cast<int>(tubosNodos.size()));
    tblTubosNodos_->setRowCount(static_cast<int>(tubosNodos.size()));
    for (std::size_t f = 0; f < tubosNodos.size(); ++f)
    {
        for (std::size_t c = 0; c < tubosNodos[f].size(); ++c)
        {
            // Inter-node rows start at column 0, because their endpoints are user data.
            PonerCelda(tblTubosNodos_, static_cast<int>(f), static_cast<int>(c), tubosNodos[f][c]);
        }
    }
}
