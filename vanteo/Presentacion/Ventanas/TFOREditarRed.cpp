/*
 * Builds the "Editar Red" dialog as one tab per element type in TTablaEdicion::Tipos(), each
 * showing a TModeloTablaRed over a table owned by TEdicionRed. Tabs are built lazily by Construir,
 * which the tab-change signal, Vista, Modelo, Agregar and AgregarEn call first, so a tab's view
 * and model stay null until then. Additions and removals run through TEdicionRed and return a
 * TResultadoEdicion that Aplicar(r, tipo) passes to every built model. Aplicar() saves, refreshes
 * every built model and shows each returned message. While the dialog is open, its own notifier is
 * installed, so messages reach the status line and are then passed to the notifier that was
 * installed before.
 */
#include "Presentacion/Ventanas/TFOREditarRed.h"

#include "Comun/Excepciones.h"
#include "Comun/TTiposElemento.h"
#include "Presentacion/TControlGUI.h"
#include "Presentacion/TEdicionRed.h"
#include "Presentacion/TTablaEdicion.h"
#include "Presentacion/Ventanas/TEditoresCelda.h"
#include "Presentacion/Ventanas/TFORCrearValvula.h"
#include "Presentacion/Ventanas/TFORGeometria.h"
#include "Presentacion/Ventanas/TModeloTablaRed.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Lo que nombran los botones de alta y baja de la pestaña ("" sin botones).
QString Cosa(const std::string& tipo)
{
    if (tipo == "EMBALSE")
    {
        return "Embalse";
    }
    if (tipo == "NODO")
    {
        return "Nodo";
    }
    if (tipo == "TUBO")
    {
        return "Tubo";
    }
    if (tipo == "BOMBA")
    {
        return "Bomba";
    }
    // Every valve code gets the same label. Any type that matches none of these names and is not a
    // valve code gets an empty string, which the constructor reads as "no add or remove buttons".
    return EsCodigoValvula(tipo) ? "Válvula" : "";
}
} // namespace

void TFOREditarRed::TNotificadorVentana::Notificar(TTipoMensaje tipo, const std::string& texto)
{
    // The status line is written first, and then the message goes to the notifier that was
    // installed before this dialog, if there was one.
    ventana.EscribirEstado(texto);
    if (anterior != nullptr)
    {
        anterior->Notificar(tipo, texto);
    }
}

TFOREditarRed::TFOREditarRed(TControlGUI& gui_, QWidget* padre)
    : QDialog(padre)
    , gui(gui_)
    , edicion(std::make_unique<TEdicionRed>(gui_))
{
    setWindowTitle("Editar Red");
    // InstalarNotificador returns the notifier it replaces. Keeping it lets Notificar chain to it
    // and lets the destructor put it back.
    notificador.anterior = InstalarNotificador(&notificador);

    auto* capa = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* copiar = new QPushButton("Copiar al Portapapeles", this);
    copiar->setObjectName("CopiarPortapapeles");
    copiar->setAutoDefault(false);
    buscar = new QLineEdit(this);
    buscar->setObjectName("Buscar");
    buscar->setPlaceholderText("Buscar ID");
    buscar->setClearButtonEnabled(true);
    barra->addWidget(copiar);
    barra->addStretch(1);
    barra->addWidget(new QLabel("Buscar:", this));
    barra->addWidget(buscar);
    capa->addLayout(barra);

    pestanas = new QTabWidget(this);
    // Every type gets its page and buttons now. The table view and model wait for Construir.
    for (const std::string& tipo : TTablaEdicion::Tipos())
    {
        TPestana& p = paginas[tipo];
        p.pagina = new QWidget(pestanas);
        p.pagina->setObjectName(Q(tipo));
        auto* capaPagina = new QVBoxLayout(p.pagina);
        capaPagina->setContentsMargins(2, 2, 2, 2);
        const QString cosa = Cosa(tipo);
        if (!cosa.isEmpty())
        {
            p.agregar = new QPushButton("Agregar " + cosa, p.pagina);
            p.eliminar = new QPushButton("Eliminar " + cosa, p.pagina);
            p.agregar->setAutoDefault(false);
            p.eliminar->setAutoDefault(false);
            // tipo is captured by value so the lambdas stay valid after this loop iteration ends.
            connect(p.agregar, &QPushButton::clicked, this, [this, tipo] { Agregar(tipo); });
            connect(p.eliminar, &QPushButton::clicked, this, [this, tipo] { Eliminar(tipo); });
        }
        pestanas->addTab(p.pagina, Q(TTablaEdicion::Titulo(tipo)));
    }
    capa->addWidget(pestanas, 1);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("Aceptar");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    botones->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    capa->addWidget(botones);

    auto* barraEstado = new QStatusBar(this);
    barraEstado->setSizeGripEnabled(false);
    estado = new QLabel(this);
    estado->setObjectName("Estado");
    estado->setStyleSheet("color: red");
    conteo = new QLabel(this);
    conteo->setObjectName("Conteo");
    barraEstado->addWidget(estado, 1);
    barraEstado->addPermanentWidget(conteo);
    capa->addWidget(barraEstado);

    connect(copiar, &QPushButton::clicked, this, [this] { CopiarAlPortapapeles(); });
    connect(buscar, &QLineEdit::textEdited, this, &TFOREditarRed::BuscarID);
    connect(buscar, &QLineEdit::returnPressed, this, [this] { BuscarID(buscar->text()); });
    connect(botones, &QDialogButtonBox::accepted, this, &TFOREditarRed::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The tab index maps straight into Tipos() because the tabs were added in that order. An index
    // of -1 (no tab) is ignored.
    connect(pestanas, &QTabWidget::currentChanged, this,
            [this](int i)
            {
                if (i >= 0)
                {
                    Construir(TTablaEdicion::Tipos()[static_cast<std::size_t>(i)]);
                }
            });
    resize(900, 560);
    // The first tab became current when it was added, before this connection existed.
    // setCurrentIndex(0) therefore emits nothing, so the first table is built by hand.
    pestanas->setCurrentIndex(0);
    Construir(TTablaEdicion::Tipos().front());
    ActualizarConteo();
}

TFOREditarRed::~TFOREditarRed()
{
    // The previous notifier is restored first, so no message reaches this dialog while it is being
    // destroyed.
    InstalarNotificador(notificador.anterior);
    // Las vistas y modelos (hijos de la ventana) se van antes que las tablas.
    for (auto& [tipo, p] : paginas)
    {
        delete p.vista;
        delete p.modelo;
    }
}

void TFOREditarRed::Construir(const std::string& tipo)
{
    // at() throws for a type that is not in Tipos(). A non-null view marks the tab as already
    // built, so repeated calls do nothing.
    TPestana& p = paginas.at(tipo);
    if (p.vista != nullptr)
    {
        return;
    }
    TTablaEdicion* tabla = nullptr;
    try
    {
        tabla = &edicion->Tabla(tipo);
    }
    catch (const std::exception& e)
    {
        // When the table fails to load, the tab is left unbuilt with a null view and model. A
        // later visit or call tries again, and Vista and Modelo return null until then.
        Mostrar((tipo == "TANQUE" ? "No se pudieron cargar las unidades del tanque\n" : "")
                + MensajeDe(e));
        return;
    }
    p.modelo = new TModeloTablaRed(*tabla, this);
    p.vista = new QTableView(p.pagina);
    p.vista->setObjectName("Tabla" + Q(tipo));
    p.vista->setModel(p.modelo);
    // The delegate asks EditorDe for each cell when editing starts, so editor choices follow the
    // current state of the table.
    p.delegado = new TDelegadoCelda(
        [this, tipo](const QModelIndex& i) { return EditorDe(tipo, i); }, p.vista);
    p.vista->setItemDelegate(p.delegado);
    // Only the edit key opens an editor here; mouse clicks go through the clicked handler
    // connected below.
    p.vista->setEditTriggers(QAbstractItemView::EditKeyPressed);
    p.vista->setSelectionMode(QAbstractItemView::SingleSelection);
    p.vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    p.vista->verticalHeader()->setDefaultSectionSize(p.vista->fontMetrics().height() + 6);
    p.vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Anchos por las primeras filas (los números van sin redondear): no se
    // recorre la tabla entera.
    const QFontMetrics metricas = p.vista->fontMetrics();
    const int muestra = std::min(p.modelo->rowCount(), 60);
    for (int c = 0; c < p.modelo->columnCount(); ++c)
    {
        int ancho = metricas.horizontalAdvance(Q(tabla->Encabezado(c)));
        for (int f = 0; f < muestra; ++f)
        {
            ancho = std::max(ancho,
                             metricas.horizontalAdvance(p.modelo->index(f, c).data().toString()));
        }
        // The 18 px padding is added and the result kept within 70..240. For example, a 30 px
        // header with a widest sampled cell of 100 px gives 118, while anything below 52 px
        // becomes 70 and anything above 222 px becomes 240.
        p.vista->setColumnWidth(c, std::clamp(ancho + 18, 70, 240));
    }
    auto* vista = p.vista;
    // Un clic en una celda abre su editor; en "GEOMETRIA", la ventana
    // "Geometría" del tanque, que cambia la geometría al aceptarse.
    connect(vista, &QAbstractItemView::clicked, this,
            [this, vista, tipo](const QModelIndex& i)
            {
                const TTablaEdicion& actual = edicion->Tabla(tipo);
                // Model row 0 is the units row, so only data rows open the geometry window. The
                // table is looked up again at click time rather than captured.
                if (i.row() > 0 && actual.Encabezado(i.column()) == "GEOMETRIA")
                {
                    const int f = TModeloTablaRed::FilaTabla(i.row());
                    if (actual.Elemento(f) != nullptr)
                    {
                        TFORGeometria geometria(gui, actual.ID(f), this);
                        geometria.exec();
                        // The geometry window changes the network itself, so the view is only
                        // repainted here.
                        vista->viewport()->update();
                    }
                    return;
                }
                vista->edit(i);
            });
    connect(p.modelo, &TModeloTablaRed::Mensaje, this,
            [this](const QString& m) { Mostrar(m.toStdString()); });
    connect(p.modelo, &TModeloTablaRed::EdicionesCambiadas, this, &TFOREditarRed::ActualizarConteo);
    // This cast holds because the constructor gave every page a QVBoxLayout.
    auto* capaPagina = static_cast<QVBoxLayout*>(p.pagina->layout());
    capaPagina->addWidget(p.vista, 1);
    // The add and remove buttons were created in the constructor but are placed only here, so they
    // sit below the table.
    if (p.agregar != nullptr)
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(p.agregar);
        fila->addWidget(p.eliminar);
        fila->addStretch(1);
        capaPagina->addLayout(fila);
    }
}

QTableView* TFOREditarRed::Vista(const std::string& tipo)
{
    // Vista builds the tab if needed and returns null when its table could not be loaded; Modelo
    // below behaves the same way.
    Construir(tipo);
    return paginas.at(tipo).vista;
}

TModeloTablaRed* TFOREditarRed::Modelo(const std::string& tipo)
{
    Construir(tipo);
    return paginas.at(tipo).modelo;
}

QPushButton* TFOREditarRed::BotonAgregar(const std::string& tipo) const
{
    return paginas.at(tipo).agregar;
}

QPushButton* TFOREditarRed::BotonEliminar(const std::string& tipo) const
{
    return paginas.at(tipo).eliminar;
}

std::string TFOREditarRed::TipoActual() const
{
    // std::max turns -1 (no current tab) into the first type.
    return TTablaEdicion::Tipos()[static_cast<std::size_t>(std::max(pestanas->currentIndex(), 0))];
}

TEditorCelda TFOREditarRed::EditorDe(const std::string& tipo, const QModelIndex& indice)
{
    const TTablaEdicion& tabla = edicion->Tabla(tipo);
    const int c = indice.column();
    // On the units row, a column with a unit gets a list of that variable's units, and any other
    // column gets a default TEditorCelda.
    if (indice.row() == 0)
    {
        // Fila de unidades: las de la variable de la columna.
        TEditorCelda e;
        if (tabla.TieneUnidad(c))
        {
            e.clase = TClaseEditor::Lista;
            for (const std::string& u : tabla.Unidades(c))
            {
                e.opciones.push_back({u, ""});
            }
        }
        return e;
    }
    const int f = TModeloTablaRed::FilaTabla(indice.row());
    // Columns that are not editable, and rows without an element, get a default editor.
    if (!tabla.Editable(c) || tabla.Elemento(f) == nullptr)
    {
        return {};
    }
    const std::string& columna = tabla.Encabezado(c);
    // The union list is built on the first NODO1/NODO2 edit and cached in uniones. For other
    // columns, the cache pointer is passed even when it is null.
    if ((columna == "NODO1" || columna == "NODO2") && !uniones)
    {
        uniones = std::make_unique<TEditorCelda>(EditoresCelda::Uniones(gui.GetFachada()));
    }
    return EditoresCelda::DeColumna(gui.GetFachada(), tipo, columna, tabla.ID(f), uniones.get());
}

void TFOREditarRed::Aplicar(const TResultadoEdicion& r, const std::string& tipo)
{
    if (!r.nuevos.empty())
    {
        uniones.reset(); // una unión nueva entra en la lista de NODO1/NODO2
    }
    // Every built model is synchronised, not only the model for tipo, because an addition can also
    // create elements of another type (a valve or pump placed on a new pipe). Only the tab for
    // tipo scrolls to the row that Sincronizar returns, and a row below 0 means there is nothing
    // to select.
    for (auto& [t, p] : paginas)
    {
        if (p.modelo == nullptr)
        {
            continue;
        }
        const int fila = p.modelo->Sincronizar(r.nuevos);
        if (t == tipo && fila >= 0)
        {
            const QModelIndex i = p.modelo->index(TModeloTablaRed::FilaModelo(fila), 0);
            p.vista->scrollTo(i);
            p.vista->setCurrentIndex(i);
        }
    }
    if (!r.mensaje.empty())
    {
        Mostrar(r.mensaje);
    }
    ActualizarConteo();
}

void TFOREditarRed::Agregar(const std::string& tipo)
{
    Construir(tipo);
    if (tipo == "EMBALSE")
    {
        Aplicar(edicion->AgregarEmbalse(), tipo);
    }
    else if (tipo == "NODO")
    {
        Aplicar(edicion->AgregarNodo(), tipo);
    }
    else if (tipo == "TUBO")
    {
        Aplicar(edicion->AgregarTubo(), tipo);
    }
    else if (tipo == "BOMBA" || EsCodigoValvula(tipo))
    {
        // A pump or valve goes into a pipe chosen among TubosSimples() in TFORCrearValvula.
        // Cancelling that dialog adds nothing.
        TFORCrearValvula d(tipo == "BOMBA", edicion->TubosSimples(), this);
        if (d.exec() == QDialog::Accepted)
        {
            AgregarEn(tipo, d.TuboElegido());
        }
    }
}

void TFOREditarRed::AgregarEn(const std::string& tipo, const std::optional<std::string>& tubo)
{
    Construir(tipo);
    Aplicar(tipo == "BOMBA" ? edicion->AgregarBomba(tubo) : edicion->AgregarValvula(tipo, tubo),
            tipo);
}

void TFOREditarRed::Eliminar(const std::string& tipo)
{
    // A null view means the table failed to load, so there is nothing to delete.
    QTableView* vista = Vista(tipo);
    if (vista == nullptr)
    {
        return;
    }
    // With no selection, or with the units row selected, nothing is deleted.
    const int fila = TModeloTablaRed::FilaTabla(vista->currentIndex().row());
    if (!vista->currentIndex().isValid() || fila < 0)
    {
        return;
    }
    Aplicar(edicion->Eliminar(tipo, fila), tipo);
}

bool TFOREditarRed::Aplicar()
{
    // Every built model is refreshed whatever Grabar did. The method returns true only when Grabar
    // reported no messages.
    const std::vector<std::string> mensajes = edicion->Grabar();
    for (auto& [t, p] : paginas)
    {
        if (p.modelo != nullptr)
        {
            p.modelo->Refrescar();
        }
    }
    for (const std::string& m : mensajes)
    {
        Mostrar(m);
    }
    ActualizarConteo();
    return mensajes.empty();
}

void TFOREditarRed::accept()
{
    // Con alguna fila sin grabar la ventana sigue abierta con sus ediciones.
    if (Aplicar())
    {
        QDialog::accept();
    }
}

bool TFOREditarRed::CopiarAlPortapapeles()
{
    try
    {
        // Every failure ends in the same message and false: no clipboard, no model for the current
        // tab, or a clipboard that does not return the text just set.
        QClipboard* portapapeles = QGuiApplication::clipboard();
        const TModeloTablaRed* modelo = Modelo(TipoActual());
        if (portapapeles == nullptr || modelo == nullptr)
        {
            throw TExcepcion("Sin portapapeles");
        }
        const QString texto = Q(modelo->GetTabla().TextoPortapapeles());
        portapapeles->setText(texto);
        // Reading the text back catches a clipboard that refused the text without reporting an
        // error.
        if (portapapeles->text() != texto)
        {
            throw TExcepcion("El portapapeles no tomó el texto");
        }
        return true;
    }
    catch (const std::exception&)
    {
        Mostrar("No se ha logrado exportar los datos al portapapeles");
        return false;
    }
}

void TFOREditarRed::BuscarID(const QString& texto)
{
    const std::string tipo = TipoActual();
    TModeloTablaRed* modelo = Modelo(tipo);
    if (modelo == nullptr)
    {
        return;
    }
    // Buscar returns the table row, or a negative value when there is no match. With no match the
    // selection stays where it was.
    const int fila = modelo->GetTabla().Buscar(texto.toStdString());
    if (fila < 0)
    {
        return;
    }
    QTableView* vista = paginas.at(tipo).vista;
    const QModelIndex i = modelo->index(TModeloTablaRed::FilaModelo(fila), 0);
    vista->scrollTo(i, QAbstractItemView::PositionAtCenter);
    vista->setCurrentIndex(i);
}

void TFOREditarRed::Mostrar(const std::string& mensaje)
{
    // Notificador() normally returns this dialog's own notifier while the dialog is open, so the
    // message reaches the status line and then the earlier notifier.
    Notificador().Notificar(TTipoMensaje::Error, mensaje);
}

void TFOREditarRed::EscribirEstado(const std::string& mensaje)
{
    // ultimoMensaje keeps the full text. The label shows it on one line with newlines turned into
    // spaces, and the tooltip keeps the line breaks.
    ultimoMensaje = mensaje;
    QString una = Q(mensaje);
    una.replace('\n', ' ');
    estado->setText(una);
    estado->setToolTip(Q(mensaje));
}

void TFOREditarRed::ActualizarConteo()
{
    const int n = edicion->CountFilasEditadas();
    // With zero edited rows the permanent label is emptied rather than showing 0.
    conteo->setText(n == 0 ? QString() : QString("Filas editadas: %1").arg(n));
}
